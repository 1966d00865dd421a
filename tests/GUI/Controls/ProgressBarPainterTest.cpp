/*
 * Draws progress bars into small images and checks them against golden images and by single
 * pixels. Item builds a playlist item with a duration of 100 and the given cues, and Draw paints
 * it for a source that stands at a fixed position, so a picture depends on its arguments and the
 * default colours alone. The last test covers how the colours are read from skin sections.
 */
#include "GUI/Controls/ProgressBarPainter.h"

#include "Classes/FakeAudioSource.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/GoldenImage.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;
using O = TProgressBarOption;

class TBarItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TBarItem, TCueablePlaylistItem, ClassIDAttribute("BarItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

// A playing source of 100 seconds whose position never moves, so repeated drawings can be compared
// pixel by pixel.
class TBarSource final : public TFakeAudioSource {
    ONDALIS_OBJECT(TBarSource, TFakeAudioSource)
public:
    TBarSource(IInstanceDataPtr iInstance, TTimeValue iPosition)
        : TFakeAudioSource(std::move(iInstance)), fPosition(iPosition) {}
    bool IsCueable() override { return true; }
    TTimeValue GetDuration() override { return 100; }
    TTimeValue GetPosition() override { return fPosition; }
    bool GetIsPlaying() override { return true; }

private:
    TTimeValue fPosition;
};

class ProgressBarPainterTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TProgressBarColors fColors = DefaultProgressBarColors();

    std::shared_ptr<TBarItem> Item(std::initializer_list<std::pair<T, double>> iCues) {
        auto item = CreateObject<TBarItem>(fInstance);
        // The same length as the source, so a cue value reads as a percentage of the bar.
        item->SetDuration(100);
        for (const auto& [type, value] : iCues)
            item->SetCuePosition(type, value);
        return item;
    }
    // Leaves a white border of two pixels around the bar, in which anything painted outside the
    // rectangle would show. iItem may be null for the idle bar.
    QImage Draw(const std::shared_ptr<IPlaylistItem>& iItem, double iPosition, TProgressBarOptions iOptions,
                bool iHookMode, int iHeight = 16, bool iBuffered = false) {
        QImage image(100, iHeight + 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawProgressBar(iItem, fInstance, CreateObject<TBarSource>(fInstance, iPosition), painter,
                        QRect(2, 2, 96, iHeight), fColors, iOptions, iHookMode, iBuffered);
        return image;
    }
    QColor At(const QImage& iImage, int iX, int iY) { return iImage.pixelColor(iX, iY); }
};

TEST_F(ProgressBarPainterTest, BarsMatchTheirGoldenImages) {
    // The position is chosen against these markers: 5 lies before the first ramp, 15 between the
    // first and the second, 40 past the last.
    const auto ramps = Item({{T::ptRamp1, 10}, {T::ptRamp2, 20}, {T::ptRamp3, 30}, {T::ptOutro, 80}});
    // The two span cases give the bar a length of 40 - 60 = -20 and of 100 - 100 = 0, for which a
    // played share cannot be computed by division.
    struct {
        const char* Name;
        std::shared_ptr<IPlaylistItem> Item;
        double Position;
        TProgressBarOptions Options;
        bool HookMode;
        int Height;
    } const cases[] = {
        {"ramp", ramps, 5, {O::pboRamp}, false, 16},
        {"split", ramps, 15, {O::pboRamp, O::pboSplit}, false, 17},
        {"nearest", ramps, 15, {O::pboRamp, O::pboNearestRamp}, false, 16},
        {"outro", ramps, 40, {O::pboRamp}, false, 16}, // past the last ramp marker: the normal bar
        {"hook", Item({{T::ptHookIn, 20}, {T::ptHookOut, 60}, {T::ptOutro, 50}}), 30, {}, true, 16},
        {"negative-span", Item({{T::ptHookIn, 60}, {T::ptHookOut, 40}}), 50, {O::pboRamp}, true, 16},
        {"zero-span",
         Item({{T::ptCueIn, 100}, {T::ptRamp1, 100}}),
         50,
         {O::pboRamp, O::pboNearestRamp},
         false,
         16},
        {"idle", nullptr, 0, {}, false, 16},
    };
    for (const auto& c : cases) {
        const QImage image = Draw(c.Item, c.Position, c.Options, c.HookMode, c.Height);
        EXPECT_TRUE(MatchesGoldenImage(image, QStringLiteral("progressbar-") + QString::fromLatin1(c.Name)));
        // The last argument turns buffering on. Its result is compared with the direct drawing, so
        // both have to agree in every pixel.
        EXPECT_EQ(Draw(c.Item, c.Position, c.Options, c.HookMode, c.Height, true), image)
            << c.Name << ": buffered draws the same";
    }
}

TEST_F(ProgressBarPainterTest, GeometryOfTheBars) {
    const QColor border = ColorOfTColor(fColors.Border), elapsed = ColorOfTColor(fColors.Elapsed),
                 remain = ColorOfTColor(fColors.Remain), outro = ColorOfTColor(fColors.Outro);
    // The bar spans x 2 .. 97; its inside x 3 .. 96, 94 pixels for 100 seconds.
    const QImage plain = Draw(Item({{T::ptOutro, 50}}), 25, {O::pboRamp}, false);
    EXPECT_EQ(At(plain, 2, 10), border);
    // The played part covers x 3 .. 25, so 26 is the first pixel of the remaining part.
    EXPECT_EQ(At(plain, 3 + 23 - 1, 10), elapsed) << "trunc(94 x 25 / 100) = 23 pixels played";
    EXPECT_EQ(At(plain, 3 + 23, 10), remain);
    // The outro starts at x 3 + 47 = 50, and x 49 still belongs to the remaining part.
    EXPECT_EQ(At(plain, 3 + 47, 10), outro) << "the outro from trunc(94 x 50 / 100) = 47";
    EXPECT_EQ(At(plain, 3 + 46, 10), remain);
    EXPECT_EQ(At(plain, 1, 10), QColor(Qt::white)) << "nothing outside the rectangle";

    // Split with an odd height of 17 (rows 2 .. 18): the ramp bar takes rows 2 .. 10 and the
    // main bar rows 10 .. 18, sharing row 10.
    const QImage split = Draw(Item({{T::ptRamp1, 50}}), 10, {O::pboRamp, O::pboSplit}, false, 17);
    // Row 10 is the lower border of the ramp bar and the upper border of the main bar at once: 9 +
    // 9 - 1 = 17 rows.
    EXPECT_EQ(At(split, 50, 10), border);
    EXPECT_EQ(At(split, 80, 9), ColorOfTColor(fColors.Ramp1));
    // The main bar has played trunc(94 x 10 / 100) = 9 pixels, so x 80 lies well in the remaining
    // part.
    EXPECT_EQ(At(split, 80, 11), remain);

    // A range of no length draws the bar without a played part or an outro.
    const QImage empty = Draw(Item({{T::ptHookIn, 60}, {T::ptHookOut, 40}, {T::ptOutro, 50}}), 50, {}, true);
    for (int x = 3; x < 97; ++x)
        ASSERT_EQ(At(empty, x, 10), remain) << x;

    // An inverted rectangle draws nothing.
    QImage untouched(20, 20, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    QPainter painter(&untouched);
    // The corners are the wrong way round, which gives a width of 5 - 10 + 1 = -4. Buffering is
    // on, so no buffer of that size may be needed either.
    DrawProgressBar(Item({}), fInstance, CreateObject<TBarSource>(fInstance, 1), painter,
                    QRect(QPoint(10, 10), QPoint(5, 5)), fColors, {}, false, true);
    // Painting ends before the image is read. The pixel at 7, 7 lies between the two corners,
    // where a rectangle put the right way round would have been painted.
    painter.end();
    EXPECT_EQ(untouched.pixelColor(7, 7), QColor(Qt::white));
}

TEST_F(ProgressBarPainterTest, LaterSkinSectionsOverrideEarlierOnesKeyByKey) {
    auto config = std::make_shared<TTestConfiguration>();
    // Player sets both colours and Player0_1 just the remaining one, so one key is overridden and
    // the other has to survive from the earlier section.
    config->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("ProgressBarRemainColor"),
                       0x0000FF);
    config->WriteColor(cSkinCategory, QStringLiteral("Player"), QStringLiteral("ProgressBarOutroColor"),
                       0x00FFFF);
    config->WriteColor(cSkinCategory, QStringLiteral("Player0_1"), QStringLiteral("ProgressBarRemainColor"),
                       0xFF0000);
    // Starts without the defaults, so comparing the whole structure also shows that keys missing
    // from both sections are taken from fColors.
    TProgressBarColors colors;
    LoadProgressBarColorsEx(*config, cSkinCategory, {QStringLiteral("Player"), QStringLiteral("Player0_1")},
                            colors, fColors);
    TProgressBarColors expected = fColors;
    expected.Remain = 0xFF0000;
    expected.Outro = 0x00FFFF;
    EXPECT_EQ(colors, expected);
}

} // namespace
