/*
 * Sets up an instance whose factory can make audio carts and silence items, with NewItem supplying
 * titled items to put on them, and releases that instance after each test.
 */
#pragma once

#include "Playout/Cartwall/AudioCartwallItem.h"

#include "Playlist/Items/SilencePlaylistItem.h"

#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

// An instance that makes carts and their silence items from files.
class CartFixture : public testing::Test {
protected:
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IPlaylistItem>(TSilencePlaylistItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<ICartwallItem>(TAudioCartwallItem::ClassType().CreateAdapter(), 0);
    }
    void TearDown() override { ReleaseInstance(fInstance); }
    IPlaylistItemPtr NewItem(const QString& iTitle) {
        const auto item = CreateObject<TSilencePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        return item;
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Has to stay below fConfig: members are initialised in the order of declaration, and this one
    // is built from the configuration.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};
