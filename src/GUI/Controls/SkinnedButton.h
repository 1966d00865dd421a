#pragma once

#include "Classes/Object/Types.h"

#include <QAbstractButton>
#include <QFont>

#include <functional>

class TPngImageList;

// Where a skinned button's glyph stands against its caption.
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A flat button that draws itself in the colours a skin gives it: a fill (or a vertical
// gradient to the gradient colour), a one-pixel border, a glyph from an image list and the
// caption. Before each painting it asks its owner for the look of its current state.
class TSkinnedButton : public QAbstractButton {
public:
    explicit TSkinnedButton(QWidget* iParent = nullptr);

    void SetColors(TColor iColor, TColor iBorderColor, TColor iGradientColor, bool iUseGradient);
    TColor GetColor() const { return fColor; }
    TColor GetBorderColor() const { return fBorderColor; }
    // The caption's font and colour, kept apart from the widget's own so that a skin applied
    // while painting does not ask for another painting.
    void SetCaptionFont(const QFont& iFont, TColor iColor);
    const QFont& GetCaptionFont() const { return fCaptionFont; }
    void SetImages(const TPngImageList* iImages) { fImages = iImages; }
    const TPngImageList* GetImages() const { return fImages; }
    // -1: no glyph.
    void SetGlyphIndex(int iIndex) { fGlyphIndex = iIndex; }
    int GetGlyphIndex() const { return fGlyphIndex; }
    void SetLayout(TButtonLayout iLayout) { fLayout = iLayout; }
    void SetShowCaption(bool iValue) { fShowCaption = iValue; }
    bool GetShowCaption() const { return fShowCaption; }
    bool IsMouseOver() const { return underMouse(); }
    // Called before each painting: applies the skin of the current state.
    void SetOnBeforePaint(std::function<void(TSkinnedButton&)> iHandler) {
        fOnBeforePaint = std::move(iHandler);
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void enterEvent(QEnterEvent* iEvent) override;
    void leaveEvent(QEvent* iEvent) override;

private:
    TColor fColor = 0;
    TColor fBorderColor = 0;
    TColor fGradientColor = 0;
    bool fUseGradient = false;
    const TPngImageList* fImages = nullptr;
    int fGlyphIndex = -1;
    TButtonLayout fLayout = TButtonLayout::blGlyphTop;
    bool fShowCaption = true;
    QFont fCaptionFont;
    TColor fCaptionColor = 0;
    std::function<void(TSkinnedButton&)> fOnBeforePaint;
};
