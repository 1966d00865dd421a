/*
 * Checks the clock face in two ways. The geometry tests call LEDClockFace with a size and a time
 * and count or locate the dots it returns, with no widget involved. The painting test opens the
 * clock's tool window on a test instance, sets its colours through a config and reads pixels from
 * grabbed images.
 */
#include "GUI/Controls/LEDClock.h"
#include "Classes/Lists/ConfigStringList.h"
#include "GUI/GUITestSupport.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"

#include <QImage>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Takes the number of lit segments of each digit, so 09:05 is {6, 6, 6, 5}: 23 segments, 92 dots.
int DigitDots(std::initializer_list<int> iSegmentsPerDigit) {
    // Four dots a segment.
    return 4 * std::accumulate(iSegmentsPerDigit.begin(), iSegmentsPerDigit.end(), 0);
}

TEST(LEDClockTest, TheSecondRingFillsUpClockwiseFromTwelve) {
    const TLEDClockFace start = LEDClockFace(300, 300, 12, 0, 0);
    EXPECT_EQ(start.HourMarks.size(), 12u);
    ASSERT_EQ(start.SecondDots.size(), 1u);
    // The one dot of second 0 stands at 12 o'clock, above the centre.
    EXPECT_NEAR(start.SecondDots[0].center().x(), 150, 2);
    EXPECT_LT(start.SecondDots[0].center().y(), 30);
    // Second s lights s + 1 dots, so second 59 closes the ring with 60 and index 15 is a quarter
    // turn on.
    const TLEDClockFace full = LEDClockFace(300, 300, 12, 0, 59);
    ASSERT_EQ(full.SecondDots.size(), 60u);
    // Second 15 is at 3 o'clock.
    EXPECT_GT(full.SecondDots[15].center().x(), 260);
    EXPECT_NEAR(full.SecondDots[15].center().y(), 150, 2);
    EXPECT_EQ(full.Colon.size(), 2u);
}

TEST(LEDClockTest, DigitsAreSevenSegmentsOfFourDotsWithLeadingZeros) {
    // 0 lights six segments, 9 six, 5 five.
    EXPECT_EQ(LEDClockFace(300, 300, 9, 5, 0).Digits.size(), std::size_t(DigitDots({6, 6, 6, 5})));
    // 1 lights two, 8 all seven.
    EXPECT_EQ(LEDClockFace(300, 300, 18, 11, 0).Digits.size(), std::size_t(DigitDots({2, 7, 2, 2})));
    // 2 and 3 light five segments, 4 four and 7 three: 17 segments, 68 dots.
    EXPECT_EQ(LEDClockFace(300, 300, 23, 47, 0).Digits.size(), std::size_t(DigitDots({5, 5, 4, 3})));
}

TEST(LEDClockTest, PaintsDotsOnItsBackgroundAndSurvivesTinySizes) {
    auto instance = MakeTestInstance();
    {
        // The inner scope destroys the form before the instance it was created with is released.
        std::unique_ptr<TLEDClockToolWindowForm> form(
            CreateInstanceForm<TLEDClockToolWindowForm>(nullptr, instance));
        TLEDClockToolWindowForm& window = *form;
        window.SetConfig([] {
            auto values = std::make_shared<TConfigStringList>();
            values->WriteColor("DotColor", 0x00FF00);
            values->WriteColor("BackgroundColor", 0x000000);
            return values;
        }());
        EXPECT_EQ(window.GetPreferredHeight(), 150);
        EXPECT_EQ(window.GetConfig()->ReadColor("DotColor", 0), TColor(0x00FF00));
        TLEDClock* clock = window.GetLEDClock();
        // Of these sizes only 300 x 150 has room for dots; 21 x 21 lies one pixel under the limit
        // of 22.
        for (QSize size : {QSize(300, 150), QSize(21, 21), QSize(1, 1), QSize(0, 5)}) {
            clock->resize(size);
            const QImage image = clock->grab().toImage();
            // An empty widget gives no pixels to read, so resizing and grabbing it without a crash
            // is the whole check.
            if (size.isEmpty())
                continue;
            bool dot = false;
            for (int y = 0; y < image.height() && !dot; ++y)
                for (int x = 0; x < image.width() && !dot; ++x)
                    dot = image.pixelColor(x, y).green() > 128;
            EXPECT_EQ(dot, size.width() >= 22 && size.height() >= 22) << size.width() << "x" << size.height();
            EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
        }
        // A check repaints only when the second has moved on.
        clock->TimerTick();
        // The test does not set the time, so it can check just the range.
        const int second = clock->GetLastSecond();
        EXPECT_GE(second, 0);
        EXPECT_LE(second, 59);
    }
    ReleaseInstance(instance);
}

} // namespace
