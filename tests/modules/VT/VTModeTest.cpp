/*
 * Checks what the voice-tracking module registers with the program, and runs its "vt" mode from
 * argument list to exit code. The mode works on a playlist file rather than on the fixture's
 * playlist object, so results are read back from disk. Its windows are modal: each run needs a
 * TModalScript set up beforehand that operates the window and closes it, and Done() then tells
 * that the script's step ran.
 */
#include "modules/VT/VTFixture.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/ModuleTestSupport.h"
#include "Playlist/Files/PlaylistStorage.h"

#include <QLabel>
#include <QPushButton>

namespace {

using VTModeTest = VTFixture;

// Keeps the order of the values; an empty iValues gives an empty list, not a null one, which the
// usage case below relies on.
IStringsPtr Arguments(const IInstanceDataPtr& iInstance, const QStringList& iValues) {
    IStringsPtr list = iInstance->GetFactory().CreateStrings();
    for (const QString& value : iValues)
        list->Add(value);
    return list;
}

// The module as the program lists it: its run mode, its commands and its device slots.
TEST_F(VTModeTest, TheModuleOffersItsModeCommandsAndSlots) {
    EXPECT_EQ(fModule->GetID(), "VT");
    EXPECT_EQ(fModule->GetDescription(), "Voice Tracking");
    EXPECT_TRUE(ClassIDs(fInstance->GetFactory().GetClasses<IMainWindowClass>()).contains("vt"));
    const IStringsPtr commands = fModule->GetCommandList();
    // Fatal, since the indexes up to 14 below need all 15 entries.
    ASSERT_EQ(commands->GetCount(), 15);
    EXPECT_EQ(commands->GetItem(0), "VT PLAYER A START");
    EXPECT_EQ(commands->GetItem(11), "VT OPEN");
    EXPECT_EQ(commands->GetItem(14), "VT EDIT");
    // The fixture's VoiceTracking.ini sets just the preroll, so the folder and the options checked
    // here are defaults.
    EXPECT_EQ(fModule->GetOutputFolder(), fRoot.filePath("VoiceTracks")) << "$DATAFOLDER\\ expanded";
    EXPECT_EQ(fModule->GetOptions(), (TVTOptions{TVTOption::vtoShowTitle, TVTOption::vtoAdjustPlayerVolume}));
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    EXPECT_EQ(devices->GetRecordDevice("VT_Mic")->GetID(), "ASIO:default:1/2");
    // devices.ini has no VT_PlayerB entry under [Playback], so the slot falls back to Default,
    // which is "ASIO:default:1/2".
    EXPECT_EQ(devices->GetPlaybackDevice("VT_PlayerB")->GetID(), "ASIO:default:1/2");
}

// "vt show.kxp": the recorder opens for the first two items; a saved take writes the
// playlist as show.kxp-vt.kxp with the voice between them and exits with 1, a cancel
// writes nothing and exits with 0, and a call without the one argument only says how.
TEST_F(VTModeTest, TheVtModeWritesThePlaylistBesideItsFileAndTellsByItsExitCode) {
    const QString show = fRoot.filePath("show.kxp");
    fPlaylist->SaveToFile(show);
    const QString written = show + "-vt.kxp";

    // With a single take "VT SAVE" asks no question, so one script step is enough. Step closes the
    // recorder if a check fails; otherwise the modal run below would not return.
    TModalScript save({[&](QWidget* iWindow) {
        Step(iWindow, [&] {
            auto* recorder = dynamic_cast<TVTRecorderForm*>(iWindow);
            ASSERT_NE(recorder, nullptr);
            EXPECT_EQ(recorder->windowTitle(), "Voice Track Recorder");
            RecordTake(*recorder);
            recorder->ExecuteCommand("VT SAVE");
        });
    }});
    // Starts at a value that is neither of the mode's two results, so an exit code that was not
    // written shows up.
    int exitCode = -1;
    // The return value is not the outcome of the mode: it is true for the saved, the cancelled and
    // the usage run alike, and the exit code tells them apart.
    ASSERT_TRUE(RunMainWindowClass(fInstance, "vt", Arguments(fInstance, {show}), &exitCode));
    EXPECT_EQ(save.Done(), 1u);
    EXPECT_EQ(exitCode, 1);
    ASSERT_TRUE(QFile::exists(written));
    const IPlaylistPtr result = CreatePlaylistFromFile(fInstance, written);
    ASSERT_EQ(result->GetCount(), 3);
    EXPECT_EQ(result->GetItem(0)->GetTitle(), "First");
    EXPECT_EQ(result->GetItem(1)->GetItemType(), TPlaylistItemType::pitVoice);
    EXPECT_EQ(result->GetItem(2)->GetTitle(), "Second");
    // A lasts 10 seconds and the preroll is 8, so it starts at 2.0; a cue-out where it was stopped
    // must lie beyond that.
    EXPECT_GT(result->GetItem(0)->GetCuePosition(TCuePositionType::ptCueOut), 2.0);
    EXPECT_TRUE(QFile::exists(result->GetItem(1)->AsFile()->GetFilename()));
    EXPECT_EQ(CreatePlaylistFromFile(fInstance, show)->GetCount(), 2) << "the given file stays";

    // Without this the file from the first run would still be there, and the check after the
    // cancel would fail.
    QFile::remove(written);
    TModalScript cancel({[&](QWidget* iWindow) {
        auto* recorder = dynamic_cast<TVTRecorderForm*>(iWindow);
        ASSERT_NE(recorder, nullptr);
        recorder->ExecuteCommand("VT CANCEL");
    }});
    ASSERT_TRUE(RunMainWindowClass(fInstance, "vt", Arguments(fInstance, {show}), &exitCode));
    EXPECT_EQ(cancel.Done(), 1u);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(QFile::exists(written));

    // One argument too few and one too many.
    for (const QStringList& arguments : {QStringList{}, QStringList{show, show}}) {
        QString said;
        TModalScript usage({[&](QWidget* iWindow) {
            auto* message = dynamic_cast<TMessageForm*>(iWindow);
            ASSERT_NE(message, nullptr);
            said = message->Message->text();
            message->GetButtons().at(0)->click();
        }});
        ASSERT_TRUE(RunMainWindowClass(fInstance, "vt", Arguments(fInstance, arguments), &exitCode));
        EXPECT_EQ(said, "Usage: -mode vt <playlist filename>");
        EXPECT_EQ(exitCode, 0);
    }
}

} // namespace
