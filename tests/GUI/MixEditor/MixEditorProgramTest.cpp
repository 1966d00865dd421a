// The mix editor as the program offers it: its module is in the program's own module list, a
// playlist view of the on-air window opens it on the focused item and the next one, and its
// commands reach it through the remote controller.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every step goes through a public way in: commands sent to the remote controller, the toolbar
// action, or the window's own close. What follows is read back from the window. Both the list and
// the editor react through the event loop, so the test pumps events until a state is reached and
// checks the details after that.
TEST(MixEditorProgramTest, APlaylistViewOpensTheMixEditorOnTheFocusedTransition) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    instance->GetRemoteController()->SetActive(true);
    EXPECT_NE(FindModule<IMixEditorModule>(instance), nullptr);
    {
        // The inner block ends the window's life before EndProgram takes the instance down.
        const std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->resize(1280, 800);
        window->show();
        TPlaybackTreeView* view = window->GetPlaybackForm(0)->GetTreeView();
        const IActivePlaylistPtr playlist = view->GetPlaylist();
        for (const char* name : {"A", "B", "C"}) {
            const QString path = root.filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
            WriteFile(path, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(path);
            item->SetTitle(QString::fromLatin1(name));
            item->SetDuration(1);
            playlist->Add(item);
        }
        // The view gets its rows while events run. Without this wait index(1, 0) could be invalid
        // and no item would be focused.
        ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 3; }));
        // Rows count from 0, so B is focused and the editor must show B and C. A command that
        // ignored the focus and took the first two items would fail the checks below.
        view->setCurrentIndex(view->model()->index(1, 0));
        // The command counts playlists from 1, GetPlaybackForm from 0: both mean the same list
        // here.
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("PLAYLIST 1 MIXEDITOR NEXT"));
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window->GetMixEditor() && window->GetMixEditor()->isVisible(); }));
        TMixEditorForm* editor = window->GetMixEditor();
        ASSERT_NE(editor->GetPlaylist(), nullptr);
        ASSERT_EQ(editor->GetPlaylist()->GetCount(), 2);
        // The window edits the playlist's own items.
        EXPECT_EQ(editor->GetPlaylist()->GetItem(0), playlist->GetItem(1));
        EXPECT_EQ(editor->GetPlaylist()->GetItem(1), playlist->GetItem(2));

        const double before = editor->WaveformEditor()->GetResolution();
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("MIXEDITOR ZOOM IN"));
        // Waits for any change and leaves the exact factor to the next check, so a wrong zoom step
        // fails there with its value instead of as a timeout.
        ASSERT_TRUE(ProcessEventsUntil([&] { return editor->WaveformEditor()->GetResolution() != before; }));
        EXPECT_DOUBLE_EQ(editor->WaveformEditor()->GetResolution(), before * 2);

        // The toolbar button shows pressed while the editor is open, however it opened or closed.
        QAction* button = window->FindAction(QStringLiteral("acMixEditor"));
        // The editor was opened by a command, so the button must have followed the window and not
        // a click.
        EXPECT_TRUE(button->isChecked());
        editor->CloseWindow();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(button->isChecked());
        // The same editor pointer is used after closing: the test relies on closing to hide the
        // form, and on the button to show that same object again.
        button->trigger();
        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(button->isChecked());
        editor->close();
        EXPECT_FALSE(button->isChecked());
    }
    EndProgram(instance);
}

// The frame after iFrom at which the output's left channel first rises above iLevel.
std::size_t FirstAbove(const std::vector<float>& iOutput, float iLevel, std::size_t iFrom = 0) {
    // Samples are interleaved in stereo, so the left sample of a frame is at twice its index. A
    // not-found result passed in as iFrom is harmless: doubling the largest std::size_t wraps to
    // an even larger index than any output has, and the loop ends at once.
    for (std::size_t frame = iFrom; 2 * frame < iOutput.size(); ++frame)
        if (iOutput[2 * frame] > iLevel)
            return frame;
    // Frame 0 is a valid answer, so the largest value stands for not found.
    return std::size_t(-1);
}

// What the operator hears in the editor is what goes on air: the transition pre-listened in
// the mix editor and the one the automation then plays start the next item at the same sample
// after the first, both rendered on the program's no-audio output.
TEST(MixEditorProgramTest, ThePreListenedTransitionIsTheOneTheAutomationPlays) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    WriteFile(root.filePath(QStringLiteral("config/devices.ini")), "[Playback]\r\nDefault=NOAUDIO\r\n");
    // Empty until the module setup fills it, which must have happened once Initialize returns. The
    // test needs it to render the output itself.
    std::shared_ptr<TBassAudioModule> audio;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ModulesWithDrivenAudio(audio));
    instance->Initialize();
    ASSERT_NE(audio, nullptr);
    instance->GetRemoteController()->SetActive(true);
    {
        const std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->show();
        const IActivePlaylistPtr playlist = window->GetPlaybackForm(0)->GetTreeView()->GetPlaylist();
        // A quiet A with a start-next, and a louder B: each start is a step of the level.
        const double startNext = 1.25;
        // As fractions of 16-bit full scale the levels are about 0.12 and 0.37. A passes the 0.05
        // threshold but stays below 0.3, which only B's start can reach.
        for (const auto& [name, value] : {std::pair{"A", int16_t(4000)}, std::pair{"B", int16_t(12000)}}) {
            const QString path = root.filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
            // Two channels times two seconds times the rate, matching the duration set below.
            WriteFile(path, WavBytes(std::vector<int16_t>(std::size_t(2 * 2 * cRate), value), 2, cRate));
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(path);
            item->SetTitle(QString::fromLatin1(name));
            item->SetDuration(2);
            if (value == 4000)
                item->SetCuePosition(TCuePositionType::ptStartNext, startNext);
            playlist->Add(item);
        }
        // Measuring from A's first audible frame drops any silence before it, so the two
        // renderings can be compared although they start differently.
        const auto offsetOfB = [&](const std::vector<float>& iOutput) -> long {
            const std::size_t a = FirstAbove(iOutput, 0.05f);
            const std::size_t b = FirstAbove(iOutput, 0.3f, a);
            return a == std::size_t(-1) || b == std::size_t(-1) ? -1 : long(b - a);
        };

        window->ShowMixEditor(playlist, false);
        TMixEditorForm* editor = window->GetMixEditor();
        ASSERT_NE(editor, nullptr);
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("MIXEDITOR PLAY"));
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return editor->GetSourceControl() &&
                   editor->GetSourceControl()->GetState() == TSourceControlState::scsPlaying;
        }));
        std::vector<float> heard;
        // Three seconds reach well past B's start at 1.25 s.
        audio->GetNoAudioMixer()->Render(std::size_t(3 * cRate), &heard);
        editor->hide();
        // The editor must have let go of its source before the automation plays, or its sound
        // could end up in the second recording.
        ASSERT_TRUE(ProcessEventsUntil([&] { return editor->GetSourceControl() == nullptr; }));
        const long inEditor = offsetOfB(heard);
        EXPECT_EQ(inEditor, long(startNext * cRate)) << "B starts at A's start-next in the editor";

        // The automation on two players, B waiting loaded on the second.
        const IPlaybackControlPtr control = instance->GetEngine()->GetPlaybackControl(0);
        // Set before the automation starts, because B has to be loaded on the second player while
        // A plays on the first.
        instance->GetRemoteController()->ExecuteCommand(
            QStringLiteral("PLAYLIST 1 OPTION AutomationSinglePlayer OFF"));
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
        // B must be loaded before rendering begins, so that loading time cannot shift its start.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return control->GetPlayer(0)->GetState() == TPlayerState::psPlaying &&
                   control->GetPlayer(1)->GetState() == TPlayerState::psLoaded;
        }));
        std::vector<float> aired;
        audio->GetNoAudioMixer()->Render(std::size_t(3 * cRate), &aired);
        // Two failed searches would both give -1 and match here, but the earlier check against the
        // start-next would already have failed.
        EXPECT_EQ(offsetOfB(aired), inEditor) << "the automation starts B at the same sample after A";
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 STOP"));
    }
    instance->GetRecycleBin()->Clear();
    // The test's own reference would otherwise keep the audio module alive beyond EndProgram.
    audio.reset();
    EndProgram(instance);
}

} // namespace
