/*
 * Fills a combo box with named colours; each entry has a painted swatch as its icon and the colour
 * as a quint32 in its item data. Selection goes by that data, not by the name: reading takes the
 * current entry's value, and setting looks for an equal one and appends an entry when there is
 * none. Two free functions convert between the packed value, red in the lowest byte, and QColor.
 */
#include "GUI/Controls/ColorBox.h"

#include "Classes/Routines/Translation.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int cSwatchSize = 14;

} // namespace

QColor ColorOfTColor(TColor iColor) {
    // Bits above the low 24 are dropped: 0xF0CAA6 gives red 166, green 202 and blue 240.
    return QColor(int(iColor & 0xFF), int((iColor >> 8) & 0xFF), int((iColor >> 16) & 0xFF));
}

TColor TColorOfColor(const QColor& iColor) {
    return TColor(iColor.red()) | (TColor(iColor.green()) << 8) | (TColor(iColor.blue()) << 16);
}

TColorBox::TColorBox(QWidget* iParent) : QComboBox(iParent) {
    const std::pair<const char*, TColor> colors[] = {
        {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
    };
    for (const auto& [name, color] : colors)
        AddColor(Translate(name), color);
}

void TColorBox::AddExtendedColors() {
    const std::pair<const char*, TColor> colors[] = {
        {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0}};
    for (const auto& [name, color] : colors)
        AddColor(Translate(name), color);
}

void TColorBox::AddColor(const QString& iName, TColor iColor) {
    QPixmap swatch(cSwatchSize, cSwatchSize);
    swatch.fill(ColorOfTColor(iColor));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the - 1.
    painter.drawRect(0, 0, cSwatchSize - 1, cSwatchSize - 1);
    painter.end();
    addItem(QIcon(swatch), iName, QVariant::fromValue<quint32>(iColor));
}

TColor TColorBox::GetSelectedColor() const {
    return currentIndex() < 0 ? TColor(0) : TColor(currentData().value<quint32>());
}

void TColorBox::SetSelectedColor(TColor iColor) {
    // The value is wrapped as quint32, just as AddColor stores it, so that the variants compare
    // equal.
    int index = findData(QVariant::fromValue<quint32>(iColor));
    if (index < 0) {
        AddColor(Translate("Custom"), iColor);
        index = count() - 1;
    }
    setCurrentIndex(index);
}
