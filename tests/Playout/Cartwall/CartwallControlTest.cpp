/*
 * Exercises a cartwall control from outside: its settings, its on-air mode, the text commands sent
 * to it, its list of pages and what it announces. Commands enter through the instance's remote
 * controller and end at recording test players, whose TakeCalls hands over the calls noted so far
 * and starts afresh. Announcements go from an observed object to the queue fObserver and on into
 * fReceived, where fSeen marks the point from which a test looks. A test of announcements calls
 * Observe first, and Forget when it wants to drop what has arrived until then.
 */
#include "Playout/CartwallFixtures.h"

#include "Classes/Instance/RemoteController.h"

#include <QTemporaryDir>

namespace {

using S = TPlayerState;
using M = TCartwallOnAirMode;

// The observer's callback writes into fReceived through this, so the queue must not outlive the
// fixture. fObserver is created by its member initialiser, before SetUp runs, and so takes
// fInstance as the base class constructor leaves it.
class CartwallControlTest : public CartwallFixture {
protected:
    void SetUp() override {
        CartwallFixture::SetUp();
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
    }
    void TearDown() override {
        // The queue goes first, while everything the base class takes down is still there.
        fObserver.reset();
        CartwallFixture::TearDown();
    }
    void Observe(const IObservablePtr& iObject) { fObserver->BeginObserve(iObject); }
    // Settles after the command, so that a test may check modes and player calls on its very next
    // line.
    void Command(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        Settle();
    }
    // The data of the messages of that type received since the last call, as texts.
    std::vector<QStringList> Received(const QString& iType) {
        Settle();
        std::vector<QStringList> result;
        const auto messages = fReceived.Messages();
        // fSeen is read here but not advanced: a test can ask for two message types in turn, or
        // for the same one twice, and sees the same stretch of messages. Forget is what moves the
        // start.
        for (std::size_t i = fSeen; i < messages.size(); ++i) {
            if (messages[i]->GetMessageType() != iType)
                continue;
            QStringList data;
            for (int d = 0; d < messages[i]->GetDataCount(); ++d)
                data << messages[i]->GetData(d).toString();
            result.push_back(data);
        }
        return result;
    }
    // Settles before counting; otherwise a message still on its way would arrive after the mark
    // and be taken for a result of the next step.
    void Forget() {
        Settle();
        fSeen = fReceived.Count();
    }
    // Writes a page with one cart to a file in the temporary folder and returns its full path. The
    // page itself is not added to the control's list, so a test that later finds it there knows it
    // was loaded.
    QString SavedPage(const QString& iName, const QString& iCartTitle) {
        const ICartwallPageControlPtr page = fControl->CreatePage();
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance, NewItem(iCartTitle));
        page->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        const QString name = fFolder.filePath(iName);
        page->GetXMLDoc()->SaveToFile(name, true);
        return name;
    }
    // Names each listed page by the caption of its first cart. It needs at least one cart on every
    // page, since GetItem raises an error for an index out of bounds.
    QStringList PageCaptions() {
        QStringList result;
        for (int i = 0; i < fControl->GetPages()->GetCount(); ++i)
            result << fControl->GetPages()->GetItem(i)->GetItems()->GetItem(0)->GetCaption();
        return result;
    }

    QTemporaryDir fFolder;
    TMessageRecorder fReceived;
    std::unique_ptr<TDefaultMessageQueue> fObserver =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TCartwallObserver"));
    std::size_t fSeen = 0;
};

TEST_F(CartwallControlTest, WithoutConfigurationIsAnOnAirGridOfThreeByOneWithOneEmptyPage) {
    const auto control = CreateObject<TCartwallControl>(fInstance);
    EXPECT_EQ(control->GetGridWidth(), 3);
    EXPECT_EQ(control->GetGridHeight(), 1);
    EXPECT_EQ(control->GetPlayerCount(), 3);
    EXPECT_EQ(control->GetPadding(), 4);
    EXPECT_EQ(control->GetDefaultWidth(), 1);
    EXPECT_EQ(control->GetDefaultHeight(), 1);
    EXPECT_EQ(control->GetNumbering(), TCartwallNumbering::cnLeftToRight);
    EXPECT_EQ(control->GetOnAirMode(), M::oamOnAir);
    EXPECT_EQ(
        TEnum<TCartwallOption>::SetToText(control->GetOptions()),
        "SaveWithTemplate,Logging,AlwaysShowGrid,AlwaysShowGridNumbers,OnAirButton,PFLButton,ShowIcons");
    TPlayerStateArray states;
    control->GetActivePagePlayerStates(states);
    // Three players give four entries, because the index is the cell number and cells count from
    // 1. Entry 0 belongs to no cell and stays psEmpty.
    EXPECT_EQ(states, TPlayerStateArray(4, S::psEmpty));
    ASSERT_EQ(control->GetPages()->GetCount(), 1);
    EXPECT_EQ(control->GetPages()->GetItem(0)->GetItems()->GetCount(), 0);
    EXPECT_EQ(control->GetPages()->GetItem(0)->GetCartwallControl(), control);
}

TEST_F(CartwallControlTest, ReadsItsSettingsOnceAndFallsBackOnWhatNamesNothing) {
    // Stores one value in the Cartwall section. The calls have to come before the control is
    // created, as the expectations follow its creation directly.
    const auto set = [&](const char* iKey, const char* iValue) {
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QString::fromLatin1(iKey),
                     QString::fromLatin1(iValue));
    };
    set("PlayerCountX", "0");
    set("PlayerCountY", "5");
    set("Numbering", "Diagonal");
    set("DefaultOnAirMode", "PFL");
    set("ShowArtist", "on");
    set("Logging", "off");
    const auto control = CreateObject<TCartwallControl>(fInstance);
    EXPECT_EQ(control->GetGridWidth(), 1) << "a grid has at least one column";
    EXPECT_EQ(control->GetGridHeight(), 5);
    // "Diagonal" names no numbering, so the default stays, the same one a control without
    // configuration has.
    EXPECT_EQ(control->GetNumbering(), TCartwallNumbering::cnLeftToRight);
    EXPECT_EQ(control->GetOnAirMode(), M::oamPFL);
    // The two options are chosen against the defaults: ShowArtist is not among them and Logging
    // is, so each value has to be read for its expectation to hold.
    EXPECT_TRUE(control->GetOptions().Contains(TCartwallOption::coShowArtist));
    EXPECT_FALSE(control->GetOptions().Contains(TCartwallOption::coLogging));
}

TEST_F(CartwallControlTest, ModeCommandsSwitchTheOnAirMode) {
    MakeCartwall();
    // The commands with IF act only when the current mode is the one named after it, as the first
    // four rows show from both sides. The last row shows that commands compare case: in small
    // letters the text changes nothing.
    const struct {
        M From;
        const char* Command;
        M To;
    } cases[] = {
        {M::oamOnAir, "CARTWALL MODE PFL IF OFF AIR", M::oamOnAir},
        {M::oamOffAir, "CARTWALL MODE PFL IF OFF AIR", M::oamPFL},
        {M::oamPFL, "CARTWALL MODE OFF AIR IF PFL", M::oamOffAir},
        {M::oamOnAir, "CARTWALL MODE OFF AIR IF PFL", M::oamOnAir},
        {M::oamOnAir, "CARTWALL MODE PFL", M::oamPFL},
        {M::oamPFL, "CARTWALL MODE ON AIR", M::oamOnAir},
        {M::oamOnAir, "CARTWALL MODE OFF AIR", M::oamOffAir},
        {M::oamOnAir, "cartwall mode off air", M::oamOnAir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        // Sets the starting mode directly, so that no row depends on the result of the one before.
        fControl->SetOnAirMode(c.From);
        Command(QString::fromLatin1(c.Command));
        EXPECT_EQ(fControl->GetOnAirMode(), c.To);
    }
}

TEST_F(CartwallControlTest, ALockKeepsTheModeWhileACartPlaysAndTheSameModeIsAnnouncedAgain) {
    MakeCartwall();
    const auto cart = AddCart(QStringLiteral("A"), 0, 0);
    // Each option locks one mode: coLockOnAir refuses to leave oamOnAir and coLockPFL to leave
    // oamPFL, as long as a cart plays.
    fControl->SetOptions({TCartwallOption::coLockOnAir, TCartwallOption::coLockPFL});
    PlayerOf(cart)->SetState(S::psPlaying);
    Observe(fControl);
    Forget();
    for (const M mode : {M::oamOffAir, M::oamPFL})
        fControl->SetOnAirMode(mode);
    EXPECT_EQ(fControl->GetOnAirMode(), M::oamOnAir);
    EXPECT_TRUE(Received(QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE")).empty()) << "a refusal is silent";

    PlayerOf(cart)->SetState(S::psFading);
    fControl->SetOnAirMode(M::oamPFL);
    EXPECT_EQ(fControl->GetOnAirMode(), M::oamPFL) << "a fading cart does not hold the lock";
    // The mode is oamPFL by now, so this time it is coLockPFL that refuses the change.
    PlayerOf(cart)->SetState(S::psPlaying);
    fControl->SetOnAirMode(M::oamOffAir);
    EXPECT_EQ(fControl->GetOnAirMode(), M::oamPFL);
    // With the options cleared the change goes through although the cart is still playing: the
    // lock needs both the option and a playing cart.
    fControl->SetOptions({});
    fControl->SetOnAirMode(M::oamOffAir);
    EXPECT_EQ(fControl->GetOnAirMode(), M::oamOffAir);

    // Drops the announcements of the changes above, so that what is left comes from setting the
    // same mode again. Both fields of that message then hold the same mode.
    Forget();
    fControl->SetOnAirMode(M::oamOffAir);
    const QString offAir = QString::number(int(M::oamOffAir));
    EXPECT_EQ(Received(QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE")),
              (std::vector<QStringList>{{offAir, offAir}}))
        << "the same mode again stops the players as any change does";
    EXPECT_EQ(Received(QStringLiteral("CARTWALLCONTROL_CHANGE")), (std::vector<QStringList>{{"1"}}));
}

TEST_F(CartwallControlTest, ANumberedCommandGoesToThatCartOfTheActivePage) {
    MakeCartwall();
    const auto first = AddCart(QStringLiteral("1"), 0, 0);
    const auto third = AddCart(QStringLiteral("3"), 2, 0);
    Command(QStringLiteral("CARTWALL 3 START"));
    EXPECT_EQ(PlayerOf(third)->TakeCalls(), QStringList{}) << "no page is active yet";

    fControl->SetActivePage(fPage);
    // None of these may reach a player: a number without a command, one followed by nothing or by
    // a second blank, a word for a number, small letters, a cell without a cart, and a number too
    // large for 32 bits. TakeCalls below proves it, as it lists the two valid commands and nothing
    // else.
    for (const char* ignored : {"CARTWALL 3", "CARTWALL 3 ", "CARTWALL 3  START", "CARTWALL X START",
                                "cartwall 3 START", "CARTWALL 2 START", "CARTWALL 99999999999 START"})
        Command(QString::fromLatin1(ignored));
    Command(QStringLiteral("CARTWALL 3 START"));
    // What follows the number and one blank is passed on whole, including the blank inside it.
    Command(QStringLiteral("CARTWALL 3 VOLUME 50%"));
    EXPECT_EQ(PlayerOf(third)->TakeCalls(), (QStringList{"Command START", "Command VOLUME 50%"}));
    EXPECT_EQ(PlayerOf(first)->TakeCalls(), QStringList{});

    // Without numbering every cart has number 0, so 3 finds nobody and 0 finds the first cart in
    // the list.
    fControl->SetNumbering(TCartwallNumbering::cnNone);
    Command(QStringLiteral("CARTWALL 3 START"));
    Command(QStringLiteral("CARTWALL 0 START"));
    EXPECT_EQ(PlayerOf(first)->TakeCalls(), QStringList{"Command START"}) << "every cart has number 0";
    EXPECT_EQ(PlayerOf(third)->TakeCalls(), QStringList{});
}

TEST_F(CartwallControlTest, PageCommandsReachTheActivePageOrEveryPage) {
    MakeCartwall();
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    fPage->SetSequence(fInstance->GetFactory().CreateStrings());
    const IStringsPtr sequence = fInstance->GetFactory().CreateStrings();
    sequence->Add(CartwallItemID(a));
    // CARTWALL NEXT works on the sequence of the active page, so the cart has to be in it to be
    // clicked.
    fPage->SetSequence(sequence);
    const ICartwallPageControlPtr other = fControl->CreatePage();
    fControl->GetPages()->Add(other);
    const auto onOther = CreateObject<TAudioCartwallItem>(fInstance, NewItem(QStringLiteral("O")));
    other->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(onOther));
    // Players belong to pages, so this one is asked of the other page, not taken from PlayerOf.
    const auto otherPlayer =
        std::dynamic_pointer_cast<TTestCartPlayer>(other->GetPlayerControlOfItem(onOther));
    Settle();

    Command(QStringLiteral("CARTWALL NEXT"));
    EXPECT_EQ(PlayerOf(a)->TakeCalls(), QStringList{}) << "no active page";
    fControl->SetActivePage(fPage);
    Command(QStringLiteral("CARTWALL NEXT"));
    EXPECT_EQ(PlayerOf(a)->TakeCalls(), QStringList{"Click"});
    // The two ALL commands reach the players of both pages, though only fPage is active.
    Command(QStringLiteral("CARTWALL STOP ALL"));
    Command(QStringLiteral("CARTWALL FADEOUT ALL"));
    EXPECT_EQ(PlayerOf(a)->TakeCalls(), (QStringList{"StopOrFadeOut", "FadeOut"}));
    EXPECT_EQ(otherPlayer->TakeCalls(), (QStringList{"StopOrFadeOut", "FadeOut"}));

    // The page object lives on in fPage and was the active one; being out of the list is enough
    // for the command to pass it by.
    fControl->GetPages()->Remove(fPage);
    Command(QStringLiteral("CARTWALL NEXT"));
    EXPECT_EQ(PlayerOf(a)->TakeCalls(), QStringList{}) << "the active page is no longer listed";
}

TEST_F(CartwallControlTest, APageWithAPlayingCartStaysInTheList) {
    MakeCartwall();
    const auto cart = AddCart(QStringLiteral("A"), 0, 0);
    const ICartwallPageControlListPtr pages = fControl->GetPages();
    Observe(pages);
    Observe(fControl);
    PlayerOf(cart)->SetState(S::psPlaying);
    Forget();
    // Delete reports the refusal by its result, whereas Remove and Clear simply leave the page
    // where it is.
    EXPECT_FALSE(pages->Delete(0));
    pages->Remove(fPage);
    pages->Clear();
    EXPECT_EQ(pages->GetCount(), 1);

    // A change of a page travels upwards: the list announces it and then the control, whose
    // message names the page by its object ID.
    fPage->SetCaption(QStringLiteral("renamed"));
    const QString pageID = QString::number(std::dynamic_pointer_cast<IObservable>(fPage)->GetObjectID());
    EXPECT_FALSE(Received(QStringLiteral("CARTWALLPAGELIST_PAGECHANGE")).empty());
    const auto pageChanges = Received(QStringLiteral("CARTWALLCONTROL_PAGECHANGE"));
    // Has to stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(pageChanges.empty());
    EXPECT_EQ(pageChanges.back(), QStringList{pageID});
    Forget();

    // Once the cart has stopped the same Remove succeeds, and the control announces the change of
    // its list exactly once.
    PlayerOf(cart)->SetState(S::psStopped);
    pages->Remove(fPage);
    EXPECT_EQ(pages->GetCount(), 0);
    EXPECT_FALSE(Received(QStringLiteral("CARTWALLPAGELIST_CHANGE")).empty());
    EXPECT_EQ(Received(QStringLiteral("CARTWALLCONTROL_PAGELISTCHANGE")).size(), std::size_t(1));
}

TEST_F(CartwallControlTest, ADesktopsPageListKeepsThePagesThatHaveFiles) {
    MakeCartwall();
    const QString first = SavedPage(QStringLiteral("first.kcp"), QStringLiteral("First"));
    const QString second = SavedPage(QStringLiteral("second.kcp"), QStringLiteral("Second"));
    const auto playing = AddCart(QStringLiteral("Playing"), 0, 0);
    PlayerOf(playing)->SetState(S::psPlaying);
    const ICartwallPageControlPtr idle = fControl->CreatePage();
    idle->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(
        CreateObject<TAudioCartwallItem>(fInstance, NewItem("Idle"))));
    fControl->GetPages()->Add(idle);

    // The second file does not exist and is skipped. The Other element names the first file again
    // but is ignored, or "First" would show up twice below.
    const auto document = CreateXMLDocFromXML(
        QStringLiteral("<CartwallPages><CartwallPage Filename=\"%1\" /><CartwallPage Filename=\"%2\" />"
                       "<Other Filename=\"%1\" /><CartwallPage Filename=\"%3\" /></CartwallPages>")
            .arg(first, fFolder.filePath(QStringLiteral("missing.kcp")), second));
    // Loading replaces the list: the idle page goes, the page with the playing cart stays in
    // front, and the pages from the files follow in document order.
    fControl->LoadPageListFromXML(document->GetDocumentElement());
    EXPECT_EQ(PageCaptions(), (QStringList{"Playing", "First", "Second"}));

    const auto out = CreateXMLDoc();
    EXPECT_EQ(fControl->SavePageListAsXML(out)->GetXML(false),
              QStringLiteral("<CartwallPages><CartwallPage Filename=\"%1\"/><CartwallPage Filename=\"%2\"/>"
                             "</CartwallPages>")
                  .arg(first, second))
        << "the page without a file is left out";
    PlayerOf(playing)->SetState(S::psStopped);
    // With nothing playing the old pages all go. The list then stays empty, unlike that of a new
    // control, which starts with one empty page.
    fControl->LoadPageListFromXML(
        CreateXMLDocFromXML(QStringLiteral("<CartwallPages />"))->GetDocumentElement());
    EXPECT_EQ(fControl->GetPages()->GetCount(), 0) << "an empty list is not refilled";
    EXPECT_EQ(fControl->SavePageListAsXML(out)->GetXML(false), "<CartwallPages/>");
}

TEST_F(CartwallControlTest, AnnouncesEachCellWhosePlayerStateChangesOnTheActivePage) {
    MakeCartwall(2, 1);
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    // Set before the page becomes active, so the first announcement for cell 1 leads from psEmpty
    // straight to psPlaying.
    PlayerOf(a)->SetState(S::psPlaying);
    const ICartwallPageControlPtr other = fControl->CreatePage();
    fControl->GetPages()->Add(other);
    const auto onOther = CreateObject<TAudioCartwallItem>(fInstance, NewItem(QStringLiteral("O")));
    other->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(onOther));
    Observe(fControl);
    Settle();

    const QString onAir = QString::number(int(M::oamOnAir));
    const auto n = [](S iState) { return QString::number(int(iState)); };
    const auto id = [](const IObservablePtr& iObject) { return QString::number(iObject->GetObjectID()); };
    fControl->SetActivePage(fPage);
    // The fields are the cell number, the state before and after, the object IDs of the cart and
    // its playlist item, and the on-air mode.
    EXPECT_EQ(Received(QStringLiteral("CARTWALL_PLAYERSTATECHANGE")),
              (std::vector<QStringList>{
                  {"1", n(S::psEmpty), n(S::psPlaying), id(a), id(a->GetPlaylistItem()), onAir},
                  {"2", n(S::psEmpty), n(S::psStopped), id(b), id(b->GetPlaylistItem()), onAir}}));
    Forget();
    PlayerOf(b)->SetState(S::psPaused);
    EXPECT_EQ(Received(QStringLiteral("CARTWALL_PLAYERSTATECHANGE")),
              (std::vector<QStringList>{
                  {"2", n(S::psStopped), n(S::psPaused), id(b), id(b->GetPlaylistItem()), onAir}}))
        << "a player's change reaches the control through its page";
    Forget();
    fControl->SetActivePage(other);
    // Changing the page compares cell by cell: cell 1 goes from A's psPlaying to the psStopped of
    // O, and cell 2, paused until now, has no cart on the new page and so reports psEmpty with 0
    // for both IDs.
    EXPECT_EQ(Received(QStringLiteral("CARTWALL_PLAYERSTATECHANGE")),
              (std::vector<QStringList>{
                  {"1", n(S::psPlaying), n(S::psStopped), id(onOther), id(onOther->GetPlaylistItem()), onAir},
                  {"2", n(S::psPaused), n(S::psEmpty), "0", "0", onAir}}));
    TPlayerStateArray states;
    fControl->GetActivePagePlayerStates(states);
    EXPECT_EQ(states, (TPlayerStateArray{S::psEmpty, S::psStopped, S::psEmpty}));
}

} // namespace
