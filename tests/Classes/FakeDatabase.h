#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"

// A database for tests of code that only lists, finds or switches databases: every
// operation that would reach data answers nothing. Fixtures override what they use.
class TFakeDatabase : public TConfigObject, public virtual IDatabase {
    ONDALIS_OBJECT(TFakeDatabase, TConfigObject)
public:
    using TConfigObject::TConfigObject;

    void SetActiveSync() override {}
    TDatabaseState GetState() override { return TDatabaseState::dsDisconnected; }
    QString GetErrorMessage() override { return QString(); }
    QString GetID() override { return GetObjectClassID(); }
    QString GetUniqueID() override { return QString(); }
    IDatabaseSearchHandlerPtr SearchItems(const QString&, TDatabaseSearchFields,
                                          const IPlaylistPtr&) override {
        return nullptr;
    }
    IPlaylistItemPtr CreatePlaylistItem(const QString&) override { return nullptr; }
    void SavePlaylistItem(const IPlaylistItemPtr&) override {}
    IPlaylistPtr GetPlaylist(TDateTime, int) override { return nullptr; }
    IPlaylistPtr GetCurrentPlaylist(int) override { return nullptr; }
    IPlaylistPtr GetNextPlaylist(int) override { return nullptr; }
    IPlaylistPtr GetPlaylistByID(const QString&) override { return nullptr; }
    void ExecuteSQL(const QString&) override {}
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void FillDatabaseTree(const IDatabaseTreePtr&, TDatabaseTreeNode, const TDatabaseNodeData&) override {}
    QString GetCustomCaption() override { return QString(); }
    void SetCustomCaption(const QString&) override {}
    IPlaylistItemPtr ReverseLookup(const QString&) override { return nullptr; }
    IStringsPtr GetSubPlaylists() override { return nullptr; }
    IStandardAttributeListPtr GetStandardAttributes() override { return nullptr; }
};
