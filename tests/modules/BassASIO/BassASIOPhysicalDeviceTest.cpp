/*
 * Checks how the channel groups configured for one JACK server become playback and record devices,
 * against a test server that each test starts with its own number of outputs and inputs. Most
 * tests share a fixture that holds the configuration, an instance with a fake manager, and a log
 * reader. They write settings, create the physical device, then look up its groups by ID in the
 * instance's device lists. The last tests start the whole program instead and check that its
 * instance can end, before or after the server goes. Signals are judged by peak level: a tone of
 * amplitude 0.5 against exact zeros.
 */
#include "modules/BassASIO/BassASIOPhysicalDevice.h"

#include "modules/BassASIO/BassASIOModule.h"
#include "modules/BassAudio/Module/BassAudioModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "Platform/Sound/Devices/JackDevice.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/SoundFixtures.h"
#include "RequiredOnCI.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Settings have to be written before the physical device is created, because its groups are
// already in the instance's lists when the creation returns. Each test gets a fresh fixture, so
// neither settings nor devices carry over from one test to the next.
class BassASIOPhysicalDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance = MakeTestInstance(fConfig);
        fManager = std::make_shared<TFakeBassManager>();
        // Held until SetUp returns, so that the client list is locked while the manager is added
        // to it.
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->AddStrong(fManager);
    }
    // The section name comes from the device class itself, so the tests write to the section the
    // device uses for that server and do not repeat its naming scheme.
    void SetSetting(const QString& iServer, const QString& iKey, const QString& iValue) {
        fConfig->Set(QStringLiteral("bass"), TBassASIOPhysicalDevice::ConfigSectionName(iServer), iKey,
                     iValue);
    }
    // Gives null both for an unknown ID and for a device of another type, so callers assert on the
    // result before they use it.
    std::shared_ptr<TBassMixerPlaybackDevice> Output(const QString& iID) {
        return std::dynamic_pointer_cast<TBassMixerPlaybackDevice>(
            fInstance->GetPlaybackDevices()->FindByID(iID));
    }
    // Needs fLog, which a test has to create first. A call uses up what it returns: a second call
    // straight after it gives an empty list unless something new was logged.
    std::vector<QString> ErrorLines() {
        std::vector<QString> lines;
        // Only those logged since the last call.
        const std::vector<IBaseMessagePtr> all = fLog->SettledLines();
        // Item 0 of a message is its category and item 1 its text. Lines of other categories are
        // passed over here but still count as seen.
        for (std::size_t i = fSeenLines; i < all.size(); ++i)
            if (all[i]->GetData(0).toInt() == int(TLogCategory::lcError))
                lines.push_back(all[i]->GetData(1).toString());
        fSeenLines = all.size();
        return lines;
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TFakeBassManager> fManager;
    // Empty until a test that reads the log creates it. Declared after fInstance, so it is
    // destroyed before the fixture lets go of the instance it watches.
    std::unique_ptr<TLogWatcher> fLog;
    std::size_t fSeenLines = 0;
};

// Gives the names in the map's order, which is by text: out_10 would come before out_2, so the
// lists compared here rely on single-digit port numbers. A prefix should include the colon, so
// that "ondalis:" does not also match the ports of "ondalis-in:".
QStringList ClientPorts(const std::map<QString, QStringList>& iPorts, const QString& iPrefix) {
    QStringList ports;
    for (const auto& [port, connections] : iPorts)
        if (port.startsWith(iPrefix))
            ports << port;
    return ports;
}

// The program's instance, with its configuration in iRoot.
std::shared_ptr<TOndalisInstance> StartProgram(const QTemporaryDir& iRoot) {
    // The directory is removed with iRoot, so the caller declares it before the instance and
    // thereby keeps it until after the instance is gone.
    EXPECT_TRUE(iRoot.isValid());
    QDir(iRoot.path()).mkpath(QStringLiteral("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

} // namespace

TEST_F(BassASIOPhysicalDeviceTest, GroupErrorsAreLoggedAndLeaveTheGroupsBeforeThem) {
    TJackTestServer server(8, 2);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    // Created before any device, since the errors looked for are logged while a device is being
    // created.
    fLog = std::make_unique<TLogWatcher>(fInstance);
    struct TCase {
        const char* Outputs;
        const char* Inputs;
        const char* Error; // empty: none
        std::vector<const char*> IDs;
    };
    // The texts count channels from 1, and an ID joins a group's channels with a slash. With 8
    // outputs, "1,2;2,3" yields no device at all, not even for its good first group: the whole
    // text is checked before an output is made. "-" asks for no groups, while the empty text gives
    // every stereo pair, here four.
    const TCase cases[] = {
        {"1,2;2,3",
         "",
         "Error initializing ASIO device 3: Channel 2 is used twice in output configuration",
         {}},
        {"1,2;9,10", "", "Error initializing ASIO device 3: Invalid channel 9 in output configuration", {}},
        {"1;x",
         "",
         "Error initializing ASIO device 3: Error parsing channel group configuration \"1;x\": 'x' is not a "
         "valid integer value",
         {}},
        // The outputs are made before the inputs are looked at.
        {"1,2;3",
         "1,2;5",
         "Error initializing ASIO device 3: Invalid channel 5 in input configuration",
         {"1/2", "3"}},
        {"-", "", "", {}},
        {"", "-", "", {"1/2", "3/4", "5/6", "7/8"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Outputs);
        SetSetting(server.Name(), QStringLiteral("OutputChannelGroups"), QString::fromUtf8(c.Outputs));
        SetSetting(server.Name(), QStringLiteral("InputChannelGroups"), QString::fromUtf8(c.Inputs));
        // The index 3 is the number that the expected messages name as "ASIO device 3".
        auto device = CreateObject<TBassASIOPhysicalDevice>(fInstance, 3, server.Name());
        const std::vector<QString> errors = ErrorLines();
        // Looks at the first character, so the empty string stands for a case without an error.
        if (*c.Error)
            EXPECT_EQ(errors, std::vector<QString>{QString::fromUtf8(c.Error)});
        else
            EXPECT_TRUE(errors.empty());
        std::vector<QString> ids;
        for (int i = 0; i < fInstance->GetPlaybackDevices()->GetCount(); ++i)
            ids.push_back(fInstance->GetPlaybackDevices()->GetItem(i)->GetID());
        std::vector<QString> expected;
        for (const char* group : c.IDs)
            expected.push_back(QStringLiteral("ASIO:%1:%2").arg(server.Name(), QString::fromUtf8(group)));
        EXPECT_EQ(ids, expected);
        // All cases share one instance, so its list is emptied here; otherwise the IDs of one case
        // could be counted in the next.
        fInstance->GetPlaybackDevices()->DeleteByDeviceClass(QStringLiteral("ASIO"));
    }
}

// Needs no server. An empty server name stands for the default one: the setting is written under
// "default", and the device created with an empty name follows it and shows "default" in its own
// name.
TEST_F(BassASIOPhysicalDeviceTest, IgnoredServerIsNamedSoAndOffersNothing) {
    SetSetting(QStringLiteral("default"), QStringLiteral("IgnoreDevice"), QStringLiteral("on"));
    auto device = CreateObject<TBassASIOPhysicalDevice>(fInstance, 0, QString());
    EXPECT_EQ(device->GetDeviceName(), QStringLiteral("JACK default (ignored)"));
    EXPECT_EQ(device->GetOptions(), (TBassASIODeviceOptions{TBassASIODeviceOption::badoIgnoreDevice,
                                                            TBassASIODeviceOption::badoSampleFloat}));
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetCount(), 0);
    EXPECT_EQ(device->GetOutputChannelNames()->GetCount(), 0);
}

// Two groups of one server play through one client whose ports are connected to the groups'
// physical ports; a tone on the second group shows on its meter and on its ports only. When
// the server goes, that is logged; once the users have let go and the server is back, the
// next opening plays again.
TEST_F(BassASIOPhysicalDeviceTest, GroupsShareOneClientAndRecoverAfterTheServerWent) {
    TJackTestServer server(8, 2);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    fLog = std::make_unique<TLogWatcher>(fInstance);
    // Channels 3, 4, 7 and 8 are left out on purpose, so that the client's port numbers differ
    // from the physical ones and a mix-up of the two would show.
    SetSetting(server.Name(), QStringLiteral("OutputChannelGroups"), QStringLiteral("1,2;5,6"));
    auto physical = CreateObject<TBassASIOPhysicalDevice>(fInstance, 0, server.Name());
    EXPECT_TRUE(ErrorLines().empty());
    // The names cover all 8 channels of the server, including those in no group. The list counts
    // from 0, so item 4 is playback_5.
    const IStringsPtr names = physical->GetOutputChannelNames();
    ASSERT_EQ(names->GetCount(), 8);
    EXPECT_EQ(names->GetItem(4), QStringLiteral("system:playback_5"));
    EXPECT_EQ(physical->GetSummary(),
              QStringLiteral("JACK %1, SampleRate=48000, Channels=8, BufferSize=256, Options=SampleFloat")
                  .arg(server.Name()));

    auto first = Output(QStringLiteral("ASIO:%1:1/2").arg(server.Name()));
    auto second = Output(QStringLiteral("ASIO:%1:5/6").arg(server.Name()));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDisplayName(),
              QStringLiteral("ASIO: JACK %1 (system:playback_5, system:playback_6)").arg(server.Name()));
    EXPECT_EQ(second->GetDeviceClass(), QStringLiteral("ASIO"));
    EXPECT_EQ(physical->GetPlaybackLevelInfo(0), nullptr) << "closed until a user comes";

    // The caller keeps the returned stream while it plays, then resets it and calls
    // ReleasePlaybackDevice(0) on the same output. The device stays open until that release.
    auto play = [&](const std::shared_ptr<TBassMixerPlaybackDevice>& iOutput) {
        const TMixerStreamPtr range = iOutput->AcquirePlaybackDevice(0);
        range->AddSource(ToneStream(48000, 2, 440.0, 0.5), 0);
        return range;
    };
    // A user of the first group that plays nothing. The device is thus held in two ways, by this
    // locker and by the acquired stream, and both must go before it closes.
    IInterfacePtr firstHold = first->GetLocker();
    TMixerStreamPtr range = play(second);
    const std::map<QString, QStringList> ports = server.Connections();
    EXPECT_EQ(ClientPorts(ports, QStringLiteral("ondalis:")),
              (QStringList{QStringLiteral("ondalis:out_1"), QStringLiteral("ondalis:out_2"),
                           QStringLiteral("ondalis:out_3"), QStringLiteral("ondalis:out_4")}))
        << "one client for both groups";
    // The client numbers its ports through the groups in order: "1,2" takes out_1 and out_2, and
    // "5,6" takes out_3 and out_4. Port out_3 therefore leads to playback_5.
    EXPECT_EQ(ports.at(QStringLiteral("ondalis:out_3")), QStringList{QStringLiteral("system:playback_5")});
    EXPECT_EQ(ports.at(QStringLiteral("ondalis:out_2")), QStringList{QStringLiteral("system:playback_2")});

    // A separate client that listens on all four ports, so the check covers what really leaves the
    // program and not only what its own meter reports.
    auto probe = TJackInput::Open(QStringLiteral("probe"), 4, server.Name());
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(
            server.Connect(QStringLiteral("ondalis:out_%1").arg(k), QStringLiteral("probe:in_%1").arg(k)));
    const ILevelInfoPtr meter = second->GetPlaybackLevelInfo(0);
    ASSERT_NE(meter, nullptr);
    TLevelArray levels;
    // The first blocks may still be silent, so this polls until the level is just under the tone's
    // 0.5. The size of 2 shows that the group's meter leaves out the other group's channels.
    EXPECT_TRUE(
        WaitForState([&] { return meter->GetLevels(levels) && levels.size() == 2 && levels[0] > 0.45f; }));
    // The probe's channels 3 and 4 are the ports of the second group.
    auto probeLevels = [&](float* o) {
        // Puts the second group's channels first, where the tone is expected: in_3 and in_4 go to
        // o[0] and o[1], in_1 and in_2 to o[2] and o[3]. The target needs room for at least four
        // values.
        float all[cMaxChannels] = {};
        const int n = probe->Levels(all);
        o[0] = all[2];
        o[1] = all[3];
        o[2] = all[0];
        o[3] = all[1];
        return n;
    };
    EXPECT_NEAR(WaitForLevel(
                    probeLevels, 0.45f, [&] { return probe->FramesCaptured(); }, 48000),
                0.5f, 0.01f);
    float four[cMaxChannels] = {};
    probeLevels(four);
    EXPECT_NEAR(four[1], 0.5f, 0.01f);
    // Compared exactly, not within a tolerance: even a faint leak of the tone into the first
    // group's ports has to fail.
    EXPECT_EQ(four[2], 0.0f) << "the first group plays nothing";
    EXPECT_EQ(four[3], 0.0f);
    probe->Close();

    server.Stop();
    // ErrorLines returns a line only once, so the result is gathered with |= and kept outside the
    // lambda. A match is then not lost when a later line does not match.
    bool reported = false;
    EXPECT_TRUE(WaitForState([&] {
        for (const QString& line : ErrorLines())
            reported |= line.contains(QStringLiteral("the JACK server shut its client down"));
        return reported;
    }));
    // Both users let go while the server is still down. Only then is the device closed, which lets
    // the next acquisition open a new client instead of meeting the dead one.
    firstHold.reset();
    range.reset();
    second->ReleasePlaybackDevice(0);
    EXPECT_EQ(physical->GetPlaybackLevelInfo(0), nullptr) << "closed after the last user";

    server.Start();
    ASSERT_TRUE(server.Failure().isEmpty()) << server.Failure().toStdString();
    // The same output object is used again; neither the physical device nor its groups are created
    // anew after the restart.
    range = play(second);
    // Only the second group has a user now, yet it still has out_4: the port numbers follow the
    // configured groups and not the ones in use.
    EXPECT_EQ(server.Connections().at(QStringLiteral("ondalis:out_4")),
              QStringList{QStringLiteral("system:playback_6")});
    // The physical device's meter spans both groups, so it has 4 levels. Index 2 is the first
    // channel of the second group, and index 0 belongs to the silent first group.
    const ILevelInfoPtr again = physical->GetPlaybackLevelInfo(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(
        WaitForState([&] { return again->GetLevels(levels) && levels.size() == 4 && levels[2] > 0.45f; }));
    EXPECT_EQ(levels[0], 0.0f);
    range.reset();
    second->ReleasePlaybackDevice(0);
}

// The module makes the default server (as JACK_DEFAULT_SERVER names it) a device whose
// outputs are named after "default", not after where it was found.
TEST_F(BassASIOPhysicalDeviceTest, ModuleMakesTheDefaultServerADevice) {
    TJackTestServer server(4, 0);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    // The environment belongs to the whole process, so the old value is kept and put back right
    // after Initialize, before any assertion can leave the test early. A variable that was not set
    // is unset again rather than left empty.
    const QByteArray previous = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", server.Name().toUtf8());
    // Found in the module list; its own devices are not needed here.
    fInstance->GetModules()->Add(CreateObject<TBassAudioModule>(fInstance, nullptr));
    auto module = CreateObject<TBassASIOModule>(fInstance);
    module->Initialize();
    if (previous.isNull())
        qunsetenv("JACK_DEFAULT_SERVER");
    else
        qputenv("JACK_DEFAULT_SERVER", previous);
    EXPECT_EQ(module->GetID(), QStringLiteral("BassASIO"));
    // No groups are configured, so the server's 4 outputs fall into the pairs 1/2 and 3/4. With
    // one device, index 0 is valid and index 1 is already out of range.
    ASSERT_EQ(module->GetDeviceCount(), 1);
    EXPECT_EQ(module->GetDevice(0)->GetServerName(), QStringLiteral("default"));
    EXPECT_THROW(module->GetDevice(1), ERangeError);
    EXPECT_NE(fInstance->GetPlaybackDevices()->FindByID(QStringLiteral("ASIO:default:1/2")), nullptr);
    EXPECT_NE(fInstance->GetPlaybackDevices()->FindByID(QStringLiteral("ASIO:default:3/4")), nullptr);
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetCount(), 2);
}

TEST_F(BassASIOPhysicalDeviceTest, TheModuleDoesNotStartWithoutTheAudioModule) {
    auto module = CreateObject<TBassASIOModule>(fInstance);
    try {
        // The instance has no audio module here, unlike in the test before, so the lookup inside
        // Initialize throws. The failure is reported only if the call returns normally, and the
        // module must be left without devices.
        module->Initialize();
        ADD_FAILURE() << "started";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Module not found"));
    }
    EXPECT_EQ(module->GetDeviceCount(), 0);
}

// The input groups of a server record through one client whose ports are connected to the
// groups' capture ports; what another client plays into the second group's ports reaches that
// group's client streams and meter only. When the server goes, that is logged; once the users
// have let go and the server is back, the next opening records again.
TEST_F(BassASIOPhysicalDeviceTest, InputGroupsShareOneClientAndRecordTheirOwnPorts) {
    TJackTestServer server(2, 6);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    fLog = std::make_unique<TLogWatcher>(fInstance);
    // "-" turns the outputs off, so that the instance gets record devices alone and the playback
    // count below is 0.
    SetSetting(server.Name(), QStringLiteral("OutputChannelGroups"), QStringLiteral("-"));
    SetSetting(server.Name(), QStringLiteral("InputChannelGroups"), QStringLiteral("1,2;5,6"));
    auto physical = CreateObject<TBassASIOPhysicalDevice>(fInstance, 0, server.Name());
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetCount(), 0);
    const IRecordDeviceListPtr list = fInstance->GetRecordDevices();
    ASSERT_EQ(list->GetCount(), 2);
    auto first = std::dynamic_pointer_cast<TBassRecordDevice>(
        list->FindByID(QStringLiteral("ASIO:%1:1/2").arg(server.Name())));
    auto second = std::dynamic_pointer_cast<TBassRecordDevice>(
        list->FindByID(QStringLiteral("ASIO:%1:5/6").arg(server.Name())));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDisplayName(),
              QStringLiteral("ASIO: JACK %1 (system:capture_5, system:capture_6)").arg(server.Name()));
    EXPECT_EQ(second->GetDeviceClass(), QStringLiteral("ASIO"));
    EXPECT_EQ(second->GetChannelCount(), 2);
    EXPECT_EQ(physical->GetRecordLevelInfo(1), nullptr) << "closed until a user comes";

    // Both groups get a stream although only one will receive the tone; the idle one serves to
    // show that nothing spills over.
    TSoundChannelPtr quiet = first->CreateClientStream(0);
    TSoundChannelPtr loud = second->CreateClientStream(0);
    const std::map<QString, QStringList> ports = server.Connections();
    EXPECT_EQ(ClientPorts(ports, QStringLiteral("ondalis-in:")),
              (QStringList{QStringLiteral("ondalis-in:in_1"), QStringLiteral("ondalis-in:in_2"),
                           QStringLiteral("ondalis-in:in_3"), QStringLiteral("ondalis-in:in_4")}))
        << "one client for both groups";
    // As with the outputs, ports are numbered through the groups in order: in_3 is the first
    // channel of "5,6" and so comes from capture_5.
    EXPECT_EQ(ports.at(QStringLiteral("ondalis-in:in_3")), QStringList{QStringLiteral("system:capture_5")});
    EXPECT_EQ(ports.at(QStringLiteral("ondalis-in:in_2")), QStringList{QStringLiteral("system:capture_2")});
    EXPECT_EQ(second->GetSamplerate(), 48000) << "the server's rate";
    EXPECT_EQ(second->GetSampleFormat(), TSampleFormat::sfFloat);

    auto tone = TJackDevice::Open(QStringLiteral("tone"), 2, server.Name());
    tone->Mixer()->AddSource(ToneStream(48000, 2, 440.0, 0.5), 0);
    // The capture ports stay connected as well. JACK mixes all connections of an input port, so
    // the tone is added to whatever capture_5 and capture_6 deliver.
    ASSERT_TRUE(server.Connect(QStringLiteral("tone:out_1"), QStringLiteral("ondalis-in:in_3")));
    ASSERT_TRUE(server.Connect(QStringLiteral("tone:out_2"), QStringLiteral("ondalis-in:in_4")));
    float peaks[2] = {};
    float others[2] = {};
    // Reads the quiet stream in each round too, so that it moves on together with the loud one.
    // Early reads can hold frames from before the ports were connected, hence the loop until both
    // peaks pass 0.45.
    EXPECT_TRUE(WaitForState([&] {
        quiet->ReadLevels(0.02, others);
        return loud->ReadLevels(0.02, peaks) && peaks[0] > 0.45f && peaks[1] > 0.45f;
    }));
    // Whole blocks of the tone, while the other group reads the same frames of its ports.
    ASSERT_TRUE(loud->ReadLevels(0.05, peaks));
    ASSERT_TRUE(quiet->ReadLevels(0.05, others));
    EXPECT_NEAR(peaks[0], 0.5f, 0.01f);
    EXPECT_NEAR(peaks[1], 0.5f, 0.01f);
    EXPECT_EQ(others[0], 0.0f) << "the first group records nothing";
    EXPECT_EQ(others[1], 0.0f);
    TLevelArray levels;
    // Asks the record devices for their levels, where the reads above asked the client streams;
    // the two must agree on which group has the tone.
    ASSERT_TRUE(second->GetLevels(levels));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_GT(levels[0], 0.45f) << "the meter shows the group's own channels";
    ASSERT_TRUE(first->GetLevels(levels));
    EXPECT_EQ(levels, (TLevelArray{0.0f, 0.0f}));
    tone->Close();

    server.Stop();
    bool reported = false;
    EXPECT_TRUE(WaitForState([&] {
        for (const QString& line : ErrorLines())
            reported |= line.contains(QStringLiteral("the JACK server shut its input client down"));
        return reported;
    }));
    // Each stream goes back to the device that made it. The client is closed only after the second
    // of the two is freed.
    first->FreeClientStream(quiet);
    second->FreeClientStream(loud);
    EXPECT_EQ(physical->GetRecordLevelInfo(1), nullptr) << "closed after the last user";

    server.Start();
    ASSERT_TRUE(server.Failure().isEmpty()) << server.Failure().toStdString();
    // A single user is enough to open the client again, with in_4 still leading to capture_6. The
    // tone client was closed earlier, so only the success of the read is checked and not its
    // level.
    loud = second->CreateClientStream(0);
    EXPECT_EQ(server.Connections().at(QStringLiteral("ondalis-in:in_4")),
              QStringList{QStringLiteral("system:capture_6")});
    EXPECT_TRUE(loud->ReadLevels(0.02, peaks)) << "it records again";
    second->FreeClientStream(loud);
}

// A live input played on an output of the same server and taken off it again leaves nothing of
// itself behind, although its channel holds a view of the output's mixer as a player's does:
// the program's instance ends once it is let go, and the server stopping afterwards finds no
// watcher of a client that is gone.
TEST(BassASIOInstanceEndTest, AnInputTakenOffAnOutputLetsTheInstanceEndBeforeTheServerStops) {
    TJackTestServer server(2, 2);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    // Set before the program starts, because the default server is looked up while its modules
    // initialize. It stays in scope for the whole test.
    const TScopedEnv jack("JACK_DEFAULT_SERVER", server.Name());
    QTemporaryDir root;
    auto instance = StartProgram(root);
    auto output = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(
        instance->GetPlaybackDevices()->FindByID(QStringLiteral("ASIO:default:1/2")));
    auto input = std::dynamic_pointer_cast<IBassRecordDevice>(
        instance->GetRecordDevices()->FindByID(QStringLiteral("ASIO:default:1/2")));
    ASSERT_NE(output, nullptr);
    ASSERT_NE(input, nullptr);
    {
        // The inner scope drops view, mixer and live before the instance is finalized; any of them
        // left alive could keep the instance from ending.
        const IBassMixerPtr view = output->GetMixer(0);
        const TMixerStreamPtr mixer = view->GetChannel();
        const TSoundChannelPtr live = input->CreateClientStream(0);
        // The callback does nothing; what counts is its capture. It holds the view by value, so
        // the channel refers to the output's mixer while that mixer holds the channel as a source.
        live->SetSync(TSyncType::stEnd, 0, 0, [view](const TSyncEvent&) {});
        mixer->AddSource(live, 0);
        // Waits until the mixer has really consumed some of the input, so that the removal is
        // tested on a source that was playing and not on one merely added.
        EXPECT_TRUE(WaitForState([&] { return mixer->SourcePosition(live) > 0; }))
            << "the output plays the input";
        mixer->RemoveSource(live);
        input->FreeClientStream(live);
    }
    output.reset();
    input.reset();

    instance->Finalize();
    // Fetched through the instance, so it has to be taken before the pointer is reset. It outlives
    // the instance and can tell when that is gone.
    const std::shared_ptr<TInstanceEnd> ended = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(ended->Wait(std::chrono::seconds(30))) << "something still holds the instance";
    // Comes last on purpose: by now the program's clients are gone, and the stop must not reach
    // anything that belonged to them.
    server.Stop();
}

// A user that holds a server's outputs past the end of the program's instance, while the server
// goes: the outputs' mixer lets go of what it is given once nothing can render it any more, the
// watcher of the gone client finds no log to write to and leaves it, and the instance ends once
// the user lets go.
TEST(BassASIOInstanceEndTest, AServerThatGoesWhileItsOutputsOutliveTheInstanceIsSurvived) {
    TJackTestServer server(2, 0);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    const TScopedEnv jack("JACK_DEFAULT_SERVER", server.Name());
    QTemporaryDir root;
    auto instance = StartProgram(root);
    std::shared_ptr<IPlaybackDeviceAccess> outputs;
    {
        // The module pointer lives only in this block, so that afterwards the test holds nothing
        // but the device access, and the wait at the end depends on that alone.
        const auto module = FindModule<IBassASIOModule>(instance, true);
        ASSERT_EQ(module->GetDeviceCount(), 1);
        outputs = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(module->GetDevice(0));
    }
    ASSERT_NE(outputs, nullptr);
    TMixerStreamPtr mixer = outputs->AcquirePlaybackDevice(0);
    // Finalized while the outputs are still acquired, and before the server stops. The mixer
    // therefore has to cope with both losses while its user goes on using it.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> ended = instance->GetEnd();
    instance.reset();

    server.Stop();
    EXPECT_TRUE(WaitForState([&] {
        // Each round uses a new tone. A use count of 1 means that only this local pointer is left,
        // so the mixer has dropped its reference. It is retried because the loss of the server may
        // take a moment to be noticed.
        const TSoundChannelPtr tone = ToneStream(48000, 2, 440.0, 0.5);
        mixer->AddSource(tone, 0);
        mixer->RemoveSource(tone);
        return tone.use_count() == 1;
    })) << "the mixer keeps what it was given after its server went";
    // Lets go in the reverse order of taking: the stream, the acquisition, then the device. Only
    // after the last of these can the wait succeed.
    mixer.reset();
    outputs->ReleasePlaybackDevice(0);
    outputs.reset();
    EXPECT_TRUE(ended->Wait(std::chrono::seconds(30))) << "something still holds the instance";
}
