/*
 * Stateless helpers that paint with the caller's painter, shift a colour's lightness or restack
 * controls. Text is measured and drawn in the font already set on the painter. DrawBusyIndicator
 * leaves its last pen on the painter.
 */
#include "GUI/Controls/DrawingTools.h"

#include "GUI/Controls/ColorBox.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

void DrawBusyIndicator(QPainter& iPainter, QPoint iCentre, int iSize, int iPhase) {
    const int penWidth = std::max(1, iSize / 6);
    // A negative phase would make the remainder below negative, so it counts as 0.
    const int phase = std::max(0, iPhase);
    const auto round = [](double iValue) { return int(std::nearbyint(iValue)); }; // ties to even
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Greys run from 32 to 11 * 12 + 32 = 164. At phase 0 spoke 0 is the darkest, at phase 1
        // spoke 11 is: (1 + 11) % 12 = 0.
        const int grey = ((phase + spoke) % 12) * 12 + 32;
        iPainter.setPen(QPen(QColor(grey, grey, grey), penWidth));
        // Spoke 0 points right. The angle falls as the spoke number rises and y grows downwards,
        // so spoke 3 points up, and the dark spoke moves clockwise from phase to phase.
        const double angle = double(12 - spoke) / 12.0 * 2.0 * std::numbers::pi;
        const double cosine = std::cos(angle), sine = std::sin(angle);
        iPainter.drawLine(
            QPoint(iCentre.x() + round(iSize / 2.0 * cosine), iCentre.y() + round(iSize / 2.0 * sine)),
            QPoint(iCentre.x() + round(iSize * cosine), iCentre.y() + round(iSize * sine)));
    }
}

void DrawTextCentered(QPainter& iPainter, const QRect& iRect, const QString& iText) {
    const QFontMetrics metrics(iPainter.font());
    const int width = metrics.horizontalAdvance(iText);
    const int height = metrics.height();
    // Text wider than the rectangle sticks out equally on both sides: 120 in a width of 100 starts
    // at -10.
    const int left = iRect.left() + (iRect.width() - width) / 2;
    const int top = iRect.top() + (iRect.height() - height) / 2;
    iPainter.drawText(QRect(left, top, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      iText);
}

void DrawTextOutlined(QPainter& iPainter, int iX, int iY, const QString& iText) {
    const Qt::BGMode mode = iPainter.backgroundMode();
    iPainter.setBackgroundMode(Qt::TransparentMode);
    QPainterPath path;
    // addText wants the baseline, so the ascent is added to make iY the top of the text.
    path.addText(QPointF(iX, iY + QFontMetrics(iPainter.font()).ascent()), iPainter.font(), iText);
    iPainter.drawPath(path);
    iPainter.setBackgroundMode(mode);
}

TColor AdjustColorLightness(TColor iColor, double iFactor) {
    const QColor color = ColorOfTColor(iColor);
    float hue = 0, saturation = 0, lightness = 0;
    color.getHslF(&hue, &saturation, &lightness);
    const float adjusted = std::clamp(float(lightness * iFactor), 0.0f, 1.0f);
    return TColorOfColor(QColor::fromHslF(hue, saturation, adjusted));
}

void ApplyZOrders(const TControlAndIntegerArray& iItems) {
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < iItems.size(); ++index)
        if (iItems[index].Control)
            order.push_back(index);
    // Each raise puts a control above its siblings, so the highest value has to come last. Values
    // 5, 1, 5 are raised in the order of entries 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t iA, std::size_t iB) { return iItems[iA].Value < iItems[iB].Value; });
    for (std::size_t index : order)
        iItems[index].Control->raise();
}
