#pragma once

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Playlist/Items/AggregatedPlaylistItem.h"
#include "Playlist/Model/RegionContentPlaylist.h"

#include <array>

// One playlist entry with a list of its own for each region 1 to 255, all played side by
// side from the item's start on the regional outputs, the shorter regions padded as the
// auto-fill method says. It lasts as long as its longest region is heard.
class TRegionContainerPlaylistItem : public TAggregatedPlaylistItem,
                                     public virtual IRegionContainerPlaylistItem {
    ONDALIS_OBJECT(TRegionContainerPlaylistItem, TAggregatedPlaylistItem, ClassIDAttribute("RegionContainer"),
                   ClassDescriptionAttribute("Region Container"))
    ONDALIS_PERSISTENT_FIELDS(TRegionContainerPlaylistItem,
                              PersistentEnum(&TRegionContainerPlaylistItem::fAutoFillMethod, "AutoFill",
                                             "Silence"))
public:
    using TAggregatedPlaylistItem::TAggregatedPlaylistItem;
    ~TRegionContainerPlaylistItem() override;

    bool HasContent(std::uint8_t iRegion) override;
    IPlaylistPtr GetContent(std::uint8_t iRegion) override;
    TAutoFillMethod GetAutoFillMethod() override { return GetLocked(fAutoFillMethod); }
    void SetAutoFillMethod(TAutoFillMethod iValue) override {
        SetLockedWithDetails(fAutoFillMethod, iValue, cdPIOther);
    }
    IPlaylistItemPtr GetFiller() override { return GetLocked(fFiller); }
    // Refuses an item that holds this one.
    void SetFiller(const IPlaylistItemPtr& iValue) override;
    // The regions of every region's content, each taken with its own number as default.
    TByteSet GetRegions(std::uint8_t iDefault) override;
    IMultiPlaylistPtr BuildMultiPlaylist(const IPlaylistPtr& iBlacklist, int& oErrorCount) override;

protected:
    void BeforeDestruction() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void IncUpdateState() override;
    void SetMutex(const IMutexPtr& iValue) override;
    QString DoErrorCheck() override;
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

    TAutoFillMethod fAutoFillMethod = TAutoFillMethod::afmSilence;
    IPlaylistItemPtr fFiller;

private:
    using TContent = std::shared_ptr<TRegionContentPlaylist>;
    // Callers hold the lock. Region 0 is a range error.
    TContent& Content(int iRegion);
    bool DoHasContent(int iRegion) { return Content(iRegion) && Content(iRegion)->GetCount() > 0; }
    TContent GetOrCreateContent(int iRegion);
    void ReleaseContent(int iRegion);
    void ReleaseAllContent();

    // Index 0 stays empty: region 0 is the common programme, never a region's own list.
    std::array<TContent, 256> fContent;
};
