#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show QString values as text in failure messages.
inline void PrintTo(const QString& iValue, std::ostream* oStream) {
    *oStream << '"' << iValue.toStdString() << '"';
}
