/*
 * Turns lines of comma- or tab-separated text into playlist items. ImportFile clears the header
 * state and hands over to the line-based base class; ParseLine then takes the first line as column
 * names and reads later lines against them. The values of a line are gathered as pairs of name and
 * value: those that identify an item are taken out to find or make it, then those of the known
 * columns, and what is left becomes attributes. A found item is compared with a copy taken before
 * the changes, and is listed as modified only when it differs.
 */
#include "DB/Exchange/CSVDBImporter.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Exchange/CSVDBExporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

#include <optional>

namespace {

// Cuts characters up to code 32 from both ends, so control characters go as well as spaces, while
// a no-break space (160) stays, which QString::trimmed() would remove. Text of nothing but blanks
// gives an empty string.
QString Trimmed(const QString& iText) {
    qsizetype start = 0, end = iText.size();
    while (start < end && iText[start].unicode() <= 32)
        ++start;
    while (end > start && iText[end - 1].unicode() <= 32)
        --end;
    return iText.mid(start, end - start);
}

// Seconds with a point or a comma; text that is no number reads as 0.
TTimeValue SecondsOf(const QString& iText) {
    return StrToFloatAnySeparatorDef(iText, 0);
}

// A database ID as the request paths take it ("00000012" is item 12); empty for text that
// is no ID, which names no item and never reaches a request path.
QString PlainID(const QString& iID) {
    bool number = false;
    // The conversion fails on empty text, on letters and on a number too large for 64 bits; 0 and
    // negative numbers are turned down by the test on the value.
    const qlonglong value = iID.toLongLong(&number);
    return number && value > 0 ? QString::number(value) : QString();
}

// The lookup by external ID puts it into a request path: one that could change the path is
// refused.
void CheckExternalID(const QString& iID) {
    for (const QChar c : iID)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') ||
            c == QLatin1Char('#') || c == QLatin1Char('%') || c.unicode() < 32)
            throw EMessage(
                Translate("The external ID \"%1\" holds a character that the database cannot look up.")
                    .arg(iID));
}

} // namespace

QStringList SplitCSVRecord(const QString& iRecord) {
    // A tab outside quotes makes the record tab-separated.
    const QChar separator =
        ScanQuotedFields(iRecord).HasTabOutsideQuotes ? QLatin1Char('\t') : QLatin1Char(',');
    QStringList result;
    qsizetype i = 0;
    const qsizetype n = iRecord.size();
    // Each pass reads one field and stops at its separator or at the end. The end is tested after
    // the field is added, so "a," gives "a" and an empty field, and an empty record gives one
    // empty field, which ParseLine counts on.
    while (true) {
        QString field;
        if (i < n && iRecord[i] == QLatin1Char('"')) {
            // For the field "a""b"c the doubled quote adds one quote, the next single one closes,
            // and the c after it is added below: a"bc. A quote that is never closed takes the rest
            // of the record.
            for (++i; i < n; ++i) {
                if (iRecord[i] != QLatin1Char('"')) {
                    field += iRecord[i];
                } else if (i + 1 < n && iRecord[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Text between the closing quote and the separator still belongs to the field.
            while (i < n && iRecord[i] != separator)
                field += iRecord[i++];
        } else {
            const qsizetype start = i;
            while (i < n && iRecord[i] != separator)
                ++i;
            field = iRecord.mid(start, i - start);
        }
        result.append(field);
        if (i >= n)
            break;
        ++i;
    }
    return result;
}

void TCSVDBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                const IProgressIndicatorPtr& iProgressIndicator,
                                std::vector<IPlaylistItemPtr>& oNewItems,
                                std::vector<IPlaylistItemPtr>& oModifiedItems) {
    // Both are reset before the base class reads lines. Otherwise a second import with the same
    // object would read the header as data, or add its names to the old columns.
    fHeaderNext = true;
    fColumns.clear();
    TLineBasedDBImporter::ImportFile(iConnection, iFilename, iProgressIndicator, oNewItems, oModifiedItems);
}

QString TCSVDBImporter::ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                                  std::vector<IPlaylistItemPtr>& oNewItems,
                                  std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const QStringList fields = SplitCSVRecord(iLine);
    if (fHeaderNext) {
        fHeaderNext = false;
        for (const QString& name : fields)
            fColumns.append(Trimmed(name));
        return QString();
    }
    // A field more or fewer than the header shifts every value after it into the wrong
    // column; only an empty line (one empty field) stands for an item of no values.
    if (fields.size() != fColumns.size() && !iLine.isEmpty())
        throw EMessage(Translate("The line has %1 fields, the header %2 columns.")
                           .arg(fields.size())
                           .arg(fColumns.size()));

    std::vector<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i < fields.size() && i < fColumns.size(); ++i) {
        // The test is on the untrimmed field. A "-" leaves the column out of the pairs, so the
        // item keeps its value, while an empty Title field stays in and sets an empty title.
        if (fields[i] == QLatin1String("-"))
            continue;
        const QString value = Trimmed(fields[i]);
        // When the header names a column twice, the later value replaces the earlier one, so a
        // name occurs once at most in the pairs.
        const auto same = std::find_if(pairs.begin(), pairs.end(),
                                       [&](const auto& iPair) { return iPair.first == fColumns[i]; });
        if (same != pairs.end())
            same->second = value;
        else
            pairs.emplace_back(fColumns[i], value);
    }
    // Hands out a value and removes its pair, so that the column does not turn up again among the
    // attributes at the end. No value means that the column is absent or held "-", which differs
    // from an empty value.
    const auto take = [&](const QString& iName) -> std::optional<QString> {
        const auto found =
            std::find_if(pairs.begin(), pairs.end(), [&](const auto& iPair) { return iPair.first == iName; });
        if (found == pairs.end())
            return std::nullopt;
        QString value = found->second;
        pairs.erase(found);
        return value;
    };
    const QString id = take(QStringLiteral("ID")).value_or(QString());
    const QString externalID = take(QStringLiteral("ExternalID")).value_or(QString());
    const QString filename = take(QStringLiteral("Filename")).value_or(QString());

    IPlaylistItemPtr item;
    if (const QString plainID = PlainID(id); !plainID.isEmpty()) {
        // An ID that the database does not know is no error: the search goes on with the file
        // name. Other exceptions are not caught here and end the line.
        try {
            item = iConnection->CreatePlaylistItem(plainID);
        } catch (const EInvalidItem&) {
            item.reset();
        }
    }
    if (!item && !filename.isEmpty())
        item = iConnection->ReverseLookup(filename);
    bool byExternalID = false;
    if (!item && !externalID.isEmpty()) {
        // An item found by ID or file name does not come here, as its external ID is then only
        // stored and not looked up.
        CheckExternalID(externalID);
        try {
            item = iConnection->CreatePlaylistItemEx(externalID, true);
            byExternalID = true;
        } catch (const EInvalidItem&) {
            item.reset();
        }
    }
    // The copy is taken before the file's external ID is set, so that a line that changes
    // only that still counts as a change.
    ISerializablePtr before;
    if (item) {
        before = item->Clone();
        if (!byExternalID && !externalID.isEmpty())
            item->SetExternalID(externalID);
    } else {
        // The item is made before the columns are applied, so that the values of the line replace
        // whatever it was created with.
        if (!filename.isEmpty())
            item = CreateFilePlaylistItem(fInstance, filename, TFileImportTasks::All());
        else
            item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetDatabase(QString());
        item->SetDatabaseID(QString());
        item->SetExternalID(externalID);
    }

    if (const auto value = take(QStringLiteral("Title")))
        item->SetTitle(*value);
    if (const auto value = take(QStringLiteral("Artist")))
        item->SetArtist(*value);
    if (const auto value = take(QStringLiteral("Comment")))
        item->SetComment(*value);
    if (const auto value = take(QStringLiteral("EndType")))
        item->SetEndType(*value);
    if (const auto value = take(QStringLiteral("Duration")))
        item->SetDuration(SecondsOf(*value));
    // The column names come from the same function for each cue type, and a missing column leaves
    // that cue point alone. "12,5" sets 12.5 seconds, and text that is no number sets 0.
    if (item->IsCueable())
        for (int t = 0; t < cCuePositionTypeCount; ++t)
            if (const auto value = take(CSVCueColumn(TCuePositionType(t))))
                item->SetCuePosition(TCuePositionType(t), SecondsOf(*value));
    const IStringsPtr attributes = item->GetAttributes();
    // A column without a name, such as one made by a separator at the end of the header, still
    // counts as a field but is dropped here.
    for (const auto& [name, value] : pairs)
        if (!name.isEmpty())
            attributes->SetValue(name, value);

    // Without a copy there was no item to find, so this one is new.
    if (!before)
        oNewItems.push_back(item);
    else if (!item->Equals(before))
        oModifiedItems.push_back(item);
    return item->GetTitle();
}
