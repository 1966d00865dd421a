/*
 * Checks what the playlist tree view shows: which rows exist, their texts, colours, fonts and
 * heights, and which cells are painted again after a change. A test sets up songs, players and
 * entry states in fPlaylist, then asks the view for its computed values or compares the pixels of
 * a grabbed image. Skin values go into fConfig before the view is first used in a test. Some
 * changes reach the rows through events, so those tests let the events run before they compare.
 * Table tests drop the view and empty the playlist for each case.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Routines/DateTime.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/PlaybackTreeViewFixture.h"
#include "Playlist/Items/BreakPlaylistItem.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using O = TPlaylistGUIOption;
using S = TPlayerState;

class PlaybackTreeViewTest : public PlaybackTreeViewFixture {};

TEST_F(PlaybackTreeViewTest, AnUnderrunRowStandsDirectlyBeforeItsItemOnceAndGoesWithTheOption) {
    // The second argument is the underrun; Rows() lists the warning row it causes as "[u]" and the
    // title of the item behind it.
    Song(QStringLiteral("A"), 12);
    Song(QStringLiteral("B"));
    Song(QStringLiteral("C"), 30);
    Song(QStringLiteral("D"));
    EXPECT_EQ(Rows(), QStringList({"[u]A", "A", "B", "[u]C", "C", "D"}));

    // Synchronising again without a change must not add a second warning row.
    View().ForceUpdate();
    View().SyncUnderruns();
    EXPECT_EQ(Rows(), QStringList({"[u]A", "A", "B", "[u]C", "C", "D"}));

    // The underrun moves to another entry; the rows follow at the next synchronisation.
    fPlaylist->Entry(fPlaylist->GetItem(2))->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, 0);
    // C falls to 0 and loses its row, D rises to 5 and gets one; the row of A is not touched.
    fPlaylist->Entry(fPlaylist->GetItem(3))->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, 5);
    View().SyncUnderruns();
    EXPECT_EQ(Rows(), QStringList({"[u]A", "A", "B", "C", "[u]D", "D"}));

    // The options are copied, changed and set as a whole, so the others keep their values.
    View().SetOptions([this] {
        TPlaylistGUIOptions options = View().GetOptions();
        options.Exclude(O::plgoUnderruns);
        return options;
    }());
    EXPECT_EQ(Rows(), QStringList({"A", "B", "C", "D"}));
    // In-row warnings now: the underrun's item grows by a line.
    const int withWarning = View().MeasureNode(Row(fPlaylist->GetItem(0)));
    const int without = View().MeasureNode(Row(fPlaylist->GetItem(1)));
    EXPECT_GT(withWarning, without);
}

TEST_F(PlaybackTreeViewTest, PlayedItemsHideByTheOptions) {
    // History marks song i as played, and the songs are titled "0", "1" and so on, so Visible
    // names the indexes that remain.
    struct {
        const char* Name;
        std::vector<bool> History;
        bool Hide;
        bool OnlyTop;
        QStringList Visible;
    } const cases[] = {
        {"both options: only the played rows at the top",
         {true, true, false, true, false},
         true,
         true,
         {"2", "3", "4"}},
        {"without the top rule: every played row", {true, true, false, true, false}, true, false, {"2", "4"}},
        {"without hiding: all rows",
         {true, true, false, true, false},
         false,
         true,
         {"0", "1", "2", "3", "4"}},
        {"all played", {true, true, true}, true, true, {}},
    };
    // With {played, played, unplayed, played, unplayed} the top rule hides 0 and 1, but 3 stays
    // because the unplayed 2 stands before it. Without that rule 3 goes too.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        fView.reset();
        fPlaylist->Clear();
        for (std::size_t i = 0; i < testCase.History.size(); ++i) {
            const IPlaylistItemPtr item = Song(QString::number(i));
            if (testCase.History[i])
                SetHistory(item);
        }
        TPlaylistGUIOptions options = View().GetOptions();
        // Both options are set in one direction or the other, so the defaults of the new view do
        // not matter.
        testCase.Hide ? options.Include(O::plgoHidePlayedItems) : options.Exclude(O::plgoHidePlayedItems);
        testCase.OnlyTop ? options.Include(O::plgoHidePlayedItemsTop)
                         : options.Exclude(O::plgoHidePlayedItemsTop);
        View().SetOptions(options);
        EXPECT_EQ(VisibleRows(), testCase.Visible);
    }
}

TEST_F(PlaybackTreeViewTest, TheTimeColumnNamesEachPlayersStateAndTheRowTakesIt) {
    const IPlaylistItemPtr onAir = Song(QStringLiteral("on air"));
    const IPlaylistItemPtr next = Song(QStringLiteral("next"));
    const IPlaylistItemPtr automatic = Song(QStringLiteral("auto"));
    const IPlaylistItemPtr waiting = Song(QStringLiteral("waiting"));
    const IPlaylistItemPtr played = Song(QStringLiteral("played"));
    SetHistory(played);
    const IPlaylistItemPtr failed = Song(QStringLiteral("failed"));
    using SF = TPlaylistItemStatusFlag;
    // Both flags are set at once; the row is expected to take the error state.
    fPlaylist->Entry(failed)->SetStatusFlags({SF::pisfOverflow, SF::pisfError});
    const auto breakItem = CreateObject<TBreakPlaylistItem>(fInstance);
    fPlaylist->Add(breakItem);
    fPlaylist->AddPlayer(QStringLiteral("A"), 0x00FF00)->Set(S::psPlaying, onAir);
    // B and C are both loaded. The last argument makes the item of B the next one, which is what
    // separates "NEXT" from "AUTO".
    fPlaylist->AddPlayer(QStringLiteral("B"), 0x00FFFF)->Set(S::psLoaded, next, true);
    fPlaylist->AddPlayer(QStringLiteral("C"), 0xFF0000)->Set(S::psLoaded, automatic);
    // With automation on, a loaded item that is not next reads "AUTO"; the end of the test turns
    // it off again.
    fPlaylist->fAutomation = true;

    // State is what the row caches, which can say more than the text: the played and the failed
    // item have no text, yet differ in state. The break has a text without a player.
    const struct {
        IPlaylistItemPtr Item;
        const char* WithName;
        const char* WithoutName;
        S State;
    } cases[] = {
        {onAir, "ON AIR - A", "ON AIR", S::psPlaying},
        {next, "NEXT - B", "NEXT", S::psNext},
        {automatic, "AUTO - C", "AUTO", S::psLoaded},
        {waiting, "", "", S::psEmpty},
        {played, "", "", S::psHistory},
        {failed, "", "", S::psError},
        {breakItem, "BREAK", "BREAK", S::psEmpty},
    };
    TPlaylistGUIOptions options = View().GetOptions();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.WithName);
        TListTreeNode* node = Row(testCase.Item);
        ASSERT_TRUE(node);
        EXPECT_EQ(View().GetPlayerText(node), QString::fromLatin1(testCase.WithName));
        // The cached state is refreshed by this call, so it comes before the comparison; the text
        // above is asked for directly.
        View().UpdateNodeState(node);
        EXPECT_EQ(TPlaybackTreeView::NodeData(node)->State, testCase.State);
    }
    // The same items again without the player's name: "ON AIR - A" shrinks to "ON AIR".
    options.Exclude(O::plgoPlayerName);
    View().SetOptions(options);
    for (const auto& testCase : cases)
        EXPECT_EQ(View().GetPlayerText(Row(testCase.Item)), QString::fromLatin1(testCase.WithoutName));
    // In assist a loaded player that is not next shows its caption alone.
    fPlaylist->fAutomation = false;
    // The caption appears although the option for player names is still off: here it is the whole
    // text, not an addition to one.
    EXPECT_EQ(View().GetPlayerText(Row(automatic)), QStringLiteral("C"));
}

TEST_F(PlaybackTreeViewTest, PlayerChangesReachTheRowsExceptThoseOfTheErrorCheckPlayer) {
    const IPlaylistItemPtr first = Song(QStringLiteral("first"));
    const IPlaylistItemPtr second = Song(QStringLiteral("second"));
    const auto player = fPlaylist->AddPlayer(QStringLiteral("A"), 0x00FF00);
    View().show();
    Settle();
    player->Set(S::psPlaying, first);
    // The change arrives through the event loop, so the check repeats until the text fits or the
    // wait runs out.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return View().GetPlayerText(Row(first)) == QStringLiteral("ON AIR - A"); }));
    const int playing = View().MeasureNode(Row(first));
    // Both songs are alike apart from the player, so the extra height is the progress bar and 4
    // pixels around it.
    EXPECT_EQ(playing, View().MeasureNode(Row(second)) + View().GetProgressBarHeight() + 4);

    // The error-check player's change leaves the cached state of the row as it was.
    player->fType = TPlayerType::ptErrorCheck;
    // The type is switched before the state, as the change has to come from a player that already
    // counts as the error-check one.
    player->Set(S::psStopped, first);
    // Gives an unwanted update the time to arrive; without it the unchanged state below would
    // prove nothing.
    Settle();
    EXPECT_EQ(TPlaybackTreeView::NodeData(Row(first))->State, S::psPlaying);
    player->fType = TPlayerType::ptOrdinaryPlayer;
    // The same state is sent once more, now from an ordinary player, and this time the row has to
    // follow.
    player->Set(S::psStopped, first);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return TPlaybackTreeView::NodeData(Row(first))->State == S::psStopped; }));
}

TEST_F(PlaybackTreeViewTest, StartTimesRepaintOnlyTheTimeColumnWhileAStructureChangeResynchronises) {
    for (int i = 0; i < 5; ++i)
        Song(QString::number(i));
    View().show();
    // A reference, not a copy: it holds one counter per column and shows later paints as well as
    // the reset.
    const std::vector<int>& painted = View().GetPaintedCells();
    // The first paint has to be over before the counters are reset, or its cells would be counted
    // as a reaction to the message.
    ASSERT_TRUE(ProcessEventsUntil([&] { return painted[1] > 0; }));
    Settle();
    QCoreApplication::processEvents();
    // Taken once the view is quiet; both later checks compare with this number.
    const int syncs = View().GetSyncCount();

    View().ResetPaintedCells();
    // Only the start times changed, so the five rows need at least five cells of column 0. More
    // are allowed, since a cell may be painted twice.
    fPlaylist->SendMessageWithData(QStringLiteral("PLAYLIST_CHANGE"), {cdPLBacktiming});
    ASSERT_TRUE(ProcessEventsUntil([&] { return painted[0] >= 5; }));
    // Runs what is still pending, so that a late repaint of another column is counted before the
    // zeros are checked.
    Settle();
    QCoreApplication::processEvents();
    for (std::size_t column = 1; column < painted.size(); ++column)
        EXPECT_EQ(painted[column], 0) << "column " << column;
    EXPECT_EQ(View().GetSyncCount(), syncs);

    // The content flag next to the start-time flag is enough to ask for a synchronisation, and the
    // two together cause one, not two.
    fPlaylist->SendMessageWithData(QStringLiteral("PLAYLIST_CHANGE"), {cdBLContent | cdPLBacktiming});
    ASSERT_TRUE(ProcessEventsUntil([&] { return View().GetSyncCount() == syncs + 1; }));
}

TEST_F(PlaybackTreeViewTest, StartTimesShowTheTimeOrWhyThereIsNone) {
    const IPlaylistItemPtr timed = Song(QStringLiteral("timed"));
    // Times are days with a fraction: 14:05:09 is 50709 seconds, and 50709 / 86400 is the part
    // added to day 45000.
    fPlaylist->Entry(timed)->SetStartTime(TStartTimeType::sttCalculated,
                                          45000 + (14 * 3600 + 5 * 60 + 9) / 86400.0);
    const IPlaylistItemPtr unknown = Song(QStringLiteral("unknown"));
    const IPlaylistItemPtr overflow = Song(QStringLiteral("overflow"));
    // This entry has a valid time, noon, but the overflow flag comes first and the text is "-".
    // The entry of "unknown" was given no time and shows "?".
    fPlaylist->Entry(overflow)->SetStartTime(TStartTimeType::sttCalculated, 45000.5);
    fPlaylist->Entry(overflow)->SetStatusFlags({TPlaylistItemStatusFlag::pisfOverflow});
    EXPECT_EQ(View().GetStartTimeText(Row(timed)), QStringLiteral("14:05:09"));
    EXPECT_EQ(View().GetStartTimeText(Row(unknown)), QStringLiteral("?"));
    EXPECT_EQ(View().GetStartTimeText(Row(overflow)), QStringLiteral("-"));
}

// The playlist changes on other threads (the playback control's, a database load) before the
// view hears of it: a paint in between must not read the entries by the rows' old indexes.
TEST_F(PlaybackTreeViewTest, APaintBeforeTheViewHearsOfAShorterPlaylistReadsNoEntryThatIsGone) {
    SetOption(O::plgoIcons, true);
    Song(QStringLiteral("A"));
    Song(QStringLiteral("B"));
    Settle();
    View().show();
    // Every row painted once, with the index of its entry taken.
    (void)View().viewport()->grab();
    // From the back, so that index 0 is still right for the second call.
    fPlaylist->Delete(1);
    fPlaylist->Delete(0);
    // No events ran since the deletions, so the view still has two rows while the playlist is
    // empty; grab() paints them at once.
    EXPECT_NO_THROW((void)View().viewport()->grab());
    // Now the view hears of the change and drops its rows.
    Settle();
    EXPECT_EQ(Rows(), QStringList());
}

TEST_F(PlaybackTreeViewTest, RowColoursFollowTheSkinSectionsAndTheItemsOwnColour) {
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("DefaultRowColor"),
                 QStringLiteral("#EEEEEE"));
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("HistoryRowColor"),
                 QStringLiteral("#111111"));
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("PlayingRowColor"),
                 QStringLiteral("#222222"));
    // The same key as in the section "Playlist" with another value: the playing row takes 0x333333
    // from here, not 0x222222.
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist0"), QStringLiteral("PlayingRowColor"),
                 QStringLiteral("#333333"));
    const IPlaylistItemPtr plain = Song(QStringLiteral("plain"));
    const IPlaylistItemPtr played = Song(QStringLiteral("played"));
    SetHistory(played);
    const IPlaylistItemPtr playing = Song(QStringLiteral("playing"));
    fPlaylist->AddPlayer(QStringLiteral("A"), 0x00FF00)->Set(S::psPlaying, playing);
    const IPlaylistItemPtr coloured = Song(QStringLiteral("coloured"));
    // This item has a colour of its own and is also played, so two sources compete for its row.
    coloured->SetColor(0x0000AA);
    SetHistory(coloured);
    const IPlaylistItemPtr underrun = Song(QStringLiteral("late"), 20);

    TPlaylistGUIOptions options = View().GetOptions();
    // Keeps the played rows in the view, as their colours are asked for below.
    options.Exclude(O::plgoHidePlayedItems);
    View().SetOptions(options);
    EXPECT_EQ(View().GetRowColor(Row(plain)), 0xEEEEEEu);
    EXPECT_EQ(View().GetRowColor(Row(played)), 0x111111u);
    EXPECT_EQ(View().GetRowColor(Row(playing)), 0x333333u);
    // A rule overrides the item's colour unless item colours come first.
    EXPECT_EQ(View().GetRowColor(Row(coloured)), 0x111111u);
    // With fixed item colours the order turns round: 0x0000AA of the item beats 0x111111 of the
    // history rule.
    options.Include(O::plgoFixedItemColors);
    View().SetOptions(options);
    EXPECT_EQ(View().GetRowColor(Row(coloured)), 0x0000AAu);
    // The underrun row before the late item: dark red by default.
    TListTreeNode* underrunRow =
        View().GetTreeModel().Root()->Children[std::size_t(Row(underrun)->Row() - 1)].get();
    ASSERT_EQ(TPlaybackTreeView::NodeData(underrunRow)->NodeType, TPlaylistNodeType::ntUnderrun);
    // 192 is 0x0000C0, so red is the lowest byte of a row colour. The skin values above are greys,
    // which read the same in either byte order.
    EXPECT_EQ(View().GetRowColor(underrunRow), 192u);
}

TEST_F(PlaybackTreeViewTest, FontsTakeTheirDefaultsThenTheSkinsRules) {
    // Three kinds of rule: a colour for played titles only, a size for titles in general, and a
    // size that cannot be read as a number.
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("HistoryTitleFontColor"),
                 QStringLiteral("#0000FF"));
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("TitleFontSize"),
                 QStringLiteral("20"));
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("ArtistFontSize"),
                 QStringLiteral("large"));
    const IPlaylistItemPtr plain = Song(QStringLiteral("plain"));
    const IPlaylistItemPtr played = Song(QStringLiteral("played"));
    SetHistory(played);
    using F = TPlaylistFontCategory;
    const TRowFont& title = View().GetNodeFont(Row(plain), F::plfcTitle);
    // The size comes from the skin, while bold and the dark grey are defaults no rule touches.
    EXPECT_EQ(title.Font.pointSize(), 20);
    EXPECT_TRUE(title.Font.bold());
    EXPECT_EQ(title.Color, QColor(0x20, 0x20, 0x20));
    // A size that is no number costs its rule only: the artist keeps the default.
    const TRowFont& artist = View().GetNodeFont(Row(plain), F::plfcArtist);
    EXPECT_EQ(artist.Font.pointSize(), 16);
    EXPECT_FALSE(artist.Font.bold());
    // The history rule reaches the title of a played row; its artist keeps the default grey for
    // played items, and the title of the plain row above stays dark.
    EXPECT_EQ(View().GetNodeFont(Row(played), F::plfcTitle).Color, QColor(0, 0, 0xFF));
    EXPECT_EQ(View().GetNodeFont(Row(played), F::plfcArtist).Color, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(View().GetNodeFont(Row(plain), F::plfcBacktiming).Font.pointSize(), 12);
}

TEST_F(PlaybackTreeViewTest, SkinColumnListsSetWhatTheyNameAndSkipBadEntries) {
    // Entry i belongs to column i: 70 pixels, stretch, a bad entry that is skipped, and 0, which
    // hides the column. Columns after the fourth are not named and keep their widths.
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("ColWidths"),
                 QStringLiteral("70, *, x, 0"));
    // Names columns by number; 99 does not exist and y is no number, so only column 5 is hidden.
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("HideColumns"),
                 QStringLiteral("5, 99, y"));
    fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("ColumnOrder"),
                 QStringLiteral("1,0"));
    Song(QStringLiteral("A"));
    QHeaderView& header = *View().header();
    EXPECT_EQ(header.sectionSize(0), 70);
    EXPECT_EQ(header.sectionResizeMode(1), QHeaderView::Stretch);
    // The bad entry x still takes up its place in the list, so the 0 after it falls on column 3
    // and not on column 2.
    EXPECT_FALSE(header.isSectionHidden(2));
    EXPECT_TRUE(header.isSectionHidden(3));
    EXPECT_FALSE(header.isSectionHidden(4));
    EXPECT_GT(header.sectionSize(4), 0);
    EXPECT_TRUE(header.isSectionHidden(5));
    // logicalIndex() takes a visual position: the first place shows column 1 and the second shows
    // column 0.
    EXPECT_EQ(header.logicalIndex(0), 1);
    EXPECT_EQ(header.logicalIndex(1), 0);
}

TEST_F(PlaybackTreeViewTest, ContainersOpenIntoTheirItemsWithTheOption) {
    Song(QStringLiteral("before"));
    const auto container = CreateObject<TViewContainerItem>(fInstance);
    container->SetTitle(QStringLiteral("container"));
    fPlaylist->Add(container);
    const TDateTime start = 45000.5;
    fPlaylist->Entry(container)->SetStartTime(TStartTimeType::sttCalculated, start);
    for (const char* title : {"inner 1", "inner 2"}) {
        const auto inner = CreateObject<TViewSongItem>(fInstance);
        inner->SetTitle(QString::fromLatin1(title));
        container->fInner->Add(inner);
    }
    // Entry 1 is "inner 2". Its start counts from the start of the container, here 180 seconds.
    container->fInner->GetMetadata(1)->SetStartTime(TStartTimeType::sttCalculated, SecondsToDays(180));
    // Finds the row and its children anew on each call, as the children go and come back with the
    // option.
    const auto childTitles = [&] {
        QStringList result;
        for (const auto& child : Row(container)->Children)
            result.append(TPlaybackTreeView::NodeData(child.get())->Item->GetTitle());
        return result;
    };
    EXPECT_EQ(childTitles(), QStringList({"inner 1", "inner 2"}));
    // Valid only while the container stays open; it is not used after the options change below.
    TListTreeNode* second = Row(container)->Children[1].get();
    EXPECT_EQ(View().GetParentList(second), container->fInner);
    TDateTime time = 0;
    View().GetStartTime(second, time);
    // The time of the container plus the offset inside it: three minutes after noon of day 45000.
    EXPECT_DOUBLE_EQ(time, start + SecondsToDays(180));
    // Rows inside containers use the smaller fonts of deeper rows.
    EXPECT_EQ(View().GetNodeFont(second, TPlaylistFontCategory::plfcTitle).Font.pointSize(), 12);

    TPlaylistGUIOptions options = View().GetOptions();
    options.Exclude(O::plgoExpandContainers);
    View().SetOptions(options);
    // Closing takes the child rows out of the tree, it does not just fold them; including the
    // option builds them again in the same order.
    EXPECT_TRUE(childTitles().isEmpty());
    options.Include(O::plgoExpandContainers);
    View().SetOptions(options);
    EXPECT_EQ(childTitles(), QStringList({"inner 1", "inner 2"}));
}

TEST_F(PlaybackTreeViewTest, ACommentOpensBelowTheTitleAndAddsItsHeight) {
    const IPlaylistItemPtr plain = Song(QStringLiteral("plain"));
    const IPlaylistItemPtr commented = Song(QStringLiteral("commented"));
    // Set before the row is first asked for, so the comment button is there from the start.
    commented->SetComment(QStringLiteral("Read the competition winners after this one."));
    TListTreeNode* node = Row(commented);
    EXPECT_FALSE(TPlaybackTreeView::NodeData(Row(plain))->HasCommentButton);
    ASSERT_TRUE(TPlaybackTreeView::NodeData(node)->HasCommentButton);
    const int closed = View().MeasureNode(node);
    // A closed comment costs no height, only its button shows; the next step opens it and the row
    // grows.
    EXPECT_EQ(closed, View().MeasureNode(Row(plain)));
    View().ToggleComment(node);
    EXPECT_GT(View().MeasureNode(node), closed);

    TPlaylistGUIOptions options = View().GetOptions();
    options.Include(O::plgoExpandComments);
    View().SetOptions(options);
    // Closes the comment by hand. Setting the same options once more opens it again, so the option
    // wins over the earlier click even when its value did not change.
    View().ToggleComment(node);
    View().SetOptions(options);
    EXPECT_TRUE(TPlaybackTreeView::NodeData(node)->CommentExpanded);
}

// The cells paint only their content, so the selection under them comes from the row: in
// the focused selection colour while the view has the focus, where the texts turn white, and
// in the unfocused one, under the texts' own colours, once it has lost it (unless the skin
// hides it then).
TEST_F(PlaybackTreeViewTest, TheSelectionTakesTheColourOfTheViewsFocusUnderReadableTexts) {
    // Empty colours mean that the skin sets none and the palette decides. The case with skin
    // colours has to stay last: fConfig is not emptied between cases, so its colours would carry
    // over to those that expect the style's.
    const struct {
        const char* Name;
        QString Focused;
        QString Unfocused;
        bool Hide;
    } cases[] = {
        {"the style's colours", {}, {}, false},
        {"hidden without the focus", {}, {}, true},
        {"the skin's colours", QStringLiteral("#204080"), QStringLiteral("#C0C0C0"), false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        fView.reset();
        fPlaylist->Clear();
        if (!testCase.Focused.isEmpty()) {
            fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("FocusedSelectionColor"),
                         testCase.Focused);
            fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("UnfocusedSelectionColor"),
                         testCase.Unfocused);
        }
        // Written in both directions for each case, as the value of the case before is still in
        // fConfig.
        fConfig->Set(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("HideSelection"),
                     testCase.Hide ? QStringLiteral("on") : QStringLiteral("off"));
        Song(QStringLiteral("before"));
        const IPlaylistItemPtr selected = Song(QStringLiteral("Selected title"));
        Song(QStringLiteral("after"));
        Settle();
        View().show();
        // A widget has the focus only while its window is active, so the window comes first, and
        // the wait below covers a platform that activates it later.
        QApplication::setActiveWindow(&View());
        View().setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return View().hasFocus(); }));
        const QModelIndex title = View().GetTreeModel().IndexOf(Row(selected), cColumnTitle);
        // Selects the whole row and makes the title cell current, which is also why the focus
        // frame lies over it.
        View().selectionModel()->setCurrentIndex(title, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        // Without a skin colour the expected one is the palette's highlight, from the active group
        // here and from the inactive group below.
        const QColor focused = testCase.Focused.isEmpty()
                                   ? View().palette().color(QPalette::Active, QPalette::Highlight)
                                   : QColor(testCase.Focused);
        // When the selection hides, the plain white background of the row is expected, whatever
        // the unfocused colour is.
        const QColor unfocused = testCase.Hide ? QColor(Qt::white)
                                 : testCase.Unfocused.isEmpty()
                                     ? View().palette().color(QPalette::Inactive, QPalette::Highlight)
                                     : QColor(testCase.Unfocused);

        // The background right of the short texts, and whether the cell's part between the
        // item's icon and the artist holds a pixel of the given kind.
        const QRect cell = View().visualRect(title);
        // The style's light focus frame lies over the focused row: a shade off the colour.
        const auto background = [&](const QImage& iImage, const QColor& iExpected) {
            // Eight pixels from the right edge at half height, where the short texts do not reach.
            const QColor painted = iImage.pixelColor(cell.right() - 8, cell.center().y());
            // The largest difference of the three channels counts. For #204080 a painted (36, 70,
            // 131) is off by 4, 6 and 3, so 6, which is within the limit of 8.
            const int off = std::max({std::abs(painted.red() - iExpected.red()),
                                      std::abs(painted.green() - iExpected.green()),
                                      std::abs(painted.blue() - iExpected.blue())});
            return off <= 8 ? testing::AssertionSuccess()
                            : testing::AssertionFailure() << painted.name().toStdString() << " for "
                                                          << iExpected.name().toStdString();
        };
        // Starts right of the icon, whose own pixels could be light or dark, and ends at the
        // middle of the cell. One matching pixel is enough.
        const auto textHas = [&](const QImage& iImage, const std::function<bool(const QColor&)>& iKind) {
            const int left =
                std::max(cell.left(), TPlaybackTreeView::NodeData(Row(selected))->IconRect.right() + 1);
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = left; x < cell.center().x(); ++x)
                    if (iKind(iImage.pixelColor(x, y)))
                        return true;
            return false;
        };
        // White, seen through the focus frame.
        const auto white = [](const QColor& iColor) {
            // 0xD8 is above the 0xC0 of the unfocused skin colour, so that background does not
            // pass for white text.
            return iColor.red() >= 0xD8 && iColor.green() >= 0xD8 && iColor.blue() >= 0xD8;
        };
        // Below 0x50 in each channel, which takes in the default title colour of 0x20.
        const auto dark = [](const QColor& iColor) {
            return iColor.red() < 0x50 && iColor.green() < 0x50 && iColor.blue() < 0x50;
        };

        // grab() paints at the moment of the call, so the image shows the state the wait above has
        // made sure of.
        const QImage withFocus = View().viewport()->grab().toImage();
        EXPECT_TRUE(background(withFocus, focused));
        EXPECT_TRUE(textHas(withFocus, white));

        // Only the view loses the focus; the window is not deactivated, so the colour has to
        // follow the view.
        View().clearFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !View().hasFocus(); }));
        const QImage withoutFocus = View().viewport()->grab().toImage();
        EXPECT_TRUE(background(withoutFocus, unfocused));
        EXPECT_TRUE(textHas(withoutFocus, dark));
        // Skipped when the selection hides, because the background itself is white then and would
        // match.
        if (!testCase.Hide) {
            EXPECT_FALSE(textHas(withoutFocus, white)) << "the texts keep their own colours";
        }
    }
}

} // namespace
