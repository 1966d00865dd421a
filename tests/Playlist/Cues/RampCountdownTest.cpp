/*
 * Checks the ramp texts for a cueable item from the playlist fixtures, through the function that
 * takes a position, the one that takes a source and the general countdown. All of them subtract
 * the current position from each ramp and join the results with a separator. Where no source is
 * given, the item's cue-in serves as the position, so moving the cue-in moves the whole countdown.
 */
#include "Playlist/PlaylistItemFixtures.h"

#include "Classes/FakeAudioSource.h"
#include "Playlist/Cues/RampCountdown.h"

using T = TCuePositionType;

namespace {

// A source playing at 20 s.
class TPlayingSource : public TFakeAudioSource {
    ONDALIS_OBJECT(TPlayingSource, TFakeAudioSource)
public:
    using TFakeAudioSource::TFakeAudioSource;
    TTimeValue GetPosition() override { return 20; }
    bool IsCueable() override { return true; }
};

} // namespace

class RampCountdownTest : public PlaylistItemFixture {
protected:
    // Cue-in 2 s, ramps at 12 and 80 s, ramp 3 not set, 200 s long.
    std::shared_ptr<TTestCueableItem> Intro() {
        // Ramp 3 is left unset on purpose: the plain texts leave it out, while the countdown that
        // shows passed ramps gives it a zero.
        const auto item = NewItem<TTestCueableItem>();
        item->SetDuration(200);
        item->SetCuePosition(T::ptCueIn, 2);
        item->SetCuePosition(T::ptRamp1, 12);
        item->SetCuePosition(T::ptRamp2, 80);
        return item;
    }
};

TEST_F(RampCountdownTest, TimesLeftToEachRampAheadOfThePosition) {
    const auto item = Intro();
    // From 2 s the ramps are 12 - 2 = 10 s and 80 - 2 = 78 s away, written 01:18. At 20 s ramp 1
    // has passed and 60 s remain to ramp 2, so nearest-only gives the same text. At 90 s both have
    // passed and the text is empty.
    const struct {
        bool NearestOnly;
        TTimeValue Position;
        const char* Expected;
    } cases[] = {
        {false, 2, "00:10/01:18"}, {true, 2, "00:10"}, {false, 20, "01:00"},
        {true, 20, "01:00"},       {false, 90, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FormatRampTimes(item, c.NearestOnly, QStringLiteral("nn:ss"), QStringLiteral("/"), c.Position),
            QString::fromLatin1(c.Expected))
            << c.Position;
    // Without a source the count starts at the cue-in.
    EXPECT_EQ(FormatRampTimesForSource(item, nullptr, false, QStringLiteral("nn:ss"), QStringLiteral("/")),
              QStringLiteral("00:10/01:18"));
    // The source stands at 20 s, and its position replaces the cue-in at 2 s: ramp 1 drops out and
    // 80 - 20 gives one minute.
    const auto source = CreateObject<TPlayingSource>(fInstance);
    EXPECT_EQ(FormatRampTimesForSource(item, source, false, QStringLiteral("nn:ss"), QStringLiteral("/")),
              QStringLiteral("01:00"));
    // A ramp past the end counts to the end.
    item->SetCuePosition(T::ptRamp2, 500);
    // Ramp 2 at 500 s is cut to the length of 200 s, so 198 s remain, written 03:18.
    EXPECT_EQ(FormatRampTimes(item, false, QStringLiteral("nn:ss"), QStringLiteral("/"), 2),
              QStringLiteral("00:10/03:18"));
}

TEST_F(RampCountdownTest, CountdownsShowPassedRampsAsZeroOnlyWhenAsked) {
    const auto item = Intro();
    const auto countdown = [&](bool iNearestOnly, bool iShowPassed) {
        return FormatRampCountdown(item, nullptr, QStringLiteral("nn:ss"), iNearestOnly, false, iShowPassed,
                                   QStringLiteral("/"));
    };
    EXPECT_EQ(countdown(false, false), QStringLiteral("00:10/01:18"));
    // The third field belongs to ramp 3, which is not set and is shown like a passed one.
    EXPECT_EQ(countdown(false, true), QStringLiteral("00:10/01:18/00:00"));
    EXPECT_EQ(countdown(true, true), QStringLiteral("00:10"));
    // A cue-in at 100 s lies behind both ramps, so nothing is ahead. The nearest-only text is then
    // empty, or a single zero when passed ramps are shown.
    item->SetCuePosition(T::ptCueIn, 100);
    EXPECT_EQ(countdown(true, false), QString());
    EXPECT_EQ(countdown(true, true), QStringLiteral("00:00"));
    EXPECT_EQ(FormatRampCountdown(NewItem<TTestItem>(), nullptr, QStringLiteral("nn:ss"), false, false, true,
                                  QStringLiteral("/")),
              QString())
        << "an item that is not cueable";
}
