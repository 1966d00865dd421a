/*
 * Builds the text of a comma-separated export. PrepareExport lays down the columns known in
 * advance, FormatItemLine places an item's values by column and may add columns, and FinishExport
 * evens out the lines and puts the header on top. They share the column list, its index and the
 * field counts, so they have to run in this order. The header comes last because any item may
 * still widen it.
 */
#include "DB/Exchange/CSVDBExporter.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Routines/NumberTexts.h"

namespace {

// Quoted when a reader could take it apart: at a comma, a blank, a control character
// (a tab, a line break) or a double quote, which is doubled inside.
QString CSVField(const QString& iValue) {
    const bool quote = std::any_of(iValue.begin(), iValue.end(), [](QChar c) {
        return c.unicode() <= 32 || c.unicode() == 127 || c == QLatin1Char('"') || c == QLatin1Char(',');
    });
    if (!quote)
        return iValue;
    QString result = iValue;
    // For example, say "hi" becomes "say ""hi""" with the outer quotes.
    result.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + result + QLatin1Char('"');
}

// Zero is written as an empty field, so a position at 0 looks the same as none.
QString Seconds(TTimeValue iValue) {
    return iValue == 0 ? QString() : FloatToStr3Dot(iValue);
}

} // namespace

// FormatItemLine pairs these names with its values by index, so a change of the order or number
// here must be made in fixedValues too.
QStringList CSVFixedColumns() {
    return {QStringLiteral("ID"),      QStringLiteral("ExternalID"), QStringLiteral("Filename"),
            QStringLiteral("Title"),   QStringLiteral("Artist"),     QStringLiteral("Comment"),
            QStringLiteral("EndType"), QStringLiteral("Duration")};
}

QString CSVCueColumn(TCuePositionType iType) {
    return TEnum<TCuePositionType>::ToKey(iType);
}

void TBaseCSVDBExporter::PrepareExport(const IDBConnectionPtr& iConnection, int) {
    // Clears what an earlier export left, or its extra columns and field counts would enter this
    // one.
    fColumns.clear();
    fColumnIndex.clear();
    fStandardAttributes.clear();
    fLineFields.clear();
    if (const IStandardAttributeListPtr attributes = iConnection->GetStandardAttributes()) {
        const IStringsPtr names = attributes->GetNames();
        for (int i = 0; i < names->GetCount(); ++i)
            fStandardAttributes.append(names->GetItem(i));
    }
    // The columns every item has: also an export of no items has them in its header.
    QStringList columns = CSVFixedColumns();
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        columns.append(CSVCueColumn(TCuePositionType(t)));
    columns += fStandardAttributes;
    // A name that comes twice, such as a standard attribute called like a fixed column, gets one
    // column. The index always holds the name's position in fColumns.
    for (const QString& name : std::as_const(columns))
        if (!fColumnIndex.contains(name)) {
            fColumnIndex.insert(name, int(fColumns.size()));
            fColumns.append(name);
        }
}

QString TBaseCSVDBExporter::FormatItemLine(const IDBConnectionPtr&, const IPlaylistItemPtr& iItem) {
    std::vector<std::pair<QString, QString>> values;
    const QStringList fixed = CSVFixedColumns();
    const auto file = iItem->AsFile();
    const QString fixedValues[] = {
        ExportedID(iItem),   iItem->GetExternalID(),       file ? file->GetFilename() : QString(),
        iItem->GetTitle(),   iItem->GetArtist(),           iItem->GetComment(),
        iItem->GetEndType(), Seconds(iItem->GetDuration())};
    for (qsizetype i = 0; i < fixed.size(); ++i)
        values.emplace_back(fixed[i], fixedValues[i]);
    const bool cueable = iItem->IsCueable();
    for (int t = 0; t < cCuePositionTypeCount; ++t) {
        const auto type = TCuePositionType(t);
        values.emplace_back(CSVCueColumn(type), cueable ? Seconds(iItem->GetCuePosition(type)) : QString());
    }
    const IStringsPtr attributes = iItem->GetAttributes();
    for (const QString& name : std::as_const(fStandardAttributes))
        values.emplace_back(name, attributes->GetValue(name));
    // Standard attributes that the item has come up here again and land in the same field; the
    // others may open new columns.
    for (int i = 0; i < attributes->GetCount(); ++i)
        values.emplace_back(attributes->GetName(i), attributes->GetValueFromIndex(i));

    // Starts with an empty field for each column known so far. A new name is appended to fColumns
    // and to the line alike, so both keep the same length: with 20 columns known, it gets index 20
    // and the line has 21 fields.
    QStringList line(fColumns.size());
    for (const auto& [name, value] : values) {
        auto found = fColumnIndex.constFind(name);
        if (found == fColumnIndex.constEnd()) {
            found = fColumnIndex.insert(name, int(fColumns.size()));
            fColumns.append(name);
            line.append(QString());
        }
        line[*found] = CSVField(value);
    }
    fLineFields.push_back(line.size());
    return line.join(QLatin1Char(','));
}

// Pads each line by the columns added after it: one made with 20 fields gets two commas when there
// are 22 columns in the end. The header goes in afterwards, since before that line i still matches
// fLineFields[i].
void TBaseCSVDBExporter::FinishExport(QStringList& ioLines) {
    for (std::size_t i = 0; i < fLineFields.size() && i < std::size_t(ioLines.size()); ++i)
        ioLines[qsizetype(i)] += QString(fColumns.size() - fLineFields[i], QLatin1Char(','));
    QStringList header;
    for (const QString& name : std::as_const(fColumns))
        header.append(CSVField(name));
    ioLines.prepend(header.join(QLatin1Char(',')));
}

// At least eight digits, filled with zeros: 123 gives 00000123. An ID that is not a number gives
// 00000000, and a longer one is not cut.
QString TCSVDBExporter::ExportedID(const IPlaylistItemPtr& iItem) {
    bool number = false;
    const qlonglong id = iItem->GetDatabaseID().toLongLong(&number);
    return QStringLiteral("%1").arg(number ? id : 0, 8, 10, QLatin1Char('0'));
}
