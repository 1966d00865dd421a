/*
 * Prepares tests of items that hold other items. SetUp registers the item classes with the
 * factory, the helpers build inner items and put them into a list or a container, and Entries and
 * Titles turn a multi-playlist into strings that a test can compare in one go. Containers learn of
 * changes to their content through messages, so a test calls Settle between such a change and the
 * check of its effect.
 */
#pragma once

#include "AudioFixtures.h"
#include "PlaylistItemFixtures.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Model/MultiPlaylist.h"

// An inner item whose source is built, or fails, as the test says: its source lasts
// fLength, which need not be the item's duration.
class TProbedItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TProbedItem, TCueablePlaylistItem, ClassIDAttribute("TestProbed"),
                   ClassDescriptionAttribute("Probed"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) override {
        // The throw comes before the device is reached, so a failing item asks for no source at
        // all; the title in the message tells which item it was.
        if (fFails)
            throw EMessage(QStringLiteral("Cannot open %1").arg(GetTitle()));
        // The list of slaves is empty: this kind of source serves here because its duration is
        // given by the caller.
        return TargetDevice(iDevice).BuildSlaveSource(SelfItem(), {}, fLength);
    }
    bool fFails = false;
    TTimeValue fLength = 10;
};

class ContainerFixture : public PlaylistItemFixture {
protected:
    void SetUp() override {
        PlaylistItemFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        for (const TInstanceObjectClass* itemClass :
             {&TTestCueableItem::ClassType(), &TTestItem::ClassType(), &TProbedItem::ClassType(),
              &TContainerPlaylistItem::ClassType(), &TEmbeddedPlaylistPlaylistItem::ClassType(),
              &TRegionContainerPlaylistItem::ClassType(), &TErrorPlaylistItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    }
    // A cueable item of iDuration seconds with the markers given (0: none).
    template <class T = TTestCueableItem>
    std::shared_ptr<T> Cueable(const QString& iTitle, TTimeValue iDuration, TTimeValue iCueIn = 0,
                               TTimeValue iStartNext = 0) {
        // For example, Cueable("A", 10, 2, 8) lasts 10 seconds, with its cue-in at 2 and its
        // start-next marker at 8.
        auto item = NewItem<T>();
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        item->SetCuePosition(TCuePositionType::ptCueIn, iCueIn);
        item->SetCuePosition(TCuePositionType::ptStartNext, iStartNext);
        return item;
    }
    std::shared_ptr<TProbedItem> Probed(const QString& iTitle, TTimeValue iLength, bool iFails = false) {
        auto item = Cueable<TProbedItem>(iTitle, iLength);
        // Duration and source length start out equal. A test that needs them apart changes fLength
        // afterwards: Probed("X", 5) with fLength then set to 4 is an item of 5 seconds whose
        // source lasts 4.
        item->fLength = iLength;
        item->fFails = iFails;
        return item;
    }
    IPlaylistPtr List(const std::vector<IPlaylistItemPtr>& iItems) {
        IPlaylistPtr list = CreateObject<TPlaylist>(fInstance, false);
        for (const IPlaylistItemPtr& item : iItems)
            list->Add(item);
        return list;
    }
    std::shared_ptr<TContainerPlaylistItem> Container(const std::vector<IPlaylistItemPtr>& iItems) {
        auto container = NewItem<TContainerPlaylistItem>();
        for (const IPlaylistItemPtr& item : iItems)
            container->GetPlaylist()->Add(item);
        return container;
    }
    // Offset, region and level of each entry, "offset/region/level".
    static QStringList Entries(const IMultiPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IMultiPlaylistItemMetadataPtr m = iList->GetMetadata(i);
            // An entry at offset 12.5 in region 1 with level 0 reads "12.5/1/0".
            result << QStringLiteral("%1/%2/%3").arg(m->GetOffset()).arg(m->GetRegion()).arg(m->GetLevel());
        }
        return result;
    }
    static QStringList Titles(const IMultiPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i)
            result << iList->GetItem(i)->GetTitle();
        return result;
    }
    // Lets the containers take in the change messages of their content.
    void Settle() { ASSERT_TRUE(WaitForDelivery(fInstance)); }
};
