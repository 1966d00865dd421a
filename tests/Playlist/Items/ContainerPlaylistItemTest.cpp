#include "Playlist/ContainerFixtures.h"

#include "Playlist/Items/BreakPlaylistItem.h"

namespace {

class ContainerItemTest : public ContainerFixture {};

TEST_F(ContainerItemTest, ANewContainerIsEmptyAndSavesWithoutContentOrDefaults) {
    auto container = NewItem<TContainerPlaylistItem>();
    EXPECT_EQ(container->GetTitle(), "Container");
    EXPECT_EQ(container->GetItemType(), TPlaylistItemType::pitContainer);
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 0);
    EXPECT_DOUBLE_EQ(container->GetDuration(), 0);
    EXPECT_DOUBLE_EQ(container->GetCuePosition(TCuePositionType::ptStartNext), 0);
    EXPECT_DOUBLE_EQ(container->GetInnerFadeDuration(), 2);
    const QString xml = container->GetXML(false);
    EXPECT_FALSE(xml.contains("<Playlist>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("InnerFadeDuration")) << xml.toStdString();
}

TEST_F(ContainerItemTest, DurationAndStartNextFollowTheInnerPlaylist) {
    const struct {
        const char* Case;
        TTimeValue FirstStartNext, LastStartNext;
        TTimeValue Duration, StartNext;
    } cases[] = {
        {"no markers", 0, 0, 30, 0},
        // Effective 8 + 15 = 23, heard 8 + 20 = 28.
        {"Start Next on both", 8, 15, 28, 23},
    };
    for (const auto& c : cases) {
        auto container = NewItem<TContainerPlaylistItem>();
        container->GetPlaylist()->Add(Cueable("A", 10, 0, c.FirstStartNext));
        container->GetPlaylist()->Add(Cueable("B", 20, 0, c.LastStartNext));
        Settle();
        EXPECT_DOUBLE_EQ(container->GetDuration(), c.Duration) << c.Case;
        EXPECT_DOUBLE_EQ(container->GetCuePosition(TCuePositionType::ptStartNext), c.StartNext) << c.Case;

        container->GetPlaylist()->Delete(1);
        Settle();
        EXPECT_DOUBLE_EQ(container->GetDuration(), 10) << c.Case;
        EXPECT_DOUBLE_EQ(container->GetCuePosition(TCuePositionType::ptStartNext), c.FirstStartNext)
            << c.Case;
    }
}

TEST_F(ContainerItemTest, OnlyCueableAndErrorItemsGoInside) {
    auto container = NewItem<TContainerPlaylistItem>();
    auto pause = NewItem<TBreakPlaylistItem>();
    EXPECT_EQ(ErrorOf([&] { container->GetPlaylist()->Add(pause); }),
              "The item 'Automation Break Point (BREAK)' has an invalid type and cannot be added to this "
              "playlist.");
    container->GetPlaylist()->Add(NewItem<TErrorPlaylistItem>());
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 1);
}

TEST_F(ContainerItemTest, TheErrorCheckListsTheInnerItemsThatFail) {
    auto a = Cueable("A", 10);
    auto b = Cueable("B", 10);
    auto c = Cueable("C", 10);
    for (const auto& item : {a, c})
        item->SetOptions({TPlaylistItemOption::pioErrorCheckError});
    b->SetOptions({TPlaylistItemOption::pioErrorCheckIgnore});
    auto container = Container({a, b, c});
    EXPECT_EQ(
        container->ErrorCheck(),
        "Silence (A): Item marked as erroneous in options, Silence (C): Item marked as erroneous in options");
    c->SetOptions({TPlaylistItemOption::pioErrorCheckIgnore});
    EXPECT_EQ(container->ErrorCheck(), "Silence (A): Item marked as erroneous in options");
    EXPECT_EQ(Container({b})->ErrorCheck(), "");
}

TEST_F(ContainerItemTest, TheContentRoundTripsUnlessFilteredOut) {
    auto container = Container({Cueable("A", 10, 1), Cueable("B", 20, 0, 15)});
    container->SetInnerFadeDuration(3.5);
    Settle();
    const auto loaded = Load<TContainerPlaylistItem>(container->GetXML(false));
    Settle();
    ASSERT_EQ(loaded->GetPlaylist()->GetCount(), 2);
    EXPECT_EQ(loaded->GetPlaylist()->GetItem(1)->GetTitle(), "B");
    EXPECT_DOUBLE_EQ(loaded->GetPlaylist()->GetItem(0)->GetCuePosition(TCuePositionType::ptCueIn), 1);
    EXPECT_DOUBLE_EQ(loaded->GetInnerFadeDuration(), 3.5);
    EXPECT_DOUBLE_EQ(loaded->GetDuration(), container->GetDuration());
    EXPECT_FALSE(container->GetXML(false).contains(" ID=")) << container->GetXML(false).toStdString();

    const auto stored = NewItem<TContainerPlaylistItem>();
    stored->Load(container->Save(0));
    EXPECT_EQ(stored->GetPlaylist()->GetCount(), 2);

    const QString filtered = container->GetFilteredXML(pidContainerContent);
    EXPECT_FALSE(filtered.contains("<Playlist>")) << filtered.toStdString();
    EXPECT_EQ(Load<TContainerPlaylistItem>(filtered)->GetPlaylist()->GetCount(), 0);
}

TEST_F(ContainerItemTest, APlaylistDocumentCarriesNestedContainersWhole) {
    auto nested = Container({Cueable("Inner", 5)});
    const IPlaylistPtr document = List({Cueable("A", 10), Container({Cueable("B", 20), nested})});
    Settle();
    const IPlaylistPtr loaded = CreateObject<TPlaylist>(fInstance, false);
    loaded->LoadFromXML(CreateXMLDocFromXML(document->GetXML(false))->GetDocumentElement());
    Settle();
    ASSERT_EQ(loaded->GetCount(), 2);
    const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(loaded->GetItem(1));
    ASSERT_TRUE(container);
    ASSERT_EQ(container->GetPlaylist()->GetCount(), 2);
    const auto inner =
        std::dynamic_pointer_cast<IContainerPlaylistItem>(container->GetPlaylist()->GetItem(1));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetPlaylist()->GetItem(0)->GetTitle(), "Inner");
    EXPECT_DOUBLE_EQ(container->GetDuration(), 25);
    EXPECT_EQ(loaded->GetXML(false), document->GetXML(false));
}

// A container within itself would be laid out, timed and checked for ever.
TEST_F(ContainerItemTest, AnItemThatWouldContainItselfIsRefused) {
    auto outer = Container({Cueable("A", 10)});
    auto inner = Container({Cueable("B", 10)});
    outer->GetPlaylist()->Add(inner);
    auto regions = NewItem<TRegionContainerPlaylistItem>();
    regions->GetContent(1)->Add(outer);
    auto holder = Container({regions});
    auto embedded = NewItem<TEmbeddedPlaylistPlaylistItem>();
    auto carried = NewItem<TEmbeddedPlaylistPlaylistItem>();
    embedded->GetPlaylist()->Add(carried);
    // What a load or a copy put inside an item is inside it as much as what was added.
    auto filled = NewItem<TRegionContainerPlaylistItem>();
    filled->SetFiller(Container({Cueable("F", 1)}));
    const IPlaylistPtr loaded = CreateObject<TPlaylist>(fInstance, false);
    loaded->LoadFromXML(
        CreateXMLDocFromXML(List({filled, Container({Container({Cueable("C", 1)})})})->GetXML(false))
            ->GetDocumentElement());
    const auto loadedRegions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(loaded->GetItem(0));
    const auto loadedOuter = std::dynamic_pointer_cast<IContainerPlaylistItem>(loaded->GetItem(1));
    const auto copiedRegions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(filled->Clone());
    ASSERT_TRUE(loadedRegions && loadedOuter && copiedRegions);
    const auto playlistOf = [](const IPlaylistItemPtr& iItem) {
        return std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem)->GetPlaylist();
    };

    const struct {
        const char* Case;
        std::function<void()> Add;
    } cases[] = {
        {"a container into its own playlist", [&] { outer->GetPlaylist()->Add(outer); }},
        {"into a container inside it", [&] { inner->GetPlaylist()->Add(outer); }},
        {"a region container into a region's item", [&] { inner->GetPlaylist()->Add(regions); }},
        {"an embedded playlist into itself", [&] { embedded->GetPlaylist()->Add(embedded); }},
        {"into an embedded playlist it carries", [&] { carried->GetPlaylist()->Add(embedded); }},
        {"a region container as its own filler", [&] { regions->SetFiller(regions); }},
        {"a filler that holds the region container", [&] { regions->SetFiller(holder); }},
        {"into the filler it was loaded with",
         [&] { playlistOf(loadedRegions->GetFiller())->Add(loadedRegions); }},
        {"into the filler of a copy", [&] { playlistOf(copiedRegions->GetFiller())->Add(copiedRegions); }},
        {"into a container it was loaded with",
         [&] { playlistOf(loadedOuter->GetPlaylist()->GetItem(0))->Add(loadedOuter); }},
    };
    for (const auto& c : cases) {
        const QString error = ErrorOf(c.Add);
        EXPECT_TRUE(error.contains("it would contain itself")) << c.Case << ": " << error.toStdString();
    }
    EXPECT_EQ(outer->GetPlaylist()->GetCount(), 2);
    EXPECT_EQ(inner->GetPlaylist()->GetCount(), 1);
    EXPECT_EQ(embedded->GetPlaylist()->GetCount(), 1);
    EXPECT_EQ(carried->GetPlaylist()->GetCount(), 0);
    EXPECT_FALSE(regions->GetFiller());
    EXPECT_EQ(Container({outer})->GetPlaylist()->GetCount(), 1) << "a container may hold another";
}

} // namespace
