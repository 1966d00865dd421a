/*
 * Tests TTextPlaylistTreeView on real playlists: the rows and texts it shows, the menu, drops and
 * the clipboard, the saved column layout and the places where items are inserted. The usual path
 * is to fill fPlaylist, call Show to attach it to the view, and read the result from the tree
 * model through Row and Text. Changes to a playlist reach the view through notices that are
 * delivered later, so a test waits for the delivery before it looks at the rows again. Nodes
 * belong to the model, and tests fetch them again after steps that may rebuild the rows.
 */
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QTime>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A playlist that starts at 10:00:00, in a view of every column; regions "Common", "North"
// and "South".
class TextPlaylistTreeViewTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the instance is made from this configuration. In the tests North is region 1
        // and South is region 2.
        fConfig->Set("Ondalis", "Regions", "Item1", "North");
        fConfig->Set("Ondalis", "Regions", "Item2", "South");
        fInstance = MakeTestInstance(fConfig);
        // Dropped items are wrapped in, and copied as, these.
        for (const TInstanceObjectClass* type :
             {&TContainerPlaylistItem::ClassType(), &TSilencePlaylistItem::ClassType(),
              &TFilePlaylistItem::ClassType()})
            fInstance->GetFactory().RegisterClass<IPlaylistItem>(type->CreateAdapter(), 0);
        fPlaylist = CreateObject<TPlaylist>(fInstance);
        // Times of day are fractions of a day: 10 * 3600 = 36000 seconds of 86400 is about 0.4167.
        fPlaylist->SetBaseTime(SecondsToDays(10 * 3600));
        fView = std::make_unique<TTextPlaylistTreeView>(nullptr, QString(), fInstance);
    }
    // The order matters: the view goes before the playlist it shows, and both before the instance
    // they were created with. The deferred deletes are sent by hand because no event loop runs
    // here to do it.
    void TearDown() override {
        fView.reset();
        fPlaylist.reset();
        // The import's progress window goes by deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReleaseInstance(fInstance);
    }
    // A silence item needs no file and takes the duration it is given, which makes start times
    // easy to work out: an item after one with the default 180 seconds starts 3:00 later.
    IPlaylistItemPtr Item(const QString& iTitle, double iSeconds = 180, const QString& iArtist = {}) {
        auto item = CreateObject<TSilencePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iSeconds);
        return item;
    }
    // The size is needed as well as the list, because the drop tests compute their points from row
    // rectangles and the height of the viewport.
    void Show() {
        fView->SetList(fPlaylist);
        fView->resize(900, 600);
        Delivered();
    }
    // Two steps: first the instance's own delivery, then the Qt events it has left for this
    // thread. A failed ASSERT leaves only this helper, and the calling test goes on.
    void Delivered() {
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
    // The titles of a playlist, a container's as "[...]" and file items by their file's name.
    static QString Describe(const IPlaylistPtr& iPlaylist) {
        QStringList parts;
        for (int i = 0; i < iPlaylist->GetCount(); ++i) {
            const IPlaylistItemPtr item = iPlaylist->GetItem(i);
            // Recursion puts each nested playlist in its own brackets, so A followed by a
            // container with k1 and k2 gives "A [k1 k2]". A region container does not match this
            // cast and appears by its title.
            if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item))
                parts << "[" + Describe(container->GetPlaylist()) + "]";
            else if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item))
                parts << QFileInfo(file->GetFilename()).fileName();
            else
                parts << item->GetTitle();
        }
        return parts.join(' ');
    }
    // The caller owns the data and must keep it alive while events refer to it, or release it to
    // the clipboard, which takes ownership.
    static std::unique_ptr<QMimeData> Files(const QStringList& iNames) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& name : iNames)
            urls.append(QUrl::fromLocalFile(name));
        data->setUrls(urls);
        return data;
    }
    // What another program drops: onto the row's upper edge (above it) or below the last row.
    void DropFromOutside(const QMimeData& iData, const TListTreeNode* iRow,
                         Qt::KeyboardModifiers iModifiers) {
        // Two pixels above the bottom of the viewport, which is below the last row as long as the
        // rows do not fill the view.
        QPoint point(10, fView->viewport()->height() - 2);
        if (iRow) {
            // One pixel below the top of the cell counts as the upper edge, so the drop goes above
            // the row and not onto it.
            const QRect rect = fView->visualRect(fView->GetTreeModel().IndexOf(iRow, 1));
            point = QPoint(rect.left() + 10, rect.top() + 1);
        }
        // Enter, move and drop come in the order of a real drag, and go to the viewport because
        // that is the widget of an item view that receives them. Only copying is offered, as from
        // a program that keeps its files.
        QDragEnterEvent enter(point, Qt::CopyAction, &iData, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fView->viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &iData, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fView->viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, &iData, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fView->viewport(), &drop);
    }
    // Makes the row current and also the only selected one, across all its columns. Commands may
    // look at either the focus or the selection, so both are set together.
    void Focus(const TListTreeNode* iRow) {
        const QModelIndex index = fView->GetTreeModel().IndexOf(iRow);
        fView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    }
    // The index is built from the node's row and its parent's index, so rows inside containers are
    // read in the same way as top-level ones.
    QString Text(const TListTreeNode* iNode, int iColumn) {
        return fView->GetTreeModel()
            .index(iNode->Row(), iColumn, fView->GetTreeModel().IndexOf(iNode->Parent))
            .data()
            .toString();
    }
    // Counts among the children of iParent, or at the top level when there is none. A row that
    // does not exist makes at() throw. The pointer is borrowed from the model and is good only as
    // long as the node exists.
    const TListTreeNode* Row(int iRow, const TListTreeNode* iParent = nullptr) {
        const TListTreeNode* parent = iParent ? iParent : fView->GetTreeModel().Root();
        return parent->Children.at(std::size_t(iRow)).get();
    }

    // Shared with the instance, so that a test can read back what a view has written.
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
    // Starts at 9:59:00, so that the opener of 60 seconds puts the container at 10:00:00. Its
    // second child follows the first by 180 seconds and starts at 10:03:00.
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
    // The numbers count the places in the top playlist, where the container is 2; its children
    // have none.
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colNumber), "");
    EXPECT_EQ(Text(Row(1, containerRow), TTextPlaylistTreeView::colDuration), "3:00");

    // A change inside the container reaches its rows.
    container->GetPlaylist()->Add(Item("Third"));
    // The container hears its content and then tells the playlist, which tells the view.
    ASSERT_TRUE(WaitUntil([&] {
        // Delivered again in each round, since one delivery may only bring the news from the
        // content to the container.
        WaitForDelivery(fInstance);
        QCoreApplication::processEvents();
        // The same node as before the change is read here, so the container's row has to survive
        // the update and gain a child in place.
        return containerRow->Children.size() == 3U;
    }));
    EXPECT_EQ(Text(Row(2, containerRow), TTextPlaylistTreeView::colTime), "10:06:00");

    // Switched off, the containers lose their children.
    fView->SetOptions({});
    // The row is fetched anew because changing the options may have replaced the nodes.
    EXPECT_TRUE(Row(1)->Children.empty());
}

TEST_F(TextPlaylistTreeViewTest, NumberAndDurationLineUpOnTheRightTheOtherColumnsOnTheLeft) {
    fPlaylist->Add(Item("Known"));
    Show();
    const TListTreeModel& model = fView->GetTreeModel();
    // Walks over all columns by number and so relies on the enumerators from colNumber to
    // colFilename being consecutive.
    for (int column = TTextPlaylistTreeView::colNumber; column <= TTextPlaylistTreeView::colFilename;
         ++column) {
        const bool right =
            column == TTextPlaylistTreeView::colNumber || column == TTextPlaylistTreeView::colDuration;
        const auto cell = Qt::Alignment(model.index(0, column).data(Qt::TextAlignmentRole).toInt());
        const auto caption =
            Qt::Alignment(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(cell.testFlag(Qt::AlignRight), right) << column;
        EXPECT_EQ(caption.testFlag(Qt::AlignRight), right) << column;
    }
}

TEST_F(TextPlaylistTreeViewTest, TimeShowsOverflowAndUnknownStarts) {
    fPlaylist->Add(Item("Known"));
    fPlaylist->Add(Item("Late"));
    fPlaylist->Add(Item("Unknown"));
    Show();
    // The metadata is changed after Show and the text is read without a wait, so the cells must
    // take it from the metadata when asked. The overflow flag gives "-" and a negative start time
    // gives "?".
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
    // Allowing sorting does not sort yet: until a column is chosen, the rows keep the order of the
    // playlist.
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colTitle), "Track 10");
    fView->SetSort(TTextPlaylistTreeView::colTitle, Qt::AscendingOrder);
    QStringList titles;
    for (int i = 0; i < 3; ++i)
        titles << Text(Row(i), TTextPlaylistTreeView::colTitle);
    // Natural order compares the digits as numbers, so 2 comes before 10, where a comparison by
    // character would put 10 first. The lower-case "track 2" still falls between the others, so
    // case does not count.
    EXPECT_EQ(titles, (QStringList{"Track 1", "track 2", "Track 10"}));
    // "#" keeps the place in the playlist.
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colNumber), "3");

    // With its column hidden, the artist is appended to the title after " - ".
    fView->SetColumnVisible(TTextPlaylistTreeView::colArtist, false);
    EXPECT_EQ(Text(Row(0), TTextPlaylistTreeView::colTitle), "Track 1 - Band");
    fPlaylist->Add(Item("Alone"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    // An item without an artist gets no separator. It is addressed through the playlist, where it
    // is item 3, because its row depends on the sorting.
    EXPECT_EQ(fView->TitleOf(fPlaylist->GetItem(3)), "Alone");
}

TEST_F(TextPlaylistTreeViewTest, RegionContainersShowARowPerRegionWithItsItems) {
    const auto regions = CreateObject<TRegionContainerPlaylistItem>(fInstance);
    // Content 1 belongs to North, which is the first row below the container: region rows start at
    // 0 and their regions at 1.
    regions->GetContent(1)->Add(Item("North news", 120));
    fPlaylist->Add(regions);
    fView->SetOptions({O::poExpandContainers});
    Show();
    const TListTreeNode* row = Row(0);
    // South has its row although it has no items.
    ASSERT_EQ(row->Children.size(), 2U);
    EXPECT_EQ(Text(Row(0, row), TTextPlaylistTreeView::colTitle), "North");
    EXPECT_EQ(Text(Row(1, row), TTextPlaylistTreeView::colTitle), "South");
    // The second row, index 1, stands for region 2.
    EXPECT_EQ(fView->RegionOfNode(Row(1, row)), 2);
    ASSERT_EQ(Row(0, row)->Children.size(), 1U);
    EXPECT_EQ(Text(Row(0, Row(0, row)), TTextPlaylistTreeView::colTitle), "North news");
    EXPECT_TRUE(Row(1, row)->Children.empty());
}

TEST_F(TextPlaylistTreeViewTest, AnUnderrunGetsARedRowUntilItIsGone) {
    fPlaylist->Add(Item("Before"));
    const IPlaylistItemPtr fixed = Item("Fixed");
    fixed->SetTiming(TTiming::timHard);
    // 210 seconds after 10:00:00 is 10:03:30. The item before ends at 10:03:00, which leaves a gap
    // of 30 seconds.
    fixed->SetFixTime(SecondsToDays(10 * 3600 + 210));
    fPlaylist->Add(fixed);
    fView->SetOptions({O::poUnderruns});
    Show();
    // Two items and the row for the gap between them.
    ASSERT_EQ(fView->GetTreeModel().Root()->Children.size(), 3U);
    const TListTreeNode* gap = Row(1);
    EXPECT_EQ(gap->Kind, TTextPlaylistTreeView::cUnderrunNodeKind);
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colTitle), "Underrun");
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colDuration), "0:30");
    EXPECT_EQ(Text(gap, TTextPlaylistTreeView::colTime), "10:03:00");
    EXPECT_EQ(fView->GetTreeModel().index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Text(Row(2), TTextPlaylistTreeView::colTime), "10:03:30");

    // 180 seconds is exactly where the item before ends, so nothing is left to fill.
    fixed->SetFixTime(SecondsToDays(10 * 3600 + 180));
    fPlaylist->Add(Item("After"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    // One row for each of the three items; a remaining underrun row would make it four.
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
    // A current row is set so that the properties stay disabled for lack of the option and not for
    // lack of an item.
    fView->setCurrentIndex(fView->GetTreeModel().index(0, 0));
    fView->UpdatePopupMenu();
    EXPECT_TRUE(fView->GetErrorCheckAction()->isEnabled());
    EXPECT_FALSE(fView->GetPropertiesAction()->isEnabled());
    fView->SetOptions({O::poEditItem});
    fView->UpdatePopupMenu();
    EXPECT_TRUE(fView->GetPropertiesAction()->isEnabled());
    EXPECT_TRUE(fView->GetPropertiesAction()->font().bold());
}

TEST_F(TextPlaylistTreeViewTest, DropsTakeFilesOfOtherProgramsAndRowsOfOtherViewsShiftWrapsThem) {
    const QStringList files{"/music/one.wav", "/music/two.wav", "/music/three.wav"};
    // The source of the row drops. It has a view of its own, in which everything is selected, as a
    // drop from another view brings that view's selection.
    const auto others = CreateObject<TPlaylist>(fInstance);
    others->Add(Item("X"));
    others->Add(Item("Y"));
    TTextPlaylistTreeView otherView(nullptr, QString(), fInstance);
    otherView.SetList(others);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    otherView.selectAll();

    struct {
        const char* Name;
        bool FromOtherView;
        int Row; // -1: below the last row
        Qt::KeyboardModifiers Keys;
        bool ReadOnly;
        const char* Expected;
    } const cases[] = {
        {"files at the end", false, -1, {}, false, "A B one.wav two.wav three.wav"},
        {"files above a row", false, 1, {}, false, "A one.wav two.wav three.wav B"},
        {"files with Shift: one container", false, -1, Qt::ShiftModifier, false,
         "A B [one.wav two.wav three.wav]"},
        {"rows of another view", true, 0, {}, false, "X Y A B"},
        {"rows of another view with Shift", true, 1, Qt::ShiftModifier, false, "A [X Y] B"},
        {"a read-only view takes nothing", false, -1, {}, true, "A B"},
    };
    for (const auto& test : cases) {
        // Rebuilt for each case, because the drop before has changed the playlist.
        fPlaylist->Clear();
        fPlaylist->Add(Item("A"));
        fPlaylist->Add(Item("B"));
        fView->SetReadOnly(test.ReadOnly);
        Show();
        // Looked up after Show, when the nodes are those of the new items. A null row stands for
        // the space below the last one.
        const TListTreeNode* row = test.Row < 0 ? nullptr : Row(test.Row);
        // Rows of another view are handed to DropOn directly, with that view as the source. Files
        // take the way through the Qt events, as they would from outside. For row 1 with Shift,
        // the rows X and Y go before B in one container: "A [X Y] B".
        if (test.FromOtherView)
            fView->DropOn(&otherView, nullptr, const_cast<TListTreeNode*>(row), TDropMode::dmAbove,
                          test.Keys);
        else
            DropFromOutside(*Files(files), row, test.Keys);
        // The drop may change the list only after the call has returned, so the comparison has to
        // wait.
        Delivered();
        EXPECT_EQ(Describe(fPlaylist), test.Expected) << test.Name;
    }
    EXPECT_EQ(Describe(others), "X Y") << "the other view keeps its rows";
}

TEST_F(TextPlaylistTreeViewTest, CopyCarriesThePlaylistAndItsFilesAndPasteTakesFilesOfOtherPrograms) {
    const auto song = CreateObject<TFilePlaylistItem>(fInstance);
    song->SetFilename("/music/song one.wav");
    fPlaylist->Add(song);
    fPlaylist->Add(Item("Gap"));
    Show();
    fView->selectAll();
    fView->Copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Stops the test here, as the pointer is used in the lines below.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(ClipboardRegisterFormat(cPlaylistClipboardFormatName)));
    EXPECT_TRUE(data->text().contains("Gap"));
    // One address for two items: the silence item has no file to offer.
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile("/music/song one.wav")});

    // Another view takes the items themselves, not only the files.
    const auto copy = CreateObject<TPlaylist>(fInstance);
    TTextPlaylistTreeView copyView(nullptr, copy, QString(), fInstance);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    // The result must include the silence item, which has no address. This shows that the playlist
    // format is preferred to the file list when the clipboard holds both.
    copyView.Paste();
    Delivered();
    EXPECT_EQ(Describe(copy), "song one.wav Gap");

    // Files alone: offered by the menu, and pasted before the focused row.
    QGuiApplication::clipboard()->setMimeData(Files({"/music/new.wav"}).release());
    // Row 1 is the silence item, so the new file ends up between the two items.
    Focus(Row(1));
    fView->UpdatePopupMenu();
    EXPECT_TRUE(fView->GetPasteAction()->isEnabled());
    fView->Paste();
    Delivered();
    EXPECT_EQ(Describe(fPlaylist), "song one.wav new.wav Gap");
    fView->SetReadOnly(true);
    fView->UpdatePopupMenu();
    EXPECT_FALSE(fView->GetPasteAction()->isEnabled());
}

TEST_F(TextPlaylistTreeViewTest, TheColumnLayoutIsWrittenAtTheEndAndReadAtCreation) {
    using V = TTextPlaylistTreeView;
    // The name of the section makes the view keep its layout in the configuration.
    auto view = std::make_unique<V>(nullptr, "TestColumns", fInstance);
    EXPECT_FALSE(view->isColumnHidden(V::colNumber));
    EXPECT_TRUE(view->isColumnHidden(V::colID));
    view->setColumnWidth(V::colTitle, 321);
    view->SetColumnVisible(V::colArtist, false);
    view->SetColumnVisible(V::colFilename, true);
    // Moves the column on the screen only. Its logical number, which indexes the widths and the
    // cells, stays the same.
    view->header()->moveSection(view->header()->visualIndex(V::colDuration), 0);
    view->SetSort(V::colTitle, Qt::DescendingOrder);
    // Destroying the view writes the layout, so this has to come before the configuration is read.
    view.reset();
    const QStringList widths =
        fConfig->ReadString("preferences", "TestColumns", "ColumnWidths", QString()).split(',');
    // One width for each of the eight columns, in logical order in spite of the move above. A
    // hidden column is written as 0.
    ASSERT_EQ(widths.size(), 8);
    EXPECT_EQ(widths[V::colTitle], "321");
    EXPECT_EQ(widths[V::colArtist], "0");

    // A second view with the same section must restore the width, the hidden and shown columns,
    // the position and the sorting from the text alone.
    view = std::make_unique<V>(nullptr, "TestColumns", fInstance);
    EXPECT_EQ(view->columnWidth(V::colTitle), 321);
    EXPECT_TRUE(view->isColumnHidden(V::colArtist));
    EXPECT_FALSE(view->isColumnHidden(V::colFilename));
    EXPECT_EQ(view->header()->visualIndex(V::colDuration), 0);
    EXPECT_EQ(view->GetSortColumn(), V::colTitle);
    EXPECT_EQ(view->GetSortOrder(), Qt::DescendingOrder);
    // Without a section nothing is read: the default columns.
    const V plain(nullptr, QString(), fInstance);
    EXPECT_FALSE(plain.isColumnHidden(V::colArtist));
    // No column is sorted by, which is written as -1.
    EXPECT_EQ(plain.GetSortColumn(), -1);
}

// Shows which item's properties would open, instead of the modal dialog.
class TEditRecordingView final : public TTextPlaylistTreeView {
public:
    using TTextPlaylistTreeView::TTextPlaylistTreeView;
    // Records the title of the focused row, so the double click must have moved the focus there
    // before this is called.
    void PopupPropertiesClick() override { Edited << PlaylistItemOfNode(FocusedNode())->GetTitle(); }
    QStringList Edited;
};

TEST_F(TextPlaylistTreeViewTest, ADoubleClickOpensTheSelectedRowsPropertiesOnlyWhereItemsAreEdited) {
    fPlaylist->Add(Item("A"));
    fPlaylist->Add(Item("B"));
    struct {
        const char* Name;
        TTextPlaylistTreeViewOptions Options;
        bool ReadOnly;
        bool Handler;
        QStringList Edited;
        // The column the owner's handler is expected to get, or -1 when it must not be called.
        int HandledColumn;
    } const cases[] = {
        {"editing", {O::poEditItem}, false, false, {"B"}, -1},
        {"without poEditItem", {}, false, false, {}, -1},
        {"read only", {O::poEditItem}, true, false, {}, -1},
        {"the owner's handler takes it", {O::poEditItem}, false, true, {}, TTextPlaylistTreeView::colTitle},
    };
    for (const auto& test : cases) {
        // A new view for each case, so that neither the options nor the recorded titles carry
        // over. The playlist is shared, since nothing here changes it.
        TEditRecordingView view(nullptr, fPlaylist, QString(), fInstance);
        view.resize(900, 600);
        view.SetOptions(test.Options);
        view.SetReadOnly(test.ReadOnly);
        // Stays -1 unless the handler runs. When there is a handler, nothing may be recorded in
        // Edited, even with poEditItem set.
        int handled = -1;
        if (test.Handler)
            view.OnColumnDblClick = [&](int iColumn) { handled = iColumn; };
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
        // The cell of B, the second row. Its rectangle is asked for only after the resize and the
        // delivery, when the rows exist and are laid out.
        const QRect rect = view.visualRect(view.GetTreeModel().index(1, TTextPlaylistTreeView::colTitle));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(view.Edited, test.Edited) << test.Name;
        EXPECT_EQ(handled, test.HandledColumn) << test.Name;
    }
}

TEST_F(TextPlaylistTreeViewTest, InsertionPointsFollowTheRowKindAndTheDropMode) {
    fPlaylist->Add(Item("A"));
    const auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    container->GetPlaylist()->Add(Item("k1"));
    container->GetPlaylist()->Add(Item("k2"));
    fPlaylist->Add(container);
    const auto regions = CreateObject<TRegionContainerPlaylistItem>(fInstance);
    regions->SetTitle("R");
    regions->GetContent(1)->Add(Item("n1"));
    fPlaylist->Add(regions);
    const IPlaylistItemPtr fixed = Item("F");
    fixed->SetTiming(TTiming::timHard);
    // 11:00:00 is long after the end of the items before it, so an underrun row appears above F.
    fixed->SetFixTime(SecondsToDays(11 * 3600));
    fPlaylist->Add(fixed);
    fView->SetOptions({O::poExpandContainers, O::poUnderruns});
    Show();
    // Four items make five rows, with the underrun row at 3 and F at 4. In the playlist F is item
    // 3, and the insertion points below count in that way.
    ASSERT_EQ(fView->GetTreeModel().Root()->Children.size(), 5U);
    TListTreeNode* a = fView->GetTreeModel().Root()->Children[0].get();
    TListTreeNode* k = fView->GetTreeModel().Root()->Children[1].get();
    TListTreeNode* r = fView->GetTreeModel().Root()->Children[2].get();
    TListTreeNode* gap = fView->GetTreeModel().Root()->Children[3].get();
    TListTreeNode* f = fView->GetTreeModel().Root()->Children[4].get();
    ASSERT_EQ(gap->Kind, TTextPlaylistTreeView::cUnderrunNodeKind);
    ASSERT_EQ(k->Children.size(), 2U);
    ASSERT_EQ(r->Children.size(), 2U);
    TListTreeNode* north = r->Children[0].get();
    TListTreeNode* south = r->Children[1].get();

    const IBaseListPtr top = fPlaylist;
    const IBaseListPtr content = container->GetPlaylist();
    // Each case names a node and a drop mode, and the list and index that must come out. Without a
    // node the index is 4, the number of items and not of rows. The underrun row is no item, so
    // even below it the place is 3, before F. South is empty, so below it means index 0 of its
    // content.
    struct {
        const char* Name;
        TListTreeNode* Node;
        TDropMode Mode;
        IBaseListPtr List;
        int Index;
    } const cases[] = {
        {"no row: the end", nullptr, TDropMode::dmAbove, top, 4},
        {"above a row: before it", a, TDropMode::dmAbove, top, 0},
        {"below a row: after it", a, TDropMode::dmBelow, top, 1},
        {"on a container: the end of its content", k, TDropMode::dmOnNode, content, 2},
        {"above a container: before it", k, TDropMode::dmAbove, top, 1},
        {"below a row inside: after it in the content", k->Children[0].get(), TDropMode::dmBelow, content, 1},
        {"on a region: the end of its content", north, TDropMode::dmOnNode, regions->GetContent(1), 1},
        {"below an empty region: its start", south, TDropMode::dmBelow, regions->GetContent(2), 0},
        {"an underrun row: before its item", gap, TDropMode::dmBelow, top, 3},
    };
    for (const auto& test : cases) {
        IBaseListPtr list;
        // A start value that no case expects, so an index that was not set would be noticed.
        int index = -1;
        TListTreeNode* nodeOfList = nullptr;
        ASSERT_TRUE(fView->GetInsertionPoint(test.Node, test.Mode, list, index, nodeOfList)) << test.Name;
        EXPECT_EQ(list, test.List) << test.Name;
        EXPECT_EQ(index, test.Index) << test.Name;
    }
    IBaseListPtr list;
    int index = -1;
    TListTreeNode* nodeOfList = nullptr;
    // Region rows are fixed parts of their container, so there is no list into which something
    // could go above one. Onto or below them leads into the content of the region.
    EXPECT_FALSE(fView->GetInsertionPoint(north, TDropMode::dmAbove, list, index, nodeOfList))
        << "above a region row nothing goes";

    // The pairs of the mix editor pass over the underrun row; a row has none past the end.
    Focus(f);
    EXPECT_EQ(Describe(fView->GetFocusedAndPrevious()), "R F");
    EXPECT_EQ(Describe(fView->GetFocusedAndNext()), "");
    Focus(a);
    EXPECT_EQ(Describe(fView->GetFocusedAndNext()), "A [k1 k2]");
    // Inside a container the pairs and the selection parent come from its content: k2 is paired
    // with k1 and not with a row of the top level.
    Focus(k->Children[1].get());
    EXPECT_EQ(fView->GetSelectionParent(), content);
    EXPECT_EQ(Describe(fView->GetFocusedAndPrevious()), "k1 k2");
}

} // namespace
