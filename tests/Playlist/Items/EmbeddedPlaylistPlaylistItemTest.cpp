#include "Playlist/ContainerFixtures.h"

#include "Playlist/Items/BreakPlaylistItem.h"

namespace {

class EmbeddedPlaylistItemTest : public ContainerFixture {};

TEST_F(EmbeddedPlaylistItemTest, ItStandsAsOneUnplayableLineAsLongAsItsItems) {
    auto item = NewItem<TEmbeddedPlaylistPlaylistItem>();
    EXPECT_EQ(item->GetTitle(), "Embedded Playlist");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitPlaylist);
    EXPECT_FALSE(item->IsPlayable());
    EXPECT_FALSE(item->IsCueable());
    EXPECT_TRUE(item->GetRegions(0).none());
    EXPECT_FALSE(item->GetXML(false).contains("<Playlist>")) << item->GetXML(false).toStdString();

    item->GetPlaylist()->Add(Cueable("A", 30, 0, 25));
    item->GetPlaylist()->Add(NewItem<TBreakPlaylistItem>());
    item->GetPlaylist()->Add(Cueable("B", 40));
    Settle();
    EXPECT_DOUBLE_EQ(item->GetDuration(), 65);
    EXPECT_EQ(item->GetPlaylist()->GetCount(), 3) << "any kind of item may be carried";
}

TEST_F(EmbeddedPlaylistItemTest, TheCarriedPlaylistRoundTripsWithItsMetadataUnlessFilteredOut) {
    auto item = NewItem<TEmbeddedPlaylistPlaylistItem>();
    item->GetPlaylist()->Add(Cueable("A", 30));
    item->GetPlaylist()->Add(Cueable("B", 40));
    Settle();
    const QString xml = item->GetXML(false);
    EXPECT_TRUE(xml.contains(" ID=")) << xml.toStdString();
    const auto loaded = Load<TEmbeddedPlaylistPlaylistItem>(xml);
    Settle();
    ASSERT_EQ(loaded->GetPlaylist()->GetCount(), 2);
    EXPECT_EQ(loaded->GetPlaylist()->GetMetadata(1)->GetUniqueID(),
              item->GetPlaylist()->GetMetadata(1)->GetUniqueID());
    EXPECT_DOUBLE_EQ(loaded->GetDuration(), 70);
    EXPECT_FALSE(item->GetFilteredXML(pidContainerContent).contains("<Playlist>"));

    item->GetPlaylist()->GetItem(0)->SetOptions({TPlaylistItemOption::pioErrorCheckError});
    item->GetPlaylist()->GetItem(1)->SetOptions({TPlaylistItemOption::pioErrorCheckIgnore});
    EXPECT_EQ(item->ErrorCheck(), "Silence (A): Item marked as erroneous in options");
}

} // namespace
