/*
 * Checks free drawing functions by painting into small images and reading back the pixels. Fonts
 * differ between systems, so the text tests use tolerances and pixel counts, while the busy
 * indicator is compared exactly. The lightness and stacking tests need no image.
 */
#include "GUI/Controls/DrawingTools.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/GUITestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Each call paints on a fresh white image, so two results differ only through the phase.
QImage BusyIndicator(int iPhase) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawBusyIndicator(painter, QPoint(20, 20), 16, iPhase);
    return image;
}

TEST(DrawingToolsTest, BusyIndicatorTurnsWithItsPhase) {
    EXPECT_EQ(BusyIndicator(12), BusyIndicator(0));
    EXPECT_NE(BusyIndicator(1), BusyIndicator(0));
    // Spoke 0 points right (angle 2 pi) and has grey (phase mod 12) x 12 + 32.
    EXPECT_EQ(BusyIndicator(0).pixelColor(33, 20), QColor(32, 32, 32));
    // The pixel lies 13 to the right of the centre, on spoke 0; phase 5 gives 5 x 12 + 32 = 92.
    EXPECT_EQ(BusyIndicator(5).pixelColor(33, 20), QColor(92, 92, 92));
}

TEST(DrawingToolsTest, ColorLightness) {
    struct {
        TColor Color;
        double Factor;
        TColor Result;
    } const cases[] = {
        {0x0000FF, 0.5, 0x000080}, // red at half lightness
        {0x0000FF, 3, 0xFFFFFF},   // clamped to white
        {0x808080, 0, 0x000000},
        {0x00FF00, 1, 0x00FF00},
    };
    // The three channel differences are added up and may reach 3, which leaves room for rounding:
    // half of 255 is 127.5, while the table expects 128.
    for (const auto& c : cases) {
        const QColor result = ColorOfTColor(AdjustColorLightness(c.Color, c.Factor));
        const QColor expected = ColorOfTColor(c.Result);
        EXPECT_LE(std::abs(result.red() - expected.red()) + std::abs(result.green() - expected.green()) +
                      std::abs(result.blue() - expected.blue()),
                  3)
            << std::hex << c.Color << " x " << c.Factor;
    }
}

TEST(DrawingToolsTest, ZOrdersStackByValueAndLaterEntriesOfEqualValueOnTop) {
    QWidget parent;
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* c = new QWidget(&parent);
    // The null entry is skipped in spite of its high value. a has the lowest value and goes to the
    // bottom; c and b are equal, so b, listed later, ends above c although it was created first.
    ApplyZOrders({{c, 5}, {nullptr, 9}, {a, 1}, {b, 5}});
    const QObjectList children = parent.children(); // bottom to top
    EXPECT_EQ(children, QObjectList({a, c, b}));
}

TEST(DrawingToolsTest, CentredTextStandsInTheMiddle) {
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    DrawTextCentered(painter, QRect(0, 0, 100, 40), QStringLiteral("MMMM"));
    painter.end();
    // Starts out reversed, so that an image without any text fails the check below instead of
    // passing as centred.
    int left = 100, right = -1;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 40; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    // The middle may be off by 2 pixels, since a glyph need not fill its advance width evenly.
    EXPECT_LE(std::abs((left + right) / 2 - 50), 2) << left << ".." << right;
}

TEST(DrawingToolsTest, OutlinedTextIsStrokedAndFilledWithoutABackground) {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::blue);
    // Green with opaque mode would fill the area behind the text if the function left that mode on
    // while drawing. The mode has to be back afterwards, which is checked before the painter ends.
    painter.setBackground(Qt::green);
    painter.setBackgroundMode(Qt::OpaqueMode);
    DrawTextOutlined(painter, 5, 5, QStringLiteral("H"));
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode) << "restored";
    painter.end();
    int red = 0, blue = 0, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. Red and blue have to match exactly, so blended edge
            // pixels don't count; the test for green is looser and also catches shades close to
            // it.
            red += color == QColor(Qt::red);
            blue += color == QColor(Qt::blue);
            green += color.green() > 200 && color.red() < 50;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_EQ(green, 0);
}

} // namespace
