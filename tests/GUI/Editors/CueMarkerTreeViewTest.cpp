/*
 * Tests the list of cue markers by itself, without an editor or a sound source. Callbacks stand in
 * for the host and record what the list asks of it: to go to a position, to play from one, or to
 * switch the loop on. Most tests select a marker's row and run a button on it, then compare the
 * item's stored position and the recorded calls. Others use real mouse and wheel events, or look
 * at which buttons are shown, enabled and where they sit.
 */
#include "GUI/Editors/CueMarkerTreeView.h"

#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/SourceControlFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using B = TCueButtonType;
using P = TCuePositionType;

// Holds an item of 60 seconds and a list showing every marker type. Tests that need a filter or an
// engine build a list of their own.
class CueMarkerTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fItem = CreateObject<TSourceControlTestItem>(fInstance);
        fItem->SetDuration(60);
        fView = std::make_unique<TCueMarkerTreeView>(nullptr, fInstance, TCuePositionTypes::All());
        fView->resize(720, 400);
        fView->SetItem(fItem);
        fView->OnCueModeOn = [this](double iSeconds) { fCueModeAt = iSeconds; };
        fView->OnPlayFromPosition = [this](double iSeconds) { fPlayedFrom = iSeconds; };
        fView->OnSetLoopMode = [this] {
            // The loop is switched on before playback starts.
            fLoopBeforePlay = !fPlayedFrom;
        };
    }
    void TearDown() override {
        // The view goes before the item it shows, and both before the instance is finalized and
        // released.
        fView.reset();
        fItem.reset();
        fInstance->Finalize();
        ReleaseInstance(fInstance);
    }
    // A button acts on the selected row, so the selection has to come first.
    void Run(P iType, B iButton, Qt::KeyboardModifiers iModifiers = Qt::NoModifier) {
        fView->SelectPositionType(iType);
        fView->ExecuteButton(iButton, iModifiers);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TSourceControlTestItem> fItem;
    std::unique_ptr<TCueMarkerTreeView> fView;
    // Optional, so that a callback which never came can be told from one that came with position
    // 0.
    std::optional<double> fCueModeAt;
    std::optional<double> fPlayedFrom;
    std::optional<bool> fLoopBeforePlay;
};

TEST_F(CueMarkerTreeViewTest, StepsBySecondsTenthsOrHundredthsAndStaysInsideTheItem) {
    const struct {
        double From;
        B Button;
        Qt::KeyboardModifiers Keys;
        double To;
    } cases[] = {
        {5.0, B::btPlus, Qt::NoModifier, 5.01},
        {5.0, B::btMinus, Qt::ShiftModifier, 4.9},
        {5.0, B::btPlus, Qt::ControlModifier, 6.0},
        // Ctrl wins over Shift.
        {5.0, B::btMinus, Qt::ControlModifier | Qt::ShiftModifier, 4.0},
        {0.005, B::btMinus, Qt::NoModifier, 0.0},
        {59.5, B::btPlus, Qt::ControlModifier, 60.0},
    };
    // The callback's record is cleared for each case, so the step itself must report again. It
    // reports the position after limiting: 0.005 less 0.01 gives 0, and 59.5 plus 1 gives 60.
    for (const auto& c : cases) {
        fItem->SetCuePosition(P::ptCueIn, c.From);
        fCueModeAt.reset();
        Run(P::ptCueIn, c.Button, c.Keys);
        EXPECT_NEAR(fItem->GetCuePosition(P::ptCueIn), c.To, 1e-9) << c.From << " " << int(c.Button);
        ASSERT_TRUE(fCueModeAt.has_value());
        EXPECT_NEAR(*fCueModeAt, c.To, 1e-9);
    }
}

TEST_F(CueMarkerTreeViewTest, TestPlaysFromTheMarkerCueOutTwoSecondsAheadAndLoopsWithTheLoopSwitchedOnFirst) {
    const struct {
        P Type;
        double LoopIn;
        double LoopOut;
        double CueOut;
        double PlaysFrom;
        bool Loops;
    } cases[] = {
        {P::ptCueOut, 0, 0, 1.5, 0.0, false},      {P::ptCueOut, 0, 0, 10.0, 8.0, false},
        {P::ptLoopIn, 10.0, 10.5, 0, 10.0, true},  {P::ptLoopOut, 10.0, 10.5, 0, 10.0, true},
        {P::ptLoopOut, 10.0, 30.0, 0, 29.0, true},
    };
    // Cue-out starts two seconds early but not before 0: 10.0 gives 8.0 and 1.5 gives 0. Loop-out
    // starts one second early but not before the loop-in: 30.0 gives 29.0, while 10.5 would give
    // 9.5 and so starts at 10.0.
    for (const auto& c : cases) {
        fItem->SetCuePosition(P::ptLoopIn, c.LoopIn);
        fItem->SetCuePosition(P::ptLoopOut, c.LoopOut);
        fItem->SetCuePosition(P::ptCueOut, c.CueOut);
        fPlayedFrom.reset();
        fLoopBeforePlay.reset();
        Run(c.Type, B::btTest);
        ASSERT_TRUE(fPlayedFrom.has_value());
        EXPECT_NEAR(*fPlayedFrom, c.PlaysFrom, 1e-9) << TEnum<P>::ToKey(c.Type).toStdString();
        // No loop request counts as false, and so does one that came after playback had been asked
        // for.
        EXPECT_EQ(fLoopBeforePlay.value_or(false), c.Loops);
    }
    // Any other marker plays from where it stands.
    fItem->SetCuePosition(P::ptHookIn, 3.25);
    Run(P::ptHookIn, B::btTest);
    EXPECT_NEAR(fPlayedFrom.value_or(-1), 3.25, 1e-9);
}

TEST_F(CueMarkerTreeViewTest, SetTakesThePositionWhenTheButtonGoesDownAndClearResets) {
    // The callback reads this variable by reference, so the play position can move on between
    // press and release. The marker must get 7.5, from the press, and not 9.0.
    double now = 7.5;
    fView->OnGetPosition = [&] { return now; };
    fView->show();
    TCueButton* set = fView->GetButton(P::ptFadeOut, B::btSet);
    ASSERT_TRUE(set->isVisible());
    QTest::mousePress(set, Qt::LeftButton, Qt::NoModifier, set->rect().center());
    now = 9.0;
    QTest::mouseRelease(set, Qt::LeftButton, Qt::NoModifier, set->rect().center());
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(P::ptFadeOut), 7.5);
    TCuePositionType selected = P::ptCueIn;
    ASSERT_TRUE(fView->GetSelectedPositionType(selected));
    EXPECT_EQ(selected, P::ptFadeOut);
    EXPECT_EQ(fView->PositionText(P::ptFadeOut), "0:07.500");

    // Without a play position there is nothing to take.
    now = -1;
    // A negative play position means that there is none; SET then leaves the marker as it was
    // instead of storing -1 or 0.
    Run(P::ptFadeOut, B::btSet);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(P::ptFadeOut), 7.5);

    QTest::mouseClick(fView->GetButton(P::ptFadeOut, B::btClear), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(P::ptFadeOut), 0);
    EXPECT_EQ(fView->PositionText(P::ptFadeOut), "");
}

TEST_F(CueMarkerTreeViewTest, AutoNeedsAnAutoCueItemAndAnEngineAndTheFilterHidesRows) {
    fView->show();
    EXPECT_FALSE(fView->GetButton(P::ptCueIn, B::btAuto)->isEnabled()) << "no engine, no AutoCue item";
    EXPECT_TRUE(fView->GetButton(P::ptCueIn, B::btSet)->isEnabled());
    EXPECT_FALSE(fView->GetButton(P::ptRamp1, B::btAuto)->isVisible()) << "only cue in, fade out, cue out";

    // Any class listed under the engine's key counts as an engine being there.
    fInstance->GetFactory().RegisterClass<IAutoCueEngine>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    auto file = CreateObject<TFilePlaylistItem>(fInstance);
    ASSERT_TRUE(file->GetCapabilities().Contains(TPlaylistItemCapability::picAutoCue));
    // A second list, made now that an engine is registered and limited to two marker types. AUTO
    // is still disabled for an item without the capability, so engine and item are both needed.
    TCueMarkerTreeView withEngine(nullptr, fInstance, {P::ptCueIn, P::ptCueOut});
    withEngine.resize(720, 400);
    withEngine.show();
    withEngine.SetItem(fItem);
    EXPECT_FALSE(withEngine.GetButton(P::ptCueIn, B::btAuto)->isEnabled()) << "the item has no AutoCue";
    withEngine.SetItem(file);
    EXPECT_TRUE(withEngine.GetButton(P::ptCueIn, B::btAuto)->isEnabled());
    EXPECT_TRUE(withEngine.GetButton(P::ptCueOut, B::btAuto)->isVisible());
    EXPECT_FALSE(withEngine.GetButton(P::ptFadeOut, B::btAuto)->isVisible());
    EXPECT_FALSE(withEngine.GetButton(P::ptFadeOut, B::btTest)->isVisible());
    EXPECT_TRUE(withEngine.RowRect(P::ptFadeOut).isNull());
    // Filtered types leave no gap: cue-out is the second shown row and starts one row height down.
    EXPECT_EQ(withEngine.RowRect(P::ptCueOut).top(), TCueMarkerTreeView::cRowHeight);
    // SET, CLEAR and TEST keep to the right edge.
    EXPECT_EQ(withEngine.GetButton(P::ptCueOut, B::btTest)->geometry().right() + 1,
              withEngine.viewport()->width() - 30);
    // After the resize SET is still measured from the viewport's right edge, so it has moved along
    // with it.
    withEngine.resize(800, 400);
    EXPECT_EQ(withEngine.GetButton(P::ptCueOut, B::btSet)->x(), withEngine.viewport()->width() - 244);

    withEngine.SetItem(nullptr);
    EXPECT_FALSE(withEngine.GetButton(P::ptCueIn, B::btSet)->isEnabled());
}

TEST_F(CueMarkerTreeViewTest, TheWheelStepsTheFocusedMarkerWhileTheListHasNoFocus) {
    fItem->SetCuePosition(P::ptOutro, 20);
    fView->SelectPositionType(P::ptOutro);
    // The wheel must work on the selected marker even though the list lacks the keyboard focus.
    fView->clearFocus();
    // An angle of 120 is one notch of a common wheel, here turned forward. Shift makes the step a
    // tenth of a second, so 20 becomes 20.1.
    QWheelEvent forward(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fView->viewport(), &forward);
    EXPECT_NEAR(fItem->GetCuePosition(P::ptOutro), 20.1, 1e-9);
}

} // namespace
