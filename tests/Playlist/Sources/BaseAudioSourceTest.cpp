/*
 * Tests what the base audio source does around playback: transport, play log, messages, item
 * actions, setters and the errors for unsupported calls. A recording source replaces the output
 * operations and notes their calls, so no sound is needed. Tests drive it with Start, Pause and
 * Stop, or raise a marker or the end of the audio through Reach and End. They then compare the
 * noted calls with the messages and log lines the fixture has collected. Those arrive with a
 * delay, so tests call Settle or Played before they read them.
 */
#include "Playlist/Sources/BaseAudioSource.h"

#include "Classes/AudioSourceFixture.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestSupport.h"
#include "Playlist/Actions/BaseAction.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/PlaylistItemFixtures.h"

#include <QStringList>

namespace {

const QString cTestDevice = QStringLiteral("NULL:test");

// A source that notes which of its operations ran.
class TRecordingSource : public TBaseAudioSource {
    ONDALIS_OBJECT(TRecordingSource, TBaseAudioSource)
public:
    TRecordingSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem)
        : TBaseAudioSource(std::move(iInstance), std::move(iItem), cTestDevice) {}

    QStringList Calls() { return GetLocked(fCalls); }
    // Plays the part of an output that comes to a marker: the event is raised under the update
    // lock, and its message leaves after the outermost lock is released.
    void Reach(const ICueDataItemPtr& iMarker) {
        TUpdateLocker lock(*this);
        CueItemReached(iMarker);
    }
    void End() {
        TUpdateLocker lock(*this);
        DoEOF();
    }
    bool fFailStart = false;

protected:
    void DoStart() override {
        // Throws before the call is noted, so a failed start leaves no "start" in Calls.
        if (fFailStart)
            throw EMessage(QStringLiteral("the output is gone"));
        fCalls << QStringLiteral("start");
    }
    void DoPause() override { fCalls << QStringLiteral("pause"); }
    void DoStop() override { fCalls << QStringLiteral("stop"); }
    void DoFadeOut(TTimeValue iDuration) override { fCalls << QStringLiteral("fade %1").arg(iDuration); }
    void DoSetVolume(float iValue) override { fCalls << QStringLiteral("volume %1").arg(iValue); }
    void DoSetAmplification(float iValue) override {
        fCalls << QStringLiteral("amplification %1").arg(iValue);
    }
    void DoSetTempo(float iValue) override { fCalls << QStringLiteral("tempo %1").arg(iValue); }
    void DoSetPitch(float iValue) override { fCalls << QStringLiteral("pitch %1").arg(iValue); }
    void DoSetOptions(TAudioSourceOptions iValue) override {
        // Unlike the other overrides, this one runs the base operation too, and then notes the
        // call without its value.
        TBaseAudioSource::DoSetOptions(iValue);
        fCalls << QStringLiteral("options");
    }

private:
    QStringList fCalls;
};

// An action that notes its title each time it runs.
struct TActionJournal {
    TMessageRecorder Runs;
};
class TNotingAction : public TBaseAction {
    ONDALIS_OBJECT(TNotingAction, TBaseAction, ClassIDAttribute("Noting"))
public:
    using TBaseAction::TBaseAction;
    // Shared by the actions of this class, which get nothing but the instance when created. It has
    // to point to a living journal before an action runs, as DoExecute writes through it.
    static inline TActionJournal* sJournal = nullptr;
    QString GetCaption() override { return GetTitle(); }

protected:
    void DoExecute(qint32, qint32) override { sJournal->Runs.Record(Msg("RUN", {fTitle})); }
};

// An item that is told of each logged playback of it. It keeps the sources weakly, as
// they hold it.
class TNotifiedItem : public TTestCueableItem, public virtual INotifyItemStarted {
    ONDALIS_OBJECT(TNotifiedItem, TTestCueableItem)
public:
    using TTestCueableItem::TTestCueableItem;
    void ItemStarted(const IAudioSourcePtr& iSource) override { fStartedBy.push_back(iSource); }
    std::vector<std::weak_ptr<IAudioSource>> fStartedBy;
};

class BaseAudioSourceTest : public AudioSourceFixture {
protected:
    void SetUp() override {
        // The track markers and the file items the play log hears of them.
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                             0);
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
    }
    std::shared_ptr<TTestCueableItem> NewItem() {
        auto item = CreateObject<TTestCueableItem>(fInstance);
        item->SetTitle(QStringLiteral("Song"));
        return item;
    }
    // Logging is on unless a test passes other options. Setting it is a change from the empty
    // default, so Calls of such a source begins with "options"; a source made with {} begins with
    // an empty list.
    std::shared_ptr<TRecordingSource> NewRecordingSource(const IPlaylistItemPtr& iItem,
                                                         TAudioSourceOptions iOptions = {
                                                             TAudioSourceOption::asoLogging}) {
        auto source = CreateObject<TRecordingSource>(fInstance, iItem);
        source->SetOptions(iOptions);
        Observe(source);
        return source;
    }
    // Filename and database ID are derived from the title, "Part two" giving "/music/Part two.mp3"
    // and "db-Part two", so a log entry can be traced back to its marker.
    std::shared_ptr<TTrackCueDataItem> Marker(const QString& iTitle) {
        auto marker = CreateObject<TTrackCueDataItem>(fInstance);
        marker->SetTitle(iTitle);
        marker->SetArtist(QStringLiteral("Band"));
        marker->SetFilename(QStringLiteral("/music/") + iTitle + QStringLiteral(".mp3"));
        marker->SetDatabaseID(QStringLiteral("db-") + iTitle);
        return marker;
    }
    std::vector<QString> Played() {
        // The log is filled by messages that arrive later than the call that caused them.
        Settle();
        return PlayLog();
    }
};

using TLines = std::vector<QString>;

TEST_F(BaseAudioSourceTest, PauseAndRestartWriteTwoPlayLogEntriesUnderDifferentIDs) {
    const auto source = NewRecordingSource(NewItem());
    source->Start();
    source->Start();
    EXPECT_TRUE(source->GetIsPlaying());
    source->Pause();
    // Pause has closed the first log entry, so this Start opens a second one with a new ID, and
    // Stop closes that one.
    source->Start();
    source->Stop();
    EXPECT_FALSE(source->GetIsPlaying());

    EXPECT_EQ(Played(), (TLines{"start Song", "stop Song", "start Song", "stop Song"}));
    EXPECT_EQ(source->Calls(), (QStringList{"options", "start", "pause", "start", "stop"}))
        << "a second Start while playing does nothing";
    const auto ids = PlayLogIDs();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], ids[1]) << "a stop carries the ID of its start";
    EXPECT_EQ(ids[2], ids[3]);
    EXPECT_NE(ids[0], ids[2]) << "the restart is a playback of its own";
    EXPECT_TRUE(ids[0].startsWith(QLatin1Char('{')) && ids[0].endsWith(QLatin1Char('}')) &&
                ids[0].size() == 38)
        << ids[0].toStdString();
}

TEST_F(BaseAudioSourceTest, AnItemThatAsksIsToldOfEachLoggedPlayback) {
    const auto item = CreateObject<TNotifiedItem>(fInstance);
    // Made without the logging option, so this playback is not reported; the two reports expected
    // below come from the start and the restart of the second source.
    const auto quiet = NewRecordingSource(item, {});
    quiet->Start();
    const auto logged = NewRecordingSource(item);
    logged->Start();
    logged->Pause();
    logged->Start();
    ASSERT_EQ(item->fStartedBy.size(), 2u);
    EXPECT_EQ(item->fStartedBy[0].lock(), logged);
    EXPECT_EQ(item->fStartedBy[1].lock(), logged);
}

TEST_F(BaseAudioSourceTest, TransportOnASourceThatIsNotPlayingChangesNothing) {
    const auto source = NewRecordingSource(NewItem());
    source->Pause();
    source->Stop();
    source->FadeOut(2);
    // The single "options" stems from the creation of the source; none of the three calls got
    // through to an operation.
    EXPECT_EQ(source->Calls(), QStringList{"options"});
    source->Start();
    source->FadeOut(2.5);
    EXPECT_EQ(source->Calls(), (QStringList{"options", "start", "fade 2.5"}));
    // A fade-out alone does not end the log entry: no stop is written here.
    EXPECT_EQ(Played(), TLines{"start Song"});
}

TEST_F(BaseAudioSourceTest, NothingReachesThePlayLogWithoutLoggingOrForAnItemExcludedFromIt) {
    struct TCase {
        const char* Name;
        TAudioSourceOptions Options;
        TPlaylistItemOptions ItemOptions;
    };
    const TCase cases[] = {
        {"no logging option", {}, {}},
        {"item excluded", {TAudioSourceOption::asoLogging}, {TPlaylistItemOption::pioNoLogging}},
    };
    // Either switch is enough to keep the log empty. Markers, the restart and the end are run
    // through as well, since with logging on they would write lines of their own.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto item = NewItem();
        item->SetOptions(c.ItemOptions);
        const auto source = NewRecordingSource(item, c.Options);
        source->Start();
        source->Reach(Marker(QStringLiteral("Part one")));
        source->Pause();
        source->Start();
        source->Reach(Marker(QStringLiteral("Part two")));
        source->End();
        EXPECT_EQ(Played(), TLines{});
    }
}

TEST_F(BaseAudioSourceTest, TrackMarkersLogTheirStopBeforeTheNextStartAndBeforeTheItemStops) {
    const auto item = NewItem();
    // Type and options are looked for again below in the log entry of the marker, which takes them
    // from the source's item.
    item->SetItemType(TPlaylistItemType::pitShow);
    item->SetOptions({TPlaylistItemOption::pioVBR});
    const auto source = NewRecordingSource(item);
    source->Start();
    source->Reach(Marker(QStringLiteral("Part one")));
    source->Reach(Marker(QStringLiteral("Part two")));
    source->Stop();

    EXPECT_EQ(Played(), (TLines{"start Song", "start Part one", "stop Part one", "start Part two",
                                "stop Part two", "stop Song"}));
    // IDs follow the order of the log lines: 0 and 5 belong to the song, 1 and 2 to part one, 3
    // and 4 to part two. A track has an ID apart from the song still running around it.
    const auto ids = PlayLogIDs();
    EXPECT_EQ(ids[1], ids[2]);
    EXPECT_EQ(ids[3], ids[4]);
    EXPECT_NE(ids[1], ids[3]);
    EXPECT_NE(ids[1], ids[0]);
    // The marker's entry is a file item with what the marker and the source's item tell.
    for (const auto& m : fReceived.Messages()) {
        // Picks the start of part two, whose ID is the third value of the message; the logged item
        // is the first.
        if (m->GetMessageType() != QStringLiteral("ITEM_START") || m->GetData(2).toString() != ids[3])
            continue;
        const auto logged =
            std::dynamic_pointer_cast<IFilePlaylistItem>(m->GetData(0).value<IPlaylistItemPtr>());
        ASSERT_TRUE(logged);
        EXPECT_EQ(logged->GetFilename(), QStringLiteral("/music/Part two.mp3"));
        EXPECT_EQ(logged->GetArtist(), QStringLiteral("Band"));
        EXPECT_EQ(logged->GetDatabaseID(), QStringLiteral("db-Part two"));
        EXPECT_EQ(logged->GetItemType(), TPlaylistItemType::pitShow);
        EXPECT_EQ(logged->GetOptions(), TPlaylistItemOptions{TPlaylistItemOption::pioVBR});
    }
}

TEST_F(BaseAudioSourceTest, EventsLeaveAfterTheChangeMessageOfTheirUpdateInTheOrderTheyArose) {
    const auto source = NewRecordingSource(NewItem());
    source->Start();
    {
        // Holds back the messages of this block. End and Reach lock again inside it, but their
        // events still wait for this outer lock, and the change message goes ahead of them.
        TBaseAudioSource::TUpdateLocker lock(*source);
        source->SetRegion(3);
        source->End();
        source->Reach(CreateObject<TEOFWarningCueDataItem>(fInstance, 1.0));
    }
    Settle();
    std::vector<QString> types;
    // Play log messages land in the same recorder, so the sender picks out those of the source.
    for (const auto& m : fReceived.Messages())
        if (m->GetSender() == source->GetObjectID())
            types.push_back(m->GetMessageType());
    EXPECT_EQ(types, (TLines{"CHANGE", cAudioSourceEOF, cAudioSourceCueDataEOFWarning}));
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(source->Calls().last(), QStringLiteral("stop")) << "the end stops a playing source";
    EXPECT_EQ(PlayLog(), (TLines{"start Song", "stop Song"}));

    // The end of a source that is not playing is told all the same, without a stop.
    source->End();
    Settle();
    // The two events of the block are returned as well, as nothing has taken them yet; the last
    // EOF comes from the second End.
    EXPECT_EQ(TakeEvents(), (TLines{cAudioSourceEOF, cAudioSourceCueDataEOFWarning, cAudioSourceEOF}));
    EXPECT_EQ(source->Calls().count(QStringLiteral("stop")), 1);
    EXPECT_EQ(PlayLog().size(), 2u);
}

TEST_F(BaseAudioSourceTest, SettersCallTheirOperationOnlyForAChange) {
    const auto source = NewRecordingSource(NewItem(), {});
    // Zero is the starting value of these four, so setting it is no change and no operation runs.
    // Further down, the second -6 and the second asoLoop drop out the same way.
    source->SetVolume(0);
    source->SetAmplification(0);
    source->SetTempo(0);
    source->SetPitch(0);
    source->SetOptions({});
    EXPECT_EQ(source->Calls(), QStringList{});
    source->SetVolume(-6);
    source->SetVolume(-6);
    source->SetAmplification(3);
    source->SetTempo(10);
    source->SetPitch(-2);
    source->SetOptions({TAudioSourceOption::asoLoop});
    source->SetOptions({TAudioSourceOption::asoLoop});
    EXPECT_EQ(source->Calls(),
              (QStringList{"volume -6", "amplification 3", "tempo 10", "pitch -2", "options"}));
    EXPECT_EQ(source->GetVolume(), -6.0f);
    EXPECT_EQ(source->GetAmplification(), 3.0f);
    EXPECT_EQ(source->GetTempo(), 10.0f);
    EXPECT_EQ(source->GetPitch(), -2.0f);
    EXPECT_EQ(source->GetOptions(), TAudioSourceOptions{TAudioSourceOption::asoLoop});
}

TEST_F(BaseAudioSourceTest, AFailingStartLeavesTheSourceStoppedAndUnlogged) {
    const auto source = NewRecordingSource(NewItem());
    source->fFailStart = true;
    // The exception passes through Start to the caller. The source is not playing afterwards, so
    // the Stop that follows does nothing and the log stays empty.
    EXPECT_EQ(ErrorOf([&] { source->Start(); }), QStringLiteral("the output is gone"));
    EXPECT_FALSE(source->GetIsPlaying());
    source->Stop();
    EXPECT_EQ(Played(), TLines{});
    EXPECT_EQ(source->Calls(), QStringList{"options"});
}

TEST_F(BaseAudioSourceTest, WhatTheSourceCannotDoRaisesItsText) {
    const auto source = NewRecordingSource(NewItem());
    // The recording source overrides none of the calls below, so the base class answers: those
    // about length and position share one text.
    EXPECT_FALSE(source->IsCueable());
    EXPECT_EQ(ErrorOf([&] { source->GetDuration(); }), QStringLiteral("Source is not cueable"));
    EXPECT_EQ(ErrorOf([&] { source->GetPosition(); }), QStringLiteral("Source is not cueable"));
    EXPECT_EQ(ErrorOf([&] { source->SetPosition(1); }), QStringLiteral("Source is not cueable"));
    EXPECT_EQ(ErrorOf([&] { source->Reset(false); }), QStringLiteral("Source is not cueable"))
        << "a cueable item's source is asked to seek to the cue-in";
    EXPECT_EQ(ErrorOf([&] { source->GetDynamicTitle(); }),
              QStringLiteral("Source does not support dynamic titles."));
    EXPECT_FALSE(source->CanChangeDevice(nullptr, nullptr));
    EXPECT_EQ(ErrorOf([&] { source->ChangeDevice(nullptr, nullptr); }),
              QStringLiteral("ChangeDevice: not supported"));
}

TEST_F(BaseAudioSourceTest, TheItemsStartAndStopActionsRunWithEachPlayback) {
    TActionJournal journal;
    TNotingAction::sJournal = &journal;
    // Gives an item one action in its start list and one in its stop list; the prefix tells the
    // two items apart in the journal.
    const auto withActions = [&](const QString& iPrefix) {
        const auto item = NewItem();
        for (const auto& [list, name] :
             {std::pair{item->GetStartActions(), "on"}, {item->GetStopActions(), "off"}}) {
            const auto action = CreateObject<TNotingAction>(fInstance);
            action->SetTitle(iPrefix + QLatin1String(name));
            list->Add(action);
        }
        return item;
    };
    // Actions run one after the other on the instance's queue: had the first source run
    // its own, they would come first.
    const auto quiet =
        NewRecordingSource(withActions(QStringLiteral("quiet ")), {TAudioSourceOption::asoLogging});
    quiet->Start();
    quiet->Stop();
    const auto source = NewRecordingSource(withActions(QString()), {TAudioSourceOption::asoWorkActionLists});
    source->Start();
    source->Pause();
    source->Start();
    // Three runs are due: Start gives "on", Pause gives "off" as a stop would, and the restart
    // gives "on" again. They run on the queue, so the test waits before it reads.
    ASSERT_TRUE(journal.Runs.WaitFor(3));
    std::vector<QString> runs;
    for (const auto& m : journal.Runs.Messages())
        runs.push_back(m->GetData(0).toString());
    EXPECT_EQ(runs, (TLines{"on", "off", "on"}));
    // The journal is a local of this test, so the static pointer must not outlast it.
    TNotingAction::sJournal = nullptr;
}

} // namespace
