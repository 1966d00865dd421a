#pragma once

#include "GUI/Forms/BaseInstanceForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <functional>
#include <memory>
#include <vector>

class TCartwallItemInfo;
class TCartwallSkin;
class TCartwallGridPanel;
class TPlaylistDropTarget;

// One cartwall page as a grid of cells with a tile per cart. In design mode the tiles get
// handles to move and resize them and a close button, and the grid shows its lines and
// cell numbers.
class TCartwallPageForm : public TBaseInstanceForm {
    ONDALIS_FORM(TCartwallPageForm, TBaseInstanceForm)
public:
    TCartwallPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                      ICartwallPageControlPtr iPage, ICartwallControlPtr iControl);
    ~TCartwallPageForm() override;

    const ICartwallPageControlPtr& GetPageControl() const { return fPageControl; }
    QWidget* GetItemsPanel() const;
    int ItemInfoCount() const { return int(fCurrentItems.size()); }
    TCartwallItemInfo* ItemInfo(int iIndex) const { return fCurrentItems[std::size_t(iIndex)].get(); }
    TCartwallItemInfo* GetSelectedItemInfo() const { return fSelectedItemInfo; }

    void ForceResize();
    bool GetDesignMode() const { return fDesignMode; }
    void SetDesignMode(bool iValue);
    void UpdateControls();
    // The cell of a point of the panel; not clamped to the grid.
    QPoint ClientToGrid(QPoint iPoint) const;
    TCartwallItemInfo* GetItemInfoAtGridPoint(QPoint iCell) const;
    // A copy of the items as carts from the cell under the screen point on; the first may
    // replace the cart there.
    void AudioItemsDroppedAt(QPoint iScreenPoint, const IPlaylistPtr& iPlaylist);
    void AudioItemsDropped(const IPlaylistPtr& iPlaylist);
    void SyncItems();
    // Made at the first show: drops from other programs.
    TPlaylistDropTarget* GetDropTarget() const { return fDropTarget; }

    std::function<void()> OnToggleDesignMode;
    std::function<void()> OnSelectionChange;

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;

private:
    friend class TCartwallGridPanel;
    void PaintGrid(QPainter& iPainter);
    void SelectItemInfo(TCartwallItemInfo* iInfo);
    void CloseItemInfo(TCartwallItemInfo& iInfo);
    bool CanDropAt(QPoint iScreenPoint, const IPlaylistPtr& iItems, const QObject* iSource) const;

    ICartwallControlPtr fCartwallControl;
    ICartwallPageControlPtr fPageControl;
    TCartwallSkin& fSkin;
    std::vector<std::unique_ptr<TCartwallItemInfo>> fCurrentItems;
    TCartwallItemInfo* fSelectedItemInfo = nullptr;
    bool fDesignMode = false;
    bool fFirstShow = true;
    TCartwallGridPanel* pnlItems;
    TPlaylistDropTarget* fDropTarget = nullptr;
};
