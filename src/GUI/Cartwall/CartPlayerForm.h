#pragma once

#include "GUI/Cartwall/CartwallSkin.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QImage>

#include <array>
#include <functional>

class QMenu;
class QSlider;
class QTimer;
class TCartPlayerDragPanel;

// What the configuration dialog of a cart is given besides the cart.
struct TCartwallItemConfigContext {
    ICartwallControlPtr Control;
    ICartwallPageControlPtr Page;
    IAudioCartwallItemPtr Item;
};

// The tile of one cart on a cartwall page: its number, its title (and artist), a time line
// with the remaining time and status words, a progress bar and an optional volume slider,
// in the colour of its player's state. A click fires the cart through its player.
class TCartPlayerForm : public TBaseInstanceForm {
    ONDALIS_FORM(TCartPlayerForm, TBaseInstanceForm)
public:
    // Asked first on a left press; setting the flag takes the press from the tile.
    using TMouseDownIntercept =
        std::function<void(TCartPlayerForm& iSender, QMouseEvent& iEvent, bool& ioHandled)>;

    TCartPlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                    ICartPlayerControlPtr iPlayer, IAudioCartwallItemPtr iItem, ICartwallPageControlPtr iPage,
                    ICartwallControlPtr iControl);
    ~TCartPlayerForm() override;

    void SetOnMouseDownIntercept(TMouseDownIntercept iEvent) { fOnMouseDownIntercept = std::move(iEvent); }
    // Asked first on every move and release (the page grid drags the tile with them).
    void SetOnMouseDragIntercept(TMouseDownIntercept iEvent) { fOnMouseDragIntercept = std::move(iEvent); }
    const IAudioCartwallItemPtr& GetItem() const { return fItem; }
    const ICartPlayerControlPtr& GetPlayerControl() const { return fPlayerControl; }

    // The number, title and time texts as last updated.
    QString GetIndexText() const { return fCaptions[0]; }
    QString GetTitleText() const { return fCaptions[1]; }
    QString GetTimeText() const { return fCaptions[2]; }
    // The colour of the tile's state.
    TColor GetStateColor() const { return fColor; }
    QSlider* GetVolumeSlider() const { return tbVolume; }
    bool IsProgressBarShown() const { return fProgressBarShown; }
    TCartPlayerDragPanel* GetDragPanel() const { return fDragPanel; }
    // The tile's menu, its entries set for the cart as it is now.
    QMenu* PreparePopupMenu();
    // The icon drawn in place of the title: none when icons are off for the cart or its item
    // has none that loads.
    const QImage& GetIcon();
    int GetIconSize() const { return fIconSize; }

    void UpdateDisplay();
    // The time line and the progress bar, as the timer refreshes them.
    void TimerStep();

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;

private:
    void CreatePopupMenu();
    void UpdateIconCache();
    bool ShowsIcon() const;
    TColor ComputeColor();
    QString ComputeTimeText();
    void LayoutLines();
    void ShowVolume();
    void VolumeMoved(int iPosition);
    void DrawLine(QPainter& iPainter, TCartwallFont iFont, const QRect& iRect, const QString& iText,
                  bool iWrap);
    void Observe(bool iOn);

    ICartwallControlPtr fCartwallControl;
    ICartwallPageControlPtr fCartwallPage;
    ICartPlayerControlPtr fPlayerControl;
    IAudioCartwallItemPtr fItem;
    TCartwallSkin& fSkin;
    TProgressBarOptions fProgressBarOptions;
    std::array<QString, 3> fCaptions;
    TMouseDownIntercept fOnMouseDownIntercept;
    TMouseDownIntercept fOnMouseDragIntercept;
    bool fLeftButtonDown = false;
    QPoint fPressPos;
    TCartPlayerDragPanel* fDragPanel;
    int fIconSize = 0;
    QImage fIconCache;
    bool fIconCacheValid = false;
    QMenu* mnuPopup = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* miClose = nullptr;
    TColor fColor = 0;
    bool fProgressBarShown = false;
    bool fShowingVolume = false;
    // The boxes inside the tile, in tile pixels.
    QRect fMainRect, fIndexRect, fTitleRect, fTimeRect, fProgressRect;

    QSlider* tbVolume;
    QTimer* timTimer;
};
