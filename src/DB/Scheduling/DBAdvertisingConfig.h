#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Object/Types.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QString>

#include <array>
#include <vector>

// One numbered break of a station.
struct TAdBlockInfo {
    // Empty: shown as "Block %d".
    QString Name;
    // 0: the campaigns of the database; 1 to 4: that import source.
    int Source = 0;
    // Database item IDs put around the content; empty for none.
    QString Opener;
    QString Closer;
    // Wraps the content in an advertising container even where no region container is made.
    bool AlwaysContainer = true;
    QString ContainerArtist;
    // Empty: the block's display name.
    QString ContainerTitle;
    TPlaylistItemType ContainerItemType = TPlaylistItemType::pitAdvertising;
    TColor ContainerColor = ColorNone;
    // 0: none; else the number that import file names and importers get in place of the
    // block's own.
    int AliasNumber = 0;

    bool operator==(const TAdBlockInfo&) const = default;
};

// Where an outside traffic system leaves its block playlists.
struct TAdBlockImportSource {
    TPlaylistImportStyle ImportStyle = TPlaylistImportStyle::isDay;
    // A separate file for each region.
    bool Regionalized = false;
    TPlaylistSplitMode HourSplitMode = TPlaylistSplitMode::smAutomatic;
    QString HourSplitParameter;
    TPlaylistSplitMode BlockSplitMode = TPlaylistSplitMode::smAutomatic;
    QString BlockSplitParameter;
    // Class ID of a playlist importer.
    QString FileFormat;
    QString SourceFolder;
    // With the placeholders of ExpandImportFilename.
    QString FilenameFormat;

    bool operator==(const TAdBlockImportSource&) const = default;
};

// A station's breaks and import sources, kept as the JSON text of its configuration value
// "AdvertisingConfig". A plain value owned by its user, for one thread at a time.
class TDBAdvertisingConfig {
public:
    static constexpr int cImportSourceCount = 4;

    // An empty text, or one that cannot be read, gives the defaults: four new blocks.
    explicit TDBAdvertisingConfig(const QString& iJSON = QString());

    void LoadDefaults();
    int GetBlockCount() const { return int(fBlocks.size()) - 1; }
    // Keeps the blocks that stay; new ones get the defaults. The dialog stops at 128.
    void SetBlockCount(int iCount);
    // Block 1 to GetBlockCount(); ERangeError outside.
    TAdBlockInfo& Block(int iBlock);
    const TAdBlockInfo& Block(int iBlock) const;
    // Source 1 to 4; ERangeError outside.
    TAdBlockImportSource& ImportSource(int iSource);
    const TAdBlockImportSource& ImportSource(int iSource) const;
    // The name, or "Block %d" for an unnamed or unknown block; iWithPrefix puts "%d: "
    // before it.
    QString GetBlockName(int iBlock, bool iWithPrefix) const;

    IPersistentObjectPtr Save() const;
    // Raises for a wrong value type or a number beyond 32 bits.
    void Load(const IPersistentObjectPtr& iSource);
    // The text of the configuration value.
    QString ToJSON() const;

private:
    static TAdBlockInfo NewBlock();

    // Element 0 is never used: block n is element n.
    std::vector<TAdBlockInfo> fBlocks{1};
    std::array<TAdBlockImportSource, cImportSourceCount> fImportSources{};
};
