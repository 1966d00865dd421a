#pragma once

#include "Classes/Config/FontSettings.h"

#include <QLabel>

#include <functional>

// The line of text of a text tool window: its own font, colour and alignment on a
// background of its own, and a left click handed to the window.
class TToolWindowPanel final : public QLabel {
public:
    explicit TToolWindowPanel(QWidget* iParent);

    const TFontSettings& GetFontSettings() const { return fFont; }
    void SetFontSettings(const TFontSettings& iFont);
    TColor GetBackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(TColor iColor);
    void SetOnClick(std::function<void()> iHandler) { fOnClick = std::move(iHandler); }
    // After the click that a double-click's second press also is.
    void SetOnDoubleClick(std::function<void()> iHandler) { fOnDoubleClick = std::move(iHandler); }
    // The height in pixels of a line of the panel's font.
    int GetFontHeight() const;

protected:
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    void ApplyPalette();

    TFontSettings fFont;
    TColor fBackgroundColor = 0;
    std::function<void()> fOnClick;
    std::function<void()> fOnDoubleClick;
};
