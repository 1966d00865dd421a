#pragma once

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "DB/Templates/DBTemplateItem.h"

#include <array>

// A position that becomes one region container: each configured region's list is the
// sub-playlist that the region is mapped to, taken for the hour being generated.
class IRegionContainerDBTemplateItem : public virtual IDBTemplateItem {
public:
    // Region 0 is a range error: it is the common programme, which has no list of its own.
    virtual qint32 GetSubPlaylist(std::uint8_t iRegion) = 0;
    virtual void SetSubPlaylist(std::uint8_t iRegion, qint32 iValue) = 0;
    // Empty: the container keeps its own title.
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    // pitUnknown: the container keeps its own type.
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual TAutoFillMethod GetAutoFillMethod() = 0;
    virtual void SetAutoFillMethod(TAutoFillMethod iValue) = 0;
};
using IRegionContainerDBTemplateItemPtr = std::shared_ptr<IRegionContainerDBTemplateItem>;

class TRegionContainerDBTemplateItem : public TBaseDBTemplateItem,
                                       public virtual IRegionContainerDBTemplateItem {
    ONDALIS_OBJECT(TRegionContainerDBTemplateItem, TBaseDBTemplateItem, ClassIDAttribute("RegionContainer"),
                   ClassDescriptionAttribute("Region Container"))
    ONDALIS_PERSISTENT_FIELDS(
        TRegionContainerDBTemplateItem,
        PersistentString(&TRegionContainerDBTemplateItem::fTitle, "Title").AsXMLAttribute(),
        PersistentString(&TRegionContainerDBTemplateItem::fArtist, "Artist").AsXMLAttribute(),
        PersistentEnum(&TRegionContainerDBTemplateItem::fItemType, "ItemType", "Unknown").AsXMLAttribute(),
        PersistentEnum(&TRegionContainerDBTemplateItem::fAutoFillMethod, "AutoFill", "Silence"))
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    qint32 GetSubPlaylist(std::uint8_t iRegion) override;
    void SetSubPlaylist(std::uint8_t iRegion, qint32 iValue) override;
    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLocked(fTitle, iValue); }
    QString GetArtist() override { return GetLocked(fArtist); }
    void SetArtist(const QString& iValue) override { SetLocked(fArtist, iValue); }
    TPlaylistItemType GetItemType() override { return GetLocked(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { SetLockedWithDetails(fItemType, iValue, cdAll); }
    TAutoFillMethod GetAutoFillMethod() override { return GetLocked(fAutoFillMethod); }
    void SetAutoFillMethod(TAutoFillMethod iValue) override {
        SetLockedWithDetails(fAutoFillMethod, iValue, cdAll);
    }

protected:
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

private:
    // Index 0 stays 0: region 0 has no list.
    std::array<qint32, 256> fSubPlaylist{};
    QString fTitle;
    QString fArtist;
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    TAutoFillMethod fAutoFillMethod = TAutoFillMethod::afmSilence;
};
