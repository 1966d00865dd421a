#pragma once

#include "DB/Access/BaseDatabase.h"

#include <QHash>

#include <cstdint>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// A browser database whose items are the entries of one playlist in memory: a tree of
// artists and of all entries, a search over titles, artists and attribute values, items
// copied from the entries, and saves into them. The entries are kept as a plain list, not as
// a playlist in playback: they have no timing, and a playlist's timing pass per change would
// make a library of many thousand entries slow to build.
//
// Every entry carries an ID that no other entry of this database gets while it lives, not
// even after the playlist was loaded or rescanned again: an item taken from the tree before a
// rescan names its own entry or none, and saving it never overwrites another one.
class TPlaylistDatabase : public TBaseDatabase {
    ONDALIS_OBJECT(TPlaylistDatabase, TBaseDatabase)
public:
    using TBaseDatabase::TBaseDatabase;

protected:
    void DoDisconnect() override;
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override;
    IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                            const IPlaylistPtr& iResultPlaylist) override;
    void DoSavePlaylistItem(const IPlaylistItemPtr& iItem) override;
    void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                            const TDatabaseNodeData& iParentData) override;

    // The entries and their IDs, which a connect or rescan builds aside and then puts in
    // place at once (under the update lock), so that no reader waits for the build.
    struct TEntries {
        std::vector<IPlaylistItemPtr> Items;
        std::vector<std::uint64_t> IDs;
    };
    // A fresh ID for an entry; under no lock (the counter is atomic).
    std::uint64_t NextEntryID() { return ++fLastEntryID; }
    // Under the update lock.
    void SetEntries(TEntries iEntries);
    // Under the update lock: the entries as they are now.
    const TEntries& Entries() const { return fEntries; }
    // Under the update lock: the index of the entry with that ID; raises "Invalid id: %s".
    int EntryIndex(const QString& iID);

private:
    TEntries fEntries;
    QHash<std::uint64_t, int> fIndexOfID;
    std::atomic<std::uint64_t> fLastEntryID{0};
};
