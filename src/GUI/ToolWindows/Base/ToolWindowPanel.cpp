/*
 * Shows a text in its own font and colours and passes left clicks to handlers that may be unset.
 * Both setters store their value and then rebuild the palette from the two stored settings.
 */
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"

#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"

#include <QFontMetrics>
#include <QMouseEvent>

TToolWindowPanel::TToolWindowPanel(QWidget* iParent) : QLabel(iParent) {
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    // The text is cut at the window's edge rather than widening the layout around it.
    setMinimumWidth(1);
    // Ignored makes layouts disregard the label's size hint, which would otherwise grow with the
    // text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TToolWindowPanel::SetFontSettings(const TFontSettings& iFont) {
    fFont = iFont;
    setFont(FontOfSettings(iFont));
    ApplyPalette();
}

void TToolWindowPanel::SetBackgroundColor(TColor iColor) {
    fBackgroundColor = iColor;
    ApplyPalette();
}

void TToolWindowPanel::ApplyPalette() {
    // Starts from the current palette so that only these two roles change.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(fBackgroundColor));
    palette.setColor(QPalette::WindowText, ColorOfTColor(fFont.Color));
    setPalette(palette);
}

int TToolWindowPanel::GetFontHeight() const {
    return QFontMetrics(font()).height();
}

void TToolWindowPanel::mousePressEvent(QMouseEvent* iEvent) {
    QLabel::mousePressEvent(iEvent);
    if (iEvent->button() == Qt::LeftButton && fOnClick)
        fOnClick();
}

void TToolWindowPanel::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    // Qt's inherited handler calls mousePressEvent, so fOnClick runs once more here, before
    // fOnDoubleClick.
    QLabel::mouseDoubleClickEvent(iEvent);
    if (iEvent->button() == Qt::LeftButton && fOnDoubleClick)
        fOnDoubleClick();
}
