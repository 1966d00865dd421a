/*
 * Checks the countdown text for a cueable item with a cue-in and three ramps, with and without an
 * audio source that supplies the position. The source reports the position it was created with, so
 * each expected field is a plain subtraction. The cases vary the nearest-only and show-passed
 * flags, and the last one turns the item's cueable flag off.
 */
#include "Classes/FakeAudioSource.h"
#include "Classes/FakePlaylistItem.h"
#include "Classes/TestInstance.h"
#include "Playlist/Cues/RampCountdown.h"

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;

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

TEST(RampCountdownTableTest, CountsDownToEachRampAheadOfThePosition) {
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
    EXPECT_EQ(FormatRampCountdown(item, nullptr, f, false, false, false, sep), QStringLiteral("08/23/38"));
    // Ramp 1 at 10 has passed and is dropped, which leaves 25 - 15 and 40 - 15.
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, false, false, false, sep), QStringLiteral("10/25"));
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, false, false, true, sep), QStringLiteral("00/10/25"));
    EXPECT_EQ(FormatRampCountdown(item, at(15), f, true, false, false, sep), QStringLiteral("10"));
    EXPECT_EQ(FormatRampCountdown(item, at(45), f, true, false, false, sep), QString());
    // At 45 even the end at 40 has passed. Nearest-only then gives a single zero, not one for each
    // ramp.
    EXPECT_EQ(FormatRampCountdown(item, at(45), f, true, false, true, sep), QStringLiteral("00"));
    item->fCueable = false;
    EXPECT_EQ(FormatRampCountdown(item, at(0), f, false, false, true, sep), QString());
}

} // namespace
