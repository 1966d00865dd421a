/*
 * Drives the simple and the extended button window through mouse clicks, remote command lines and
 * settings dialogs, and checks captions, fonts, latch and the actions that ran. Settings enter as
 * "Key=value" lines handed to Make, commands as text handed to Execute with the window's RemoteID
 * as the first word. Actions run on an asynchronous queue and write their titles into a journal
 * shared through a static pointer, so a test reads them with Ran(), which waits for its own
 * marker. Every call of Ran() uses up what was journalled before it, so its place between the
 * commands matters.
 */
#include "Classes/Routines/TextRoutines.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowConfigForm.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowConfigForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "GUI/ToolWindows/ToolWindowFixture.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/ActionList.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Adds to the common window fixture a journal of the actions that ran, a way to write action lists
// as settings text, and a way to wait for queued lists. Journal lines count for the test only once
// Ran() has collected them.
class ButtonToolWindowsTest : public TToolWindowFixture {
protected:
    // It is filled while queued lists run, so it is read after a wait and not directly after a
    // click or a command.
    TActionJournal fJournal;

    // The factory has to know the action classes before any window loads a list, because the
    // stored XML names the class of each action. The static pointer gives the journal actions a
    // place to write to, as they are created without a reference to the fixture.
    void SetUp() override {
        RegisterFixtureActions(fInstance->GetFactory());
        TJournalAction::sJournal = &fJournal;
    }
    // The journal is a member and dies with the fixture, while the pointer is static and would
    // outlive it. It is cleared before the base class takes its own parts down.
    void TearDown() override {
        TJournalAction::sJournal = nullptr;
        TToolWindowFixture::TearDown();
    }
    // The stored text of a list of journal actions with these titles.
    QString Actions(const QStringList& iTitles) {
        // Builds real action objects and lets ActionListText write them, so the tests do not
        // depend on the exact XML. The result goes straight behind a key, as in "Actions=" +
        // Actions({"a"}). The order of the titles is the order in the list.
        auto list = CreateObject<TActionList>(fInstance);
        for (const QString& title : iTitles) {
            auto action = CreateObject<TJournalAction>(fInstance);
            action->SetTitle(title);
            // The list takes interface pointers. The cast shares ownership with the local pointer,
            // so the action lives on in the list after this turn of the loop.
            list->Add(std::static_pointer_cast<IAction>(action));
        }
        return ActionListText(list);
    }
    // What the actions ran up to now: the asynchronous queue runs one list after the other,
    // so a marker list run last comes after everything queued before it.
    QStringList Ran() {
        auto marker = CreateObject<TActionList>(fInstance);
        auto action = CreateObject<TJournalAction>(fInstance);
        action->SetTitle("marker");
        marker->Add(std::static_pointer_cast<IAction>(action));
        // The marker must go through the same queue as the lists under test, since its place in
        // that queue is what proves that the earlier ones are done. The two zeros come back in its
        // journal line, "marker 0 0".
        marker->ExecuteAsync(0, 0);
        QStringList result;
        for (;;) {
            // A wait that fails ends the helper with a reported failure instead of an endless
            // loop. ADD_FAILURE is used because the fatal ASSERT macros need a function that
            // returns void, and this one returns a list.
            if (!fJournal.WaitFor(1)) {
                ADD_FAILURE() << "the marker did not run";
                return result;
            }
            for (const QString& line : fJournal.Take()) {
                // The whole line is compared, not just the title. Returning here drops whatever
                // else was taken in the same batch, which is nothing as long as a test queues no
                // list while it waits.
                if (line == "marker 0 0")
                    return result;
                // Keeps the text before the first blank, so "one 0 0" becomes "one". A title with
                // a blank in it would be cut short, which is why the titles in these tests are
                // single words.
                result << line.section(u' ', 0, 0);
            }
        }
    }
};

TEST_F(ButtonToolWindowsTest, TheSimpleButtonRunsItsActionsOnAClickAndOnPressEvenWhenDisabled) {
    auto window = Make<TButtonToolWindowForm>(
        {"RemoteID=STUDIO", "Caption=Jingle", "Actions=" + Actions({"one", "two"})});
    EXPECT_EQ(window->GetCaption(), "Simple Button (Jingle)");
    window->show();
    QTest::mouseClick(window->GetButton(), Qt::LeftButton);
    EXPECT_EQ(Ran(), (QStringList{"one", "two"}));

    // Disabling acts on the Qt button itself, which then gets no mouse clicks. PRESS does not go
    // through the mouse and still runs the list, so the two checks after this differ on purpose.
    Execute("STUDIO DISABLE");
    EXPECT_FALSE(window->GetButton()->isEnabled());
    QTest::mouseClick(window->GetButton(), Qt::LeftButton);
    EXPECT_EQ(Ran(), QStringList()) << "a disabled button takes no click";
    Execute("STUDIO PRESS");
    EXPECT_EQ(Ran(), (QStringList{"one", "two"})) << "but a remote still presses it";
    // The combined word inverts the current state: the button is disabled here, so the first call
    // enables it and the second disables it again.
    Execute("STUDIO ENABLE/DISABLE");
    EXPECT_TRUE(window->GetButton()->isEnabled());
    Execute("STUDIO ENABLE/DISABLE");
    EXPECT_FALSE(window->GetButton()->isEnabled());
    Execute("STUDIO ENABLE");
    EXPECT_TRUE(window->GetButton()->isEnabled());
    Execute("STUDIO press");
    EXPECT_EQ(Ran(), QStringList()) << "the words are compared exactly";
}

TEST_F(ButtonToolWindowsTest, TheSimpleButtonsTextAndFontCommands) {
    auto window = Make<TButtonToolWindowForm>({"RemoteID=B1", "Caption=Start", "FontSize=10", "FontStyle=0"});
    const TColor red = HTMLColorToColor("#FF0000", 0);
    // The rows run one after the other on the same window, so each row states the whole expected
    // state and not only what its command changes. After "FONTSIZE 20" the size stays 20 to the
    // end, and a value that cannot be read, such as "big", "x" or "#GG0000", must leave the row
    // above unchanged. A new row has to fit the state left by its predecessor.
    const struct {
        const char* Command;
        const char* Caption;
        int Size;
        int Style;
        TColor Color;
    } steps[] = {
        {"TEXT Next song", "Next song", 10, 0, 0},
        {"TEXT \"\"", "", 10, 0, 0},
        // Blanks only reach the window trimmed: the bare word, which needs an argument.
        {"TEXT    ", "", 10, 0, 0},
        {"TEXT News", "News", 10, 0, 0},
        {"FONTSIZE 20", "News", 20, 0, 0},
        {"FONTSIZE big", "News", 20, 0, 0},
        {"FONTSTYLE 3", "News", 20, 3, 0},
        {"FONTSTYLE x", "News", 20, 3, 0},
        {"FONTCOLOR #FF0000", "News", 20, 3, red},
        {"FONTCOLOR #GG0000", "News", 20, 3, red},
    };
    // Gives the colour a known start, so that the 0 in the first rows does not depend on the
    // default font's colour. Font settings are fetched, changed and set back as a whole, which
    // leaves name, size and style alone.
    TFontSettings font = window->GetButtonFont();
    font.Color = 0;
    window->SetButtonFont(font);
    for (const auto& step : steps) {
        Execute(QStringLiteral("B1 ") + step.Command);
        EXPECT_EQ(window->GetButtonCaption(), step.Caption) << step.Command;
        EXPECT_EQ(window->GetButtonFont().Size, step.Size) << step.Command;
        EXPECT_EQ(int(window->GetButtonFont().Style.Bits()), step.Style) << step.Command;
        EXPECT_EQ(window->GetButtonFont().Color, step.Color) << step.Command;
    }
    Execute("B1 FONTNAME Courier");
    EXPECT_EQ(window->GetButtonFont().Name, "Courier");
    // Looks at the font of the real Qt button as well, since the stored settings alone would not
    // show that a command reached the widget.
    EXPECT_EQ(window->GetButton()->font().pointSize(), 20);
    // The height is one text line plus 14 plus the border above and below. With a font height of
    // 30 and a border of 2 that makes 30 + 14 + 4 = 48. It has to follow the font that the
    // commands set, not the one from the settings.
    EXPECT_EQ(window->GetPreferredHeight(),
              QFontMetrics(window->GetButton()->font()).height() + 14 + 2 * window->GetBorderWidth());
    // What commands changed is not stored: applying the settings again brings them back.
    window->SetConfig(Make<TButtonToolWindowForm>({"Caption=Start", "FontSize=10"})->GetConfig());
    EXPECT_EQ(window->GetButtonCaption(), "Start");
    EXPECT_EQ(window->GetButtonFont().Size, 10);
}

TEST_F(ButtonToolWindowsTest, TheSimpleButtonsActionsStoreAsXMLAndBadTextLeavesThemEmpty) {
    auto window = Make<TButtonToolWindowForm>({"Actions=" + Actions({"a", "b"})});
    ASSERT_EQ(window->GetActions()->GetCount(), 2);
    const IConfigValuesPtr stored = window->GetConfig();
    EXPECT_TRUE(stored->ReadString("Actions", "").startsWith("<ActionList"))
        << stored->ReadString("Actions", "").toStdString();
    auto copy = Make<TButtonToolWindowForm>();
    copy->SetConfig(stored);
    // Fatal, because the next line reads item 1 and needs two items to be there.
    ASSERT_EQ(copy->GetActions()->GetCount(), 2);
    EXPECT_EQ(copy->GetActions()->GetItem(1)->GetTitle(), "b");

    TLogWatcher log(fInstance);
    // Three kinds of damage: XML that breaks off inside a tag, text that is no XML, and
    // well-formed XML naming a class that is not registered.
    for (const char* bad :
         {"<ActionList><Action Class=", "not xml at all", "<ActionList><Action Class=\"None\"/>"}) {
        // Fills the list again in every turn. Without this the list would still be empty from the
        // turn before, and a count of 0 would prove nothing about the bad text.
        copy->SetConfig(Make<TButtonToolWindowForm>({"Actions=" + Actions({"a", "b"})})->GetConfig());
        auto values = std::make_shared<TConfigStringList>();
        values->WriteString("Actions", bad);
        EXPECT_NO_THROW(copy->SetConfig(values)) << bad;
        EXPECT_EQ(copy->GetActions()->GetCount(), 0) << bad;
    }
    // An empty list is stored as an empty text.
    EXPECT_EQ(copy->GetConfig()->ReadString("Actions", "x"), "");
    EXPECT_TRUE(log.SettledLines().empty()) << "a damaged setting shows no error";
}

TEST_F(ButtonToolWindowsTest, TheButtonsSettingsDialogEditsACopyAndGivesItBackOnSave) {
    auto window = Make<TButtonToolWindowForm>({"Caption=Go", "FontSize=11", "Actions=" + Actions({"a"})});
    // Without a parent widget nobody else deletes the dialog, so the unique_ptr owns it. The cast
    // is unchecked and relies on this window handing out exactly this dialog class.
    std::unique_ptr<TButtonToolWindowConfigForm> dialog(
        static_cast<TButtonToolWindowConfigForm*>(window->GetConfigForm(nullptr)));
    EXPECT_EQ(dialog->GetTextEdit()->text(), "Go");
    EXPECT_EQ(dialog->GetPreviewFont().Size, 11);
    ASSERT_EQ(dialog->GetEditedActions()->GetCount(), 1);
    // Compares the pointers, not the contents: the dialog must work on a list object of its own,
    // or clearing it below would empty the window's list at once.
    EXPECT_NE(dialog->GetEditedActions(), window->GetActions());
    dialog->GetTextEdit()->setText("Stop");
    EXPECT_EQ(dialog->GetPreview()->text(), "Stop") << "the preview follows the typing";
    dialog->GetEditedActions()->Clear();
    TFontSettings font = dialog->GetPreviewFont();
    font.Size = 16;
    dialog->SetPreviewFont(font);
    EXPECT_EQ(window->GetButtonCaption(), "Go") << "nothing reaches the window before OK";
    EXPECT_EQ(window->GetActions()->GetCount(), 1);
    // One click hands over text, font and list together. The empty list has to arrive too,
    // replacing the window's single action.
    dialog->GetOkButton()->click();
    EXPECT_EQ(window->GetButtonCaption(), "Stop");
    EXPECT_EQ(window->GetButtonFont().Size, 16);
    EXPECT_EQ(window->GetActions()->GetCount(), 0);
}

// The extended button's commands: each row starts from a fresh window in the given state.
TEST_F(ButtonToolWindowsTest, TheExtendedButtonsCommandTable) {
    // A start combines style, latch and enabled state. A failure message prints it as its number,
    // counted from 0, so 4 means DisabledToggleOff.
    enum TStart { Push, ToggleOff, ToggleOn, DisabledToggleOn, DisabledToggleOff, DisabledPush };
    // The rows show the rules side by side. On a push button PRESS runs its list whatever
    // ExecuteActions says, while on a toggle it does nothing. ON and OFF act only when they change
    // the latch, and ExecuteActions off moves the latch without running a list. DEACTIVATE is the
    // exception: it runs its list even if the latch is off already or the button is disabled, but
    // it still needs ExecuteActions.
    const struct {
        TStart Start;
        bool ExecuteActions;
        const char* Command;
        bool LatchedAfter;
        QStringList Ran;
    } cases[] = {
        {Push, true, "ON", false, {}},
        {Push, true, "OFF", false, {}},
        {Push, true, "ACTIVATE", false, {}},
        {Push, true, "ACTIVATE/DEACTIVATE", false, {}},
        {Push, true, "ON/OFF", false, {}},
        {Push, false, "PRESS", false, {"act"}},
        {Push, true, "PRESS", false, {"act"}},
        {Push, true, "DEACTIVATE", false, {"deact"}},
        {Push, false, "DEACTIVATE", false, {}},
        {DisabledPush, true, "PRESS", false, {}},
        {ToggleOff, true, "ACTIVATE", true, {"act"}},
        {ToggleOff, true, "ON", true, {"act"}},
        {ToggleOff, false, "ON", true, {}},
        {ToggleOff, true, "OFF", false, {}},
        {ToggleOff, true, "DEACTIVATE", false, {"deact"}},
        {ToggleOff, true, "ON/OFF", true, {"act"}},
        {ToggleOff, true, "ACTIVATE/DEACTIVATE", true, {"act"}},
        {ToggleOff, true, "PRESS", false, {}},
        {ToggleOff, true, "on", false, {}},
        {ToggleOn, true, "ACTIVATE", true, {}},
        {ToggleOn, true, "ON", true, {}},
        {ToggleOn, true, "OFF", false, {"deact"}},
        {ToggleOn, false, "OFF", false, {}},
        {ToggleOn, true, "DEACTIVATE", false, {"deact"}},
        {ToggleOn, true, "ON/OFF", false, {"deact"}},
        {ToggleOn, false, "ACTIVATE/DEACTIVATE", false, {}},
        {DisabledToggleOn, true, "ON/OFF", true, {}},
        {DisabledToggleOn, true, "OFF", true, {}},
        {DisabledToggleOn, true, "DEACTIVATE", false, {"deact"}},
        {DisabledToggleOff, true, "ON", false, {}},
        {DisabledToggleOff, true, "ACTIVATE", false, {}},
    };
    for (const auto& test : cases) {
        // The style and the latch follow from the start value. A push start asks for
        // DefaultActive=off, so the check of the latch before the command holds for it too.
        const bool toggle = test.Start != Push && test.Start != DisabledPush;
        const bool on = test.Start == ToggleOn || test.Start == DisabledToggleOn;
        auto window = Make<TALButtonToolWindowForm>(
            {"RemoteID=XB", QStringLiteral("Style=") + (toggle ? "Toggle" : "Button"),
             QStringLiteral("DefaultActive=") + (on ? "on" : "off"),
             QStringLiteral("ExecuteActions=") + (test.ExecuteActions ? "on" : "off"),
             "ActivateActions=" + Actions({"act"}), "DeactivateActions=" + Actions({"deact"})});
        // The button is disabled by a command after it was built, so DisabledToggleOn is a toggle
        // that was lit first and keeps its latch while disabled.
        if (test.Start == DisabledToggleOn || test.Start == DisabledToggleOff || test.Start == DisabledPush)
            Execute("XB DISABLE");
        // Makes sure the row begins in the state it names. Otherwise a row that expects no change
        // could pass from a wrong start.
        ASSERT_EQ(window->GetLatched(), on);
        Execute(QStringLiteral("XB ") + test.Command);
        EXPECT_EQ(window->GetLatched(), test.LatchedAfter) << test.Start << " " << test.Command;
        // Also empties the journal for the next row, so it has to be called even where no action
        // is expected.
        EXPECT_EQ(Ran(), test.Ran) << test.Start << " " << test.Command;
    }
}

TEST_F(ButtonToolWindowsTest, AToggleSwitchedOffTwiceRunsDeactivateOnlyForTheStrongWord) {
    auto window =
        Make<TALButtonToolWindowForm>({"RemoteID=XB", "Style=Toggle", "DefaultActive=on", "ExecuteActions=on",
                                       "DeactivateActions=" + Actions({"deact"})});
    Execute("XB OFF");
    Execute("XB OFF");
    // Two commands but one entry: the first OFF moves the latch and runs the list, the second
    // changes nothing and so runs nothing.
    EXPECT_EQ(Ran(), QStringList{"deact"}) << "a second OFF finds the switch off";
    Execute("XB DEACTIVATE");
    EXPECT_EQ(Ran(), QStringList{"deact"}) << "DEACTIVATE runs its actions whatever the latch";
    EXPECT_FALSE(window->GetLatched());
}

TEST_F(ButtonToolWindowsTest, TheExtendedButtonsClicksAndItsStateAtStart) {
    auto toggle = Make<TALButtonToolWindowForm>({"Style=Toggle", "DefaultActive=on",
                                                 "ActivateActions=" + Actions({"act"}),
                                                 "DeactivateActions=" + Actions({"deact"})});
    EXPECT_TRUE(toggle->GetLatched()) << "it starts lit";
    EXPECT_EQ(Ran(), QStringList()) << "and runs nothing as it starts";
    toggle->show();
    // The toggle is lit, so the first click puts it out and runs "deact", and the second lights it
    // and runs "act". The order in the journal check below comes from this.
    QTest::mouseClick(toggle->GetButton(), Qt::LeftButton);
    EXPECT_FALSE(toggle->GetLatched());
    QTest::mouseClick(toggle->GetButton(), Qt::LeftButton);
    EXPECT_TRUE(toggle->GetLatched());
    EXPECT_EQ(Ran(), (QStringList{"deact", "act"}));
    // Disables the Qt button directly, without the DISABLE command. The paint state still turns to
    // disabled, so it is taken from the button, and it wins over the latch, which stays on
    // underneath.
    toggle->GetButton()->setEnabled(false);
    QTest::mouseClick(toggle->GetButton(), Qt::LeftButton);
    EXPECT_TRUE(toggle->GetLatched()) << "a disabled button takes no click";
    EXPECT_EQ(toggle->GetPaintState(), TButtonState::bsDisabled);

    // No Style is given, which makes this a push button, and its DefaultActive=on has no effect.
    auto push = Make<TALButtonToolWindowForm>({"DefaultActive=on", "ActivateActions=" + Actions({"act"})});
    EXPECT_FALSE(push->GetLatched()) << "a push button never latches";
    push->show();
    QTest::mouseClick(push->GetButton(), Qt::LeftButton);
    QTest::mouseClick(push->GetButton(), Qt::LeftButton);
    EXPECT_EQ(Ran(), (QStringList{"act", "act"}));
    EXPECT_FALSE(push->GetLatched());

    // Switching a lit toggle to push style puts it out.
    toggle->SetStyle(TButtonStyle::bsButton);
    EXPECT_FALSE(toggle->GetLatched());
}

TEST_F(ButtonToolWindowsTest, TheExtendedButtonsCaptionsAndPerStateFonts) {
    auto window = Make<TALButtonToolWindowForm>({"RemoteID=XB", "Style=Toggle", "DefaultCaption=Mic"});
    EXPECT_EQ(window->GetCaption(), "Extended Button (Mic)");
    EXPECT_EQ(window->GetPaintState(), TButtonState::bsInactive);
    EXPECT_EQ(window->GetPaintCaption(), "Mic");
    // Sets the caption of a state that is not the one being painted. It only shows once ON moves
    // the button into that state.
    Execute("XB ACTIVETEXT Mic live");
    EXPECT_EQ(window->GetStateCaption(TButtonState::bsActive), "Mic live");
    EXPECT_EQ(window->GetDefaultCaption(), "Mic") << "the state's caption, not the default one";
    Execute("XB ON");
    EXPECT_EQ(window->GetPaintState(), TButtonState::bsActive);
    EXPECT_EQ(window->GetPaintCaption(), "Mic live");
    Execute("XB INACTIVEHOVERTEXT Press me");
    EXPECT_EQ(window->GetStateCaption(TButtonState::bsInactiveHover), "Press me");
    Execute("XB DISABLEDTEXT Locked");
    // The button is still lit here, yet the disabled caption is painted. Enabling it again brings
    // back the state that the latch gives.
    Execute("XB DISABLE");
    EXPECT_EQ(window->GetPaintCaption(), "Locked");
    Execute("XB ENABLE");
    Execute("XB OFF");
    // The button is off again and its inactive state has no caption of its own, so it falls back
    // to the default caption. Until now that was "Mic"; emptied, it leaves nothing to paint.
    Execute("XB TEXT \"\"");
    EXPECT_EQ(window->GetDefaultCaption(), "");
    EXPECT_EQ(window->GetPaintCaption(), "") << "a state without a caption of its own shows nothing";

    // Taken before the command as a reference, so the check does not depend on what the skin's
    // default size is.
    const int inactiveSize = window->GetSkin().GetFont(TButtonState::bsInactive).Size;
    Execute("XB ACTIVEFONTSIZE 30");
    EXPECT_EQ(window->GetSkin().GetFont(TButtonState::bsActive).Size, 30);
    EXPECT_EQ(window->GetSkin().GetFont(TButtonState::bsInactive).Size, inactiveSize);
    // 40 differs from the 30 just set, so the loop can tell this command's size from the one that
    // was meant to stay.
    Execute("XB FONTSIZE 40");
    for (int s = 0; s < EnumCount<TButtonState>(); ++s)
        EXPECT_NE(window->GetSkin().GetFont(TButtonState(s)).Size, 40)
            << "the plain font commands last nowhere";
    // The height asks the skin for its maximum font height and not for the font of the painted
    // state. The large font of the lit state therefore counts even though the button is off at
    // this point.
    EXPECT_EQ(window->GetPreferredHeight(),
              window->GetSkin().GetMaxFontHeight() + 14 + 2 * window->GetBorderWidth());
}

TEST_F(ButtonToolWindowsTest, TheExtendedButtonsSettingsRoundTripAndAnEmptyListTextKeepsTheList) {
    auto window = Make<TALButtonToolWindowForm>(
        {"Style=Toggle", "ExecuteActions=on", "DefaultCaption=Talk", "ActiveHoverCaption=Release",
         "ActiveColor=#00FF00", "ActiveFontSize=22", "ActivateActions=" + Actions({"a1", "a2"}),
         "DeactivateActions=" + Actions({"d"})});
    const IConfigValuesPtr stored = window->GetConfig();
    // "absent" is the fallback for a key that was not written, so it tells a missing key from an
    // empty value. InactiveCaption, DefaultActive and DisabledBorderColor were not set above and
    // still have to be written.
    for (const char* key : {"Style", "DefaultActive", "ExecuteActions", "DefaultCaption", "InactiveCaption",
                            "ActiveHoverCaption", "ActivateActions", "DeactivateActions", "ActiveColor",
                            "DisabledBorderColor", "ActiveFontSize"})
        EXPECT_NE(stored->ReadString(key, "absent"), "absent") << key;
    EXPECT_EQ(stored->ReadString("Style", ""), "Toggle");
    auto copy = Make<TALButtonToolWindowForm>();
    copy->SetConfig(stored);
    EXPECT_EQ(copy->GetStyle(), TButtonStyle::bsToggle);
    EXPECT_TRUE(copy->GetExecuteActions());
    EXPECT_EQ(copy->GetDefaultCaption(), "Talk");
    EXPECT_EQ(copy->GetStateCaption(TButtonState::bsActiveHover), "Release");
    EXPECT_EQ(copy->GetSkin().GetColor(TButtonState::bsActive), HTMLColorToColor("#00FF00", 0));
    EXPECT_EQ(copy->GetSkin().GetFont(TButtonState::bsActive).Size, 22);
    ASSERT_EQ(copy->GetActivateActions()->GetCount(), 2);
    EXPECT_EQ(copy->GetDeactivateActions()->GetCount(), 1);

    // Unlike the simple button, an empty or missing list text leaves the list as it is, and an
    // unknown style keeps the style.
    auto values = std::make_shared<TConfigStringList>();
    // Only two keys are present: ActivateActions is there but empty, and DeactivateActions is
    // missing. Both lists must survive, with 2 and 1 entries.
    values->WriteString("ActivateActions", "");
    values->WriteString("Style", "Latch");
    copy->SetConfig(values);
    EXPECT_EQ(copy->GetActivateActions()->GetCount(), 2);
    EXPECT_EQ(copy->GetDeactivateActions()->GetCount(), 1);
    EXPECT_EQ(copy->GetStyle(), TButtonStyle::bsToggle);
    // Writes to the same key again, which replaces the empty text. The list goes from two entries
    // to one, so loading does not append.
    values->WriteString("ActivateActions", Actions({"x"}));
    copy->SetConfig(values);
    ASSERT_EQ(copy->GetActivateActions()->GetCount(), 1) << "loading replaces the list";
    EXPECT_EQ(copy->GetActivateActions()->GetItem(0)->GetTitle(), "x");
}

TEST_F(ButtonToolWindowsTest, TheExtendedButtonsSettingsDialogEditsCopies) {
    auto window = Make<TALButtonToolWindowForm>({"Style=Toggle", "DefaultActive=on", "DefaultCaption=Talk",
                                                 "ActiveCaption=Live", "ActivateActions=" + Actions({"a"})});
    // The latch has to be on here, or the later check that OK puts it out would pass without any
    // change.
    ASSERT_TRUE(window->GetLatched());
    std::unique_ptr<TALButtonToolWindowConfigForm> dialog(
        static_cast<TALButtonToolWindowConfigForm*>(window->GetConfigForm(nullptr)));
    EXPECT_TRUE(dialog->GetToggleStyleButton()->isChecked());
    EXPECT_TRUE(dialog->GetDefaultActiveBox()->isChecked());
    EXPECT_TRUE(dialog->GetDefaultActiveBox()->isEnabled());
    EXPECT_EQ(dialog->GetDefaultCaptionEdit()->text(), "Talk");
    EXPECT_EQ(dialog->GetStateCaptionEdit(TButtonState::bsActive)->text(), "Live");
    ASSERT_EQ(dialog->GetEditedActivateActions()->GetCount(), 1);
    EXPECT_NE(dialog->GetEditedActivateActions(), window->GetActivateActions());

    // The preview shows the selected state's caption, or the default caption without one.
    dialog->GetStateTabs()->setCurrentIndex(int(TButtonState::bsActive));
    EXPECT_EQ(dialog->GetPreview()->text(), "Live");
    dialog->GetStateTabs()->setCurrentIndex(int(TButtonState::bsInactive));
    EXPECT_EQ(dialog->GetPreview()->text(), "Talk");

    // Choosing the push style locks the box for starting lit. This changes only the dialog, and
    // the window stays a lit toggle until OK.
    dialog->GetButtonStyleButton()->setChecked(true);
    EXPECT_FALSE(dialog->GetDefaultActiveBox()->isEnabled()) << "only a toggle can start lit";
    dialog->GetStateCaptionEdit(TButtonState::bsDisabled)->setText("Off duty");
    // The skin is changed in place, through the reference to the dialog's own copy.
    dialog->GetEditedSkin().SetColor(TButtonState::bsInactive, 0x123456);
    // Copies the one activate action into the other list, which gives the single deactivate action
    // expected after OK.
    dialog->GetEditedDeactivateActions()->Copy(dialog->GetEditedActivateActions());
    EXPECT_TRUE(window->GetLatched()) << "nothing reaches the window before OK";
    dialog->GetOkButton()->click();
    EXPECT_EQ(window->GetStyle(), TButtonStyle::bsButton);
    EXPECT_FALSE(window->GetLatched()) << "push style puts the latch out";
    EXPECT_EQ(window->GetStateCaption(TButtonState::bsDisabled), "Off duty");
    EXPECT_EQ(window->GetSkin().GetColor(TButtonState::bsInactive), TColor(0x123456));
    EXPECT_EQ(window->GetDeactivateActions()->GetCount(), 1);
}

} // namespace
