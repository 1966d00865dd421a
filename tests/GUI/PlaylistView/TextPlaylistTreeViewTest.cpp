#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// A playlist that starts at 10:00:00, in a view of every column; regions "Common", "North"
// and "South".
class TextPlaylistTreeViewTest : public testing::Test {
protected:
    void SetUp() override {
        fConfig->Set("Ondalis", "Regions", "Item1", "North");
        fConfig->Set("Ondalis", "Regions", "Item2", "South");
        fInstance = MakeTestInstance(fConfig);
        fPlaylist = CreateObject<TPlaylist>(fInstance);
        fPlaylist->SetBaseTime(SecondsToDays(10 * 3600));
        fView = std::make_unique<TTextPlaylistTreeView>(nullptr, QString(), fInstance);
    }
    void TearDown() override {
        fView.reset();
        fPlaylist.reset();
        ReleaseInstance(fInstance);
    }
    IPlaylistItemPtr Item(const QString& iTitle, double iSeconds = 180, const QString& iArtist = {}) {
        auto item = CreateObject<TSilencePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iSeconds);
        return item;
    }
    void Show() {
        fView->SetList(fPlaylist);
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
    QString Text(const TListTreeNode* iNode, int iColumn) {
        return fView->GetTreeModel()
            .index(iNode->Row(), iColumn, fView->GetTreeModel().IndexOf(iNode->Parent))
            .data()
            .toString();
    }
    const TListTreeNode* Row(int iRow, const TListTreeNode* iParent = nullptr) {
        const TListTreeNode* parent = iParent ? iParent : fView->GetTreeModel().Root();
        return parent->Children.at(std::size_t(iRow)).get();
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TPlaylist> fPlaylist;
    std::unique_ptr<TTextPlaylistTreeView> fView;
};

using O = TTextPlaylistTreeViewOption;

TEST_F(TextPlaylistTreeViewTest, ContainerChildrenStartAtTheContainersStartPlusTheirOwn) {
    fPlaylist->Add(Item("Opener", 60));
    const auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    container->GetPlaylist()->Add(Item("First"));
    container->GetPlaylist()->Add(Item("Second"));
    fPlaylist->Add(container);
    fPlaylist->SetBaseTime(SecondsToDays(9 * 3600 + 59 * 60));
    fView->SetOptions({O::poExpandContainers});
    Show();
    ASSERT_EQ(fView->GetTreeModel().Root()->Children.size(), 2U);
    const TListTreeNode* containerRow = Row(1);
    EXPECT_EQ(Text(containerRow, TTextPlaylistTreeView::colNumber), "2");
    EXPECT_EQ(Text(containerRow, TTextPlaylistTreeView::colTime), "10:00:00");
    ASSERT_EQ(containerRow->Children.size(), 2U);
    EXPECT_EQ(Text(Row(0, containerRow), TTextPlaylistTreeView::colTime), "10:00:00");
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colTime), "10:03:00");
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colTitle), "Second");
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colNumber), "");
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colDuration), "3:00");

    // Switched off, the containers lose their children.
    fView->SetOptions({});
    EXPECT_TRUE(Row(1)->Children.empty());
}

TEST_F(TextPlaylistTreeViewTest, TimeShowsOverflowAndUnknownStarts) {
    fPlaylist->Add(Item("Known"));
    fPlaylist->Add(Item("Late"));
    fPlaylist->Add(Item("Unknown"));
    Show();
    fPlaylist->GetMetadata(1)->SetStatusFlags({TPlaylistItemStatusFlag::pisfOverflow});
    fPlaylist->GetMetadata(2)->SetStartTime(TStartTimeType::sttCalculated, -1);
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colTime), "10:00:00");
    EXPECT_EQ(Text(Row(1), TTextPlaylistTreeView::colTime), "-");
    EXPECT_EQ(Text(Row(2), TTextPlaylistTreeView::colTime), "?");
}

TEST_F(TextPlaylistTreeViewTest, TitlesSortInNaturalOrderAndCarryTheHiddenArtist) {
    for (const char* title : {"Track 10", "track 2", "Track 1"})
        fPlaylist->Add(Item(title, 180, "Band"));
    fView->SetOptions({O::poSorting});
    Show();
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colTitle), "Track 10");
    fView->SetSort(TTextPlaylistTreeView::colTitle, Qt::AscendingOrder);
    QStringList titles;
    for (int i = 0; i < 3; ++i)
        titles << Text(Row(i), TTextPlaylistTreeView::colTitle);
    EXPECT_EQ(titles, (QStringList{"Track 1", "track 2", "Track 10"}));
    // "#" keeps the place in the playlist.
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colNumber), "3");

    fView->SetColumnVisible(TTextPlaylistTreeView::colArtist, false);
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colTitle), "Track 1 - Band");
    fPlaylist->Add(Item("Alone"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    EXPECT_EQ(fView->TitleOf(fPlaylist->GetItem(3)), "Alone");
}

TEST_F(TextPlaylistTreeViewTest, RegionContainersShowARowPerRegionWithItsItems) {
    const auto regions = CreateObject<TRegionContainerPlaylistItem>(fInstance);
    regions->GetContent(1)->Add(Item("North news", 120));
    fPlaylist->Add(regions);
    fView->SetOptions({O::poExpandContainers});
    Show();
    const TListTreeNode* row = Row(0);
    ASSERT_EQ(row->Children.size(), 2U);
    EXPECT_EQ(Text(Row(0, row), TTextPlaylistTreeView::colTitle), "North");
    EXPECT_EQ(Text(Row(1, row), TTextPlaylistTreeView::colTitle), "South");
    EXPECT_EQ(fView->RegionOfNode(Row(1, row)), 2);
    ASSERT_EQ(Row(0, row)->Children.size(), 1U);
    EXPECT_EQ(Text(Row(0, Row(0, row)), TTextPlaylistTreeView::colTitle), "North news");
    EXPECT_TRUE(Row(1, row)->Children.empty());
}

TEST_F(TextPlaylistTreeViewTest, AnUnderrunGetsARedRowUntilItIsGone) {
    fPlaylist->Add(Item("Before"));
    const IPlaylistItemPtr fixed = Item("Fixed");
    fixed->SetTiming(TTiming::timHard);
    fixed->SetFixTime(SecondsToDays(10 * 3600 + 210));
    fPlaylist->Add(fixed);
    fView->SetOptions({O::poUnderruns});
    Show();
    ASSERT_EQ(fView->GetTreeModel().Root()->Children.size(), 3U);
    const TListTreeNode* gap = Row(1);
    EXPECT_EQ(gap->Kind, TTextPlaylistTreeView::cUnderrunNodeKind);
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colTitle), "Underrun");
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colDuration), "0:30");
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colTime), "10:03:00");
    EXPECT_EQ(fView->GetTreeModel().index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Text(Row(2), TTextPlaylistTreeView::colTime), "10:03:30");

    fixed->SetFixTime(SecondsToDays(10 * 3600 + 180));
    fPlaylist->Add(Item("After"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    ASSERT_EQ(fView->GetTreeModel().Root()->Children.size(), 3U);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Row(i)->Kind, cListItemNodeKind);
}

TEST_F(TextPlaylistTreeViewTest, TheMenuOffersTheErrorCheckWithItemsAndPropertiesWhenEditing) {
    Show();
    fView->UpdatePopupMenu();
    EXPECT_FALSE(fView->GetErrorCheckAction()->isEnabled());
    EXPECT_FALSE(fView->GetPropertiesAction()->isEnabled());
    fPlaylist->Add(Item("One"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    fView->setCurrentIndex(fView->GetTreeModel().index(0, 0));
    fView->UpdatePopupMenu();
    EXPECT_TRUE(fView->GetErrorCheckAction()->isEnabled());
    EXPECT_FALSE(fView->GetPropertiesAction()->isEnabled());
    fView->SetOptions({O::poEditItem});
    fView->UpdatePopupMenu();
    EXPECT_TRUE(fView->GetPropertiesAction()->isEnabled());
    EXPECT_TRUE(fView->GetPropertiesAction()->font().bold());
}

} // namespace
