/*
 * Plays on-air, pre-listen and external pre-listen controls over rendered audio time and checks
 * their events, states, positions, counts and log lines. A test usually makes an item, sets its
 * cue points, wraps it in a control, starts that and moves time on with Render. TakeControlEvents
 * empties the list it returns, so a check sees just what came since the last one, and events left
 * untaken would spoil the next. Where nothing is rendered after an action, Settle runs before its
 * events or log lines are read.
 */
#include "Playout/SourceControlFixtures.h"

#include "Playout/SourceControls/ExtPFLSourceControl.h"
#include "Playout/SourceControls/OnAirSourceControl.h"
#include "Playout/SourceControls/PFLSourceControl.h"

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;
using TState = TSourceControlState;
using TOption = TSourceControlOption;

class SourceControlTest : public SourceControlFixture {
protected:
    // Renders until just before iSeconds and then just past it, and tells whether the
    // control reported its end only then.
    ::testing::AssertionResult EndsAfter(double iSeconds) {
        // The end may come within 0.05 s on either side of iSeconds: for 2 s, nothing may be
        // reported by 1.95 s and the end must be there by 2.05 s. Events from before the call have
        // to be taken first, or they count as an early end.
        Render(iSeconds - 0.05);
        const TLines early = TakeControlEvents();
        if (!early.empty())
            return ::testing::AssertionFailure()
                   << "ended before " << iSeconds << " s: " << early.front().toStdString();
        Render(0.1);
        const TLines late = TakeControlEvents();
        // The list must hold exactly one end event, so a second fade reported on the way fails
        // here too.
        if (late != TLines{cSourceControlEOF})
            return ::testing::AssertionFailure() << "no end by " << iSeconds << " s";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SourceControlTest, TheFadeLastsWhatTheItemTheControlAndTheCuePointsAllow) {
    struct TCase {
        const char* Name;
        // All in seconds. Start is the position set before Play, while Expected counts from the
        // start of the fade.
        double Seconds, CueOut, FadeOutMarker, DefaultFade, Start;
        bool ToCueOut, Loop, Automatic;
        double Expected;
    };
    // A cue point of 0 acts as not set, so the first item runs to 12 s and a fade begun at 10 s
    // has 2 s left, less than the default 3. From the marker at 186 to CueOut at 190 there are 4
    // s: a default of 10 is cut to 4 and a default of 2 stays 2, unless goFadeOutToCueOut
    // stretches it to 4. The last fade runs from 180 to 188 and crosses the marker on its way.
    const TCase cases[] = {
        {"manual, capped by the source's end", 12, 0, 0, 3, 10, false, false, false, 2},
        {"at the FadeOut marker, default longer than to CueOut", 200, 190, 186, 10, 185.9, false, false, true,
         4},
        {"the same to CueOut", 200, 190, 186, 10, 185.9, true, false, true, 4},
        {"at the FadeOut marker, default shorter", 200, 190, 186, 2, 185.9, false, false, true, 2},
        {"the same to CueOut", 200, 190, 186, 2, 185.9, true, false, true, 4},
        {"looping: not capped by the end", 12, 0, 0, 3, 10, false, true, false, 3},
        {"manual before the FadeOut marker, which starts no second fade", 200, 190, 186, 8, 180, false, false,
         false, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance->SetDefaultFadeDuration(c.DefaultFade);
        // The instance is shared by all cases, so the option must be taken out as well as put in,
        // or it would carry over to the next case.
        TGlobalOptions options = fInstance->GetOptions();
        if (c.ToCueOut)
            options.Include(TGlobalOption::goFadeOutToCueOut);
        else
            options.Exclude(TGlobalOption::goFadeOutToCueOut);
        fInstance->SetOptions(options);
        const auto item = NewItem(c.Seconds);
        item->SetCuePosition(T::ptCueOut, c.CueOut);
        item->SetCuePosition(T::ptFadeOut, c.FadeOutMarker);
        const auto control = NewControl<TOnAirSourceControl>(item);
        TSourceControlOptions controlOptions = control->GetOptions();
        // Set for the manual cases too: the last one needs it to show that a running fade is not
        // started again at the marker.
        controlOptions.Include(TOption::scoAutoFadeOut);
        if (c.Loop)
            controlOptions.Include(TOption::scoLoop);
        control->SetOptions(controlOptions);
        control->SetPosition(c.Start);
        control->Play();
        // Stops one sample at 44100 Hz past the marker at 186, that is 0.1 s and one sample after
        // 185.9. The fade has then begun with almost none of its length used up, so EndsAfter can
        // measure it whole.
        if (c.Automatic)
            Render(186 - c.Start + 1.0 / 44100);
        else
            control->FadeOut();
        Settle();
        EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlFade});
        EXPECT_EQ(control->GetState(), TState::scsFading);
        EXPECT_TRUE(EndsAfter(c.Expected));
        EXPECT_EQ(control->GetState(), TState::scsEOF);
    }
}

TEST_F(SourceControlTest, TheFadeLengthOfTheItemComesBeforeTheControlsAndTheDefault) {
    fInstance->SetDefaultFadeDuration(3);
    const auto item = NewItem(10);
    const auto control = NewControl<TOnAirSourceControl>(item);
    control->SetFadeDuration(1.5);
    control->Play();
    control->FadeOut();
    Settle();
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlFade});
    EXPECT_TRUE(EndsAfter(1.5));
    // Play has no effect on a control at its end, so it is stopped before the second round.
    control->Stop();
    // The item's 0.5 s now wins over the control's 1.5 s, which is still set. Settle lets the
    // item's change be delivered before playing starts.
    item->SetFadeDuration(0.5);
    Settle();
    control->Play();
    control->FadeOut();
    Settle();
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlFade});
    EXPECT_TRUE(EndsAfter(0.5));
}

TEST_F(SourceControlTest, AtCueOutAnOnAirControlParksAtTheEndAndAPreListenRewinds) {
    const auto onAirItem = NewItem(3);
    onAirItem->SetCuePosition(T::ptCueOut, 1);
    const auto onAir = NewControl<TOnAirSourceControl>(onAirItem);
    onAir->Play();
    Render(1.05);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOF});
    EXPECT_EQ(onAir->GetState(), TState::scsEOF);
    EXPECT_FALSE(onAir->IsPlaying());
    // Up to 0.05 s was rendered past the cue-out, which the tolerance of 0.06 covers.
    EXPECT_NEAR(onAir->GetPosition(), 1.0, 0.06);
    onAir->Play();
    EXPECT_EQ(onAir->GetState(), TState::scsEOF) << "Play does nothing at the end";
    // A seek is a way out of the end state: it leaves the control paused, and from there Play
    // works.
    onAir->SetPosition(0.5);
    EXPECT_EQ(onAir->GetState(), TState::scsPaused);
    onAir->Play();
    EXPECT_EQ(onAir->GetState(), TState::scsPlaying);
    // Left playing from 0.5, it would reach its cue-out during the next Render and add an end
    // event to those of the pre-listen.
    onAir->Stop();

    const auto pflItem = NewItem(3, QStringLiteral("Preview"));
    pflItem->SetCuePosition(T::ptCueIn, 0.25);
    pflItem->SetCuePosition(T::ptCueOut, 1);
    const auto pfl = NewControl<TPFLSourceControl>(pflItem);
    EXPECT_NEAR(pfl->GetPosition(), 0.25, 0.001);
    pfl->Play();
    // From cue-in to cue-out it is 0.75 s, so 0.8 s goes just past the end.
    Render(0.8);
    EXPECT_EQ(TakeControlEvents(),
              (TLines{cPFLSourceControlStart, cSourceControlEOF, cPFLSourceControlStop}));
    EXPECT_EQ(pfl->GetState(), TState::scsStopped);
    EXPECT_NEAR(pfl->GetPosition(), 0.25, 0.001) << "back at its cue-in";
    EXPECT_EQ(LastCount(cPFLSourceControlStart), 1);
    EXPECT_EQ(LastCount(cPFLSourceControlStop), 0) << "its end lowers the count again";
}

TEST_F(SourceControlTest, StartNextIsReportedOnEveryPassAndOnlyPlayClearsIt) {
    const auto item = NewItem(3);
    item->SetCuePosition(T::ptStartNext, 0.5);
    const auto control = NewControl<TOnAirSourceControl>(item);
    control->Play();
    Render(0.6);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlStartNext});
    EXPECT_TRUE(control->IsAfterStartNext());
    // 0.2 plus 0.4 s reaches 0.6 and so crosses the point at 0.5 a second time.
    control->SetPosition(0.2);
    Render(0.4);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlStartNext}) << "again after the seek";
    control->Pause();
    EXPECT_TRUE(control->IsAfterStartNext());
    // The position is still near 0.6, behind the point, yet the flag goes: it tells of a crossing
    // since Play, not of where the control stands.
    control->Play();
    EXPECT_FALSE(control->IsAfterStartNext());
}

TEST_F(SourceControlTest, TheEndOfFileWarningSitsBeforeTheEndOrTheOutro) {
    struct TCase {
        const char* Name;
        double Warning, Outro;
        bool OutroOption;
        double Expected;
    };
    // The warning length is taken off the cue-out, 180 - 10 = 170, or with the option off the
    // outro, 150 - 10 = 140. In the last case 150 - 155 would be negative and the result is held
    // at 0.
    const TCase cases[] = {
        {"before the effective end", 10, 0, false, 170},
        {"before the outro", 10, 150, true, 140},
        {"the outro without the option", 10, 150, false, 170},
        {"larger than the position", 155, 150, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGlobalOptions options = fInstance->GetOptions();
        if (c.OutroOption)
            options.Include(TGlobalOption::goOutroEOFWarning);
        else
            options.Exclude(TGlobalOption::goOutroEOFWarning);
        fInstance->SetOptions(options);
        const auto item = NewItem(200);
        item->SetCuePosition(T::ptCueOut, 180);
        item->SetCuePosition(T::ptOutro, c.Outro);
        const auto control = NewControl<TOnAirSourceControl>(item);
        control->SetEOFWarning(c.Warning);
        EXPECT_NEAR(control->GetEOFWarningCueDataItem()->GetPosition(), c.Expected, 0.001);
    }

    // It is reported where it sits, and not at all without a warning length.
    fInstance->SetOptions({});
    const auto item = NewItem(200);
    item->SetCuePosition(T::ptCueOut, 180);
    const auto warned = NewControl<TOnAirSourceControl>(item);
    warned->SetEOFWarning(10);
    warned->SetPosition(169.9);
    warned->Play();
    // Goes to 169.99, just short of the warning at 170; the next 0.02 s crosses it.
    Render(0.09);
    EXPECT_EQ(TakeControlEvents(), TLines{});
    Render(0.02);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOFWarning});
    warned->Stop();
    // Shares the item but gets no warning length, so it passes 170 without an event.
    const auto silent = NewControl<TOnAirSourceControl>(item);
    silent->SetPosition(169.9);
    silent->Play();
    Render(0.5);
    EXPECT_EQ(TakeControlEvents(), TLines{});
}

TEST_F(SourceControlTest, AnOnAirControlLogsItsStartsAndStopsButNotAnEndOfItsOwn) {
    const auto item = NewItem(3);
    item->SetCuePosition(T::ptCueOut, 1);
    const auto control = NewControl<TOnAirSourceControl>(item);
    const QString summary = item->GetSummary();
    control->Play();
    control->Pause();
    control->Play();
    Render(1.05);
    control->Stop();
    Settle();
    // Four calls give three lines: the pause is logged as a stop, with 0 seconds as nothing was
    // rendered before it, but the Stop after the cue-out finds a control that has already ended.
    EXPECT_EQ(StartsAndStops(),
              (TLines{"Start: " + summary, "Stop: " + summary + " (0 seconds)", "Start: " + summary}));
}

TEST_F(SourceControlTest, AnExternalPreListenCountsInBothCounts) {
    const auto item = NewItem(3);
    const auto control = NewControl<TExtPFLSourceControl>(item);
    control->Play();
    control->Stop();
    Settle();
    // One external pre-listen raises both counts to 1 and its stop lowers both to 0. In either
    // direction the general event comes before the external one.
    EXPECT_EQ(LastCount(cPFLSourceControlStart), 1);
    EXPECT_EQ(LastCount(cExtPFLSourceControlStart), 1);
    EXPECT_EQ(LastCount(cPFLSourceControlStop), 0);
    EXPECT_EQ(LastCount(cExtPFLSourceControlStop), 0);
    EXPECT_EQ(TakeControlEvents(), (TLines{cPFLSourceControlStart, cExtPFLSourceControlStart,
                                           cPFLSourceControlStop, cExtPFLSourceControlStop}));
}

TEST_F(SourceControlTest, InHookModeOnlyTheHookPlaysAndItsMarkersTakeOver) {
    const auto item = NewItem(5);
    item->SetCuePosition(T::ptHookIn, 1);
    item->SetCuePosition(T::ptHookOut, 2);
    // Both markers lie inside the hook and automatic fading is on, so either would show up as an
    // event if it still applied.
    item->SetCuePosition(T::ptFadeOut, 1.5);
    item->SetCuePosition(T::ptCueOut, 1.6);
    const auto control = NewControl<TPFLSourceControl>(item);
    TSourceControlOptions options = control->GetOptions();
    options.Include(TOption::scoHookMode);
    options.Include(TOption::scoAutoFadeOut);
    control->SetOptions(options);
    EXPECT_NEAR(control->GetPosition(), 1.0, 0.001) << "set to its hook";
    control->Play();
    // Plays from 1.0 to 1.9, beyond 1.5 and 1.6 but short of HookOut; the next 0.15 s passes 2.0.
    Render(0.9);
    EXPECT_EQ(TakeControlEvents(), TLines{cPFLSourceControlStart}) << "FadeOut and CueOut are passed by";
    Render(0.15);
    EXPECT_EQ(TakeControlEvents(), (TLines{cSourceControlEOF, cPFLSourceControlStop}));
    EXPECT_NEAR(control->GetPosition(), 1.0, 0.001);
}

TEST_F(SourceControlTest, AVolumeSetDuringAFadeReachesTheSourceOnlyAtTheEndMarker) {
    // Longer than the 1 s up to the cue-out, so the fade is still running when the end marker
    // comes.
    fInstance->SetDefaultFadeDuration(5);
    const auto item = NewItem(3);
    item->SetCuePosition(T::ptCueOut, 1);
    const auto control = NewControl<TOnAirSourceControl>(item);
    control->SetVolume(-6);
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), -6);
    control->Play();
    control->FadeOut();
    // The control holds this value back while it fades: the source stays at -6 and takes -3 at the
    // end.
    control->SetVolume(-3);
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), -6);
    Render(1.05);
    EXPECT_EQ(TakeControlEvents(), (TLines{cSourceControlFade, cSourceControlEOF}));
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), -3);
}

TEST_F(SourceControlTest, EndMonPlaysTheLastSecondsAlsoFromTheEnd) {
    const auto item = NewItem(5);
    item->SetCuePosition(T::ptCueOut, 4);
    const auto control = NewControl<TOnAirSourceControl>(item);
    // EndMon seeks to 1 s before the cue-out, 4 - 1 = 3, and starts playing by itself.
    control->EndMon(1);
    EXPECT_EQ(control->GetState(), TState::scsPlaying);
    EXPECT_NEAR(control->GetPosition(), 3.0, 0.001);
    Render(1.05);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOF});
    ASSERT_EQ(control->GetState(), TState::scsEOF);
    // Unlike Play, this works from the end state: it goes back to 3.5 and reaches the cue-out
    // again after 0.5 s.
    control->EndMon(0.5);
    EXPECT_EQ(control->GetState(), TState::scsPlaying);
    EXPECT_TRUE(control->IsPlaying()) << "not silent while it reports playing";
    Render(0.55);
    EXPECT_EQ(TakeControlEvents(), TLines{cSourceControlEOF});
}

TEST_F(SourceControlTest, AnItemWhoseSourceCannotBeBuiltMakesNoControl) {
    const auto item = CreateObject<TSourceControlTestItem>(fInstance);
    // The item accepts these bytes; the failure comes as an exception when a control is made from
    // it.
    item->SetBytes("no audio at all");
    EXPECT_ANY_THROW(CreateObject<TOnAirSourceControl>(fInstance, item, fAudio->Device(), nullptr));
}

} // namespace
