/*
 * Checks that a playlist built from one item holds that item followed by what a playback control
 * will play next. Each fake control gives its upcoming item a title of its own, so the returned
 * titles reveal which control was chosen. Engines are found through the instance's client list.
 */
#include "Classes/Instance/ItemAndUpcomingPlaylist.h"

#include "Classes/Lists/ClientList.h"
#include "Classes/LogFixtures.h"

#include <gtest/gtest.h>

namespace {

QStringList Titles(const std::vector<IPlaylistItemPtr>& iItems) {
    QStringList titles;
    for (const IPlaylistItemPtr& item : iItems)
        titles << item->GetTitle();
    return titles;
}

class ItemAndUpcomingPlaylistTest : public ::testing::Test {
protected:
    // A control whose entries are the item (when iHolds) and then its own upcoming item.
    std::shared_ptr<TFakePlaybackControl> Control(const QString& iName, bool iHolds) {
        auto control = std::make_shared<TFakePlaybackControl>();
        if (iHolds)
            control->fEntries.push_back(fItem);
        control->fEntries.push_back(MakeItem(fInstance, "after " + iName));
        // The index points at the "after" entry, which sits at 1 behind a held item and at 0
        // otherwise.
        control->fNextIndex = iHolds ? 1 : 0;
        return control;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    IPlaylistItemPtr fItem = MakeItem(fInstance, "Now");
    const TPlaylistItemTypes fMusic{TPlaylistItemType::pitMusic};
};

TEST_F(ItemAndUpcomingPlaylistTest, TheItemAloneWithoutAnEngineOrItsControls) {
    EXPECT_EQ(Titles(CreateItemAndUpcomingPlaylist(fInstance, fItem, fMusic)), QStringList{"Now"});
    fInstance->GetClients()->Add(std::make_shared<TFakeEngine>());
    EXPECT_EQ(Titles(CreateItemAndUpcomingPlaylist(fInstance, fItem, fMusic)), QStringList{"Now"});
}

// The first control is only the fallback: with {true, false, true} control 2 wins although control
// 0 holds the item too, and with {false, true, true} the earlier holder wins.
TEST_F(ItemAndUpcomingPlaylistTest, TheControlHoldingTheItemFromTheSecondOnElseTheFirst) {
    // Which controls hold the item, and whose upcoming item follows it.
    const std::vector<std::pair<std::vector<bool>, QString>> cases = {
        {{false, false, false}, "after 0"},
        {{true, false, true}, "after 2"},
        {{false, true, true}, "after 1"},
        {{true, false, false}, "after 0"},
    };
    for (const auto& [holds, expected] : cases) {
        auto engine = std::make_shared<TFakeEngine>();
        for (std::size_t i = 0; i < holds.size(); ++i)
            engine->fControls.push_back(Control(QString::number(i), holds[i]));
        const auto clients = fInstance->GetClients();
        clients->Add(engine);
        EXPECT_EQ(Titles(CreateItemAndUpcomingPlaylist(fInstance, fItem, fMusic)), (QStringList{"Now", expected}));
        // The cases share one instance, so an engine left here would still be a client in the next
        // case.
        clients->Remove(engine);
    }
}

} // namespace
