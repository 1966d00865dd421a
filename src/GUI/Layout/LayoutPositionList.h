#pragma once

#include "GUI/Controls/DrawingTools.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class ILayoutStore;

// A positioned part of the free layout as the layout designer edits it.
struct TLayoutPosition {
    QString Section;
    // The part in the main window, or the container window of a detached part.
    QPointer<QWidget> Control;
    int ZOrder = 0;
    // What the next save stores; takes effect at the next start.
    bool Detached = false;
    // Whether the part was detached when the window was built.
    bool OriginalDetached = false;
};

// The designer's parts in natural order of their section names (so "Player1_0" comes
// before "Playlist0" and "ScreenObject2" before "ScreenObject10"), and whether they hold
// changes that are not saved.
class TLayoutPositionList {
public:
    // Returns the index at which the part was inserted.
    int Add(const QString& iSection, QWidget* iControl, int iZOrder, bool iOriginalDetached);
    int GetCount() const { return int(fPositions.size()); }
    const TLayoutPosition& GetItem(int iIndex) const { return fPositions.at(std::size_t(iIndex)); }
    QStringList Sections() const;
    // The control's bounds now.
    QRect Bounds(int iIndex) const;

    bool GetChanged() const { return fChanged; }
    // Each edit below leaves changes to save.
    void SetBounds(int iIndex, const QRect& iBounds);
    void SetZOrder(int iIndex, int iZOrder);
    void SetDetached(int iIndex, bool iDetached);
    // A part moved or sized by its handles.
    void MarkChanged() { fChanged = true; }
    // The layout file was erased: nothing is left to save.
    void ClearChanged() { fChanged = false; }

    // Writes every part's bounds, z-order and detached flag; nothing is left to save.
    void Save(ILayoutStore& ioStore);
    // Reads every part back (keys that are missing keep the current values, a missing
    // z-order becomes the part's index here) and applies the bounds; nothing is left to save.
    void Discard(ILayoutStore& iStore);
    // Reads as Discard does; the result is a change to save.
    void Import(ILayoutStore& iStore);

    // Each part's control with its z-order, in list order.
    TControlAndIntegerArray ZOrders() const;

private:
    void Read(ILayoutStore& iStore);

    std::vector<TLayoutPosition> fPositions;
    bool fChanged = false;
};
