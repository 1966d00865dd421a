/*
 * Drives the audio device settings page through its tree, combo boxes and files, and checks what
 * it shows, stores and plays. The fixture starts a program instance on a temporary folder and
 * opens the page on it. The helpers read a row's device column or act on it as a user would. A
 * choice travels from the page to the running device configuration and then to the stored one, and
 * the tests check each stage apart. The last test runs without the fixture: it starts two
 * instances one after the other on one folder, with test sound servers, and follows a saved choice
 * to a live JACK connection.
 */
#include "GUI/Settings/AudioDevices/AudioDevicesConfigPageForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Config/Configuration.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/PulseTestServer.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"
#include "RequiredOnCI.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

using T = TAudioDeviceType;
// Device identifiers as the playback device list knows them: the last test looks both up with
// FindByID and expects to find them while the test servers run.
const QString cJackOutput = QStringLiteral("ASIO:default:1/2");
const QString cPulseOutput = QStringLiteral("WASAPI:") + TPulseTestServer::Sink();

// A second call with the same root stands for a restart: the new instance sees only what the
// earlier one left in that folder.
std::shared_ptr<TOndalisInstance> StartedInstance(const QString& iRoot) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

// Ends an instance as the program does, and waits until nothing holds it.
void EndInstance(std::shared_ptr<TOndalisInstance>& ioInstance) {
    // The end object must be fetched while the pointer is still set, because the reset below drops
    // the caller's own reference. That reference has to go before the wait, which otherwise could
    // not see the instance released.
    ioInstance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = ioInstance->GetEnd();
    ioInstance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// The device column of a row: its text, and whether it shows an inherited device.
struct TShownDevice {
    QString Name;
    bool Grey = false;
};

// Grey needs both signs at once, the 128/128/128 text colour and the italic font; a cell with just
// one of them counts as a device of its own.
TShownDevice Shown(const QTreeWidgetItem* iRow) {
    return {iRow->text(1), iRow->foreground(1).color() == QColor(128, 128, 128) && iRow->font(1).italic()};
}

// Focuses the device cell of a row and waits for its device choice.
QComboBox* OpenChoice(TAudioDevicesConfigPageForm& iPage, QTreeWidgetItem* iRow) {
    QTreeWidget* tree = iPage.GetTree();
    tree->setCurrentItem(iRow, 1);
    // The editor appears only while events are processed, so the poll pumps them itself. It also
    // compares the editor with the widget in this very cell, since an editor left from another row
    // would offer that row's devices. Callers check the result for null.
    WaitUntil([&] {
        QCoreApplication::processEvents();
        return iPage.GetEditor() && tree->itemWidget(iRow, 1) == iPage.GetEditor();
    });
    return iPage.GetEditor();
}

QStringList Entries(const QComboBox* iBox) {
    QStringList entries;
    for (int i = 0; i < iBox->count(); ++i)
        entries << iBox->itemText(i);
    return entries;
}

// Changing the index from code does not make Qt emit activated, which is kept for user actions, so
// the signal is sent by hand after the index is set. A text that is not in the box ends this
// helper only; the calling test runs on.
void Choose(QComboBox* iBox, const QString& iText) {
    const int index = iBox->findText(iText);
    ASSERT_GE(index, 0) << iText.toStdString();
    iBox->setCurrentIndex(index);
    Q_EMIT iBox->activated(index);
}

class AudioDevicesConfigPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir(fRoot.path()).mkpath(QStringLiteral("config"));
        fInstance = StartedInstance(fRoot.path());
    }
    // The page was created on the instance and goes first, because EndInstance waits up to 10
    // seconds for the last holder to let go.
    void TearDown() override {
        fPage.reset();
        if (fInstance)
            EndInstance(fInstance);
    }
    // The new form is built before reset deletes the one before it. A reference from an earlier
    // call is therefore dead once this has been called again.
    TAudioDevicesConfigPageForm& OpenPage() {
        fPage.reset(CreateInstanceForm<TAudioDevicesConfigPageForm>(nullptr, fInstance, true));
        fPage->resize(600, 500);
        fPage->show();
        return *fPage;
    }
    // The lookup result is used without a check, so this works only while the no-audio device is
    // in the list.
    QString NoAudioName() {
        return fInstance->GetPlaybackDevices()->FindByID(cNoAudioDeviceID)->GetDisplayName();
    }

    // Declared first and so destroyed last: the folder outlives the instance and the page that use
    // it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::unique_ptr<TAudioDevicesConfigPageForm> fPage;
};

// Walks one page through a slot's states in order: inherited, chosen, handed back, assigned to a
// missing device, saved and stored. Later steps build on earlier ones; the "GONE:device"
// assignment made midway is looked for again in the store at the end.
TEST_F(AudioDevicesConfigPageTest, ShowsEverySlotWithItsDeviceAndGreysThoseThatFollowTheirDefault) {
    // The program's module list offers the page to the settings window and the configuration utility.
    for (const auto& adapters : {fInstance->GetFactory().GetClasses<IRuntimeConfigPage>(),
                                 fInstance->GetFactory().GetClasses<IConfigPageAdapter>()}) {
        QStringList paths;
        for (const IFactoryClassPtr& entry : adapters)
            paths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
        EXPECT_TRUE(paths.contains("Audio Devices")) << paths.join('|').toStdString();
    }
    TAudioDevicesConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Audio Devices");
    QTreeWidgetItem* playback = page.FindRow(T::adtPlayback, "Default");
    QTreeWidgetItem* pfl = page.FindRow(T::adtPlayback, "DefaultPFL");
    QTreeWidgetItem* cueEditor = page.FindRow(T::adtPlayback, "CueEditor");
    QTreeWidgetItem* record = page.FindRow(T::adtRecording, "Default");
    ASSERT_TRUE(playback && pfl && cueEditor && record);
    EXPECT_EQ(playback->parent()->text(0), "Default devices");
    EXPECT_EQ(playback->text(0), "Default playback device");
    EXPECT_EQ(cueEditor->parent()->text(0), "PFL");
    // Two slots of one group share its row.
    EXPECT_EQ(page.FindRow(T::adtPlayback, "PFLScreenObject")->parent(), cueEditor->parent());

    // With no sound card the chains end at the no-audio output, which the rows show grey.
    const QString noAudio = NoAudioName();
    // None of the three slots has an assignment yet, so each shows a device it got by falling
    // back.
    for (QTreeWidgetItem* row : {playback, pfl, cueEditor}) {
        EXPECT_EQ(Shown(row).Name, noAudio) << row->text(0).toStdString();
        EXPECT_TRUE(Shown(row).Grey) << row->text(0).toStdString();
    }

    // A choice of its own is black; the slots that follow it stay grey with its device.
    QComboBox* choice = OpenChoice(page, playback);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Entries(choice).first(), "(not set)");
    EXPECT_TRUE(Entries(choice).contains(noAudio));
    Choose(choice, noAudio);
    EXPECT_EQ(page.GetAssignment(T::adtPlayback, "Default"), cNoAudioDeviceID);
    // The device is the same one the row showed before the choice. Only the grey goes, which
    // proves that the colour tells where the device comes from and not which device it is.
    EXPECT_FALSE(Shown(playback).Grey);
    EXPECT_TRUE(Shown(pfl).Grey);
    EXPECT_EQ(Shown(pfl).Name, noAudio);
    // "(not set)" stores an empty value and hands the slot back to its default rule.
    Choose(page.GetEditor(), "(not set)");
    EXPECT_TRUE(page.GetAssignment(T::adtPlayback, "Default").isEmpty());
    EXPECT_TRUE(Shown(playback).Grey);

    // An assignment to a device that is not there shows the default in grey and stays.
    page.SetAssignment(T::adtPlayback, "CueEditor", "GONE:device");
    EXPECT_TRUE(Shown(cueEditor).Grey);
    EXPECT_EQ(Shown(cueEditor).Name, noAudio);
    // The fallback is for display only. Were it written back, the slot would lose its device for
    // good whenever that device was absent for a while.
    EXPECT_EQ(page.GetAssignment(T::adtPlayback, "CueEditor"), "GONE:device");

    // A recording slot offers only inputs.
    choice = OpenChoice(page, record);
    ASSERT_NE(choice, nullptr);
    QStringList inputs{"(not set)"};
    const IRecordDeviceListPtr records = fInstance->GetRecordDevices();
    for (int i = 0; i < records->GetCount(); ++i)
        inputs << records->GetAudioDevice(i)->GetDisplayName();
    // The whole list is compared, so order counts too: "(not set)" first, then the inputs in the
    // order of the record device list.
    EXPECT_EQ(Entries(choice), inputs);
    // The no-audio entry is allowed here only if the record list has a device with that identifier
    // itself.
    EXPECT_FALSE(Entries(choice).contains(noAudio) && records->FindByID(cNoAudioDeviceID) == nullptr);

    // The page's choices reach the running configuration only on Save, the store only on
    // SavePermanently.
    page.SetAssignment(T::adtPlayback, "Default", cNoAudioDeviceID);
    EXPECT_TRUE(fInstance->GetDeviceConfig()->GetAssignment(T::adtPlayback)->GetValue("Default").isEmpty());
    page.Save();
    EXPECT_EQ(fInstance->GetDeviceConfig()->GetAssignment(T::adtPlayback)->GetValue("Default"),
              cNoAudioDeviceID);
    // Save has changed the running configuration by now, while the stored value is still empty.
    EXPECT_TRUE(fInstance->GetConfig()->ReadString("devices", "Playback", "Default", "").isEmpty());
    page.SavePermanently();
    EXPECT_EQ(fInstance->GetConfig()->ReadString("devices", "Playback", "Default", ""), cNoAudioDeviceID);
    EXPECT_EQ(fInstance->GetConfig()->ReadString("devices", "Playback", "CueEditor", ""), "GONE:device");

    // A slot that a module adds later gets a row.
    fInstance->GetDeviceConfig()->AddNode(T::adtPlayback, "Later", "Default", "Later\\Slot",
                                          InterfaceID<IPlaybackDevice>(), false);
    // The row is awaited with events being processed, so the page may add it later than the
    // AddNode call itself.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return page.FindRow(T::adtPlayback, "Later") != nullptr;
    }));
}

// The action depends on the focused cell, so the first part moves the focus through four cells,
// and the second plays the sound through to its end. Removing the device comes last because
// nothing can play on it afterwards.
TEST_F(AudioDevicesConfigPageTest, TheTestSoundIsOfferedOnPlaybackSlotsOnlyAndAGoneDeviceIsRefused) {
    TAudioDevicesConfigPageForm& page = OpenPage();
    QTreeWidget* tree = page.GetTree();
    QTreeWidgetItem* playback = page.FindRow(T::adtPlayback, "Default");
    QTreeWidgetItem* record = page.FindRow(T::adtRecording, "Default");
    // One focused cell and whether the action must be enabled there: only the device column of a
    // playback slot offers it, not the name column, a recording slot or a group row.
    struct TCase {
        QTreeWidgetItem* Row;
        int Column;
        bool Offered;
    } cases[] = {
        {playback, 1, true}, {playback, 0, false}, {record, 1, false}, {playback->parent(), 1, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row->text(0).toStdString() + " column " + std::to_string(c.Column));
        tree->setCurrentItem(c.Row, c.Column);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.GetTestSoundAction()->isEnabled(), c.Offered);
    }

    // The program's test sound plays on the row's device and is let go at its end.
    OpenChoice(page, playback);
    // The loop above left the focus on a group row, where the action is off; opening the choice
    // has moved it back to the playback slot's device cell.
    ASSERT_TRUE(page.GetTestSoundAction()->isEnabled());
    page.GetTestSoundAction()->trigger();
    EXPECT_TRUE(page.GetErrorText().isEmpty()) << page.GetErrorText().toStdString();
    ASSERT_NE(page.GetTestSource(), nullptr);
    EXPECT_TRUE(page.GetTestSource()->GetIsPlaying());
    // The page drops its source when the sound has ended, so a null source marks the end. Events
    // must run meanwhile for the page to notice.
    EXPECT_TRUE(WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return page.GetTestSource() == nullptr;
        },
        std::chrono::seconds(20)));

    // The device the row showed went before the row was refreshed: no test sound, a reason.
    fInstance->GetPlaybackDevices()->DeleteByDeviceClass(cNoAudioDeviceID);
    // Called directly and not through the action, so that the refusal can be read from the return
    // value as well as from the error text.
    EXPECT_FALSE(page.PlayTestSound());
    EXPECT_EQ(page.GetTestSource(), nullptr);
    EXPECT_TRUE(page.GetErrorText().contains("No playback device")) << page.GetErrorText().toStdString();
}

// Saving replaces the page's two sections in an existing file and leaves the others; loading
// replaces the page's assignments and does not merge them.
TEST_F(AudioDevicesConfigPageTest, TheAssignmentFileRoundTripsAndKeepsItsOtherSections) {
    TAudioDevicesConfigPageForm& page = OpenPage();
    page.SetAssignment(T::adtPlayback, "Default", cNoAudioDeviceID);
    page.SetAssignment(T::adtPlayback, "Player0_0", "ASIO:default:1/2");
    page.SetAssignment(T::adtRecording, "Default", "WASAPI:mic");
    const QString name = fRoot.filePath("assignment.ini");
    {
        // The block closes the file at its end, so its content is on disk before the page saves
        // over it.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Notes]\r\nWho=the engineer\r\n[Playback]\r\nOld=gone\r\n");
    }
    page.SaveToFile(name);
    const TAutoSaveMemIniFile written(name);
    // "Old=gone" has left the section, and slots without an assignment, such as CueEditor, get no
    // line: just the two that were set remain.
    EXPECT_EQ(written.SectionLines("Playback"),
              (QStringList{"Default=NOAUDIO", "Player0_0=ASIO:default:1/2"}));
    EXPECT_EQ(written.SectionLines("Recording"), QStringList{"Default=WASAPI:mic"});
    EXPECT_EQ(written.ReadValue("Notes", "Who"), QString("the engineer"));

    // Another page reads it back whole, and a file without recording clears the page's.
    TAudioDevicesConfigPageForm& other = OpenPage();
    // The first page was never saved, so its assignments did not reach the instance and the new
    // page starts without them. From here on the first page no longer exists.
    EXPECT_TRUE(other.GetAssignment(T::adtPlayback, "Player0_0").isEmpty());
    other.LoadFromFile(name);
    EXPECT_EQ(other.GetAssignment(T::adtPlayback, "Player0_0"), "ASIO:default:1/2");
    EXPECT_EQ(other.GetAssignment(T::adtPlayback, "Default"), cNoAudioDeviceID);
    EXPECT_EQ(other.GetAssignment(T::adtRecording, "Default"), "WASAPI:mic");
    EXPECT_FALSE(Shown(other.FindRow(T::adtPlayback, "Default")).Grey);
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Playback]\r\nDefault=NOAUDIO\r\n");
    }
    other.LoadFromFile(name);
    // Both values were loaded a moment ago. The file now holds only "Default=NOAUDIO" under
    // Playback, so a missing section and a missing key each clear what the page had.
    EXPECT_TRUE(other.GetAssignment(T::adtRecording, "Default").isEmpty());
    EXPECT_TRUE(other.GetAssignment(T::adtPlayback, "Player0_0").isEmpty());
}

// A port of the program that plays into the server's first playback port.
bool ProgramPlaysInto(const TJackTestServer& iServer, const QString& iPort) {
    // Ports whose names begin with "system:" belong to the server and are passed over. With
    // "system:playback_1" asked for, any other port that lists it among its connections gives
    // true.
    for (const auto& [port, connections] : iServer.Connections())
        if (!port.startsWith(QStringLiteral("system:")) && connections.contains(iPort))
            return true;
    return false;
}

// On a machine without a sound card, with a JACK server and a PulseAudio server running: the
// page of the program's settings window lists the no-audio output, the JACK output and the
// PulseAudio sink for player A; choosing the JACK output there and saving makes player A play
// into the JACK server once the program has started again on the same folder.
TEST(AudioDevicesInTheProgramTest, PlayerAAssignedToAJackOutputOnThePagePlaysThereAfterARestart) {
    TJackTestServer jack(2, 0);
    if (!jack.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(jack.Failure().toStdString());
    TPulseTestServer pulse;
    if (!pulse.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(pulse.Failure().toStdString());
    // JACK and PulseAudio clients read these variables to find their server. They are set after
    // the servers run, as the names come from them, and before the instance starts. Being declared
    // later, they are restored before the servers stop.
    const TScopedEnv jackServer("JACK_DEFAULT_SERVER", jack.Name());
    const TScopedEnv pulseServer("PULSE_SERVER", pulse.Address());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    // Players count from 0 here, but from 1 in the page's "Player 1" group and in the "AUTOMATION
    // 1" commands below.
    const QString player = PlayerDeviceSlot(0, 0);

    {
        auto instance = StartedInstance(root.path());
        auto engine = CreateObject<TPlaybackEngine>(instance, false);
        engine->Initialize();
        {
            // The inner block destroys the window before the engine and the instance are shut
            // down, so that it cannot keep the instance held.
            std::unique_ptr<TControlPanelForm> panel(
                CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
            panel->show();
            TAudioDevicesConfigPageForm* page = nullptr;
            for (TBaseConfigPageForm* each : panel->GetPages())
                if (auto* devices = dynamic_cast<TAudioDevicesConfigPageForm*>(each))
                    page = devices;
            ASSERT_NE(page, nullptr);
            QTreeWidgetItem* row = page->FindRow(T::adtPlayback, player);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->text(0), "Playback");
            EXPECT_EQ(row->parent()->text(0), "Player 1");
            QComboBox* choice = OpenChoice(*page, row);
            ASSERT_NE(choice, nullptr);
            const IPlaybackDeviceListPtr outputs = instance->GetPlaybackDevices();
            const QString jackName = outputs->FindByID(cJackOutput)->GetDisplayName();
            // Checks first that the instance found each output, then that the row offers it; a
            // server that was not detected thus fails apart from an incomplete choice list.
            for (const QString& id : {cNoAudioDeviceID, cJackOutput, cPulseOutput}) {
                ASSERT_NE(outputs->FindByID(id), nullptr) << id.toStdString();
                EXPECT_TRUE(Entries(choice).contains(outputs->FindByID(id)->GetDisplayName()))
                    << id.toStdString();
            }
            Choose(choice, jackName);
            EXPECT_EQ(Shown(row).Name, jackName);
            EXPECT_FALSE(Shown(row).Grey);
            // Its pre-listen would follow it onto the air: the row says where it plays instead.
            QTreeWidgetItem* pflRow = page->FindRow(T::adtPlayback, PlayerPFLDeviceSlot(0, 0));
            ASSERT_NE(pflRow, nullptr);
            // The row shows the substitute device first and the reason after it, so the JACK name
            // must appear in the suffix but not at the start.
            EXPECT_TRUE(Shown(pflRow).Name.endsWith(" (pre-listen: " + jackName + " is on air)"))
                << Shown(pflRow).Name.toStdString();
            EXPECT_FALSE(Shown(pflRow).Name.startsWith(jackName));
            panel->GetOkButton()->click();
            EXPECT_FALSE(panel->isVisible());
        }
        // The window is gone by now, so this reads what its OK button left in the running
        // configuration: the player on JACK, its pre-listen elsewhere.
        EXPECT_EQ(instance->GetDeviceConfig()->GetPlaybackDevice(player)->GetID(), cJackOutput);
        EXPECT_NE(instance->GetDeviceConfig()->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0))->GetID(),
                  cJackOutput);
        engine->Finalize();
        ReleaseObject(engine, instance);
        EndInstance(instance);
    }
    // Nothing may be connected between the two runs; otherwise the connection awaited below could
    // be a leftover of the first.
    EXPECT_FALSE(ProgramPlaysInto(jack, "system:playback_1"));

    auto instance = StartedInstance(root.path());
    auto engine = CreateObject<TPlaybackEngine>(instance, false);
    engine->Initialize();
    // This instance never had a page, so the assignment can only have come from the folder.
    EXPECT_EQ(instance->GetDeviceConfig()->GetPlaybackDevice(player)->GetID(), cJackOutput);
    const QString wav = root.filePath("tone.wav");
    {
        QFile file(wav);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Ten seconds of sound at 48000 frames a second and 4 bytes a frame for both channels:
        // 48000 * 4 * 10 = 1,920,000 bytes, the size given in the header too. The length agrees
        // with the duration of 10 set on the item.
        file.write(TWavHeader::Build(false, 2, 48000, 48000 * 4 * 10) + QByteArray(48000 * 4 * 10, '\x10'));
    }
    auto item = CreateObject<TFilePlaylistItem>(instance);
    item->SetTitle("tone");
    item->SetFilename(wav);
    item->SetDuration(10);
    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    control->Add(item);
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
    // The play command is sent only once automation is seen to be on, as the switch may take
    // effect after ExecuteCommand returns.
    ASSERT_TRUE(WaitUntil([&] { return control->GetAutomation(); }, std::chrono::seconds(10)));
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
    EXPECT_TRUE(
        WaitUntil([&] { return ProgramPlaysInto(jack, "system:playback_1"); }, std::chrono::seconds(20)));
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 OFF"));
    // The test's own references to the item and the player go before the engine ends, since
    // EndInstance fails the test if something still holds the instance after 10 seconds.
    item.reset();
    control.reset();
    engine->Finalize();
    ReleaseObject(engine, instance);
    EndInstance(instance);
}

} // namespace
