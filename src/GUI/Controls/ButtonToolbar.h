#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Object/EnumKeys.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/SkinnedButton.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

enum class TToolbarButtonAlign { tbaLeft, tbaRight };

// How one button of a toolbar is laid out; the defaults are those of a plain button.
struct TToolbarButtonDescription {
    QString Caption; // caption and hint; empty: the value's key
    TToolbarButtonAlign Align = TToolbarButtonAlign::tbaLeft;
    int Width = -1; // the panel's width; -1: the toolbar's default width
    int MarginLeft = 0;
    int MarginRight = 0;
    bool NoImage = false;
    bool ShowCaption = false; // shown even when the toolbar shows no captions
    bool PanelOnly = false;   // the button is hidden; its panel hosts other controls
    bool DoubleBuffered = false;
    bool FillWidth = false; // a left-aligned panel that takes the width the others leave free
};

// The toolbar of an enumeration: one button per value, in ordinal order. An enumeration
// gives it through a function `ToolbarDescriptionOf(T)` beside its declaration.
struct TToolbarDescription {
    QString ImagePrefix; // glyphs "toolbar_" + prefix + "_" + lower-case key
    int ImageSize = 16;
    int DefaultWidth = -1; // -1: the host's height x 1.2
    int FontSize = 8;
    bool ShowCaptions = true;
    TButtonLayout Layout = TButtonLayout::blGlyphTop;
    bool FullWidth = false;
    // By ordinal; values beyond the list are plain buttons.
    std::vector<TToolbarButtonDescription> Buttons;
};

// The toolbar of skinned buttons on a host panel, by ordinal; TALButtonToolbarController
// gives it the enumeration's type. Each button sits on a panel of its own, aligned left or
// right; the panels follow the host's size.
class TButtonToolbar : public QObject {
public:
    TButtonToolbar(QWidget* iPanel, const TEnumInfo& iType, const TToolbarDescription& iDescription);
    ~TButtonToolbar() override;

    int ButtonCount() const { return int(fButtons.size()); }
    bool GetEnabled(int iButton) const;
    void SetEnabled(int iButton, bool iValue);
    bool GetActive(int iButton) const { return At(iButton).Active; }
    void SetActive(int iButton, bool iValue);
    bool GetVisible(int iButton) const;
    void SetVisible(int iButton, bool iValue);
    QMenu* GetPopupMenu(int iButton) const { return At(iButton).PopupMenu; }
    void SetPopupMenu(int iButton, QMenu* iMenu) { At(iButton).PopupMenu = iMenu; }
    TSkinnedButton* GetButton(int iButton) const { return At(iButton).Button; }
    QWidget* GetButtonPanel(int iButton) const { return At(iButton).Panel; }
    TALButtonSkin& GetSkin(int iButton) { return *At(iButton).Skin; }
    TALButtonSkin& GetDefaultSkin() { return fDefaultSkin; }
    bool GetFullWidth() const { return fFullWidth; }
    void SetFullWidth(bool iValue);
    // "Height", "FullWidth" and per button key K: K + "ButtonVisible", "ButtonMarginLeft",
    // "ButtonMarginRight", "ButtonMarginTop", "ButtonMarginBottom", "ButtonWidth",
    // "ButtonCaption". A negative margin raises ERangeError.
    void LoadSkin(IConfiguration& iConfig, const QStringList& iSections);
    // Places the panels: left ones from the left edge in value order, right ones ending at the
    // right edge in value order; in full-width mode they share the host's width.
    void Arrange();

    // Raised with the ordinal of a button without a popup menu when it is clicked.
    std::function<void(TButtonToolbar& iSender, int iButton)> fOnButtonClick;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    struct TButtonInfo {
        int Value = 0;
        QString Key;
        bool NoImage = false;
        bool Active = false;
        TSkinnedButton* Button = nullptr;
        QWidget* Panel = nullptr;
        std::unique_ptr<TALButtonSkin> Skin;
        QString DefaultCaption;
        QMenu* PopupMenu = nullptr;
        TToolbarButtonAlign Align = TToolbarButtonAlign::tbaLeft;
        QMargins Margins;
        bool FillWidth = false;
    };
    TButtonInfo& At(int iButton);
    const TButtonInfo& At(int iButton) const;
    void Clicked(int iButton);

    QWidget* fPanel;
    std::vector<TButtonInfo> fButtons;
    bool fFullWidth = false;
    bool fShowCaptions = true;
    int fDefaultWidth = 0;
    TALButtonSkin fDefaultSkin;
    const TPngImageList* fEnabledImages = nullptr;
    const TPngImageList* fDisabledImages = nullptr;
};

template <KeyedEnum T>
class TALButtonToolbarController : public TButtonToolbar {
public:
    explicit TALButtonToolbarController(QWidget* iPanel)
        : TButtonToolbar(iPanel, *EnumType<T>(), ToolbarDescriptionOf(T{})) {}

    bool GetEnabled(T iValue) const { return TButtonToolbar::GetEnabled(int(iValue)); }
    void SetEnabled(T iValue, bool iFlag) { TButtonToolbar::SetEnabled(int(iValue), iFlag); }
    bool GetActive(T iValue) const { return TButtonToolbar::GetActive(int(iValue)); }
    void SetActive(T iValue, bool iFlag) { TButtonToolbar::SetActive(int(iValue), iFlag); }
    bool GetVisible(T iValue) const { return TButtonToolbar::GetVisible(int(iValue)); }
    void SetVisible(T iValue, bool iFlag) { TButtonToolbar::SetVisible(int(iValue), iFlag); }
    QMenu* GetPopupMenu(T iValue) const { return TButtonToolbar::GetPopupMenu(int(iValue)); }
    void SetPopupMenu(T iValue, QMenu* iMenu) { TButtonToolbar::SetPopupMenu(int(iValue), iMenu); }
    TSkinnedButton* GetButton(T iValue) const { return TButtonToolbar::GetButton(int(iValue)); }
    QWidget* GetButtonPanel(T iValue) const { return TButtonToolbar::GetButtonPanel(int(iValue)); }
    TALButtonSkin& GetSkin(T iValue) { return TButtonToolbar::GetSkin(int(iValue)); }
    void SetOnButtonClick(std::function<void(TButtonToolbar& iSender, T iValue)> iHandler) {
        fOnButtonClick = [handler = std::move(iHandler)](TButtonToolbar& iSender, int iButton) {
            handler(iSender, T(iButton));
        };
    }
};
