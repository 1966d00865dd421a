// The cue editor as the program makes it, with the program's own module list: an operator
// pre-listens an item on the no-audio output, sets its cue-in by the remote command, and the
// player then starts the item at that very sample.

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "GUI/Editors/GraphicalCueEditorForm.h"
#include "GUI/Editors/TextCueEditorForm.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/SourceControls/PFLSourceControl.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using P = TCuePositionType;

// Time moves here by rendering frames through the no-audio mixer, so positions can be compared to
// within half a frame. Commands and state changes are waited for with ProcessEventsUntil before
// their results are read.
TEST(CueEditorProgramTest, ACueInSetByThePflCommandIsSavedWithTheItemAndThePlayerStartsThere) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    // The device file has to be there before the instance is made and initialized, so that
    // playback goes to the no-audio output.
    WriteFile(root.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    const std::size_t frames = std::size_t(cRate) * 5;
    const QString wav = root.path() + "/song.wav";
    WriteFile(wav, WavBytes(TestSignal(frames, 2, cRate), 2, cRate));

    // Still null here; it is filled through the reference given to ModulesWithDrivenAudio and is
    // checked once Initialize has run.
    std::shared_ptr<TBassAudioModule> audio;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(audio));
    instance->Initialize();
    ASSERT_NE(audio, nullptr);
    {
        // The window, editor and player references live in this inner block so that they are gone
        // before EndProgram.
        std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->show();
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(wav);
        item->SetDuration(double(frames) / cRate);
        const IActivePlaylistPtr playlist = window->GetPlaybackForm(0)->GetTreeView()->GetPlaylist();
        // Adding the item is enough for the first player to load it; the load completes while
        // events are processed, hence the wait for psLoaded.
        playlist->Add(item);
        const IPlayerControlPtr player = instance->GetEngine()->GetPlaybackControl(0)->GetPlayer(0);
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psLoaded; }));

        // The waveform editor, since its module is in the program's list.
        std::unique_ptr<TBaseCueEditorForm> editor(CreateCueEditor(nullptr, instance));
        ASSERT_NE(dynamic_cast<TGraphicalCueEditorForm*>(editor.get()), nullptr);
        ISourceControlPtr pfl;
        // The editor asks its host for the pre-listen control when it first needs one. The
        // callback keeps a second reference in pfl, through which the test reads the source's
        // position.
        editor->OnGetPFLSourceControl = [&](TBaseCueEditorForm&) {
            pfl = CreateObject<TPFLSourceControl>(
                instance, item, instance->GetDeviceConfig()->GetPlaybackDevice("CueEditor"), nullptr);
            return pfl;
        };
        editor->SetItem(item);
        editor->show();
        editor->btnPlayClick();
        ASSERT_NE(pfl, nullptr);
        // One and a half seconds plus 7 frames, so that the position falls between two
        // milliseconds. At 48000 frames a second, for example, this would be frame 72007, or about
        // 1.50015 s.
        const std::size_t cueFrame = std::size_t(cRate) * 3 / 2 + 7;
        audio->GetNoAudioMixer()->Render(cueFrame);
        ASSERT_NEAR(pfl->GetSource()->GetPosition(), double(cueFrame) / cRate, 0.5 / cRate);

        instance->GetRemoteController()->ExecuteCommand("PFL CUEIN SET");
        // The cue-in starts at 0, so a value above 0 shows that the command has been carried out.
        ASSERT_TRUE(ProcessEventsUntil([&] { return item->GetCuePosition(P::ptCueIn) > 0; }));
        // Cue positions are kept to the millisecond.
        const double cueIn = item->GetCuePosition(P::ptCueIn);
        // Half a millisecond is the most that rounding to whole milliseconds can move the value.
        EXPECT_NEAR(cueIn, double(cueFrame) / cRate, 0.0005);
        editor->btnPauseClick();
        // The editor goes first, since its callback refers to pfl, which is declared later and
        // would otherwise be destroyed before it.
        editor.reset();
        pfl.reset();

        // Saved with the item: the playlist written now carries the new cue-in.
        const QString file = root.path() + "/saved.kxp";
        playlist->SaveToFile(file);
        // An empty list of the playlist's own kind, so that what is read back comes from the file
        // and not from the item in memory.
        const auto reloaded = std::dynamic_pointer_cast<IPlaylist>(playlist->CreateEmpty());
        ASSERT_NE(reloaded, nullptr);
        reloaded->LoadFromFile(file);
        ASSERT_EQ(reloaded->GetCount(), 1);
        EXPECT_DOUBLE_EQ(reloaded->GetItem(0)->GetCuePosition(P::ptCueIn), cueIn);

        // The player starts at that sample and plays on from it.
        instance->GetRemoteController()->ExecuteCommand("PLAYER 1-1 START");
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psPlaying; }));
        const IAudioSourcePtr source = player->GetSource();
        ASSERT_NE(source, nullptr);
        // Compared with the stored cue-in and not with cueFrame, from which it may differ by the
        // rounding.
        EXPECT_NEAR(source->GetPosition(), cueIn, 0.5 / cRate);
        audio->GetNoAudioMixer()->Render(std::size_t(cRate) / 2);
        EXPECT_NEAR(source->GetPosition(), cueIn + 0.5, 0.5 / cRate);
        player->Stop();
        // The player has to have left psPlaying before the window and the item are torn down.
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() != TPlayerState::psPlaying; }));
    }
    instance->GetRecycleBin()->Clear();
    // The test gives up its own share of the audio module before the program ends.
    audio.reset();
    EndProgram(instance);
}

// Hosts take the cue editor of the highest priority that the modules registered.
TEST(CueEditorProgramTest, TheWaveformEditorServesWithItsModuleAndTheTextEditorWithout) {
    // Both passes start a program of their own in a fresh directory, so nothing registered in the
    // first can reach the second.
    for (const bool withModule : {true, false}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("config"));
        TModuleConstructors modules = ProgramModules();
        // The module has to leave the list before the instance is made from it; its editor class
        // is then never registered and the text editor is the one chosen.
        if (!withModule)
            std::erase_if(modules, [](const TModuleConstructor& iModule) {
                return iModule.ID == QLatin1String("GraphicalCueing");
            });
        auto instance =
            CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(), modules);
        instance->Initialize();
        {
            std::unique_ptr<TBaseCueEditorForm> editor(CreateCueEditor(nullptr, instance));
            ASSERT_NE(editor, nullptr);
            // Both casts are checked, so a third kind of editor would fail the test as well.
            EXPECT_EQ(dynamic_cast<TGraphicalCueEditorForm*>(editor.get()) != nullptr, withModule);
            EXPECT_EQ(dynamic_cast<TTextCueEditorForm*>(editor.get()) != nullptr, !withModule);
        }
        EndProgram(instance);
    }
}

} // namespace
