#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Database/DatabaseTreeInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Storage/ConfigObject.h"

// A database as the playout, the browsers and the windows use it: the music and
// advertising database and the browser databases of other sources alike. The databases
// themselves are built above the foundation; the instance's list knows them by this
// interface only.

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

ONDALIS_ENUM(TDatabaseState, "ds", (dsDisconnected, dsConnecting, dsConnected), ())

ONDALIS_ENUM(TDatabaseCapability, "dc", (dcUpdateItem, dcReverseLookup), ())
using TDatabaseCapabilities = TEnumSet<TDatabaseCapability>;

ONDALIS_ENUM(TDatabaseSearchField, "dbsf",
             (dbsfArtist, dbsfTitle, dbsfComment, dbsfDuration, dbsfID, dbsfExternalID,
              dbsfStandardAttributes, dbsfAllAttributes),
             ("Artist", "Title", "Comment", "Duration", "ID", "External ID", "Standard Attributes",
              "All Attributes"))
using TDatabaseSearchFields = TEnumSet<TDatabaseSearchField>;

// A search that may still be filling its result playlist; when a running search ends it
// sends "SEARCH_DONE" to its observers.
class IDatabaseSearchHandler : public virtual IObservable {
public:
    virtual bool IsActive() = 0;
    // Asks the search to end without waiting for it; once this returns no further item
    // reaches the result playlist.
    virtual void Stop() = 0;
};
using IDatabaseSearchHandlerPtr = std::shared_ptr<IDatabaseSearchHandler>;

// Messages to its observers: "DATABASE_CONNECTED", "DATABASE_DISCONNECTED" and the change
// message "DATABASE_CHANGE" (state, caption and settings). The operations that reach the
// data raise "Not connected." unless the database is connected.
class IDatabase : public virtual IConfigObject {
public:
    // Connects at once in the calling thread and returns once connected; raises with the
    // reason when it cannot. Does nothing when the database is active already.
    virtual void SetActiveSync() = 0;
    virtual TDatabaseState GetState() = 0;
    // The reason of the last failed synchronous connect.
    virtual QString GetErrorMessage() = 0;
    // The class ID.
    virtual QString GetID() = 0;
    // The database's ID, unique across the configuration; playlist items carry it as their
    // database.
    virtual QString GetUniqueID() = 0;
    // Items found are appended to iResultPlaylist, at once or by the handler's thread.
    virtual IDatabaseSearchHandlerPtr SearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                                  const IPlaylistPtr& iResultPlaylist) = 0;
    // A new playlist item for the database item with that ID; raises when there is none.
    virtual IPlaylistItemPtr CreatePlaylistItem(const QString& iID) = 0;
    virtual void SavePlaylistItem(const IPlaylistItemPtr& iItem) = 0;
    // The stored playlist of the hour slot and sub-playlist; empty when none.
    virtual IPlaylistPtr GetPlaylist(TDateTime iSlot, int iSubPlaylist) = 0;
    // GetPlaylist for the current local time and for one hour later.
    virtual IPlaylistPtr GetCurrentPlaylist(int iSubPlaylist) = 0;
    virtual IPlaylistPtr GetNextPlaylist(int iSubPlaylist) = 0;
    virtual IPlaylistPtr GetPlaylistByID(const QString& iID) = 0;
    virtual void ExecuteSQL(const QString& iSQL) = 0;
    virtual TDatabaseCapabilities GetCapabilities() = 0;
    // Adds the children of the node iParent, whose data is iParentData, to the tree.
    virtual void FillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                  const TDatabaseNodeData& iParentData) = 0;
    virtual QString GetCustomCaption() = 0;
    virtual void SetCustomCaption(const QString& iValue) = 0;
    // The database's item whose audio file is iFilename; none when the database does not
    // know the file or is not connected. Never raises.
    virtual IPlaylistItemPtr ReverseLookup(const QString& iFilename) = 0;
    // One line per sub-playlist, index 0 the master playlist, with the target duration in
    // seconds as the line's data value.
    virtual IStringsPtr GetSubPlaylists() = 0;
    // The standard attributes that the database adds to the instance's; empty when it adds
    // none.
    virtual IStandardAttributeListPtr GetStandardAttributes() = 0;
};
using IDatabasePtr = std::shared_ptr<IDatabase>;
