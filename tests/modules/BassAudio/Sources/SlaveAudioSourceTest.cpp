/*
 * Drives an audio source that plays nothing itself but runs a clock over a given duration and
 * passes its operations on to a list of slaves. The tests step a shared clock by hand, so
 * positions, ends and fades fall on exact milliseconds. Recording slaves write down the calls they
 * get, while the messages of the observed sources supply the events and the play log. Each step
 * waits for the clock threads and the messages before anything is compared, as the source does its
 * timed work on a thread of its own.
 */
#include "modules/BassAudio/Sources/SlaveAudioSource.h"

#include "Classes/DrivenDelayClock.h"
#include "Classes/FakeAudioSource.h"
#include "modules/BassAudio/TestSources.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<QString>;

// A slave that writes down what it was asked, in order.
class TRecordingSlave : public TFakeAudioSource {
    ONDALIS_OBJECT(TRecordingSlave, TFakeAudioSource)
public:
    TRecordingSlave(IInstanceDataPtr iInstance, bool iCueable, TAudioSourceCapabilities iCapabilities = {},
                    bool iCanMove = true)
        : TFakeAudioSource(std::move(iInstance)), fCueable(iCueable), fCapabilities(iCapabilities),
          fCanMove(iCanMove) {}

    bool IsCueable() override { return fCueable; }
    TAudioSourceCapabilities GetCapabilities() override { return fCapabilities; }
    // As every source: pause and stop do nothing while it does not play.
    void Start() override {
        fPlaying = true;
        Note(QStringLiteral("start"));
    }
    void Pause() override {
        // The exchange reads and clears the state in one go, so a stop after a pause, or a second
        // pause, leaves no line. The expected call lists count on this.
        if (std::exchange(fPlaying, false))
            Note(QStringLiteral("pause"));
    }
    void Stop() override {
        if (std::exchange(fPlaying, false))
            Note(QStringLiteral("stop"));
    }
    void FadeOut(TTimeValue iDuration) override { Note(QStringLiteral("fade %1").arg(iDuration)); }
    void SetVolume(float iValue) override { Note(QStringLiteral("volume %1").arg(iValue)); }
    void SetAmplification(float iValue) override { Note(QStringLiteral("amplification %1").arg(iValue)); }
    void SetTempo(float iValue) override { Note(QStringLiteral("tempo %1").arg(iValue)); }
    void SetPosition(TTimeValue iValue) override { Note(QStringLiteral("position %1").arg(iValue)); }
    // Looks for the two options in a fixed order, so the text does not depend on how the set was
    // put together. An empty set gives just "options".
    void SetOptions(TAudioSourceOptions iValue) override {
        QString text = QStringLiteral("options");
        for (TAudioSourceOption option : {TAudioSourceOption::asoLogging, TAudioSourceOption::asoLoop})
            if (iValue.Contains(option))
                text += QLatin1Char(' ') + TEnum<TAudioSourceOption>::ToKey(option);
        Note(text);
    }
    bool CanChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) override {
        Note(QStringLiteral("can move"));
        return fCanMove;
    }
    void ChangeDevice(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) override {
        Note(QStringLiteral("move to ") + iDevice->GetID());
    }
    QString GetDynamicTitle() override { return QStringLiteral("On air now"); }

    // Returns a copy taken under the lock, because a call can be noted from a clock thread while
    // the test thread reads the list.
    TLines Calls() {
        std::lock_guard lock(fLock);
        return fCalls;
    }

private:
    void Note(const QString& iCall) {
        std::lock_guard lock(fLock);
        fCalls.push_back(iCall);
    }
    const bool fCueable;
    const TAudioSourceCapabilities fCapabilities;
    const bool fCanMove;
    bool fPlaying = false;
    std::mutex fLock;
    TLines fCalls;
};

// Timed sources on a clock that moves only when the test steps it.
class SlaveAudioSourceTest : public SourceFixture {
protected:
    // The sources go first, then the item they play, and only then the base fixture with what both
    // were built on.
    void TearDown() override {
        fSources.clear();
        fItem.reset();
        SourceFixture::TearDown();
    }
    // Makes the item on the first call and reuses it afterwards, unless the test has set fItem
    // itself. The source is also kept in fSources and so lives until TearDown, even when the
    // caller drops the result.
    std::shared_ptr<TSlaveAudioSource> NewSource(TTimeValue iDuration,
                                                 std::vector<IAudioSourcePtr> iSlaves = {}) {
        if (!fItem)
            fItem = NewItem(QStringLiteral("Stream"));
        auto source = CreateObject<TSlaveAudioSource>(fInstance, fItem, cNoAudioDeviceID, iDuration,
                                                      std::move(iSlaves), fClock);
        Observe(source);
        fSources.push_back(source);
        return source;
    }
    // Moves the clock iMilliseconds on; returns once every clock thread has made its step
    // at the new time and its messages have arrived.
    void Step(qint64 iMilliseconds) {
        // Without this first wait the clock could move while a thread is still busy with the
        // present time, and that thread would then miss the step. The wait after the advance makes
        // sure that the new time has been worked off.
        WaitForSteps();
        fClock->Advance(iMilliseconds);
        WaitForSteps();
        Settle();
    }
    // The clock in steps of iStep until iMilliseconds have passed; the events of each step.
    std::vector<std::pair<qint64, QString>> Run(qint64 iMilliseconds, qint64 iStep = 5) {
        std::vector<std::pair<qint64, QString>> events;
        for (qint64 t = 0; t < iMilliseconds; t += iStep) {
            Step(iStep);
            for (const QString& e : TakeEvents())
                events.emplace_back(fClock->Now(), e);
        }
        return events;
    }
    // A clock thread sleeps 5 ms at a time. Once one waits for the time 5 ms from now, it has
    // finished its work for the present time.
    void WaitForSteps() { ASSERT_TRUE(fClock->WaitForAWaitUntil(fClock->Now() + 5)); }
    // Needs fItem, so NewSource must have been called before or the item set by the test.
    void AddCue(TTimeValue iPosition) {
        auto marker = CreateObject<TTrackCueDataItem>(fInstance);
        marker->SetPosition(iPosition);
        marker->SetTitle(QStringLiteral("Track at %1").arg(iPosition));
        fItem->GetCueData()->Add(marker);
    }

    // Sources and silent slaves share this one clock, so a single advance moves them all by the
    // same time.
    const std::shared_ptr<TDrivenDelayClock> fClock = std::make_shared<TDrivenDelayClock>();
    std::shared_ptr<TSourceTestItem> fItem;
    std::vector<IAudioSourcePtr> fSources;
};

TEST_F(SlaveAudioSourceTest, APauseHoldsTheClockAndTheRestEndsAfterTheRestartAndTheSlavesStopFirst) {
    const auto slave = CreateObject<TRecordingSlave>(fInstance, true);
    const auto source = NewSource(10, {slave});
    Step(1000);
    EXPECT_EQ(source->GetPosition(), 0) << "a source that does not play stands still";
    source->Start();
    Step(4000);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 4.0);
    source->Pause();
    Step(60000);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 4.0);
    source->Start();
    // 4 s were played before the pause and the 60 s of the pause do not count, so this step
    // reaches 9.995 s, just short of the end. The next 10 ms lead to 10.005 s, yet the position
    // reported afterwards is held at the duration of 10 s.
    Step(5995);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(source->GetIsPlaying());
    Step(10);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_DOUBLE_EQ(source->GetPosition(), 10.0);
    // The test never calls Stop: the last line comes from the source reaching its end.
    EXPECT_EQ(slave->Calls(), (TLines{"start", "pause", "start", "stop"}));
}

TEST_F(SlaveAudioSourceTest, AFadeOutEndsTheItemAtItsEndAndStopsTheSlaves) {
    const auto slave = CreateObject<TRecordingSlave>(fInstance, true);
    const auto source = NewSource(10, {slave});
    source->Start();
    Step(3000);
    // The fade starts at 3000 ms and lasts 2 s, so it is over at 5000 ms, long before the item's
    // own end at 10 s. Running 2100 ms more covers this moment, and the single event expected
    // shows that no EOF follows the end of the fade.
    source->FadeOut(2);
    const auto events = Run(2100);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, cAudioSourceEndOfFade);
    EXPECT_EQ(events[0].first, 5005) << "the first step past the fade's end";
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(slave->Calls(), (TLines{"start", "fade 2", "stop"}));
}

TEST_F(SlaveAudioSourceTest, CueEntriesAreReportedInTheStepThatPassesThemNotBeforeTheStartPosition) {
    const auto source = NewSource(10);
    for (TTimeValue at : {0.0, 2.0, 5.0, 6.0, 6.02})
        AddCue(at);
    source->SetCueData(fItem->GetCueData());
    source->SetOptions({TAudioSourceOption::asoLogging});
    source->SetPosition(5);
    source->Start();
    // The three steps lead from 5 s to 6, 6.01 and 6.02 s. The first and the last each land on an
    // entry, the middle one passes none and logs nothing. The entry at 5 s lies exactly on the
    // start position and is not reported either.
    Step(1000);
    Step(10);
    Step(10);
    const TLines log = PlayLog();
    EXPECT_EQ(log, (TLines{"start Stream", "start Track at 6", "stop Track at 6", "start Track at 6.02"}))
        << "nothing before 5 s, 6 s in the step that reaches it exactly, 0 never";
}

// The stream of a stream item plays that item: one playback is one start and one stop, under
// the stream's unique ID. A slave of another item (a container's entry) has its own.
TEST_F(SlaveAudioSourceTest, ASlaveThatPlaysTheSameItemIsItsOnlyEntryInThePlayLog) {
    for (const bool sameItem : {true, false}) {
        SCOPED_TRACE(sameItem ? "same item" : "other item");
        fItem = NewItem(QStringLiteral("Stream"));
        // The silence runs for 60 s and the source for 10, so neither ends by itself within the
        // one second played. Both stop lines come from the call of Stop.
        const auto slave = CreateObject<TSilenceAudioSource>(
            fInstance, sameItem ? IPlaylistItemPtr(fItem) : NewItem(QStringLiteral("Entry")),
            cNoAudioDeviceID, 60, fClock);
        const auto source = NewSource(10, {slave});
        source->SetOptions({TAudioSourceOption::asoLogging});
        source->Start();
        Step(1000);
        source->Stop();
        Settle();
        const TLines log = PlayLog();
        const TLines ids = PlayLogIDs();
        if (sameItem) {
            EXPECT_EQ(log, (TLines{"start Stream", "stop Stream"}));
            ASSERT_EQ(ids.size(), 2u);
            // Start and stop must carry the same ID to count as one playback.
            EXPECT_EQ(ids[0], ids[1]);
        } else {
            // The slave's line comes before the source's own, both at the start and at the stop.
            EXPECT_EQ(log, (TLines{"start Entry", "start Stream", "stop Entry", "stop Stream"}));
        }
        // The second pass must not see messages of the first, so the list is emptied and fSeen
        // goes back to 0 with it. The source is released before its item.
        fReceived.Clear();
        fSeen = 0;
        fSources.clear();
        fItem.reset();
    }
}

TEST_F(SlaveAudioSourceTest, OperationsGoToTheSlavesInOrderAsTheClockForwardsThem) {
    const auto cueable = CreateObject<TRecordingSlave>(fInstance, true);
    const auto live = CreateObject<TRecordingSlave>(fInstance, false);
    const auto source = NewSource(10, {cueable, live});
    source->SetVolume(-6);
    source->SetAmplification(3);
    source->SetTempo(10);
    source->SetOptions({TAudioSourceOption::asoLogging, TAudioSourceOption::asoLoop});
    source->SetPosition(2);
    // Amplification and tempo appear in neither list, as they are not passed on. Of the two
    // options only Logging reaches the slaves; Loop stays with the source, which decides when the
    // whole item starts over.
    EXPECT_EQ(cueable->Calls(), (TLines{"volume -6", "options Logging", "position 2"}));
    EXPECT_EQ(live->Calls(), (TLines{"volume -6", "options Logging"})) << "only cueable slaves move";
    EXPECT_TRUE(source->GetOptions().Contains(TAudioSourceOption::asoLoop)) << "the clock keeps its own";
}

TEST_F(SlaveAudioSourceTest, TheFirstSlaveGivesTheTitleAndEverySlaveMustBeAbleToMove) {
    EXPECT_EQ(NewSource(5)->GetCapabilities(), TAudioSourceCapabilities{TAudioSourceCapability::ascCueable});
    const auto titled = CreateObject<TRecordingSlave>(
        fInstance, false, TAudioSourceCapabilities{TAudioSourceCapability::ascDynamicTitle});
    const auto fixed = CreateObject<TRecordingSlave>(fInstance, true, TAudioSourceCapabilities{}, false);
    const auto source = NewSource(5, {titled, fixed});
    // The dynamic title comes from the first slave, while the source stays cueable although that
    // slave is not.
    EXPECT_EQ(source->GetCapabilities(), (TAudioSourceCapabilities{TAudioSourceCapability::ascCueable,
                                                                   TAudioSourceCapability::ascDynamicTitle}));
    EXPECT_EQ(source->GetDynamicTitle(), QStringLiteral("On air now"));
    TDrivenNoAudio audio(fInstance);
    // The first slave agrees and the second refuses, so one refusal is enough. The recorded calls
    // show that both were asked.
    EXPECT_FALSE(source->CanChangeDevice(audio.Device(), nullptr));
    EXPECT_EQ(titled->Calls(), TLines{"can move"});
    EXPECT_EQ(fixed->Calls(), TLines{"can move"});
    EXPECT_TRUE(NewSource(5, {titled})->CanChangeDevice(audio.Device(), nullptr));
}

TEST_F(SlaveAudioSourceTest, MovingTheItemMovesEverySlave) {
    const auto slave = CreateObject<TRecordingSlave>(fInstance, true);
    const auto source = NewSource(5, {slave});
    TDrivenNoAudio audio(fInstance);
    source->ChangeDevice(audio.Device(), nullptr);
    EXPECT_EQ(slave->Calls(), TLines{"move to NOAUDIO"});
}

TEST_F(SlaveAudioSourceTest, TheLevelsAreTheSlavesChannelsOneAfterTheOther) {
    TDrivenNoAudio audio(fInstance);
    const auto first = CreateObject<TSilenceAudioSource>(fInstance, NewItem(), cNoAudioDeviceID, 1, fClock);
    const auto second = audio.Device()->BuildFileDataSource(NewItem(), IndexWavData(4410));
    const IAudioSourcePtr mute = CreateObject<TRecordingSlave>(fInstance, false);
    const auto source = NewSource(5, {first, mute, second});
    fSources.push_back(first);
    // The count is 1 + 0 + 2: a slave without levels takes no place in the array, and the file's
    // channels follow directly on the silence.
    EXPECT_EQ(source->GetLevelChannelCount(), 3) << "one of the silence, none of a slave without levels, two";
    TLevelArray levels;
    // GetLevels succeeds with fewer values than GetLevelChannelCount gives, here one instead of
    // three. A caller must go by the size of the array that was filled.
    EXPECT_TRUE(source->GetLevels(levels));
    EXPECT_EQ(levels, TLevelArray{0.0f}) << "the file is not in a mixer yet: it has no levels to give";
    source->Start();
    audio.Render(2205);
    EXPECT_TRUE(source->GetLevels(levels));
    ASSERT_EQ(levels.size(), 3u);
    // Index 0 is the silence and stays at zero; the file's two channels are at 1 and 2.
    EXPECT_EQ(levels[0], 0.0f);
    EXPECT_GT(levels[1], 0.0f) << "the file's left channel";
    EXPECT_EQ(first->GetLevelChannelCount(), 1);
    EXPECT_TRUE(first->GetLevels(levels));
    EXPECT_EQ(levels, TLevelArray{0.0f});
}

} // namespace
