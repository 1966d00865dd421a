#pragma once

#include "Classes/Object/Types.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class QWidget;

// Twelve spokes around iCentre from iSize / 2 to iSize out, in greys from dark to light;
// each next phase turns the dark spoke on by one (phase 12 looks as phase 0).
void DrawBusyIndicator(QPainter& iPainter, QPoint iCentre, int iSize, int iPhase);
// The text with its top-left corner where it stands centred in the rectangle.
void DrawTextCentered(QPainter& iPainter, const QRect& iRect, const QString& iText);
// The text as an outline in the painter's pen filled with its brush, its top-left corner at
// (iX, iY), without a background.
void DrawTextOutlined(QPainter& iPainter, int iX, int iY, const QString& iText);
// The colour with its HSL lightness multiplied by iFactor (kept within 0 .. 1).
TColor AdjustColorLightness(TColor iColor, double iFactor);

// A control and the z-order it is to take.
struct TControlAndInteger {
    QWidget* Control = nullptr;
    int Value = 0;
};
using TControlAndIntegerArray = std::vector<TControlAndInteger>;
// Stacks the controls so that a larger value lies above a smaller one; of equal values the
// later entry lies on top. Entries without a control are skipped.
void ApplyZOrders(const TControlAndIntegerArray& iItems);
