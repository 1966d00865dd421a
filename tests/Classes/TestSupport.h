#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "QtPrinters.h"

#include <QString>
#include <QStringList>

#include <ostream>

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

// The lines of a string list, for comparing with an expected list.
inline QStringList Lines(const IStringsPtr& iList) {
    QStringList result;
    for (int i = 0; i < iList->GetCount(); ++i)
        result.append(iList->GetItem(i));
    return result;
}
