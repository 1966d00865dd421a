/*
 * Drives a player through its operations on an audio output that moves when the test renders it,
 * and checks the states, messages and commands that result. A test usually loads an item of
 * generated silence, calls the player directly or sends it a command text, renders some seconds
 * and settles, so that queued messages have arrived before it looks. The Take helpers hand over
 * what has gathered since they were last called, so a test that cares about one phase empties them
 * first. Loops that need a fresh player per round replace it at the top.
 */
#include "Playout/PlayerControlFixtures.h"

#include "Classes/TestSupport.h"

#include "Playout/SourceControls/SourceLiquidator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using T = TCuePositionType;

// A player of the base class: no runtime options until the test allows one.
class TBarePlayerControl final : public TPlayerControl {
    ONDALIS_OBJECT(TBarePlayerControl, TPlayerControl)
public:
    // The command ID is the address that command texts for this player begin with, as in "BARE 1
    // OPTION loopaudio ON".
    explicit TBarePlayerControl(IInstanceDataPtr iInstance) : TPlayerControl(std::move(iInstance), 0) {
        fCommandID = QStringLiteral("BARE 1");
    }
    int GetPlaybackControlIndex() override { return 0; }
    // Adds one option to the set that command texts may switch. The change is made under the
    // player's update lock, as the set belongs to the live player.
    void AllowOption(TPlayerControlOption iOption) {
        TUpdateLocker lock(*this);
        fRuntimeOptions.Include(iOption);
    }

protected:
    QString DoGetDeviceConfigID() override { return QStringLiteral("Bare"); }
    void RegisterDevices() override {}
};

class PlayerControlTest : public PlayerControlFixture {
protected:
    PlayerControlTest() { fPlayer = NewPlayer(); }

    // SetBytes replaces the generated silence with text that has no audio header, so the item
    // itself is valid and the failure comes when its source is built.
    IPlaylistItemPtr NewBadItem() {
        const auto item = NewItem(1, QStringLiteral("Broken"));
        item->SetBytes(QByteArray("this is no audio"));
        return item;
    }
    // Opens synchronously: the player has left the loading stage when this returns, and the caller
    // may start it at once.
    void Load(double iSeconds = 3) { fPlayer->DoOpen(NewItem(iSeconds), false, nullptr); }
    // SetOptions takes the whole set, so the current one is read, changed in one place and written
    // back. The other options keep their values.
    void SetOption(TOption iOption, bool iOn) {
        TPlayerControlOptions options = fPlayer->GetOptions();
        if (iOn)
            options.Include(iOption);
        else
            options.Exclude(iOption);
        fPlayer->SetOptions(options);
    }
};

// One pass through eleven transitions. Each expected line is "old>new", so a skipped or repeated
// state shows up as a differing list and not just as a wrong final state.
TEST_F(PlayerControlTest, TheElementaryOperationsMoveThroughTheStatesAndAnnounceEachChangeOnce) {
    const auto item = NewItem(3);
    fPlayer->DoOpen(item, false, nullptr);
    EXPECT_EQ(fPlayer->GetItem(), item);
    ASSERT_TRUE(fPlayer->GetOnAirSourceControl());
    EXPECT_EQ(fPlayer->GetOnAirSourceControl()->GetItem(), item);
    EXPECT_TRUE(fPlayer->DoStart());
    Render(0.5);
    EXPECT_TRUE(fPlayer->DoPause());
    EXPECT_TRUE(fPlayer->DoStart());
    // Nothing is rendered between the fade and the stop, so the fade cannot run out by itself and
    // "Fading>Stopped" comes from DoStop.
    fPlayer->DoFadeOut();
    fPlayer->DoStop();
    fPlayer->DoReset();
    // The second round starts from Loaded, which DoReset restored, and reaches Stopped by way of
    // Paused. That makes it the case of a stop that has nothing left to silence.
    EXPECT_TRUE(fPlayer->DoStart());
    EXPECT_TRUE(fPlayer->DoPause());
    fPlayer->DoStop();
    fPlayer->DoClose();
    Settle();
    EXPECT_EQ(TakeStates(), (TLines{"Empty>Loaded", "Loaded>Playing", "Playing>Paused", "Paused>Playing",
                                    "Playing>Fading", "Fading>Stopped", "Stopped>Loaded", "Loaded>Playing",
                                    "Playing>Paused", "Paused>Stopped", "Stopped>Empty"}));
    // Stopping a paused player announces no second stop: the pause did.
    EXPECT_EQ(TakeEvents(), (TLines{"START", "STOP", "START", "STOP", "START", "STOP"}));
    EXPECT_FALSE(fPlayer->GetItem());
    EXPECT_FALSE(fPlayer->GetOnAirSourceControl());
    // The start message carries the player's type in field 0 and the item in field 3. The list is
    // asserted not to be empty first, as the next lines index it.
    const auto starts = MessagesOfType(cPlayerControlStart);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(int(TPlayerType(starts[0]->GetData(0).toInt())), int(TPlayerType::ptOrdinaryPlayer));
    EXPECT_EQ(starts[0]->GetData(3).value<IPlaylistItemPtr>(), item);
}

// A one-second item is rendered for 1.2 seconds, so its end lies inside the rendered stretch. The
// STOP event belongs to that end. The later DoStop changes the state from EOF to Stopped but adds
// no second STOP, which is why exactly one stop message is expected.
TEST_F(PlayerControlTest, AnItemThatEndsLeavesThePlayerAtEOFFromWhereItStopsSilentlyAndRewinds) {
    Load(1);
    fPlayer->DoStart();
    Render(1.2);
    Settle();
    EXPECT_EQ(fPlayer->GetState(), TState::psEOF);
    fPlayer->DoStop();
    fPlayer->DoReset();
    Settle();
    EXPECT_EQ(TakeStates(),
              (TLines{"Empty>Loaded", "Loaded>Playing", "Playing>EOF", "EOF>Stopped", "Stopped>Loaded"}));
    EXPECT_EQ(TakeEvents(), (TLines{"START", "STOP"}));
    const auto stops = MessagesOfType(cPlayerControlStop);
    ASSERT_EQ(stops.size(), 1u);
    // The stop message has a number in field 3, here required not to be negative, and the item in
    // field 4.
    EXPECT_GE(stops[0]->GetData(3).toDouble(), 0.0);
    EXPECT_TRUE(stops[0]->GetData(4).value<IPlaylistItemPtr>());
}

// Tries the operations first on an empty and then on a loaded player. DoStart and DoPause report a
// refusal by returning false. The others return nothing, so their having no effect is seen in the
// single transition and the empty event list at the end.
TEST_F(PlayerControlTest, OperationsThatDoNotFitTheStateDoNothing) {
    EXPECT_FALSE(fPlayer->DoStart()) << "empty";
    EXPECT_FALSE(fPlayer->DoPause());
    fPlayer->DoStop();
    fPlayer->DoReset();
    fPlayer->DoFadeOut();
    const auto item = NewItem(3);
    fPlayer->DoOpen(item, false, nullptr);
    EXPECT_FALSE(fPlayer->DoPause()) << "loaded";
    fPlayer->DoStop();
    fPlayer->DoReset();
    fPlayer->DoFadeOut();
    fPlayer->DoOpen(NewItem(2, QStringLiteral("Other")), false, nullptr);
    EXPECT_EQ(fPlayer->GetItem(), item) << "a loaded player loads nothing else";
    Settle();
    EXPECT_EQ(TakeStates(), TLines{"Empty>Loaded"});
    EXPECT_TRUE(TakeEvents().empty());
}

// Both ways of loading must end in the same states, but the asynchronous one also passes through
// Loading on each attempt. A player in Error takes a new item without being closed or reset first.
TEST_F(PlayerControlTest, AFailedLoadLeavesAnErrorWithItsTextAndTheNextLoadIsAccepted) {
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        ReplacePlayer();
        // Drops whatever replacing the player announced, so that the list compared below starts
        // with this round's first open.
        TakeStates();
        fPlayer->DoOpen(NewBadItem(), async, nullptr);
        ASSERT_TRUE(WaitForState(TState::psError));
        EXPECT_EQ(fPlayer->GetState(), TState::psError);
        EXPECT_FALSE(fPlayer->GetErrorMessage().isEmpty());
        EXPECT_FALSE(fPlayer->GetOnAirSourceControl());
        fPlayer->DoOpen(NewItem(2), async, nullptr);
        ASSERT_TRUE(WaitForState(TState::psLoaded));
        Settle();
        const TLines expected =
            async ? TLines{"Empty>Loading", "Loading>Error", "Error>Loading", "Loading>Loaded"}
                  : TLines{"Empty>Error", "Error>Loaded"};
        EXPECT_EQ(TakeStates(), expected);
        // Closing the loaded player announces one more transition. The player is released, the
        // messages are settled and the list is emptied, or that line would turn up in the next
        // round.
        fPlayer->DoClose();
        fPlayer.reset();
        Settle();
        TakeStates();
    }
}

// Forces the order of events that matters: the first item's build finishes after the player was
// closed and while a second load is under way. Gated items hold their build until Open is called,
// so the order does not depend on timing.
TEST_F(PlayerControlTest, APlayerClosedWhileItsItemIsBuiltEndsEmptyAndDropsTheLateResult) {
    // The player's lock is the test's, so the test sees when the first build's report waits
    // for the player.
    const auto lock = std::make_shared<TMutex>();
    ReplacePlayer(lock);
    const auto first = NewGatedItem(3, QStringLiteral("First"));
    const auto second = NewGatedItem(3, QStringLiteral("Second"));
    fPlayer->DoOpen(first, true, nullptr);
    EXPECT_EQ(fPlayer->GetState(), TState::psLoading);
    ASSERT_TRUE(first->WaitUntilEntered());
    Settle();
    {
        // While the test holds the player's lock, the first build can finish but cannot deliver
        // its result. One waiting thread on the mutex is the proof that the report has got that
        // far.
        TUpdateObject::TUpdateLocker update(*fPlayer);
        fPlayer->DoClose();
        EXPECT_EQ(fPlayer->GetState(), TState::psEmpty);
        EXPECT_FALSE(fPlayer->GetItem());
        first->Open();
        ASSERT_TRUE(WaitUntil([&] { return lock->WaitingThreads() == 1; })) << "the first build reports";
        // Its report arrives while the second build runs: it must not pass for the second's.
        fPlayer->DoOpen(second, true, nullptr);
        ASSERT_TRUE(second->WaitUntilEntered());
    }
    // The lock is free again, so the first build's report has now been handled. The player must
    // still be loading and have no source control: taking the late result would have made it
    // Loaded with the wrong item.
    Settle();
    EXPECT_EQ(fPlayer->GetState(), TState::psLoading);
    EXPECT_FALSE(fPlayer->GetOnAirSourceControl());

    second->Open();
    ASSERT_TRUE(WaitForState(TState::psLoaded));
    ASSERT_TRUE(fPlayer->GetOnAirSourceControl());
    EXPECT_EQ(fPlayer->GetOnAirSourceControl()->GetItem(), second);
    EXPECT_EQ(fPlayer->GetItem(), second);
    Settle();
    EXPECT_EQ(TakeStates(), (TLines{"Empty>Loading", "Loading>Empty", "Empty>Loading", "Loading>Loaded"}));
}

// A composite command such as Start/Pause means something different in each state. For each state
// the test brings a new player there, then sends the composites and compares what arrives at the
// owner.
TEST_F(PlayerControlTest, CompositeCommandsAreResolvedByTheStateBeforeTheOwnerGetsThem) {
    using C = TCommand;
    // One row holds a state, the steps that reach it from an empty player, and the plain command
    // that each composite must turn into there. The initializers below are positional, so the
    // order of the fields matters.
    struct TCase {
        TState State;
        std::function<void()> Reach;
        C StartPause, PauseStop, StartPauseStop, StartStop, StartFadeOut;
    };
    const auto play = [this] {
        Load();
        fPlayer->DoStart();
    };
    // Read a row as the answers of one state: while playing, Start/Pause and Pause/Stop both
    // become Pause, Start/Stop becomes Stop and Start/FadeOut becomes FadeOut. Paused and Stopped
    // differ in three columns, for example Start/Stop gives Stop when paused but Start when
    // stopped.
    const TCase cases[] = {
        {TState::psEmpty, [] {}, C::pcStart, C::pcStop, C::pcStart, C::pcStart, C::pcStart},
        {TState::psLoaded, [this] { Load(); }, C::pcStart, C::pcStop, C::pcStart, C::pcStart, C::pcStart},
        {TState::psPlaying, play, C::pcPause, C::pcPause, C::pcPause, C::pcStop, C::pcFadeOut},
        {TState::psFading,
         [&] {
             play();
             fPlayer->DoFadeOut();
         },
         C::pcStart, C::pcStop, C::pcStop, C::pcStart, C::pcStart},
        {TState::psEOF,
         [this] {
             // Half a second of audio and 0.7 seconds of rendering take the player past the item's
             // end.
             Load(0.5);
             fPlayer->DoStart();
             Render(0.7);
             Settle();
         },
         C::pcPause, C::pcStop, C::pcStop, C::pcStop, C::pcFadeOut},
        {TState::psError, [this] { fPlayer->DoOpen(NewBadItem(), false, nullptr); }, C::pcStart, C::pcStop,
         C::pcStop, C::pcStop, C::pcFadeOut},
        {TState::psPaused,
         [&] {
             play();
             fPlayer->DoPause();
         },
         C::pcStart, C::pcStop, C::pcStart, C::pcStop, C::pcFadeOut},
        {TState::psStopped,
         [&] {
             play();
             fPlayer->DoStop();
         },
         C::pcStart, C::pcStop, C::pcStop, C::pcStart, C::pcStart},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(TEnum<TState>::ToKey(c.State).toStdString());
        // Commands have to be carried out while the state is being reached. After that they are
        // just recorded, so all eight commands below meet the same state and no answer depends on
        // the one before it.
        fPerformCommands = true;
        ReplacePlayer();
        c.Reach();
        ASSERT_EQ(fPlayer->GetState(), c.State);
        fPerformCommands = false;
        // Discards the commands recorded on the way to the state, which are not part of the
        // comparison.
        TakeCommands();
        for (const C command : {C::pcStartPause, C::pcPauseStop, C::pcStartPauseStop, C::pcStartStop,
                                C::pcStartFadeOut, C::pcPFLOnOff, C::pcStart, C::pcClose})
            fPlayer->ExecutePlayerCommand(command);
        // The last three entries are the same in each state: none of the rows pre-listens, so the
        // PFL toggle becomes PFLOn, while Start and Close are plain commands and pass unchanged.
        EXPECT_EQ(TakeCommands(), (std::vector<C>{c.StartPause, c.PauseStop, c.StartPauseStop, c.StartStop,
                                                  c.StartFadeOut, C::pcPFLOn, C::pcStart, C::pcClose}));
        EXPECT_EQ(fPlayer->GetState(), c.State) << "resolving changes nothing by itself";
        fPlayer->DoClose();
    }
}

// Each row sets a starting volume, sends one text and reads the volume back in decibels. Rows that
// expect their own starting value are texts that must be ignored: a division by zero, a word in
// the wrong case, another player's address or a stray space.
TEST_F(PlayerControlTest, VolumeCommandsSetTheVolumeInDecibels) {
    struct TCase {
        const char* Text;
        float Before, Expected;
    };
    // A plain percentage is an amplitude: 50% is 20*log10(0.5) = -6.02 dB, and zero or less gives
    // -999. A signed one is added to the present amplitude: -6.0206 dB is 0.5, plus 0.1 is 0.6,
    // hence -4.44. A fraction is scaled into a range: 64/127 is 0.504, so "dB" without limits
    // gives -60 + 60 * 0.504 = -29.76, and with -40 and 10 it gives -40 + 50 * 0.504 = -14.80.
    // With "%/0/50" it is 25.2%, or -11.97 dB.
    const TCase cases[] = {
        {"PLAYER 1-1 VOLUME 50%", 0, -6.02f},
        {"PLAYER 1-1 VOLUME 0%", 0, -999},
        {"PLAYER 1-1 VOLUME -20%", 0, -1.94f},
        {"PLAYER 1-1 VOLUME -150%", 0, -999},
        {"PLAYER 1-1 VOLUME +10%", -6.0206f, -4.44f},
        {"PLAYER 1-1 VOLUME -6.5", 0, -6.5f},
        {"PLAYER 1-1 VOLUME -6,5", 0, -6.5f},
        {"PLAYER 1-1 VOLUME 3", -10, 3},
        {"PLAYER 1-1 VOLUME 64/127/dB", 0, -29.76f},
        {"PLAYER 1-1 VOLUME 64/127/%/0/50", 0, -11.97f},
        {"PLAYER 1-1 VOLUME 64/127/dB/-40/10", 0, -14.80f},
        // The fader law: between 0.5 (-20 dB) and 1 (0 dB).
        {"PLAYER 1-1 VOLUME 64/127", 0, -19.84f},
        {"PLAYER 1-1 VOLUME 127/127", -10, 0},
        {"PLAYER 1-1 VOLUME 3/0", -10, -10},
        {"PLAYER 1-1 VOLUME 3/0/dB", -10, -10},
        {"PLAYER 1-1 volume 50%", -10, -10},
        {"PLAYER 1-10 VOLUME 50%", -10, -10},
        {"PLAYER 2-1 VOLUME 50%", -10, -10},
        {"PLAYER 1-1 VOLUME 50 %", -10, -10},
    };
    Load();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        fPlayer->SetVolume(c.Before);
        Execute(QString::fromUtf8(c.Text));
        EXPECT_NEAR(fPlayer->GetVolume(), c.Expected, 0.01);
    }
    // The last row leaves the player at -10, so the source control must show that value too.
    EXPECT_NEAR(fPlayer->GetOnAirSourceControl()->GetVolume(), -10, 0.01) << "the source control follows";
}

// Goes through the whole path from a text to its effect. The first half sends state commands, the
// second switches options, where the option's name is matched in any case but the words around it
// are not.
TEST_F(PlayerControlTest, CommandTextsRunTheCommandOfTheirWordAndSwitchRuntimeOptions) {
    Load();
    Execute(QStringLiteral("PLAYER 1-1 START/PAUSE"));
    EXPECT_EQ(fPlayer->GetState(), TState::psPlaying);
    Execute(QStringLiteral("PLAYER 1-1 START/PAUSE"));
    EXPECT_EQ(fPlayer->GetState(), TState::psPaused);
    Execute(QStringLiteral("PLAYER 1-1 stop"));
    EXPECT_EQ(fPlayer->GetState(), TState::psPaused) << "words are case-sensitive";
    Execute(QStringLiteral("PLAYER 1-1 STOP"));
    EXPECT_EQ(fPlayer->GetState(), TState::psStopped);

    Execute(QStringLiteral("PLAYER 1-1 OPTION loopaudio ON"));
    EXPECT_TRUE(fPlayer->GetOptions().Contains(TOption::poLoopAudio)) << "the name in any case";
    EXPECT_TRUE(fPlayer->GetOnAirSourceControl()->GetOptions().Contains(TSourceControlOption::scoLoop));
    Execute(QStringLiteral("PLAYER 1-1 OPTION LoopAudio ON/OFF"));
    EXPECT_FALSE(fPlayer->GetOptions().Contains(TOption::poLoopAudio));
    // LoopAudio is off at this point and both texts ask for it to be on, so a text that was
    // accepted in spite of its lower-case word would be noticed.
    Execute(QStringLiteral("PLAYER 1-1 option loopaudio ON"));
    Execute(QStringLiteral("PLAYER 1-1 OPTION loopaudio on"));
    EXPECT_FALSE(fPlayer->GetOptions().Contains(TOption::poLoopAudio)) << "OPTION and ON are not";
    Execute(QStringLiteral("PLAYER 1-1 OPTION Logging OFF"));
    EXPECT_FALSE(fPlayer->GetOptions().Contains(TOption::poLogging));

    // The same text is sent before and after the option is allowed. That shows it is the set of
    // runtime options that decides, and not the text or the option itself.
    const auto bare = CreateObject<TBarePlayerControl>(fInstance);
    Execute(QStringLiteral("BARE 1 OPTION loopaudio ON"));
    EXPECT_FALSE(bare->GetOptions().Contains(TOption::poLoopAudio)) << "not a runtime option";
    bare->AllowOption(TOption::poLoopAudio);
    Execute(QStringLiteral("BARE 1 OPTION loopaudio ON"));
    EXPECT_TRUE(bare->GetOptions().Contains(TOption::poLoopAudio));
}

// The one-second item is pre-listened for 1.2 seconds. In both rounds the source control stops and
// rewinds at its end. What differs is whether the player then leaves pre-listen, which also
// decides if the remote controller's count drops back from 1 to 0.
TEST_F(PlayerControlTest, APreListenedItemAtItsEndStaysInPreListenUnlessAutoStopPFLIsSet) {
    for (const bool autoStop : {false, true}) {
        SCOPED_TRACE(autoStop ? "AutoStopPFL" : "without AutoStopPFL");
        ReplacePlayer();
        SetOption(TOption::poAutoStopPFL, autoStop);
        Load(1);
        TakeCommands();
        TakeEvents();
        fPlayer->SetPFL(true);
        EXPECT_EQ(TakeCommands(), (std::vector<TCommand>{TCommand::pcPFLOn, TCommand::pcReset}));
        EXPECT_TRUE(fPlayer->GetPFL());
        EXPECT_EQ(fInstance->GetRemoteController()->GetPFLCount(), 1);
        const ISourceControlPtr pfl = fPlayer->GetPFLSourceControl();
        EXPECT_TRUE(pfl->IsPlaying());
        EXPECT_EQ(fPlayer->GetState(), TState::psLoaded) << "pre-listen is beside the state";
        EXPECT_FALSE(fPlayer->DoStart()) << "no start while pre-listening";
        Render(1.2);
        Settle();
        EXPECT_EQ(fPlayer->GetPFL(), !autoStop);
        EXPECT_FALSE(pfl->IsPlaying());
        EXPECT_NEAR(pfl->GetPosition(), 0, 0.01) << "rewound";
        EXPECT_EQ(fInstance->GetRemoteController()->GetPFLCount(), autoStop ? 0 : 1);
        Settle();
        EXPECT_EQ(TakeEvents(), autoStop ? (TLines{"PFLON", "PFLOFF"}) : TLines{"PFLON"});
        // Without AutoStopPFL the player is still in pre-listen here, so closing has to give its
        // share of the count back. With it the count is 0 already and must not fall below that.
        fPlayer->DoClose();
        EXPECT_FALSE(fPlayer->GetPFL());
        EXPECT_EQ(fInstance->GetRemoteController()->GetPFLCount(), 0) << "closing ends pre-listen";
    }
}

// The first attempt is refused without an error, so the flag is what has to be checked. Once the
// option is set, the same call succeeds and pre-listen begins near the end of the item, at its
// length less the instance's end monitor duration, while the on-air state stays Playing.
TEST_F(PlayerControlTest, PreListenWhilePlayingNeedsIndependentPFLAndThenMonitorsTheEnd) {
    Load(30);
    fPlayer->DoStart();
    fPlayer->DoSetPFL(true);
    EXPECT_FALSE(fPlayer->GetPFL());
    SetOption(TOption::poIndependentPFL, true);
    fPlayer->DoSetPFL(true);
    EXPECT_TRUE(fPlayer->GetPFL());
    EXPECT_EQ(fPlayer->GetState(), TState::psPlaying);
    EXPECT_NEAR(fPlayer->GetPFLSourceControl()->GetPosition(), 30 - fInstance->GetEndMonDuration(), 0.05);
    EXPECT_TRUE(fPlayer->GetPFLSourceControl()->IsPlaying());
    // The toggle meets a player in pre-listen and therefore turns it off, without touching
    // playback on air.
    fPlayer->ExecutePlayerCommand(TCommand::pcPFLOnOff);
    EXPECT_FALSE(fPlayer->GetPFL());
    EXPECT_EQ(fPlayer->GetState(), TState::psPlaying);
}

TEST_F(PlayerControlTest, PreListenWithoutAnItemFailsWithItsReason) {
    try {
        fPlayer->GetPFLSourceControl();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error opening PFL source: No item"));
    }
}

// In both rounds the player is Fading when the test looks, so the state alone cannot tell them
// apart. The automatic fade starts at 1 second, would last until 6, and the StartNext marker is at
// 8, so at 1.1 seconds the player still counts as active. A fade asked for by hand ends that at
// once.
TEST_F(PlayerControlTest, OnlyAnAutomaticFadeLeavesThePlayerActiveUntilItsStartNextPoint) {
    SetOption(TOption::poAutoFadeOut, true);
    // Longer than the test renders: the fade is still running when the test looks.
    fPlayer->SetFadeDuration(5);
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual fade" : "fade at the FadeOut marker");
        const auto item = NewItem(10);
        item->SetCuePosition(T::ptFadeOut, 1);
        item->SetCuePosition(T::ptStartNext, 8);
        fPlayer->DoOpen(item, false, nullptr);
        fPlayer->DoStart();
        EXPECT_TRUE(fPlayer->IsActive());
        if (manual)
            fPlayer->DoFadeOut();
        Render(1.1);
        Settle();
        EXPECT_EQ(fPlayer->GetState(), TState::psFading);
        EXPECT_EQ(fPlayer->IsActive(), !manual);
        fPlayer->DoClose();
        EXPECT_FALSE(fPlayer->IsActive());
    }
}

// Covers both orders. Settings made before loading must be given to source controls when they come
// into being, and later changes must reach the controls that already exist, the on-air one as well
// as the pre-listen one.
TEST_F(PlayerControlTest, ThePlayersSettingsReachItsSourceControls) {
    fPlayer->SetVolume(-6);
    fPlayer->SetFadeDuration(2);
    fPlayer->SetEOFWarning(5);
    SetOption(TOption::poHookMode, true);
    SetOption(TOption::poLogging, false);
    Load();
    const ISourceControlPtr onAir = fPlayer->GetOnAirSourceControl();
    EXPECT_FLOAT_EQ(onAir->GetVolume(), -6);
    EXPECT_DOUBLE_EQ(onAir->GetFadeDuration(), 2);
    EXPECT_DOUBLE_EQ(onAir->GetEOFWarning(), 5);
    EXPECT_TRUE(onAir->GetOptions().Contains(TSourceControlOption::scoHookMode));
    EXPECT_FALSE(onAir->GetOptions().Contains(TSourceControlOption::scoLogging));
    EXPECT_TRUE(fPlayer->GetHookMode());
    const ISourceControlPtr pfl = fPlayer->GetPFLSourceControl();
    fPlayer->SetVolume(-3);
    fPlayer->SetAutoFadeOut(true);
    EXPECT_FLOAT_EQ(onAir->GetVolume(), -3);
    EXPECT_FLOAT_EQ(pfl->GetVolume(), -3);
    EXPECT_DOUBLE_EQ(pfl->GetFadeDuration(), 2);
    EXPECT_TRUE(onAir->GetOptions().Contains(TSourceControlOption::scoAutoFadeOut));
    EXPECT_TRUE(pfl->GetOptions().Contains(TSourceControlOption::scoHookMode));
}

// With ten seconds of audio and a warning of three, the limit is at 7.0 seconds. The two looks are
// taken on either side of it, at 6.9 and at 7.1. The events are emptied in between, so the warning
// is shown to come with the crossing.
TEST_F(PlayerControlTest, ThePlayerWarnsOnceItsItemIsWithinTheEOFWarningOfItsEnd) {
    fPlayer->SetEOFWarning(3);
    Load(10);
    EXPECT_FALSE(fPlayer->IsAfterEOFWarning()) << "loaded";
    fPlayer->DoStart();
    Render(6.9);
    Settle();
    EXPECT_FALSE(fPlayer->IsAfterEOFWarning());
    TakeEvents();
    Render(0.2);
    Settle();
    EXPECT_TRUE(fPlayer->IsAfterEOFWarning());
    EXPECT_EQ(TakeEvents(), TLines{"EOFWARNING"});
    fPlayer->DoPause();
    EXPECT_FALSE(fPlayer->IsAfterEOFWarning()) << "only while it plays or pre-listens";
}

// Adds a second output with a mixer of its own and assigns it to the player's slot during
// playback. The count of sources on each mixer tells where the item sounds: it must go from the
// first to the second while the player stays Playing.
TEST_F(PlayerControlTest, APlayingItemMovesToTheDeviceNewlyAssignedToThePlayersSlot) {
    const auto mixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100, TNullClock::ncDriven);
    const auto second = CreateObject<TBassMixerPlaybackDevice>(fInstance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               QStringLiteral("Second"),
                                                               QStringLiteral("Second output"), QString());
    fInstance->GetPlaybackDevices()->Add(second);
    const auto sourcesOn = [](const std::shared_ptr<TBassNoAudioMixer>& iMixer) {
        return iMixer->GetMixer(0)->GetChannel()->SourceCount();
    };
    Load(10);
    fPlayer->DoStart();
    Render(0.5);
    EXPECT_EQ(sourcesOn(fAudio->Mixer()), 1u);
    {
        // Its pre-listen is chosen there too: it would not follow the player onto the air.
        TUpdateObject::TUpdateLocker lock(*fInstance->GetDeviceConfig());
        fInstance->GetDeviceConfig()->SetSingleAssignment(
            TAudioDeviceType::adtPlayback, QStringLiteral("Player0_0"), QStringLiteral("Second"));
        fInstance->GetDeviceConfig()->SetSingleAssignment(
            TAudioDeviceType::adtPlayback, QStringLiteral("Player0_0_PFL"), QStringLiteral("Second"));
    }
    Settle();
    // Each mixer has its own driven clock, so both must be rendered: 4410 frames are the same
    // tenth of a second at 44100 Hz that the next line gives the first one.
    mixer->Render(4410, nullptr);
    Render(0.1);
    EXPECT_EQ(sourcesOn(fAudio->Mixer()), 0u);
    EXPECT_EQ(sourcesOn(mixer), 1u);
    EXPECT_TRUE(fPlayer->GetSource()->GetIsPlaying());
    EXPECT_EQ(fPlayer->GetState(), TState::psPlaying);

    // The player is closed before its output is removed, so that it no longer plays there when the
    // devices are resolved again.
    fPlayer->DoClose();
    fInstance->GetPlaybackDevices()->Remove(second);
    fInstance->GetDeviceConfig()->UpdateDevices();
}

// Without a source control the player has no channels and GetLevels returns false. After loading,
// the count must equal what the source control itself reports, whatever that number is.
TEST_F(PlayerControlTest, ThePlayersLevelsAreThoseOfItsSourceControl) {
    TLevelArray levels;
    EXPECT_EQ(fPlayer->GetLevelChannelCount(), 0);
    EXPECT_FALSE(fPlayer->GetLevels(levels));
    Load();
    EXPECT_EQ(
        fPlayer->GetLevelChannelCount(),
        std::dynamic_pointer_cast<ILevelInfo>(fPlayer->GetOnAirSourceControl())->GetLevelChannelCount());
    EXPECT_GT(fPlayer->GetLevelChannelCount(), 0);
    Settle();
    EXPECT_FALSE(MessagesOfType(QStringLiteral("LEVELINFO_CHANGE")).empty()) << "announced with the control";
}

// The item's cue-out is at 1 second. The player is closed after 0.3, yet the source control must
// play on until its end, which the renders pass at 1.2. The event list holds START alone, so
// neither the close nor the end counts as a stop of the player.
TEST_F(PlayerControlTest, AReusedPlayersItemSoundsOnInTheLiquidatorWithoutAStopOfThePlayer) {
    TSourceLiquidator liquidator(fInstance);
    const auto item = NewItem(3, QStringLiteral("Tail"));
    item->SetCuePosition(T::ptCueOut, 1);
    fPlayer->DoOpen(item, false, nullptr);
    fPlayer->DoStart();
    Render(0.3);
    // A weak pointer, because a shared one held by the test would keep the source control alive
    // and its release could not be observed.
    std::weak_ptr<ISourceControl> tail = fPlayer->GetOnAirSourceControl();
    liquidator.SucceedPlayerControl(fPlayer);
    fPlayer->DoClose();
    Render(0.3);
    ASSERT_FALSE(tail.expired());
    EXPECT_TRUE(tail.lock()->IsPlaying());
    Render(0.6);
    // The liquidator lets go on the dispatcher's thread, after the end's message.
    EXPECT_TRUE(WaitUntil([&] { return tail.expired(); })) << "released at its end";
    EXPECT_EQ(TakeEvents(), TLines{"START"});
}

} // namespace
