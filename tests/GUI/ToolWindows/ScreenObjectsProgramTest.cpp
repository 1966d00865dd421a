// The buttons, the static text and the pre-listen deck in the on-air window of the
// program's own module list: what an operator's click or a remote's command starts reaches
// the engine, and a file dragged from another program plays on the pre-listen output.

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/ProgramFixtures.h"
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"
#include "GUI/ToolWindows/PreListen/PFLToolWindowForm.h"
#include "GUI/ToolWindows/ToolWindowFixture.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Builds a whole program instance in a temporary directory for each test. SetUp creates the
// instance but does not initialize it, so a test first writes its screen objects with Configure
// and then calls Initialize itself. Members go in reverse order of declaration, so the directory
// is removed only after the instance pointer and the audio module are gone.
class ScreenObjectsProgramTest : public testing::Test {
protected:
    QTemporaryDir fRoot;
    // Filled in through ModulesWithDrivenAudio. It gives a test the no-audio mixer, whose Render
    // call moves playback on by an exact number of frames.
    std::shared_ptr<TBassAudioModule> fAudio;
    std::shared_ptr<TOndalisInstance> fInstance;

    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        WriteFile(fRoot.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(fAudio));
    }
    void TearDown() override {
        // A failed assertion in SetUp returns before the instance exists, and TearDown still runs
        // then.
        if (!fInstance)
            return;
        // Played items end up in the recycle bin and hold the instance, so the bin is emptied
        // before the program is ended.
        fInstance->GetRecycleBin()->Clear();
        fAudio.reset();
        EndProgram(fInstance);
    }
    // Screen object i of the given type with its settings.
    void Configure(int iIndex, const QString& iType, const QStringList& iLines) {
        const IConfigurationPtr config = fInstance->GetConfig();
        const QString section = QStringLiteral("ScreenObject%1").arg(iIndex);
        config->WriteString(TToolWindowList::cCategory, section, "Type", iType);
        config->WriteString(TToolWindowList::cCategory, section, "Enabled", "on");
        // Each line is split at its first equals sign only: "ClickCommand=AUTOMATION 1 OFF" gives
        // the key "ClickCommand" and the value "AUTOMATION 1 OFF". Further equals signs stay in
        // the value, so the text of an action list passes through whole.
        for (const QString& line : iLines)
            config->WriteString(TToolWindowList::cCategory, section, line.section(u'=', 0, 0),
                                line.section(u'=', 1));
    }
    // An action list that sends the command, as the settings dialog stores it.
    QString CommandActions(const QString& iCommand) {
        auto list = CreateObject<TActionList>(fInstance);
        auto action = CreateObject<TExecuteCommandAction>(fInstance);
        action->SetData(iCommand);
        list->Add(std::static_pointer_cast<IAction>(action));
        return ActionListText(list);
    }
    QString Wav(const QString& iName, double iSeconds) {
        // The cast drops a fraction of a frame. One second gives cRate frames, each with a sample
        // for both channels.
        const std::size_t frames = std::size_t(cRate * iSeconds);
        const QString path = fRoot.path() + "/" + iName;
        WriteFile(path, WavBytes(TestSignal(frames, 2, cRate), 2, cRate));
        return path;
    }
};

// Five triggers follow one another, and each has to turn automation to the opposite of what the
// step before left: on, off, on, off, on. No check can therefore pass on the state left by an
// earlier step, and a new step has to keep the alternation.
TEST_F(ScreenObjectsProgramTest, TheButtonsAndTheStaticTextSwitchThePlaylistsAutomation) {
    Configure(0, "Button",
              {"RemoteID=AUTOON", "Caption=Automation on", "Actions=" + CommandActions("AUTOMATION 1 ON")});
    Configure(1, "ExtendedButton",
              {"RemoteID=AUTOSWITCH", "Style=Toggle", "ExecuteActions=on", "DefaultCaption=Automation",
               "ActivateActions=" + CommandActions("AUTOMATION 1 ON"),
               "DeactivateActions=" + CommandActions("AUTOMATION 1 OFF")});
    Configure(2, "StaticText", {"Text=Assist", "ClickCommand=AUTOMATION 1 OFF"});
    fInstance->Initialize();
    fInstance->GetRemoteController()->SetActive(true);
    {
        // The window lives in its own block so that it is destroyed before TearDown ends the
        // instance.
        std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
        window->resize(1280, 800);
        window->show();
        TToolWindowList& list = *window->GetToolWindows();
        auto* button = FindToolWindow<TButtonToolWindowForm>(list);
        auto* toggle = FindToolWindow<TALButtonToolWindowForm>(list);
        auto* text = FindToolWindow<TStaticTextToolWindowForm>(list);
        ASSERT_TRUE(button && toggle && text);
        // The list's element type is spelled out because the three pointers have different types,
        // from which a plain braced list could not deduce one.
        for (TBaseToolWindowForm* form : std::initializer_list<TBaseToolWindowForm*>{button, toggle, text})
            ASSERT_TRUE(ProcessEventsUntil([&] { return form->isVisible(); }))
                << form->GetCaption().toStdString();
        // Commands count playlists from one and the engine from zero, so "AUTOMATION 1" is
        // playback control 0.
        const auto playlist =
            std::dynamic_pointer_cast<IActivePlaylist>(fInstance->GetEngine()->GetPlaybackControl(0));
        ASSERT_NE(playlist, nullptr);
        // Automation has to be off here, or the first click would prove nothing.
        ASSERT_FALSE(playlist->GetAutomation());

        QTest::mouseClick(button->GetButton(), Qt::LeftButton);
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetAutomation(); }))
            << "the click reached the engine";

        // The toggle has not been clicked yet, as automation was turned on by the other button.
        // DEACTIVATE has to run the toggle's off actions all the same.
        fInstance->GetRemoteController()->ExecuteCommand("AUTOSWITCH DEACTIVATE");
        EXPECT_TRUE(ProcessEventsUntil([&] { return !playlist->GetAutomation(); }));

        // This is the toggle's first click, so it latches and runs the activate actions. The latch
        // is checked at once, while the playlist's state is awaited with events being processed.
        QTest::mouseClick(toggle->GetButton(), Qt::LeftButton);
        EXPECT_TRUE(toggle->GetLatched());
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetAutomation(); }));

        QTest::mouseClick(text->GetPanel(), Qt::LeftButton);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !playlist->GetAutomation(); }));

        fInstance->GetRemoteController()->ExecuteCommand("AUTOON PRESS");
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetAutomation(); })) << "a remote's press too";
    }
}

TEST_F(ScreenObjectsProgramTest, AFileFromAnotherProgramPlaysOnThePreListenDeck) {
    Configure(0, "PFLPlayer", {});
    fInstance->Initialize();
    const QString song = Wav("song.wav", 2.5);
    // A second real file, so that dragging both can only be refused for their number.
    const QString other = Wav("other.wav", 1);
    std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
    window->resize(1280, 800);
    window->show();
    auto* pfl = FindToolWindow<TPFLToolWindowForm>(*window->GetToolWindows());
    ASSERT_NE(pfl, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return pfl->isVisible() && pfl->GetDropTarget(); }));
    EXPECT_EQ(pfl->GetTimePanel()->text(), "Drag item here");
    EXPECT_FALSE(pfl->GetPlayButton()->isEnabled());
    EXPECT_FALSE(pfl->GetPositionBar()->isEnabled());

    // Plays the part of the window system: it sends the enter event straight to the form and
    // follows with the drop only if the enter was accepted. The result is that acceptance. The
    // events only point to the mime data, which therefore has to live until both are delivered.
    const auto drag = [&](const QStringList& iFiles) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : iFiles)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pfl, &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pfl, &drop);
        }
        return accepted;
    };
    EXPECT_FALSE(drag({song, other})) << "another program's items play one at a time";
    EXPECT_EQ(pfl->GetSourceControl(), nullptr);
    ASSERT_TRUE(drag({song}));
    // The test's own pointer keeps the control alive after the deck lets it go, so that it can
    // still be asked after the eject whether it plays.
    const ISourceControlPtr control = pfl->GetSourceControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsPlaying());
    EXPECT_NEAR(control->GetDuration(), 2.5, 0.01);

    // Half a second rendered: the bar and the times follow the source.
    fAudio->GetNoAudioMixer()->Render(cRate / 2);
    pfl->UpdateTick();
    // Half a second of 2.5 is a fifth of the way, and a fifth of the bar's 1000 steps is 200.
    EXPECT_EQ(pfl->GetPositionBar()->value(), 200);
    // Both times are cut, not rounded: 0.5 shows as 0 seconds and 2.5 as 2.
    EXPECT_EQ(pfl->GetTimePanel()->text(), "0:00:00 / 0:00:02");
    EXPECT_TRUE(pfl->GetPlayButton()->isChecked());
    EXPECT_FALSE(pfl->GetPauseButton()->isChecked());

    // The bar's last position is its end, cut to whole seconds.
    pfl->GetPositionBar()->setValue(TPFLToolWindowForm::cBarMax);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 2.0);
    // The middle of the bar is 1.25 seconds into the file, which the cut to whole seconds makes 1.
    pfl->GetPositionBar()->setValue(TPFLToolWindowForm::cBarEnd / 2);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 1.0);
    pfl->GetPauseButton()->click();
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_TRUE(pfl->GetPauseButton()->isChecked());
    // A tick moves the bar without seeking.
    pfl->UpdateTick();
    EXPECT_DOUBLE_EQ(control->GetPosition(), 1.0);
    pfl->GetPlayButton()->click();
    EXPECT_TRUE(control->IsPlaying());

    pfl->GetEjectButton()->click();
    EXPECT_EQ(pfl->GetSourceControl(), nullptr);
    EXPECT_FALSE(control->IsPlaying()) << "eject ends the pre-listen";
    EXPECT_EQ(pfl->GetTimePanel()->text(), "Drag item here");
    EXPECT_EQ(pfl->GetPositionBar()->value(), 0);
    EXPECT_FALSE(pfl->GetPlayButton()->isEnabled());
    EXPECT_FALSE(pfl->GetEjectButton()->isEnabled());
}

// The form is made directly, without a main window or a configured screen object, and the drop
// methods are called as a list would call them. The deck is not emptied between drops, so each
// accepted drop also has to replace what the one before it loaded.
TEST_F(ScreenObjectsProgramTest, ItemsFromAListPlayAsAContainerAndUnplayableOnesAreRefused) {
    fInstance->Initialize();
    std::unique_ptr<TPFLToolWindowForm> pfl(CreateInstanceForm<TPFLToolWindowForm>(nullptr, fInstance));
    auto items = CreateObject<TPlaylist>(fInstance);
    for (const char* name : {"a.wav", "b.wav"}) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(Wav(name, 1));
        item->SetDuration(1);
        items->Add(item);
    }
    auto one = CreateObject<TPlaylist>(fInstance);
    // The single-item list gets a clone, so that the first list keeps its own two items for the
    // container drop.
    one->Add(std::dynamic_pointer_cast<IPlaylistItem>(items->GetItem(0)->Clone()));
    auto unplayable = CreateObject<TPlaylist>(fInstance);
    unplayable->Add(CreateObject<TBreakPlaylistItem>(fInstance));
    EXPECT_FALSE(pfl->CanDropListItems(unplayable));
    // An empty list is refused just like one that holds only a break.
    EXPECT_FALSE(pfl->CanDropListItems(CreateObject<TPlaylist>(fInstance)));
    EXPECT_TRUE(pfl->CanDropListItems(items));

    // The second argument stands for the Shift key. Without it a single item is loaded as it is,
    // not wrapped in a container.
    pfl->DropListItems(one, false);
    ASSERT_NE(pfl->GetSourceControl(), nullptr);
    EXPECT_NE(pfl->GetSourceControl()->GetItem(), one->GetItem(0)) << "a clone plays, not the list's item";
    EXPECT_EQ(std::dynamic_pointer_cast<IContainerPlaylistItem>(pfl->GetSourceControl()->GetItem()), nullptr);

    pfl->DropListItems(items, false);
    const auto container =
        std::dynamic_pointer_cast<IContainerPlaylistItem>(pfl->GetSourceControl()->GetItem());
    ASSERT_NE(container, nullptr) << "two items play as one container";
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 2);

    // The same single item as in the first drop: only the Shift argument makes it a container,
    // here with one entry.
    pfl->DropListItems(one, true);
    const auto hooks = std::dynamic_pointer_cast<IContainerPlaylistItem>(pfl->GetSourceControl()->GetItem());
    ASSERT_NE(hooks, nullptr) << "with Shift the item's hook plays in a container";
    EXPECT_EQ(hooks->GetPlaylist()->GetCount(), 1);

    // Holding the control keeps its address in use, so equal pointers after the refused drop mean
    // the same object and not a new one in its place.
    const ISourceControlPtr last = pfl->GetSourceControl();
    pfl->DropListItems(unplayable, false);
    EXPECT_EQ(pfl->GetSourceControl(), last) << "a refused drop leaves the deck as it was";
    // Ends the pre-listen while the form and the instance both still exist.
    pfl->EjectClicked();
}

} // namespace
