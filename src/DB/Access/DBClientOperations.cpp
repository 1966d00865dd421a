// The operations that a music database connection offers on top of its requests: items,
// folders, hour playlists, templates, configuration values, searching and storage files.
#include "DB/Access/BaseDBConnection.h"

#include "DB/Access/DatabaseSearchHandler.h"
#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/DBTools.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QFile>

namespace {

const QString cGet = QStringLiteral("GET");
const QString cPut = QStringLiteral("PUT");
const QString cPost = QStringLiteral("POST");
const QString cDelete = QStringLiteral("DELETE");
// Stands for "no folder": SaveItem treats this ID like an empty one and sends no folder of that
// name.
const QString cUnsorted = QStringLiteral("unsorted");

IStringsPtr NewStrings() {
    return std::make_shared<TStringsAdapter>();
}

// Builds one "name=value" line per pair, in the given order; the pair "folder" and "12" becomes
// "folder=12".
IStringsPtr Parameters(std::initializer_list<std::pair<QString, QString>> iPairs) {
    IStringsPtr result = NewStrings();
    for (const auto& [name, value] : iPairs)
        result->Add(name + QLatin1Char('=') + value);
    return result;
}

// An empty list gives an empty array, not a null document. SaveItem relies on this to send "no
// folders" as a real document.
std::shared_ptr<TPersistentArray> StringArray(const QStringList& iValues) {
    auto result = std::make_shared<TPersistentArray>();
    for (const QString& value : iValues)
        result->AddString(value);
    return result;
}

// Both the null answer and the wrong type are caught before AsArray, so callers can use the result
// without a check of their own. iURL only serves the message text.
IPersistentArrayPtr AnswerArray(const IPersistentStoragePtr& iAnswer, const QString& iURL) {
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        throw Exception(QStringLiteral("Invalid answer to GET %1").arg(iURL));
    return iAnswer->AsArray();
}

// iURL is just text for the message and need not be a path: ItemFromAnswer passes "item request",
// which gives "Invalid answer to item request".
IPersistentObjectPtr AnswerObject(const IPersistentStoragePtr& iAnswer, const QString& iURL) {
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptObject)
        throw Exception(QStringLiteral("Invalid answer to %1").arg(iURL));
    return iAnswer->AsObject();
}

QString AnswerString(const IPersistentStoragePtr& iAnswer, const QString& iURL) {
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptString)
        throw Exception(QStringLiteral("Invalid answer to %1").arg(iURL));
    return iAnswer->AsString()->GetValue();
}

// The "_id" members of the answer's objects, in order.
IStringsPtr AnswerIDs(const IPersistentArrayPtr& iArray) {
    IStringsPtr result = NewStrings();
    // Elements that are null or no objects are skipped, so the result can be shorter than the
    // array and its indexes need not match. An object without "_id" still adds a line, an empty
    // one.
    for (int i = 0; i < iArray->GetCount(); ++i)
        if (const IPersistentStoragePtr element = iArray->GetItem(i);
            element && element->GetType() == TPersistentType::ptObject)
            result->Add(element->AsObject()->FindString(QStringLiteral("_id"), QString()));
    return result;
}

// The text form of a set of search fields.
QString SearchFieldsText(TDatabaseSearchFields iFields) {
    // The full set has to be tested first; the loop below would otherwise spell out every field
    // name. The empty set gets "-", so the parameter never has an empty value.
    if (iFields == TDatabaseSearchFields::All())
        return QStringLiteral("All");
    if (iFields.IsEmpty())
        return QStringLiteral("-");
    QStringList names;
    // Walking the enumeration rather than the set makes the order of the names fixed. They are
    // joined by commas without spaces.
    for (int i = 0; i < EnumCountOf(TDatabaseSearchField{}); ++i)
        if (iFields.Contains(TDatabaseSearchField(i)))
            names << TEnum<TDatabaseSearchField>::ToKey(TDatabaseSearchField(i));
    return names.join(QLatin1Char(','));
}

} // namespace

// ---- requests and translations ---------------------------------------------------------------

IPersistentStoragePtr TBaseDBConnection::Request(const QString& iMethod, const QString& iURL,
                                                 const IPersistentStoragePtr& iDocument,
                                                 const IStringsPtr& iParameters) {
    // Short form for requests without a progress indicator; everything still passes through
    // ProcessRequest.
    return ProcessRequest(iMethod, iURL, iDocument, iParameters, nullptr);
}

// Prepares an item for sending. It changes the item it is given, so SaveItem passes a clone. There
// is no backup table in this direction, hence the null.
void TBaseDBConnection::ToStorageURLs(const IPlaylistItemPtr& iItem) {
    AdjustFilePaths(iItem, GetLocked(fStorageLookupBackward), nullptr);
}

void TBaseDBConnection::ToLocalFilenames(const IPlaylistItemPtr& iItem) {
    // The lock is held during the whole translation, so the forward and backup tables belong to
    // the same state of the storages.
    TReadLocker lock(*this);
    AdjustFilePaths(iItem, fStorageLookupForward, fStorageLookupBackup);
}

void TBaseDBConnection::ToLocalFilenames(const IPlaylistPtr& iPlaylist) {
    TReadLocker lock(*this);
    AdjustFilePaths(iPlaylist, fStorageLookupForward, fStorageLookupBackup);
}

// Turns an answer into an item usable by the rest of the program. Setting the database to this
// connection's unique ID is what later lets SaveItem choose an update and DeleteItem accept the
// item.
IPlaylistItemPtr TBaseDBConnection::ItemFromAnswer(const IPersistentStoragePtr& iAnswer) {
    IPlaylistItemPtr item = CreatePlaylistItemFromPersistentObject(
        fInstance, AnswerObject(iAnswer, QStringLiteral("item request")));
    item->SetDatabase(GetUniqueID());
    ToLocalFilenames(item);
    return item;
}

// ---- items -----------------------------------------------------------------------------------

IPlaylistItemPtr TBaseDBConnection::DoCreatePlaylistItem(const QString& iID) {
    return ItemFromAnswer(Request(cGet, QStringLiteral("/items/") + iID));
}

IPlaylistItemPtr TBaseDBConnection::CreatePlaylistItemEx(const QString& iID, bool iExternal) {
    CheckConnectedNow();
    TMutexLocker requests(ConnectLock());
    // Both kinds of ID use the same path; only the parameter "externalid=1" tells them apart.
    // Without it, no parameter list is passed at all.
    return ItemFromAnswer(
        Request(cGet, QStringLiteral("/items/") + iID, nullptr,
                iExternal ? Parameters({{QStringLiteral("externalid"), QStringLiteral("1")}}) : nullptr));
}

// With no options given, an item that has no link to this database ends in "Invalid item." instead
// of being added. The stored copy is dropped.
void TBaseDBConnection::DoSavePlaylistItem(const IPlaylistItemPtr& iItem) {
    SaveItem(iItem, {}, QString());
}

IPlaylistItemPtr TBaseDBConnection::SavePlaylistItemEx(const IPlaylistItemPtr& iItem, TDBSaveOptions iOptions,
                                                       const QString& iDefaultFolder) {
    TMutexLocker requests(ConnectLock());
    return SaveItem(iItem, iOptions, iDefaultFolder);
}

IPlaylistItemPtr TBaseDBConnection::SaveItem(const IPlaylistItemPtr& iItem, TDBSaveOptions iOptions,
                                             const QString& iDefaultFolder) {
    // SavePlaylistItemEx already holds this lock when it calls here, so the mutex must let one
    // thread lock it repeatedly. Holding it to the end keeps the item and folder requests
    // together.
    TMutexLocker requests(ConnectLock());
    // All later changes, the storage URLs as well as the new database link, are made to this
    // clone, and the caller's item keeps its local file name.
    auto copy = std::dynamic_pointer_cast<IPlaylistItem>(iItem->Clone());
    ToStorageURLs(copy);
    const bool folder = !iDefaultFolder.isEmpty() && iDefaultFolder != cUnsorted;
    // Both parts are needed for an update: an ID from another database means nothing here, and an
    // item of this database without an ID has no path to write to. Either case goes to the adding
    // branch.
    if (copy->GetDatabase() == GetUniqueID() && !copy->GetDatabaseID().isEmpty()) {
        const QString path = QStringLiteral("/items/") + copy->GetDatabaseID();
        Request(cPut, path, copy->Save(0));
        // An update leaves the folders alone unless soForceFolder is set, even when iDefaultFolder
        // is given. With it, folder "12" sends an array holding "12", while "" or "unsorted" sends
        // an empty array.
        if (iOptions.Contains(TDBSaveOption::soForceFolder))
            Request(cPut, path + QStringLiteral("/folders"),
                    StringArray(folder ? QStringList{iDefaultFolder} : QStringList{}));
    } else {
        // Checked before the first request of this branch, so a refused item leaves nothing
        // stored.
        if (!iOptions.Contains(TDBSaveOption::soAddItem))
            throw EInvalidItem(QStringLiteral("Invalid item."));
        // The answer is the new item's ID as a plain text. It is needed for the link of the copy
        // and for the folder request, which therefore has to come second.
        const QString id = AnswerString(Request(cPost, QStringLiteral("/items/"), copy->Save(0)),
                                        QStringLiteral("POST /items/"));
        copy->SetDatabase(GetUniqueID());
        copy->SetDatabaseID(id);
        if (folder)
            Request(cPost, QStringLiteral("/folders/%1/items/").arg(iDefaultFolder), StringArray({id}));
    }
    // The copy still carries storage URLs from the request; the caller expects local names again.
    ToLocalFilenames(copy);
    return copy;
}

void TBaseDBConnection::DeleteItemsByID(const IStringsPtr& iIDs, IStringsPtr& oFilenames) {
    QStringList ids;
    for (int i = 0; i < iIDs->GetCount(); ++i)
        ids << iIDs->GetItem(i);
    // All IDs go out in a single request. The answer is an array of storage paths, which are
    // mapped to local names below; elements that are no text are skipped.
    const QString url = QStringLiteral("/delete/items/");
    const IPersistentArrayPtr answer = AnswerArray(Request(cPost, url, StringArray(ids)), url);
    // Assigned only after the request has succeeded, so an exception leaves the caller's list as
    // it was. A previous list is replaced, not extended.
    oFilenames = NewStrings();
    const IStringsPtr forward = GetLocked(fStorageLookupForward);
    for (int i = 0; i < answer->GetCount(); ++i)
        if (const IPersistentStoragePtr name = answer->GetItem(i);
            name && name->GetType() == TPersistentType::ptString)
            oFilenames->Add(MapStoragePath(name->AsString()->GetValue(), forward, nullptr).Path);
}

// Wraps the ID in a list of one and discards the returned file names. A caller that needs them has
// to use DeleteItemsByID.
void TBaseDBConnection::DeleteItemByID(const QString& iID) {
    const IStringsPtr ids = NewStrings();
    ids->Add(iID);
    IStringsPtr filenames;
    DeleteItemsByID(ids, filenames);
}

void TBaseDBConnection::DeleteItem(const IPlaylistItemPtr& iItem) {
    // Item IDs are only meaningful within their own database, so the same ID from elsewhere could
    // hit an unrelated item here.
    if (iItem->GetDatabase() != GetUniqueID())
        throw EMessage(QStringLiteral("DeleteItem: Invalid database"));
    DeleteItemByID(iItem->GetDatabaseID());
}

IPlaylistItemPtr TBaseDBConnection::DoReverseLookup(const QString& iFilename) {
    IStringsPtr locations;
    {
        TReadLocker lock(*this);
        // Works on a clone so that the lock is released before the requests below, which may take
        // long.
        locations = fStorageLocations->Clone();
    }
    for (int i = 0; i < locations->GetCount(); ++i) {
        const QString location = locations->GetValueFromIndex(i);
        // With case, as the file system tells the names apart.
        if (location.isEmpty() || !iFilename.startsWith(location))
            continue;
        // The storage is sent by its ID and the file by the rest of its path: with the line
        // "1=/music/", the file "/music/a/b.mp3" is asked for as storage "1" and filename
        // "a/b.mp3".
        const IPersistentStoragePtr answer =
            Request(cGet, QStringLiteral("/reverselookup"), nullptr,
                    Parameters({{QStringLiteral("storage"), locations->GetName(i)},
                                {QStringLiteral("filename"), iFilename.mid(location.size())}}));
        if (answer && answer->GetType() == TPersistentType::ptObject)
            return ItemFromAnswer(answer);
        // The first storage whose location matches decides. When it does not know the file, later
        // storages are not asked.
        return nullptr;
    }
    return nullptr;
}

IDatabaseSearchHandlerPtr TBaseDBConnection::SearchItems(const QString& iSearchText,
                                                         TDatabaseSearchFields iFields,
                                                         const IPlaylistPtr& iResultPlaylist) {
    // The base class supplies the handler; the wait then makes this call return only once the
    // search has been answered. A handler of another type is returned without waiting.
    IDatabaseSearchHandlerPtr handler = TBaseDatabase::SearchItems(iSearchText, iFields, iResultPlaylist);
    if (const auto search = std::dynamic_pointer_cast<TDatabaseSearchHandler>(handler))
        search->WaitUntilAnswered();
    return handler;
}

IDatabaseSearchHandlerPtr TBaseDBConnection::DoSearchItems(const QString& iSearchText,
                                                           TDatabaseSearchFields iFields,
                                                           const IPlaylistPtr& iResultPlaylist) {
    const IStringsPtr parameters = Parameters(
        {{QStringLiteral("term"), iSearchText}, {QStringLiteral("fields"), SearchFieldsText(iFields)}});
    // The search function holds this shared pointer, so the connection stays alive as long as the
    // function does. It requires that the connection is itself owned by a shared pointer.
    const auto self = std::dynamic_pointer_cast<TBaseDBConnection>(shared_from_this());
    // One interrupt object is shared by the handler and the chunked request, which connects the
    // two once the search is running.
    const auto interrupt = std::make_shared<TDBRequestInterrupt>();
    auto search = [self, parameters, interrupt](const TDatabaseSearchHandler::TFound& iFound) {
        const QString url = QStringLiteral("/search");
        // Each chunk is checked and reduced to its IDs before it reaches iFound, whose result is
        // passed back to the chunked request.
        self->ProcessRequestInChunks(
            url, parameters,
            [&](const IPersistentArrayPtr& iChunk) { return iFound(AnswerIDs(AnswerArray(iChunk, url))); },
            interrupt);
    };
    return CreateObject<TDatabaseSearchHandler>(
        fInstance, std::move(search), std::dynamic_pointer_cast<IDatabase>(self), iResultPlaylist, interrupt);
}

// ---- folders ---------------------------------------------------------------------------------

IStringsPtr TBaseDBConnection::GetFolders(bool iIncludeUnsorted) {
    return FolderTreeToStrings(Request(cGet, QStringLiteral("/folders/")), iIncludeUnsorted);
}

IPlaylistPtr TBaseDBConnection::GetFolderContent(const QString& iFolderID) {
    const QString url = QStringLiteral("/items/");
    // The folder request yields only IDs. Each item is then fetched by a request of its own, so a
    // folder with 200 items costs 201 requests, and an exception for one item ends the whole call.
    const IStringsPtr ids = AnswerIDs(
        AnswerArray(Request(cGet, url, nullptr, Parameters({{QStringLiteral("folder"), iFolderID}})), url));
    IPlaylistPtr result = CreateObject<TPlaylist>(fInstance);
    for (int i = 0; i < ids->GetCount(); ++i)
        result->Add(CreatePlaylistItemEx(ids->GetItem(i), false));
    return result;
}

void TBaseDBConnection::DeleteAllItemsFromFolder(const QString& iFolderID) {
    Request(cDelete, QStringLiteral("/folders/%1/items/all").arg(iFolderID));
}

QString TBaseDBConnection::CreateFolder(const QString& iName, const QString& iParentID) {
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Name"), iName);
    document->SetString(QStringLiteral("Parent"), iParentID);
    const QString url = QStringLiteral("/folders/");
    // The answer must be an object; if it lacks "_id", the result is an empty string rather than
    // an exception.
    return AnswerObject(Request(cPost, url, document), url)->FindString(QStringLiteral("_id"), QString());
}

void TBaseDBConnection::AddItemToFolder(const QString& iItemID, const QString& iFolderID) {
    Request(cPost, QStringLiteral("/folders/%1/items/").arg(iFolderID), StringArray({iItemID}));
}

// ---- hour playlists --------------------------------------------------------------------------

IPlaylistPtr TBaseDBConnection::LoadPlaylistEx(TDateTime iSlot, int iSubPlaylist) {
    const IPersistentStoragePtr answer =
        Request(cGet, HourPlaylistPath(iSlot) + QStringLiteral("/%1").arg(iSubPlaylist));
    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Load(answer);
    const QString unique = GetUniqueID();
    // Reverses what SavePlaylist does: there only items of this database keep an ID, so a
    // non-empty ID here proves the link. Items without one stay unlinked, and nested playlists are
    // covered by the recursion.
    ForEachPlaylistItemRecursive(playlist, [&](const IPlaylistItemPtr& iItem) {
        if (!iItem->GetDatabaseID().isEmpty())
            iItem->SetDatabase(unique);
    });
    ToLocalFilenames(playlist);
    return playlist;
}

IPlaylistPtr TBaseDBConnection::GetPlaylistEx(TDateTime iSlot, const QString&, int iSubPlaylist) {
    TMutexLocker requests(ConnectLock());
    IPlaylistPtr playlist = LoadPlaylistEx(iSlot, iSubPlaylist);
    if (iSubPlaylist == 0) {
        QDate date;
        QTime time;
        DecodeDateTime(iSlot, date, time);
        // Minutes and seconds of the slot are dropped: a slot of 14:35 gives a base time of 14:00
        // on the same day. Other sub-playlists get no base time here.
        playlist->SetBaseTime(EncodeDateTime(date, QTime(time.hour(), 0)));
    }
    return playlist;
}

void TBaseDBConnection::SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) {
    TMutexLocker requests(ConnectLock());
    const auto copy = std::dynamic_pointer_cast<IPlaylist>(iPlaylist->Clone());
    const QString unique = GetUniqueID();
    // Foreign items must lose their ID before saving, since LoadPlaylistEx takes every non-empty
    // ID for one of this database. This is done on the clone, so the caller's playlist keeps its
    // links.
    ForEachPlaylistItemRecursive(copy, [&](const IPlaylistItemPtr& iItem) {
        if (iItem->GetDatabase() != unique) {
            iItem->SetDatabase(QString());
            iItem->SetDatabaseID(QString());
        }
    });
    AdjustFilePaths(copy, GetLocked(fStorageLookupBackward), nullptr);
    Request(cPut, HourPlaylistPath(iSlot) + QStringLiteral("/%1").arg(iSubPlaylist), copy->Save(0));
}

IStringsPtr TBaseDBConnection::GetPlaylistAttributes(TDateTime iSlot) {
    const QString url = HourPlaylistPath(iSlot) + QStringLiteral("/0/attributes");
    const IPersistentObjectPtr answer = AnswerObject(Request(cGet, url), url);
    IStringsPtr result = NewStrings();
    const IStringsPtr names = answer->GetNames();
    for (int i = 0; i < names->GetCount(); ++i) {
        const IPersistentStoragePtr value = answer->GetValue(names->GetItem(i));
        // A value that is null or no text keeps its line, with nothing after the equals sign, so
        // no name gets lost.
        result->Add(names->GetItem(i) + QLatin1Char('=') +
                    (value && value->GetType() == TPersistentType::ptString ? value->AsString()->GetValue()
                                                                            : QString()));
    }
    return result;
}

// Takes the same "name=value" lines that GetPlaylistAttributes returns and sends them as one
// object. Both use sub-playlist 0, the master playlist of the hour.
void TBaseDBConnection::SavePlaylistAttributes(TDateTime iSlot, const IStringsPtr& iAttributes) {
    auto document = std::make_shared<TPersistentObject>();
    for (int i = 0; i < iAttributes->GetCount(); ++i)
        document->SetString(iAttributes->GetName(i), iAttributes->GetValueFromIndex(i));
    Request(cPut, HourPlaylistPath(iSlot) + QStringLiteral("/0/attributes"), document);
}

IStringsPtr TBaseDBConnection::GetSubPlaylists() {
    // Without a connection the list is made up locally: the base class's entries, then "Category
    // 1" to "Category 64", each with 3600 in the place where a connected list has
    // "TargetDuration".
    if (GetState() != TDatabaseState::dsConnected) {
        IStringsPtr result = TBaseDatabase::GetSubPlaylists();
        for (int i = 1; i <= 64; ++i)
            result->AddObject(Translate("Category %1").arg(i), 3600);
        return result;
    }
    const QString url = QStringLiteral("/subplaylists/");
    const IPersistentArrayPtr answer = AnswerArray(Request(cGet, url), url);
    IStringsPtr result = NewStrings();
    // A negative duration is raised to 0 first, because converting a negative double to an
    // unsigned integer is undefined. Fractions are cut off: 3599.9 becomes 3599. A missing
    // duration counts as 0.
    for (int i = 0; i < answer->GetCount(); ++i)
        if (const IPersistentStoragePtr element = answer->GetItem(i);
            element && element->GetType() == TPersistentType::ptObject)
            result->AddObject(element->AsObject()->FindString(QStringLiteral("Name"), QString()),
                              std::uint32_t(std::max<double>(
                                  0, element->AsObject()->FindNumber(QStringLiteral("TargetDuration"), 0))));
    return result;
}

// ---- templates and configuration -------------------------------------------------------------

IDBTemplatePtr TBaseDBConnection::LoadTemplate(const QString& iID) {
    const auto result = CreateObject<TDBTemplate>(fInstance);
    result->Load(Request(cGet, QStringLiteral("/hourtemplates/") + iID));
    return result;
}

IDBMusicTemplatePtr TBaseDBConnection::LoadMusicTemplate(const QString& iID) {
    const auto result = CreateObject<TDBMusicTemplate>(fInstance);
    result->Load(Request(cGet, QStringLiteral("/musictemplates/") + iID));
    return result;
}

// Here the name travels inside the document, as the single member of an object.
// SetStationConfigValue instead puts the name in the path and sends the bare text.
void TBaseDBConnection::SetConfigValue(const QString& iName, const QString& iValue) {
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(iName, iValue);
    Request(cPost, QStringLiteral("/config"), document);
}

QString TBaseDBConnection::GetStationConfigValue(const QString& iName, const QString& iDefault) {
    const IPersistentStoragePtr answer =
        Request(cGet, QStringLiteral("/stations/%1/config/%2").arg(GetStation(), iName));
    // The default covers a null answer and one of another type, but not an empty text, which is
    // returned as it is. Exceptions from the request pass through.
    if (!answer || answer->GetType() != TPersistentType::ptString)
        return iDefault;
    return answer->AsString()->GetValue();
}

void TBaseDBConnection::SetStationConfigValue(const QString& iName, const QString& iValue) {
    Request(cPut, QStringLiteral("/stations/%1/config/%2").arg(GetStation(), iName),
            std::make_shared<TPersistentString>(iValue));
}

// ---- storage files ---------------------------------------------------------------------------

IFilePlaylistItemPtr TBaseDBConnection::UploadFile(const QString& iLocalFilename,
                                                   const IFilePlaylistItemPtr& iItem, const QString& iStorage,
                                                   const QString& iFilename, const QString& iFolder,
                                                   const QString& iReplaceID, TDBOverwritePolicy iPolicy,
                                                   const IProgressIndicatorPtr& iProgressIndicator) {
    QFile file(iLocalFilename);
    // Opening comes before the connection check in UploadFileFromStream, so an unreadable file is
    // reported first, even when not connected.
    if (!file.open(QIODevice::ReadOnly))
        throw EMessage(Translate("Cannot open file %1: %2").arg(iLocalFilename, file.errorString()));
    // Length 0 stands for the whole stream. The file object lives only in this method, so the
    // upload must be finished with it on return.
    return UploadFileFromStream(file, 0, iItem, iStorage, iFilename, iFolder, iReplaceID, iPolicy,
                                iProgressIndicator);
}

IFilePlaylistItemPtr TBaseDBConnection::UploadFileFromStream(
    QIODevice& iStream, qint64 iLength, const IFilePlaylistItemPtr& iItem, const QString& iStorage,
    const QString& iFilename, const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    const IProgressIndicatorPtr& iProgressIndicator) {
    // Checked before waiting for the lock. The lock then covers the entire upload, so other
    // operations that take it wait until the upload ends.
    CheckConnectedNow();
    TMutexLocker requests(ConnectLock());
    return DoUploadFile(iStream, iLength, iItem, iStorage, iFilename, iFolder, iReplaceID, iPolicy,
                        iProgressIndicator);
}

void TBaseDBConnection::DeleteFile(const QString& iFilename) {
    CheckConnectedNow();
    TMutexLocker requests(ConnectLock());
    DoDeleteFile(iFilename);
}
