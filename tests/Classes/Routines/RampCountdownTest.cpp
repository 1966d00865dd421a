/*
 * Checks the countdown text for one item with cue in at 2, ramps at 10, 25 and 50 and a duration
 * of 40. Positions come from a source that stands still, so each remaining time is a plain
 * subtraction.
 */
#include "Classes/Routines/RampCountdown.h"

#include "Classes/FakeAudioSource.h"
#include "Classes/FakePlaylistItem.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;

// Reports a fixed position, so the result does not depend on playback or on the clock.
class TStandingSource final : public TFakeAudioSource {
    ONDALIS_OBJECT(TStandingSource, TFakeAudioSource)
public:
    TStandingSource(IInstanceDataPtr iInstance, TTimeValue iPosition)
        : TFakeAudioSource(std::move(iInstance)), fPosition(iPosition) {}
    bool IsCueable() override { return true; }
    TTimeValue GetPosition() override { return fPosition; }

private:
    TTimeValue fPosition;
};

TEST(RampCountdownTest, CountsDownToEachRampAheadOfThePosition) {
    const auto instance = MakeTestInstance();
    const auto item = CreateObject<TFakePlaylistItem>(instance);
    item->fCueable = true;
    item->fDuration = 40;
    item->fCues = {{int(T::ptCueIn), 2}, {int(T::ptRamp1), 10}, {int(T::ptRamp2), 25}, {int(T::ptRamp3), 50}};
    const auto at = [&](TTimeValue iPosition) { return CreateObject<TStandingSource>(instance, iPosition); };
    const QString f = QStringLiteral("ss");
    const QString sep = QStringLiteral("/");
    // Without a source the count starts at cue in; the third ramp lies beyond the end and
    // counts to the end.
    EXPECT_EQ(FormatRampCountdown(item, nullptr, f, sep, false, false, false), QStringLiteral("08/23/38"));
    // At 15 the first ramp has passed and drops out: 25 - 15 = 10 and 40 - 15 = 25.
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, sep, false, false, false), QStringLiteral("10/25"));
    // The first flag keeps a passed ramp as 00.
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, sep, true, false, false), QStringLiteral("00/10/25"));
    // The last flag leaves just the next ramp.
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, sep, false, false, true), QStringLiteral("10"));
    // 45 lies beyond the end, so no ramp is left to count to.
    EXPECT_EQ(FormatRampCountdown(item, at(45), f, sep, false, false, true), QString());
    EXPECT_EQ(FormatRampCountdown(item, at(45), f, sep, true, false, true), QStringLiteral("00"));
    item->fCueable = false;
    // An item that cannot be cued gives no text, even with the flag that keeps passed ramps.
    EXPECT_EQ(FormatRampCountdown(item, at(0), f, sep, true, false, false), QString());
}

} // namespace
