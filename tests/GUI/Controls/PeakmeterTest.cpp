/*
 * Drives a peakmeter by hand and checks its levels, overload lamps, bar geometry and pixels. The
 * fixture stops the meter's own timer and replaces its clock with fNow, so time moves only when a
 * test moves it. TickWith hands levels to the source, lets the meter read them in Tick and then
 * advances the clock by 50 ms. Colours are compared with the meter's current skin, not with fixed
 * values.
 */
#include "GUI/Controls/Peakmeter.h"

#include "Classes/Audio/FaderLaw.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/GUITestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A source under the test's control. The channel count and the size of the level array are
// independent, so a test can deliver fewer levels than there are channels.
class TLevelSource final : public ILevelInfo {
public:
    int fChannels = 2;
    TLevelArray fLevels;
    bool fAvailable = true;
    bool fFails = false;

    int GetLevelChannelCount() override { return fChannels; }
    bool GetLevels(TLevelArray& oLevels) override {
        if (fFails)
            throw std::runtime_error("device gone");
        // The levels are handed over even when the result is false, so a meter that ignored the
        // result would show them.
        oLevels = fLevels;
        return fAvailable;
    }
};

// A source that tells its observers when its channels change.
class TObservedLevelSource : public TUpdateObject, public ILevelInfo {
    ONDALIS_OBJECT(TObservedLevelSource, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    int fChannels = 1;
    int GetLevelChannelCount() override { return fChannels; }
    bool GetLevels(TLevelArray& oLevels) override {
        // A constant half scale, about -6 dB, lifts the channel clear of silence at the first
        // tick.
        oLevels.assign(std::size_t(fChannels), 0.5f);
        return true;
    }
};

class PeakmeterTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TLevelSource> fSource = std::make_shared<TLevelSource>();
    // Declared after fInstance because members are built in order and the meter needs the
    // instance.
    TPeakmeter fMeter{nullptr, fInstance};
    std::int64_t fNow = 100000;

    void SetUp() override {
        // The tests tick the meter themselves.
        fMeter.findChild<QTimer*>()->stop();
        // The clock returns the current fNow on each call, so a test can move time between two
        // checks without a tick.
        fMeter.SetTickClock([this] { return fNow; });
        fMeter.SetLevelInfo(fSource);
    }
    void TickWith(TLevelArray iLevels) {
        fSource->fLevels = std::move(iLevels);
        fMeter.Tick();
        // The clock moves after the tick, so afterwards the time of that tick is fNow - 50.
        fNow += 50;
    }
    // RGB32 has no alpha, so a pixel can be compared directly with an opaque skin colour.
    QImage Grab() { return fMeter.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor Skin(TPeakmeterColor iColor) { return ColorOfTColor(fMeter.GetSkin().GetColor(iColor)); }
};

TEST_F(PeakmeterTest, PeaksShowAtOnceAndFallByTwoThirdsOfADecibelPerTick) {
    ASSERT_EQ(fMeter.GetChannelCount(), 2);
    // -999 dB stands for silence and is where a channel starts before its first tick.
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(0).DrawLevel, -999);
    TickWith({0.5f, 1.0f});
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(0).DrawLevel, LinearToDB(0.5f));
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(1).DrawLevel, 0);
    // Channel 1 starts at 0 dB and reads -0.67, -1.33 and -2 after the three ticks.
    for (int tick = 1; tick <= 3; ++tick) {
        TickWith({0.0f}); // the second channel is missing from the source: silence
        EXPECT_NEAR(fMeter.GetChannelInfo(1).DrawLevel, -tick * 2.0f / 3.0f, 1e-4) << tick;
    }
    TickWith({1.0f, 0.9f});
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(0).DrawLevel, 0) << "a higher level replaces the decaying one";

    // No levels, or a failing source, count as silence; the meter keeps its decay.
    const float before = fMeter.GetChannelInfo(0).DrawLevel;
    // Both silent ticks offer full level, so a meter that used those values would stay at 0 dB.
    // Two steps of decay give -4/3 dB instead.
    fSource->fAvailable = false;
    TickWith({1.0f, 1.0f});
    fSource->fAvailable = true;
    fSource->fFails = true;
    TickWith({1.0f, 1.0f});
    EXPECT_NEAR(fMeter.GetChannelInfo(0).DrawLevel, before - 4.0f / 3.0f, 1e-4);

    // It never falls below silence.
    fSource->fFails = false;
    // 2000 ticks of 2/3 dB would fall by about 1333 dB, well past -999, so the lower limit is
    // reached.
    for (int tick = 0; tick < 2000; ++tick)
        TickWith({});
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(0).DrawLevel, -999);
}

TEST_F(PeakmeterTest, OverloadShowsOnlyAboveZeroDecibelsForOneSecond) {
    fMeter.resize(120, 20);
    TickWith({1.0f, 1.0f});
    EXPECT_FALSE(fMeter.IsOverloadShown(0)) << "exactly 0 dBFS is not an overload";
    // Every segment is lit at 0 dB: the last one is the headroom colour.
    const QImage full = Grab();
    const QRect bar = fMeter.ChannelBars()[0];
    // The bar covers x 2 .. 117. The box takes 114 .. 117 and the gap 112 and 113; with a pitch of
    // 2 the last segment lights x 110 and leaves 111 dark.
    const int lastSegment = bar.right() - 4 - 2 - 1; // before the overload box and its gap
    EXPECT_EQ(full.pixelColor(lastSegment, bar.top()), Skin(TPeakmeterColor::pcHeadroom));
    EXPECT_EQ(full.pixelColor(bar.right(), bar.top()), Skin(TPeakmeterColor::pcInactive));

    TickWith({1.2f, 0.5f});
    const std::int64_t overloadAt = fNow - 50;
    EXPECT_TRUE(fMeter.IsOverloadShown(0));
    EXPECT_FALSE(fMeter.IsOverloadShown(1));
    EXPECT_EQ(Grab().pixelColor(bar.right(), bar.top()), Skin(TPeakmeterColor::pcOverload));
    // The limit is inclusive: the box is still lit 1000 ms after the tick and goes out at 1001.
    fNow = overloadAt + 1000;
    EXPECT_TRUE(fMeter.IsOverloadShown(0));
    fNow = overloadAt + 1001;
    EXPECT_FALSE(fMeter.IsOverloadShown(0));
    EXPECT_EQ(Grab().pixelColor(bar.right(), bar.top()), Skin(TPeakmeterColor::pcInactive));

    // Muted shows silence while the levels are still tracked.
    TickWith({1.2f, 0.5f});
    fMeter.SetMuted(true);
    EXPECT_FALSE(fMeter.IsOverloadShown(0));
    EXPECT_EQ(Grab().pixelColor(bar.left(), bar.top()), Skin(TPeakmeterColor::pcInactive));
    // The last tick is just 50 ms old, so the overload it recorded while levels were tracked shows
    // again.
    fMeter.SetMuted(false);
    EXPECT_TRUE(fMeter.IsOverloadShown(0));
    EXPECT_EQ(Grab().pixelColor(bar.left(), bar.top()), Skin(TPeakmeterColor::pcActive));
}

TEST_F(PeakmeterTest, BarsAreLaidOutByMarginsAndPadding) {
    fSource->fChannels = 3;
    // Setting the source again makes the meter read the new channel count.
    fMeter.SetLevelInfo(fSource);
    fMeter.resize(100, 20);
    // Thickness (20 - 4 - 4) div 3 = 4, from the top margin 2, each next 4 + 2 lower.
    const std::vector<QRect> horizontal = fMeter.ChannelBars();
    ASSERT_EQ(horizontal.size(), 3u);
    EXPECT_EQ(horizontal[0], QRect(2, 2, 96, 4));
    EXPECT_EQ(horizontal[1], QRect(2, 8, 96, 4));
    EXPECT_EQ(horizontal[2], QRect(2, 14, 96, 4));

    fMeter.SetOrientation(TPeakmeterOrientation::poVertical);
    fMeter.resize(20, 100);
    const std::vector<QRect> vertical = fMeter.ChannelBars();
    // The second bar starts at x 2 + 4 + 2 = 8, the same sums as before with the axes exchanged.
    EXPECT_EQ(vertical[1], QRect(8, 2, 4, 96));
    // Vertical bars grow upwards: a level lights the bottom segment, the overload box is on top.
    TickWith({1.0f, 1.0f, 1.0f});
    const QImage image = Grab();
    // The bar covers rows 2 .. 97, so 97 is its lowest pixel. The box at the top stays dark
    // because 1.0 is exactly 0 dB.
    EXPECT_EQ(image.pixelColor(8, 97), Skin(TPeakmeterColor::pcActive));
    EXPECT_EQ(image.pixelColor(8, 2), Skin(TPeakmeterColor::pcInactive));

    // Without channels the meter shows the empty background.
    fMeter.SetLevelInfo(nullptr);
    EXPECT_EQ(fMeter.GetChannelCount(), 0);
    EXPECT_EQ(Grab().pixelColor(10, 10), Skin(TPeakmeterColor::pcEmptyBackground));
}

TEST_F(PeakmeterTest, ASourceThatChangesItsChannelsIsTakenAgain) {
    const auto source = CreateObject<TObservedLevelSource>(fInstance);
    fMeter.SetLevelInfo(source);
    // fSource is no longer attached, so the empty array has no effect; the call just ticks the
    // meter, which reads 0.5 from the new source.
    TickWith({});
    ASSERT_EQ(fMeter.GetChannelCount(), 1);
    ASSERT_GT(fMeter.GetChannelInfo(0).DrawLevel, -999);
    source->fChannels = 2;
    source->SendMessage(QStringLiteral("LEVELINFO_CHANGE"));
    // The change reaches the meter through the event loop, so the test has to wait for it. No tick
    // falls in between, as the timer is stopped.
    ASSERT_TRUE(ProcessEventsUntil([&] { return fMeter.GetChannelCount() == 2; }));
    EXPECT_FLOAT_EQ(fMeter.GetChannelInfo(0).DrawLevel, -999) << "the channels start again from silence";
}

TEST_F(PeakmeterTest, ABarTooShortForOneSegmentDrawsOnlyTheOverloadBox) {
    fMeter.resize(2 + 4 + 2 + 1 + 2, 20); // one pixel for segments, the pitch is 2
    TickWith({1.0f, 1.0f});
    const QImage image = Grab();
    // The width of 11 leaves a bar at x 2 .. 8: the box at 5 .. 8, the gap at 3 and 4, and x 2
    // showing plain background.
    const QRect bar = fMeter.ChannelBars()[0];
    EXPECT_EQ(image.pixelColor(bar.left(), bar.top()), Skin(TPeakmeterColor::pcBackground));
    EXPECT_EQ(image.pixelColor(bar.right(), bar.top()), Skin(TPeakmeterColor::pcInactive));
}

} // namespace
