/*
 * Provides concrete item classes and a test fixture for playlist items. SetUp makes track markers
 * creatable through the factory and routes the messages of the observer queue into fReceived; an
 * item's changes arrive there once Observe has added the queue's handle. Changes then waits for
 * delivery and returns the change bits that are new since its last call. TearDown undoes the links
 * before the instance is released.
 */
#pragma once

#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

// Concrete stand-ins for the item classes built on the two layers.
class TTestItem : public TPlaylistItem {
    ONDALIS_OBJECT(TTestItem, TPlaylistItem, ClassIDAttribute("TestItem"), ClassDescriptionAttribute("Break"))
public:
    using TPlaylistItem::TPlaylistItem;
};

class TTestCueableItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TTestCueableItem, TCueablePlaylistItem, ClassIDAttribute("TestCueable"),
                   ClassDescriptionAttribute("Silence"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

class PlaylistItemFixture : public testing::Test {
protected:
    void SetUp() override {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
    }
    // The queue holds the instance, and what it recorded carries items that hold it.
    void TearDown() override {
        // The queue goes first, so that it delivers nothing more into fReceived once that is
        // cleared.
        fObserver.reset();
        fReceived.Clear();
        ReleaseInstance(fInstance);
    }
    template <class T = TTestItem>
    std::shared_ptr<T> NewItem() {
        return CreateObject<T>(fInstance);
    }
    void Observe(const IPlaylistItemPtr& iItem) { iItem->AddObserver(fObserver->GetHandle()); }
    // The change bits of every change message that arrived since the last call.
    std::vector<std::uint32_t> Changes() {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        EXPECT_TRUE(WaitForDelivery(fInstance));
        std::vector<std::uint32_t> result;
        const auto messages = fReceived.Messages();
        // fReceived keeps what it recorded, and fSeen marks where the last call stopped: after 3
        // messages read and 2 more arrived, the loop takes indexes 3 and 4.
        for (std::size_t i = fSeen; i < messages.size(); ++i) {
            // A message of another type fails the test, but its first value is still collected, as
            // EXPECT does not stop the loop.
            EXPECT_EQ(messages[i]->GetMessageType(), QStringLiteral("PLAYLISTITEM_CHANGE"));
            result.push_back(messages[i]->GetData(0).toUInt());
        }
        fSeen = messages.size();
        return result;
    }
    template <class T = TTestItem>
    std::shared_ptr<T> Load(const QString& iXML) {
        const auto item = NewItem<T>();
        item->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return item;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Before the queue, which may still deliver until it is gone.
    TMessageRecorder fReceived;
    std::unique_ptr<TDefaultMessageQueue> fObserver =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TItemObserver"));
    std::size_t fSeen = 0;
};
