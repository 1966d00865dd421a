/*
 * Checks the time ruler in two stages: first the interval calculation alone, then the pixels drawn
 * with it. The drawing tests size the bitmap, let the skin set its height, draw, and compare the
 * top rows with tick columns worked out by hand. Those columns hold for one interval only, so each
 * drawing test first asserts the interval that the current font's label width gives.
 */
#include "GUI/Waveform/WaveformTimelineBitmap.h"

#include "GUI/Controls/ButtonSkin.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The interval leaves one and a half label widths between ticks, in whole units that divide
// the next unit up.
TEST(WaveformTimelineBitmapTest, TheTickIntervalFitsTheLabels) {
    struct TCase {
        int LabelWidth;
        double Resolution;
        double Interval;
    };
    // At 40 px/s, 60 * 1.5 = 90 pixels last 2.25 s, which rounds up to 3. At 90/7 px/s they last
    // exactly 7 s, but 7, 8 and 9 do not divide 60, so 10 follows.
    for (const TCase& c : {TCase{60, 10, 10}, TCase{60, 1000, 0.1}, TCase{60, 40, 3}, TCase{60, 100, 1},
                           TCase{60, 1, 120}, TCase{60, 0.01, 3 * 3600.0}, TCase{60, 90.0 / 7, 10}})
        EXPECT_DOUBLE_EQ(TimelineInterval(c.LabelWidth, c.Resolution), c.Interval)
            << c.LabelWidth << " px at " << c.Resolution << " px/s";
}

// Scrolled by 25 pixels at 10 pixels per second, the ticks stand where their times are.
TEST(WaveformTimelineBitmapTest, TicksStandAtTheirTimes) {
    const TWaveformSkin skin;
    TWaveformTimelineBitmap timeline;
    timeline.SetSize(400, 0);
    timeline.AdjustHeight(skin);
    ASSERT_GT(timeline.Image().height(), 4);
    timeline.DrawTimeline(skin, 25, 0, -1, 10);
    const int labelWidth = QFontMetrics(FontOfSettings(skin.GetFont(TWaveformFont::wfTimeline)))
                               .horizontalAdvance("00:00:00.000");
    const double interval = TimelineInterval(labelWidth, 10);
    ASSERT_EQ(interval, 10);
    const QImage& image = timeline.Image();
    for (int x = 0; x < 400; ++x) {
        // Ten seconds are 100 pixels, so the first tick is at x = 75: (75 + 25) / 10 = 10 s.
        const bool tick = (x + 25) % 100 == 0;
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(image.pixelColor(x, y), tick ? QColor(Qt::white) : QColor(Qt::black)) << x << ", " << y;
    }
}

TEST(WaveformTimelineBitmapTest, AtAThousandPixelsPerSecondTicksAreATenthApart) {
    const TWaveformSkin skin;
    TWaveformTimelineBitmap timeline;
    timeline.SetSize(1000, 0);
    timeline.AdjustHeight(skin);
    timeline.DrawTimeline(skin, 3000, 0, -1, 1000);
    const int labelWidth = QFontMetrics(FontOfSettings(skin.GetFont(TWaveformFont::wfTimeline)))
                               .horizontalAdvance("00:00:00.000");
    ASSERT_EQ(TimelineInterval(labelWidth, 1000), 0.1);
    // The scroll of 3000 pixels is a whole number of 100-pixel intervals, so a tick falls on
    // column 0.
    for (int x = 0; x < 1000; ++x)
        EXPECT_EQ(timeline.Image().pixelColor(x, 1), x % 100 == 0 ? QColor(Qt::white) : QColor(Qt::black))
            << x;
}

} // namespace
