/*
 * Tests the free functions that walk, wrap and filter playlists. The fixture builds titled items
 * and lists; Visited and Titles turn a list into titles, the first going down into containers and
 * regions, the second staying on the top level. Wrapping and pre-listening get the instance and
 * find classes in its factory, so those tests register the item classes first. Items are compared
 * by pointer where it matters whether they were shared or copied.
 */
#include "Playlist/Model/PlaylistRoutines.h"

#include "Playlist/PlaylistFixtures.h"

#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"

namespace {

class PlaylistRoutinesTest : public PlaylistItemFixture {
protected:
    // Gives a simple cueable item unless a test names another class, such as a container.
    template <class T = TTestCueableItem>
    std::shared_ptr<T> Titled(const QString& iTitle) {
        auto item = NewItem<T>();
        item->SetTitle(iTitle);
        return item;
    }
    IPlaylistPtr List(const std::vector<IPlaylistItemPtr>& iItems) {
        IPlaylistPtr list = CreateObject<TPlaylist>(fInstance, false);
        for (const IPlaylistItemPtr& item : iItems)
            list->Add(item);
        return list;
    }
    static QStringList Visited(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        // The walk has to finish before the call returns, since the callback writes to a local
        // list that is returned right after it.
        ForEachPlaylistItemRecursive(iPlaylist,
                                     [&](const IPlaylistItemPtr& iItem) { titles << iItem->GetTitle(); });
        return titles;
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
};

TEST_F(PlaylistRoutinesTest, AContainerOfTwoItemsIsVisitedAsThree) {
    auto container = Titled<TContainerPlaylistItem>("C");
    container->GetPlaylist()->Add(Titled("B1"));
    container->GetPlaylist()->Add(Titled("B2"));
    // A container counts as an item itself and comes before its content.
    EXPECT_EQ(Visited(List({container})), (QStringList{"C", "B1", "B2"}));
}

TEST_F(PlaylistRoutinesTest, NestedContainersAndRegionsAreVisitedDepthFirst) {
    auto inner = Titled<TContainerPlaylistItem>("Inner");
    inner->GetPlaylist()->Add(Titled("E"));
    auto regions = Titled<TRegionContainerPlaylistItem>("R");
    // Region 5 is filled before region 2, so the expected order below shows that the walk goes by
    // region number and not by the order of filling.
    regions->GetContent(5)->Add(inner);
    regions->GetContent(2)->Add(Titled("D"));
    regions->GetContent(3); // exists, but empty
    regions->GetContent(255)->Add(Titled("Last region"));
    auto container = Titled<TContainerPlaylistItem>("C");
    container->GetPlaylist()->Add(Titled("B"));
    container->GetPlaylist()->Add(regions);

    // After A, container C reports itself and its B, then R. Within R, region 2 gives D, region 3
    // nothing, region 5 Inner followed by its E, and region 255 the last one. F comes once all
    // levels of C are done.
    EXPECT_EQ(Visited(List({Titled("A"), container, Titled("F")})),
              (QStringList{"A", "C", "B", "R", "D", "Inner", "E", "Last region", "F"}));
    QStringList single;
    // Started from an item instead of a list, the walk begins with that item and then goes into
    // its content.
    ForEachItemRecursive(inner, [&](const IPlaylistItemPtr& iItem) { single << iItem->GetTitle(); });
    EXPECT_EQ(single, (QStringList{"Inner", "E"}));
}

TEST_F(PlaylistRoutinesTest, WrappingWithoutCopyingSharesTheItems) {
    auto a = Titled("A");
    const IPlaylistPtr source = List({a, Titled("B")});
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TTestCueableItem::ClassType().CreateAdapter(), 0);
    // The class of the items is registered by now but the container class is not, so wrapping
    // fails and names the class ID it needs.
    EXPECT_EQ(ErrorOf([&] { WrapPlaylistInContainer(fInstance, source, false); }),
              "Invalid class ID: Container");

    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    const IPlaylistItemPtr wrapped = WrapPlaylistInContainer(fInstance, source, false);
    EXPECT_EQ(wrapped->GetTitle(), "Container");
    const IPlaylistPtr inner = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(wrapped)->GetPlaylist();
    ASSERT_EQ(inner->GetCount(), 2);
    // The same object, not an equal one. An item can thus sit in two playlists at once, and the
    // new title given to it below shows up in the wrapper too.
    EXPECT_EQ(inner->GetItem(0), a);
    a->SetTitle("Changed");
    EXPECT_EQ(Titles(inner), (QStringList{"Changed", "B"}));
    EXPECT_EQ(source->GetCount(), 2) << "the source keeps its items";
}

TEST_F(PlaylistRoutinesTest, WrappingACopyMakesNewItems) {
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TTestCueableItem::ClassType().CreateAdapter(), 0);
    auto a = Titled("A");
    const IPlaylistItemPtr wrapped = WrapPlaylistInContainer(fInstance, List({a, Titled("B")}), true);
    const IPlaylistPtr inner = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(wrapped)->GetPlaylist();
    ASSERT_EQ(Titles(inner), (QStringList{"A", "B"}));
    // Another object with the same title, so renaming the source item afterwards must not reach
    // the copy.
    EXPECT_NE(inner->GetItem(0), a);
    a->SetTitle("Changed");
    EXPECT_EQ(inner->GetItem(0)->GetTitle(), "A");
}

// Entries dropped onto a pre-listen: nothing without a playable first entry, one entry as a
// copy, several in a container of copies, and with the hook key a hook container.
TEST_F(PlaylistRoutinesTest, APreListenPlaysACopyAContainerOrAHookContainerOfWhatWasDropped) {
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TTestCueableItem::ClassType().CreateAdapter(), 0);
    auto a = Titled("A");
    // Neither a null list nor an empty one is an error; both give no item.
    EXPECT_EQ(PreListenItemOf(fInstance, nullptr, false), nullptr);
    EXPECT_EQ(PreListenItemOf(fInstance, List({}), false), nullptr);
    auto dummy = NewItem<TDummyPlaylistItem>();
    // The first entry alone decides. A playable entry behind a dummy does not help, and a dummy
    // behind a playable entry does no harm, as the last CanPreListen check shows.
    EXPECT_EQ(PreListenItemOf(fInstance, List({dummy, a}), false), nullptr) << "the first cannot be played";
    EXPECT_FALSE(CanPreListen(List({dummy, a})));
    EXPECT_FALSE(CanPreListen(nullptr));
    EXPECT_TRUE(CanPreListen(List({a, dummy})));

    const IPlaylistItemPtr single = PreListenItemOf(fInstance, List({a}), false);
    ASSERT_NE(single, nullptr);
    EXPECT_NE(single, a);
    EXPECT_EQ(single->GetTitle(), "A");
    // With or without the hook key, the result can be read through IContainerLikePlaylistItem, so
    // both runs check the same things: the content, its order, and that the items are copies.
    for (const bool hook : {false, true}) {
        const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(
            PreListenItemOf(fInstance, List({a, Titled("B")}), hook));
        ASSERT_NE(container, nullptr) << hook;
        EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList{"A", "B"})) << hook;
        EXPECT_NE(container->GetPlaylist()->GetItem(0), a) << hook;
    }
}

TEST_F(PlaylistRoutinesTest, UpcomingItemsLeaveOutHistoryOverflowAndOtherTypes) {
    const IPlaylistPtr list = CreateObject<TTemporaryPlaylist>(fInstance, false);
    const std::vector<std::pair<QString, TPlaylistItemType>> entries = {
        {"played", TPlaylistItemType::pitMusic},  {"next", TPlaylistItemType::pitMusic},
        {"jingle", TPlaylistItemType::pitJingle}, {"overflow", TPlaylistItemType::pitMusic},
        {"history", TPlaylistItemType::pitMusic}, {"later", TPlaylistItemType::pitMusic},
    };
    for (const auto& [title, type] : entries) {
        auto item = Titled(title);
        item->SetItemType(type);
        list->Add(item);
    }
    // Metadata is reached by index, so 0, 3 and 4 have to match the table above: played, overflow
    // and history. Reordering the table means changing these numbers.
    list->GetMetadata(0)->SetState(TPlaylistItemState::pisHistory);
    list->GetMetadata(3)->SetStatusFlags({TPlaylistItemStatusFlag::pisfOverflow});
    list->GetMetadata(4)->SetState(TPlaylistItemState::pisHistory);

    // Runs the search from iNextIndex on and returns the titles in list order.
    const auto titles = [&](int iNextIndex, TPlaylistItemTypes iTypes) {
        QStringList result;
        for (const IPlaylistItemPtr& item : GetUpcomingPlaylistItems(list, iNextIndex, iTypes))
            result << item->GetTitle();
        return result;
    };
    const TPlaylistItemTypes music{TPlaylistItemType::pitMusic};
    // Index 0 is skipped for its state, the jingle for its type, index 3 for its overflow flag and
    // index 4 again for its state. That leaves indexes 1 and 5.
    EXPECT_EQ(titles(0, music), (QStringList{"next", "later"}));
    EXPECT_EQ(titles(2, music), (QStringList{"later"}));
    // The start index itself is included: next sits at index 1. With jingles allowed, index 2
    // comes through as well.
    EXPECT_EQ(titles(1, {TPlaylistItemType::pitMusic, TPlaylistItemType::pitJingle}),
              (QStringList{"next", "jingle", "later"}));
    // The indexes run from 0 to 5, so 6 lies just past the end. That gives an empty result and no
    // error.
    EXPECT_EQ(titles(6, music), QStringList());
}

} // namespace
