/*
 * Implements the database operations by calling a script's procedures by name. DoConnect compiles
 * and runs the file and keeps the script in fScript; the operations then find their procedure
 * through GetMethod, convert the arguments to script values and mark the items they return with
 * the database's unique ID. Creating and saving an item raise when the procedure is missing, while
 * the other operations fall back to an empty or neutral result. GetMethod expects the connect
 * lock.
 */
#include "modules/Scripting/ScriptDatabase.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "DB/Access/DatabaseSearchHandler.h"
#include "Playlist/Model/Playlist.h"

namespace {

// A new file name restarts a working database.
constexpr std::uint32_t cdScriptDatabaseFilename = 0x10004;

IPlaylistItemPtr ItemOf(const TScriptValue& iValue) {
    return FromScript<IPlaylistItem>(iValue.fRef);
}

} // namespace

TScriptDatabase::TScriptDatabase(IInstanceDataPtr iInstance) : TBaseDatabase(std::move(iInstance)) {}

TScriptDatabase::~TScriptDatabase() = default;

// The script already loaded stays in fScript until DoConnect reads the new name, while GetUniqueID
// changes at once.
void TScriptDatabase::SetFilename(const QString& iValue) {
    SetLockedWithDetails(fFilename, iValue, cdScriptDatabaseFilename);
}

QString TScriptDatabase::GetDefaultCaption() {
    return QStringLiteral("Script (%1)").arg(fFilename);
}

TScriptProcMethod TScriptDatabase::GetMethod(const QString& iName, bool iForce) {
    // Without a loaded script an optional lookup gives an unbound method, so one IsBound test
    // covers both cases: no script and no such procedure.
    if (!fScript) {
        if (iForce)
            throw Exception(QStringLiteral("Script not loaded."));
        return {};
    }
    TScriptProcMethod proc = fScript->GetProcMethod(iName.toLatin1());
    if (!proc.IsBound() && iForce)
        throw Exception(Translate("Missing function or procedure: %1").arg(iName));
    return proc;
}

void TScriptDatabase::DoConnect() {
    QString file;
    {
        // Only the exchange of name and script is locked. The load below works on the copy, so a
        // long main block does not hold this lock.
        TUpdateLocker lock(*this);
        fScript.reset();
        file = fFilename;
    }
    std::shared_ptr<TOndalisScript> script;
    try {
        script = TOndalisScript::Create(fInstance);
        script->SetScriptFilename(file);
        script->LoadFromFile(file);
        script->Compile();
        script->Execute();
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            Translate("Error compiling database script %1: %2").arg(file, ExceptionMessage(e)));
        // Rethrown so that the caller learns of the failure. fScript is still null here, as it is
        // set only after Execute has returned.
        throw;
    }
    {
        TUpdateLocker lock(*this);
        fScript = script;
    }
    // GetMethod searches fScript, so this has to follow the assignment above. The procedure is
    // optional: without it the main block alone makes the connection.
    if (const TScriptProcMethod connect = GetMethod(QStringLiteral("Connect"), false); connect.IsBound())
        connect.Call({});
}

void TScriptDatabase::DoDisconnect() {
    if (const TScriptProcMethod disconnect = GetMethod(QStringLiteral("Disconnect"), false);
        disconnect.IsBound()) {
        // A failure in the script's Disconnect is logged and dropped, so that the script is still
        // released below.
        try {
            disconnect.Call({});
        } catch (const std::exception& e) {
            LogSystem(TLogCategory::lcError, ExceptionMessage(e));
        }
    }
    fScript.reset();
}

bool TScriptDatabase::IsConnectionAlive() {
    // Without a ConnectionAlive procedure the answer stays true.
    bool alive = true;
    if (const TScriptProcMethod check = GetMethod(QStringLiteral("ConnectionAlive"), false); check.IsBound())
        alive = check.Call({}).fInt != 0;
    if (const TScriptProcMethod connected = GetMethod(QStringLiteral("IsConnected"), false);
        connected.IsBound())
        connected.Call({});
    return alive;
}

TDatabaseCapabilities TScriptDatabase::GetCapabilities() {
    // GetMethod needs the connect lock, and this public method can be called without it.
    TMutexLocker working(ConnectLock());
    const TScriptProcMethod proc = GetMethod(QStringLiteral("GetCapabilities"), false);
    if (!proc.IsBound())
        return {};
    // The script answers the set's bits: 1 updates items, 2 looks files up.
    const qint64 bits = proc.Call({}).fInt;
    // An answer of 3 includes both capabilities, 2 just the file lookup. Other bits are ignored,
    // so 4 gives an empty set.
    TDatabaseCapabilities capabilities;
    if ((bits & 1) != 0)
        capabilities.Include(TDatabaseCapability::dcUpdateItem);
    if ((bits & 2) != 0)
        capabilities.Include(TDatabaseCapability::dcReverseLookup);
    return capabilities;
}

// The ID is read once, so the items of one playlist get the same ID even if the file name changes
// meanwhile. Null items are skipped.
void TScriptDatabase::Claim(const IPlaylistPtr& iPlaylist) {
    const QString id = GetUniqueID();
    for (int i = 0; i < iPlaylist->GetCount(); ++i)
        if (const IPlaylistItemPtr item = iPlaylist->GetItem(i))
            item->SetDatabase(id);
}

IPlaylistPtr TScriptDatabase::NewPlaylist() {
    return CreateObject<TPlaylist>(fInstance, false);
}

IPlaylistItemPtr TScriptDatabase::DoCreatePlaylistItem(const QString& iID) {
    IPlaylistItemPtr item =
        ItemOf(GetMethod(QStringLiteral("CreatePlaylistItem"), true).Call({TScriptValue::String(iID)}));
    if (item)
        item->SetDatabase(GetUniqueID());
    return item;
}

void TScriptDatabase::DoSavePlaylistItem(const IPlaylistItemPtr& iItem) {
    GetMethod(QStringLiteral("SavePlaylistItem"), true).Call({TScriptValue::Object(ToScript(iItem))});
}

// The script fills the playlist it is handed, so without the procedure the result is empty rather
// than null. The playlist is the first argument and the slot the second; the sub-playlist number
// is not passed on.
IPlaylistPtr TScriptDatabase::DoGetPlaylist(TDateTime iSlot, int) {
    IPlaylistPtr playlist = NewPlaylist();
    if (const TScriptProcMethod proc = GetMethod(QStringLiteral("GetPlaylist"), false); proc.IsBound())
        proc.Call({TScriptValue::Object(ToScript(playlist)), TScriptValue::Float(iSlot)});
    Claim(playlist);
    return playlist;
}

// Here the ID comes first and the playlist second, the reverse of GetPlaylist.
IPlaylistPtr TScriptDatabase::DoGetPlaylistByID(const QString& iID) {
    IPlaylistPtr playlist = NewPlaylist();
    if (const TScriptProcMethod proc = GetMethod(QStringLiteral("GetPlaylistByID"), false); proc.IsBound())
        proc.Call({TScriptValue::String(iID), TScriptValue::Object(ToScript(playlist))});
    Claim(playlist);
    return playlist;
}

IDatabaseSearchHandlerPtr TScriptDatabase::DoSearchItems(const QString& iSearchText, TDatabaseSearchFields,
                                                         const IPlaylistPtr& iResultPlaylist) {
    if (const TScriptProcMethod proc = GetMethod(QStringLiteral("SearchItems"), false); proc.IsBound()) {
        // The script fills a separate playlist, so Claim marks just these hits and leaves items
        // already in iResultPlaylist as they are.
        const IPlaylistPtr found = NewPlaylist();
        proc.Call({TScriptValue::String(iSearchText), TScriptValue::Object(ToScript(found))});
        Claim(found);
        for (int i = 0; i < found->GetCount(); ++i)
            iResultPlaylist->AddWithMetadata(found->GetItem(i), found->GetMetadata(i));
    }
    // The hits are in iResultPlaylist by now, so the handler has no search left to run.
    return CreateObject<TSyncDatabaseSearchHandler>(fInstance);
}

void TScriptDatabase::DoExecuteSQL(const QString& iSQL) {
    if (const TScriptProcMethod proc = GetMethod(QStringLiteral("ExecuteSQL"), false); proc.IsBound())
        proc.Call({TScriptValue::String(iSQL)});
}

void TScriptDatabase::DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                         const TDatabaseNodeData& iParentData) {
    const TScriptProcMethod proc = GetMethod(QStringLiteral("FillDatabaseTree"), false);
    if (!proc.IsBound())
        return;
    // The parent's second data text and sub-type are not the script's.
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    // This order is the signature the script's procedure has to have: tree, parent node, database,
    // node type, caption, duration, children flag as 1 or 0, data text.
    proc.Call({TScriptValue::Object(ToScript(iTree)), TScriptValue::Int(qint64(iParent)),
               TScriptValue::Object(ToScript(self)), TScriptValue::Int(qint64(iParentData.NodeType)),
               TScriptValue::String(iParentData.Caption), TScriptValue::Float(iParentData.Duration),
               TScriptValue::Int(iParentData.ExpectChildren ? 1 : 0),
               TScriptValue::String(iParentData.Data)});
}

IPlaylistItemPtr TScriptDatabase::DoReverseLookup(const QString& iFilename) {
    const TScriptProcMethod proc = GetMethod(QStringLiteral("ReverseLookup"), false);
    if (!proc.IsBound())
        return nullptr;
    IPlaylistItemPtr item = ItemOf(proc.Call({TScriptValue::String(iFilename)}));
    if (item)
        item->SetDatabase(GetUniqueID());
    return item;
}
