/*
 * Checks the player panel against a player whose state the test dictates. Most tests write
 * settings, make the panel with Form, put the player into a state with Load, refresh with
 * UpdateDisplay or TimerStep and compare what the panel reports. Settings are written before the
 * panel they are meant for is made. What reaches the panel through messages, such as the
 * automation switch, remote commands and pre-listen, is awaited by running the event loop. Mouse
 * input goes to the real widgets, and the resulting commands are read from the double's lists.
 */
#include "GUI/Players/OrdinaryPlayerForm.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/CueEditor.h"
#include "GUI/Editors/TextCueEditorForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/PlaybackControlDouble.h"
#include "Playlist/Items/ContainerPlaylistItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using S = TPlayerState;
using B = TPlayerButton;

// Has no behaviour of its own: its presence in the instance is what makes a panel load several
// dropped items as one container.
class TFakeAdvancedCoreModule final : public TBaseModule, public virtual IAdvancedCoreModule {
    ONDALIS_OBJECT(TFakeAdvancedCoreModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};

// The five colours differ from one another, so a matching background tells which rule chose it.
constexpr TColor cNextColor = 0x00AA00;
constexpr TColor cPFLColor = 0x0000BB;
constexpr TColor cFlashColor = 0xCC00CC;
constexpr TColor cLoadedColor = 0x123456;
constexpr TColor cPlayerColor = 0x7FE07F;

class OrdinaryPlayerFormTest : public testing::Test {
protected:
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Cuts the six characters of "config" off the end of the path, so "/x/config" becomes "/x/".
    // It cuts by length without looking at the text, so the folder's path has to end in that word
    // with no slash after it.
    QString fRoot = fConfig->ConfigFolder().chopped(int(QStringLiteral("config").size()));
    // Each member here is built from earlier ones: configuration, root, instance, playlist,
    // player. Members are initialised in the order of declaration, so they cannot be rearranged
    // freely.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig, fRoot);
    std::shared_ptr<TPlaybackControlDouble> fPlaylist = CreateObject<TPlaybackControlDouble>(fInstance);
    std::shared_ptr<TViewPlayer> fPlayer = fPlaylist->AddPlayer(QStringLiteral("A"), cPlayerColor);
    // Keeps each panel until TearDown, so a test can use several side by side. The references Form
    // returns stay valid when the vector grows, because it moves the pointers and not the panels.
    std::vector<std::unique_ptr<TOrdinaryPlayerForm>> fForms;

    // Runs before the test body and so before a panel exists. The player's own colour is not
    // written here; it went to the player through AddPlayer.
    void SetUp() override {
        fConfig->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("NextColor"), cNextColor);
        fConfig->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("PFLColor"), cPFLColor);
        fConfig->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("FlashEOFColor"),
                            cFlashColor);
        fConfig->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("LoadedColor"),
                            cLoadedColor);
    }
    void TearDown() override {
        // The panels were made from the playlist, the player and the instance, so they go first
        // and the instance last.
        fForms.clear();
        fPlayer.reset();
        fPlaylist.reset();
        // A module holds the instance until the instance lets its modules go.
        if (fModuleAdded)
            fInstance->Finalize();
        ReleaseInstance(fInstance);
    }
    void AddAdvancedCoreModule() {
        fInstance->AddModule(CreateObject<TFakeAdvancedCoreModule>(fInstance));
        fModuleAdded = true;
    }
    bool fModuleAdded = false;

    // Makes a new panel on each call; keep the returned reference instead of calling again.
    // Without an argument it is a panel for the first player.
    TOrdinaryPlayerForm& Form(const std::shared_ptr<TViewPlayer>& iPlayer = nullptr) {
        fForms.emplace_back(CreateInstanceForm<TOrdinaryPlayerForm>(nullptr, fInstance, fPlaylist,
                                                                    iPlayer ? iPlayer : fPlayer));
        fForms.back()->resize(420, fForms.back()->OptimalHeight());
        return *fForms.back();
    }
    // A song of 180 s loaded, with a source control standing at iPosition.
    IPlaylistItemPtr Load(S iState, TTimeValue iPosition = 0, bool iIsNext = false) {
        // Each call adds one more song to the playlist, while the player holds the newest.
        const IPlaylistItemPtr item =
            fPlaylist->AddSong(QStringLiteral("Song"), QStringLiteral("Singer"), 180);
        const auto source = CreateObject<TViewSource>(fInstance, iPosition);
        const auto control = CreateObject<TViewSourceControl>(fInstance, source);
        control->fEOFWarning = 10;
        // Set before the state, because Set sends the change message: an observer that reacts to
        // it then finds the control that belongs to the new item.
        fPlayer->fOnAirSourceControl = control;
        fPlayer->Set(iState, item, iIsNext, source);
        return item;
    }
    // "Player0_0" is the config ID of the first player, so these settings do not address a second
    // one.
    void WriteGUI(const QString& iKey, const QString& iValue) {
        fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("Player0_0"), iKey, iValue);
    }
};

TEST_F(OrdinaryPlayerFormTest, AnEmptyPlayerShowsNothingAndOffersNoButton) {
    TOrdinaryPlayerForm& form = Form();
    EXPECT_EQ(form.GetTitleText(), QString());
    EXPECT_EQ(form.GetArtistText(), QString());
    EXPECT_EQ(form.GetStateText(), QString());
    EXPECT_EQ(form.GetTimeText(), QString());
    EXPECT_EQ(form.GetBackgroundColor(), form.GetStateSkinColor(S::psEmpty));
    // Used and enabled are separate sets: the panel has its full range of buttons even when an
    // empty player lets none of them be pressed.
    EXPECT_EQ(form.GetUsedButtons(), TPlayerButtons::All());
    EXPECT_TRUE(form.GetEnabledButtons().IsEmpty());
    for (int i = 0; i < TBasePlayerForm::cButtonCount; ++i)
        EXPECT_FALSE(form.GetButton(B(i))->isEnabled()) << TEnum<B>::ToKey(B(i)).toStdString();
}

TEST_F(OrdinaryPlayerFormTest, PreListenWinsOverTheItemColourWhichWinsOverNext) {
    struct TCase {
        S State;
        bool IsNext;
        bool ItemColor;
        bool PFL;
        TColor Expected;
    };
    constexpr TColor cItemColor = 0x3050F0;
    // The rows in order: next alone, the item's colour over next, pre-listen over both, the item's
    // colour when paused, plain loaded, and playing, where the item's colour is ignored and the
    // player's own is shown.
    const TCase cases[] = {
        {S::psLoaded, true, false, false, cNextColor},    {S::psLoaded, true, true, false, cItemColor},
        {S::psLoaded, true, true, true, cPFLColor},       {S::psPaused, false, true, false, cItemColor},
        {S::psLoaded, false, false, false, cLoadedColor}, {S::psPlaying, false, true, false, cPlayerColor},
    };
    WriteGUI(QStringLiteral("ItemColor"), QStringLiteral("on"));
    TOrdinaryPlayerForm& form = Form();
    for (const TCase& test : cases) {
        const IPlaylistItemPtr item = Load(test.State, 0, test.IsNext);
        item->SetColor(test.ItemColor ? cItemColor : ColorNone);
        // A plain write that announces nothing, which is why the display is refreshed by hand
        // before the comparison.
        fPlayer->fPFL = test.PFL;
        form.UpdateDisplay();
        EXPECT_EQ(form.GetBackgroundColor(), test.Expected)
            << TEnum<S>::ToKey(test.State).toStdString() << " next " << test.IsNext << " own colour "
            << test.ItemColor << " PFL " << test.PFL;
    }
}

TEST_F(OrdinaryPlayerFormTest, TheBackgroundFlashesAtOneHertzFromTheEOFWarningOn) {
    // 180 s with a warning of 10 s: from 170 s on, the flash colour in every even half second.
    const std::pair<TTimeValue, bool> positions[] = {{100, false},   {169.9, false}, {170.2, true},
                                                     {170.6, false}, {171.1, true},  {179.7, false}};
    TOrdinaryPlayerForm& form = Form();
    // Counted in half seconds, 170.2 is number 340 and 171.1 is 342, both even, so they flash;
    // 170.6 is 341 and 179.7 is 359, both odd. Position 100 is number 200, also even, but lies
    // before the warning, so evenness alone does not flash.
    for (const auto& [position, flash] : positions) {
        Load(S::psPlaying, position);
        // Steps the panel directly, so the result depends on the position and not on when a timer
        // fires.
        form.TimerStep();
        EXPECT_EQ(form.GetBackgroundColor(), flash ? cFlashColor : cPlayerColor) << position;
    }
    // Checked on a second panel made after the setting is written, at a position where the first
    // one flashed.
    WriteGUI(QStringLiteral("FlashEOFWarning"), QStringLiteral("off"));
    TOrdinaryPlayerForm& steady = Form();
    Load(S::psPlaying, 170.2);
    steady.TimerStep();
    EXPECT_EQ(steady.GetBackgroundColor(), cPlayerColor);
}

TEST_F(OrdinaryPlayerFormTest, TheStateWordsFollowThePlayer) {
    struct TCase {
        S State;
        bool IsNext;
        bool PFL;
        TPlayerControlOptions Options;
        TTimeValue CueIn;
        QString Expected;
    };
    // Next to a start position of 4 s, NEXT gains the word CUE, while hook mode shows HOOK for the
    // same position. The words for a loaded player end in a space, which the exact comparison
    // includes.
    const TCase cases[] = {
        {S::psLoaded, true, false, {}, 0, QStringLiteral("NEXT ")},
        {S::psLoaded, true, false, {}, 4, QStringLiteral("NEXT CUE ")},
        {S::psLoaded, false, false, {TPlayerControlOption::poHookMode}, 4, QStringLiteral("HOOK ")},
        {S::psLoaded, false, true, {}, 0, QStringLiteral("PFL ")},
        {S::psPlaying, false, false, {}, 0, QStringLiteral("ON AIR")},
        {S::psPaused, false, true, {}, 0, QStringLiteral("PFL PAUSE")},
        {S::psFading, false, false, {}, 0, QStringLiteral("FADE")},
        {S::psEOF, false, false, {}, 0, QStringLiteral("EOF")},
    };
    TOrdinaryPlayerForm& form = Form();
    for (const TCase& test : cases) {
        fPlayer->fPFL = test.PFL;
        fPlayer->fOptions = test.Options;
        const IPlaylistItemPtr item = Load(test.State, 0, test.IsNext);
        // The start position belongs to the item, so it can be set only once Load has made one,
        // and the display is refreshed after it.
        item->SetCuePosition(TCuePositionType::ptCueIn, test.CueIn);
        form.UpdateDisplay();
        EXPECT_EQ(form.GetStateText(), test.Expected);
        EXPECT_EQ(form.GetTitleText(), QStringLiteral("Song"));
        EXPECT_EQ(form.GetArtistText(), QStringLiteral("Singer"));
    }
    fPlayer->fPFL = false;
    fPlayer->fErrorMessage = QStringLiteral("File not found");
    // The item loaded here is again titled "Song", so the title checked below shows that the error
    // message takes the title's place.
    Load(S::psError);
    form.UpdateDisplay();
    EXPECT_EQ(form.GetStateText(), QStringLiteral("ERROR"));
    EXPECT_EQ(form.GetTitleText(), QStringLiteral("File not found"));
}

TEST_F(OrdinaryPlayerFormTest, ButtonsAreEnabledAndLitByStatePreListenAndAutomation) {
    using O = TPlayerControlOption;
    struct TCase {
        S State;
        bool PFL;
        TPlayerControlOptions Options;
        TPlayerButtons Enabled;
        TPlayerButtons Active;
    };
    const TPlayerButtons all = TPlayerButtons::All();
    // A loaded player without pre-listen offers the full set with stop lit. Playing and fading
    // take away close and pre-listen, among others. An error leaves just close. The hook button is
    // lit by the option poHookMode; the double's separate fHookMode stays false throughout.
    const TCase cases[] = {
        {S::psLoaded, false, {}, all, {B::btnStop}},
        {S::psPlaying,
         false,
         {O::poLoopAudio},
         {B::btnStart, B::btnStop, B::btnPause, B::btnFadeOut, B::btnLoop, B::btnHook},
         {B::btnStart, B::btnLoop}},
        {S::psFading,
         false,
         {},
         {B::btnStart, B::btnStop, B::btnPause, B::btnFadeOut, B::btnLoop, B::btnHook},
         {B::btnFadeOut}},
        // Pre-listen holds the transport unless both may run at once.
        {S::psLoaded, true, {}, {B::btnClose, B::btnPFL, B::btnLoop, B::btnHook}, {B::btnPFL}},
        {S::psPaused, true, {O::poIndependentPFL, O::poHookMode}, all, {B::btnPause, B::btnPFL, B::btnHook}},
        {S::psError, false, {}, {B::btnClose}, {}},
    };
    TOrdinaryPlayerForm& form = Form();
    for (const TCase& test : cases) {
        fPlayer->fPFL = test.PFL;
        fPlayer->fOptions = test.Options;
        Load(test.State);
        form.UpdateDisplay();
        EXPECT_EQ(form.GetEnabledButtons(), test.Enabled) << TEnum<S>::ToKey(test.State).toStdString();
        EXPECT_EQ(form.GetActiveButtons(), test.Active) << TEnum<S>::ToKey(test.State).toStdString();
        // Compares the widgets too, as the reported set could be right while a button was not
        // updated.
        for (int i = 0; i < TBasePlayerForm::cButtonCount; ++i)
            EXPECT_EQ(form.GetButton(B(i))->isEnabled(), test.Enabled.Contains(B(i)));
    }
    // The automation plays, not the operator: the switch reaches the panel as the playlist's change.
    fPlaylist->SetAutomation(true);
    // The last case left the player in error with close enabled, so the set is not empty
    // beforehand and the wait can end only through the automation.
    EXPECT_TRUE(ProcessEventsUntil([&] { return form.GetEnabledButtons().IsEmpty(); }));
    EXPECT_FALSE(form.GetButton(B::btnStart)->isEnabled());
}

TEST_F(OrdinaryPlayerFormTest, AButtonSendsItsCommandOnThePressAndLoopTogglesTheOption) {
    TOrdinaryPlayerForm& form = Form();
    Load(S::psLoaded);
    // Needed before the press: Qt gives no mouse presses to a disabled button, and an empty
    // player's buttons are disabled.
    form.UpdateDisplay();
    QTest::mousePress(form.GetButton(B::btnStart), Qt::LeftButton);
    // On the press, not on the release.
    ASSERT_EQ(fPlayer->fCommands, std::vector<TPlayerCommand>{TPlayerCommand::pcStart});
    QTest::mouseRelease(form.GetButton(B::btnStart), Qt::LeftButton);
    QTest::mouseClick(form.GetButton(B::btnPFL), Qt::LeftButton);
    QTest::mouseClick(form.GetButton(B::btnClose), Qt::LeftButton);
    // Start appears once although the button was pressed and released, so the release sent nothing
    // further.
    EXPECT_EQ(fPlayer->fCommands,
              (std::vector<TPlayerCommand>{TPlayerCommand::pcStart, TPlayerCommand::pcPFLOnOff,
                                           TPlayerCommand::pcClose}));
    // Loop has to change the player's options itself. The double only records commands, so a
    // command sent instead would leave the option off and fail the next line.
    QTest::mouseClick(form.GetButton(B::btnLoop), Qt::LeftButton);
    EXPECT_TRUE(fPlayer->fOptions.Contains(TPlayerControlOption::poLoopAudio));
    QTest::mouseClick(form.GetButton(B::btnLoop), Qt::LeftButton);
    EXPECT_FALSE(fPlayer->fOptions.Contains(TPlayerControlOption::poLoopAudio));
}

TEST_F(OrdinaryPlayerFormTest, ClicksOnTheTimeCycleTheDisplayModeAndADoubleClickBacktimes) {
    using M = TPlayerDisplayMode;
    TOrdinaryPlayerForm& form = Form();
    // At 60 s of 180 s there are 120 s left, which gives the -2:00, +1:00 and 1:00 / 2:00 expected
    // below.
    Load(S::psPlaying, 60);
    form.UpdateDisplay();
    EXPECT_EQ(form.GetDisplayMode(), M::dmRemain);
    EXPECT_EQ(form.GetTimeText(), QStringLiteral("-2:00"));
    QWidget* status = form.GetStatusBox();
    const auto clickTime = [&](Qt::KeyboardModifiers iModifiers = {}) {
        // Grabbing paints the box even though the panel is not shown. The time's rectangle is read
        // after that, and again for each click, because its text and width change with the mode.
        status->grab();
        ASSERT_GE(form.GetTimeRect().left(), 0);
        QTest::mouseClick(status, Qt::LeftButton, iModifiers, form.GetTimeRect().center());
    };
    clickTime();
    EXPECT_EQ(form.GetDisplayMode(), M::dmElapsed);
    EXPECT_EQ(form.GetTimeText(), QStringLiteral("+1:00"));
    clickTime();
    EXPECT_EQ(form.GetDisplayMode(), M::dmBoth);
    EXPECT_EQ(form.GetTimeText(), QStringLiteral("1:00 / 2:00"));
    clickTime();
    EXPECT_EQ(form.GetDisplayMode(), M::dmRemain);
    status->grab();
    // Backtime is outside the click cycle, which runs remaining, elapsed, both and back to
    // remaining. A double click enters it, and a single click leaves it for remaining.
    QTest::mouseDClick(status, Qt::LeftButton, {}, form.GetTimeRect().center());
    EXPECT_EQ(form.GetDisplayMode(), M::dmBacktime);
    clickTime();
    EXPECT_EQ(form.GetDisplayMode(), M::dmRemain);
    // Beside the time a click changes nothing.
    QTest::mouseClick(status, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(form.GetDisplayMode(), M::dmRemain);
    // No click command is configured here, so clicks on the box may change the mode but must not
    // reach the player.
    EXPECT_TRUE(fPlayer->fCommands.empty());
}

// The state text never runs into the time: a narrow player shortens it, one too narrow for
// any of it leaves it out, and a wide one shows it whole.
TEST_F(OrdinaryPlayerFormTest, TheStateGivesWayToTheTimeInANarrowPlayer) {
    TOrdinaryPlayerForm& form = Form();
    Load(S::psPlaying, 60);
    form.UpdateDisplay();
    QWidget* status = form.GetStatusBox();
    form.resize(420, form.OptimalHeight());
    status->grab();
    // The width of the unshortened text, taken at 420 pixels, is the measure for the narrower
    // panels below.
    const int whole = form.GetStateRect().width();
    ASSERT_GT(whole, 0);
    ASSERT_GE(form.GetTimeRect().left(), 0);
    EXPECT_LT(form.GetStateRect().right(), form.GetTimeRect().left());
    bool shortened = false;
    for (const int width : {260, 220, 160, 60}) {
        SCOPED_TRACE(width);
        form.resize(width, form.OptimalHeight());
        status->grab();
        EXPECT_LE(form.GetStateRect().width(), whole);
        // An empty rectangle means the state was left out, so there is no edge to compare with the
        // time.
        if (!form.GetStateRect().isEmpty()) {
            EXPECT_LT(form.GetStateRect().right(), form.GetTimeRect().left());
        }
        // One shortened width is enough. At which of them the text stops fitting depends on the
        // font, so the test does not name it.
        shortened |= form.GetStateRect().width() < whole;
    }
    EXPECT_TRUE(shortened);
}

TEST_F(OrdinaryPlayerFormTest, WithAClickCommandAPlainClickSendsItAndShiftClickStillCyclesTheTime) {
    WriteGUI(QStringLiteral("ClickCommand"), QStringLiteral("StartStop"));
    TOrdinaryPlayerForm& form = Form();
    Load(S::psPlaying, 60);
    form.UpdateDisplay();
    QWidget* status = form.GetStatusBox();
    status->grab();
    // Clicks on the time itself, where a plain click would change the mode if no command were set;
    // the command takes precedence.
    QTest::mouseClick(status, Qt::LeftButton, {}, form.GetTimeRect().center());
    EXPECT_EQ(fPlayer->fCommands, std::vector<TPlayerCommand>{TPlayerCommand::pcStartStop});
    EXPECT_EQ(form.GetDisplayMode(), TPlayerDisplayMode::dmRemain);
    QTest::mouseClick(status, Qt::LeftButton, Qt::ShiftModifier, form.GetTimeRect().center());
    EXPECT_EQ(form.GetDisplayMode(), TPlayerDisplayMode::dmElapsed);
    // Still one command, so the click with Shift went to the display and not to the player as
    // well.
    EXPECT_EQ(fPlayer->fCommands.size(), 1u);
}

TEST_F(OrdinaryPlayerFormTest, BadDisplayModeAndClickCommandTextsFallBack) {
    // Neither text names a known value. The mode falls back to remaining time and the command to
    // none, so a mistyped setting cannot make a click control the player.
    WriteGUI(QStringLiteral("DisplayMode"), QStringLiteral("Sideways"));
    WriteGUI(QStringLiteral("ClickCommand"), QStringLiteral("Explode"));
    TOrdinaryPlayerForm& form = Form();
    EXPECT_EQ(form.GetDisplayMode(), TPlayerDisplayMode::dmRemain);
    EXPECT_EQ(form.GetClickCommand(), TPlayerCommand::pcNone);
}

TEST_F(OrdinaryPlayerFormTest, OptionCommandsActOnTheirOwnPanelOnly) {
    // The second player has index 1, so its panel answers to "PLAYER 1-2" and the first panel to
    // "PLAYER 1-1".
    const auto second = fPlaylist->AddPlayer(QStringLiteral("B"), 0x7FE0FF);
    TOrdinaryPlayerForm& first = Form();
    TOrdinaryPlayerForm& other = Form(second);
    int appearanceChanges = 0;
    other.SetOnAppearanceChanged([&] { ++appearanceChanges; });
    // Asks whether the slider would be visible if the panel were. The panels in this test are not
    // shown, so isVisible would be false whatever the option says.
    ASSERT_TRUE(other.GetVolumeSlider()->isVisibleTo(&other));

    EXPECT_TRUE(other.ExecuteCommand(QStringLiteral("PLAYER 1-2 GUIOPTION volumeslider OFF")));
    EXPECT_FALSE(other.GetVolumeSlider()->isVisibleTo(&other));
    EXPECT_TRUE(first.GetVolumeSlider()->isVisibleTo(&first));
    // At least one call is required and not an exact number, so a panel that reports a change in
    // several steps passes too.
    EXPECT_GE(appearanceChanges, 1);
    // The return value tells whether the command was meant for this panel; one addressed to
    // another player is turned down.
    EXPECT_FALSE(first.ExecuteCommand(QStringLiteral("PLAYER 1-2 GUIOPTION volumeslider OFF")));
    // A key that names no option changes nothing.
    const TPlayerOptions before = other.GetOptions();
    other.ExecuteCommand(QStringLiteral("PLAYER 1-2 GUIOPTION loudness OFF"));
    EXPECT_EQ(other.GetOptions(), before);
    // ON/OFF toggles: the slider was switched off above and comes back. The key is written
    // differently from the first command, so case does not matter.
    other.ExecuteCommand(QStringLiteral("PLAYER 1-2 GUIOPTION VolumeSlider ON/OFF"));
    EXPECT_TRUE(other.GetVolumeSlider()->isVisibleTo(&other));

    // Switching the bar off hides it and gives its height back.
    const int height = other.OptimalHeight();
    ASSERT_TRUE(other.GetProgressBar()->isVisibleTo(&other));
    EXPECT_TRUE(other.ExecuteCommand(QStringLiteral("PLAYER 1-2 PROGRESSBAR Enabled OFF")));
    EXPECT_FALSE(other.GetProgressBar()->isVisibleTo(&other));
    // Only the difference is fixed, 27 pixels for the bar, so the rest of the panel may change its
    // height without breaking this test.
    EXPECT_EQ(other.OptimalHeight(), height - 27);
    other.ExecuteCommand(QStringLiteral("PLAYER 1-2 PROGRESSBAR enabled ON/OFF"));
    EXPECT_TRUE(other.GetProgressBar()->isVisibleTo(&other));
    EXPECT_EQ(other.OptimalHeight(), height);
}

TEST_F(OrdinaryPlayerFormTest, CommandsArriveFromTheRemoteController) {
    TOrdinaryPlayerForm& form = Form();
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("PLAYER 1-1 GUIOPTION VolumeSlider OFF"));
    // Waits for the effect, since the command goes to the instance's controller and not to the
    // panel, and may arrive only once events are handled.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !form.GetVolumeSlider()->isVisibleTo(&form); }));
}

TEST_F(OrdinaryPlayerFormTest, DroppedItemsLoadAsOneContainerWithTheAdvancedCoreModule) {
    // Makes the container class known to the instance's factory, so that a container can be
    // created there through the item interface when the drop is loaded.
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    const auto dropped = CreateObject<TTemporaryPlaylist>(fInstance);
    for (const char* title : {"One", "Two", "Three"}) {
        const auto item = CreateObject<TViewSongItem>(fInstance);
        item->SetTitle(QString::fromLatin1(title));
        item->SetDuration(60);
        dropped->Add(item);
    }
    // Without the module only the first is taken.
    Form().LoadDroppedPlaylist(dropped, false);
    ASSERT_EQ(fPlayer->fOpened.size(), 1u);
    EXPECT_EQ(fPlayer->fOpened[0], dropped->GetItem(0));

    // The module is added after the first drop, so one test covers both behaviours. The drops that
    // follow go to a panel made when the module is already there.
    AddAdvancedCoreModule();
    TOrdinaryPlayerForm& form = Form();
    for (bool shift : {false, true}) {
        form.LoadDroppedPlaylist(dropped, shift);
        // The newest entry belongs to this pass. The cast gives null if a plain item was opened,
        // and the assertion then stops the test before the container is used.
        const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(fPlayer->fOpened.back());
        ASSERT_TRUE(container) << shift;
        const IPlaylistPtr content = container->GetPlaylist();
        ASSERT_EQ(content->GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // Copies: the dropped items stay where they came from.
            EXPECT_NE(content->GetItem(i), dropped->GetItem(i));
            EXPECT_EQ(content->GetItem(i)->GetTitle(), dropped->GetItem(i)->GetTitle());
        }
        // Checks both directions: with Shift the title must contain the joined names, and without
        // it the title must not.
        EXPECT_EQ(container->GetTitle().contains(QStringLiteral("One, Two, Three")), shift);
    }
    // One item from the drop without the module and one container from each of the two passes make
    // three; the single songs were not opened in addition.
    EXPECT_EQ(fPlayer->fOpened.size(), 3u);
}

TEST_F(OrdinaryPlayerFormTest, AFailedLoadAfterADropTellsTheOperator) {
    TOrdinaryPlayerForm& form = Form();
    const auto dropped = CreateObject<TTemporaryPlaylist>(fInstance);
    dropped->Add(CreateObject<TViewSongItem>(fInstance));
    // Makes the double's Open throw, which is how a failed load reaches the panel.
    fPlayer->fOpenError = QStringLiteral("device busy");
    QString shown;
    // Has to exist before the drop, because the call below does not return while the message is
    // open. The script collects the label texts and closes the window, which lets the call go on.
    TModalScript script({[&](QWidget* iWindow) {
        for (QLabel* label : iWindow->findChildren<QLabel*>())
            shown += label->text();
        iWindow->close();
    }});
    form.LoadDroppedPlaylist(dropped, false);
    // Exactly one step ran, so the operator was in fact shown a window; without this check, a
    // missing message would only show up as an empty text.
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_TRUE(shown.contains(QStringLiteral("Error loading player: device busy"))) << shown.toStdString();
}

TEST_F(OrdinaryPlayerFormTest, TheSliderAndThePlayerVolumeFollowEachOther) {
    TOrdinaryPlayerForm& form = Form();
    QSlider& slider = *form.GetVolumeSlider();
    EXPECT_EQ(slider.value(), 0);
    slider.setValue(30);
    const float volume = fPlayer->fVolume;
    // Position 0 goes with a volume of 0, and moving the slider to 30 lowers it: the volume is an
    // attenuation in dB, so it is negative.
    EXPECT_LT(volume, 0.0f);
    EXPECT_EQ(slider.toolTip(), QString::number(volume, 'f', 1) + QStringLiteral(" dB"));
    // The player's own change moves the slider back to where that volume sits.
    slider.setValue(80);
    // The slider stands at 80 by now, so a return to 30 shows that the volume is converted back to
    // the position it came from.
    fPlayer->SetVolume(volume);
    form.UpdateDisplay();
    EXPECT_EQ(slider.value(), 30);
}

class PlayerLayoutTest : public OrdinaryPlayerFormTest {
protected:
    void WriteLayout(const QString& iName, const char* iXML) {
        // The file object goes out of scope at the end of the function, which flushes and closes
        // it before a panel reads the layout. Call this before Form.
        QFile file(QDir(fConfig->ConfigFolder()).filePath(iName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iXML);
        fConfig->WriteString(cSkinCategory, QStringLiteral("Player"), QStringLiteral("XMLLayout"), iName);
    }
};

TEST_F(PlayerLayoutTest, AnXMLLayoutPlacesThePartsAndGivesTheHeight) {
    // The reset button is switched off although the layout names it, so the test also covers a
    // layout that asks for a button the panel does not have.
    WriteGUI(QStringLiteral("ShowResetButton"), QStringLiteral("off"));
    WriteLayout(QStringLiteral("player.xml"), "<Layout Height=\"120\">"
                                              "<Object Name=\"Title\" Height=\"24\" Align=\"Top\"/>"
                                              "<Container Height=\"40\" Align=\"Bottom\">"
                                              "  <Object Name=\"StartButton\" Width=\"40\" Align=\"Right\"/>"
                                              "  <Object Name=\"ResetButton\" Width=\"40\" Align=\"Right\"/>"
                                              "  <Object Name=\"Time\" Align=\"Client\"/>"
                                              "</Container>"
                                              "<Object Name=\"Status\" Align=\"Client\"/>"
                                              "</Layout>");
    TOrdinaryPlayerForm& form = Form();
    ASSERT_TRUE(form.HasCustomLayout());
    EXPECT_EQ(form.OptimalHeight(), 120);
    form.resize(400, 120);
    // Shown for real here, because isVisible is checked below and is true only for widgets on a
    // shown window.
    form.show();
    QWidget* title = form.GetPart(QStringLiteral("Title"));
    QWidget* start = form.GetButton(B::btnStart);
    QWidget* time = form.GetPart(QStringLiteral("Time"));
    // The panel keeps one pixel free on each side, so 400 by 120 leaves 398 by 118 for the layout.
    // Waiting for this width makes sure the layout has been applied before positions are compared.
    ASSERT_TRUE(ProcessEventsUntil([&] { return title->width() == 398; }));
    EXPECT_EQ(title->geometry(), QRect(0, 0, 398, 24));
    EXPECT_TRUE(start->isVisible());
    // In the panel's own coordinates, hence the 1 for the border: x = 1 + 398 - 40 = 359 and y = 1
    // + 118 - 40 = 79. The geometries compared directly are relative to the inner area and start
    // at 0.
    EXPECT_EQ(start->mapTo(&form, QPoint(0, 0)), QPoint(1 + 398 - 40, 1 + 118 - 40));
    EXPECT_EQ(start->size(), QSize(40, 40));
    EXPECT_TRUE(time->isVisible());
    // 358 pixels: the start button alone takes its 40. If the switched-off reset button still held
    // its place, 318 would be left.
    EXPECT_EQ(time->width(), 398 - 40);
    // The remaining part takes what the title above and the container below leave: 118 - 24 - 40 =
    // 54 pixels, starting at 24.
    EXPECT_EQ(form.GetStatusBox()->geometry(), QRect(0, 24, 398, 118 - 24 - 40));
    // Parts the layout does not name stay hidden; an unused button does not exist.
    EXPECT_EQ(form.GetButton(B::btnReset), nullptr);
    for (B hidden : {B::btnStop, B::btnPause, B::btnClose, B::btnPFL})
        EXPECT_FALSE(form.GetButton(hidden)->isVisible());
    EXPECT_FALSE(form.GetPart(QStringLiteral("Artist"))->isVisible());
    EXPECT_FALSE(form.GetProgressBar()->isVisible());
    // The layout's labels get the texts of the panel.
    Load(S::psPlaying, 60);
    form.UpdateDisplay();
    EXPECT_EQ(static_cast<QLabel*>(time)->text(), QStringLiteral("-2:00"));
    EXPECT_EQ(static_cast<QLabel*>(title)->text(), QStringLiteral("Song"));
}

TEST_F(PlayerLayoutTest, ALayoutThatCannotBeReadLeavesTheDesignedPanel) {
    WriteLayout(QStringLiteral("broken.xml"), "<Layout Height=\"120\"><Object");
    TOrdinaryPlayerForm& form = Form();
    EXPECT_FALSE(form.HasCustomLayout());
    // The height stands in the readable part of the broken file, so this shows that nothing of
    // such a file is used, not even what precedes the error.
    EXPECT_NE(form.OptimalHeight(), 120);
    EXPECT_TRUE(form.GetProgressBar()->isVisibleTo(&form));
    EXPECT_TRUE(form.GetButton(B::btnStart)->isVisibleTo(&form));
}

} // namespace

// Pre-listen of a cueable item opens the preferred cue editor over it, once, as a window that
// keeps in front; closing the window ends pre-listen, and the end of pre-listen closes the
// editor and keeps its height for the next one.
TEST_F(OrdinaryPlayerFormTest, PreListenOpensOneCueEditorWhoseCloseEndsIt) {
    // Makes the text cue editor available through the factory as the editor a panel can open.
    fInstance->GetFactory().RegisterClass<ICueEditor>(TTextCueEditorForm::FormClass().CreateAdapter(), 0);
    // Stored before the editor opens, so the height of 600 checked below must come from the
    // configuration.
    fConfig->WriteInteger(QStringLiteral("preferences"), QStringLiteral("CueEditor"),
                          QStringLiteral("Height"), 600);
    TOrdinaryPlayerForm& form = Form();
    const IPlaylistItemPtr item = Load(S::psLoaded);
    // Load sets just the on-air control; pre-listen needs its own, and the same one will do here.
    fPlayer->fPFLSourceControl = fPlayer->fOnAirSourceControl;
    // The double does not announce pre-listen by itself, so both halves are done here: the flag
    // first, then the message, so that a panel reacting to it already finds pre-listen on.
    const auto pflOn = [&] {
        fPlayer->fPFL = true;
        fPlayer->SendMessageWithData(cPlayerControlPFLOn, {});
    };

    pflOn();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetCueEditor() != nullptr; }));
    // Becomes null when the window is deleted, so the test can watch for its end without touching
    // a dead object.
    QPointer<TBaseCueEditorForm> editor = form.GetCueEditor();
    EXPECT_EQ(editor->GetItem(), item);
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("PFL - Song")))
        << editor->windowTitle().toStdString();
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->height(), 600);
    pflOn();
    // That nothing happens cannot be waited for as a condition. The test waits until the message
    // has been delivered and lets pending events run; after that a second editor would have
    // appeared.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QApplication::processEvents();
    EXPECT_EQ(form.GetCueEditor(), editor.data()) << "no second editor";

    // A height other than the stored 600, so that finding 650 in the configuration afterwards
    // proves it was written back.
    editor->resize(editor->width(), 650);
    editor->close();
    EXPECT_FALSE(fPlayer->GetPFL()) << "closing the editor ends pre-listen";
    // Closing the window has cleared the flag; this message stands for the player's report, after
    // which the panel lets go of the editor.
    fPlayer->SendMessageWithData(cPlayerControlPFLOff, {});
    ASSERT_TRUE(ProcessEventsUntil([&] { return editor.isNull(); }));
    EXPECT_EQ(form.GetCueEditor(), nullptr);
    EXPECT_EQ(fConfig->ReadInteger(QStringLiteral("preferences"), QStringLiteral("CueEditor"),
                                   QStringLiteral("Height"), 0),
              650);

    // Without the panel's option pre-listen opens none.
    TPlayerOptions options = form.GetOptions();
    // The same steps as at the start, with this option as the difference. Pre-listen did open an
    // editor there, so its absence here is due to the option.
    options.Exclude(TPlayerOption::poCueEditor);
    form.SetOptions(options);
    pflOn();
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QApplication::processEvents();
    EXPECT_EQ(form.GetCueEditor(), nullptr);
}
