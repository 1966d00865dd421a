#include "GUI/Waveform/WaveformDrawing.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int cWidth = 200;
constexpr int cHeight = 100;
const QColor cInactive(0x80, 0x80, 0x80);
const QColor cBackground(0, 0, 0);
const QColor cNormal(0, 0x80, 0);
const QColor cFocused(0, 0xB0, 0);
const QColor cCue(0x20, 0x20, 0x20);

class WaveformDrawingTest : public testing::Test {
protected:
    WaveformDrawingTest() {
        fItem = CreateObject<TFilePlaylistItem>(fInstance);
        fItem->SetDuration(10);
    }
    // The item at 10 pixels per second from time 0, so it fills the left half.
    QImage Draw(float iPeak, TWaveformOptions iOptions = {}, bool iFocused = false, double iOffset = 0,
                const std::vector<float>* iPeaks = nullptr) {
        QImage image(cWidth, cHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const std::vector<float> peaks(cWidth, iPeak);
        DrawWaveform(fInstance, painter, image.rect(), iPeaks ? *iPeaks : peaks, nullptr,
                     TCuePositionType::ptCueIn, -1, iFocused, -1, 10, iOffset, fItem, fSkin, iOptions);
        return image;
    }
    // What the drawing must give, built pixel by pixel from the colour each pixel must have.
    static QImage Expected(const std::function<QColor(int, int)>& iColour) {
        QImage image(cWidth, cHeight, QImage::Format_RGB32);
        for (int y = 0; y < cHeight; ++y)
            for (int x = 0; x < cWidth; ++x)
                image.setPixelColor(x, y, iColour(x, y));
        return image;
    }
    static testing::AssertionResult Same(const QImage& iImage, const QImage& iExpected) {
        for (int y = 0; y < cHeight; ++y)
            for (int x = 0; x < cWidth; ++x)
                if (iImage.pixelColor(x, y) != iExpected.pixelColor(x, y))
                    return testing::AssertionFailure()
                           << "(" << x << ", " << y << "): " << iImage.pixelColor(x, y).name().toStdString()
                           << ", expected " << iExpected.pixelColor(x, y).name().toStdString();
        return testing::AssertionSuccess();
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TFilePlaylistItem> fItem;
    TWaveformSkin fSkin;
};

// Without an item, a duration or a resolution there is only the inactive fill.
TEST_F(WaveformDrawingTest, NothingToDrawLeavesTheInactiveFill) {
    const QImage inactive = Expected([](int, int) { return cInactive; });
    fItem->SetDuration(0);
    EXPECT_TRUE(Same(Draw(0.5f), inactive));
    QImage image(cWidth, cHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawWaveform(fInstance, painter, image.rect(), std::vector<float>(cWidth, 0.5f), nullptr,
                 TCuePositionType::ptCueIn, -1, false, -1, 10, 0, nullptr, fSkin, {});
    painter.end();
    EXPECT_TRUE(Same(image, inactive));
}

// Half-height peaks between cue-in and cue-out in the normal colour, outside them in the cue
// colour, on the item's background; right of the item's end the view stays inactive. The
// markers' lines stand at their columns in their category colours.
TEST_F(WaveformDrawingTest, PeaksAreDrawnInTheColoursOfTheirStretch) {
    fItem->SetCuePosition(TCuePositionType::ptCueIn, 2);
    fItem->SetCuePosition(TCuePositionType::ptCueOut, 8);
    const auto wave = [](int x, int y, const QColor& iInside) {
        if (x >= 100)
            return cInactive;
        if (y < 25 || y >= 75)
            return cBackground;
        return x < 20 || x >= 80 ? cCue : iInside;
    };
    EXPECT_TRUE(Same(Draw(0.5f), Expected([&](int x, int y) { return wave(x, y, cNormal); })));
    EXPECT_TRUE(Same(Draw(0.5f, {}, true), Expected([&](int x, int y) { return wave(x, y, cFocused); })));
    const QColor cueIn =
        ColorOfTColor(CuePositionCategoryColor(CuePositionCategory(TCuePositionType::ptCueIn)));
    const QColor cueOut =
        ColorOfTColor(CuePositionCategoryColor(CuePositionCategory(TCuePositionType::ptCueOut)));
    EXPECT_TRUE(Same(Draw(0.5f, {TWaveformOption::woCueData}), Expected([&](int x, int y) {
                         if (y < cHeight - 1 && x == 20)
                             return cueIn;
                         if (y < cHeight - 1 && x == 80)
                             return cueOut;
                         return wave(x, y, cNormal);
                     })));
}

// Scrolled by 5 seconds, the item starts left of the view and ends in its middle.
TEST_F(WaveformDrawingTest, AScrolledItemFillsOnlyItsOwnColumns) {
    const QImage image = Draw(1.0f, {}, false, 5);
    EXPECT_EQ(image.pixelColor(0, 0), cNormal);
    EXPECT_EQ(image.pixelColor(49, 99), cNormal);
    EXPECT_EQ(image.pixelColor(50, 50), cInactive);
}

// Below full gain the unscaled peak shows dimmed behind the scaled one; a silent column keeps
// one pixel at the middle line; peaks beyond 2 are cut at 2.
TEST_F(WaveformDrawingTest, ReducedGainDimsTheFullPeakAndExtremesAreLimited) {
    fItem->SetAmplification(-20);
    const QImage image = Draw(0.5f);
    // Gain 0.1: the scaled peak spans rows 47 to 51, the full one rows 25 to 74.
    const QColor dimmed(0, 0x80 / 3, 0);
    EXPECT_EQ(image.pixelColor(10, 24), cBackground);
    EXPECT_EQ(image.pixelColor(10, 25), dimmed);
    EXPECT_EQ(image.pixelColor(10, 46), dimmed);
    EXPECT_EQ(image.pixelColor(10, 47), cNormal);
    EXPECT_EQ(image.pixelColor(10, 51), cNormal);
    EXPECT_EQ(image.pixelColor(10, 52), dimmed);
    EXPECT_EQ(image.pixelColor(10, 74), dimmed);
    EXPECT_EQ(image.pixelColor(10, 75), cBackground);
    fItem->SetAmplification(0);
    std::vector<float> peaks(cWidth, 0.0f);
    peaks[30] = 3.0f;
    const QImage extremes = Draw(0, {}, false, 0, &peaks);
    EXPECT_EQ(extremes.pixelColor(10, 50), cNormal);
    EXPECT_EQ(extremes.pixelColor(10, 49), cBackground);
    EXPECT_EQ(extremes.pixelColor(10, 51), cBackground);
    EXPECT_EQ(extremes.pixelColor(30, 0), cNormal);
    EXPECT_EQ(extremes.pixelColor(30, 99), cNormal);
}

// A fade-out after the fade end silences everything from it on, without fade lines.
TEST_F(WaveformDrawingTest, AFadeOutAfterTheFadeEndSilencesTheRest) {
    fItem->SetCuePosition(TCuePositionType::ptCueOut, 6);
    fItem->SetCuePosition(TCuePositionType::ptFadeOut, 7);
    const QImage image = Draw(0.5f, {TWaveformOption::woFadeEnvelope});
    const QColor dimmedCue(0x20 / 3, 0x20 / 3, 0x20 / 3);
    EXPECT_EQ(image.pixelColor(69, 26), cCue);
    EXPECT_EQ(image.pixelColor(70, 26), dimmedCue);
    EXPECT_EQ(image.pixelColor(70, 50), cCue);
}

// The volume envelope cuts the area above and below its curve away.
TEST_F(WaveformDrawingTest, TheEnvelopeFillsWhatItCutsAway) {
    fItem->GetVolumeEnvelope()->AddPoint(5, -6.0206f, QString());
    const QImage image = Draw(1.0f, {TWaveformOption::woVolumeEnvelope});
    const QColor fill(0x80, 0x80, 0x80);
    // At the point the curve is at half height: 25 pixels from the middle.
    EXPECT_EQ(image.pixelColor(40, 5), fill);
    EXPECT_EQ(image.pixelColor(40, 94), fill);
    EXPECT_EQ(image.pixelColor(40, 50), cNormal);
}

// Peaks of another width are refused, leaving only the inactive fill.
TEST_F(WaveformDrawingTest, PeaksOfAnotherWidthAreRefused) {
    QImage image(cWidth, cHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    try {
        DrawWaveform(fInstance, painter, image.rect(), std::vector<float>(cWidth - 1, 0.5f), nullptr,
                     TCuePositionType::ptCueIn, -1, false, -1, 10, 0, fItem, fSkin, {});
        ADD_FAILURE() << "drawn";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Data array length does not match drawing rect size");
    }
    painter.end();
    EXPECT_TRUE(Same(image, Expected([](int, int) { return cInactive; })));
}

TEST(WaveformEnvelopeTest, RowsAndValuesConvertBothWays) {
    const QRect rect(0, 0, 200, 100);
    EXPECT_EQ(EnvelopeValueToOffset(rect, 0), 50);
    EXPECT_EQ(EnvelopeValueToOffset(rect, -999), 0);
    EXPECT_EQ(EnvelopeValueToOffset(rect, 6), 50);
    EXPECT_FLOAT_EQ(OffsetToEnvelopeValue(rect, 0, TEnvelopeDirection::edAbove), 0);
    EXPECT_FLOAT_EQ(OffsetToEnvelopeValue(rect, 99, TEnvelopeDirection::edBelow), LinearToDB(49.0f / 50));
    EXPECT_FLOAT_EQ(OffsetToEnvelopeValue(rect, 50, TEnvelopeDirection::edAbove), -999);
    EXPECT_FLOAT_EQ(OffsetToEnvelopeValue(rect, 99, TEnvelopeDirection::edAbove), -999);
}

} // namespace
