#include "Playlist/Model/PlaylistRoutines.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/HookContainer.h"

#include <algorithm>

IPlaylistItemPtr WrapPlaylistInContainer(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                                         bool iCopy) {
    const IContainerPlaylistItemPtr container = iInstance->GetFactory().CreateContainerPlaylistItem();
    container->SetTitle(Translate("Container"));
    const IPlaylistPtr inner = container->GetPlaylist();
    if (iCopy)
        inner->Copy(iPlaylist);
    else
        inner->Assign(iPlaylist);
    return container;
}

void ForEachItemRecursive(const IPlaylistItemPtr& iItem, const TPlaylistItemVisit& iVisit) {
    iVisit(iItem);
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem)) {
        ForEachPlaylistItemRecursive(container->GetPlaylist(), iVisit);
    } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        for (int region = 1; region <= 255; ++region)
            if (regions->HasContent(std::uint8_t(region)))
                ForEachPlaylistItemRecursive(regions->GetContent(std::uint8_t(region)), iVisit);
    }
}

void ForEachPlaylistItemRecursive(const IPlaylistPtr& iPlaylist, const TPlaylistItemVisit& iVisit) {
    TUpdateObject::TReadLocker lock(*iPlaylist);
    for (int i = 0; i < iPlaylist->GetCount(); ++i)
        ForEachItemRecursive(iPlaylist->GetItem(i), iVisit);
}

std::vector<IPlaylistItemPtr> GetUpcomingPlaylistItems(const IPlaylistPtr& iPlaylist, int iNextIndex,
                                                       TPlaylistItemTypes iTypes) {
    std::vector<IPlaylistItemPtr> result;
    TUpdateObject::TReadLocker lock(*iPlaylist);
    for (int i = std::max(iNextIndex, 0); i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iPlaylist->GetItem(i);
        const IPlaylistItemMetadataPtr entry = iPlaylist->GetMetadata(i);
        if (iTypes.Contains(item->GetItemType()) &&
            !entry->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow) &&
            entry->GetState() != TPlaylistItemState::pisHistory)
            result.push_back(item);
    }
    return result;
}

bool CanPreListen(const IPlaylistPtr& iItems) {
    return iItems && iItems->GetCount() > 0 && iItems->GetItem(0)->IsPlayable();
}

IPlaylistItemPtr PreListenItemOf(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems, bool iHook) {
    if (!CanPreListen(iItems))
        return nullptr;
    if (iHook)
        return CreateHookContainer(iInstance, iItems);
    if (iItems->GetCount() == 1)
        return std::dynamic_pointer_cast<IPlaylistItem>(iItems->GetItem(0)->Clone());
    return WrapPlaylistInContainer(iInstance, iItems, true);
}
