/*
 * Reads, writes, retypes, deletes and looks up playlist items in the SQL database. Handlers take
 * IDs and parameters from the request, or item data from its uploaded document, run prepared
 * statements and answer with a persistent value. Creating and updating share one column list, one
 * binding step and one step that saves the side tables. Bulk changes run one prepared statement
 * per uploaded ID, and deletion first collects those IDs in a temporary table that its later
 * statements all read.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NumberTexts.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"

#include <QDateTime>

namespace {

// PutItem splits this text at ", " and uses each piece both as column name and as placeholder, so
// that separator must stay exact. The order must match cItemValueList, because the INSERT pairs
// columns and values by position. "created" is left out so that an update never changes it.
const QString cItemColumnList = QStringLiteral(
    "title, artist, type, duration, totalduration, comment, xmltype, xmldata, fadeduration, endtype, color, "
    "amplification, pitch, tempo, externalid, storage, filename, updated");
const QString cItemValueList =
    QStringLiteral(":title, :artist, :type, :duration, :totalduration, :comment, :xmltype, :xmldata, "
                   ":fadeduration, :endtype, "
                   ":color, :amplification, :pitch, :tempo, :externalid, :storage, :filename, :updated");

// The side tables an update rewrites, in the order their rows are removed.
const char* const cItemDetailTables[] = {"item_containercontent", "item_attributes", "item_cuemarkers",
                                         "item_cuedata", "item_icons"};

// The text of an element of an uploaded ID array; the element must be a string.
int ArrayID(const IPersistentStoragePtr& iElement) {
    // Only strings pass: "12" goes on to be parsed, while a bare JSON 12 throws with its JSON text
    // in the message.
    if (iElement->GetType() != TPersistentType::ptString)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(iElement->AsJSon(false, false)));
    return RequestInteger(iElement->AsString()->GetValue());
}

// An escaped LIKE pattern that matches the text itself: "a_b.mp3" must not find "axb.mp3".
QString LiteralLikePattern(const QString& iText) {
    // The escape character has to be escaped too, or a backslash in a file name would swallow the
    // character after it. For example, 50%_a becomes 50\%\_a. The result only works in a query
    // that declares backslash as its ESCAPE character, as ReverseLookup does.
    QString result;
    result.reserve(iText.size());
    for (const QChar c : iText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            result += QLatin1Char('\\');
        result += c;
    }
    return result;
}

} // namespace

// Runs the statement once per uploaded ID, rebinding only :item, so the caller must name its ID
// placeholder that way and bind any others beforehand. Row counts are ignored, so an ID that
// matches nothing passes silently. A bad element throws after the earlier ones have already been
// executed.
void TSQLDBBackend::ExecuteForEachID(const ISQLPreparedStatementPtr& iStatement,
                                     const IPersistentStoragePtr& iDocument) {
    const IPersistentArrayPtr ids = iDocument->AsArray();
    for (int i = 0; i < ids->GetCount(); ++i) {
        iStatement->SetIntByName(QStringLiteral("item"), ArrayID(ids->GetItem(i)));
        iStatement->ExecuteUpdatePrepared();
    }
}

IPersistentStoragePtr TSQLDBBackend::GetItem(TRequest& ioRequest) {
    const QString group = ioRequest.Groups.value(1);
    const IStringsPtr& parameters = ioRequest.Parameters;
    // A group selects a single item only when it comes alone or with externalid as the sole
    // parameter. Any further parameter, or a missing group, turns the request into a list query.
    const bool single =
        !group.isEmpty() &&
        (parameters->GetCount() == 0 ||
         (parameters->GetCount() == 1 && parameters->GetName(0) == QLatin1String("externalid")));
    if (!single)
        return GetItemList(ioRequest);
    // An externalid parameter that is present but empty still loads one item, with the group taken
    // as the internal ID.
    const bool byExternalID = !ioRequest.Parameter(QStringLiteral("externalid")).isEmpty();
    return LoadItemRecord(group, byExternalID)->Save(0);
}

IPersistentStoragePtr TSQLDBBackend::PutItem(TRequest& ioRequest) {
    const int id = RequestInteger(ioRequest.Groups.value(1));
    const IPlaylistItemPtr item =
        CreatePlaylistItemFromPersistentObject(fInstance, ioRequest.UploadDocument->AsObject());
    // Builds "title = :title, artist = :artist, ..." from the shared list, so the placeholders
    // carry the same names as in the INSERT and BindItemColumns serves both.
    QString assignments;
    for (const QString& column : cItemColumnList.split(QStringLiteral(", ")))
        assignments += (assignments.isEmpty() ? QString() : QStringLiteral(", ")) + column +
                       QStringLiteral(" = :") + column;
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE items SET ") + assignments + QStringLiteral(" WHERE idx = :idx"));
    BindItemColumns(update, item);
    update->SetIntByName(QStringLiteral("idx"), id);
    // An ID that names no row is an error, not a quiet success.
    if (update->ExecuteUpdatePrepared() == 0)
        throw EInvalidItem(QStringLiteral("Invalid item ID: %1").arg(id));
    // Old detail rows go before SaveItemDetails writes the new ones; otherwise details dropped
    // from the upload would survive beside them.
    for (const char* table : cItemDetailTables) {
        const ISQLPreparedStatementPtr remove =
            Statement(QStringLiteral("DELETE FROM %1 WHERE item = :item").arg(QLatin1String(table)));
        remove->SetIntByName(QStringLiteral("item"), id);
        remove->ExecuteUpdatePrepared();
    }
    SaveItemDetails(id, item);
    return std::make_shared<TPersistentNull>();
}

IPersistentStoragePtr TSQLDBBackend::PostItem(TRequest& ioRequest) {
    const IPlaylistItemPtr item =
        CreatePlaylistItemFromPersistentObject(fInstance, ioRequest.UploadDocument->AsObject());
    // The key column idx is named here because ExecuteInsert returns the new row's ID, which the
    // detail rows need and the client receives as a string.
    const ISQLPreparedStatementPtr insert =
        PrepareInsert(QStringLiteral("idx"), QStringLiteral("INSERT INTO items (") + cItemColumnList +
                                                 QStringLiteral(", created) VALUES (") + cItemValueList +
                                                 QStringLiteral(", :created)"));
    BindItemColumns(insert, item);
    insert->SetTimestampByName(QStringLiteral("created"), QDateTimeToDateTime(QDateTime::currentDateTime()));
    const qint64 id = ExecuteInsert(insert);
    SaveItemDetails(id, item);
    return std::make_shared<TPersistentString>(QString::number(id));
}

IPersistentStoragePtr TSQLDBBackend::PutItemsType(TRequest& ioRequest) {
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    // A missing or unrecognised type name ends up as pitUnknown, which is stored as NULL, so such
    // a request clears the type of the listed items.
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    if (!TEnum<TPlaylistItemType>::FromKey(document->FindString(QStringLiteral("Type"), QString()), type))
        type = TPlaylistItemType::pitUnknown;
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE items SET type = :type WHERE idx = :item"));
    if (type == TPlaylistItemType::pitUnknown)
        update->SetNullByName(QStringLiteral("type"), TFieldType::ftString);
    else
        update->SetStringByName(QStringLiteral("type"), TEnum<TPlaylistItemType>::ToKey(type));
    // No "Items" entry means nothing to change and is answered with null; an entry that isn't an
    // array is an error.
    const IPersistentStoragePtr items = document->FindValue(QStringLiteral("Items"));
    if (!items)
        return std::make_shared<TPersistentNull>();
    if (items->GetType() != TPersistentType::ptArray)
        throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    ExecuteForEachID(update, items);
    return std::make_shared<TPersistentNull>();
}

IPersistentStoragePtr TSQLDBBackend::DeleteItems(TRequest& ioRequest) {
    const IPersistentArrayPtr ids = ioRequest.UploadDocument->AsArray();
    auto answer = std::make_shared<TPersistentArray>();
    // The table lives in the route's transaction: a failure rolls its creation back with
    // everything else.
    const QString table = CreateTempTable();
    // Shared tail for the statements below, each of which puts its column name directly in front.
    // With an empty upload the subquery yields no rows, so nothing is deleted and the answer is an
    // empty array.
    const QString listed = QStringLiteral(" IN (SELECT idx FROM ") + table + QStringLiteral(")");
    const ISQLPreparedStatementPtr insert =
        Statement(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idx) VALUES (:item)"));
    ExecuteForEachID(insert, ids);

    // File locations must be read before the item rows disappear; they are the answer to the
    // caller.
    const ISQLResultSetPtr files =
        Statement(QStringLiteral("SELECT storage, filename FROM items WHERE storage IS NOT NULL AND idx") +
                  listed)
            ->ExecuteQueryPrepared();
    while (files->Next())
        answer->AddString(QStringLiteral("storage:///%1/%2").arg(files->GetInt(1)).arg(files->GetString(2)));

    // Rows that refer to the items are removed first and the items themselves last, so no
    // statement leaves a reference to an item already gone.
    const auto run = [&](const QString& iSQL) { Statement(iSQL)->ExecuteUpdatePrepared(); };
    for (const char* referring : {"playlist", "item_folders", "item_attributes", "item_cuemarkers",
                                  "item_cuedata", "item_restrictions", "item_campaign_entries",
                                  "item_campaign_stations", "item_campaign_regions", "item_campaigns"})
        run(QStringLiteral("DELETE FROM %1 WHERE item").arg(QLatin1String(referring)) + listed);
    // Campaigns of the listed items are already deleted, so this only touches campaigns of other
    // items that used a listed one as reminder; they stay and lose just the reminder.
    run(QStringLiteral("UPDATE item_campaigns SET reminder = NULL WHERE reminder") + listed);
    // A listed item can appear on either side of a container row, hence one pass for item and one
    // for subitem.
    run(QStringLiteral("DELETE FROM item_containercontent WHERE item") + listed);
    run(QStringLiteral("DELETE FROM item_containercontent WHERE subitem") + listed);
    run(QStringLiteral("DELETE FROM item_icons WHERE item") + listed);
    run(QStringLiteral("DELETE FROM playlistlog WHERE item") + listed);
    run(QStringLiteral("DELETE FROM items WHERE idx") + listed);
    // Dropped only now, since every statement above selects from it.
    run(QStringLiteral("DROP TABLE ") + table);
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::ReverseLookup(TRequest& ioRequest) {
    const int storage = RequestInteger(ioRequest.Parameter(QStringLiteral("storage")));
    // The name is matched as itself, without regard to case where the server can.
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT idx FROM items WHERE storage = :storage AND filename "
                                 "{IIF (PG, ILIKE, LIKE)} :filename ESCAPE '\\' ORDER BY idx"));
    query->SetIntByName(QStringLiteral("storage"), storage);
    query->SetStringByName(QStringLiteral("filename"),
                           LiteralLikePattern(ioRequest.Parameter(QStringLiteral("filename"))));
    // Several rows may match, for instance names differing only in case; ordering by idx makes the
    // lowest ID win. No match is answered with null instead of an error.
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    if (!rows->First())
        return std::make_shared<TPersistentNull>();
    // The value found is an internal idx, hence false for the lookup by external ID.
    return LoadItemRecord(rows->GetString(1), false)->Save(0);
}
