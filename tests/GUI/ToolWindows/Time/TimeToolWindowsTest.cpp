/*
 * Checks the time and on-air tool windows against a test instance: what each shows, how it reads
 * and writes its settings, and how its settings dialog passes changes on. Most tests make a window
 * through the fixture, change its formats, settings or the instance's state, call UpdateTick
 * directly instead of waiting for the window's own timer, and compare the panel's text. Tests that
 * send remote commands or turn the on-air state also have to run the event loop, since those
 * changes reach the windows through messages. Rounding and format rules are tested as plain
 * functions without an instance. The last test registers an engine double with the instance and
 * has to remove it again before the fixture releases that instance.
 */
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Controls/LEDClock.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainFormFixtures.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowConfigForm.h"
#include "GUI/ToolWindows/OnAir/OnAirSwitchToolWindowForm.h"
#include "GUI/ToolWindows/Time/BaseTimeToolWindowConfigForm.h"
#include "GUI/ToolWindows/Time/EventCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/HourCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowConfigForm.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowConfigForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TimeToolWindowsTest : public testing::Test {
protected:
    // Has to stay above fInstance: members are initialized in order of declaration and
    // MakeTestInstance takes this pointer.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);

    // Messages still under way are delivered and the events they posted are processed before the
    // instance goes. Windows made in a test are locals of its body, so they are already gone by
    // now.
    void TearDown() override {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
        ReleaseInstance(fInstance);
    }
    // The caller owns the window through the unique_ptr, so it is deleted when the test body ends,
    // before TearDown releases the instance.
    template <class T>
    std::unique_ptr<T> Make() {
        return std::unique_ptr<T>(CreateInstanceForm<T>(nullptr, fInstance));
    }
    // Sends the command as every remote does and lets the window's queue deliver it.
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        // A failed ASSERT in a helper leaves just the helper. The test body carries on and fails
        // at its next expectation.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
    static IConfigValuesPtr Values(const QStringList& iLines) {
        auto values = std::make_shared<TConfigStringList>();
        // Splits at the first equals sign and keeps later ones in the value: "TextFormat=a=b"
        // gives the key "TextFormat" and the value "a=b". A line without one becomes a key with an
        // empty value.
        for (const QString& line : iLines)
            values->WriteString(line.section(u'=', 0, 0), line.section(u'=', 1));
        return values;
    }
};

// Each %s takes the value, so a format may show it twice or not at all, and %% gives one percent
// sign.
TEST(ToolWindowTextFormatTest, OnlyTheValueAndThePercentSignAreSubstituted) {
    const struct {
        const char* Format;
        const char* Shows;
    } cases[] = {
        {"%s", "12:00"},          {"- %s", "- 12:00"},
        {"%s %s", "12:00 12:00"}, {"100%% %s", "100% 12:00"},
        {"no value", "no value"}, {"", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ApplyTextFormat(test.Format, "12:00"), test.Shows) << test.Format;
    // Other specifiers, widths, indexes and a lone percent sign at the end raise an exception
    // instead of being shown as they stand.
    for (const char* refused : {"%d", "%s%", "%0:s", "%n", "%-8s"})
        EXPECT_THROW(ApplyTextFormat(refused, "12:00"), Exception) << refused;
}

TEST_F(TimeToolWindowsTest, TheClockShowsTheInstanceClockAndAFaultyFormatAsItsMessage) {
    auto clock = Make<TTimeToolWindowForm>();
    EXPECT_EQ(clock->GetCaption(), "Date or time (" + clock->GetTimeFormat() + ")");
    clock->SetTimeFormat("hh");
    clock->SetTextFormat("Hour %s");
    // Fixes the starting point, so that the text kept below is the uncorrected hour.
    fInstance->SetTimeCorrection(0);
    clock->UpdateTick();
    const QString now = clock->GetText();
    // Three hours on: the instance's correction moves the clock, not the computer's.
    fInstance->SetTimeCorrection(3 * 3600);
    clock->UpdateTick();
    EXPECT_EQ(clock->GetText(), "Hour " + FormatDateTime("hh", fInstance->FakeNow()));
    // Three hours always give another hour text, past midnight too: 22 becomes 01.
    EXPECT_NE(clock->GetText(), now);
    fInstance->SetTimeCorrection(0);

    // The formatter throws on this one, as the format test above shows. The tick turns that into
    // text on the panel and lets no exception out.
    clock->SetTextFormat("%d");
    clock->UpdateTick();
    EXPECT_EQ(clock->GetText(), "Invalid text format: %d");
    // The next tick tries again.
    clock->SetTextFormat("%s");
    clock->UpdateTick();
    EXPECT_EQ(clock->GetText(), FormatDateTime("hh", fInstance->FakeNow()));
    // The faulty format has not stopped the timer, which fires every 100 milliseconds once an
    // event loop runs.
    EXPECT_TRUE(clock->GetUpdateTimer()->isActive());
    EXPECT_EQ(clock->GetUpdateTimer()->interval(), 100);
}

// Settings are applied key by key: a missing key or an unknown value leaves the current setting as
// it is, so a partial list is a valid configuration.
TEST_F(TimeToolWindowsTest, TheTextKeysCarryThePrefixAndKeepWhatIsMissingOrUnknown) {
    auto clock = Make<TTimeToolWindowForm>();
    const QString defaultFormat = clock->GetTimeFormat();
    clock->SetConfig(Values({"FontName=Arial", "FontSize=40", "FontStyle=1", "FontColor=#FF0000",
                             "BackgroundColor=#000080", "Alignment=Left", "TextFormat=- %s"}));
    const TFontSettings font = clock->GetPanel()->GetFontSettings();
    EXPECT_EQ(font.Name, "Arial");
    EXPECT_EQ(font.Size, 40);
    EXPECT_TRUE(font.Style.Contains(TFontStyle::fsBold));
    // Settings write colours as red, green, blue, while TColor holds red in its lowest byte:
    // #FF0000 becomes 0x0000FF, and #000080 becomes 0x800000.
    EXPECT_EQ(font.Color, TColor(0x0000FF));
    EXPECT_EQ(clock->GetPanel()->GetBackgroundColor(), TColor(0x800000));
    // The mask drops the vertical bits of the alignment, which the setting does not name.
    EXPECT_EQ(clock->GetPanel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(clock->GetTimeFormat(), defaultFormat);
    EXPECT_EQ(clock->GetTextFormat(), "- %s");
    // An unknown alignment, in a list that lacks all the other keys. Left, Arial and the time
    // format have to survive both.
    clock->SetConfig(Values({"Alignment=Middle"}));
    EXPECT_EQ(clock->GetPanel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const IConfigValuesPtr config = clock->GetConfig();
    EXPECT_EQ(config->ReadString("Alignment", ""), "Left");
    EXPECT_EQ(config->ReadString("FontName", ""), "Arial");
    EXPECT_EQ(config->ReadString("TimeFormat", ""), defaultFormat);
    // The height of a line of the font and the border above and below it.
    clock->SetBorderWidth(3);
    EXPECT_EQ(clock->GetPreferredHeight(), clock->GetPanel()->GetFontHeight() + 6);

    auto status = Make<TOnAirStatusToolWindowForm>();
    const IConfigValuesPtr lamp = status->GetConfig();
    // The "?" default tells a key that is missing from one that is there with an empty value.
    for (const char* key :
         {"OnAirFontName", "OnAirFontSize", "OnAirFontStyle", "OnAirFontColor", "OnAirBackgroundColor",
          "OnAirAlignment", "OnAirCaption", "OffAirFontName", "OffAirFontSize", "OffAirFontStyle",
          "OffAirFontColor", "OffAirBackgroundColor", "OffAirAlignment", "OffAirCaption"})
        EXPECT_NE(lamp->ReadString(key, "?"), "?") << key;
    // This window has two looks, so the bare key without a prefix must not appear.
    EXPECT_EQ(lamp->ReadString("FontName", "?"), "?");
    EXPECT_EQ(lamp->ReadString("OnAirCaption", ""), "ON AIR");
    EXPECT_EQ(lamp->ReadString("OffAirCaption", ""), "OFF AIR");
}

// The time left is rounded up, so the display reaches zero on the full hour and not a second
// early: at 10:59:59.500 half a second is left and shows as 00:01.
TEST(HourCountdownTest, CountsWholeSecondsRoundedUpToTheNextFullHour) {
    // At 10:00:01 there are 3600 - 1 = 3599 seconds left, shown as 59:59. On the full hour itself
    // minutes and seconds are both zero.
    const struct {
        int Minute;
        int Second;
        int Millisecond;
        const char* Shows;
    } cases[] = {
        {59, 59, 500, "00:01"}, {59, 59, 200, "00:01"}, {0, 0, 0, "00:00"},
        {30, 0, 0, "30:00"},    {0, 1, 0, "59:59"},     {59, 0, 0, "01:00"},
    };
    for (const auto& test : cases) {
        // A fixed date and time keeps the result independent of the computer's clock. The cases
        // vary just the part within the hour.
        const TDateTime now =
            EncodeDateTime(QDate(2026, 3, 1), QTime(10, test.Minute, test.Second, test.Millisecond));
        EXPECT_EQ(FormatDateTimeExt("nn:ss", THourCountdownToolWindowForm::HourCountdownValue(now)),
                  test.Shows)
            << test.Minute << ":" << test.Second << "." << test.Millisecond;
    }
}

TEST_F(TimeToolWindowsTest, TheHourCountdownStartsWithItsOwnFormats) {
    auto countdown = Make<THourCountdownToolWindowForm>();
    EXPECT_EQ(countdown->GetTimeFormat(), "nn:ss");
    EXPECT_EQ(countdown->GetTextFormat(), "- %s");
    countdown->UpdateTick();
    // Just the prefix is compared, because the figure after it depends on the moment of the test.
    EXPECT_TRUE(countdown->GetText().startsWith("- ")) << countdown->GetText().toStdString();
}

TEST_F(TimeToolWindowsTest, TheTalkTimerTrimsItsTimeAndFollowsItsCommandsOnly) {
    auto timer = Make<TTalkTimerToolWindowForm>();
    // The hour appears once there is one and the leading unit is not padded: 3723 = 1 * 3600 + 2 *
    // 60 + 3 gives 1:02:03, while 7 seconds keep a minute digit as 0:07.
    EXPECT_EQ(timer->FormatElapsed(7), "0:07");
    EXPECT_EQ(timer->FormatElapsed(12 * 60 + 34), "12:34");
    EXPECT_EQ(timer->FormatElapsed(3723), "1:02:03");
    EXPECT_EQ(timer->GetRemoteID(), "TALKTIMER");
    EXPECT_EQ(timer->GetConfig()->ReadString("RemoteID", ""), "TALKTIMER");
    EXPECT_EQ(timer->GetText(), "");
    // Stopped, the ticks leave the panel alone.
    timer->UpdateTick();
    EXPECT_EQ(timer->GetText(), "");

    // Window words are exact: the prefix is compared in any case, the word is not.
    Execute("TALKTIMER start");
    EXPECT_FALSE(timer->GetRunning());
    Execute("talktimer START");
    EXPECT_TRUE(timer->GetRunning());
    // Starting replaces the empty text with a zero figure.
    EXPECT_EQ(timer->GetText(), "0:00");
    Execute("TALKTIMER STOP");
    EXPECT_FALSE(timer->GetRunning());
    // Stopping leaves the last figure on the panel and does not go back to the empty text.
    EXPECT_EQ(timer->GetText(), "0:00");
    // A reset while stopped shows zero and stays stopped.
    timer->SetText("4:56");
    // The panel already showed 0:00 after the stop, so the planted 4:56 is what makes the reset
    // visible.
    Execute("TALKTIMER RESET");
    EXPECT_FALSE(timer->GetRunning());
    EXPECT_EQ(timer->GetText(), "0:00");
    Execute("TALKTIMER START/STOP");
    EXPECT_TRUE(timer->GetRunning());
    // A click flips it as START/STOP does.
    QTest::mouseClick(timer->GetPanel(), Qt::LeftButton);
    // The click is handled within mouseClick, so no delivery has to be awaited as with Execute.
    EXPECT_FALSE(timer->GetRunning());
    QTest::mouseClick(timer->GetPanel(), Qt::LeftButton);
    EXPECT_TRUE(timer->GetRunning());
}

TEST_F(TimeToolWindowsTest, CountdownsWithNothingToShowHideOnlyWithAutoHide) {
    auto player = Make<TPlayerCountdownToolWindowForm>();
    auto event = Make<TEventCountdownToolWindowForm>();
    EXPECT_EQ(player->GetCaption(), "Player countdown (Remaining time)");
    // Without AutoHide first: the windows have to stay visible with nothing to show, and then
    // disappear on the tick after the option is set.
    for (bool autoHide : {false, true}) {
        for (TBaseToolWindowForm* form :
             std::initializer_list<TBaseToolWindowForm*>{player.get(), event.get()}) {
            form->SetActive(true);
            form->SetAutoHide(autoHide);
        }
        // The test instance runs no engine.
        player->UpdateTick();
        event->UpdateTick();
        EXPECT_EQ(player->GetText(), "");
        // The event countdown shows dashes where the player countdown is empty. Both count as
        // nothing to show, so hiding cannot be decided by empty text alone.
        EXPECT_EQ(event->GetText(), "----");
        EXPECT_EQ(player->isVisible(), !autoHide);
        EXPECT_EQ(event->isVisible(), !autoHide);
    }
    // Not placed, neither shows itself.
    player->SetActive(false);
    // With AutoHide off an active window would show itself, so staying hidden here comes from
    // being inactive.
    player->SetAutoHide(false);
    player->UpdateTick();
    EXPECT_FALSE(player->isVisible());
}

TEST(PlayerCountdownTest, TimeLeftIsRoundedUpToTheFinestUnitTheFormatShows) {
    // One sample at 44100 Hz, about 0.00002 seconds, still counts as time left and shows 00:01. A
    // surplus of 1e-9 over a whole second is taken as calculation noise and must not turn 1 into
    // 2. A carry runs into the minutes: 59.5 gives 01:00.
    const struct {
        const char* Format;
        double Seconds;
        const char* Shows;
    } cases[] = {
        {"nn:ss", 0, "00:00"},
        {"nn:ss", 1.0 / 44100, "00:01"},
        {"nn:ss", 1, "00:01"},
        {"nn:ss", 1 + 1e-9, "00:01"},
        {"nn:ss", 59.5, "01:00"},
        {"nn:ss", -3, "00:00"},
        {"nn:ss.zzz", 0.0004, "00:00.001"},
        {"ss.u", 1.01, "01.1"},
        {"ss", 2.5, "03"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TPlayerCountdownToolWindowForm::FormatTimeLeft(test.Format, test.Seconds), test.Shows)
            << test.Format << " " << test.Seconds;
}

TEST_F(TimeToolWindowsTest, ThePlayerCountdownKeepsItsTypeAndOptions) {
    auto countdown = Make<TPlayerCountdownToolWindowForm>();
    IConfigValuesPtr config = countdown->GetConfig();
    // The defaults of a fresh window, read before any settings are applied.
    EXPECT_EQ(config->ReadString("CountdownType", ""), "Remain");
    EXPECT_EQ(config->ReadString("NearestRamp", ""), "off");
    EXPECT_EQ(config->ReadString("EOFWarningAfterEffectiveEnd", ""), "on");
    EXPECT_EQ(config->ReadString("TimeFormat", ""), "nn:ss");
    // The end-of-file option is left out on purpose: it was on by default and has to stay on.
    countdown->SetConfig(Values({"CountdownType=Outro", "NearestRamp=on"}));
    EXPECT_EQ(countdown->GetCountdownType(), TPlayerCountdownType::pctOutro);
    EXPECT_EQ(countdown->GetCaption(), "Player countdown (Remaining time to outro)");
    EXPECT_TRUE(countdown->GetCountdownOptions().Contains(TPlayerCountdownOption::pcoNearestRamp));
    EXPECT_TRUE(
        countdown->GetCountdownOptions().Contains(TPlayerCountdownOption::pcoEOFWarningAfterEffectiveEnd));
    // The unknown type keeps the outro countdown, yet the valid key beside it still takes effect.
    countdown->SetConfig(Values({"CountdownType=Sideways", "EOFWarningAfterEffectiveEnd=off"}));
    EXPECT_EQ(countdown->GetCountdownType(), TPlayerCountdownType::pctOutro);
    EXPECT_FALSE(
        countdown->GetCountdownOptions().Contains(TPlayerCountdownOption::pcoEOFWarningAfterEffectiveEnd));
}

TEST_F(TimeToolWindowsTest, TheOnAirLampsShowTheInstanceStateAndTheSwitchTurnsIt) {
    auto status = Make<TOnAirStatusToolWindowForm>();
    auto lamp = Make<TOnAirSwitchToolWindowForm>();
    status->show();
    lamp->show();
    // Both panels are checked, so a window showing both or neither fails. A child widget is
    // visible only while its window is shown, hence the show calls above.
    auto showsOnAir = [](TOnAirStatusToolWindowForm& iForm) {
        return iForm.GetOnAirPanel()->isVisible() && !iForm.GetOffAirPanel()->isVisible();
    };
    auto showsOffAir = [](TOnAirStatusToolWindowForm& iForm) {
        return !iForm.GetOnAirPanel()->isVisible() && iForm.GetOffAirPanel()->isVisible();
    };
    // Made while off air, both show it at once.
    EXPECT_TRUE(showsOffAir(*status));
    EXPECT_TRUE(showsOffAir(*lamp));
    EXPECT_EQ(lamp->GetOffAirPanel()->text(), "OFF AIR");

    QTest::mouseClick(lamp->GetOffAirPanel(), Qt::LeftButton);
    EXPECT_TRUE(fInstance->GetOnAir());
    // The instance's state changes within the click, but the windows follow through the event loop
    // and need to be waited for.
    EXPECT_TRUE(ProcessEventsUntil([&] { return showsOnAir(*status) && showsOnAir(*lamp); }));
    EXPECT_EQ(status->GetOnAirPanel()->text(), "ON AIR");
    // A click on the status lamp changes nothing.
    QTest::mouseClick(status->GetOnAirPanel(), Qt::LeftButton);
    EXPECT_TRUE(fInstance->GetOnAir());
    QTest::mouseClick(lamp->GetOnAirPanel(), Qt::LeftButton);
    EXPECT_FALSE(fInstance->GetOnAir());
    EXPECT_TRUE(ProcessEventsUntil([&] { return showsOffAir(*status) && showsOffAir(*lamp); }));
    // The border is the same around either panel.
    lamp->SetBorderWidth(4);
    // Applies the new margins at once. Otherwise the panel could still have its old position when
    // it is measured.
    lamp->layout()->activate();
    EXPECT_EQ(lamp->GetOffAirPanel()->mapTo(lamp.get(), QPoint(0, 0)), QPoint(4, 4));
}

} // namespace

namespace {

TEST_F(TimeToolWindowsTest, TheTimeDialogPreviewsTheFormatsAndSavesThemWithTheLook) {
    auto clock = Make<TTimeToolWindowForm>();
    clock->SetTimeFormat("hh");
    // The caller owns the dialog. It is declared after the clock and so is destroyed before it.
    std::unique_ptr<TBaseToolWindowConfigForm> dialog(clock->GetConfigForm(nullptr));
    // The factory method returns the base type. The cast proves which dialog was made, and the
    // ASSERT after it stops the test before a null pointer is used.
    auto* form = dynamic_cast<TBaseTimeToolWindowConfigForm*>(dialog.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetPages()->tabText(0), "Appearance");
    EXPECT_EQ(form->GetTimeFormatBox()->currentText(), "hh");
    form->GetTextFormatEdit()->setText("%d");
    // The preview shows a format error with the same message as the window itself.
    EXPECT_EQ(form->GetPreview()->text(), "Invalid text format: %d");
    form->GetTextFormatEdit()->setText("Hour %s");
    EXPECT_EQ(form->GetPreview()->text(), "Hour " + FormatDateTime("hh", fInstance->FakeNow()));
    // Button 2 stands for right alignment, as the check after OK shows.
    form->GetAlignmentButton(2)->setChecked(true);
    // Nothing reaches the window before OK.
    EXPECT_EQ(clock->GetTextFormat(), "%s");
    form->GetOkButton()->click();
    EXPECT_EQ(clock->GetTextFormat(), "Hour %s");
    EXPECT_EQ(clock->GetPanel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

} // namespace

namespace {

// Three kinds of window, each in the same steps: open the dialog, check that it shows the current
// settings, change them, press OK and read the window. Each block destroys its dialog before the
// window is checked, so the settings must have been copied over.
TEST_F(TimeToolWindowsTest, EachKindOpensItsOwnDialogWhichKeepsItsSettingsUntilOK) {
    auto countdown = Make<TPlayerCountdownToolWindowForm>();
    {
        std::unique_ptr<TBaseToolWindowConfigForm> dialog(countdown->GetConfigForm(nullptr));
        auto* form = dynamic_cast<TPlayerCountdownToolWindowConfigForm*>(dialog.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetPages()->tabText(0), "Countdown");
        EXPECT_EQ(form->GetCountdownTypeBox()->count(), 6);
        EXPECT_EQ(form->GetCountdownTypeBox()->itemText(5), "Remaining time to outro");
        EXPECT_EQ(form->GetTimeFormatBox()->itemText(1), "nn:ss.zzz");
        // Item 1 is the end-of-file option, on by default, and item 0 is the nearest ramp.
        // Flipping both shows that each box is tied to its own option.
        EXPECT_EQ(form->GetOptionsList()->item(1)->checkState(), Qt::Checked);
        // The position in the list selects the type: index 4 has to arrive as pctEOF, and index 5
        // is the outro.
        form->GetCountdownTypeBox()->setCurrentIndex(4);
        form->GetOptionsList()->item(0)->setCheckState(Qt::Checked);
        form->GetOptionsList()->item(1)->setCheckState(Qt::Unchecked);
        form->GetOkButton()->click();
    }
    EXPECT_EQ(countdown->GetCountdownType(), TPlayerCountdownType::pctEOF);
    // The whole set is compared, so an option left on by mistake fails as well.
    EXPECT_EQ(countdown->GetCountdownOptions(),
              TPlayerCountdownOptions{TPlayerCountdownOption::pcoNearestRamp});

    auto led = Make<TLEDClockToolWindowForm>();
    {
        std::unique_ptr<TBaseToolWindowConfigForm> dialog(led->GetConfigForm(nullptr));
        auto* form = dynamic_cast<TLEDClockToolWindowConfigForm*>(dialog.get());
        ASSERT_NE(form, nullptr);
        // TColor(255) is red, as red sits in the lowest byte. The 0x00FF00 set next is green.
        EXPECT_EQ(form->GetPreview()->GetDotColor(), TColor(255));
        form->SetDotColor(0x00FF00);
        // The window keeps its red until OK is pressed.
        EXPECT_EQ(led->GetLEDClock()->GetDotColor(), TColor(255));
        form->GetOkButton()->click();
    }
    EXPECT_EQ(led->GetLEDClock()->GetDotColor(), TColor(0x00FF00));

    auto lamp = Make<TOnAirSwitchToolWindowForm>();
    {
        std::unique_ptr<TBaseToolWindowConfigForm> dialog(lamp->GetConfigForm(nullptr));
        // The switch window uses the same dialog class as the status window.
        auto* form = dynamic_cast<TOnAirStatusToolWindowConfigForm*>(dialog.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetOffAirTextEdit()->text(), "OFF AIR");
        form->GetOffAirTextEdit()->setText("REHEARSAL");
        // The preview follows the text as it is typed.
        EXPECT_EQ(form->GetOffAirPreview()->text(), "REHEARSAL");
        form->GetOkButton()->click();
    }
    EXPECT_EQ(lamp->GetOffAirPanel()->text(), "REHEARSAL");
    // The new caption must also be in the settings the window hands out, or it would be lost when
    // they are stored.
    EXPECT_EQ(lamp->GetConfig()->ReadString("OffAirCaption", ""), "REHEARSAL");
}

} // namespace

namespace {

// The player countdown on an engine whose players stand still: each figure of the item on
// the player started last.
TEST_F(TimeToolWindowsTest, ThePlayerCountdownShowsEachFigureOfTheNewestPlayer) {
    // Declared before the engine that receives it, so it is destroyed after the engine pointer
    // below.
    TShutdownJournal journal;
    auto engine = CreateObject<TEngineDouble>(fInstance, journal);
    engine->AddPlaylists(1, 2);
    {
        // The client list is changed under its lock, and the block gives the lock back before the
        // test goes on.
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->Add(engine);
    }
    const auto control = std::dynamic_pointer_cast<TPlaybackControlDouble>(engine->GetPlaybackControl(0));
    const IPlaylistItemPtr item = control->AddSong("Song", "Band", 200);
    // The figures below rest on these points: 200 seconds long, cue-in at 2, ramp end at 20, outro
    // at 150.
    item->SetCuePosition(TCuePositionType::ptCueIn, 2);
    item->SetCuePosition(TCuePositionType::ptOutro, 150);
    item->SetCuePosition(TCuePositionType::ptRamp1, 20);
    auto source = CreateObject<TViewSource>(fInstance, 120.4);
    source->fItem = item;
    const auto player = control->fPlayers[0];
    // The end-of-file countdown shows a figure only within the last 10 seconds.
    player->fEOFWarning = 10;
    player->Set(TPlayerState::psPlaying, item, false, source);

    auto countdown = Make<TPlayerCountdownToolWindowForm>();
    countdown->SetActive(true);
    // With AutoHide on, the window's visibility can be checked along with each text.
    countdown->SetAutoHide(true);
    // Time left is rounded up: 200 - 120.4 = 79.6 gives 01:20, and 150 - 120.4 = 29.6 gives 00:30.
    // Elapsed time is rounded down and counts from the cue-in: 120.4 - 2 = 118.4 gives 01:58. The
    // duration is 200 - 2 = 198, or 03:18. At 195.5 the end is 4.5 seconds away and shows 00:05,
    // while at 120.4 it is beyond the warning and shows nothing.
    const struct {
        TPlayerCountdownType Type;
        double Position;
        const char* Shows;
    } cases[] = {
        {TPlayerCountdownType::pctRemain, 120.4, "01:20"},
        {TPlayerCountdownType::pctRemain, 250, "00:00"},
        {TPlayerCountdownType::pctElapsed, 120.4, "01:58"},
        {TPlayerCountdownType::pctDuration, 120.4, "03:18"},
        {TPlayerCountdownType::pctOutro, 120.4, "00:30"},
        {TPlayerCountdownType::pctOutro, 151, ""},
        {TPlayerCountdownType::pctRamp, 10, "00:10"},
        {TPlayerCountdownType::pctEOF, 120.4, ""},
        {TPlayerCountdownType::pctEOF, 195.5, "00:05"},
        {TPlayerCountdownType::pctEOF, 201, "EOF"},
    };
    for (const auto& test : cases) {
        countdown->SetCountdownType(test.Type);
        source->SetPosition(test.Position);
        countdown->UpdateTick();
        EXPECT_EQ(countdown->GetText(), test.Shows)
            << TEnum<TPlayerCountdownType>::ToKey(test.Type).toStdString() << " at " << test.Position;
        // "EOF" counts as something to show, so the window stays visible past the end.
        EXPECT_EQ(countdown->isVisible(), !QString(test.Shows).isEmpty());
    }
    // Past the end without the option: nothing.
    countdown->SetCountdownOptions({});
    // Type and position are still those of the last case, which gave "EOF". The cleared options
    // alone make the difference.
    countdown->UpdateTick();
    EXPECT_EQ(countdown->GetText(), "");
    // Without an EOF warning on the player: never a figure.
    player->fEOFWarning = 0;
    // The same position gave 00:05 while the warning was 10 seconds.
    source->SetPosition(195.5);
    countdown->UpdateTick();
    EXPECT_EQ(countdown->GetText(), "");
    // The text format has no part in it.
    countdown->SetCountdownType(TPlayerCountdownType::pctRemain);
    countdown->SetTextFormat("- %s");
    countdown->UpdateTick();
    // The position is still 195.5, so 4.5 seconds are left. The prefix set above does not appear.
    EXPECT_EQ(countdown->GetText(), "00:05");
    // A player that started later wins.
    auto later = CreateObject<TViewSource>(fInstance, 199);
    later->fItem = item;
    // Same item, other position: 200 - 199 leaves 1 second against 00:05 on the first player, so
    // the text tells which player was chosen.
    control->fPlayers[1]->Set(TPlayerState::psPlaying, item, false, later);
    // The double lists its players in playlist order: the newest is first in the engine's.
    std::swap(control->fPlayers[0], control->fPlayers[1]);
    countdown->UpdateTick();
    EXPECT_EQ(countdown->GetText(), "00:01");
    {
        // The engine leaves the instance's client list here, while the instance still exists.
        // TearDown releases the instance after the test body.
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->Remove(engine);
    }
    // Drops the test's own reference while the journal is still alive.
    engine.reset();
}

} // namespace
