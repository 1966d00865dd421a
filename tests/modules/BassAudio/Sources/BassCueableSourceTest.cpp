/*
 * Checks to the exact frame when a cueable source reports markers, loops, ends a fade, shapes its
 * level or changes position. A test gives an item its cue positions, makes a source whose output
 * shows which file frame is playing, and renders a counted number of frames. It then compares the
 * events, the play log and the collected output with what that count has to produce. Stopping one
 * frame short of a position and then rendering one more tells an exact sync from an early or late
 * one. Where a test moves a position on an existing source, it calls Settle before it relies on
 * the change.
 */
#include "modules/BassAudio/Sources/BassCueableSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "modules/BassAudio/TestSources.h"
#include "Playlist/Cues/Envelope.h"

#include <algorithm>
#include <cmath>

namespace {

using T = TCuePositionType;
using TLines = std::vector<QString>;

constexpr int cSourceRate = 44100;

// Rounds instead of cutting off, since a product in floating point may come out just below the
// whole number and would lose a frame. 0.25 gives 11025.
std::size_t Frames(double iSeconds) {
    return std::size_t(std::llround(iSeconds * cSourceRate));
}

// The line a marker event is expected as: the common prefix, a space and the key of the cue
// position type.
QString Marker(T iType) {
    return cAudioSourceMarker + QLatin1Char(' ') + TEnum<T>::ToKey(iType);
}

class BassCueableSourceTest : public PlayingSourceFixture {
protected:
    // The gain that rendered frame iFrame carries over file frame iFileFrame (left channel).
    double GainAt(std::size_t iFrame, long long iFileFrame) {
        // Divides out the file's own level, (n mod 32768) / 32768. File frame 44100 holds 11332 /
        // 32768, so an output of 5666 / 32768 means a gain of 0.5. A multiple of 32768 is a silent
        // frame and would divide by zero.
        return double(fOutput.at(2 * iFrame)) * 32768.0 / double(iFileFrame % 32768);
    }
};

TEST_F(BassCueableSourceTest, EachMarkerArrivesAtItsExactFrame) {
    const auto item = NewItem();
    const std::vector<std::pair<T, double>> markers{{T::ptHookFade, 0.25},
                                                    {T::ptHookOut, 0.5},
                                                    {T::ptStartNext, 0.75},
                                                    {T::ptFadeOut, 1.0},
                                                    {T::ptCueOut, 1.5}};
    for (const auto& [type, position] : markers)
        item->SetCuePosition(type, position);
    // Positions that are no markers make none.
    item->SetCuePosition(T::ptOutro, 0.1);
    // Both positions lie before the first marker at 0.25, so an event from either would break the
    // first empty check below.
    item->SetCuePosition(T::ptHookIn, 0.2);
    const auto source = NewSource(item, int(Frames(2)));
    EXPECT_TRUE(source->IsCueable());
    EXPECT_DOUBLE_EQ(source->GetDuration(), 2.0);
    source->Start();

    std::size_t rendered = 0;
    for (const auto& [type, position] : markers) {
        SCOPED_TRACE(TEnum<T>::ToKey(type).toStdString());
        // Frames 0 .. N-1 pass without it; it comes as frame N is about to play.
        Render(Frames(position) - rendered);
        EXPECT_EQ(TakeEvents(), TLines{});
        // For 0.25 the render above covers frames 0 to 11024, and this one plays frame 11025. The
        // count then stands at 11026, which the next round subtracts.
        Render(1);
        rendered = Frames(position) + 1;
        EXPECT_EQ(TakeEvents(), TLines{Marker(type)});
    }
    Render(Frames(2) - rendered + 1000);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF}) << "playback goes on past the cue-out to the end";
    EXPECT_FALSE(source->GetIsPlaying());
    // Looks at 89 frames spread over the file: the syncs may neither skip nor repeat audio.
    for (std::size_t f = 0; f < Frames(2); f += 997)
        ASSERT_EQ(FrameIndex(fOutput, f), (long long)f) << "frame " << f;
    EXPECT_EQ(PlayLog(), TLines{}) << "without asoLogging";
}

TEST_F(BassCueableSourceTest, APositionOfZeroMakesNoSyncAndMovingOneMarkerRemakesOnlyIt) {
    const auto item = NewItem();
    item->SetCuePosition(T::ptStartNext, 1.0);
    item->SetCuePosition(T::ptFadeOut, 1.25);
    item->SetCuePosition(T::ptCueOut, 1.5);
    const auto source = NewSource(item, int(Frames(2)));
    // An id of 0 means that there is no sync, here because these positions were never set.
    EXPECT_EQ(source->MarkerSync(T::ptHookFade), 0u);
    EXPECT_EQ(source->MarkerSync(T::ptHookOut), 0u);
    EXPECT_EQ(source->LoopSync(T::ptLoopOut), 0u);
    const TSyncId startNext = source->MarkerSync(T::ptStartNext);
    const TSyncId fadeOut = source->MarkerSync(T::ptFadeOut);
    const TSyncId cueOut = source->MarkerSync(T::ptCueOut);
    const TSyncId cueOutLoop = source->LoopSync(T::ptCueOut);
    EXPECT_NE(startNext, 0u);
    EXPECT_NE(cueOutLoop, 0u) << "the cue-out gets a loop sync as well";

    // The ids tell a sync that was kept from one that was made anew: only the one for the moved
    // marker may change.
    item->SetCuePosition(T::ptStartNext, 0.6);
    Settle();
    EXPECT_NE(source->MarkerSync(T::ptStartNext), startNext);
    EXPECT_EQ(source->MarkerSync(T::ptFadeOut), fadeOut);
    EXPECT_EQ(source->MarkerSync(T::ptCueOut), cueOut);
    EXPECT_EQ(source->LoopSync(T::ptCueOut), cueOutLoop);

    source->Start();
    Render(Frames(0.6));
    EXPECT_EQ(TakeEvents(), TLines{});
    // Runs from 0.6 to 1.1 seconds, across the new position and the old one at 1.0. A sync left
    // behind at the old place would send a second event.
    Render(Frames(0.5));
    EXPECT_EQ(TakeEvents(), TLines{Marker(T::ptStartNext)}) << "at the new position only";
    Render(Frames(1));
    EXPECT_EQ(TakeEvents(), (TLines{Marker(T::ptFadeOut), Marker(T::ptCueOut), cAudioSourceEOF}));
}

TEST_F(BassCueableSourceTest, LoopsJumpBackAtTheirFrame) {
    struct TCase {
        const char* Name;
        bool Loop;
        double LoopOut;
        double CueOut;
        std::size_t JumpAt; // rendered frame that plays the loop-in (0: none)
        TLines Events;      // over 2.5 s of a 2 s file
        double LoopIn = 0.5;
        double CueIn = 0;
    };
    // The looping cases expect no events at all: a cue-out or file end that serves as the end of
    // the loop jumps back without reporting, and a cue-out after the loop-out is never reached.
    const TCase cases[] = {
        {"loop-out", true, 1.0, 1.5, Frames(1.0), {}},
        {"no loop-out: the cue-out loops", true, 0, 1.0, Frames(1.0), {}},
        {"no loop-out or cue-out: the end loops", true, 0, 0, Frames(2.0), {}},
        {"looping off", false, 1.0, 1.5, 0, {Marker(T::ptCueOut), cAudioSourceEOF}},
        {"no loop-in: the loop starts at the cue-in", true, 1.0, 1.5, Frames(1.0), {}, 0, 0.3},
        {"no loop-in or loop-out: from the cue-out to the cue-in", true, 0, 1.5, Frames(1.5), {}, 0, 0.3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The target falls back from the loop-in to the cue-in. Start itself does not seek to the
        // cue-in, so output and file frames agree up to the first jump.
        const double loopIn = c.LoopIn > 0 ? c.LoopIn : c.CueIn;
        const auto item = NewItem();
        item->SetCuePosition(T::ptLoopIn, c.LoopIn);
        item->SetCuePosition(T::ptCueIn, c.CueIn);
        item->SetCuePosition(T::ptLoopOut, c.LoopOut);
        item->SetCuePosition(T::ptCueOut, c.CueOut);
        const auto source = NewSource(item, int(Frames(2)));
        EXPECT_EQ(source->GetCapabilities().Contains(TAudioSourceCapability::ascLoop), true);
        source->SetOptions(c.Loop ? TAudioSourceOptions{TAudioSourceOption::asoLoop} : TAudioSourceOptions{});
        // The output collects across renders, and the frame numbers below count from the start of
        // this case.
        fOutput.clear();
        source->Start();
        Render(Frames(2.5));
        EXPECT_EQ(TakeEvents(), c.Events);
        if (c.JumpAt == 0) {
            EXPECT_EQ(FrameIndex(fOutput, Frames(1.0)), (long long)Frames(1.0));
            EXPECT_EQ(FrameIndex(fOutput, Frames(1.9)), (long long)Frames(1.9));
        } else {
            EXPECT_EQ(FrameIndex(fOutput, c.JumpAt - 1), (long long)c.JumpAt - 1);
            EXPECT_EQ(FrameIndex(fOutput, c.JumpAt), (long long)Frames(loopIn));
            EXPECT_EQ(FrameIndex(fOutput, c.JumpAt + 100), (long long)Frames(loopIn) + 100);
            // And again at the next round.
            const std::size_t round = c.JumpAt - Frames(loopIn);
            // The first case jumps at 1.0 and comes round every 0.5 seconds, so 1.5 is checked
            // too. The loop over the file's end would come round at 3.5, past the 2.5 seconds
            // rendered, and is left out.
            if (c.JumpAt + round < Frames(2.5)) {
                EXPECT_EQ(FrameIndex(fOutput, c.JumpAt + round), (long long)Frames(loopIn));
            }
            EXPECT_TRUE(source->GetIsPlaying());
        }
        source->Stop();
    }
}

TEST_F(BassCueableSourceTest, FadeOutEndsAfterExactlyItsDurationOfAudio) {
    const auto source = NewSource(NewItem(), int(Frames(4)));
    source->SetOptions({TAudioSourceOption::asoLogging});
    source->Start();
    Render(1000);
    source->FadeOut(2);
    // The fade starts at frame 1000 and lasts 88200 frames. After 88199 of them the source still
    // has to play, and the next frame ends it.
    Render(Frames(2) - 1);
    EXPECT_EQ(TakeEvents(), TLines{});
    EXPECT_TRUE(source->GetIsPlaying());
    // The level falls in a straight line in amplitude, not in decibels, so one second of two
    // leaves half.
    EXPECT_NEAR(GainAt(1000 + Frames(1), 1000 + Frames(1)), 0.5, 0.001) << "half-way down";
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEndOfFade});
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(PlayLog(), (TLines{"start Song", "stop Song"}));
    EXPECT_FALSE(source->GetChannel()->IsSliding(TSoundAttribute::saVolume));
    EXPECT_EQ(source->GetChannel()->Attribute(TSoundAttribute::saVolume), 1.0f) << "the volume is back";
    EXPECT_EQ(source->GetPosition(), 0.0) << "and the source rewound";
}

TEST_F(BassCueableSourceTest, AFadeOfNoTimeEndsWithTheNextFrame) {
    const auto source = NewSource(NewItem(), int(Frames(1)));
    source->Start();
    Render(100);
    // A duration of zero ends the playback with the same event as a timed fade, and one frame is
    // enough to bring it.
    source->FadeOut(0);
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEndOfFade});
    EXPECT_FALSE(source->GetIsPlaying());
}

TEST_F(BassCueableSourceTest, StopDuringAFadeRestoresTheVolumeAndSendsNoEndOfFade) {
    const auto source = NewSource(NewItem(), int(Frames(4)));
    source->SetVolume(-6);
    source->Start();
    source->FadeOut(2);
    Render(Frames(1));
    source->Stop();
    // The volume returns to what SetVolume asked for, about 0.501, not to full level.
    EXPECT_EQ(source->GetChannel()->Attribute(TSoundAttribute::saVolume), DBToLinear(-6));
    // Played again past where the fade would have ended: at the source's own volume.
    fOutput.clear();
    source->Start();
    // The fade had one second left when it was stopped. These two seconds run past its end, so a
    // slide that survived would show in the level at 1.9 or as an end-of-fade event.
    Render(Frames(2));
    EXPECT_EQ(TakeEvents(), TLines{});
    EXPECT_NEAR(GainAt(Frames(1.9), (long long)Frames(1.9)), DBToLinear(-6), 0.001);
}

TEST_F(BassCueableSourceTest, FadeInAndVolumeEnvelopeShapeTheLevelByPosition) {
    const auto item = NewItem();
    item->SetCuePosition(T::ptCueIn, 0.5);
    item->SetCuePosition(T::ptFadeIn, 1.0);
    const auto source = NewSource(item, int(Frames(3)));
    source->Start();
    Render(Frames(3));
    EXPECT_EQ(fOutput.at(2 * Frames(0.25)), 0.0f) << "silent before the cue-in";
    // Between the cue-in at 0.5 and the fade-in at 1.0 the gain climbs in a straight line, so it
    // is half-way at 0.75.
    EXPECT_NEAR(GainAt(Frames(0.75), (long long)Frames(0.75)), 0.5, 0.001);
    EXPECT_NEAR(GainAt(Frames(1.5), (long long)Frames(1.5)), 1.0, 0.0001);

    // A fade-in at or before the cue-in fades nothing.
    item->SetCuePosition(T::ptFadeIn, 0.4);
    const auto envelope = CreateObject<TEnvelope>(fInstance);
    envelope->AddPoint(1.0, -6, QString());
    source->SetVolumeEnvelope(envelope);
    Settle();
    source->Stop();
    fOutput.clear();
    source->Start();
    Render(Frames(3));
    // From full level at 0 the gain runs straight to about 0.501 at 1.0, which makes about 0.875
    // here. It then climbs to full level at 3.0 and passes about 0.75 at 2.0.
    EXPECT_NEAR(GainAt(Frames(0.25), (long long)Frames(0.25)), 1.0 - 0.25 * (1.0 - DBToLinear(-6)), 0.001);
    EXPECT_NEAR(GainAt(Frames(1.0), (long long)Frames(1.0)), DBToLinear(-6), 0.001);
    EXPECT_NEAR(GainAt(Frames(2.0), (long long)Frames(2.0)), (1.0 + DBToLinear(-6)) / 2, 0.001)
        << "back up to the full level at the end, as the item's envelope reads";

    // An empty envelope takes it away.
    source->SetVolumeEnvelope(CreateObject<TEnvelope>(fInstance));
    source->Stop();
    fOutput.clear();
    source->Start();
    Render(Frames(1.5));
    EXPECT_NEAR(GainAt(Frames(1.0), (long long)Frames(1.0)), 1.0, 0.0001);
}

TEST_F(BassCueableSourceTest, CueModePlaysATenthOfASecondOverAndOverWithoutAPlayback) {
    const auto source = NewSource(NewItem(), int(Frames(3)));
    source->SetOptions({TAudioSourceOption::asoLogging});
    source->CueModeOn(1.0);
    EXPECT_TRUE(source->GetIsPlaying()) << "a mix source plays while it is in the mixer";
    source->SetPosition(2.0);
    EXPECT_EQ(source->GetPosition(), 1.0) << "seeking waits for the end of cue mode";
    // A tenth of a second is 4410 frames, so these 11025 begin the passage three times, at output
    // frames 0, 4410 and 8820.
    Render(Frames(0.25));
    EXPECT_EQ(FrameIndex(fOutput, 0), (long long)Frames(1.0));
    EXPECT_EQ(FrameIndex(fOutput, Frames(0.1) - 1), (long long)Frames(1.1) - 1);
    EXPECT_EQ(FrameIndex(fOutput, Frames(0.1)), (long long)Frames(1.0));
    EXPECT_EQ(FrameIndex(fOutput, Frames(0.2)), (long long)Frames(1.0));
    source->CueModeOff();
    Render(Frames(0.2));
    // Rendering had stopped half-way through the passage, at 1.05. Another 0.2 seconds lead beyond
    // 1.1 only if the loop is gone.
    EXPECT_GT(FrameIndex(fOutput, fOutput.size() / 2 - 1), (long long)Frames(1.1))
        << "it plays on from there";
    // Logging is switched on, so the empty log shows that cue mode does not count as a playback.
    EXPECT_EQ(PlayLog(), TLines{});
}

TEST_F(BassCueableSourceTest, CueDataMarkersArriveAtTheirFrameAndTrackMarkersAreLogged) {
    const auto item = NewItem();
    const auto track = CreateObject<TTrackCueDataItem>(fInstance, 0.5);
    track->SetTitle(QStringLiteral("Part two"));
    track->SetFilename(QStringLiteral("/music/two.mp3"));
    item->GetCueData()->Add(track);
    item->GetCueData()->Add(CreateObject<TEOFWarningCueDataItem>(fInstance, 1.0));
    const auto source = NewSource(item, int(Frames(2)));
    source->SetOptions({TAudioSourceOption::asoLogging});
    source->SetCueData(item->GetCueData());
    source->Start();
    Render(Frames(0.5));
    EXPECT_EQ(PlayLog(), TLines{"start Song"});
    Render(1);
    EXPECT_EQ(PlayLog(), (TLines{"start Song", "start Part two"}));
    // The track at 0.5 appears in the play log but sends no event, as the empty check shows. The
    // warning at 1.0 does the reverse. With this render 44100 frames have played, and the next one
    // reaches it.
    Render(Frames(0.5) - 1);
    EXPECT_EQ(TakeEvents(), TLines{});
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceCueDataEOFWarning});

    // A marker that moves is reported at its new place; one that goes is not reported.
    source->Stop();
    track->SetPosition(1.5);
    // Index 1 is the warning, which was added after the track.
    item->GetCueData()->Delete(1);
    source->SetCueData(item->GetCueData());
    Settle();
    source->Start();
    Render(Frames(1.5));
    // Stopping logs the end of the track before the end of the song around it. Had the track kept
    // its old sync at 0.5, a second start of it would already be logged here.
    EXPECT_EQ(PlayLog(),
              (TLines{"start Song", "start Part two", "stop Part two", "stop Song", "start Song"}));
    Render(1);
    EXPECT_EQ(PlayLog().back(), QStringLiteral("start Part two"));
    EXPECT_EQ(TakeEvents(), TLines{});
}

TEST_F(BassCueableSourceTest, OffsetsMoveTheSyncsOfMarkersAndCueData) {
    // A channel that starts half a second into the item, as the parts of a container do.
    const auto item = NewItem();
    item->SetCuePosition(T::ptStartNext, 1.0);
    item->GetCueData()->Add(CreateObject<TEOFWarningCueDataItem>(fInstance, 1.25));
    const auto source = NewSource(item, int(Frames(2)));
    source->SetCueData(item->GetCueData());
    // Markers and cue data have separate offsets, and both are set here. Item position 1.0 becomes
    // channel frame 22050, and 1.25 becomes 33075.
    source->SetCueOffset(0.5);
    source->BassCueData()->SetStartPos(0.5);
    Settle();
    source->Start();
    Render(Frames(0.5));
    EXPECT_EQ(TakeEvents(), TLines{});
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{Marker(T::ptStartNext)});
    Render(Frames(0.25) - 1);
    EXPECT_EQ(TakeEvents(), TLines{});
    Render(1);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceCueDataEOFWarning});
}

TEST_F(BassCueableSourceTest, ResetSeeksToTheCueInOrTheHookIn) {
    const auto item = NewItem();
    item->SetCuePosition(T::ptCueIn, 0.5);
    item->SetCuePosition(T::ptHookIn, 1.25);
    const auto source = NewSource(item, int(Frames(2)));
    source->Reset(false);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0.5);
    // The flag chooses the hook-in over the cue-in.
    source->Reset(true);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 1.25);
    source->Start();
    Render(10);
    // Start keeps the position Reset has chosen, so the first frame heard is file frame 55125.
    EXPECT_EQ(FrameIndex(fOutput, 0), (long long)Frames(1.25));
}

} // namespace
