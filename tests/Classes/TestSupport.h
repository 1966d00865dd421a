#pragma once

#include "Classes/Exceptions.h"

#include <QString>

#include <ostream>

// Lets GoogleTest show QString values as text in failure messages.
inline void PrintTo(const QString& iValue, std::ostream* oStream) {
    *oStream << '"' << iValue.toStdString() << '"';
}

// The message of the Exception that iCall raises, or "(no error)".
template <class F>
QString ErrorOf(F&& iCall) {
    try {
        iCall();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}
