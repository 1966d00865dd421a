/*
 * Answers the requests on folders, on the links between items and folders, and on folder settings,
 * from the tables folders, item_folders and folder_config. The handlers take their IDs from the
 * groups of the matched path, from a parameter or from the upload document, and build the answer
 * as a storage tree; changes without a result answer null. A top-level folder is one whose parent
 * is NULL, and an item may be linked to several folders or to none. Settings exist per station or,
 * with a NULL station, for all stations; the station is that of the request.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TimeTexts.h"

#include <QHash>

#include <functional>
#include <set>

namespace {

IPersistentStoragePtr Null() {
    return std::make_shared<TPersistentNull>();
}

// The value of a path or member that reads as 0 when it is no integer.
int IntegerOrZero(const QString& iText) {
    // Blanks around the digits are dropped first, so " 7 " gives 7, while "abc" or an empty text
    // gives 0. The two reads that use this take 0 as "no folder" and still answer, where the other
    // handlers pass their path ID to RequestInteger.
    return StrToIntDefault(iText.trimmed(), 0);
}

// One child in the lookup that GetFolders builds. The parent is not kept here because it is the
// key the row is filed under.
struct TFolderRow {
    qint64 ID;
    QString Name;
};

} // namespace

// Answers in two shapes. With a parent parameter it lists one level, each folder with its
// SubfolderCount, so a caller can tell which folders can be opened without loading what is below
// them. Without it the whole tree comes back, nested through Subfolders.
IPersistentStoragePtr TSQLDBBackend::GetFolders(TRequest& ioRequest) {
    const QString parent = ioRequest.Parameter(QStringLiteral("parent"));
    // SQLite compares text byte by byte unless told otherwise, which would put "beta" behind
    // "Zeta"; NOCASE ignores the case of ASCII letters. The part between the braces is for SQLite
    // alone.
    const QString byName = QStringLiteral(" ORDER BY f.name{IF SQLite} COLLATE NOCASE{FI}");
    if (!parent.isEmpty()) {
        const bool root = parent == QLatin1String("root");
        // The top level needs its own condition, because in SQL a comparison with = NULL matches
        // no row.
        const ISQLPreparedStatementPtr query = Statement(
            QStringLiteral("SELECT f.idx, f.name, (SELECT COUNT(*) FROM folders c WHERE c.parent = f.idx) "
                           "FROM folders f WHERE ") +
            (root ? QStringLiteral("f.parent IS NULL") : QStringLiteral("f.parent = :parent")) + byName);
        // The text for the top level has no :parent placeholder, so there is nothing to bind in
        // that case.
        if (!root)
            query->SetIntByName(QStringLiteral("parent"), RequestInteger(parent));
        auto answer = std::make_shared<TPersistentArray>();
        const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
        while (rows->Next()) {
            const IPersistentObjectPtr folder = answer->AddObject();
            folder->SetString(QStringLiteral("_id"), rows->GetString(1));
            folder->SetString(QStringLiteral("Name"), rows->GetString(2));
            folder->SetNumber(QStringLiteral("SubfolderCount"), rows->GetInt(3));
        }
        return answer;
    }

    // The whole tree from one read: the children of each folder, in name order.
    QHash<qint64, std::vector<TFolderRow>> children;
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT f.idx, f.parent, f.name FROM folders f") + byName)
            ->ExecuteQueryPrepared();
    // Top-level folders are filed under key 0. The rows (1, NULL), (2, 1) and (3, 1) give
    // children[0] = {1} and children[1] = {2, 3}. Appending in the order of the rows keeps each
    // list sorted by name.
    while (rows->Next())
        children[rows->IsNull(2) ? 0 : rows->GetValue(2).toLongLong()].push_back(
            {rows->GetValue(1).toLongLong(), rows->GetString(3)});
    // Folders whose chain of parents never reaches the top (a deleted parent, or a cycle
    // stored before moves were checked) are met by no branch and stay out of the tree.
    std::function<void(qint64, const IPersistentArrayPtr&)> build = [&](qint64 iParent,
                                                                        const IPersistentArrayPtr& ioInto) {
        // value() returns an empty list for a folder without children, which ends the recursion,
        // and it adds no key to the hash as operator[] would.
        for (const TFolderRow& row : children.value(iParent)) {
            const IPersistentObjectPtr folder = ioInto->AddObject();
            folder->SetString(QStringLiteral("_id"), QString::number(row.ID));
            folder->SetString(QStringLiteral("Name"), row.Name);
            // The array is created before the recursion looks for children, so a folder without
            // any still carries an empty Subfolders.
            build(row.ID, folder->CreateArray(QStringLiteral("Subfolders")));
        }
    };
    auto answer = std::make_shared<TPersistentArray>();
    build(0, answer);
    return answer;
}

// Merges the general settings of a folder with those of the requesting station into one object. If
// the general row for a name holds "1" and the station's row holds "2", both are read, the
// station's last, and the answer holds "2".
IPersistentStoragePtr TSQLDBBackend::GetFolderConfig(TRequest& ioRequest) {
    const int folder = IntegerOrZero(ioRequest.Groups.value(1));
    auto answer = std::make_shared<TPersistentObject>();
    // A path that is no number, 0 or negative gets the empty object, not an error, and no query
    // runs.
    if (folder < 1)
        return answer;
    // The general rows first, so that a station's own value overwrites the general one.
    const ISQLPreparedStatementPtr query = Statement(QStringLiteral(
        "SELECT name, value FROM folder_config WHERE folder = :folder AND (station IS NULL OR station "
        "= :station) ORDER BY CASE WHEN station IS NULL THEN 0 ELSE 1 END"));
    query->SetIntByName(QStringLiteral("folder"), folder);
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next())
        answer->SetString(rows->GetString(1), rows->GetString(2));
    return answer;
}

// Replaces the station's own settings for the folder: all of them are deleted, then those of the
// document are written. A name the document leaves out is therefore gone afterwards. The general
// rows stay, because station = :station is never true for a NULL station, and GetFolderConfig
// shows their values again.
IPersistentStoragePtr TSQLDBBackend::PutFolderConfig(TRequest& ioRequest) {
    const int folder = RequestInteger(ioRequest.Groups.value(1));
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM folder_config WHERE folder = :folder AND station = :station"));
    remove->SetIntByName(QStringLiteral("folder"), folder);
    remove->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    remove->ExecuteUpdatePrepared();
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const IStringsPtr names = document->GetNames();
    const ISQLPreparedStatementPtr insert =
        Statement(QStringLiteral("INSERT INTO folder_config (station, folder, name, value) VALUES (:station, "
                                 ":folder, :name, :value)"));
    for (int i = 0; i < names->GetCount(); ++i) {
        const IPersistentStoragePtr value = document->GetValue(names->GetItem(i));
        // An empty text or a value of another type is not stored. As the station's old row is
        // already deleted, sending "" for a name is the way back to the general value.
        if (value->GetType() != TPersistentType::ptString || value->AsString()->GetValue().isEmpty())
            continue;
        insert->SetIntByName(QStringLiteral("station"), ioRequest.Station);
        insert->SetIntByName(QStringLiteral("folder"), folder);
        insert->SetStringByName(QStringLiteral("name"), names->GetItem(i));
        insert->SetStringByName(QStringLiteral("value"), value->AsString()->GetValue());
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}

// Lists the items of one folder or, for 0 and for a path that is no number, the items that are in
// no folder at all. LastUse is the latest slot strictly before the reference time: with uses at
// 10:00 and 14:00 and a reference of 14:00 it is 10:00.
IPersistentStoragePtr TSQLDBBackend::GetFolderItems(TRequest& ioRequest) {
    const int folder = IntegerOrZero(ioRequest.Groups.value(1));
    // The station is compared in the ON clause; moved to WHERE, that condition would drop the
    // items that have no restrictions at this station. SQLite declares no type for a computed
    // column, so its alias spells out DATETIME for the value that is read as a timestamp below.
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral(
            "SELECT i.idx, i.type, i.artist, i.title, r.hours, r.not_before, r.not_after, "
            "(SELECT MAX(p.slot) FROM playlist p WHERE p.station = :station AND p.item = i.idx AND "
            "p.slot < :reference){IF SQLite} AS \"lastuse::DATETIME\"{FI} "
            "FROM items i LEFT JOIN item_restrictions r ON r.item = i.idx AND r.station = :station "
            "WHERE ") +
        (folder != 0 ? QStringLiteral("i.idx IN (SELECT item FROM item_folders WHERE folder = :folder)")
                     : QStringLiteral("i.idx NOT IN (SELECT item FROM item_folders)")));
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    query->SetTimestampByName(QStringLiteral("reference"),
                              ISOToDateTime(ioRequest.Parameter(QStringLiteral("reference")), 0));
    // Only the text for a real folder contains the :folder placeholder.
    if (folder != 0)
        query->SetIntByName(QStringLiteral("folder"), folder);
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr item = answer->AddObject();
        item->SetString(QStringLiteral("_id"), rows->GetString(1));
        item->SetString(QStringLiteral("Type"), rows->GetString(2));
        item->SetString(QStringLiteral("Artist"), rows->GetString(3));
        item->SetString(QStringLiteral("Title"), rows->GetString(4));
        // LastUse is present in every entry and empty for an item not used before the reference
        // time, unlike the two date limits below, which are left out when they are NULL.
        item->SetString(QStringLiteral("LastUse"),
                        rows->IsNull(8) ? QString() : DateTimeToISO(true, rows->GetTimestamp(8)));
        // Created for every item, even one without a row in item_restrictions, so a reader finds
        // the object in each entry.
        const IPersistentObjectPtr restrictions = item->CreateObject(QStringLiteral("Restrictions"));
        restrictions->SetString(QStringLiteral("Hours"), rows->GetString(5));
        if (!rows->IsNull(6))
            restrictions->SetString(QStringLiteral("NotBefore"), DateTimeToISO(true, rows->GetTimestamp(6)));
        if (!rows->IsNull(7))
            restrictions->SetString(QStringLiteral("NotAfter"), DateTimeToISO(true, rows->GetTimestamp(7)));
    }
    return answer;
}

// Answers the folder IDs as texts in ascending order. An unknown item gives the same empty array
// as an item that is in no folder.
IPersistentStoragePtr TSQLDBBackend::GetItemFolders(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT folder FROM item_folders WHERE item = :item ORDER BY folder"));
    query->SetIntByName(QStringLiteral("item"), RequestInteger(ioRequest.Groups.value(1)));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next())
        answer->AddString(rows->GetString(1));
    return answer;
}

// Creates a folder and answers it with its new ID. Parent is returned as the text that was sent,
// so "root" comes back as "root" although NULL is what gets stored.
IPersistentStoragePtr TSQLDBBackend::PostFolder(TRequest& ioRequest) {
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const QString parentText = document->FindString(QStringLiteral("Parent"), QString());
    const QString name = document->FindString(QStringLiteral("Name"), QString());
    // "root" (what the database window's tree sends), empty or below 1 a top-level folder;
    // other text that is no number is refused.
    const int parent = parentText.trimmed().isEmpty() || parentText == QLatin1String("root")
                           ? 0
                           : RequestInteger(parentText);
    // The key column is named here so that ExecuteInsert can return the ID the database gave to
    // the new row.
    const ISQLPreparedStatementPtr insert = PrepareInsert(
        QStringLiteral("idx"), QStringLiteral("INSERT INTO folders (parent, name) VALUES (:parent, :name)"));
    // The top level is stored as NULL and not as 0, because GetFolders finds it with IS NULL. A
    // parent of "-3" ends up there too.
    if (parent < 1)
        insert->SetNullByName(QStringLiteral("parent"), TFieldType::ftInteger);
    else
        insert->SetIntByName(QStringLiteral("parent"), parent);
    insert->SetStringByName(QStringLiteral("name"), name);
    const qint64 id = ExecuteInsert(insert);
    auto answer = std::make_shared<TPersistentObject>();
    answer->SetString(QStringLiteral("_id"), QString::number(id));
    answer->SetString(QStringLiteral("Parent"), parentText);
    answer->SetString(QStringLiteral("Name"), name);
    return answer;
}

// Renames a folder, moves it, or both. An empty or absent Name or Parent leaves that part as it
// is, so a document with only a Parent keeps the name. "root" as Parent moves the folder to the
// top level.
IPersistentStoragePtr TSQLDBBackend::PutFolder(TRequest& ioRequest) {
    const int folder = RequestInteger(ioRequest.Groups.value(1));
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const QString name = document->FindString(QStringLiteral("Name"), QString());
    const QString parent = document->FindString(QStringLiteral("Parent"), QString());
    if (!name.isEmpty()) {
        const ISQLPreparedStatementPtr rename =
            Statement(QStringLiteral("UPDATE folders SET name = :name WHERE idx = :idx"));
        rename->SetStringByName(QStringLiteral("name"), name);
        rename->SetIntByName(QStringLiteral("idx"), folder);
        // The update is also the test whether the folder exists: no row touched means there is
        // none with this ID.
        if (rename->ExecuteUpdatePrepared() == 0)
            throw E404(QStringLiteral("Invalid folder ID"));
    }
    if (parent.isEmpty())
        return Null();
    const ISQLPreparedStatementPtr move =
        Statement(QStringLiteral("UPDATE folders SET parent = :parent WHERE idx = :idx"));
    move->SetIntByName(QStringLiteral("idx"), folder);
    if (parent == QLatin1String("root")) {
        move->SetNullByName(QStringLiteral("parent"), TFieldType::ftInteger);
    } else {
        const int newParent = RequestInteger(parent);
        // Below itself or one of its own subfolders, the folder would leave the tree with
        // all it holds: walk up from the new parent.
        const ISQLPreparedStatementPtr up =
            Statement(QStringLiteral("SELECT parent FROM folders WHERE idx = :idx"));
        // Remembers the folders already passed. If the stored parents form a cycle, the second
        // visit fails to insert and ends the walk, which would otherwise never stop.
        std::set<qint64> seen;
        // With 3 inside 2 and 2 inside 1, moving 1 below 3 walks 3, 2, 1, meets the folder itself
        // and is refused. Moving 3 below 1 visits only 1 and goes through. Moving a folder below
        // itself is caught at the first step.
        for (qint64 at = newParent; at > 0 && seen.insert(at).second;) {
            if (at == folder)
                throw EInvalidRequest(QStringLiteral("A folder cannot be moved below itself"));
            up->SetIntByName(QStringLiteral("idx"), int(at));
            const ISQLResultSetPtr rows = up->ExecuteQueryPrepared();
            // A top-level folder and an ID without a row both give 0, which ends the loop.
            at = rows->First() && !rows->IsNull(1) ? rows->GetValue(1).toLongLong() : 0;
        }
        move->SetIntByName(QStringLiteral("parent"), newParent);
    }
    if (move->ExecuteUpdatePrepared() == 0)
        throw E404(QStringLiteral("Invalid folder ID"));
    return Null();
}

// Removes the folder with its settings and its links to items; the items themselves stay. An ID
// that matches nothing deletes nothing and still answers null.
IPersistentStoragePtr TSQLDBBackend::DeleteFolder(TRequest& ioRequest) {
    const int folder = RequestInteger(ioRequest.Groups.value(1));
    // All three texts use the placeholder :folder, even the last one, which compares it with idx,
    // so one loop can bind them. What refers to the folder goes before the folder row.
    for (const QString& sql : {QStringLiteral("DELETE FROM item_folders WHERE folder = :folder"),
                               QStringLiteral("DELETE FROM folder_config WHERE folder = :folder"),
                               QStringLiteral("DELETE FROM folders WHERE idx = :folder")}) {
        const ISQLPreparedStatementPtr remove = Statement(sql);
        remove->SetIntByName(QStringLiteral("folder"), folder);
        remove->ExecuteUpdatePrepared();
    }
    return Null();
}

// Deletes only the links. The folder and its settings stay, and items that were in no other folder
// are from then on listed by GetFolderItems for folder 0.
IPersistentStoragePtr TSQLDBBackend::EmptyFolder(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM item_folders WHERE folder = :folder"));
    remove->SetIntByName(QStringLiteral("folder"), RequestInteger(ioRequest.Groups.value(1)));
    remove->ExecuteUpdatePrepared();
    return Null();
}

// The folder is bound once and has to stay bound while ExecuteForEachID runs the statement for
// each uploaded ID, which fills :item.
IPersistentStoragePtr TSQLDBBackend::AddFolderItems(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr insert =
        Statement(QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (:item, :folder)"));
    insert->SetIntByName(QStringLiteral("folder"), RequestInteger(ioRequest.Groups.value(1)));
    ExecuteForEachID(insert, ioRequest.UploadDocument);
    return Null();
}

// The counterpart of AddFolderItems: links of the same items to other folders are kept.
IPersistentStoragePtr TSQLDBBackend::RemoveFolderItems(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM item_folders WHERE item = :item AND folder = :folder"));
    remove->SetIntByName(QStringLiteral("folder"), RequestInteger(ioRequest.Groups.value(1)));
    ExecuteForEachID(remove, ioRequest.UploadDocument);
    return Null();
}

// Here the item alone selects the links, so the uploaded items end up in no folder.
IPersistentStoragePtr TSQLDBBackend::RemoveItemsFromAllFolders(TRequest& ioRequest) {
    ExecuteForEachID(Statement(QStringLiteral("DELETE FROM item_folders WHERE item = :item")),
                     ioRequest.UploadDocument);
    return Null();
}

// Sets the complete list of folders for one item, where AddFolderItems only adds. Uploading ["3",
// "5"] leaves exactly these two links, and an empty array takes the item out of all folders.
IPersistentStoragePtr TSQLDBBackend::PutItemFolders(TRequest& ioRequest) {
    const int item = RequestInteger(ioRequest.Groups.value(1));
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM item_folders WHERE item = :item"));
    remove->SetIntByName(QStringLiteral("item"), item);
    remove->ExecuteUpdatePrepared();
    const ISQLPreparedStatementPtr insert =
        Statement(QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (:item, :folder)"));
    const IPersistentArrayPtr folders = ioRequest.UploadDocument->AsArray();
    for (int i = 0; i < folders->GetCount(); ++i) {
        const IPersistentStoragePtr element = folders->GetItem(i);
        // IDs have to arrive as texts: "3" is accepted, the number 3 is not. The message shows the
        // element as JSON because it has no text value of its own.
        if (element->GetType() != TPersistentType::ptString)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(element->AsJSon(false, false)));
        insert->SetIntByName(QStringLiteral("item"), item);
        insert->SetIntByName(QStringLiteral("folder"), RequestInteger(element->AsString()->GetValue()));
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}
