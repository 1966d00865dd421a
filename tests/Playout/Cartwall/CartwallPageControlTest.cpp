/*
 * Checks a single cartwall page: loading and saving its file, reading an older cart set,
 * numbering, the sequence behind StartNext, triggers, placing carts on the grid and the modified
 * flag. Tests put carts on fPage with AddCart and give their test players a state by hand, then
 * read the calls those players recorded. Numbers, triggers and the modified flag follow from
 * messages, so Settle stands between a change and the check of its effect.
 */
#include "Playout/CartwallFixtures.h"

#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playout/Cartwall/CartwallTrigger.h"

#include "Playlist/ActionFixtures.h"
#include "Playlist/GoldenFiles.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using S = TPlayerState;

// SetUp gives every test a fresh cartwall of the default size, 6 columns by 4 rows as the numbers
// and free spots expected below show.
class CartwallPageTest : public CartwallFixture {
protected:
    void SetUp() override {
        CartwallFixture::SetUp();
        MakeCartwall();
    }
    // Builds a sequence of cart IDs. The extra IDs go in front of the carts, where StartNext has
    // to get past them before it meets a real one.
    IStringsPtr Sequence(const std::vector<ICartwallItemPtr>& iCarts, const QStringList& iExtra = {}) {
        const IStringsPtr result = fInstance->GetFactory().CreateStrings();
        for (const QString& id : iExtra)
            result->Add(id);
        for (const ICartwallItemPtr& cart : iCarts)
            result->Add(CartwallItemID(cart));
        return result;
    }
    QString WriteFile(const QString& iName, const QString& iText) {
        const QString name = fFolder.filePath(iName);
        // The file is closed when this local goes out of scope, so its text is complete by the
        // time the caller has the name. EXPECT_TRUE is used because the ASSERT macros cannot
        // return from a function with a result.
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText.toUtf8());
        return name;
    }
    // Follows the order of the list, which is that of adding, and not the position on the grid.
    QStringList Captions() {
        QStringList result;
        for (int i = 0; i < fPage->GetItems()->GetCount(); ++i)
            result << fPage->GetItems()->GetItem(i)->GetCaption();
        return result;
    }

    QTemporaryDir fFolder;
};

TEST_F(CartwallPageTest, APageFileLoadsAndIsWrittenAgainByteForByte) {
    fInstance->GetFactory().RegisterClass<IAction>(TJournalAction::ClassType().CreateAdapter(), 0);
    const QString name = PlaylistTestData("Page.kcp");
    fPage->LoadFromFile(name);
    // Compares bytes and not parsed values, so that indentation, attribute order and line ends
    // count as well.
    const QString difference = ByteDifference(fPage->GetXMLDoc()->GetXMLUTF8(true), ReadFileBytes(name));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    EXPECT_EQ(fPage->GetFilename(), name);
    EXPECT_EQ(fPage->GetCaption(), "Morning");
    EXPECT_EQ(Captions(), (QStringList{"Jingle", "Bed", "Sweeper"}));
    // The empty entry at the end of the sequence is kept; dropping it would alter the file on the
    // next save.
    EXPECT_EQ(Lines(fPage->GetSequence()), (QStringList{"{B}", "{A}", ""}));
    // Numbering the carts is itself a change of each cart, so the flag means something only after
    // those messages have been handled.
    Settle();
    EXPECT_FALSE(fPage->GetModified()) << "numbering the loaded carts changes nothing of the file";
}

TEST_F(CartwallPageTest, AnOlderCartSetLaysOutItsSlotsAndTargetsTriggersBySlotPosition) {
    fPage->SetCaption(QStringLiteral("kept until the set is read"));
    fPage->LoadFromFile(PlaylistTestData("Legacy.KXC"));
    EXPECT_EQ(Captions(), (QStringList{"A", "B", "D"}))
        << "the first item of each stack; empty slots take no cell";
    const ICartwallItemListPtr carts = fPage->GetItems();
    // Cells are given out to the filled slots in turn, one cell each in the first row: D takes {2,
    // 0, 3, 1} as the third cart found, whatever its slot position was.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carts->GetItem(i)->GetRect(), (TCartwallRect{i, 0, i + 1, 1}));
    const ICartwallTriggerListPtr triggers = carts->GetItem(0)->GetTriggers();
    ASSERT_EQ(triggers->GetCount(), 3) << "a type other than START, STOP and FADE is skipped";
    EXPECT_EQ(triggers->GetItem(0)->GetAction(), TCartwallTriggerAction::taStartItem);
    // Trigger targets count slots from 0, empty ones included, and are turned into cart IDs on
    // loading. A position past the last slot keeps its text, and one that points at an empty slot
    // becomes an empty target.
    EXPECT_EQ(triggers->GetItem(0)->GetOtherItem(), CartwallItemID(carts->GetItem(1)))
        << "player=\"1\" is the second CartSlot";
    EXPECT_EQ(triggers->GetItem(1)->GetAction(), TCartwallTriggerAction::taFadeOutItem);
    EXPECT_EQ(triggers->GetItem(1)->GetOtherItem(), "9") << "no such slot: the text stays";
    EXPECT_EQ(triggers->GetItem(2)->GetAction(), TCartwallTriggerAction::taStopItem);
    EXPECT_EQ(triggers->GetItem(2)->GetOtherItem(), "") << "an empty slot";
    EXPECT_EQ(carts->GetItem(2)->GetTriggers()->GetCount(), 0) << "triggers before the stack have no cart";
    EXPECT_EQ(fPage->GetCaption(), "Legacy");
    EXPECT_EQ(fPage->GetFilename(), "") << "saving asks for a page file";
    EXPECT_FALSE(fPage->GetModified());

    fPage->SetCaption(QStringLiteral("Mine"));
    // A set without a CartWall element leaves both the caption and the three carts from the load
    // before as they are.
    fPage->LoadFromFile(
        WriteFile(QStringLiteral("empty.kxc"), QStringLiteral("<Desktop><Other /></Desktop>")));
    EXPECT_EQ(fPage->GetCaption(), "Mine") << "without a CartWall nothing is read";
    EXPECT_EQ(carts->GetCount(), 3);
    EXPECT_FALSE(fPage->GetModified());
}

TEST_F(CartwallPageTest, LoadingKeepsStoredIDsAndGivesNewOnesToCartsWithoutOrWithATakenOne) {
    const QString item = QStringLiteral("<PlaylistItem Class=\"Silence\"><Title>%1</Title></PlaylistItem>");
    // The first cart with "dup" keeps it, as other places in the file may refer to that ID. The
    // second and the third, which has none, get a new one each.
    fPage->LoadFromFile(
        WriteFile(QStringLiteral("ids.kcp"),
                  QStringLiteral("<CartwallPage><CartwallItems>"
                                 "<CartwallItem Class=\"Audio\" ID=\"dup\">%1</CartwallItem>"
                                 "<CartwallItem Class=\"Audio\" ID=\"dup\" Left=\"1\">%2</CartwallItem>"
                                 "<CartwallItem Class=\"Audio\" Left=\"2\">%3</CartwallItem>"
                                 "</CartwallItems></CartwallPage>")
                      .arg(item.arg("1"), item.arg("2"), item.arg("3"))));
    const ICartwallItemListPtr carts = fPage->GetItems();
    EXPECT_EQ(CartwallItemID(carts->GetItem(0)), "dup");
    // The new IDs have the form of a GUID in braces, with capital hexadecimal digits in groups of
    // 8, 4, 4, 4 and 12.
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (int i : {1, 2})
        EXPECT_TRUE(guid.match(CartwallItemID(carts->GetItem(i))).hasMatch())
            << CartwallItemID(carts->GetItem(i)).toStdString();
    EXPECT_NE(CartwallItemID(carts->GetItem(1)), CartwallItemID(carts->GetItem(2)));
    EXPECT_EQ(carts->FindByUniqueID(QStringLiteral("dup")), carts->GetItem(0));
}

TEST_F(CartwallPageTest, LoadingFailuresReachTheCaller) {
    EXPECT_NE(ErrorOf([&] { fPage->LoadFromFile(fFolder.filePath(QStringLiteral("missing.kcp"))); }),
              "(no error)");
    // The text breaks off inside its first tag, so parsing fails before the page is changed.
    EXPECT_NE(
        ErrorOf([&] { fPage->LoadFromFile(WriteFile(QStringLiteral("bad.kcp"), QStringLiteral("<Cartw"))); }),
        "(no error)");
    EXPECT_EQ(fPage->GetItems()->GetCount(), 0) << "the page is not touched";
    const QString file = WriteFile(
        QStringLiteral("class.kcp"),
        QStringLiteral(
            "<CartwallPage><CartwallItems><CartwallItem Class=\"Audio\"><PlaylistItem Class=\"Silence\" />"
            "</CartwallItem><CartwallItem Class=\"Video\" /></CartwallItems></CartwallPage>"));
    // Here the document is well formed and the error comes from the second cart. Loading does not
    // roll back, so the first cart is on the page afterwards.
    EXPECT_EQ(ErrorOf([&] { fPage->LoadFromFile(file); }), "Unknown class: Video");
    EXPECT_EQ(fPage->GetItems()->GetCount(), 1) << "the carts read before stay";
    // A page needs its cartwall, so pages are made by the control's CreatePage and not by the
    // default constructor.
    EXPECT_EQ(ErrorOf([&] { CreateObject<TCartwallPageControl>(fInstance); }),
              "Default constructor cannot be used");
}

TEST_F(CartwallPageTest, NumbersCartsByTheNumberingOfTheCartwall) {
    const auto cart = AddCart(QStringLiteral("A"), 2, 1);
    const struct {
        TCartwallNumbering Numbering;
        qint32 Number;
    } cases[] = {{TCartwallNumbering::cnLeftToRight, 9},
                 {TCartwallNumbering::cnTopToBottom, 10},
                 {TCartwallNumbering::cnNone, 0},
                 {TCartwallNumbering::cnLeftToRightOccupied, 1}};
    for (const auto& c : cases) {
        fControl->SetNumbering(c.Numbering);
        Settle();
        EXPECT_EQ(cart->GetIndex(), c.Number) << TEnum<TCartwallNumbering>::ToKey(c.Numbering).toStdString();
    }
}

TEST_F(CartwallPageTest, NumbersOnlyTheOccupiedPlacesInRowOrColumnOrder) {
    // The two carts swap places with the direction: row by row (5, 0) comes before (0, 1), column
    // by column it comes last. The numbers are 1 and 2, not the cell numbers 6 and 7.
    const auto right = AddCart(QStringLiteral("R"), 5, 0);
    const auto below = AddCart(QStringLiteral("B"), 0, 1);
    fControl->SetNumbering(TCartwallNumbering::cnLeftToRightOccupied);
    Settle();
    EXPECT_EQ(right->GetIndex(), 1);
    EXPECT_EQ(below->GetIndex(), 2);
    fControl->SetNumbering(TCartwallNumbering::cnTopToBottomOccupied);
    Settle();
    EXPECT_EQ(below->GetIndex(), 1);
    EXPECT_EQ(right->GetIndex(), 2);
}

TEST_F(CartwallPageTest, OfTwoCartsOnOneCellOnlyTheFirstGetsTheCellsNumber) {
    const auto first = AddCart(QStringLiteral("1"), 0, 0);
    // AddCart puts a cart on a taken cell without complaint, so a page has to cope with overlaps.
    // The second cart gets 0, the same as a cart without a number, and cannot be mistaken for the
    // first.
    const auto second = AddCart(QStringLiteral("2"), 0, 0);
    Settle();
    EXPECT_EQ(first->GetIndex(), 1);
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(fPage->GetItems()->FindByIndex(0), second);
}

TEST_F(CartwallPageTest, StartNextClicksTheSequencesPlayingCartAndTheNextStoppedOne) {
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    const auto c = AddCart(QStringLiteral("C"), 2, 0);
    const struct {
        const char* Name;
        S A, B, C;
        QStringList Extra; // IDs in front of the sequence that name no cart
        QStringList ClickedA, ClickedB, ClickedC;
    } cases[] = {
        {"A playing, B stopped", S::psPlaying, S::psStopped, S::psStopped, {}, {"Click"}, {"Click"}, {}},
        {"C playing as well", S::psPlaying, S::psStopped, S::psPlaying, {}, {}, {}, {"Click"}},
        {"none playing", S::psPaused, S::psFading, S::psStopped, {}, {}, {}, {"Click"}},
        {"a removed cart first", S::psStopped, S::psStopped, S::psStopped, {"gone"}, {"Click"}, {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Set anew for each row, since the extra IDs differ.
        fPage->SetSequence(Sequence({a, b, c}, test.Extra));
        PlayerOf(a)->SetState(test.A);
        PlayerOf(b)->SetState(test.B);
        PlayerOf(c)->SetState(test.C);
        Settle();
        fPage->StartNext();
        // Taking the calls of all three players also empties their records for the next row.
        EXPECT_EQ(PlayerOf(a)->TakeCalls(), test.ClickedA);
        EXPECT_EQ(PlayerOf(b)->TakeCalls(), test.ClickedB);
        EXPECT_EQ(PlayerOf(c)->TakeCalls(), test.ClickedC);
    }
}

TEST_F(CartwallPageTest, TheCurrentCartIsThePlayingOrFadingOneThatStartedLast) {
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    const auto c = AddCart(QStringLiteral("C"), 2, 0);
    // The second argument is the start time. C has the latest, 300, but is paused and does not
    // count, so B wins with 200 over A with 100.
    PlayerOf(a)->SetState(S::psPlaying, 100);
    PlayerOf(b)->SetState(S::psFading, 200);
    PlayerOf(c)->SetState(S::psPaused, 300);
    Settle();
    ICartwallItemPtr current;
    qint64 start = 0;
    fPage->GetCurrentItemEx(current, start);
    EXPECT_EQ(current, b);
    EXPECT_EQ(start, 200);
    // Active and current differ: B, though current, is fading, and only A is playing.
    EXPECT_EQ(fPage->GetActiveItemCount(), 1) << "a fading cart is not active";
    EXPECT_TRUE(fPage->CanCloseItem(c)) << "paused";
    EXPECT_FALSE(fPage->CanCloseItem(b)) << "fading";
    EXPECT_FALSE(fPage->CanCloseItem(a)) << "playing";
}

TEST_F(CartwallPageTest, RunsTheTriggersOfTheReportedConditionWhenAPlayerReportsIt) {
    TActionJournal journal;
    // The actions write to the journal through this static pointer. The journal is a local of this
    // test, so the pointer is cleared at its end.
    TJournalAction::sJournal = &journal;
    fInstance->GetFactory().RegisterClass<IAction>(TJournalAction::ClassType().CreateAdapter(), 0);
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    const auto c = AddCart(QStringLiteral("C"), 2, 0);
    // Adds a trigger to A. Their order matters, as it is the order in which triggers of the same
    // condition run and the index by which one is fetched below.
    const auto trigger = [&](TCartwallTriggerCondition iCondition, TCartwallTriggerAction iAction,
                             const QString& iOther, const QString& iActionTitle = QString()) {
        const auto result = CreateObject<TCartwallTrigger>(fInstance);
        result->SetCondition(iCondition);
        result->SetAction(iAction);
        result->SetOtherItem(iOther);
        if (!iActionTitle.isEmpty()) {
            const auto action = CreateObject<TJournalAction>(fInstance);
            action->SetTitle(iActionTitle);
            result->GetAdditionalActions()->Add(std::static_pointer_cast<IAction>(action));
        }
        a->GetTriggers()->Add(std::static_pointer_cast<ICartwallTrigger>(result));
    };
    using C = TCartwallTriggerCondition;
    using A = TCartwallTriggerAction;
    trigger(C::tcOnStop, A::taStartItem, CartwallItemID(b));
    trigger(C::tcOnStart, A::taFadeOutItem, CartwallItemID(b));
    trigger(C::tcOnStop, A::taStopAllOnThisPage, QString());
    trigger(C::tcOnStop, A::taStopItem, QStringLiteral("gone"), QStringLiteral("still"));
    trigger(C::tcOnStartNext, A::taFadeOutAllOnThisPage, QString());
    const auto command = CreateObject<TExecuteCommandAction>(fInstance);
    command->SetData("NOTHING");
    // Index 3 is the trigger whose target "gone" names no cart; it now has two additional actions,
    // one for the journal and this command.
    a->GetTriggers()->GetItem(3)->GetAdditionalActions()->Add(std::static_pointer_cast<IAction>(command));

    // A pause reaches the page as a stop.
    PlayerOf(a)->ReportTriggers(C::tcOnStop);
    Settle();
    EXPECT_EQ(PlayerOf(a)->TakeCalls(), QStringList{}) << "the triggering cart is not one of the others";
    // Three triggers have the condition tcOnStop. The first starts B, the next stops all others,
    // which gives B its second call and C its only one, and the last finds no target. The
    // tcOnStart trigger stays out, or B would show a FadeOut too.
    EXPECT_EQ(PlayerOf(b)->TakeCalls(), (QStringList{"Play", "StopOrFadeOut"}));
    EXPECT_EQ(PlayerOf(c)->TakeCalls(), QStringList{"StopOrFadeOut"});
    // The additional actions may finish later than the triggers, so the test waits for the journal
    // entry before it looks at it.
    ASSERT_TRUE(journal.WaitFor(1)) << "the additional actions run though the other cart is gone";
    EXPECT_EQ(journal.Take(), QStringList{"still 0 0"});
    EXPECT_EQ(command->GetSource(), "cartwall (A)") << "its commands say which cart they come from";

    // The same cart with another condition runs just its one tcOnStartNext trigger, again for
    // every cart but A itself.
    PlayerOf(a)->ReportTriggers(C::tcOnStartNext);
    Settle();
    EXPECT_EQ(PlayerOf(b)->TakeCalls(), QStringList{"FadeOut"});
    EXPECT_EQ(PlayerOf(c)->TakeCalls(), QStringList{"FadeOut"});

    // The triggers go with A: a report of the same condition from B starts nothing, so C gets no
    // call.
    fPage->GetItems()->Remove(a);
    PlayerOf(b)->ReportTriggers(C::tcOnStop);
    Settle();
    EXPECT_EQ(PlayerOf(c)->TakeCalls(), QStringList{}) << "B has no triggers";
    TJournalAction::sJournal = nullptr;
}

TEST_F(CartwallPageTest, PositionsCartsOnlyWhereTheyOverlapNoOther) {
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 2, 0);
    // PositionItem takes the last column and row as part of the cart, while GetRect gives one past
    // them. {1, 0, 1, 1} is column 1, rows 0 and 1, and comes back as {1, 0, 2, 2}.
    EXPECT_TRUE(fPage->PositionItem(a, {1, 0, 1, 1})) << "touching B is allowed";
    EXPECT_EQ(a->GetRect(), (TCartwallRect{1, 0, 2, 2}));
    // Columns 1 to 2 would take B's cell at column 2, so the call answers false and A keeps its
    // former place.
    EXPECT_FALSE(fPage->PositionItem(a, {1, 0, 2, 0})) << "one cell of B";
    EXPECT_EQ(a->GetRect(), (TCartwallRect{1, 0, 2, 2}));
    const auto stranger = CreateObject<TAudioCartwallItem>(fInstance, NewItem(QStringLiteral("S")));
    // The cell is free, but a cart that is not on the page is not placed.
    EXPECT_FALSE(fPage->PositionItem(stranger, {4, 0, 4, 0}));
    EXPECT_EQ(fPage->GetItemAtPos(QPoint(1, 1)), a);
    EXPECT_EQ(fPage->GetItemAtPos(QPoint(0, 0)), nullptr);

    QPoint cell;
    // The search begins at the given cell and goes to the right: column 1 has A, column 2 has B,
    // so 3 is the first free one.
    ASSERT_TRUE(fPage->GetFirstFreeSpot(QPoint(1, 0), cell));
    EXPECT_EQ(cell, QPoint(3, 0));
    ASSERT_TRUE(fPage->GetFirstFreeSpot(QPoint(6, 0), cell)) << "right of the grid: the next row";
    EXPECT_EQ(cell, QPoint(0, 1));
    // The grid has rows 0 to 3, so row 4 lies below it and nothing is left to search.
    EXPECT_FALSE(fPage->GetFirstFreeSpot(QPoint(0, 4), cell));
}

TEST_F(CartwallPageTest, AddsPlaylistItemsAsCartsOfTheLargestFreeSizeUpToTheDefault) {
    fControl->SetDefaultWidth(2);
    fControl->SetDefaultHeight(2);
    AddCart(QStringLiteral("taken"), 1, 0);
    const auto playlist = CreateObject<TPlaylist>(fInstance, false);
    playlist->Add(NewItem(QStringLiteral("new")));
    EXPECT_TRUE(fPage->AddPlaylistItems(playlist, QPoint(0, 0), false));
    ASSERT_EQ(fPage->GetItems()->GetCount(), 2);
    const auto added = std::dynamic_pointer_cast<IAudioCartwallItem>(fPage->GetItems()->GetItem(1));
    // The default of 2 by 2 would cover the taken cell at (1, 0). Giving up the second column
    // while keeping both rows leaves 1 by 2, hence the right edge 1 and the bottom edge 2.
    EXPECT_EQ(added->GetRect(), (TCartwallRect{0, 0, 1, 2})) << "the right neighbour is taken";
    EXPECT_EQ(added->GetPlaylistItem(), playlist->GetItem(0)) << "the item itself, not a copy";
    // Adding a cart this way gives it a player as well, so it can be played at once.
    EXPECT_NE(fPage->GetPlayerControlOfItem(added), nullptr);

    // An empty playlist adds nothing, and that counts as false.
    EXPECT_FALSE(fPage->AddPlaylistItems(CreateObject<TPlaylist>(fInstance, false), QPoint(0, 0), false));
}

TEST_F(CartwallPageTest, AddingMoreItemsThanFreeCellsPlacesWhatFitsAndAnswersFalse) {
    // The second call after the one in SetUp, for a grid of three cells. With the middle one taken
    // there is room for two of the three items; they stay on the page even though the answer is
    // false.
    MakeCartwall(3, 1);
    AddCart(QStringLiteral("taken"), 1, 0);
    const auto playlist = CreateObject<TPlaylist>(fInstance, false);
    for (const char* title : {"1", "2", "3"})
        playlist->Add(NewItem(QString::fromLatin1(title)));
    EXPECT_FALSE(fPage->AddPlaylistItems(playlist, QPoint(0, 0), false));
    EXPECT_EQ(Captions(), (QStringList{"taken", "1", "2"}));
}

TEST_F(CartwallPageTest, TheFirstItemReplacesTheCartAtTheCellOnlyWhenThatCanClose) {
    const auto old = AddCart(QStringLiteral("old"), 0, 0);
    const auto playlist = CreateObject<TPlaylist>(fInstance, false);
    playlist->Add(NewItem(QStringLiteral("new")));
    PlayerOf(old)->SetState(S::psPlaying);
    // The playing cart cannot be closed, so the new one moves on to the next free cell, {1, 0, 2,
    // 1}, and the call still succeeds.
    EXPECT_TRUE(fPage->AddPlaylistItems(playlist, QPoint(0, 0), true));
    EXPECT_EQ(Captions(), (QStringList{"old", "new"}));
    EXPECT_EQ(fPage->GetItems()->GetItem(1)->GetRect(), (TCartwallRect{1, 0, 2, 1}));
    PlayerOf(old)->SetState(S::psStopped);
    // Now the old cart can close and is removed. The replacement has its cell but stands at the
    // end of the list, behind the cart added before.
    EXPECT_TRUE(fPage->AddPlaylistItems(playlist, QPoint(0, 0), true));
    EXPECT_EQ(Captions(), (QStringList{"new", "new"}));
    EXPECT_EQ(fPage->GetItems()->GetItem(1)->GetRect(), (TCartwallRect{0, 0, 1, 1}));
}

TEST_F(CartwallPageTest, BecomesModifiedByWhatItsFileKeepsIncludingTheCartsPlaylistItems) {
    const auto cart = AddCart(QStringLiteral("A"), 0, 0);
    Settle();
    EXPECT_TRUE(fPage->GetModified()) << "a new cart";
    fPage->SetModified(false);
    // Changes the cart's number and then its player's state; both are announced, yet neither may
    // set the flag.
    fControl->SetNumbering(TCartwallNumbering::cnTopToBottom);
    PlayerOf(cart)->SetState(S::psPlaying, 5);
    Settle();
    EXPECT_FALSE(fPage->GetModified()) << "numbers and players are not in the file";

    const std::function<void()> edits[] = {
        [&] { fPage->SetCaption(QStringLiteral("Caption")); },
        [&] { cart->SetOptions({TCartwallItemOption::cioLoop}); },
        [&] { cart->GetPlaylistItem()->SetTitle(QStringLiteral("Edited in its dialog")); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        edits[i]();
        Settle();
        EXPECT_TRUE(fPage->GetModified());
        fPage->SetModified(false);
        // Settles once more so that a late message of the edit, or of the reset itself, would show
        // up by setting the flag again.
        Settle();
        EXPECT_FALSE(fPage->GetModified());
    }
}

TEST_F(CartwallPageTest, StopAllAndFadeOutAllReachEveryPlayer) {
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    // Neither player has been set to playing, yet both calls arrive at both: the page passes them
    // on without looking at the state.
    fPage->StopAll();
    fPage->FadeOutAll();
    for (const auto& cart : {a, b})
        EXPECT_EQ(PlayerOf(cart)->TakeCalls(), (QStringList{"StopOrFadeOut", "FadeOut"}));
}

} // namespace
