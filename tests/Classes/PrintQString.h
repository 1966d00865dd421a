#pragma once

#include <QString>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& iValue, std::ostream* oStream) {
    *oStream << '"' << iValue.toStdString() << '"';
}
