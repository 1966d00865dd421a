/*
 * Tests cart players from loading to destruction, by running them on two outputs that move on when
 * a test calls Render. The fixture builds a cartwall, puts generated audio on carts and records
 * the messages of their players in a queue. A test gives a command, renders some seconds, and then
 * checks the state, the samples of either output and the triggers taken from the recorded
 * messages. Messages are delivered by Settle, so it has to run between a command and a look at the
 * triggers. The last tests make a player directly with a lock of their own, to hold it in the
 * loading state.
 */
#include "Playout/CartwallFixtures.h"
#include "Playout/SourceControlFixtures.h"

#include "Playout/Cartwall/CartPlayerControl.h"
#include "Playout/Cartwall/VolumeCommand.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Messaging/MessageQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using S = TPlayerState;
using C = TCartwallItemCommand;
using O = TCartwallItemOption;
using M = TCartwallOnAirMode;
using TCondition = TCartwallTriggerCondition;

// A second driven output, for slots that play elsewhere than on "NOAUDIO".
class TSecondOutput {
public:
    explicit TSecondOutput(const std::shared_ptr<TInstanceData>& iInstance) : fInstance(iInstance) {
        fMixer = CreateObject<TBassNoAudioMixer>(iInstance, 500, 100, TNullClock::ncDriven);
        fDevice = CreateObject<TBassMixerPlaybackDevice>(iInstance, fMixer, 0, 0, 2, 1,
                                                         QStringLiteral("OUT_B"), QStringLiteral("OUT_B"),
                                                         QStringLiteral("Second output"), QString());
        iInstance->GetPlaybackDevices()->Add(fDevice);
    }
    // Undoes the Add of the constructor. The instance held by this object keeps the list alive
    // until then.
    ~TSecondOutput() { fInstance->GetPlaybackDevices()->Remove(fDevice); }
    TSecondOutput(const TSecondOutput&) = delete;
    TSecondOutput& operator=(const TSecondOutput&) = delete;

    void Render(std::size_t iFrames, std::vector<float>* oOutput) { fMixer->Render(iFrames, oOutput); }

private:
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassNoAudioMixer> fMixer;
    std::shared_ptr<TBassMixerPlaybackDevice> fDevice;
};

// Silence means samples of exactly zero, and an empty buffer counts as silent too.
bool Sounds(const std::vector<float>& iOutput) {
    return std::any_of(iOutput.begin(), iOutput.end(), [](float iSample) { return iSample != 0; });
}

// Real cart players on the driven outputs: every slot plays on "NOAUDIO" unless a test assigns
// it to "OUT_B".
class CartPlayerControlTest : public CartwallFixture {
protected:
    void SetUp() override {
        CartwallFixture::SetUp();
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        // Both outputs have to exist before the slots below are tied to devices.
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fSecond = std::make_unique<TSecondOutput>(fInstance);
        const IAudioDeviceConfigPtr slots = fInstance->GetDeviceConfig();
        TUpdateObject::TUpdateLocker lock(*slots);
        for (int number = 0; number <= 8; ++number)
            for (const QString& slot : {CartwallOnAirDeviceSlot(number), CartwallPFLDeviceSlot(number)})
                slots->AddNode(TAudioDeviceType::adtPlayback, slot, cNoAudioDeviceID, slot,
                               InterfaceID<IPlaybackDevice>(), false);
        fRecorder = std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TCartPlayerObserver"));
        // The callback writes to fReceived, so the queue must go before that member does; TearDown
        // resets it explicitly.
        fRecorder->SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
    }
    // Goes from the users to what they use: the players, the queue that listens to them, the
    // outputs, and the instance last.
    void TearDown() override {
        DropCartwall();
        fRecorder.reset();
        fSecond.reset();
        fAudio.reset();
        // The slots let go of the outputs, which hold the instance.
        fInstance->GetDeviceConfig()->UpdateDevices();
        CartFixture::TearDown();
    }
    // The cartwall and its players go; what they posted is delivered.
    void DropCartwall() {
        // Observing ends while fObserved still holds the players; clearing the list first would
        // lose the pointers needed here.
        for (const ICartPlayerControlPtr& player : fObserved)
            fRecorder->EndObserve(player);
        fObserved.clear();
        fPage.reset();
        fControl.reset();
        Settle();
    }

    void MakeRealCartwall() {
        // The size has to be set before the control is created below. With 6 columns and 4 rows
        // the page has 24 cells, and the cell at column 2 of the first row carries number 3.
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountX"),
                     "6");
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountY"),
                     "4");
        fControl = CreateObject<TCartwallControl>(fInstance);
        fPage = fControl->GetPages()->GetItem(0);
    }
    // Audible seconds (a constant level), 44100 Hz stereo.
    std::shared_ptr<TSourceControlTestItem> SoundingItem(double iSeconds) {
        auto item = CreateObject<TSourceControlTestItem>(fInstance);
        item->SetTitle(QStringLiteral("Jingle"));
        // Four bytes make one stereo frame of 16-bit samples. The cast cuts to whole frames before
        // multiplying, so the data can't end inside a frame: 2 s give 88200 frames, or 352800
        // bytes.
        const auto bytes = static_cast<qsizetype>(iSeconds * 44100) * 4;
        QByteArray wav = TWavHeader::Build(false, 2, 44100, std::uint64_t(bytes));
        wav.append(QByteArray(bytes, '\x10'));
        item->SetBytes(wav);
        return item;
    }
    // A cart of iItem at a cell of the page, with its player loaded.
    ICartPlayerControlPtr AddLoadedCart(const IPlaylistItemPtr& iItem, int iLeft = 0, int iTop = 0,
                                        TCartwallItemOptions iOptions = {}) {
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance, iItem);
        cart->SetRect({iLeft, iTop, iLeft + 1, iTop + 1});
        cart->SetOptions(iOptions);
        fPage->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        // The page already has a player for the cart once the item is added, and loading may have
        // begun before the recorder observes it. WaitLoaded therefore goes by the state and not by
        // a particular message.
        const ICartPlayerControlPtr player = fPage->GetPlayerControlOfItem(cart);
        EXPECT_NE(player, nullptr);
        // Returns null after a failed expectation, so callers check the result with ASSERT_NE
        // before using it.
        if (!player)
            return nullptr;
        fRecorder->BeginObserve(player);
        fObserved.push_back(player);
        WaitLoaded(player);
        return player;
    }
    void WaitLoaded(const ICartPlayerControlPtr& iPlayer) {
        for (;;) {
            // The count is taken before the state. If the load ends between the two steps below,
            // its message is already beyond this count and the wait returns at once; counting
            // after the check could mean waiting for a message that has already come.
            const std::size_t seen = fReceived.Count();
            if (iPlayer->GetState() != S::psLoading)
                break;
            // Any message wakes the loop, which then looks at the state again. A timeout leaves
            // this function only, not the test that called it.
            ASSERT_TRUE(fReceived.WaitFor(seen + 1)) << "the player never loaded";
        }
        Settle();
    }
    void Render(double iSeconds, std::vector<float>* oOnAir = nullptr,
                std::vector<float>* oSecond = nullptr) {
        // Both outputs advance by the same number of frames, cut to a whole number: 0.5 s are
        // 22050. Settling afterwards delivers what the players posted while they were rendered.
        const auto frames = static_cast<std::size_t>(iSeconds * 44100);
        fSecond->Render(frames, oSecond);
        fAudio->Render(frames, oOnAir);
        Settle();
    }
    // The trigger conditions the players reported since the last call.
    std::vector<TCondition> TakeTriggers() {
        std::vector<TCondition> triggers;
        // Messages of other types are passed over but count as seen, so fSeen ends at the end of
        // the list and the next call starts with newer ones. Messages not yet delivered are
        // missed, hence the Settle before a call.
        const auto messages = fReceived.Messages();
        for (; fSeen < messages.size(); ++fSeen)
            if (messages[fSeen]->GetMessageType() == QStringLiteral("CARTPLAYERCONTROL_TRIGGERS"))
                triggers.push_back(TCondition(messages[fSeen]->GetData(1).toInt()));
        return triggers;
    }
    void Assign(const QString& iSlot, const QString& iDevice) {
        fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtPlayback, iSlot, iDevice);
        Settle();
    }

    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::unique_ptr<TSecondOutput> fSecond;
    // Declared before fRecorder, so that it is destroyed after the queue whose callback writes to
    // it.
    TMessageRecorder fReceived;
    std::unique_ptr<TDefaultMessageQueue> fRecorder;
    std::vector<ICartPlayerControlPtr> fObserved;
    // Index of the first recorded message that TakeTriggers has not looked at.
    std::size_t fSeen = 0;
};

TEST_F(CartPlayerControlTest, LoadsBothSourcesOnTheCartsSlotsAndLogsAsTheCartwallSays) {
    // The first pass leaves the setting alone and so checks that logging is on by default; the
    // second turns it off before its cartwall is made.
    for (const bool logging : {true, false}) {
        SCOPED_TRACE(logging ? "logging" : "no logging");
        if (!logging)
            fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("Logging"),
                         "off");
        MakeRealCartwall();
        const ICartPlayerControlPtr player = AddLoadedCart(SoundingItem(2));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetState(), S::psStopped);
        const ISourceControlPtr onAir = player->GetCurrentSourceControl();
        ASSERT_NE(onAir, nullptr);
        EXPECT_EQ(onAir->GetOptions().Contains(TSourceControlOption::scoLogging), logging);
        EXPECT_TRUE(onAir->GetOptions().Contains(TSourceControlOption::scoWorkActionLists));
        // The player hands out the source that belongs to the current mode, so the same call now
        // gives the pre-listen source. That one never logs here, whatever the setting says.
        fControl->SetOnAirMode(M::oamPFL);
        const ISourceControlPtr pfl = player->GetCurrentSourceControl();
        ASSERT_NE(pfl, nullptr);
        EXPECT_NE(pfl, onAir);
        EXPECT_TRUE(pfl->GetOptions().Contains(TSourceControlOption::scoAutoRewind));
        EXPECT_FALSE(pfl->GetOptions().Contains(TSourceControlOption::scoLogging));
        // The next pass needs a cartwall created under the changed setting.
        DropCartwall();
    }
}

TEST_F(CartPlayerControlTest, ALoadErrorLeavesTheCartInErrorWhereNothingPlays) {
    MakeRealCartwall();
    const auto broken = CreateObject<TSourceControlTestItem>(fInstance);
    // Bytes without a valid audio header make the load fail, which ends psLoading just as a
    // success does, so WaitLoaded returns.
    broken->SetBytes(QByteArray("not audio"));
    const ICartPlayerControlPtr player = AddLoadedCart(broken);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetState(), S::psError);
    EXPECT_FALSE(player->GetErrorMessage().isEmpty());
    EXPECT_EQ(player->GetCurrentSourceControl(), nullptr);
    // Each of these ways to start or stop must leave the error state alone and report no trigger.
    player->Play();
    player->Click();
    player->Stop();
    player->ExecuteCommand(QStringLiteral("START"));
    Settle();
    EXPECT_EQ(player->GetState(), S::psError);
    EXPECT_TRUE(TakeTriggers().empty());
}

TEST_F(CartPlayerControlTest, PauseAndStopEachReportTheStopAndTheEndStopsTheCart) {
    MakeRealCartwall();
    const auto item = SoundingItem(2);
    // The mark lies at 1 s of a 2 s item, so a render can pass it without reaching the end.
    item->SetCuePosition(TCuePositionType::ptStartNext, 1);
    const ICartPlayerControlPtr player = AddLoadedCart(item);
    ASSERT_NE(player, nullptr);
    player->Play();
    std::vector<float> out;
    Render(0.5, &out);
    EXPECT_TRUE(Sounds(out));
    player->Pause();
    EXPECT_EQ(player->GetState(), S::psPaused);
    player->Stop();
    Settle();
    EXPECT_EQ(player->GetState(), S::psStopped);
    // Play reports the start, Pause the first stop, and Stop on the paused cart the second.
    EXPECT_EQ(TakeTriggers(),
              (std::vector{TCondition::tcOnStart, TCondition::tcOnStop, TCondition::tcOnStop}));
    player->Stop();
    Settle();
    EXPECT_TRUE(TakeTriggers().empty()) << "a stopped cart stops no more";

    player->Play();
    // Stop sent the cart back to its beginning, so 1.5 s pass the mark at 1 s but not the end at 2
    // s.
    Render(1.5);
    EXPECT_EQ(TakeTriggers(), (std::vector{TCondition::tcOnStart, TCondition::tcOnStartNext}));
    EXPECT_EQ(player->GetState(), S::psPlaying);
    // Takes the total to 2.5 s, past the end, where the cart stops without a command and reports
    // it once.
    Render(1);
    EXPECT_EQ(TakeTriggers(), std::vector{TCondition::tcOnStop});
    EXPECT_EQ(player->GetState(), S::psStopped);
}

TEST_F(CartPlayerControlTest, TheOnAirModeChoosesTheOutputAndOffAirPlaysNothing) {
    MakeRealCartwall();
    const ICartPlayerControlPtr player = AddLoadedCart(SoundingItem(5));
    ASSERT_NE(player, nullptr);
    // Pre-listen of this cart on the second output.
    Assign(CartwallPFLDeviceSlot(1), QStringLiteral("OUT_B"));

    fControl->SetOnAirMode(M::oamOffAir);
    Settle();
    // Three ways to start, each of which has to be ignored off air.
    player->Play();
    player->Click();
    player->ExecuteItemCommand(C::cicStart);
    Settle();
    EXPECT_EQ(player->GetState(), S::psStopped);
    EXPECT_TRUE(TakeTriggers().empty());

    fControl->SetOnAirMode(M::oamPFL);
    Settle();
    player->Play();
    std::vector<float> onAir, second;
    // Both buffers come from the same stretch of time, so sound in one and silence in the other
    // shows where the cart plays.
    Render(0.5, &onAir, &second);
    EXPECT_FALSE(Sounds(onAir));
    EXPECT_TRUE(Sounds(second));

    // Switching the mode stops the cart.
    fControl->SetOnAirMode(M::oamOnAir);
    Settle();
    EXPECT_EQ(player->GetState(), S::psStopped);
    // The start is that of the pre-listen: triggers are reported in this mode as well as on air.
    EXPECT_EQ(TakeTriggers(), (std::vector{TCondition::tcOnStart, TCondition::tcOnStop}));
    player->Play();
    // Empties the buffers so that the earlier pre-listen can't count as sound of this render.
    onAir.clear();
    second.clear();
    Render(0.5, &onAir, &second);
    EXPECT_TRUE(Sounds(onAir));
    EXPECT_FALSE(Sounds(second));
}

// Runs one command per case on a cart of its own, brought into the starting state first. Nothing
// is rendered, so no case depends on how far a cart has played.
TEST_F(CartPlayerControlTest, ClicksAndItemCommandsFollowTheStateAndTheCartsOptions) {
    struct TCase {
        const char* Name;
        TCartwallItemOptions Options;
        S From; // psStopped, psPlaying, psPaused or psFading
        C Command;
        S Expected;
    };
    const TCartwallItemOptions fades{O::cioFadeOnStopCommand};
    // The paused carts with the fade option show how the commands differ: cicStop leaves such a
    // cart paused, while cicReset and cicPauseStop stop it. A second command during a fade cuts it
    // short with cicClick and cicStartStop, but cicStartPause pauses it. cicStartFadeOut fades
    // even without the option.
    const TCase cases[] = {
        {"click starts", {}, S::psStopped, C::cicClick, S::psPlaying},
        {"click stops", {}, S::psPlaying, C::cicClick, S::psStopped},
        {"click fades", fades, S::psPlaying, C::cicClick, S::psFading},
        {"click on a fade stops", fades, S::psFading, C::cicClick, S::psStopped},
        {"click resumes", {}, S::psPaused, C::cicClick, S::psPlaying},
        {"stop fades", fades, S::psPlaying, C::cicStop, S::psFading},
        {"stop of a paused fading cart keeps it paused", fades, S::psPaused, C::cicStop, S::psPaused},
        {"reset stops a paused cart", fades, S::psPaused, C::cicReset, S::psStopped},
        {"reset leaves a playing cart", {}, S::psPlaying, C::cicReset, S::psPlaying},
        {"pause/stop stops a paused cart", fades, S::psPaused, C::cicPauseStop, S::psStopped},
        {"pause/stop pauses", {}, S::psPlaying, C::cicPauseStop, S::psPaused},
        {"start/pause pauses a fade", {}, S::psFading, C::cicStartPause, S::psPaused},
        {"start/pause starts", {}, S::psPaused, C::cicStartPause, S::psPlaying},
        {"start/pause/stop stops a paused cart", {}, S::psPaused, C::cicStartPauseStop, S::psStopped},
        {"start/pause/stop pauses", {}, S::psPlaying, C::cicStartPauseStop, S::psPaused},
        {"start/stop fades", fades, S::psPlaying, C::cicStartStop, S::psFading},
        {"start/stop on a fade stops", fades, S::psFading, C::cicStartStop, S::psStopped},
        {"start/fadeout fades", {}, S::psPlaying, C::cicStartFadeOut, S::psFading},
        {"start/fadeout starts", {}, S::psStopped, C::cicStartFadeOut, S::psPlaying},
        {"close does nothing", {}, S::psPlaying, C::cicClose, S::psPlaying},
    };
    MakeRealCartwall();
    int cell = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fills the page row by row. The 20 cases fit the 24 cells; the last one, cell 19, lands
        // in column 1 of row 3. More than 24 cases would run off the page.
        const ICartPlayerControlPtr player = AddLoadedCart(SoundingItem(30), cell % 6, cell / 6, c.Options);
        ++cell;
        ASSERT_NE(player, nullptr);
        // Pausing and fading both need a playing cart, so each state other than stopped begins
        // with Play.
        if (c.From != S::psStopped)
            player->Play();
        if (c.From == S::psPaused)
            player->Pause();
        if (c.From == S::psFading)
            player->FadeOut();
        // A wrong starting state ends the test here, as the result of the command would then say
        // nothing about the case.
        ASSERT_EQ(player->GetState(), c.From);
        player->ExecuteItemCommand(c.Command);
        EXPECT_EQ(player->GetState(), c.Expected);
        player->Stop();
    }
}

TEST_F(CartPlayerControlTest, AClickOnALoopLeavesTheLoopWhenTheCartSaysSo) {
    MakeRealCartwall();
    const ICartPlayerControlPtr exits =
        AddLoadedCart(SoundingItem(1), 0, 0, TCartwallItemOptions{O::cioLoop, O::cioExitLoop});
    const ICartPlayerControlPtr loops =
        AddLoadedCart(SoundingItem(1), 1, 0, TCartwallItemOptions{O::cioLoop});
    ASSERT_NE(exits, nullptr);
    ASSERT_NE(loops, nullptr);
    exits->Play();
    // The item lasts 1 s, so the cart is now half-way through its second round.
    Render(1.5);
    EXPECT_EQ(exits->GetState(), S::psPlaying) << "the loop plays on past the end";
    exits->Click();
    EXPECT_EQ(exits->GetState(), S::psPlaying);
    // The click takes the loop option from the source instead of stopping it, and the current
    // round plays out.
    EXPECT_FALSE(exits->GetCurrentSourceControl()->GetOptions().Contains(TSourceControlOption::scoLoop));
    // Drops the triggers so far, so that the check below sees just the stop.
    TakeTriggers();
    // Half a second of the round is left, and 0.6 s go past its end.
    Render(0.6);
    EXPECT_EQ(exits->GetState(), S::psStopped);
    EXPECT_EQ(TakeTriggers(), std::vector{TCondition::tcOnStop});

    loops->Play();
    Render(1.5);
    // Without cioExitLoop the same click stops the cart at once.
    loops->Click();
    EXPECT_EQ(loops->GetState(), S::psStopped);
}

TEST_F(CartPlayerControlTest, TextCommandsAreExactAndSetTheVolumeOfBothSources) {
    MakeRealCartwall();
    const ICartPlayerControlPtr player = AddLoadedCart(SoundingItem(5));
    ASSERT_NE(player, nullptr);
    // Neither lower case nor a trailing space is accepted, so the cart stays stopped after both
    // commands.
    player->ExecuteCommand(QStringLiteral("start"));
    player->ExecuteCommand(QStringLiteral("START "));
    EXPECT_EQ(player->GetState(), S::psStopped);
    player->ExecuteCommand(QStringLiteral("START/PAUSE"));
    EXPECT_EQ(player->GetState(), S::psPlaying);
    player->ExecuteCommand(QStringLiteral("VOLUME 50%"));
    // Half the amplitude in decibels: 20 * log10(0.5) = -6.02.
    EXPECT_NEAR(player->GetVolume(), -6.02, 0.01);
    // Each source is fetched in its own mode, because the player gives out one at a time.
    const ISourceControlPtr onAir = player->GetCurrentSourceControl();
    fControl->SetOnAirMode(M::oamPFL);
    const ISourceControlPtr pfl = player->GetCurrentSourceControl();
    EXPECT_NEAR(onAir->GetVolume(), -6.02, 0.01);
    EXPECT_NEAR(pfl->GetVolume(), -6.02, 0.01);
    // A division by zero yields no volume, and the player keeps the one it had.
    player->ExecuteCommand(QStringLiteral("VOLUME 3/0"));
    EXPECT_NEAR(player->GetVolume(), -6.02, 0.01);
}

TEST(VolumeCommand, EachFormGivesItsVolume) {
    struct TCase {
        const char* Command;
        float From;
        std::optional<float> Expected;
    };
    // Percentages are amplitudes, and a signed one is added to the current amplitude: +10% at
    // -6.02 dB is 0.5 + 0.1 = 0.6, or -4.437 dB. Zero or less gives -999. A plain number is
    // decibels and replaces the volume even with a sign: -6 from 3 gives -6.
    const TCase cases[] = {
        {"VOLUME 50%", 0, -6.0206f},
        {"VOLUME 0%", 0, -999},
        {"VOLUME +10%", -6.0206f, -4.437f},
        {"VOLUME -10%", 0, -0.9151f},
        {"VOLUME -100%", 0, -999},
        {"VOLUME -250%", 0, -999},
        {"VOLUME -6", 3, -6},
        {"VOLUME -6.5", 0, -6.5f},
        {"VOLUME -6,5", 0, -6.5f},
        {"VOLUME  4", 0, 4},
        {"VOLUME 1/2", 0, -20},
        {"VOLUME 1/1", -5, 0},
        {"VOLUME 3/0", -5, std::nullopt},
        {"VOLUME 1/2/dB", 0, -30},
        {"VOLUME 1/4/dB/-40/0", 0, -30},
        {"VOLUME 1/2/%/10/90", 0, -6.0206f},
        {"VOLUME 1/2/%", 0, -6.0206f},
        {"VOLUME 0/2/%/-50/100", 0, -999},
        {"VOLUME 3/0/dB", 0, std::nullopt},
        {"VOLUME", 0, std::nullopt},
        {"VOLUME 50", 0, 50},
        {"volume 50%", 0, std::nullopt},
        {"VOLUME 50 %", 0, std::nullopt},
        {"VOLUME 99999999999999999999%", 0, 360},
    };
    // Fractions with a unit run between two limits: 1/4 from -40 to 0 dB is -40 + 10 = -30, and
    // 1/2 from 10 to 90% is 50%. Without limits, 1/2 gives -30 dB or 50%. Without a unit it gives
    // -20, a scale of its own. A huge percentage isn't cut off: about 1e20% is a factor of 1e18,
    // or 360 dB.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        const std::optional<float> volume = VolumeFromCommand(QString::fromLatin1(c.Command), c.From);
        // Both must agree on whether there is a volume before either optional is read below.
        ASSERT_EQ(volume.has_value(), c.Expected.has_value());
        if (volume) {
            EXPECT_NEAR(*volume, *c.Expected, 0.01);
        }
    }
}

TEST_F(CartPlayerControlTest, ANewNumberMovesTheSourcesToTheNewSlotsDevices) {
    MakeRealCartwall();
    // Only slot 4 leads to the second output; the cart starts on slot 3, which stays on "NOAUDIO".
    Assign(CartwallOnAirDeviceSlot(4), QStringLiteral("OUT_B"));
    // Cart number 3 in the first row.
    const ICartPlayerControlPtr player = AddLoadedCart(SoundingItem(10), 2, 0);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetItem()->GetIndex(), 3);
    player->Play();
    std::vector<float> onAir, second;
    Render(0.2, &onAir, &second);
    EXPECT_TRUE(Sounds(onAir));
    EXPECT_FALSE(Sounds(second));

    // Moves the cart one column to the right while it plays, which changes its number from 3 to 4
    // and with it the slot it plays on.
    fPage->PositionItem(player->GetItem(), {3, 0, 3, 0});
    Settle();
    ASSERT_EQ(player->GetItem()->GetIndex(), 4);
    onAir.clear();
    second.clear();
    Render(0.2, &onAir, &second);
    EXPECT_FALSE(Sounds(onAir));
    EXPECT_TRUE(Sounds(second));
    // The change of output must not interrupt the cart, unlike a change of the on-air mode.
    EXPECT_EQ(player->GetState(), S::psPlaying);
}

TEST_F(CartPlayerControlTest, AVolumeSetWhileTheCartLoadsReachesItsSources) {
    MakeRealCartwall();
    const auto cart = CreateObject<TAudioCartwallItem>(fInstance, SoundingItem(1));
    // The player is made directly, not through the page, so that the test can supply the lock that
    // its loading needs.
    const auto lock = std::make_shared<TMutex>();
    ICartPlayerControlPtr player;
    {
        // Holding the lock keeps the load from finishing, so the command below surely meets a
        // player without sources. The end of the block releases it and lets WaitLoaded succeed.
        TMutexLocker held(*lock);
        player = CartPlayerControls(fInstance)(cart, lock, fPage);
        ASSERT_NE(player, nullptr);
        fRecorder->BeginObserve(player);
        fObserved.push_back(player);
        player->ExecuteCommand(QStringLiteral("VOLUME -6"));
        EXPECT_EQ(player->GetState(), S::psLoading);
    }
    WaitLoaded(player);
    ASSERT_EQ(player->GetState(), S::psStopped);
    // The volume was kept during the load and given to the new source; the check after the mode
    // change shows the same for the other one.
    EXPECT_EQ(player->GetCurrentSourceControl()->GetVolume(), -6);
    fControl->SetOnAirMode(M::oamPFL);
    EXPECT_EQ(player->GetCurrentSourceControl()->GetVolume(), -6);
}

TEST_F(CartPlayerControlTest, APlayerDestroyedUnderItsLockWhileItLoadsWaitsForNoOne) {
    MakeRealCartwall();
    const auto cart = CreateObject<TAudioCartwallItem>(fInstance, SoundingItem(1));
    const auto lock = std::make_shared<TMutex>();
    // Locked by hand, not with a locker, because the lock must outlast the reset of the player and
    // be released before the wait for its end.
    lock->Lock();
    // This player is neither observed nor put in fObserved, since a reference held there would
    // keep it alive.
    ICartPlayerControlPtr player = CartPlayerControls(fInstance)(cart, lock, fPage);
    ASSERT_NE(player, nullptr);
    // Its load thread waits for the lock that this thread holds while it lets go of the player.
    while (lock->WaitingThreads() == 0)
        std::this_thread::yield();
    EXPECT_EQ(player->GetState(), S::psLoading);
    // Watches for the end of the player without keeping it alive.
    const std::weak_ptr<ICartPlayerControl> weak = player;
    // Happens with the lock still held. If letting go waited here for the load thread, which
    // itself waits for this lock, neither could go on.
    player.reset();
    // A delivery under way may still hold the player for a moment; it ends with it.
    lock->Unlock();
    // Each round waits for one more delivery, and the loop ends as soon as the player is gone. The
    // limit of 50 turns a player that is never released into a failure below instead of an endless
    // wait.
    for (int i = 0; i < 50 && !weak.expired(); ++i)
        ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_TRUE(weak.expired());
}

} // namespace
