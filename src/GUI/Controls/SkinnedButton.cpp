#include "GUI/Controls/SkinnedButton.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/PngImageList.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int cSpacing = 2;

} // namespace

TSkinnedButton::TSkinnedButton(QWidget* iParent) : QAbstractButton(iParent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
}

void TSkinnedButton::SetColors(TColor iColor, TColor iBorderColor, TColor iGradientColor, bool iUseGradient) {
    fColor = iColor;
    fBorderColor = iBorderColor;
    fGradientColor = iGradientColor;
    fUseGradient = iUseGradient;
}

void TSkinnedButton::SetCaptionFont(const QFont& iFont, TColor iColor) {
    fCaptionFont = iFont;
    fCaptionColor = iColor;
}

QSize TSkinnedButton::sizeHint() const {
    const QFontMetrics metrics(fCaptionFont);
    const int glyph = fImages && fGlyphIndex >= 0 ? fImages->GetSize() : 0;
    const int textWidth = fShowCaption ? metrics.horizontalAdvance(text()) : 0;
    const int textHeight = fShowCaption ? metrics.height() : 0;
    return {std::max(glyph, textWidth) + 4 * cSpacing, glyph + textHeight + 4 * cSpacing};
}

void TSkinnedButton::enterEvent(QEnterEvent* iEvent) {
    QAbstractButton::enterEvent(iEvent);
    update();
}

void TSkinnedButton::leaveEvent(QEvent* iEvent) {
    QAbstractButton::leaveEvent(iEvent);
    update();
}

void TSkinnedButton::paintEvent(QPaintEvent*) {
    if (fOnBeforePaint)
        fOnBeforePaint(*this);
    QPainter painter(this);
    const QRect area = rect();
    if (fUseGradient) {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, ColorOfTColor(fColor));
        gradient.setColorAt(1, ColorOfTColor(fGradientColor));
        painter.fillRect(area, gradient);
    } else {
        painter.fillRect(area, ColorOfTColor(fColor));
    }
    painter.setPen(ColorOfTColor(fBorderColor));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (isDown())
        painter.translate(1, 1);

    const bool hasGlyph = fImages && fGlyphIndex >= 0 && fGlyphIndex < fImages->GetCount();
    const QSize glyphSize = hasGlyph ? QSize(fImages->GetSize(), fImages->GetSize()) : QSize();
    const QFontMetrics metrics(fCaptionFont);
    const QString caption = fShowCaption ? text() : QString();
    const QSize textSize =
        caption.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(caption), metrics.height());
    const bool vertical = fLayout == TButtonLayout::blGlyphTop || fLayout == TButtonLayout::blGlyphBottom;
    const int gap = hasGlyph && !caption.isEmpty() ? cSpacing : 0;
    const QSize total = vertical ? QSize(std::max(glyphSize.width(), textSize.width()),
                                         glyphSize.height() + gap + textSize.height())
                                 : QSize(glyphSize.width() + gap + textSize.width(),
                                         std::max(glyphSize.height(), textSize.height()));
    const QPoint origin((area.width() - total.width()) / 2, (area.height() - total.height()) / 2);
    QRect glyphRect, textRect;
    switch (fLayout) {
    case TButtonLayout::blGlyphTop:
        glyphRect =
            QRect(QPoint(origin.x() + (total.width() - glyphSize.width()) / 2, origin.y()), glyphSize);
        textRect = QRect(QPoint(origin.x() + (total.width() - textSize.width()) / 2,
                                origin.y() + glyphSize.height() + gap),
                         textSize);
        break;
    case TButtonLayout::blGlyphBottom:
        textRect = QRect(QPoint(origin.x() + (total.width() - textSize.width()) / 2, origin.y()), textSize);
        glyphRect = QRect(QPoint(origin.x() + (total.width() - glyphSize.width()) / 2,
                                 origin.y() + textSize.height() + gap),
                          glyphSize);
        break;
    case TButtonLayout::blGlyphLeft:
        glyphRect =
            QRect(QPoint(origin.x(), origin.y() + (total.height() - glyphSize.height()) / 2), glyphSize);
        textRect = QRect(QPoint(origin.x() + glyphSize.width() + gap,
                                origin.y() + (total.height() - textSize.height()) / 2),
                         textSize);
        break;
    case TButtonLayout::blGlyphRight:
        textRect = QRect(QPoint(origin.x(), origin.y() + (total.height() - textSize.height()) / 2), textSize);
        glyphRect = QRect(QPoint(origin.x() + textSize.width() + gap,
                                 origin.y() + (total.height() - glyphSize.height()) / 2),
                          glyphSize);
        break;
    }
    if (hasGlyph)
        painter.drawImage(glyphRect, fImages->GetImage(fGlyphIndex));
    if (!caption.isEmpty()) {
        painter.setFont(fCaptionFont);
        painter.setPen(ColorOfTColor(fCaptionColor));
        painter.drawText(textRect, Qt::AlignCenter, caption);
    }
}
