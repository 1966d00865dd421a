/*
 * Keeps an item from becoming part of its own content, and gathers what content playlists report
 * about their items. RefuseCycle searches the new item downwards for the owner, through
 * containers, region containers and fillers, and marks the item as held once it has passed. That
 * mark is what lets MayHoldWithin skip the search for an owner that stands in no item, so the two
 * must be kept together.
 */
#include "Playlist/Model/ContentOwner.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Exceptions.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QStringList>

namespace {

bool ListHolds(const IPlaylistPtr& iList, const IPlaylistItem* iTarget) {
    // The list stays locked for reading while its items, and through them the deeper lists, are
    // searched.
    TUpdateObject::TReadLocker lock(*iList);
    for (int i = 0; i < iList->GetCount(); ++i)
        if (ItemHolds(iList->GetItem(i), iTarget))
            return true;
    return false;
}

} // namespace

bool ItemHolds(const IPlaylistItemPtr& iItem, const IPlaylistItem* iTarget) {
    if (!iItem || !iTarget)
        return false;
    if (iItem.get() == iTarget)
        return true;
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem))
        return ListHolds(container->GetPlaylist(), iTarget);
    if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
        // loop.
        for (int region = 1; region <= 255; ++region)
            if (regions->HasContent(std::uint8_t(region)) &&
                ListHolds(regions->GetContent(std::uint8_t(region)), iTarget))
                return true;
        return ItemHolds(regions->GetFiller(), iTarget);
    }
    return false;
}

bool MayHoldWithin(const IPlaylistItemPtr& iItem, IPlaylistItem* iOwner) {
    if (!iItem || !iOwner)
        return false;
    if (iItem.get() == iOwner)
        return true;
    // An owner that stands in no item cannot stand in iItem. Loaders fill an item before
    // they add it to its own owner, so they never walk what they have just read.
    const auto* owner = dynamic_cast<const TPlaylistItem*>(iOwner);
    return (!owner || owner->WasHeldAsContent()) && ItemHolds(iItem, iOwner);
}

void MarkAsContent(const IPlaylistItemPtr& iItem) {
    if (auto* item = dynamic_cast<TPlaylistItem*>(iItem.get()))
        item->MarkHeldAsContent();
}

void TContentOwner::RefuseCycle(const IPlaylistItemPtr& iItem) const {
    // Read once, so that a Release on another thread cannot turn it to null between the test and
    // its use.
    IPlaylistItem* const owner = fOwner;
    if (!owner || !iItem)
        return;
    if (MayHoldWithin(iItem, owner))
        throw EMessage(QStringLiteral("The item '%1' cannot be added to '%2': it would contain itself.")
                           .arg(iItem->GetSummary(), owner->GetSummary()));
    // Reached only when nothing was raised: from now on this item gets the full search when it is
    // itself an owner.
    MarkAsContent(iItem);
}

bool IsContentChange(const IBaseMessagePtr& iMessage) {
    // These names must match fChangeMessage and fForwardedItemChangeMessage as TPlaylist sets
    // them.
    const QString type = iMessage->GetMessageType();
    return type == QStringLiteral("PLAYLIST_CHANGE") || type == QStringLiteral("PLAYLIST_ITEMCHANGE");
}

QString ContentErrors(const std::vector<IPlaylistPtr>& iLists) {
    QStringList lines;
    for (const IPlaylistPtr& list : iLists) {
        TUpdateObject::TReadLocker lock(*list);
        for (int i = 0; i < list->GetCount(); ++i) {
            const IPlaylistItemPtr item = list->GetItem(i);
            const QString error = item->ErrorCheck();
            if (!error.isEmpty())
                lines << QStringLiteral("%1: %2").arg(item->GetSummary(), error);
        }
    }
    return lines.join(QStringLiteral(", "));
}
