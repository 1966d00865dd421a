/*
 * Drives a playback form against a playlist double and checks what the form shows and what it asks
 * of the playlist. A test first sets options, colours or playlist state, then builds the form
 * through the fixture, clicks by way of ButtonClick or real mouse events, and compares button
 * state or the steps the double recorded. Configuration, instance, playlist and form are shared
 * through the fixture, so the order matters: settings meant for construction must be written
 * before the form is first requested, or the form dropped and built again.
 */
#include "GUI/Players/PlaybackForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Editors/EventListView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Playlist/Actions/EventList.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using C = TControlBarButton;
using CBO = TControlBarOption;

class PlaybackFormTest : public testing::Test {
protected:
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::shared_ptr<TPlaybackControlDouble> fPlaylist = CreateObject<TPlaybackControlDouble>(fInstance);
    std::unique_ptr<TPlaybackForm> fForm;

    // Tears down from user to used: the form holds the playlist and the playlist was created on
    // the instance, so the instance is released last.
    void TearDown() override {
        fForm.reset();
        fPlaylist.reset();
        ReleaseInstance(fInstance);
    }
    // Builds the form on first use and returns the same one afterwards. What a test writes before
    // the first call is therefore in place during construction; after fForm.reset() the next call
    // builds afresh. The fixed size gives the layout the same room in every test.
    TPlaybackForm& Form() {
        if (!fForm) {
            fForm.reset(CreateInstanceForm<TPlaybackForm>(nullptr, fInstance, fPlaylist));
            fForm->resize(1000, 500);
        }
        return *fForm;
    }
    // Writes to section ControlBar0 under the key made from the enum value, so a test never spells
    // out option names. It touches only the configuration and does not tell an existing form about
    // the change.
    void SetOption(CBO iOption, bool iOn) {
        fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("ControlBar0"), TEnum<CBO>::ToKey(iOption),
                            iOn);
    }
    // isVisibleTo asks whether the button would be visible if the form were, so the answer doesn't
    // depend on the window being on screen. Calling this builds the form if there is none yet.
    bool Shown(C iButton) { return Form().GetButton(iButton)->isVisibleTo(&Form()); }
    // Replaces the selection instead of extending it: the old one is cleared, then one whole row
    // is added per item. An empty list leaves nothing selected.
    void Select(const std::vector<IPlaylistItemPtr>& iItems) {
        TPlaybackTreeView& view = *Form().GetTreeView();
        view.selectionModel()->clearSelection();
        for (const IPlaylistItemPtr& item : iItems)
            view.selectionModel()->select(view.GetTreeModel().IndexOf(view.NodeOfItem(item)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(PlaybackFormTest, TheModeAndTransportButtonsShowByOptionsAndMode) {
    // Four inputs and the exact set of buttons expected from them; a button missing from Shown
    // must be hidden.
    struct TCase {
        bool Allowed;
        bool Separate;
        bool AssistNext;
        bool Automation;
        std::vector<C> Shown;
    };
    // Separate picks between two mode buttons and the combined one, and automation adds Stop and
    // Play. Next needs either the assist option or running automation: row four has the option off
    // but automation on, so Next shows, while row five has both off and it disappears.
    const TCase cases[] = {
        {true, true, true, false, {C::cbbAssist, C::cbbAuto, C::cbbNext}},
        {true, true, true, true, {C::cbbAssist, C::cbbAuto, C::cbbStop, C::cbbPlay, C::cbbNext}},
        {true, false, true, false, {C::cbbAssistAuto, C::cbbNext}},
        {true, false, false, true, {C::cbbAssistAuto, C::cbbStop, C::cbbPlay, C::cbbNext}},
        {true, true, false, false, {C::cbbAssist, C::cbbAuto}},
        // Without automation the playlist offers neither mode button.
        {false, true, true, false, {C::cbbNext}},
        {false, false, false, false, {}},
    };
    for (const TCase& test : cases) {
        // Drops the previous case's form so that the options and mode set below are there when the
        // next one is built.
        fForm.reset();
        SetOption(CBO::cboSeparateAutomationButtons, test.Separate);
        SetOption(CBO::cboAssistNextButton, test.AssistNext);
        fPlaylist->fOptions = test.Allowed
                                  ? TPlaybackControlOptions{TPlaybackControlOption::plcoAllowAutomation}
                                  : TPlaybackControlOptions{};
        fPlaylist->fAutomation = test.Automation;
        Form();
        for (C button : {C::cbbAssistAuto, C::cbbAssist, C::cbbAuto, C::cbbStop, C::cbbPlay, C::cbbNext})
            EXPECT_EQ(Shown(button),
                      std::find(test.Shown.begin(), test.Shown.end(), button) != test.Shown.end())
                << TEnum<C>::ToKey(button).toStdString() << " allowed " << test.Allowed << " separate "
                << test.Separate << " assist next " << test.AssistNext << " automation " << test.Automation;
    }
    // The left buttons stand in their order, one after the other.
    EXPECT_EQ(Form().GetButton(C::cbbAssistAuto)->geometry().left(), 0);
    // Without an event list there is no event box.
    EXPECT_FALSE(Shown(C::cbbEvent));
    // The checks after the loop still use the form of the last case, where both mode and transport
    // buttons are hidden; the duration box shows regardless.
    EXPECT_TRUE(Shown(C::cbbEndTime));
}

TEST_F(PlaybackFormTest, TheEventBoxOpensTheSchedulerOnThePlaylistsEventList) {
    const IEventListPtr events = CreateObject<TEventList>(fInstance);
    fPlaylist->fEventList = events;
    fPlaylist->fIndex = 3;
    SetOption(CBO::cboShowEvents, true);
    TPlaybackForm& form = Form();
    ASSERT_TRUE(Shown(C::cbbEvent));
    // Start values differ from the expected ones, so a dialog step that never ran would fail the
    // comparisons below as well.
    IEventListPtr shown;
    int playlist = -1;
    {
        // The script has to exist before the click, because the click opens a modal dialog and
        // does not return until that is closed. The lambda notes what the dialog holds and then
        // rejects it, which lets ButtonClick come back.
        TModalScript scheduler({[&](QWidget* iWindow) {
            auto* window = dynamic_cast<TEditEventListForm*>(iWindow);
            ASSERT_NE(window, nullptr);
            shown = window->GetListView()->GetEventList();
            playlist = window->GetDefaultPlaylist();
            window->reject();
        }});
        form.ButtonClick(C::cbbEvent);
        EXPECT_EQ(scheduler.Done(), 1u);
    }
    EXPECT_EQ(shown, events);
    EXPECT_EQ(playlist, 3);
    // The form goes before the event list is taken from the playlist, so no living form sees the
    // list vanish.
    fForm.reset();
    fPlaylist->fEventList.reset();
}

TEST_F(PlaybackFormTest, TheCombinedButtonFollowsTheModeAfterAChange) {
    SetOption(CBO::cboSeparateAutomationButtons, false);
    TPlaybackForm& form = Form();
    EXPECT_EQ(form.GetButton(C::cbbAssistAuto)->text(), QStringLiteral("ASSIST"));
    EXPECT_FALSE(Shown(C::cbbStop));
    form.ButtonClick(C::cbbAssistAuto);
    // The new caption is awaited while events are processed, not expected directly after the
    // click. The checks that follow rely on this wait having finished.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return form.GetButton(C::cbbAssistAuto)->text() == QStringLiteral("AUTO"); }));
    EXPECT_TRUE(Shown(C::cbbStop));
    EXPECT_TRUE(form.IsButtonActive(C::cbbAssistAuto));
    // Exactly one step: switching the mode must not also start or advance an item.
    EXPECT_EQ(fPlaylist->fSteps, std::vector<QString>{QStringLiteral("Automation on")});
}

TEST_F(PlaybackFormTest, NextStepsByModeAndReturnsToAssistEvenWhenTheStepFails) {
    TPlaybackForm& form = Form();
    form.ButtonClick(C::cbbNext);
    EXPECT_EQ(fPlaylist->fSteps, std::vector<QString>{QStringLiteral("Assist next")});

    fPlaylist->fSteps.clear();
    // The mode is changed on the double behind the living form's back, and the next click must
    // already step by it, so the mode counts at the time of the click.
    fPlaylist->fAutomation = true;
    form.ButtonClick(C::cbbNext);
    form.ButtonClick(C::cbbNext, Qt::ShiftModifier);
    EXPECT_EQ(fPlaylist->fSteps,
              (std::vector<QString>{QStringLiteral("Next"), QStringLiteral("Force next")}));
    // Shift held at the press of the button itself.
    fPlaylist->fSteps.clear();
    // Here the modifier travels with the mouse event and not as an argument. The plain click
    // afterwards shows that Shift does not stick to the next press.
    QTest::mouseClick(form.GetButton(C::cbbNext), Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseClick(form.GetButton(C::cbbNext), Qt::LeftButton);
    EXPECT_EQ(fPlaylist->fSteps,
              (std::vector<QString>{QStringLiteral("Force next"), QStringLiteral("Next")}));

    fForm.reset();
    fPlaylist->fAutomation = false;
    fPlaylist->fSteps.clear();
    // With this option, Next in assist mode switches automation on, steps, and switches it off
    // again, in place of the single assist step seen above.
    SetOption(CBO::cboAssistNextButtonAutomation, true);
    Form().ButtonClick(C::cbbNext);
    EXPECT_EQ(fPlaylist->fSteps,
              (std::vector<QString>{QStringLiteral("Automation on"), QStringLiteral("Next"),
                                    QStringLiteral("Automation off")}));
    EXPECT_FALSE(fPlaylist->GetAutomation());

    fPlaylist->fSteps.clear();
    // Makes the double's step fail. The exception must reach the caller, yet "Automation off" must
    // still be recorded, or a failed step would leave the playlist running in automation.
    fPlaylist->fNextError = QStringLiteral("No next item");
    EXPECT_THROW(Form().ButtonClick(C::cbbNext), Exception);
    EXPECT_EQ(fPlaylist->fSteps,
              (std::vector<QString>{QStringLiteral("Automation on"), QStringLiteral("Next"),
                                    QStringLiteral("Automation off")}));
    EXPECT_FALSE(fPlaylist->GetAutomation());
}

TEST_F(PlaybackFormTest, TheDurationBoxCyclesAndCountsHoursPastADay) {
    for (int i = 0; i < 3; ++i)
        fPlaylist->AddSong(QStringLiteral("Song"), QStringLiteral("Singer"), 180);
    // 25 hours in total, no known end (-1) and 2 items remaining out of the 3 added. An unknown
    // end turns into dashes in the box, while the count is still given.
    fPlaylist->SetTimes(25 * 3600, -1, 2);
    TPlaybackForm& form = Form();
    TSkinnedButton& box = *form.GetButton(C::cbbEndTime);
    EXPECT_EQ(box.text(), QStringLiteral("2 / --:--:--"));
    form.ButtonClick(C::cbbEndTime);
    EXPECT_EQ(form.GetDurationButtonType(), TDurationButtonType::dbtRemainingTime);
    EXPECT_EQ(box.text(), QStringLiteral("2 / --:--:--"));
    EXPECT_EQ(box.toolTip(), QStringLiteral("2 items remaining, remaining duration unknown"));
    form.ButtonClick(C::cbbEndTime);
    // The total counts all 3 items, and 90000 seconds read as 25:00:00, not wrapped to 01:00:00.
    // One more click closes the cycle of end time, remaining time and total.
    EXPECT_EQ(box.text(), QStringLiteral("3 / 25:00:00"));
    EXPECT_EQ(box.toolTip(), QStringLiteral("3 items, total duration 25:00:00"));
    form.ButtonClick(C::cbbEndTime);
    EXPECT_EQ(form.GetDurationButtonType(), TDurationButtonType::dbtEndTime);

    // An end already passed counts as a negative remaining time, not as the time of day before.
    fPlaylist->SetTimes(600, fInstance->FakeNow() - SecondsToDays(600.5), 1);
    // Moves from end time to remaining time. The end lies 600.5 seconds back; since fractions are
    // cut off, the extra half second keeps a tiny rounding error from turning -00:10:00 into
    // -00:09:59.
    form.ButtonClick(C::cbbEndTime);
    EXPECT_EQ(box.text(), QStringLiteral("1 / -00:10:00"));
}

TEST_F(PlaybackFormTest, LongDurationsKeepTheirHours) {
    // Fractions are dropped, so 59.9 stays at 59 seconds. Hours grow past two digits: 360061
    // seconds are 100 hours, 1 minute and 1 second. A negative value gets one leading sign.
    const std::pair<TTimeValue, const char*> cases[] = {{0, "00:00:00"},
                                                        {59.9, "00:00:59"},
                                                        {3600 * 25, "25:00:00"},
                                                        {3600 * 100 + 61, "100:01:01"},
                                                        {-600, "-00:10:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatLongDuration(seconds), QString::fromLatin1(text)) << seconds;
}

TEST_F(PlaybackFormTest, TheMoveButtonsFollowASingleSelectionAndMoveTheItem) {
    SetOption(CBO::cboUpDownButtons, true);
    const IPlaylistItemPtr a = fPlaylist->AddSong(QStringLiteral("A"), QString(), 60);
    const IPlaylistItemPtr b = fPlaylist->AddSong(QStringLiteral("B"), QString(), 60);
    const IPlaylistItemPtr c = fPlaylist->AddSong(QStringLiteral("C"), QString(), 60);
    TPlaybackForm& form = Form();
    ASSERT_TRUE(form.GetMoveUpDownPanel()->isVisibleTo(&form));
    Select({a});
    EXPECT_EQ(form.GetMoveItem(), a);
    EXPECT_FALSE(form.GetButton(C::cbbMoveUp)->isEnabled());
    EXPECT_TRUE(form.GetButton(C::cbbMoveDown)->isEnabled());
    // The selection stays with the moved item, so the same button can be clicked again without
    // selecting anew, and the enabled states follow its new position.
    form.ButtonClick(C::cbbMoveDown);
    EXPECT_EQ(fPlaylist->IndexOf(a), 1);
    EXPECT_TRUE(form.GetButton(C::cbbMoveUp)->isEnabled());
    form.ButtonClick(C::cbbMoveDown);
    EXPECT_EQ(fPlaylist->IndexOf(a), 2);
    EXPECT_FALSE(form.GetButton(C::cbbMoveDown)->isEnabled());
    // ButtonClick is called directly and so gets past the disabled widget; the move itself has to
    // stop at the last position, index 2.
    form.ButtonClick(C::cbbMoveDown);
    EXPECT_EQ(fPlaylist->IndexOf(a), 2);

    Select({b, c});
    // With two rows selected there is no single item to move, so both buttons are off whatever the
    // positions are.
    EXPECT_EQ(form.GetMoveItem(), nullptr);
    EXPECT_FALSE(form.GetButton(C::cbbMoveUp)->isEnabled());
    EXPECT_FALSE(form.GetButton(C::cbbMoveDown)->isEnabled());
}

TEST_F(PlaybackFormTest, TheEditBarShowsTheSelectedItemAndWritesChangesBack) {
    const IPlaylistItemPtr a = fPlaylist->AddSong(QStringLiteral("A"), QString(), 754);
    const IPlaylistItemPtr b = fPlaylist->AddSong(QStringLiteral("B"), QString(), 60);
    a->SetComment(QStringLiteral("Live read"));
    a->SetEndType(QStringLiteral("C"));
    a->SetTiming(TTiming::timHard);
    // Fix times are stored as fractions of a day: 14:30 is 52200 seconds, or about 0.604. The edit
    // field must turn that back into a clock time.
    a->SetFixTime(SecondsToDays(14 * 3600 + 30 * 60));
    TPlaybackForm& form = Form();
    Select({a});
    // A hidden edit bar edits nothing.
    EXPECT_EQ(form.GetEditItem(), nullptr);
    // The item was selected while the bar was hidden; opening the bar must pick up that selection
    // without another change.
    form.ButtonClick(C::cbbEditBar);
    ASSERT_EQ(form.GetEditItem(), a);
    EXPECT_TRUE(form.IsButtonActive(C::cbbEditBar));
    EXPECT_EQ(form.GetCommentEdit()->toPlainText(), QStringLiteral("Live read"));
    EXPECT_EQ(form.GetEndTypeEdit()->text(), QStringLiteral("C"));
    EXPECT_EQ(form.GetFixTimeEdit()->time(), QTime(14, 30));
    EXPECT_TRUE(form.GetFixTimeEdit()->isEnabled());
    EXPECT_TRUE(form.GetButton(C::cbbEditTiming)->isEnabled());
    // The glyph index equals the enum's number, which ties the order of the button's glyphs to the
    // order of TTiming.
    EXPECT_EQ(form.GetButton(C::cbbEditTiming)->GetGlyphIndex(), int(TTiming::timHard));

    // Changing a field writes to the item at once; there is no confirming step between the edit
    // and the check.
    form.GetCommentEdit()->setPlainText(QStringLiteral("Read twice"));
    EXPECT_EQ(a->GetComment(), QStringLiteral("Read twice"));
    form.GetFixTimeEdit()->setTime(QTime(15, 0));
    // Compared with a tolerance because the time passes through a fraction of a day and back to
    // seconds.
    EXPECT_NEAR(DaysToSeconds(a->GetFixTime()), 15 * 3600, 0.01);
    form.ButtonClick(C::cbbEditHourlyFixTime);
    EXPECT_TRUE(a->GetOptions().Contains(TPlaylistItemOption::pioHourlyFixTime));
    // The menu entry is looked up by the enum's number, so the entries must stand in the order of
    // TTiming.
    form.GetTimingMenu()->actions().at(int(TTiming::timNormal))->trigger();
    EXPECT_EQ(a->GetTiming(), TTiming::timNormal);

    // Two items: nothing to edit, every field off.
    Select({a, b});
    EXPECT_EQ(form.GetEditItem(), nullptr);
    EXPECT_FALSE(form.GetCommentEdit()->isEnabled());
    EXPECT_FALSE(form.GetFixTimeEdit()->isEnabled());
    EXPECT_FALSE(form.GetButton(C::cbbEditTiming)->isEnabled());
}

TEST_F(PlaybackFormTest, TheGeneralSkinSectionWinsOverTheNumberedOne) {
    // Three situations are set up before the form exists: the toolbar and Stop colours stand in
    // both sections with different values, and the Next colour only in Playlist0. The expected
    // results are 0x445566 and 0x222222 from the general section, and 0x778899 as the fallback.
    fConfig->WriteColor(cSkinCategory, QStringLiteral("Playlist0"), QStringLiteral("ToolbarBackgroundColor"),
                        0x112233);
    fConfig->WriteColor(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("ToolbarBackgroundColor"),
                        0x445566);
    fConfig->WriteColor(cSkinCategory, QStringLiteral("Playlist0"), QStringLiteral("NextButtonColor"),
                        0x778899);
    fConfig->WriteColor(cSkinCategory, QStringLiteral("Playlist0"), QStringLiteral("StopButtonColor"),
                        0x111111);
    fConfig->WriteColor(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("StopButtonColor"),
                        0x222222);
    TPlaybackForm& form = Form();
    EXPECT_EQ(form.GetToolbarColor(), TColor(0x445566));
    // A key only the numbered section has still counts.
    EXPECT_EQ(form.GetButtonSkin(C::cbbNext).GetColor(TButtonState::bsInactive), TColor(0x778899));
    // The same for the buttons' skins.
    EXPECT_EQ(form.GetButtonSkin(C::cbbStop).GetColor(TButtonState::bsInactive), TColor(0x222222));
}

} // namespace
