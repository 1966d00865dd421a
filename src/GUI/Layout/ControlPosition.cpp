/*
 * Makes nine small widgets on the main window as handles of a part and turns mouse events on them
 * into a new geometry for it. Each handle carries its number as a property, which the event filter
 * reads: a press starts a drag, moves go to Drag, the release ends it. Drag changes the part, lets
 * PositionNodes bring the handles after it and then calls OnResize. Handles count clockwise from 0
 * at the top left to 7 at the left, with 8 in the centre; the cursors, the edges and the placing
 * all depend on this order.
 */
#include "GUI/Layout/ControlPosition.h"

#include <QMouseEvent>

namespace {

constexpr int cNodeSize = 5;
constexpr int cMoveNodeSize = 8;
constexpr int cMoveNode = 8;

// Which edges each handle drags: left, top, right, bottom.
struct TNodeEdges {
    bool Left, Top, Right, Bottom;
};
// Indexed by handle number: 0 drags left and top, 3 only the right edge. The centre handle has no
// entry, so Drag must deal with it before reading this table.
constexpr TNodeEdges cEdges[] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
    {true, false, false, true},  {true, false, false, false},
};

Qt::CursorShape NodeCursor(int iNode) {
    static constexpr Qt::CursorShape cCursors[] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
        Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeAllCursor};
    return cCursors[iNode];
}

void Paint(QWidget* iNode, const QColor& iColor) {
    QPalette palette = iNode->palette();
    palette.setColor(QPalette::Window, iColor);
    iNode->setPalette(palette);
}

} // namespace

TControlPosition::TControlPosition(QWidget* iControl, QWidget* iParent, bool iOriginalDetached)
    : fControl(iControl), fParent(iParent) {
    // The handle pointers stay null here, and the other methods test for that.
    if (iOriginalDetached || !iParent)
        return;
    for (int i = 0; i < cNodeCount; ++i) {
        auto* node = new QWidget(iParent);
        const int size = i == cMoveNode ? cMoveNodeSize : cNodeSize;
        node->resize(size, size);
        node->setAutoFillBackground(true);
        Paint(node, Qt::black);
        node->setCursor(NodeCursor(i));
        node->setProperty("ondalisNode", i);
        node->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        node->show();
        node->raise();
        fNodes[std::size_t(i)] = node;
    }
    PositionNodes();
}

TControlPosition::~TControlPosition() {
    // A handle that went with the main window has left a null pointer, for which delete does
    // nothing.
    for (const QPointer<QWidget>& node : fNodes)
        delete node.data();
}

QWidget* TControlPosition::GetResizeNode(int iIndex) const {
    // An index outside 0 to 8 makes at() throw.
    return fNodes.at(std::size_t(iIndex));
}

void TControlPosition::PositionNodes() {
    if (!fControl || !fParent || !fNodes[0])
        return;
    const QWidget* owner = fControl->parentWidget();
    const QRect bounds = fControl->geometry();
    const auto place = [&](int iNode, int iX, int iY) {
        // The part's geometry is in its own parent's coordinates and the handles are in the main
        // window's, so the point goes by way of global coordinates. A part without a parent has
        // global ones already.
        const QPoint global = owner ? owner->mapToGlobal(QPoint(iX, iY)) : QPoint(iX, iY);
        fNodes[std::size_t(iNode)]->move(fParent->mapFromGlobal(global));
    };
    const int l = bounds.x();
    const int t = bounds.y();
    // Right and bottom lie one past the last pixel. With x 10 and width 100, r is 110; the handle
    // of 5 pixels is placed at 108 and covers 108 to 112, centred on the edge. The centre handle
    // of 8 pixels is shifted by 4 instead.
    const int r = l + bounds.width();
    const int b = t + bounds.height();
    const int x = l + bounds.width() / 2;
    const int y = t + bounds.height() / 2;
    place(0, l - 2, t - 2);
    place(1, x - 2, t - 2);
    place(2, r - 2, t - 2);
    place(3, r - 2, y - 2);
    place(4, r - 2, b - 2);
    place(5, x - 2, b - 2);
    place(6, l - 2, b - 2);
    place(7, l - 2, y - 2);
    place(8, x - 4, y - 4);
}

void TControlPosition::SetVisible(bool iVisible) {
    for (const QPointer<QWidget>& node : fNodes)
        if (node)
            node->setVisible(iVisible);
}

void TControlPosition::SetActive(bool iActive) {
    for (const QPointer<QWidget>& node : fNodes)
        if (node)
            Paint(node, iActive ? Qt::red : Qt::black);
}

bool TControlPosition::eventFilter(QObject* iWatched, QEvent* iEvent) {
    auto* node = qobject_cast<QWidget*>(iWatched);
    const QVariant index = node ? node->property("ondalisNode") : QVariant();
    if (!index.isValid())
        return QObject::eventFilter(iWatched, iEvent);
    // Only the mouse events below are QMouseEvents; the handles get every other kind too.
    switch (iEvent->type()) {
    case QEvent::MouseButtonPress:
        fNodePositioning = true;
        // The grab keeps the moves coming to this handle when the pointer runs ahead of it.
        node->grabMouse();
        fOldPos = static_cast<QMouseEvent*>(iEvent)->globalPosition().toPoint();
        if (OnSelect)
            OnSelect();
        return true;
    case QEvent::MouseMove:
        if (fNodePositioning)
            Drag(index.toInt(), static_cast<QMouseEvent*>(iEvent)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        fNodePositioning = false;
        node->releaseMouse();
        node->setCursor(Qt::ArrowCursor);
        return true;
    default:
        return QObject::eventFilter(iWatched, iEvent);
    }
}

void TControlPosition::Drag(int iNode, const QPoint& iGlobal) {
    if (!fControl)
        return;
    QRect bounds = fControl->geometry();
    if (iNode == cMoveNode) {
        // A move adds the distance since the last event, which is why fOldPos is renewed after
        // each step. Resizing puts the edge at the pointer and does not use fOldPos.
        bounds.translate(iGlobal - fOldPos);
    } else {
        const QWidget* owner = fControl->parentWidget();
        const QPoint p = owner ? owner->mapFromGlobal(iGlobal) : iGlobal;
        const TNodeEdges& edges = cEdges[iNode];
        // No minimum size and no grid: the operator sees what the layout will be.
        if (edges.Left)
            bounds.setLeft(p.x());
        if (edges.Top)
            bounds.setTop(p.y());
        // QRect's right and bottom are the last pixels inside. With left at 10 and the pointer at
        // 110, right becomes 109 and the width 100.
        if (edges.Right)
            bounds.setRight(p.x() - 1);
        if (edges.Bottom)
            bounds.setBottom(p.y() - 1);
    }
    fControl->setGeometry(bounds);
    fOldPos = iGlobal;
    PositionNodes();
    // Called last, so the listener reads the new geometry.
    if (OnResize)
        OnResize();
}
