#pragma once

#include "modules/SQLDatabases/BaseConfigurableZeosDatabase.h"

// The song table "songlist" of another playout system's SQL database as a browser database:
// its artists, a search over artist and title, and items made from a song's file with the
// table's artist, title, duration, info and cue points. The table is only read.
class TSAM4Database : public TBaseConfigurableZeosDatabase {
    ONDALIS_OBJECT(TSAM4Database, TBaseConfigurableZeosDatabase, ClassIDAttribute("SAM4"),
                   ClassDescriptionAttribute("SAM Broadcaster v4"))
public:
    using TBaseConfigurableZeosDatabase::TBaseConfigurableZeosDatabase;

    TDatabaseCapabilities GetCapabilities() override;

    // The cue points of the table's "xfade" text ("c=", "i=", "f=" in milliseconds: cue in,
    // ramp 1, fade out) set on the item; each mark's first occurrence counts, and a mark
    // that is missing leaves the item's position alone.
    static void ApplyCrossfadeText(const IPlaylistItemPtr& iItem, const QString& iText);

protected:
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override;
    IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                            const IPlaylistPtr& iResultPlaylist) override;
    void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                            const TDatabaseNodeData& iParentData) override;
    IPlaylistItemPtr DoReverseLookup(const QString& iFilename) override;
};
