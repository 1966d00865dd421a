// A studio screen as a station sets it up in "screenobjects": a clock, a player countdown
// and a talk timer, in the on-air window of the program's own module list. The no-audio
// output runs on a clock the test renders to the frame, so that the countdown can be read
// at the samples around its zero.

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"
#include "GUI/ToolWindows/ToolWindowFixture.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StudioScreenProgramTest, AClockAPlayerCountdownAndATalkTimerShowAndTheCountdownEndsWithThePlayer) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    WriteFile(root.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    // Two seconds and a half, to the frame.
    const std::size_t frames = std::size_t(cRate) * 5 / 2;
    const QString wav = root.path() + "/song.wav";
    WriteFile(wav, WavBytes(TestSignal(frames, 2, cRate), 2, cRate));

    std::shared_ptr<TBassAudioModule> audio;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(audio));
    {
        const IConfigurationPtr config = instance->GetConfig();
        const QString category = TToolWindowList::cCategory;
        const QStringList types{"Time", "PlayerCountdown", "TalkTimer"};
        for (int i = 0; i < types.size(); ++i) {
            const QString section = QStringLiteral("ScreenObject%1").arg(i);
            config->WriteString(category, section, "Type", types[i]);
            config->WriteString(category, section, "Enabled", "on");
        }
        config->WriteString(category, "ScreenObject0", "TimeFormat", "hh:nn");
    }
    instance->Initialize();
    ASSERT_NE(audio, nullptr);
    instance->GetRemoteController()->SetActive(true);
    {
        std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->resize(1280, 800);
        window->show();

        TToolWindowList& list = *window->GetToolWindows();
        ASSERT_EQ(list.GetCount(), 3);
        auto* clock = FindToolWindow<TTimeToolWindowForm>(list);
        auto* countdown = FindToolWindow<TPlayerCountdownToolWindowForm>(list);
        auto* talk = FindToolWindow<TTalkTimerToolWindowForm>(list);
        ASSERT_TRUE(clock && countdown && talk);
        for (TBaseToolWindowForm* form :
             std::initializer_list<TBaseToolWindowForm*>{clock, countdown, talk}) {
            EXPECT_TRUE(form->GetActive());
            EXPECT_TRUE(ProcessEventsUntil([&] { return form->isVisible(); }))
                << form->GetCaption().toStdString();
            EXPECT_EQ(form->height(), form->GetPreferredHeight());
            EXPECT_TRUE(window->isAncestorOf(form));
        }
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return clock->GetText() == FormatDateTime("hh:nn", instance->FakeNow());
        })) << clock->GetText().toStdString();

        // The talk timer by its remote ID, as a console would start it.
        instance->GetRemoteController()->ExecuteCommand("TALKTIMER START");
        EXPECT_TRUE(ProcessEventsUntil([&] { return talk->GetRunning(); }));
        EXPECT_TRUE(ProcessEventsUntil([&] { return talk->GetText() == "0:00"; }))
            << talk->GetText().toStdString();

        // No player plays: nothing to count.
        countdown->UpdateTick();
        EXPECT_EQ(countdown->GetText(), "");

        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(wav);
        item->SetDuration(double(frames) / cRate);
        window->GetPlaybackForm(0)->GetTreeView()->GetPlaylist()->Add(item);
        const IPlayerControlPtr player = instance->GetEngine()->GetPlaybackControl(0)->GetPlayer(0);
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psLoaded; }));
        instance->GetRemoteController()->ExecuteCommand("PLAYER 1-1 START");
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psPlaying; }));
        ASSERT_TRUE(ProcessEventsUntil([&] { return !instance->GetEngine()->GetActivePlayers().empty(); }));

        // Rendered up to each frame, the countdown shows the time left to the file's last
        // frame rounded up: one second left is "00:01" up to the last frame.
        std::size_t rendered = 0;
        auto renderTo = [&](std::size_t iFrame) {
            audio->GetNoAudioMixer()->Render(iFrame - rendered);
            rendered = iFrame;
        };
        const struct {
            std::size_t Frame;
            const char* Shows;
        } steps[] = {
            {1, "00:03"},
            {frames - 2 * cRate, "00:02"},
            {frames - 2 * cRate + 1, "00:02"},
            {frames - cRate - 1, "00:02"},
            {frames - cRate, "00:01"},
            {frames - 1, "00:01"},
        };
        for (const auto& step : steps) {
            renderTo(step.Frame);
            ASSERT_EQ(player->GetState(), TPlayerState::psPlaying) << step.Frame;
            countdown->UpdateTick();
            EXPECT_EQ(countdown->GetText(), step.Shows) << "at frame " << step.Frame;
        }
        // The last frame: the source stands at the item's end, where the time left is zero.
        renderTo(frames);
        const IAudioSourcePtr source = player->GetSource();
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->GetPosition(), double(frames) / cRate, 0.5 / cRate);
        countdown->UpdateTick();
        EXPECT_EQ(countdown->GetText(), "00:00");
        // The mixer finds the source drained in its next pass, and the player ends.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            audio->GetNoAudioMixer()->Render(64);
            return player->GetState() != TPlayerState::psPlaying;
        }));
        ASSERT_TRUE(ProcessEventsUntil([&] { return instance->GetEngine()->GetActivePlayers().empty(); }));
        countdown->UpdateTick();
        EXPECT_EQ(countdown->GetText(), "");
    }
    // The played item went to the instance's recycle bin, which holds it (and so the
    // instance) until it is emptied.
    instance->GetRecycleBin()->Clear();
    audio.reset();
    EndProgram(instance);
}

// Every screen object kind is known to the program: each is made from its type as the
// program reads it from "screenobjects", by the module the kind belongs to.
TEST(StudioScreenProgramTest, TheProgramsModulesMakeEveryKindOfScreenObject) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(),
                                                         ProgramModules());
    const QStringList types{"Time",       "LEDClock",    "PlayerCountdown", "HourCountdown", "EventCountdown",
                            "TalkTimer",  "OnAirStatus", "OnAirSwitch",     "Button",        "ExtendedButton",
                            "StaticText", "Image",       "CommentViewer",   "PFLPlayer"};
    const QStringList captions{"Date or time",
                               "LED Clock",
                               "Player countdown",
                               "Countdown to top of the hour",
                               "Countdown to next event",
                               "Talk timer",
                               "On Air Status",
                               "On Air Switch",
                               "Simple Button",
                               "Extended Button",
                               "Static Text",
                               "Image",
                               "Comment Viewer",
                               "PFL Player"};
    const IConfigurationPtr config = instance->GetConfig();
    for (int i = 0; i < types.size(); ++i)
        config->WriteString(TToolWindowList::cCategory, QStringLiteral("ScreenObject%1").arg(i), "Type",
                            types[i]);
    instance->Initialize();
    {
        auto list = CreateObject<TToolWindowList>(instance);
        list->LoadFromConfiguration();
        ASSERT_EQ(list->GetCount(), types.size());
        for (int i = 0; i < types.size(); ++i) {
            const IToolWindowPtr window = list->GetToolWindow(i);
            EXPECT_EQ(window->GetObjectClassID(), types[i]);
            EXPECT_EQ(window->GetObjectClassDescription(), captions[i]);
            EXPECT_NE(window->GetToolWindowForm(), nullptr);
        }
    }
    EndProgram(instance);
}

} // namespace
