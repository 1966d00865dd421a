/*
 * Answers read requests about stored items: item lists narrowed by a filter or a search, and the
 * distinct artists, attribute names and attribute values, some with their last use. A filter or
 * search first writes the IDs of the matching rows into a temporary ID table, and BuildItemList
 * then reads the entries for those IDs. Attributes and markers come from statements of their own
 * and are joined in memory through a hash by item ID. When the request carries a Chunks receiver,
 * the list goes to it in pieces and the returned array is empty. Result columns are numbered from
 * 1, and parts of the SQL in {IF ...} or {IIF ...} depend on the database engine.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Routines/TimeTexts.h"

#include <QHash>

namespace {

// The columns of a list entry and the item's last and next hour slot at the station.
const QString cListColumns = QStringLiteral(
    "SELECT i.idx, i.externalid, i.title, i.artist, i.type, i.duration, i.color, i.storage, i.filename, "
    "i.xmltype, "
    "(SELECT MAX(p.slot) FROM playlist p WHERE p.station = :station AND p.item = i.idx AND p.slot <= :now)"
    "{IF SQLite} AS \"lastuse::DATETIME\"{FI}, "
    "(SELECT MIN(p.slot) FROM playlist p WHERE p.station = :station AND p.item = i.idx AND p.slot >= :now)"
    "{IF SQLite} AS \"nextuse::DATETIME\"{FI} "
    "FROM items i");

// The value a filter reads as an ID: a text that is no integer names no row.
int FilterID(const QString& iText) {
    // Blanks around the number are dropped, so " 42 " gives 42, while "4x" or a number too large
    // for an int fails to convert and gives 0.
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// By artist and title; the ID parts equal ones, so that every read gives one order.
const QString cListOrder = QStringLiteral(" ORDER BY i.artist, i.title, i.idx");
// Both side tables are read in the same shape, item then name then value, so that one WHERE on
// "item" and one ORDER BY 1, 2 serve them both.
const QString cAttributeColumns = QStringLiteral("SELECT item, name, value FROM item_attributes");
const QString cMarkerColumns = QStringLiteral("SELECT item, type, value FROM item_cuemarkers");

// The pieces of a list handed out as they are read: the first one a screenful.
constexpr qsizetype cFirstChunk = 25;
// Larger than the first piece because every piece costs a refill of the piece's ID table and three
// reads.
constexpr qsizetype cLaterChunks = 500;
// From how many IDs on the first piece walks the list's order rather than sorting the IDs.
constexpr int cWalkTheOrderFrom = 1000;

// MAX and MIN give NULL when the item has no slot on that side of the present, and the entry then
// carries an empty text instead of a time.
QString SlotText(const ISQLResultSetPtr& iRows, int iColumn) {
    return iRows->IsNull(iColumn) ? QString() : DateTimeToISO(true, iRows->GetTimestamp(iColumn));
}

// A list entry from a row of cListColumns.
void FillListEntry(const IPersistentObjectPtr& ioEntry, const ISQLResultSetPtr& iRows) {
    // The numbers are positions in cListColumns, so a column inserted in the middle there shifts
    // each later number here. The IsNull tests turn NULL into an empty text, or into 0 for the
    // duration.
    ioEntry->SetString(QStringLiteral("_id"), iRows->GetString(1));
    ioEntry->SetString(QStringLiteral("ExternalID"), iRows->IsNull(2) ? QString() : iRows->GetString(2));
    ioEntry->SetString(QStringLiteral("Title"), iRows->GetString(3));
    ioEntry->SetString(QStringLiteral("Artist"), iRows->GetString(4));
    ioEntry->SetString(QStringLiteral("Type"), iRows->IsNull(5) ? QString() : iRows->GetString(5));
    ioEntry->SetNumber(QStringLiteral("Duration"), iRows->IsNull(6) ? 0.0 : iRows->GetFloat(6));
    ioEntry->SetString(QStringLiteral("Color"), iRows->GetString(7));
    ioEntry->SetString(QStringLiteral("Storage"), iRows->IsNull(8) ? QString() : iRows->GetString(8));
    ioEntry->SetString(QStringLiteral("Filename"), iRows->GetString(9));
    ioEntry->SetString(QStringLiteral("Class"), iRows->GetString(10));
    ioEntry->SetString(QStringLiteral("LastUse"), SlotText(iRows, 11));
    ioEntry->SetString(QStringLiteral("NextUse"), SlotText(iRows, 12));
}

// The rows of cAttributeColumns and cMarkerColumns, ordered by item and name, joined to the
// entries of their items.
void AddSideTables(const QHash<qint64, IPersistentObjectPtr>& iEntries, const ISQLResultSetPtr& iAttributes,
                   const ISQLResultSetPtr& iMarkers) {
    // A row whose item is not among the entries finds a null pointer and is skipped. The
    // "Attributes" object comes into being with the first row, so an entry without attributes has
    // no such object at all, not an empty one.
    while (iAttributes->Next())
        if (const IPersistentObjectPtr entry = iEntries.value(iAttributes->GetValue(1).toLongLong()))
            entry->FindOrCreateObject(QStringLiteral("Attributes"))
                ->SetString(iAttributes->GetString(2), iAttributes->GetString(3));
    // Marker values are stored as numbers, attribute values as texts; the "Markers" object too
    // exists only when there is a row for it.
    while (iMarkers->Next())
        if (const IPersistentObjectPtr entry = iEntries.value(iMarkers->GetValue(1).toLongLong()))
            entry->FindOrCreateObject(QStringLiteral("Markers"))
                ->SetNumber(iMarkers->GetString(2), iMarkers->GetFloat(3));
}

// Which entries a list holds: those of a temporary ID table (all without one), at most the
// one of an ID.
class TListRestriction {
public:
    // The conditions keep %1 in place of the column, because the same restriction is applied to
    // i.idx in the item query and to item in the side tables. With both arguments empty there are
    // no conditions and the list holds all items.
    TListRestriction(const QString& iTable, const QString& iFilterID) : fFilterID(iFilterID) {
        if (!iTable.isEmpty())
            fConditions << QStringLiteral("%1 IN (SELECT idx FROM ") + iTable + QLatin1Char(')');
        if (!iFilterID.isEmpty())
            fConditions << QStringLiteral("%1 = :filter");
    }
    // The WHERE clause on iColumn; empty without conditions.
    QString Where(const QString& iColumn) const {
        // For a table T and a filter ID, Where("item") gives " WHERE item IN (SELECT idx FROM T)
        // AND item = :filter". The leading blank lets the clause follow directly on a select text.
        QString result;
        for (const QString& condition : fConditions)
            result += (result.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                      condition.arg(iColumn);
        return result;
    }
    // Belongs to statements whose text came from Where of the same object: :filter is bound
    // exactly when Where wrote it. The statement is handed back so that the call can stand inside
    // a longer expression.
    const ISQLPreparedStatementPtr& Bind(const ISQLPreparedStatementPtr& iStatement) const {
        // The text is tested, not the number, so a filter such as "abc" still restricts the list
        // and leads to ID 0 rather than to the whole list.
        if (!fFilterID.isEmpty())
            iStatement->SetIntByName(QStringLiteral("filter"), FilterID(fFilterID));
        return iStatement;
    }

private:
    QStringList fConditions;
    QString fFilterID;
};

// The search's condition on iColumn: case-insensitive on PostgreSQL, the engine's LIKE
// elsewhere. The server's ILIKE lowers both sides in the column's collation on every row,
// the pattern included: lower() of the column against the pattern lowered once is the same
// comparison, and the scan that every search makes costs about a third less.
QString Matches(const QString& iColumn) {
    // arg() replaces both places of %1, so "title" becomes lower(title) LIKE lower(:pattern) on
    // PostgreSQL and title LIKE :pattern elsewhere. The parameter has the same name for each
    // column, which lets Search bind it once for a whole chain of conditions.
    return QStringLiteral("{IIF (PG, lower(%1) LIKE lower(:pattern), %1 LIKE :pattern)}").arg(iColumn);
}

} // namespace

// An empty iTable means all items, and an empty iFilterID means no narrowing to one item. Without
// a receiver for pieces the whole list is read by one statement, and two more fetch attributes and
// markers, however long the list is.
IPersistentStoragePtr TSQLDBBackend::BuildItemList(TRequest& ioRequest, const QString& iTable,
                                                   const QString& iFilterID) {
    if (ioRequest.Chunks)
        return BuildItemListInChunks(ioRequest, iTable, iFilterID);
    const TListRestriction restriction(iTable, iFilterID);
    const ISQLPreparedStatementPtr list =
        restriction.Bind(Statement(cListColumns + restriction.Where(QStringLiteral("i.idx")) + cListOrder));
    list->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    // One time serves both slot subqueries. A slot exactly at this time meets both <= and >=, so
    // it is reported as the last use and as the next use.
    list->SetTimestampByName(QStringLiteral("now"), fInstance->FakeNow());
    auto answer = std::make_shared<TPersistentArray>();
    // The hash holds the same objects as the answer, so what AddSideTables writes through it later
    // appears in the answer.
    QHash<qint64, IPersistentObjectPtr> entries;
    const ISQLResultSetPtr rows = list->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr entry = answer->AddObject();
        FillListEntry(entry, rows);
        entries.insert(rows->GetValue(1).toLongLong(), entry);
    }
    // With no entries there is nothing to join, and the two side table statements are spared.
    if (entries.isEmpty())
        return answer;

    // The side tables once for the whole list, joined to the entries here.
    const auto sideTable = [&](const QString& iSelect) {
        // The restriction is written again for the column "item" and bound again, since each
        // statement has parameters of its own. It therefore selects the rows of the same items as
        // the list above.
        return restriction
            .Bind(Statement(iSelect + restriction.Where(QStringLiteral("item")) +
                            QStringLiteral(" ORDER BY 1, 2")))
            ->ExecuteQueryPrepared();
    };
    // Both result sets are open together during the join. C++ does not fix which argument is
    // evaluated first, which does not matter here because neither query depends on the other.
    AddSideTables(entries, sideTable(cAttributeColumns), sideTable(cMarkerColumns));
    return answer;
}

// The entries reach the caller through ioRequest.Chunks alone; each return gives an empty array.
// The first IDs are found and handed out before the full ID list is read, so the receiver has
// something to show early. A receiver that returns false ends the work.
IPersistentStoragePtr TSQLDBBackend::BuildItemListInChunks(TRequest& ioRequest, const QString& iTable,
                                                           const QString& iFilterID) {
    const TListRestriction restriction(iTable, iFilterID);
    // Takes the first column of each row as an ID and keeps the order of the rows, which is the
    // order in which the pieces are handed out later.
    const auto idsOf = [](const ISQLPreparedStatementPtr& iQuery) {
        QList<qint64> ids;
        const ISQLResultSetPtr rows = iQuery->ExecuteQueryPrepared();
        while (rows->Next())
            ids << rows->GetValue(1).toLongLong();
        return ids;
    };
    // The limit is appended after the ORDER BY; with an empty one the call returns the IDs of the
    // whole list.
    const auto readIDs = [&](const QString& iLimit) {
        return idsOf(
            restriction.Bind(Statement(QStringLiteral("SELECT i.idx FROM items i") +
                                       restriction.Where(QStringLiteral("i.idx")) + cListOrder + iLimit)));
    };
    // The first piece from a query for its rows alone, which needs no sort of the whole
    // list: the order has no ties, so the whole list begins with the same rows. When a keyed
    // table holds many IDs, walking the order's index and looking each row up in the table
    // meets the first rows soonest; a few IDs are sooner sorted by themselves.
    const QString firstLimit =
        QStringLiteral(" {IIF (MSSQL, OFFSET 0 ROWS FETCH NEXT %1 ROWS ONLY, LIMIT %1)}").arg(cFirstChunk);
    // This costs a query of its own, so the condition below asks for it last. It must not run
    // without a table, as the name would be missing from the SELECT.
    const auto manyIDs = [&] {
        const ISQLResultSetPtr count =
            Statement(QStringLiteral("SELECT COUNT(*) FROM ") + iTable)->ExecuteQueryPrepared();
        return count->First() && count->GetInt(1) >= cWalkTheOrderFrom;
    };
    QList<qint64> first;
    // A keyed table with 999 IDs takes the sorting branch, one with 1000 the walk along the order.
    // Both branches select the same rows, so only the speed depends on the choice.
    if (!iTable.isEmpty() && KeyedIDTables() && manyIDs()) {
        // The join stands in for the IN condition, so this restriction carries the ID filter
        // alone. Unlike IN, a join repeats an item for every table row that holds it, so the two
        // forms agree only while the table holds each ID once.
        const TListRestriction filter(QString(), iFilterID);
        first =
            idsOf(filter.Bind(Statement(QStringLiteral("SELECT i.idx FROM items i JOIN ") + iTable +
                                        QStringLiteral(" k ON k.idx = i.idx") +
                                        filter.Where(QStringLiteral("i.idx")) + cListOrder + firstLimit)));
    } else {
        first = readIDs(firstLimit);
    }
    // For an empty list the receiver is not called at all.
    if (first.isEmpty())
        return std::make_shared<TPersistentArray>();
    // A second ID table, iChunk, holds the IDs of the piece at hand. The table in iTable must keep
    // its content meanwhile, because readIDs selects from it again after the first piece.
    return WithIDTable([&](const QString& iChunk) -> IPersistentStoragePtr {
        const QString inChunk = QStringLiteral(" WHERE %1 IN (SELECT idx FROM ") + iChunk + QLatin1Char(')');
        // The statements are prepared once and run again for each piece; between the runs only the
        // content of the piece's table changes.
        const ISQLPreparedStatementPtr clear = Statement(QStringLiteral("DELETE FROM ") + iChunk);
        const ISQLPreparedStatementPtr add =
            Statement(InsertIntoIDTable(iChunk) + QStringLiteral("VALUES (:idx)"));
        // There is no ORDER BY here, as the order comes from the piece's ID list. The station and
        // the time are bound once, so LastUse and NextUse in all pieces are measured against the
        // same moment.
        const ISQLPreparedStatementPtr list = Statement(cListColumns + inChunk.arg(QStringLiteral("i.idx")));
        list->SetIntByName(QStringLiteral("station"), ioRequest.Station);
        list->SetTimestampByName(QStringLiteral("now"), fInstance->FakeNow());
        const ISQLPreparedStatementPtr attributes = Statement(
            cAttributeColumns + inChunk.arg(QStringLiteral("item")) + QStringLiteral(" ORDER BY 1, 2"));
        const ISQLPreparedStatementPtr markers = Statement(
            cMarkerColumns + inChunk.arg(QStringLiteral("item")) + QStringLiteral(" ORDER BY 1, 2"));
        // Fills the table with one piece, reads its entries and side tables, and passes them on.
        // The result is the receiver's answer, and false means that no more pieces are wanted.
        const auto hand = [&](const QList<qint64>& iPiece) {
            // Without this, the IDs of the piece before would still be in the table and its
            // entries would be read again.
            clear->ExecuteUpdatePrepared();
            for (const qint64 id : iPiece) {
                add->SetIntByName(QStringLiteral("idx"), static_cast<int>(id));
                add->ExecuteUpdatePrepared();
            }
            QHash<qint64, IPersistentObjectPtr> entries;
            const ISQLResultSetPtr rows = list->ExecuteQueryPrepared();
            while (rows->Next()) {
                auto entry = std::make_shared<TPersistentObject>();
                FillListEntry(entry, rows);
                entries.insert(rows->GetValue(1).toLongLong(), entry);
            }
            AddSideTables(entries, attributes->ExecuteQueryPrepared(), markers->ExecuteQueryPrepared());
            auto chunk = std::make_shared<TPersistentArray>();
            // The rows arrived in no set order, so the order of the IDs is restored here. An ID
            // for which no row came back has no entry and is left out of the piece.
            for (const qint64 id : iPiece)
                if (const IPersistentObjectPtr entry = entries.value(id))
                    chunk->Add(entry);
            return ioRequest.Chunks(chunk);
        };
        // Fewer than 25 IDs mean that the list is complete. Exactly 25 may be the whole list or
        // its beginning, so the IDs are read in full, and the loop below does nothing if there are
        // no more.
        if (!hand(first) || first.size() < cFirstChunk)
            return std::make_shared<TPersistentArray>();
        const QList<qint64> all = readIDs(QString());
        // The start skips what the first piece already delivered, and mid() cuts the last piece
        // short. With 600 IDs the pieces start at 25 and 525 and hold 500 and 75 entries.
        for (qsizetype start = first.size(); start < all.size(); start += cLaterChunks)
            if (!hand(all.mid(start, cLaterChunks)))
                break;
        return std::make_shared<TPersistentArray>();
    });
}

// Of the filters only one takes effect, in the order folder, artist, attribute, storage, type,
// class, campaign: a request with both a folder and a type is filtered by the folder alone. An
// item ID in the first group narrows the result further in either case.
IPersistentStoragePtr TSQLDBBackend::GetItemList(TRequest& ioRequest) {
    const auto parameter = [&](const char* iName) { return ioRequest.Parameter(QLatin1String(iName)); };
    const QString folder = parameter("folder");
    const QString attribute = parameter("attribute");
    const QString value = parameter("value");
    const QString prefix = parameter("prefix");
    const QString storage = parameter("storage");
    const QString type = parameter("type");
    const QString itemClass = parameter("class");
    const QString campaign = parameter("withcampaign");

    // The first filter that applies fills the table; without one the list is all items.
    ISQLPreparedStatementPtr fill;
    // Prepares the insert and leaves it in fill, so each branch below calls this before it binds
    // its parameters.
    const auto into = [&](const QString& iTable, const QString& iSelect) {
        fill = Statement(InsertIntoIDTable(iTable) + iSelect);
    };
    // The order of the branches is the precedence of the filters. The function only prepares and
    // binds; the insert is run by the caller.
    const auto choose = [&](const QString& iTable) {
        // This word is tested ahead of the general folder case, where the text is converted to a
        // number.
        if (folder == QLatin1String("unsorted")) {
            into(iTable,
                 QStringLiteral("SELECT idx FROM items WHERE idx NOT IN (SELECT item FROM item_folders)"));
        } else if (!folder.isEmpty()) {
            into(iTable, QStringLiteral("SELECT DISTINCT item FROM item_folders WHERE folder = :folder"));
            fill->SetIntByName(QStringLiteral("folder"), RequestInteger(folder));
        } else if (ioRequest.Parameters->IndexOfName(QStringLiteral("artist")) >= 0) {
            // The branch asks whether the parameter is present, not whether it has a text. An
            // artist parameter left empty therefore selects the items whose artist is the empty
            // text.
            into(iTable, QStringLiteral("SELECT idx FROM items WHERE artist = :artist"));
            fill->SetStringByName(QStringLiteral("artist"), parameter("artist"));
        } else if (!attribute.isEmpty()) {
            // With neither a value nor a prefix, having the attribute is enough. If both are given
            // the exact value wins, and a prefix "Ro" is bound as the pattern "Ro%".
            QString condition;
            if (!value.isEmpty())
                condition = QStringLiteral(" AND value = :value");
            else if (!prefix.isEmpty())
                condition = QStringLiteral(" AND value LIKE :value");
            into(iTable,
                 QStringLiteral("SELECT DISTINCT item FROM item_attributes WHERE name = :name") + condition);
            fill->SetStringByName(QStringLiteral("name"), attribute);
            // The same tests in the same order as above, so that :value is bound just when the
            // condition contains it.
            if (!value.isEmpty())
                fill->SetStringByName(QStringLiteral("value"), value);
            else if (!prefix.isEmpty())
                fill->SetStringByName(QStringLiteral("value"), prefix + QLatin1Char('%'));
        } else if (!storage.isEmpty()) {
            into(iTable, QStringLiteral("SELECT idx FROM items WHERE storage = :storage"));
            fill->SetIntByName(QStringLiteral("storage"), RequestInteger(storage));
        } else if (!type.isEmpty()) {
            // BindItemColumns stores an unknown type as NULL. A text that is no type key is
            // treated like the unknown type and so lists the rows without a type.
            TPlaylistItemType itemType = TPlaylistItemType::pitUnknown;
            if (!TEnum<TPlaylistItemType>::FromKey(type, itemType))
                itemType = TPlaylistItemType::pitUnknown;
            if (itemType == TPlaylistItemType::pitUnknown) {
                into(iTable, QStringLiteral("SELECT idx FROM items WHERE type IS NULL"));
            } else {
                into(iTable, QStringLiteral("SELECT idx FROM items WHERE type = :type"));
                // The key is written back from the enum value, since ToKey also gives the text
                // that BindItemColumns stores.
                fill->SetStringByName(QStringLiteral("type"), TEnum<TPlaylistItemType>::ToKey(itemType));
            }
        } else if (!itemClass.isEmpty()) {
            into(iTable, QStringLiteral("SELECT idx FROM items WHERE xmltype = :class"));
            fill->SetStringByName(QStringLiteral("class"), itemClass);
        } else if (campaign == QLatin1String("all")) {
            into(iTable, QStringLiteral("SELECT DISTINCT item FROM item_campaigns"));
        } else if (campaign == QLatin1String("current")) {
            // A missing limit leaves that side open. The start counts and the end does not: a
            // campaign with not_after at 12:00 is current at 11:59 but no longer at 12:00.
            into(iTable,
                 QStringLiteral("SELECT DISTINCT item FROM item_campaigns WHERE (not_before IS NULL OR "
                                "not_before <= :now) AND (not_after IS NULL OR not_after > :now)"));
            fill->SetTimestampByName(QStringLiteral("now"), fInstance->FakeNow());
        }
    };
    // An empty text here sets no restriction to a single item.
    const QString filterID = ioRequest.Groups.value(1);
    // Only a filter needs the table: the whole list is read from "items" itself.
    const bool filtered = folder.size() || ioRequest.Parameters->IndexOfName(QStringLiteral("artist")) >= 0 ||
                          attribute.size() || storage.size() || type.size() || itemClass.size() ||
                          campaign == QLatin1String("all") || campaign == QLatin1String("current");
    if (!filtered)
        return BuildItemList(ioRequest, QString(), filterID);
    // The steps depend on each other: choose prepares the insert, the update fills the table, and
    // only then can BuildItemList select from it.
    return WithIDTable([&](const QString& iTable) {
        choose(iTable);
        fill->ExecuteUpdatePrepared();
        return BuildItemList(ioRequest, iTable, filterID);
    });
}

// Up to three inserts go into the same ID table, for text columns, duration and attributes, so an
// item is found when any of the chosen fields matches.
IPersistentStoragePtr TSQLDBBackend::Search(TRequest& ioRequest) {
    const QString term = ioRequest.Parameter(QStringLiteral("term"));
    const QString pattern = QLatin1Char('%') + term + QLatin1Char('%');
    const TDatabaseSearchFields fields = TEnum<TDatabaseSearchField>::SetFromText(
        ioRequest.Parameter(QStringLiteral("fields")), TDatabaseSearchFields::All());
    using F = TDatabaseSearchField;
    return WithIDTable([&](const QString& iTable) {
        const QString insert = InsertIntoIDTable(iTable);
        QStringList text;
        if (fields.Contains(F::dbsfArtist))
            text << Matches(QStringLiteral("artist"));
        if (fields.Contains(F::dbsfTitle))
            text << Matches(QStringLiteral("title"));
        if (fields.Contains(F::dbsfComment))
            text << Matches(QStringLiteral("comment"));
        // The ID is compared as text like the other columns, so the term "12" finds the items 12,
        // 112 and 1205.
        if (fields.Contains(F::dbsfID))
            text << Matches(QStringLiteral("CAST(idx AS VARCHAR(20))"));
        if (fields.Contains(F::dbsfExternalID))
            text << Matches(QStringLiteral("externalid"));
        // Without a chosen text column the WHERE would have no condition, so the statement is left
        // out.
        if (!text.isEmpty()) {
            const ISQLPreparedStatementPtr fill = Statement(
                insert + QStringLiteral("SELECT idx FROM items WHERE ") + text.join(QStringLiteral(" OR ")));
            fill->SetStringByName(QStringLiteral("pattern"), pattern);
            fill->ExecuteUpdatePrepared();
        }

        if (fields.Contains(F::dbsfDuration)) {
            // The first group is the operator and the third the duration, which must begin with a
            // digit. ">= 3:00" gives ">=" and "3:00", "3:00" gives an empty operator, and "abc"
            // does not match, which sets the duration to 0 and skips this part of the search.
            static const QRegularExpression sDuration(QStringLiteral("^((>|<)?=?)?\\s*(\\d.*)"));
            const QRegularExpressionMatch match = sDuration.match(term);
            const double duration = match.hasMatch() ? StrToDuration(match.captured(3)) : 0;
            if (duration > 0) {
                // Only an operator of this fixed set reaches the statement's text.
                static const QStringList sOperators = {QStringLiteral("<"), QStringLiteral(">"),
                                                       QStringLiteral("<="), QStringLiteral(">=")};
                const QString op = match.captured(1);
                ISQLPreparedStatementPtr fill;
                if (sOperators.contains(op)) {
                    fill = Statement(insert + QStringLiteral("SELECT idx FROM items WHERE duration ") +
                                     sOperators.at(sOperators.indexOf(op)) + QStringLiteral(" :duration"));
                    fill->SetFloatByName(QStringLiteral("duration"), duration);
                } else {
                    // A plain value or one after "=" stands for a span of one, because stored
                    // durations have fractions: 180 finds 180.0 and 180.9 but not 181.
                    fill =
                        Statement(insert + QStringLiteral("SELECT idx FROM items WHERE duration >= :duration "
                                                          "AND duration < :upto"));
                    fill->SetFloatByName(QStringLiteral("duration"), duration);
                    fill->SetFloatByName(QStringLiteral("upto"), duration + 1);
                }
                fill->ExecuteUpdatePrepared();
            }
        }

        // Common to both attribute cases; the second one only appends a list of names. Matches
        // yields a single comparison, so an AND can follow it without brackets.
        const QString byValue = insert + QStringLiteral("SELECT DISTINCT item FROM item_attributes WHERE ") +
                                Matches(QStringLiteral("value"));
        // A search in all attributes covers the standard ones too, so at most one of the two
        // statements runs.
        if (fields.Contains(F::dbsfAllAttributes)) {
            const ISQLPreparedStatementPtr fill = Statement(byValue);
            fill->SetStringByName(QStringLiteral("pattern"), pattern);
            fill->ExecuteUpdatePrepared();
        } else if (fields.Contains(F::dbsfStandardAttributes)) {
            const IStringsPtr names = fInstance->GetStandardAttributes()->GetNames();
            // An IN with empty brackets is not valid SQL, so without names nothing is searched.
            if (names->GetCount() > 0) {
                QStringList placeholders;
                // One parameter per name, so that names are bound and never become part of the
                // text: two names give "name IN (:name0, :name1)".
                for (int i = 0; i < names->GetCount(); ++i)
                    placeholders << QStringLiteral(":name%1").arg(i);
                const ISQLPreparedStatementPtr fill =
                    Statement(byValue + QStringLiteral(" AND name IN (") +
                              placeholders.join(QStringLiteral(", ")) + ')');
                fill->SetStringByName(QStringLiteral("pattern"), pattern);
                for (int i = 0; i < names->GetCount(); ++i)
                    fill->SetStringByName(QStringLiteral("name%1").arg(i), names->GetItem(i));
                fill->ExecuteUpdatePrepared();
            }
        }
        // The table name is passed even when nothing matched, so the list is then empty rather
        // than complete.
        return BuildItemList(ioRequest, iTable, ioRequest.Groups.value(2));
    });
}

// Gives the latest slot before the reference time for each artist or title at the station. A slot
// exactly at the reference does not count, and a name without an earlier slot is missing from the
// answer. iColumn becomes part of the statement's text, so it has to be a column name fixed in the
// code, as in both callers.
IPersistentStoragePtr TSQLDBBackend::LastUses(TRequest& ioRequest, const QString& iColumn) {
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral("SELECT i.%1, MAX(p.slot){IF SQLite} AS \"lastuse::DATETIME\"{FI} FROM playlist p "
                       "JOIN items i ON i.idx = p.item WHERE p.station = :station AND p.slot < :reference "
                       "GROUP BY i.%1")
            .arg(iColumn));
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    query->SetTimestampByName(QStringLiteral("reference"),
                              ISOToDateTime(ioRequest.Parameter(QStringLiteral("reference")), 0));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr entry = answer->AddObject();
        entry->SetString(QStringLiteral("Name"), rows->GetString(1));
        // No NULL test is needed here, unlike in SlotText: a group exists only through rows whose
        // slot lies before the reference.
        entry->SetString(QStringLiteral("LastUse"), DateTimeToISO(true, rows->GetTimestamp(2)));
    }
    return answer;
}

// The shape of the answer depends on the parameter "get": with "lastuse" it holds objects with
// Name and LastUse, otherwise plain texts.
IPersistentStoragePtr TSQLDBBackend::GetArtists(TRequest& ioRequest) {
    if (ioRequest.Parameter(QStringLiteral("get")) == QLatin1String("lastuse"))
        return LastUses(ioRequest, QStringLiteral("artist"));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT DISTINCT artist FROM items ORDER BY artist"))
            ->ExecuteQueryPrepared();
    while (rows->Next())
        answer->AddString(rows->GetString(1));
    return answer;
}

// Titles are given out only with their last use; any other request raises EInvalidRequest.
IPersistentStoragePtr TSQLDBBackend::GetTitles(TRequest& ioRequest) {
    if (ioRequest.Parameter(QStringLiteral("get")) != QLatin1String("lastuse"))
        throw EInvalidRequest(QStringLiteral("Invalid parameters"));
    return LastUses(ioRequest, QStringLiteral("title"));
}

// SQLite compares texts by their bytes unless told otherwise, which would put "alpha" after
// "Zeta"; NOCASE makes it ignore the case of ASCII letters.
IPersistentStoragePtr TSQLDBBackend::GetAttributeNames(TRequest&) {
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT DISTINCT name FROM item_attributes ORDER BY name{IF SQLite} COLLATE "
                                 "NOCASE{FI}"))
            ->ExecuteQueryPrepared();
    while (rows->Next())
        answer->AddString(rows->GetString(1));
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::GetAttributeValues(TRequest& ioRequest) {
    const QString prefix = ioRequest.Parameter(QStringLiteral("prefix"));
    // The prefix condition is written and bound under the same test, so the parameter exists
    // exactly when it is set. Without a prefix all values of the attribute are listed.
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT DISTINCT value FROM item_attributes WHERE name = :name") +
                  (prefix.isEmpty() ? QString() : QStringLiteral(" AND value LIKE :prefix")) +
                  QStringLiteral(" ORDER BY value"));
    query->SetStringByName(QStringLiteral("name"), ioRequest.Parameter(QStringLiteral("attribute")));
    if (!prefix.isEmpty())
        query->SetStringByName(QStringLiteral("prefix"), prefix + QLatin1Char('%'));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next())
        answer->AddString(rows->GetString(1));
    return answer;
}

// The answer is one object with the attribute names as its keys. An item without attributes and an
// ID without an item both give an empty object.
IPersistentStoragePtr TSQLDBBackend::GetItemAttributes(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT name, value FROM item_attributes WHERE item = :item ORDER BY name"));
    query->SetIntByName(QStringLiteral("item"), RequestInteger(ioRequest.Groups.value(1)));
    auto answer = std::make_shared<TPersistentObject>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next())
        answer->SetString(rows->GetString(1), rows->GetString(2));
    return answer;
}
