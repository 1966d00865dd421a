#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/ByteSet.h"
#include "Playlist/Model/MultiPlaylistItemMetadata.h"

#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

class IMultiPlaylist;
using IMultiPlaylistPtr = std::shared_ptr<IMultiPlaylist>;

// The flat time line of items that sound as one: each entry is an item of a source
// playlist (shared, not copied) with its offset, region and nesting level. Laying out a
// playlist puts each item where the previous one hands over, its Cue In on that moment;
// containers and region containers are opened up into their items.
class IMultiPlaylist : public virtual IPersistentList {
public:
    virtual IPlaylistItemPtr GetItem(int iIndex) = 0;
    virtual IMultiPlaylistItemMetadataPtr GetMetadata(int iIndex) = 0;
    // The end of the latest entry, as of the last change.
    virtual TTimeValue GetDuration() = 0;
    // The regions of all entries; ERangeError for a region above 255.
    virtual TByteSet GetRegions() = 0;
    // Appends iItem (or, with iExpand, the content of a container) unless iBlacklist holds it.
    virtual void AddItem(const IPlaylistItemPtr& iItem, TTimeValue iOffset, bool iExpand,
                         std::uint8_t iRegion, qint32 iLevel, const IPlaylistPtr& iBlacklist) = 0;
    // Lays out iList from iOffset, leaving out error items and what iBlacklist holds;
    // iExtraOffset is a pause after every item. "Item '%s' is not cueable." for any other
    // item that has no time line (the entries before it stay).
    virtual void AddPlaylist(const IPlaylistPtr& iList, TTimeValue iOffset, bool iExpand,
                             std::uint8_t iRegion, qint32 iLevel, TTimeValue iExtraOffset,
                             const IPlaylistPtr& iBlacklist) = 0;
    // The lines of a cue sheet for the rendered file iFilename: a track per entry of the
    // types and regions given, its index at Cue In + Offset - iMinCueIn (0 at the least).
    virtual IStringsPtr CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn,
                                       const TByteSet& iRegions, TPlaylistItemTypes iItemTypes) = 0;
};

class TMultiPlaylist : public TPersistentList, public virtual IMultiPlaylist {
    ONDALIS_OBJECT(TMultiPlaylist, TPersistentList, PersistentXMLNodeNameAttribute("MultiPlaylist"),
                   PersistentListGUIDsAttribute::Of<IMultiPlaylist, IPlaylistItem>())
public:
    using TPersistentList::TPersistentList;

    IPlaylistItemPtr GetItem(int iIndex) override;
    IMultiPlaylistItemMetadataPtr GetMetadata(int iIndex) override;
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    TByteSet GetRegions() override;
    void AddItem(const IPlaylistItemPtr& iItem, TTimeValue iOffset, bool iExpand, std::uint8_t iRegion,
                 qint32 iLevel, const IPlaylistPtr& iBlacklist) override;
    void AddPlaylist(const IPlaylistPtr& iList, TTimeValue iOffset, bool iExpand, std::uint8_t iRegion,
                     qint32 iLevel, TTimeValue iExtraOffset, const IPlaylistPtr& iBlacklist) override;
    IStringsPtr CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn, const TByteSet& iRegions,
                               TPlaylistItemTypes iItemTypes) override;

protected:
    void IncUpdateState() override;
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;

    void DoAddItem(const IPlaylistItemPtr& iItem, TTimeValue iOffset, bool iExpand, std::uint8_t iRegion,
                   qint32 iLevel, const IPlaylistPtr& iBlacklist);
    void DoAddPlaylist(const IPlaylistPtr& iList, TTimeValue iOffset, bool iExpand, std::uint8_t iRegion,
                       qint32 iLevel, TTimeValue iExtraOffset, const IPlaylistPtr& iBlacklist);

    TTimeValue fDuration = 0;

private:
    // The containers being opened up, outermost first: one that turns up inside itself
    // fails the layout rather than recursing for ever.
    std::vector<const IPlaylistItem*> fOpening;
};
