#pragma once

#include <QString>

#include <utility>
#include <vector>

// A connection string: key=value pairs separated by ";". A value may be enclosed in double
// quotes, inside which ";" is part of the value and a doubled quote stands for one.
class TSQLConnectionString {
public:
    explicit TSQLConnectionString(const QString& iText);
    // The value of the last pair with the key (keys without case); iDefault when none.
    QString Value(const QString& iKey, const QString& iDefault = QString()) const;
    bool Has(const QString& iKey) const;
    const std::vector<std::pair<QString, QString>>& Pairs() const { return fPairs; }

private:
    std::vector<std::pair<QString, QString>> fPairs;
};

// iValue in double quotes with its quotes doubled: a value that can hold no ";" of its own.
QString QuoteConnectionStringValue(const QString& iValue);
