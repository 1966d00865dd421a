/*
 * Drives the text cue editor by its buttons, its position bar and "PFL" remote commands, and
 * checks what reaches the item and the pre-listen control. The editor gets its control from a
 * callback of the fixture, which counts how many it has made. Playback moves when a test renders,
 * so a position can be compared exactly after a given number of seconds. Tests that change the
 * configuration do so before making a new editor. Commands go either straight to the editor, where
 * the result or exception is visible, or through the remote controller, where the test waits for
 * the effect.
 */
#include "GUI/Editors/TextCueEditorForm.h"

#include "Classes/Audio/BaseFileTypeHandler.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/CueMarkerTreeView.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/SourceControlFixtures.h"
#include "Playout/SourceControls/PFLSourceControl.h"

#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using P = TCuePositionType;
using S = TSourceControlState;

// The handler of ".tagged" files, which writes its tags by marking the item's title.
class TTaggingFileTypeHandler final : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TTaggingFileTypeHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;
    // The score of the class for an item: 10 when the name ends in ".tagged", otherwise 0, which
    // is why "song.wav" gets no tag export from it.
    static int ClassSupportsItem(const IFilePlaylistItemPtr& iItem) {
        return iItem->GetFilename().endsWith(QStringLiteral(".tagged")) ? 10 : 0;
    }
    // Pairs the class with its scoring function, which is static and so needs no handler object to
    // judge an item.
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }
    // Writing tags is the one capability reported, and the one that the export button for tags
    // depends on.
    TFileTypeHandlerCapabilities GetCapabilities() override {
        return {TFileTypeHandlerCapability::fthcWriteTags};
    }
    // The title is changed in memory and no file is touched, so the test can use a path that need
    // not exist. Without an item nothing happens.
    void WriteTags() override {
        if (const auto item = GetItem())
            item->SetTitle(QStringLiteral("tags written"));
    }
};

// A text cue editor over an item of silence, pre-listening on the driven no-audio output.
class CueEditorTest : public SourceControlFixture {
protected:
    // The editor goes first because its callback uses this fixture and its members; the control
    // and the item follow, and the base fixture ends last.
    void TearDown() override {
        fEditor.reset();
        fControl.reset();
        fItem.reset();
        SourceControlFixture::TearDown();
    }
    // May be called again in one test: the new editor replaces the old, so pointers to the old
    // one's widgets must be fetched anew. fControlsMade runs on, and fControl keeps the earlier
    // control until the new editor asks for its own.
    void MakeEditor(double iSeconds) {
        fItem = NewItem(iSeconds);
        fItem->SetDuration(iSeconds);
        fEditor.reset(CreateInstanceForm<TTextCueEditorForm>(nullptr, fInstance));
        fEditor->OnGetPFLSourceControl = [this](TBaseCueEditorForm&) {
            ++fControlsMade;
            fControl = NewControl<TPFLSourceControl>(fItem);
            return fControl;
        };
        fEditor->SetItem(fItem);
    }
    // Sends the command as a remote controller does and waits until iDone holds.
    bool Command(const QString& iCommand, const std::function<bool()>& iDone) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        return ProcessEventsUntil(iDone);
    }
    // Needs a control, so a test has to play or send a transport command first.
    double Position() { return fControl->GetSource()->GetPosition(); }

    std::shared_ptr<TSourceControlTestItem> fItem;
    std::unique_ptr<TTextCueEditorForm> fEditor;
    ISourceControlPtr fControl;
    // Stays at 1 as long as the editor goes on using the control it was given.
    int fControlsMade = 0;
};

// The marker is followed through its whole life: set at 12.34 from the playing source, stepped to
// 12.35, then deleted, which puts it back to 0.
TEST_F(CueEditorTest, PflCueInSetTakesThePreListenPositionAndOnlyTheUpperCaseKeyIsKnown) {
    MakeEditor(15);
    fEditor->btnPlayClick();
    ASSERT_NE(fControl, nullptr);
    Render(12.34);
    ASSERT_EQ(fControl->GetState(), S::scsPlaying);
    ASSERT_NEAR(Position(), 12.34, 1e-9);

    // Sent straight to the editor, which answers false to a command it does not know. Matching is
    // exact in case for both the "PFL" word and the marker's key.
    EXPECT_FALSE(fEditor->ExecuteCommand("PFL CueIn SET"));
    EXPECT_FALSE(fEditor->ExecuteCommand("PFL CUEIN FOO"));
    EXPECT_FALSE(fEditor->ExecuteCommand("pfl CUEIN SET"));
    EXPECT_EQ(fItem->GetCuePosition(P::ptCueIn), 0);

    ASSERT_TRUE(Command("PFL CUEIN SET", [&] { return fItem->GetCuePosition(P::ptCueIn) > 0; }));
    EXPECT_NEAR(fItem->GetCuePosition(P::ptCueIn), 12.34, 1e-9);
    // Starts as a type other than the expected one, so that a call which left it alone would be
    // noticed.
    TCuePositionType selected = P::ptAnchor;
    ASSERT_TRUE(fEditor->GetAllCueMarkerTreeView()->GetSelectedPositionType(selected));
    EXPECT_EQ(selected, P::ptCueIn);
    // The other verbs reach the same row.
    ASSERT_TRUE(Command("PFL CUEIN PLUS", [&] { return fItem->GetCuePosition(P::ptCueIn) > 12.345; }));
    // PLUS adds a hundredth of a second. The wait above uses 12.345, which lies between the old
    // value and the new.
    EXPECT_NEAR(fItem->GetCuePosition(P::ptCueIn), 12.35, 1e-9);
    ASSERT_TRUE(Command("PFL CUEIN DELETE", [&] { return fItem->GetCuePosition(P::ptCueIn) == 0; }));
    EXPECT_EQ(fControlsMade, 1);
}

// Jumps are relative to the current position: 3.0 less 500 ms is 2.5, and 1500 ms more is 4.0.
// Nothing is rendered between the two, so playback itself adds nothing.
TEST_F(CueEditorTest, PflJumpMovesBySignedMillisecondsAndPlays) {
    MakeEditor(10);
    fEditor->btnPlayClick();
    Render(3.0);
    fEditor->btnPauseClick();
    Settle();
    ASSERT_EQ(fControl->GetState(), S::scsPaused);
    ASSERT_NEAR(Position(), 3.0, 1e-9);
    // A number with a letter after it is refused as a whole; the -5 in front is not used.
    EXPECT_FALSE(fEditor->ExecuteCommand("PFL JUMP -5x"));
    ASSERT_TRUE(Command("PFL JUMP -500", [&] { return fControl->GetState() == S::scsPlaying; }));
    EXPECT_NEAR(Position(), 2.5, 1e-9);
    EXPECT_TRUE(fEditor->ExecuteCommand("PFL JUMP 1500"));
    EXPECT_NEAR(Position(), 4.0, 1e-9);

    // PLAY/PAUSE toggles; 0 goes back to the start.
    ASSERT_TRUE(Command("PFL PLAY/PAUSE", [&] { return fControl->GetState() == S::scsPaused; }));
    ASSERT_TRUE(Command("PFL 0", [&] { return Position() == 0; }));
}

TEST_F(CueEditorTest, WithoutAPreListenSourceATransportActionFails) {
    MakeEditor(5);
    fEditor->OnGetPFLSourceControl = nullptr;
    // A direct call lets the exception through to the caller, while the same failure by way of the
    // remote controller is looked for in the system log below.
    try {
        fEditor->ExecuteCommand("PFL PLAY");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to get PFL source control");
    }
    // A remote command that tests a marker ends in the system log, not in a message box.
    fInstance->GetRemoteController()->ExecuteCommand("PFL CUEIN TEST");
    EXPECT_TRUE(ProcessEventsUntil([&] {
        for (const QString& line : SystemLog())
            if (line == "PFL CUEIN TEST: Unable to get PFL source control")
                return true;
        return false;
    }));
}

TEST_F(CueEditorTest, TheBarKeepsAPositionForTheNextPlayInWholeSeconds) {
    MakeEditor(200);
    QSlider* bar = fEditor->GetPlaybackPositionBar();
    ASSERT_TRUE(bar->isEnabled());
    bar->setValue(1001);
    EXPECT_DOUBLE_EQ(fEditor->GetPlayPosition(), 200);
    bar->setValue(333);
    EXPECT_DOUBLE_EQ(fEditor->GetPlayPosition(), 66);
    EXPECT_EQ(fControl, nullptr) << "moving the bar does not play";
    fEditor->btnPlayClick();
    ASSERT_NE(fControl, nullptr);
    Settle();
    EXPECT_NEAR(Position(), 66, 1e-9);
    EXPECT_EQ(fControl->GetState(), S::scsPlaying);
    // The timer follows playback on the bar without seeking.
    Render(1.0);
    // Called by hand, so the test need not wait for the timer. One second after 66 is 67, which is
    // step 335 and leaves 133 seconds, shown as 00:02:13.
    fEditor->timTimerTimer();
    EXPECT_EQ(bar->value(), 335);
    EXPECT_NEAR(Position(), 67, 1e-9);
    EXPECT_EQ(fEditor->GetElapsedButton()->text(), "00:01:07.000");
    EXPECT_EQ(fEditor->GetRemainButton()->text(), "00:02:13.000");
}

TEST_F(CueEditorTest, TestOnAMarkerRowPlaysFromItAndALoopMarkerSwitchesTheLoopOn) {
    MakeEditor(40);
    fItem->SetCuePosition(P::ptLoopIn, 10.0);
    fItem->SetCuePosition(P::ptLoopOut, 10.5);
    TCueMarkerTreeView* all = fEditor->GetAllCueMarkerTreeView();
    EXPECT_FALSE(fEditor->IsButtonLit(fEditor->GetLoopModeButton()));
    // Testing a loop-out normally starts a second ahead of it, but 9.5 would lie before the
    // loop-in, so playback starts at 10.0.
    all->SelectPositionType(P::ptLoopOut);
    all->ExecuteButton(TCueButtonType::btTest, Qt::NoModifier);
    ASSERT_NE(fControl, nullptr);
    Settle();
    EXPECT_TRUE(fEditor->IsButtonLit(fEditor->GetLoopModeButton()));
    EXPECT_TRUE(fControl->GetOptions().Contains(TSourceControlOption::scoLoop));
    EXPECT_NEAR(Position(), 10.0, 1e-9);
    EXPECT_EQ(fControl->GetState(), S::scsPlaying);
    EXPECT_TRUE(fEditor->IsButtonLit(fEditor->GetPlayButton()));
    // Switching the loop off changes the options of the control that is already playing.
    fEditor->btnLoopModeClick();
    EXPECT_FALSE(fControl->GetOptions().Contains(TSourceControlOption::scoLoop));

    // A cue-out is tested from two seconds ahead of it; 1.5 leaves less than that, so playback
    // starts at 0.
    fItem->SetCuePosition(P::ptCueOut, 1.5);
    all->SelectPositionType(P::ptCueOut);
    all->ExecuteButton(TCueButtonType::btTest, Qt::NoModifier);
    Settle();
    EXPECT_NEAR(Position(), 0, 1e-9);
    // The second test moved the existing control instead of asking the callback for another.
    EXPECT_EQ(fControlsMade, 1);
}

// At 5 s of 15 the rest is 10 and the ramp at 8 is 3 seconds off. At 9 the ramp has passed, so its
// display is blank, not zero or negative.
TEST_F(CueEditorTest, TimeDisplaysShowThePositionTheRestAndTheNextRamp) {
    MakeEditor(15);
    fItem->SetCuePosition(P::ptRamp1, 8.0);
    fEditor->SetPlayPosition(5.0);
    EXPECT_EQ(fEditor->GetElapsedButton()->text(), "00:00:05.000");
    EXPECT_EQ(fEditor->GetRemainButton()->text(), "00:00:10.000");
    EXPECT_EQ(fEditor->GetRampButton()->text(), "03");
    fEditor->SetPlayPosition(9.0);
    EXPECT_EQ(fEditor->GetRampButton()->text(), "");
    EXPECT_EQ(fEditor->GetTimer()->interval(), 100);
    EXPECT_TRUE(fEditor->GetTimer()->isActive());
    EXPECT_TRUE(fEditor->windowTitle().endsWith(" - Song"));

    // Without an item the displays go blank, the transport buttons and the bar are disabled, and
    // the bar returns to 0.
    fEditor->SetItem(nullptr);
    for (TSkinnedButton* display :
         {fEditor->GetElapsedButton(), fEditor->GetRemainButton(), fEditor->GetRampButton()})
        EXPECT_EQ(display->text(), "");
    for (TSkinnedButton* button : {fEditor->GetPauseButton(), fEditor->GetPlayButton(),
                                   fEditor->GetResetButton(), fEditor->GetEndMonButton()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(fEditor->GetPlaybackPositionBar()->isEnabled());
    EXPECT_EQ(fEditor->GetPlaybackPositionBar()->value(), 0);
}

TEST_F(CueEditorTest, FavoriteMarkersDecideTheTabs) {
    // Counts the marker types that have a row in the list; a filtered type has a null rectangle.
    const auto rows = [](TCueMarkerTreeView* iList) {
        int count = 0;
        for (int i = 0; i < cCuePositionTypeCount; ++i)
            count += iList->RowRect(P(i)).isNull() ? 0 : 1;
        return count;
    };
    MakeEditor(5);
    QTabWidget* tabs = fEditor->GetPageControl();
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->tabText(1), "Markers");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(rows(fEditor->GetAllCueMarkerTreeView()), 15);

    // Written before the second editor is made, since the first keeps the tabs it was built with.
    // The blank after the comma does no harm: both names are found.
    fInstance->GetConfig()->WriteString("gui", "CueEditor", "FavoriteMarkers", "CueIn, StartNext");
    MakeEditor(5);
    tabs = fEditor->GetPageControl();
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->tabText(0), "Favorites");
    EXPECT_EQ(tabs->tabText(1), "All");
    EXPECT_EQ(rows(fEditor->GetFavoritesCueMarkerTreeView()), 2);
    EXPECT_FALSE(fEditor->GetFavoritesCueMarkerTreeView()->RowRect(P::ptStartNext).isNull());
}

TEST_F(CueEditorTest, SteppingAMarkerStuttersThereOnlyInStutterMode) {
    for (const bool stutter : {true, false}) {
        // Set before the editor is made, which is why both modes get an editor of their own.
        fInstance->GetConfig()->WriteString("gui", "CueEditor", "Stutter", stutter ? "on" : "off");
        MakeEditor(10);
        ASSERT_EQ(fEditor->GetOptions().Contains(TCueEditorOption::ceoStutter), stutter);
        // A source at the start that does not play.
        ASSERT_TRUE(fEditor->ExecuteCommand("PFL 0"));
        ASSERT_NE(fControl, nullptr);
        ASSERT_NEAR(Position(), 0, 1e-9);
        fItem->SetCuePosition(P::ptCueIn, 0.005);
        TCueMarkerTreeView* all = fEditor->GetAllCueMarkerTreeView();
        all->SelectPositionType(P::ptCueIn);
        // A step of 0.01 back from 0.005 would be negative and stops at 0, so the marker and the
        // stutter are at the very start.
        all->ExecuteButton(TCueButtonType::btMinus, Qt::NoModifier);
        EXPECT_EQ(fItem->GetCuePosition(P::ptCueIn), 0);
        Render(0.05);
        // The stutter sounds the first tenth of a second after the marker, over and over from
        // the marker; otherwise nothing sounds.
        EXPECT_EQ(fControl->GetSource()->GetIsPlaying(), stutter);
        // The reported position stays on the marker in both modes, even while the stutter sounds.
        EXPECT_EQ(Position(), 0);
    }
}

// The editor is never shown here, so isVisible would be false in any case; isVisibleTo tells
// whether the panel would show along with the editor.
TEST_F(CueEditorTest, ExportButtonsFollowTheItemKind) {
    MakeEditor(5);
    EXPECT_FALSE(fEditor->GetExportPanel()->isVisibleTo(fEditor.get()));
    fEditor->SetExportButtons(true);
    EXPECT_TRUE(fEditor->GetExportPanel()->isVisibleTo(fEditor.get()));
    EXPECT_TRUE(fEditor->GetExportKMDButton()->isVisibleTo(fEditor.get()));
    EXPECT_FALSE(fEditor->GetExportKMDButton()->isEnabled()) << "not a file item";
    auto file = CreateObject<TFilePlaylistItem>(fInstance);
    file->SetFilename("/tmp/song.wav");
    fEditor->SetItem(file);
    EXPECT_TRUE(fEditor->GetExportKMDButton()->isEnabled());
    EXPECT_FALSE(fEditor->GetExportDatabaseButton()->isEnabled()) << "no database";
    EXPECT_FALSE(fEditor->GetExportTagButton()->isEnabled()) << "no handler of the file writes tags";
    // An item whose name is a web address is still a file item, yet it cannot be exported. SetItem
    // is called again so that the buttons are judged by the new name.
    file->SetFilename("http://example.org/stream.mp3");
    fEditor->SetItem(file);
    EXPECT_FALSE(fEditor->GetExportKMDButton()->isEnabled());

    // "File Tag" writes the item into its file's tags through the file's handler.
    fInstance->GetFactory().RegisterClass<IFileTypeHandler>(
        TTaggingFileTypeHandler::ClassType().CreateAdapter(), 0);
    // The handler was registered after the editor was made, so it is on setting this item that the
    // editor has to find it.
    auto tagged = CreateObject<TFilePlaylistItem>(fInstance);
    tagged->SetFilename("/tmp/song.tagged");
    fEditor->SetItem(tagged);
    ASSERT_TRUE(fEditor->GetExportTagButton()->isEnabled());
    fEditor->GetExportTagButton()->click();
    EXPECT_EQ(tagged->GetTitle(), QStringLiteral("tags written"));
    // The editor outlives the two local items, so it lets go of the last one here.
    fEditor->SetItem(nullptr);
}

} // namespace
