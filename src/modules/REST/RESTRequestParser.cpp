/*
 * Turns the textual parts of a REST request into values to act on: a document path into a base
 * name and a format, an Accept header into one preferred format, and a raw body into a list of
 * pieces. An Accept header passes through three stages: AcceptEntries cuts it up, AcceptWeight
 * takes the weight off each entry, and PreferredDataTypeOfAccept sorts the entries and picks the
 * format. The functions share no changing state, so none depends on an earlier call of another.
 */
#include "modules/REST/RESTRequestParser.h"

#include "Classes/Lists/StringsAdapter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Splits at commas outside double quotes; blanks around an entry go.
QStringList AcceptEntries(const QString& iAccept) {
    QStringList entries;
    QString current;
    bool quoted = false;
    for (const QChar c : iAccept) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            entries << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A blank header gives no entries, while "a," gives "a" and an empty entry, because one was
    // already taken before the end.
    if (!current.trimmed().isEmpty() || !entries.isEmpty())
        entries << current.trimmed();
    return entries;
}

} // namespace

void SplitDocument(TRESTRequest& ioRequest) {
    const QString& document = ioRequest.Document;
    const qsizetype dot = document.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot >= 0 && document.indexOf(QLatin1Char('\\'), dot) < 0 &&
                              document.indexOf(QLatin1Char(':'), dot) < 0;
    if (!hasExtension) {
        ioRequest.BaseDocument = document;
        ioRequest.PreferredDataType = TDataType::dtNone;
        return;
    }
    const QString extension = document.mid(dot);
    // An unknown extension is cut off too: "list.txt" becomes "list" with dtNone, and "a.b.json"
    // becomes "a.b" with dtJSON.
    ioRequest.BaseDocument = document.left(dot);
    if (extension == QLatin1String(".xml"))
        ioRequest.PreferredDataType = TDataType::dtXML;
    else if (extension == QLatin1String(".json"))
        ioRequest.PreferredDataType = TDataType::dtJSON;
    else
        ioRequest.PreferredDataType = TDataType::dtNone;
}

int AcceptWeight(QString& ioEntry) {
    static const QRegularExpression cWeighted(QStringLiteral("(.*);\\s*q=(.*)"));
    const QRegularExpressionMatch match = cWeighted.match(ioEntry);
    if (!match.hasMatch())
        return 1000;
    const QString weight = match.captured(2);
    // The entry loses its q part even when the number after it turns out to be unreadable.
    ioEntry = match.captured(1);
    bool ok = false;
    const double value = weight.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        return 1000;
    return int(std::trunc(value * 1000));
}

TDataType PreferredDataTypeOfAccept(const QString& iAccept) {
    struct TEntry {
        QString Type;
        int Weight;
    };
    std::vector<TEntry> entries;
    for (QString entry : AcceptEntries(iAccept)) {
        const int weight = AcceptWeight(entry);
        entries.push_back({entry, weight});
    }
    // "application/json;q=0.5, text/xml" gives the weights 500 and 1000, so XML is looked at
    // first. The sort must be stable to keep header order among equal weights.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Weight > b.Weight; });
    for (const TEntry& entry : entries) {
        if (entry.Type == QLatin1String("text/xml") || entry.Type == QLatin1String("application/xml"))
            return TDataType::dtXML;
        if (entry.Type == QLatin1String("application/json"))
            return TDataType::dtJSON;
    }
    return TDataType::dtNone;
}

IStringsPtr RawBodyParameters(const QString& iBody) {
    static const QRegularExpression cSeparators(QStringLiteral("[&\\s]+"));
    auto lines = std::make_shared<TStringsAdapter>();
    // "a=1&&b=2" gives "a=1" and "b=2": a run of separators counts as one, and an empty body gives
    // an empty list, not null.
    for (const QString& piece : iBody.split(cSeparators, Qt::SkipEmptyParts))
        lines->Add(piece);
    return lines;
}
