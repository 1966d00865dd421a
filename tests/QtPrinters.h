/*
 * Lets gtest print a QString in quotes and a QVariant with its type, as int(5) for the number 5.
 */
#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Readable gtest output for Qt values.
inline void PrintTo(const QString& iValue, std::ostream* oStream) {
    *oStream << '"' << iValue.toStdString() << '"';
}
inline void PrintTo(const QVariant& iValue, std::ostream* oStream) {
    *oStream << iValue.typeName() << '(' << iValue.toString().toStdString() << ')';
}
