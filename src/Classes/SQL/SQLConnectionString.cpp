/*
 * Scans the text once from left to right into an ordered list of pairs, which the lookups then
 * search. Malformed input raises no error. Repeated keys all stay in the list, and the search
 * direction decides which one counts. The quoting helper writes the form that the scanner's quoted
 * branch reads back.
 */
#include "Classes/SQL/SQLConnectionString.h"

TSQLConnectionString::TSQLConnectionString(const QString& iText) {
    const qsizetype n = iText.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype eq = i;
        // Stopping at ";" too lets a key stand without "=": "A;B=1" gives A an empty value and B
        // "1".
        while (eq < n && iText[eq] != QLatin1Char('=') && iText[eq] != QLatin1Char(';'))
            ++eq;
        const QString key = iText.mid(i, eq - i).trimmed();
        QString value;
        i = eq;
        if (i < n && iText[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && iText[i] == QLatin1Char(' '))
                ++i;
            if (i < n && iText[i] == QLatin1Char('"')) {
                ++i;
                while (i < n) {
                    if (iText[i] == QLatin1Char('"')) {
                        // Looks ahead before ending the value: "a"";b" in its quotes reads as
                        // a";b.
                        if (i + 1 < n && iText[i + 1] == QLatin1Char('"')) {
                            value += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += iText[i++];
                }
                // Text between the closing quote and the next ";" is dropped.
                while (i < n && iText[i] != QLatin1Char(';'))
                    ++i;
            } else {
                const qsizetype end = iText.indexOf(QLatin1Char(';'), i);
                const qsizetype stop = end < 0 ? n : end;
                value = iText.mid(i, stop - i).trimmed();
                i = stop;
            }
        }
        if (i < n)
            ++i; // the ";"
        // Empty pieces, as from ";;", add no pair.
        if (!key.isEmpty())
            fPairs.emplace_back(key, value);
    }
}

QString TSQLConnectionString::Value(const QString& iKey, const QString& iDefault) const {
    for (auto it = fPairs.rbegin(); it != fPairs.rend(); ++it)
        if (it->first.compare(iKey, Qt::CaseInsensitive) == 0)
            return it->second;
    return iDefault;
}

bool TSQLConnectionString::Has(const QString& iKey) const {
    for (const auto& pair : fPairs)
        if (pair.first.compare(iKey, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString QuoteConnectionStringValue(const QString& iValue) {
    QString result = iValue;
    // Doubling comes before the enclosing quotes are added, or those would be doubled too.
    result.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + result + QLatin1Char('"');
}
