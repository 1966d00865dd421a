#pragma once

#include "Classes/Object/Types.h"

#include <QComboBox>

// A drop-down list of colours, each shown as a swatch with its name.
class TColorBox : public QComboBox {
public:
    explicit TColorBox(QWidget* iParent = nullptr);

    // 0x00BBGGRR; a colour not in the list is added as "Custom".
    TColor GetSelectedColor() const;
    void SetSelectedColor(TColor iColor);
    // Appends the four extended colours: money green, sky blue, cream and medium grey.
    void AddExtendedColors();

private:
    void AddColor(const QString& iName, TColor iColor);
};

// The Qt colour of a 0x00BBGGRR value, and back.
QColor ColorOfTColor(TColor iColor);
TColor TColorOfColor(const QColor& iColor);
