#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <memory>

class QWidget;
class TCartPlayerForm;
class TCartwallSkin;
class TMessageQueue;

// The companion of one tile on a page grid: it owns the tile, its nine resize handles and its
// close button, places them from the cart's cells and turns handle drags into new cells.
class TCartwallItemInfo {
public:
    // Handles 0 to 7 run clockwise from the top-left corner; 8 is the centre, which moves the
    // whole tile and is never shown.
    static constexpr int cHandleCount = 9;
    static constexpr int cMoveHandle = 8;

    // "Invalid item class" for a cart that plays no playlist item.
    TCartwallItemInfo(const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin, const ICartwallItemPtr& iItem,
                      ICartPlayerControlPtr iPlayer, ICartwallPageControlPtr iPage,
                      ICartwallControlPtr iControl, QWidget* iParent);
    ~TCartwallItemInfo();
    TCartwallItemInfo(const TCartwallItemInfo&) = delete;
    TCartwallItemInfo& operator=(const TCartwallItemInfo&) = delete;

    const ICartwallItemPtr& GetItem() const { return fItem; }
    TCartPlayerForm* GetForm() const { return fForm; }
    QWidget* GetHandle(int iIndex) const { return fResizeNodes[std::size_t(iIndex)]; }
    QWidget* GetCloseButton() const { return fCloseButton; }

    // The tile from the cart's cells, then its handles and close button.
    void Resize();
    void SetDesignMode(bool iValue);
    void SetSelected(bool iValue);
    bool GetSelected() const { return fSelected; }

    // A press, move and release of a handle; positions in screen pixels.
    void HandlePressed(int iHandle, QPoint iScreenPos);
    void HandleMoved(int iHandle, QPoint iScreenPos);
    void HandleReleased();

    std::function<void(TCartwallItemInfo&)> OnSelect;
    std::function<void(TCartwallItemInfo&)> OnClose;

private:
    TColor HandleColor() const;

    IInstanceDataPtr fInstance;
    ICartwallControlPtr fCartwallControl;
    ICartwallPageControlPtr fPage;
    ICartPlayerControlPtr fPlayerControl;
    ICartwallItemPtr fItem;
    TCartwallSkin& fSkin;
    QWidget* fParent;
    TCartPlayerForm* fForm = nullptr;
    std::array<QWidget*, cHandleCount> fResizeNodes{};
    QWidget* fCloseButton = nullptr;
    bool fNodePositioning = false;
    QPoint fOldPos;
    QRect fOldBounds;
    bool fDesignMode = false;
    bool fSelected = false;
    std::unique_ptr<TMessageQueue> fMessageQueue;
};

// The cell sizes of a grid of iGridWidth x iGridHeight cells over a panel of iSize pixels.
struct TCartwallCellSize {
    float Width = 1;
    float Height = 1;
};
TCartwallCellSize CartwallCellSize(QSize iSize, int iGridWidth, int iGridHeight);
// The tile of a cart's cells (right and bottom exclusive) with padding iPadding.
QRect CartwallTileRect(const TCartwallRect& iCells, TCartwallCellSize iCell, int iPadding);
