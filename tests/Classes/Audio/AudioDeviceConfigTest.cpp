/*
 * Checks how named slots are resolved to audio devices: by their own assignment, else along a
 * chain of defaults that ends at the first real device or at the no-audio one. Pre-listen slots
 * (PFL) follow a further rule: they do not inherit a device that is on air. The fixture's Start
 * must come first in each test, since it creates the instance and the configuration that the
 * helpers use. The last test covers the device list by itself.
 */
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// Only the ID and the class matter to the tests; the display name repeats the ID.
class TFixtureDevice : public virtual IAudioDevice {
public:
    TFixtureDevice(QString iID, QString iClass) : fID(std::move(iID)), fClass(std::move(iClass)) {}
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fID; }
    QString GetSummary() override { return QString(); }
    QString GetDeviceClass() override { return fClass; }

private:
    QString fID;
    QString fClass;
};
// The slots only tell outputs from inputs: nothing is built on these outputs.
class TFixtureOutput : public TFixtureDevice, public IPlaybackDevice {
public:
    using TFixtureDevice::TFixtureDevice;
    TPlaybackDeviceCapabilities GetCapabilities() override { return {}; }
    IInterfacePtr GetLocker() override { return nullptr; }
    bool IsMuted() override { return false; }
    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr&, const QString&) override { return NotBuilt(); }
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr&, const IFileDataPtr&) override {
        return NotBuilt();
    }
    IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr&, const QString&, TTimeValue,
                                             int) override {
        return NotBuilt();
    }
    IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr&, const IRecordDevicePtr&, TTimeValue,
                                            int) override {
        return NotBuilt();
    }
    IAudioSourcePtr BuildSlaveSource(const IPlaylistItemPtr&, const std::vector<IAudioSourcePtr>&,
                                     TTimeValue) override {
        return NotBuilt();
    }
    IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr&, const IMultiPlaylistPtr&, const TByteSet&,
                                          bool) override {
        // There is no return because NotBuilt yields a pointer of another type. Its [[noreturn]]
        // tells the compiler that the end of this function is not reached.
        NotBuilt();
    }
    IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr&, const IMultiPlaylistPtr&,
                                                bool) override {
        NotBuilt();
    }

private:
    // Throws instead of returning null, so a test that tries to build a source on a fixture fails
    // at that point.
    [[noreturn]] static IAudioSourcePtr NotBuilt() {
        throw Exception(QStringLiteral("not an engine device"));
    }
};
class TFixtureInput : public TFixtureDevice, public IRecordDevice {
public:
    using TFixtureDevice::TFixtureDevice;
};

// "(none)" means that there is no device at all. It differs from "NOAUDIO", which is the ID of a
// listed device.
QString IDOf(const IAudioDevicePtr& iDevice) {
    return iDevice ? iDevice->GetID() : QStringLiteral("(none)");
}

class AudioDeviceConfigTest : public ::testing::Test {
protected:
    // iSetUp writes the configuration that the instance reads at its creation.
    void Start(const std::function<void(TTestConfiguration&)>& iSetUp = {}) {
        auto config = std::make_shared<TTestConfiguration>();
        if (iSetUp)
            iSetUp(*config);
        // The configuration must be complete by now: iSetUp has run on it before the instance is
        // created from it.
        fInstance = MakeTestInstance(config);
        fConfig = fInstance->GetDeviceConfig();
    }
    // Of a kind of its own unless iClass names one (each stands for a card of its own).
    void AddOutput(const QString& iID, const QString& iClass = QString()) {
        // Adding to the list does not by itself move slots that are already resolved. A test calls
        // UpdateDevices, or changes slots or assignments, before it expects the new device to be
        // used.
        fInstance->GetPlaybackDevices()->Add(
            std::make_shared<TFixtureOutput>(iID, iClass.isEmpty() ? iID : iClass));
    }
    QString Playback(const QString& iSlot) { return IDOf(fConfig->GetPlaybackDevice(iSlot)); }
    // The IDs come in node order and can repeat, because a playback slot and a recording slot may
    // share one.
    QStringList NodeIDs() {
        QStringList ids;
        for (int i = 0; i < fConfig->GetNodeCount(); ++i)
            ids.append(fConfig->GetNode(i).ID);
        return ids;
    }

    std::shared_ptr<TInstanceData> fInstance;
    IAudioDeviceConfigPtr fConfig;
};

// One region, "North", gives each playback slot a twin with the suffix _Region1.
TEST_F(AudioDeviceConfigTest, RegionSlotsFallBackToTheSameRegionsDefault) {
    Start([](TTestConfiguration& c) { c.Set("Ondalis", "Regions", "Item1", "North"); });
    AddPlayerDeviceNodes(*fConfig, 0, 0);
    // Five default nodes come first and the player's four follow. The second "Default", at index
    // 4, is the recording slot, which has no region twin.
    EXPECT_EQ(NodeIDs(), (QStringList{"Default", "Default_Region1", "DefaultPFL", "DefaultPFL_Region1", "Default",
                                      "Player0_0", "Player0_0_Region1", "Player0_0_PFL", "Player0_0_PFL_Region1"}));
    // Index 6 is Player0_0_Region1: it falls back to the default of its region, not to Player0_0.
    const TDeviceConfigNode region = fConfig->GetNode(6);
    EXPECT_EQ(region.DefaultID, "Default_Region1");
    EXPECT_EQ(region.ReadablePath, "Playlist 1\\Player 1\\Playback\\North");
    EXPECT_EQ(fConfig->GetNode(8).DefaultID, "Player0_0_Region1");
    EXPECT_EQ(fConfig->GetNode(3).DefaultID, "Default_Region1");
    EXPECT_EQ(fConfig->GetNode(4).DeviceType, TAudioDeviceType::adtRecording);
    EXPECT_EQ(fConfig->GetNode(4).ReadablePath, "Default devices\\Default record device");
    // The nine nodes have the indices 0 to 8, so 9 is the first one out of range.
    EXPECT_THROW(fConfig->GetNode(9), ERangeError);

    AddOutput("NOAUDIO", "NOAUDIO");
    AddOutput("BASS:1");
    AddOutput("BASS:2");
    // The outputs were added after the slots, and this assignment is enough to have them taken
    // into account. Player0_0 has none of its own and ends at the first real device, BASS:1, while
    // its region follows Default_Region1 to BASS:2.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Default_Region1", "BASS:2");
    EXPECT_EQ(Playback("Player0_0"), "BASS:1");
    EXPECT_EQ(Playback("Player0_0_Region1"), "BASS:2");
    // The region's pre-listen would follow its player onto the air.
    EXPECT_EQ(Playback("Player0_0_PFL_Region1"), "NOAUDIO");
    // The list holds the devices of the regions alone: BASS:1, where the player itself plays, is
    // not in it.
    const IPlaybackDeviceListPtr regions = fConfig->GetRegionDevices("Player0_0");
    ASSERT_EQ(regions->GetCount(), 1);
    EXPECT_EQ(IDOf(regions->GetItem(0)), "BASS:2");
}

TEST_F(AudioDeviceConfigTest, WithoutAssignmentsSlotsEndAtTheFirstRealDevice) {
    Start();
    AddOutput("NOAUDIO", "NOAUDIO");
    AddOutput("BASS:1");
    fInstance->GetRecordDevices()->Add(std::make_shared<TFixtureInput>("NOAUDIO", "NOAUDIO"));
    {
        // The locker's scope ends before the checks, so they read the mapping with all the slots
        // in place.
        TUpdateObject::TUpdateLocker lock(*fConfig);
        AddPlayerDeviceNodes(*fConfig, 0, 0);
        // This slot's default is the no-audio device itself, so its chain does not go on to BASS:1
        // as the others do.
        fConfig->AddNode(TAudioDeviceType::adtPlayback, "Encoder", "NOAUDIO", "Encoder\\Playback device",
                         InterfaceID<IPlaybackDevice>(), false);
        fConfig->AddNode(TAudioDeviceType::adtPlayback, "CueEditor", "DefaultPFL", "PFL\\Cue Editor",
                         InterfaceID<IPlaybackDevice>(), true);
    }
    // A name without a slot is resolved too, and ends where the default slot does.
    for (const char* slot : {"Default", "Player0_0", "NoSuchSlot"})
        EXPECT_EQ(Playback(slot), "BASS:1") << slot;
    // The one card is on air: pre-listen, the cue editor's too, is silent until one is chosen.
    for (const char* slot : {"DefaultPFL", "Player0_0_PFL", "CueEditor"})
        EXPECT_EQ(Playback(slot), "NOAUDIO") << slot;
    EXPECT_EQ(Playback("Encoder"), "NOAUDIO");
    EXPECT_EQ(IDOf(fConfig->GetNoAudioPlaybackDevice()), "NOAUDIO");
    // Only the no-audio input: the chain ends there.
    EXPECT_EQ(IDOf(fConfig->GetDefaultDevice(TAudioDeviceType::adtRecording)), "(none)");
    // The slot lookup does return the no-audio input, whereas GetDefaultDevice above, with the
    // same list, returns null.
    EXPECT_EQ(IDOf(fConfig->GetRecordDevice("Default")), "NOAUDIO");
    EXPECT_EQ(IDOf(fConfig->GetNoAudioDevice(TAudioDeviceType::adtRecording)), "NOAUDIO");
}

TEST_F(AudioDeviceConfigTest, WithoutARealDeviceEveryChainEndsAtTheNoAudioOneAndMovesWhenACardComes) {
    Start([](TTestConfiguration& c) {
        c.Set("Ondalis", "Regions", "Item1", "North");
        // BASS:2 is assigned before it exists. The assignment has to survive until the card is
        // added near the end of the test.
        c.Set("devices", "Playback", "Player0_0", "BASS:2");
    });
    AddPlayerDeviceNodes(*fConfig, 0, 0);
    // Not even the no-audio output is listed yet.
    EXPECT_EQ(Playback("Default"), "(none)");
    AddOutput("NOAUDIO", "NOAUDIO");
    fConfig->UpdateDevices();
    for (const char* slot :
         {"Default", "Default_Region1", "DefaultPFL", "Player0_0", "Player0_0_PFL_Region1", "NoSuchSlot"})
        EXPECT_EQ(Playback(slot), "NOAUDIO") << slot;
    // The slots play on NOAUDIO, yet it does not count as a default device.
    EXPECT_EQ(IDOf(fConfig->GetDefaultDevice(TAudioDeviceType::adtPlayback)), "(none)");

    AddOutput("BASS:1");
    fConfig->UpdateDevices();
    // The assigned BASS:2 is still absent, so the player uses the fallback for now.
    EXPECT_EQ(Playback("Player0_0"), "BASS:1");
    EXPECT_EQ(Playback("Default_Region1"), "BASS:1");
    AddOutput("BASS:2");
    fConfig->UpdateDevices();
    // The stored assignment takes effect as soon as its device is listed and UpdateDevices has
    // run.
    EXPECT_EQ(Playback("Player0_0"), "BASS:2");
    // Both cards are on air (the player's, and the one its region falls back to).
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
    EXPECT_EQ(Playback("DefaultPFL"), "NOAUDIO");
}

TEST_F(AudioDeviceConfigTest, AssignmentsAreFollowedAlongTheChainOfDefaults) {
    // The stored choice wins over the list order: without it, Default would end at BASS:1.
    Start([](TTestConfiguration& c) { c.Set("devices", "Playback", "Default", "BASS:3"); });
    AddOutput("NOAUDIO", "NOAUDIO");
    AddOutput("BASS:1");
    AddOutput("BASS:2");
    AddOutput("BASS:3");
    AddPlayerDeviceNodes(*fConfig, 0, 0);
    // Pre-listen never follows its player onto the air.
    EXPECT_EQ(Playback("Player0_0"), "BASS:3");
    // The player's pre-listen would inherit BASS:3, which is on air. It becomes silent, although
    // BASS:1 and BASS:2 are free.
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");

    // Moving the player to BASS:2 takes its pre-listen along to another device on air, so that
    // slot stays silent.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Player0_0", "BASS:2");
    EXPECT_EQ(Playback("Player0_0"), "BASS:2");
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
    // The default device plays nothing now: pre-listen may inherit it.
    EXPECT_EQ(Playback("DefaultPFL"), "BASS:3");

    // A device that is not there leaves the slot on its fallback, and the assignment stays.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Player0_0_PFL", "BASS:9");
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
    AddOutput("BASS:9");
    // BASS:9 is in the list now, but the mapping is still the old one until UpdateDevices runs.
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
    fConfig->UpdateDevices();
    EXPECT_EQ(Playback("Player0_0_PFL"), "BASS:9");
    EXPECT_EQ(fConfig->GetAssignment(TAudioDeviceType::adtPlayback)->GetValue("Player0_0_PFL"), "BASS:9");

    // A whole new assignment: only the stored default is left.
    auto assignment = std::make_shared<TStringsAdapter>();
    // The assignments of Player0_0 and its pre-listen are gone with the old set. The player falls
    // back to BASS:1, which puts that card on air, and the pre-listen is silent again.
    assignment->Add("Default=BASS:1");
    fConfig->SetAssignment(TAudioDeviceType::adtPlayback, assignment);
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
}

// Players routed to the encoder, the way to stream: their pre-listen does not follow them
// there (nor onto a card another slot plays on) but plays on the first device that is not on
// air, with a line in the system log; a device chosen for pre-listen is kept even on air.
TEST_F(AudioDeviceConfigTest, PreListenNeverInheritsAnOnAirDeviceUnlessChosenForPreListen) {
    Start([](TTestConfiguration& c) {
        c.Set("devices", "Playback", "Player0_0", "ENC:1");
        c.Set("devices", "Playback", "Player0_1", "ENC:1");
    });
    // Created before the devices and slots, so that it is watching when the pre-listen lines are
    // logged.
    TLogWatcher log(fInstance);
    AddOutput("NOAUDIO", "NOAUDIO");
    // Listed ahead of BASS:1, but with the class "Encoder". Cartwall, which follows Default, still
    // ends at BASS:1, so an encoder is passed over as the first real device.
    AddOutput("ENC:1", "Encoder");
    AddOutput("BASS:1");
    AddOutput("BASS:2");
    {
        TUpdateObject::TUpdateLocker lock(*fConfig);
        AddPlayerDeviceNodes(*fConfig, 0, 0);
        AddPlayerDeviceNodes(*fConfig, 0, 1);
        fConfig->AddNode(TAudioDeviceType::adtPlayback, "Cartwall", "Default", "Cartwall\\Playback",
                         InterfaceID<IPlaybackDevice>(), false);
        fConfig->AddNode(TAudioDeviceType::adtPlayback, "CueEditor", "DefaultPFL", "PFL\\Cue Editor",
                         InterfaceID<IPlaybackDevice>(), false);
    }
    EXPECT_EQ(Playback("Player0_0"), "ENC:1");
    EXPECT_EQ(Playback("Cartwall"), "BASS:1");
    for (const char* slot : {"Player0_0_PFL", "Player0_1_PFL", "DefaultPFL", "CueEditor"})
        EXPECT_EQ(Playback(slot), "NOAUDIO") << slot;
    // Counts the log lines that contain the text, so the checks below also fail if a line is
    // repeated.
    const auto logged = [&log](const QString& iText) {
        int count = 0;
        for (const IBaseMessagePtr& line : log.SettledLines())
            count += line->GetData(1).toString().contains(iText) ? 1 : 0;
        return count;
    };
    // The slots are grouped by the device they would have inherited: the two players' pre-listens
    // lead to ENC:1, and DefaultPFL and CueEditor lead to BASS:1, where the cartwall plays.
    EXPECT_EQ(logged("Pre-listen of 2 slot(s) plays on NOAUDIO instead of ENC:1, which is on air"), 1);
    EXPECT_EQ(logged("Pre-listen of 2 slot(s) plays on NOAUDIO instead of BASS:1, which is on air"), 1);

    // Chosen for pre-listen: kept, on air or not, and so is what falls back to it.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "DefaultPFL", "BASS:1");
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Player0_1_PFL", "ENC:1");
    EXPECT_EQ(Playback("DefaultPFL"), "BASS:1");
    EXPECT_EQ(Playback("CueEditor"), "BASS:1");
    EXPECT_EQ(Playback("Player0_1_PFL"), "ENC:1");
    // Nothing was chosen for this slot, so it still avoids ENC:1, unlike Player0_1_PFL, which was
    // given that device explicitly.
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO");
    // A card that nothing plays on is inherited as it is.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Player0_0", "BASS:2");
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Player0_0_PFL", QString());
    // The cartwall leaves BASS:1, and DefaultPFL keeps that card because it was chosen for it.
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Cartwall", "ENC:1");
    EXPECT_EQ(Playback("Player0_0_PFL"), "NOAUDIO") << "BASS:2 is on air: its player plays there";
    EXPECT_EQ(Playback("DefaultPFL"), "BASS:1");
}

TEST_F(AudioDeviceConfigTest, SlotsAreAddedWithoutLookingAndRemovedByPrefix) {
    Start([](TTestConfiguration& c) { c.Set("Ondalis", "Regions", "Item1", "North"); });
    AddOutput("BASS:1");
    AddOutput("BASS:2");
    // The same ID is added three times: twice for playback and once for recording. None is
    // refused, and the second playback slot has another default, so the check can tell which of
    // the two answers.
    fConfig->AddNode(TAudioDeviceType::adtPlayback, "VT_Mic", "Default", "Voice Tracking\\Mic Monitor",
                     InterfaceID<IPlaybackDevice>(), false);
    fConfig->AddNode(TAudioDeviceType::adtRecording, "VT_Mic", "Default", "Voice Tracking\\Mic Input",
                     InterfaceID<IRecordDevice>(), false);
    fConfig->AddNode(TAudioDeviceType::adtPlayback, "VT_Mic", "NOAUDIO", "Voice Tracking\\Mic Monitor",
                     InterfaceID<IPlaybackDevice>(), false);
    // The first of the two playback slots answers.
    EXPECT_EQ(Playback("VT_Mic"), "BASS:1");
    AddPlayerDeviceNodes(*fConfig, 0, 0);
    AddPlayerDeviceNodes(*fConfig, 0, 1);
    const int before = fConfig->GetNodeCount();

    // The type has to match as well as the prefix: the players have no recording slots, so nothing
    // goes.
    fConfig->DeleteNodesByPrefix(TAudioDeviceType::adtRecording, "Player");
    EXPECT_EQ(fConfig->GetNodeCount(), before);
    // The prefix is case-sensitive: "player" matches none of the slots named "Player...".
    fConfig->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, "player");
    EXPECT_EQ(fConfig->GetNodeCount(), before);
    fConfig->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, "Player");
    EXPECT_EQ(NodeIDs(), (QStringList{"Default", "Default_Region1", "DefaultPFL", "DefaultPFL_Region1", "Default",
                                      "VT_Mic", "VT_Mic", "VT_Mic"}));
    // Removes the playback slots at 5 and 7. The recording slot between them moves from index 6 to
    // 5, which shows that it was spared despite the same ID.
    fConfig->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, "VT_");
    EXPECT_EQ(fConfig->GetNode(5).DeviceType, TAudioDeviceType::adtRecording);
}

TEST_F(AudioDeviceConfigTest, ObserversSeeTheNewMappingWithTheChangeMessage) {
    Start();
    AddOutput("BASS:1");
    AddOutput("BASS:2");
    // Declared before the observer, and so destroyed after it: the handler refers to this
    // recorder.
    TMessageRecorder seen;
    TDefaultMessageQueue observer(fInstance, "TSlotUser");
    // The handler looks the slot up while it handles the message and records the answer as data 0,
    // with the message's own first value as data 1. Had the message come before the new mapping,
    // data 0 could be BASS:1.
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        seen.Record(TBaseMessage::Create(0, m->GetMessageType(), {Playback("Default"), m->GetData(0)}));
    });
    fConfig->AddObserver(observer.GetHandle());
    fConfig->SetSingleAssignment(TAudioDeviceType::adtPlayback, "Default", "BASS:2");
    // Has to be an ASSERT, because the next line takes the first recorded message.
    ASSERT_TRUE(seen.WaitFor(1));
    const IBaseMessagePtr message = seen.Messages()[0];
    EXPECT_EQ(message->GetMessageType(), "AUDIODEVICECONFIG_CHANGE");
    EXPECT_EQ(message->GetData(0).toString(), "BASS:2");
    EXPECT_EQ(message->GetData(1).toUInt(), cdAudioDeviceConfigAssignment);
    // Ends the observation while the queue behind the handle still exists.
    fConfig->RemoveObserver(observer.GetHandle());
}

TEST(AudioDeviceList, DevicesByIDAndByClass) {
    auto instance = MakeTestInstance();
    IPlaybackDeviceListPtr list = instance->GetPlaybackDevices();
    auto none = std::make_shared<TFixtureOutput>("NOAUDIO", "NOAUDIO");
    auto first = std::make_shared<TFixtureOutput>("jack:1", "JACK");
    auto second = std::make_shared<TFixtureOutput>("pulse:1", "PULSE");
    auto third = std::make_shared<TFixtureOutput>("jack:2", "JACK");
    // This order gives the indices used below: none 0, first 1, second 2, third 3.
    for (const auto& device : {none, first, second, third})
        list->Add(device);
    EXPECT_EQ(list->IndexOfID("pulse:1"), 2);
    // IDs are compared with case, and an ID that is not found gives -1 here and null from
    // FindByID.
    EXPECT_EQ(list->IndexOfID("PULSE:1"), -1);
    EXPECT_EQ(list->FindByID("jack:2"), third);
    EXPECT_EQ(list->FindByID("jack:3"), nullptr);
    EXPECT_EQ(list->GetItem(1), first);

    auto copy = CreateObject<TPlaybackDeviceList>(instance);
    copy->Append(list, false);
    EXPECT_TRUE(list->Equals(IAudioDeviceListPtr(copy)));
    // The copy still holds the same four devices, so the difference found next is in their order
    // alone.
    copy->Move(1, 3);
    EXPECT_FALSE(list->Equals(IAudioDeviceListPtr(copy)));
    EXPECT_FALSE(list->Equals(IAudioDeviceListPtr()));

    // Removes both JACK devices, at 1 and 3, and the PULSE one moves up from index 2 to 1.
    list->DeleteByDeviceClass("JACK");
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0), none);
    EXPECT_EQ(list->GetItem(1), second);
}

} // namespace
