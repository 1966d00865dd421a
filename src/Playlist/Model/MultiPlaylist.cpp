/*
 * Flattens playlists into timed entries and derives the duration, the regions in use and a cue
 * sheet from them. AddItem and AddPlaylist take the update lock and hand over to DoAddItem and
 * DoAddPlaylist, which call each other: a list adds its items, and an opened container adds its
 * lists one level deeper. Each DoAddPlaylist call keeps its own running time, while fOpening is
 * shared by the whole descent and holds the containers on the current path.
 */
#include "Playlist/Model/MultiPlaylist.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Model/Playlist.h"

#include <algorithm>

IPlaylistItemPtr TMultiPlaylist::GetItem(int iIndex) {
    return std::dynamic_pointer_cast<IPlaylistItem>(GetListItem(iIndex));
}

IMultiPlaylistItemMetadataPtr TMultiPlaylist::GetMetadata(int iIndex) {
    return std::dynamic_pointer_cast<IMultiPlaylistItemMetadata>(GetListItemMetadata(iIndex));
}

TByteSet TMultiPlaylist::GetRegions() {
    TReadLocker lock(*this);
    TByteSet result;
    for (const TEntry& entry : Entries()) {
        const qint32 region =
            std::dynamic_pointer_cast<IMultiPlaylistItemMetadata>(entry.Metadata)->GetRegion();
        // Tested before the cast, since a negative region would turn into a huge bit index.
        if (region < 0 || region > 255)
            throw ERangeError();
        result.set(std::size_t(region));
    }
    return result;
}

void TMultiPlaylist::AddItem(const IPlaylistItemPtr& iItem, TTimeValue iOffset, bool iExpand,
                             std::uint8_t iRegion, qint32 iLevel, const IPlaylistPtr& iBlacklist) {
    TUpdateLocker lock(*this);
    // Only the item itself is tested here; for the content of a container DoAddPlaylist asks the
    // blacklist about each inner item.
    if (!iBlacklist || !iBlacklist->Contains(iItem))
        DoAddItem(iItem, iOffset, iExpand, iRegion, iLevel, iBlacklist);
}

void TMultiPlaylist::AddPlaylist(const IPlaylistPtr& iList, TTimeValue iOffset, bool iExpand,
                                 std::uint8_t iRegion, qint32 iLevel, TTimeValue iExtraOffset,
                                 const IPlaylistPtr& iBlacklist) {
    TUpdateLocker lock(*this);
    DoAddPlaylist(iList, iOffset, iExpand, iRegion, iLevel, iExtraOffset, iBlacklist);
}

void TMultiPlaylist::DoAddItem(const IPlaylistItemPtr& iItem, TTimeValue iOffset, bool iExpand,
                               std::uint8_t iRegion, qint32 iLevel, const IPlaylistPtr& iBlacklist) {
    const auto container = iExpand ? std::dynamic_pointer_cast<IContainerPlaylistItem>(iItem) : nullptr;
    const auto regions =
        iExpand && !container ? std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem) : nullptr;
    // Without iExpand a container ends up here too and becomes a single entry.
    if (!container && !regions) {
        const int index = AddWithMetadata(iItem, nullptr);
        std::dynamic_pointer_cast<TMultiPlaylistItemMetadata>(GetListItemMetadata(index))
            ->Place(iOffset, iRegion, iLevel);
        return;
    }
    // Only the current path is searched, so one container may stand twice in a list or in two
    // regions, but not within itself.
    if (std::find(fOpening.begin(), fOpening.end(), iItem.get()) != fOpening.end())
        throw EMessage(QStringLiteral("Item '%1' contains itself.").arg(iItem->GetSummary()));
    fOpening.push_back(iItem.get());
    try {
        if (container) {
            // The extra offset is 0 here: the caller's pause applies between the items of the list
            // it named, not inside a container.
            DoAddPlaylist(container->GetPlaylist(), iOffset, true, iRegion, iLevel + 1, 0, iBlacklist);
        } else {
            // Each region starts at the same iOffset, so the regions run side by side, and their
            // number replaces iRegion.
            for (int region = 1; region <= 255; ++region)
                if (regions->HasContent(std::uint8_t(region)))
                    DoAddPlaylist(regions->GetContent(std::uint8_t(region)), iOffset, true,
                                  std::uint8_t(region), iLevel + 1, 0, iBlacklist);
        }
    } catch (...) {
        // Without this the failed container would stay on the path, and a later attempt to add it
        // would be refused as containing itself.
        fOpening.pop_back();
        throw;
    }
    fOpening.pop_back();
}

void TMultiPlaylist::DoAddPlaylist(const IPlaylistPtr& iList, TTimeValue iOffset, bool iExpand,
                                   std::uint8_t iRegion, qint32 iLevel, TTimeValue iExtraOffset,
                                   const IPlaylistPtr& iBlacklist) {
    TReadLocker listLock(*iList);
    TTimeValue time = iOffset;
    const int count = iList->GetCount();
    for (int i = 0; i < count; ++i) {
        const IPlaylistItemPtr item = iList->GetItem(i);
        if (Supports<IErrorPlaylistItem>(item) || (iBlacklist && iBlacklist->Contains(item)))
            continue;
        if (!item->IsCueable())
            throw EMessage(QStringLiteral("Item '%1' is not cueable.").arg(item->GetSummary()));
        // The outermost list's first item keeps its file start at the offset; every other
        // item is pulled back so that its Cue In meets the running time.
        if (i != 0 || iLevel != 0)
            time -= item->GetCuePosition(TCuePositionType::ptCueIn);
        DoAddItem(item, time, iExpand, iRegion, iLevel, iBlacklist);
        // Example for an item after the first: with a running time of 10 and a Cue In of 2 it is
        // placed at 8. An effective playback end of 180 then moves the time to 188, where the Cue
        // In of the next item falls if iExtraOffset is 0.
        time += item->GetEffectivePlaybackEnd() + iExtraOffset;
    }
}

void TMultiPlaylist::IncUpdateState() {
    TPersistentList::IncUpdateState();
    // Built anew from 0, so the duration shrinks again when the longest entry goes.
    fDuration = 0;
    for (const TEntry& entry : Entries()) {
        const auto item = std::dynamic_pointer_cast<IPlaylistItem>(entry.Item);
        const auto metadata = std::dynamic_pointer_cast<IMultiPlaylistItemMetadata>(entry.Metadata);
        if (item && metadata)
            fDuration = std::max(fDuration, metadata->GetOffset() + item->GetEffectivePlaybackDuration());
    }
}

IInterfacePtr TMultiPlaylist::CreateItemMetadata(const IInterfacePtr&) {
    return std::static_pointer_cast<IMultiPlaylistItemMetadata>(
        CreateObject<TMultiPlaylistItemMetadata>(fInstance, this));
}

IStringsPtr TMultiPlaylist::CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn,
                                           const TByteSet& iRegions, TPlaylistItemTypes iItemTypes) {
    TReadLocker lock(*this);
    const IStringsPtr result = std::make_shared<TStringsAdapter>();
    result->Add(CueSheetFileLine(iFilename));
    int track = 0;
    for (const TEntry& entry : Entries()) {
        const auto item = std::dynamic_pointer_cast<IPlaylistItem>(entry.Item);
        const auto metadata = std::dynamic_pointer_cast<IMultiPlaylistItemMetadata>(entry.Metadata);
        const qint32 region = metadata->GetRegion();
        // An entry skipped here uses up no track number, so the tracks are numbered without gaps.
        if (!iItemTypes.Contains(item->GetItemType()) || region < 0 || region > 255 ||
            !iRegions.test(std::size_t(region)))
            continue;
        // Example: Cue In 2, offset 8 and iMinCueIn 4 give 6; with iMinCueIn 12 the result of -2
        // is raised to 0.
        const TTimeValue start = std::max(0.0, item->GetCuePosition(TCuePositionType::ptCueIn) +
                                                   metadata->GetOffset() - iMinCueIn);
        for (const QString& line : CueSheetTrackLines(++track, item->GetTitle(), item->GetArtist(), start))
            result->Add(line);
    }
    return result;
}
