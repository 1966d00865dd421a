/*
 * Hands playing controls to a liquidator and checks how long it keeps them, how it ends them and
 * which ones it fades. Where lifetime matters, the control is made in an inner block and watched
 * through a weak_ptr, so that once the block closes the liquidator's reference alone can keep it
 * alive.
 */
#include "Playout/SourceControlFixtures.h"

#include "Classes/TestSupport.h"

#include "Playout/SourceControls/OnAirSourceControl.h"
#include "Playout/SourceControls/SourceLiquidator.h"

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;
using TState = TSourceControlState;

class SourceLiquidatorTest : public SourceControlFixture {
protected:
    // The liquidator goes first, so that controls it still holds are let go before the fixture is
    // taken down.
    void TearDown() override {
        fLiquidator.reset();
        SourceControlFixture::TearDown();
    }
    // Returns the control already playing, as AddSourceControl takes no other. With iCueOut at 1
    // it ends by itself after 1 s; with 0 the cue-out is not set and the 3 s item outlasts the
    // short renders.
    std::shared_ptr<TOnAirSourceControl> PlayingControl(const QString& iTitle, double iCueOut = 1) {
        const auto item = NewItem(3, iTitle);
        item->SetCuePosition(T::ptCueOut, iCueOut);
        const auto control = NewControl<TOnAirSourceControl>(item);
        control->Play();
        return control;
    }

    std::unique_ptr<TSourceLiquidator> fLiquidator = std::make_unique<TSourceLiquidator>(fInstance);
};

TEST_F(SourceLiquidatorTest, AHeldControlPlaysToItsEndAndIsThenReleased) {
    std::weak_ptr<TOnAirSourceControl> held;
    {
        const auto control = PlayingControl(QStringLiteral("Tail"));
        fLiquidator->AddSourceControl(control);
        held = control;
    }
    Render(0.5);
    // Must stop the test on failure, since the next line uses the locked pointer.
    ASSERT_FALSE(held.expired()) << "it keeps sounding after its last other reference went";
    EXPECT_TRUE(held.lock()->IsPlaying());
    Render(0.6);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOF});
    EXPECT_TRUE(held.expired()) << "released at its end";
}

TEST_F(SourceLiquidatorTest, ALoopingControlHandedOverPlaysToItsEndOnce) {
    std::weak_ptr<TOnAirSourceControl> held;
    {
        const auto control = PlayingControl(QStringLiteral("Loop"));
        TSourceControlOptions options = control->GetOptions();
        options.Include(TSourceControlOption::scoLoop);
        control->SetOptions(options);
        // Taking the control over removes its loop option at once; with it, the control would
        // start again at the cue-out and not be released.
        fLiquidator->AddSourceControl(control);
        EXPECT_FALSE(control->GetOptions().Contains(TSourceControlOption::scoLoop));
        held = control;
    }
    Render(1.05);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOF});
    EXPECT_TRUE(held.expired());
}

TEST_F(SourceLiquidatorTest, AControlThatDoesNotPlayIsNotTaken) {
    std::weak_ptr<TOnAirSourceControl> paused;
    {
        const auto control = PlayingControl(QStringLiteral("Paused"));
        control->Pause();
        fLiquidator->AddSourceControl(control);
        paused = control;
    }
    // Gone as soon as the block closes, with nothing rendered in between.
    EXPECT_TRUE(paused.expired());
}

TEST_F(SourceLiquidatorTest, ReleaseAllEndsEveryHeldControlAndItsStopIsLogged) {
    std::weak_ptr<TOnAirSourceControl> held;
    QString summary;
    {
        const auto control = PlayingControl(QStringLiteral("Cut"), 0);
        summary = control->GetItem()->GetSummary();
        fLiquidator->AddSourceControl(control);
        held = control;
    }
    Render(0.2);
    // The control is released within this call, while its log line is read only after Settle. The
    // 0.2 s played show there as 0 seconds.
    fLiquidator->ReleaseAll();
    EXPECT_TRUE(held.expired());
    Settle();
    EXPECT_EQ(StartsAndStops(), (TLines{"Start: " + summary, "Stop: " + summary + " (0 seconds)"}));
}

TEST_F(SourceLiquidatorTest, AnUnforcedFadeSparesItemsThatMustNotBeFaded) {
    fInstance->SetDefaultFadeDuration(0.5);
    const auto plain = PlayingControl(QStringLiteral("Plain"), 0);
    const auto noFade = PlayingControl(QStringLiteral("NoFade"), 0);
    noFade->GetItem()->SetOptions({TPlaylistItemOption::pioNoFadeOut});
    // The start-next point is the item's before it plays: set later, it would reach the
    // playing source only with the item's change message, which may come after the point.
    const auto afterStartNextItem = NewItem(3, QStringLiteral("AfterStartNext"));
    afterStartNextItem->SetCuePosition(T::ptCueOut, 0);
    afterStartNextItem->SetCuePosition(T::ptStartNext, 0.1);
    afterStartNextItem->SetOptions({TPlaylistItemOption::pioNoFadeOutAfterStartNext});
    const auto afterStartNext = NewControl<TOnAirSourceControl>(afterStartNextItem);
    afterStartNext->Play();
    // The test keeps its own references here, so the states can still be read afterwards.
    for (const auto& control : {plain, noFade, afterStartNext})
        fLiquidator->AddSourceControl(control);
    // Passes the start-next point at 0.1, without which the third item's option would not yet
    // protect it.
    Render(0.2);
    ASSERT_TRUE(WaitUntil([&] { return afterStartNext->IsAfterStartNext(); }));

    fLiquidator->FadeOutAll(false);
    EXPECT_EQ(plain->GetState(), TState::scsFading);
    EXPECT_EQ(noFade->GetState(), TState::scsPlaying);
    EXPECT_EQ(afterStartNext->GetState(), TState::scsPlaying);
    // Forcing overrides both item options, so the two spared controls fade as well.
    fLiquidator->FadeOutAll(true);
    EXPECT_EQ(noFade->GetState(), TState::scsFading);
    EXPECT_EQ(afterStartNext->GetState(), TState::scsFading);
}

} // namespace
