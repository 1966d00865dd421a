#pragma once

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Playlist/Items/AggregatedPlaylistItem.h"
#include "Playlist/Model/ContainerPlaylist.h"

// One playlist entry that plays a whole inner playlist as one source, its items laid out
// end to end. Its duration and Start Next follow the inner playlist: it lasts as long as
// its content is heard, and the next outer item starts where the last inner item hands
// over. Its other cue positions are its own.
class TContainerPlaylistItem : public TAggregatedPlaylistItem, public virtual IContainerPlaylistItem {
    ONDALIS_OBJECT(TContainerPlaylistItem, TAggregatedPlaylistItem, ClassIDAttribute("Container"),
                   ClassDescriptionAttribute("Container"))
    ONDALIS_PERSISTENT_FIELDS(TContainerPlaylistItem,
                              PersistentSerializable(&TContainerPlaylistItem::fPlaylist, "Playlist",
                                                     pidContainerContent, cdAll, true),
                              PersistentTimeValue(&TContainerPlaylistItem::fInnerFadeDuration,
                                                  "InnerFadeDuration", 2.0))
public:
    explicit TContainerPlaylistItem(IInstanceDataPtr iInstance);
    ~TContainerPlaylistItem() override;

    IPlaylistPtr GetPlaylist() override { return GetLocked(fPlaylist); }
    TTimeValue GetInnerFadeDuration() override { return GetLocked(fInnerFadeDuration); }
    void SetInnerFadeDuration(TTimeValue iValue) override { SetLocked(fInnerFadeDuration, iValue); }
    TByteSet GetRegions(std::uint8_t iDefault) override;
    IMultiPlaylistPtr BuildMultiPlaylist(const IPlaylistPtr& iBlacklist, int& oErrorCount) override;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void IncUpdateState() override;
    void SetMutex(const IMutexPtr& iValue) override;
    QString DoErrorCheck() override;

    IPlaylistPtr fPlaylist;
    TTimeValue fInnerFadeDuration = 2.0;

private:
    std::shared_ptr<TContainerPlaylist> fInner;
};
