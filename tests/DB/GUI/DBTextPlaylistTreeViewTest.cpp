/*
 * Checks how the database playlist views present entries and react to edits, with real views over
 * playlists built in memory. The tests make entries, put them into a playlist, pass it to a view
 * with SetList and then look up an entry's tree node to ask for its icon, boldness or cell text.
 * Whether an entry carries the unique ID of the fixture's connection decides both its icon and
 * whether an accepted edit marks it as customised. The later tests turn to the columns: what the
 * main view adds, which columns are hidden and what a header click does.
 */
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "DBGUIFixtures.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QTest>

namespace {

// Hands the view's hooks to the test as the properties dialog and a drop would call them.
class TOpenDBTextPlaylistTreeView : public TDBTextPlaylistTreeView {
public:
    using TDBTextPlaylistTreeView::InsertListItems;
    using TDBTextPlaylistTreeView::ItemEdited;
    using TDBTextPlaylistTreeView::TDBTextPlaylistTreeView;
};

class DBTextPlaylistTreeViewTest : public DBGUIFixture {
protected:
    // The title also names the file, so "Own" refers to Own.mp3 below fStorage. An entry of this
    // database gets the connection's unique ID and the fixed database ID 77. Since such entries
    // share that ID, the tests find their nodes by the item object and not by its ID.
    std::shared_ptr<TFilePlaylistItem> Entry(const QString& iTitle, bool iOfThisDatabase) {
        auto item = LooseFileItem(iTitle, fStorage + "/" + iTitle + ".mp3");
        if (iOfThisDatabase) {
            item->SetDatabase(fConnection->GetUniqueID());
            item->SetDatabaseID("77");
        }
        return item;
    }
};

TEST_F(DBTextPlaylistTreeViewTest, EntriesAreFlaggedAndBecomeCustomisedOnlyWhenOfThisDatabase) {
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    const auto own = Entry("Own", true);
    const auto foreign = Entry("Foreign", false);
    const auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    container->SetTitle("Block");
    container->SetDatabase(fConnection->GetUniqueID());
    // The inner entry belongs to this database as well, so the empty icons expected for it below
    // come from its place inside a container and not from a missing database.
    container->GetPlaylist()->Add(Entry("Inner", true));
    // The three entries have different types, so the list is spelled out as a vector of the common
    // base pointer; a bare braced list would not compile here.
    for (const IPlaylistItemPtr& item : std::vector<IPlaylistItemPtr>{own, foreign, container})
        playlist->Add(item);
    TOpenDBTextPlaylistTreeView view(nullptr, fConnection, QString(), fInstance);
    view.SetList(playlist);
    EXPECT_EQ(view.GetPropertiesAction()->text(), "Customize Properties...");
    const auto icon = [&](const IPlaylistItemPtr& iItem, int iColumn) {
        // The node is looked up anew on each call, so the same lambda shows the state before and
        // after an edit.
        return view.DatabaseIconOf(*view.GetNodeOfListItem(iItem), iColumn);
    };
    EXPECT_EQ(icon(own, 0), TDatabaseIcon::diOriginalItem);
    EXPECT_EQ(icon(foreign, 0), TDatabaseIcon::diForeignItem);
    TListTreeNode* containerNode = view.GetNodeOfListItem(container);
    // An assertion that ends the test, because the next lines index the first child without
    // another check.
    ASSERT_EQ(containerNode->Children.size(), 1u);
    EXPECT_EQ(view.DatabaseIconOf(*containerNode->Children[0], 0), TDatabaseIcon::diEmpty);
    EXPECT_EQ(view.DatabaseIconOf(*containerNode->Children[0], 1), TDatabaseIcon::diEmpty);

    // Cancel leaves it; OK customises an item of this database only.
    view.ItemEdited(own, QDialog::Rejected);
    EXPECT_FALSE(own->GetCustomized());
    // Both entries get the same accepted edit, so the different outcomes below can only come from
    // the database they belong to.
    view.ItemEdited(own, QDialog::Accepted);
    view.ItemEdited(foreign, QDialog::Accepted);
    EXPECT_TRUE(own->GetCustomized());
    EXPECT_FALSE(foreign->GetCustomized());
    EXPECT_EQ(icon(own, 0), TDatabaseIcon::diCustomizedItem);
    EXPECT_EQ(icon(foreign, 0), TDatabaseIcon::diForeignItem);

    // An item dropped into the container's playlist customises the container's entry.
    const IPlaylistPtr dropped = CreateObject<TPlaylist>(fInstance);
    // The dropped entry is foreign on purpose: it is the container, which carries this database's
    // ID, that has to become customised.
    dropped->Add(Entry("Dropped", false));
    EXPECT_FALSE(container->GetCustomized());
    // Position 1 is the end of the container's playlist, which holds just the inner entry so far;
    // the count therefore goes from 1 to 2.
    view.InsertListItems(container->GetPlaylist(), 1, Qt::NoModifier, dropped);
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 2);
    EXPECT_TRUE(container->GetCustomized());
}

// Hard and soft timing both count as fixed; an entry whose timing was not touched is the
// counterexample.
TEST_F(DBTextPlaylistTreeViewTest, FixedTimesShowBold) {
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    const auto normal = Entry("Normal", true);
    const auto hard = Entry("Hard", true);
    hard->SetTiming(TTiming::timHard);
    const auto soft = Entry("Soft", true);
    soft->SetTiming(TTiming::timSoft);
    for (const IPlaylistItemPtr& item : std::vector<IPlaylistItemPtr>{normal, hard, soft})
        playlist->Add(item);
    TDBTextPlaylistTreeView view(nullptr, fConnection, QString(), fInstance);
    view.SetList(playlist);
    EXPECT_FALSE(view.IsTimeBold(*view.GetNodeOfListItem(normal)));
    EXPECT_TRUE(view.IsTimeBold(*view.GetNodeOfListItem(hard)));
    EXPECT_TRUE(view.IsTimeBold(*view.GetNodeOfListItem(soft)));
}

} // namespace

namespace {

TEST_F(DBTextPlaylistTreeViewTest, TheMainViewAddsMarkerAndAttributeColumnsAndKeepsThePlaylistOrder) {
    auto genre = CreateObject<TStandardAttribute>(fInstance);
    genre->SetName("Genre");
    // The attribute is registered before the view is made, so that the view can have a column for
    // it.
    fInstance->GetStandardAttributes()->Add(genre);
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    const auto song = Entry("Zulu", true);
    // The marker is shown as minutes and whole seconds: 62.25 is one minute and 2.25 seconds,
    // which reads "1:02" below. The stream gets no marker, so its cell stays empty.
    song->SetCuePosition(TCuePositionType::ptStartNext, 62.25);
    // Attributes are entered as name=value; the column headed with the name shows just the part
    // after the equals sign.
    song->GetAttributes()->Add("Genre=Rock");
    const auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    stream->SetTitle("Alpha stream");
    // Zulu comes before Alpha, the reverse of the alphabetical order, so a sort by title would
    // bring the stream to the front and show up in the last check.
    playlist->Add(song);
    playlist->Add(stream);
    {
        TDBMainTextPlaylistTreeView view(nullptr, fConnection, QString(), fInstance);
        view.SetList(playlist);
        // The marker columns follow one another in the order of TCuePositionType, so the enum
        // value serves as the offset from the first one.
        const int startNext = view.FirstMarkerColumn() + int(TCuePositionType::ptStartNext);
        EXPECT_EQ(view.model()->headerData(startNext, Qt::Horizontal).toString(), "Start Next");
        EXPECT_TRUE(view.isColumnHidden(startNext));
        EXPECT_FALSE(view.isColumnHidden(TTextPlaylistTreeView::colID));
        EXPECT_FALSE(view.isColumnHidden(TTextPlaylistTreeView::colExternalID));
        EXPECT_EQ(view.model()->headerData(view.FirstAttributeColumn(), Qt::Horizontal).toString(), "Genre");
        TListTreeNode* songRow = view.GetNodeOfListItem(song);
        TListTreeNode* streamRow = view.GetNodeOfListItem(stream);
        // The text is read from the model, which delivers it although the column is hidden in the
        // view.
        EXPECT_EQ(view.model()->data(view.GetTreeModel().IndexOf(songRow, startNext)).toString(), "1:02");
        EXPECT_EQ(view.model()->data(view.GetTreeModel().IndexOf(streamRow, startNext)).toString(), "");
        EXPECT_EQ(
            view.model()->data(view.GetTreeModel().IndexOf(songRow, view.FirstAttributeColumn())).toString(),
            "Rock");
        // No mix editor module: no mix editor entries; a header click leaves the order.
        EXPECT_EQ(view.fMIMixEditorSelection, nullptr);
        // The header needs a size and a shown window before its sections have positions that a
        // click can hit.
        view.resize(800, 300);
        view.show();
        // The click lands 5 pixels inside the left edge of the title section, in the coordinates
        // of the header's viewport.
        QTest::mouseClick(
            view.header()->viewport(), Qt::LeftButton, {},
            QPoint(view.header()->sectionViewportPosition(TTextPlaylistTreeView::colTitle) + 5, 5));
        EXPECT_EQ(view.GetTreeModel().Root()->Children.front().get(), songRow);
    }
    // The view ended with the block above, so no view still has a column for the attribute when
    // the list is emptied.
    fInstance->GetStandardAttributes()->Clear();
}

TEST_F(DBTextPlaylistTreeViewTest, AHiddenColumnLeavesNoEmptyRoom) {
    TDBTextPlaylistTreeView view(nullptr, fConnection, QString(), fInstance);
    // The comparison below says something only while both columns are hidden, so the test ends
    // here if they are not.
    ASSERT_TRUE(view.isColumnHidden(TTextPlaylistTreeView::colID));
    ASSERT_TRUE(view.isColumnHidden(TTextPlaylistTreeView::colExternalID));
    // The title has to begin exactly where the time column ends; any width kept for a hidden
    // column between them would push it to the right.
    EXPECT_EQ(view.header()->sectionPosition(TTextPlaylistTreeView::colTitle),
              view.header()->sectionPosition(TTextPlaylistTreeView::colTime) +
                  view.header()->sectionSize(TTextPlaylistTreeView::colTime));
}

} // namespace
