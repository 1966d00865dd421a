/*
 * Converts between a cart's cell rectangle and the pixels of its tile, in both directions. A press
 * stores the starting point and bounds, each move turns the dragged edges into cells and gives
 * them to the page, and a release ends the grab. The layout then runs from the item's own
 * rectangle, not from the mouse, so the tile snaps to whole cells. The same layout runs when the
 * item's message queue reports a changed rectangle, so moves made elsewhere show up too. Tile,
 * handles and close button are siblings on one panel, which makes their stacking order matter.
 */
#include "GUI/Cartwall/CartwallItemInfo.h"

#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "GUI/Cartwall/CartPlayerForm.h"
#include "GUI/Controls/ColorBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// One resize handle: a small filled square that hands its mouse to its tile's companion.
class TCartwallResizeNode final : public QWidget {
public:
    TCartwallResizeNode(QWidget* iParent, TCartwallItemInfo& iOwner, int iIndex)
        : QWidget(iParent), fOwner(iOwner), fIndex(iIndex) {
        // A plain QWidget paints no background by itself; without this the palette colour from
        // SetColor would not show.
        setAutoFillBackground(true);
    }
    void SetColor(TColor iColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ColorOfTColor(iColor));
        setPalette(palette);
    }

protected:
    void mousePressEvent(QMouseEvent* iEvent) override {
        // The press's implicit grab sends the moves and the release here.
        fOwner.HandlePressed(fIndex, iEvent->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* iEvent) override {
        fOwner.HandleMoved(fIndex, iEvent->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { fOwner.HandleReleased(); }

private:
    // The owner deletes its nodes in its destructor, so this reference stays valid as long as the
    // node exists.
    TCartwallItemInfo& fOwner;
    int fIndex;
};

// Position and behaviour of one handle. The steps count half tile widths and heights from the
// top-left corner, and the flags pick the edges HandleMoved takes from the mouse.
struct THandleShape {
    int XStep; // 0 = left edge, 1 = middle, 2 = right edge
    int YStep;
    Qt::CursorShape Cursor;
    bool Left, Top, Right, Bottom; // the edges that follow the mouse
};

// The index is the handle number, so the order must match the numbering in the header. The last
// entry has no edge flags because HandleMoved shifts all four edges for the centre handle in a
// branch of its own.
constexpr std::array<THandleShape, TCartwallItemInfo::cHandleCount> cHandles{{
    {0, 0, Qt::SizeFDiagCursor, true, true, false, false},
    {1, 0, Qt::SizeVerCursor, false, true, false, false},
    {2, 0, Qt::SizeBDiagCursor, false, true, true, false},
    {2, 1, Qt::SizeHorCursor, false, false, true, false},
    {2, 2, Qt::SizeFDiagCursor, false, false, true, true},
    {1, 2, Qt::SizeVerCursor, false, false, false, true},
    {0, 2, Qt::SizeBDiagCursor, true, false, false, true},
    {0, 1, Qt::SizeHorCursor, true, false, false, false},
    {1, 1, Qt::SizeAllCursor, false, false, false, false},
}};

constexpr int cHandleSize = 5;
constexpr int cMoveHandleSize = 8;
constexpr int cCloseButtonSize = 20;

int Round(double iValue) {
    return int(std::nearbyint(iValue)); // halves to even
}

// The lower bound first, then the upper one: the upper wins when they cross.
int Limit(int iValue, int iLow, int iHigh) {
    return std::min(std::max(iValue, iLow), iHigh);
}

} // namespace

// A grid size of zero or less counts as one cell, which avoids a division by zero. A panel of 800
// x 600 with 5 x 4 cells gives 160 x 150.
TCartwallCellSize CartwallCellSize(QSize iSize, int iGridWidth, int iGridHeight) {
    return {float(iSize.width()) / float(std::max(1, iGridWidth)),
            float(iSize.height()) / float(std::max(1, iGridHeight))};
}

// The size is rounded from the span, not from the difference of two rounded edges. With cells
// 100.5 wide, padding 2, Left 1 and Right 3, the tile starts at 2 + 100 = 102 (100.5 rounds to the
// even 100) and is 201 - 4 = 197 wide.
QRect CartwallTileRect(const TCartwallRect& iCells, TCartwallCellSize iCell, int iPadding) {
    return QRect(iPadding + Round(double(iCells.Left) * iCell.Width),
                 iPadding + Round(double(iCells.Top) * iCell.Height),
                 Round(double(iCell.Width) * (iCells.Right - iCells.Left)) - 2 * iPadding,
                 Round(double(iCell.Height) * (iCells.Bottom - iCells.Top)) - 2 * iPadding);
}

TCartwallItemInfo::TCartwallItemInfo(const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                                     const ICartwallItemPtr& iItem, ICartPlayerControlPtr iPlayer,
                                     ICartwallPageControlPtr iPage, ICartwallControlPtr iControl,
                                     QWidget* iParent)
    : fInstance(iInstance), fCartwallControl(std::move(iControl)), fPage(std::move(iPage)),
      fPlayerControl(std::move(iPlayer)), fItem(iItem), fSkin(iSkin), fParent(iParent) {
    // Checked before any widget exists: the destructor does not run when a constructor throws, so
    // widgets made earlier would be left on the panel.
    const auto audio = std::dynamic_pointer_cast<IAudioCartwallItem>(iItem);
    if (!audio)
        throw Exception(QStringLiteral("Invalid item class"));
    fForm = CreateInstanceForm<TCartPlayerForm>(nullptr, fInstance, fSkin, fPlayerControl, audio, fPage,
                                                fCartwallControl);
    // Qt::Widget makes the form a child lying on the panel instead of a window of its own.
    // Reparenting can hide a widget, hence the show() further down.
    fForm->setParent(iParent, Qt::Widget);
    fForm->SetOnMouseDownIntercept([this](TCartPlayerForm&, QMouseEvent& iEvent, bool& ioHandled) {
        // In design mode a press on the tile grabs it to move it and never fires the cart.
        if (!fDesignMode)
            return;
        ioHandled = true;
        HandlePressed(cMoveHandle, iEvent.globalPosition().toPoint());
    });
    // The tile keeps the mouse from its press to its release, so the move goes through it.
    fForm->SetOnMouseDragIntercept([this](TCartPlayerForm&, QMouseEvent& iEvent, bool& ioHandled) {
        // Without a grab the event is left to the tile, so outside design mode a drag on it keeps
        // its normal meaning.
        if (!fNodePositioning)
            return;
        ioHandled = true;
        if (iEvent.type() == QEvent::MouseButtonRelease)
            HandleReleased();
        else
            HandleMoved(cMoveHandle, iEvent.globalPosition().toPoint());
    });
    fForm->show();
    for (int i = 0; i < cHandleCount; ++i) {
        // The nodes are children of the panel, not of the tile, so they can stick out over the
        // tile's edge and are placed in panel coordinates.
        auto* node = new TCartwallResizeNode(iParent, *this, i);
        const int size = i == cMoveHandle ? cMoveHandleSize : cHandleSize;
        node->resize(size, size);
        node->setCursor(cHandles[std::size_t(i)].Cursor);
        node->SetColor(HandleColor());
        node->hide();
        fResizeNodes[std::size_t(i)] = node;
    }
    auto* close = new QPushButton(iParent);
    close->setText(QStringLiteral("\u00D7"));
    close->setToolTip(QStringLiteral("Close"));
    close->resize(cCloseButtonSize, cCloseButtonSize);
    close->hide();
    QObject::connect(close, &QPushButton::clicked, [this] {
        if (OnClose)
            OnClose(*this);
    });
    fCloseButton = close;
    // The queue and its handler are ready before the item gets the handle, so no change can arrive
    // without a receiver.
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TCartwallItemInfo"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) {
        // The first data value is a set of change flags; changes that leave the rectangle alone
        // cause no new layout.
        if (iMessage->GetMessageType() == QLatin1String("CARTWALLITEM_CHANGE") &&
            iMessage->GetDataCount() > 0 && (iMessage->GetData(0).toUInt() & cdCIRect))
            Resize();
    });
    fItem->AddObserver(fMessageQueue->GetHandle());
    Resize();
}

// The observer has to be removed while the queue still exists, since its handle is needed for
// that. The queue goes before the widgets, so no late message can run Resize on deleted ones. The
// widgets are deleted by hand because their parent, the panel, lives on when a single cart is
// removed.
TCartwallItemInfo::~TCartwallItemInfo() {
    fItem->RemoveObserver(fMessageQueue->GetHandle());
    fMessageQueue.reset();
    for (QWidget* node : fResizeNodes)
        delete node;
    delete fCloseButton;
    delete fForm;
}

TColor TCartwallItemInfo::HandleColor() const {
    return fSkin.Colors[std::size_t(fSelected ? TCartwallColor::ccResizeNodeActive
                                              : TCartwallColor::ccResizeNodeInactive)];
}

// Reads panel size, grid and padding afresh on each call, so it can be repeated at any time and
// depends on no earlier layout.
void TCartwallItemInfo::Resize() {
    const TCartwallCellSize cell = CartwallCellSize(fParent->size(), fCartwallControl->GetGridWidth(),
                                                    fCartwallControl->GetGridHeight());
    const QRect tile = CartwallTileRect(fItem->GetRect(), cell, fCartwallControl->GetPadding());
    fForm->setGeometry(tile);
    for (int i = 0; i < cHandleCount; ++i) {
        const THandleShape& shape = cHandles[std::size_t(i)];
        if (i == cMoveHandle) {
            // Half of cMoveHandleSize, which centres the 8 pixel square on the tile's middle.
            fResizeNodes[std::size_t(i)]->move(tile.left() + tile.width() / 2 - 4,
                                               tile.top() + tile.height() / 2 - 4);
            continue;
        }
        // Multiplying before halving keeps the far edge exact: for a width of 197, step 1 gives 98
        // and step 2 gives 197, where halving first would give 196.
        const int x = tile.left() + shape.XStep * tile.width() / 2;
        const int y = tile.top() + shape.YStep * tile.height() / 2;
        // Two pixels back centres the 5 pixel square on the edge point; this offset has to follow
        // cHandleSize.
        fResizeNodes[std::size_t(i)]->move(x - 2, y - 2);
        fResizeNodes[std::size_t(i)]->raise();
    }
    // The button's 20 pixels plus a margin of 4, so it ends 4 pixels before the tile's right edge.
    fCloseButton->move(tile.left() + tile.width() - 24, tile.top() + 4);
    fCloseButton->raise();
}

void TCartwallItemInfo::SetDesignMode(bool iValue) {
    fDesignMode = iValue;
    // Stops before the centre handle, which stays hidden; a press on the tile itself does its
    // work.
    for (int i = 0; i < cMoveHandle; ++i)
        fResizeNodes[std::size_t(i)]->setVisible(iValue);
    fCloseButton->setVisible(iValue);
}

void TCartwallItemInfo::SetSelected(bool iValue) {
    if (fSelected == iValue)
        return;
    fSelected = iValue;
    for (QWidget* node : fResizeNodes)
        static_cast<TCartwallResizeNode*>(node)->SetColor(HandleColor());
}

// The handle number is not needed here, as each move brings it again. The start is stored before
// OnSelect runs, so the callback already finds the grab in place.
void TCartwallItemInfo::HandlePressed(int, QPoint iScreenPos) {
    fNodePositioning = true;
    fOldPos = iScreenPos;
    fOldBounds = fForm->geometry();
    if (OnSelect)
        OnSelect(*this);
}

void TCartwallItemInfo::HandleReleased() {
    fNodePositioning = false;
}

// Does nothing unless a press came first. An edge that does not follow the mouse keeps its place
// from the tile's current geometry.
void TCartwallItemInfo::HandleMoved(int iHandle, QPoint iScreenPos) {
    if (!fNodePositioning || iHandle < 0 || iHandle >= cHandleCount)
        return;
    const int gridWidth = std::max(1, fCartwallControl->GetGridWidth());
    const int gridHeight = std::max(1, fCartwallControl->GetGridHeight());
    const int padding = fCartwallControl->GetPadding();
    const TCartwallCellSize cell = CartwallCellSize(fParent->size(), gridWidth, gridHeight);
    const QPoint p = fParent->mapFromGlobal(iScreenPos);
    const QRect bounds = fForm->geometry();
    int left = bounds.left();
    int top = bounds.top();
    // Left plus width, because QRect::right() is one pixel less.
    int right = bounds.left() + bounds.width();
    int bottom = bounds.top() + bounds.height();
    const THandleShape& shape = cHandles[std::size_t(iHandle)];
    if (iHandle == cMoveHandle) {
        // Measured from the press, not from the previous move. The tile snaps back to cells after
        // each move, so small steps added to its current place would be lost. With cells of 100
        // pixels, a shift of 40 stays put and one of 60 moves a cell.
        const QPoint moved = iScreenPos - fOldPos;
        left = fOldBounds.left() + moved.x();
        right = fOldBounds.left() + fOldBounds.width() + moved.x();
        top = fOldBounds.top() + moved.y();
        bottom = fOldBounds.top() + fOldBounds.height() + moved.y();
    } else {
        if (shape.Left)
            left = p.x();
        if (shape.Right)
            right = p.x();
        if (shape.Top)
            top = p.y();
        if (shape.Bottom)
            bottom = p.y();
    }
    TCartwallRect cells;
    {
        // Keeps width and height consistent with each other; the block ends the lock before the
        // page is called.
        TUpdateObject::TReadLocker lock(*fItem);
        const int width = fItem->GetWidth();
        const int height = fItem->GetHeight();
        // A moved tile must fit with its whole width: 10 columns and a width of 3 allow column 7
        // at most. A resized one may start in the last column, 9.
        const int maxLeft = iHandle == cMoveHandle ? gridWidth - width : gridWidth - 1;
        const int maxTop = iHandle == cMoveHandle ? gridHeight - height : gridHeight - 1;
        cells.Left = Limit(Round((left - padding) / double(cell.Width)), 0, maxLeft);
        cells.Top = Limit(Round((top - padding) / double(cell.Height)), 0, maxTop);
        // Adding the padding on both sides undoes CartwallTileRect: a tile 197 wide with padding 2
        // gives 201 / 100.5 = 2 cells.
        cells.Right =
            cells.Left +
            Limit(Round((right - left + 2 * padding) / double(cell.Width)), 1, gridWidth - cells.Left) - 1;
        cells.Bottom =
            cells.Top +
            Limit(Round((bottom - top + 2 * padding) / double(cell.Height)), 1, gridHeight - cells.Top) - 1;
    }
    fPage->PositionItem(fItem, cells);
    // Lays out from what the item holds after the call, whatever cells were asked for.
    Resize();
}
