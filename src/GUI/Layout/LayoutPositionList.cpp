/*
 * Keeps the designer's parts sorted by section name and tracks whether they differ from what was
 * saved. Bounds are not held here but read from and applied to the live widgets, while z-order and
 * detached flag wait in the entries until they are saved or stacked. Saving and reading go through
 * the store interface, so the configuration and an exported file are handled alike.
 */
#include "GUI/Layout/LayoutPositionList.h"

#include "Classes/Routines/NaturalCompare.h"
#include "GUI/Layout/LayoutFile.h"

#include <algorithm>

int TLayoutPositionList::Add(const QString& iSection, QWidget* iControl, int iZOrder,
                             bool iOriginalDetached) {
    // Finds the first entry that does not sort before the new one. With Playlist0 and
    // ScreenObject10 in the list, ScreenObject2 goes in at index 1 and ScreenObject10 moves to 2,
    // so indexes taken before an Add may be out of date.
    const auto at = std::find_if(fPositions.begin(), fPositions.end(), [&](const TLayoutPosition& iPosition) {
        return NaturalCompareText(iPosition.Section, iSection, true) >= 0;
    });
    const auto inserted = fPositions.insert(
        at, TLayoutPosition{iSection, iControl, iZOrder, iOriginalDetached, iOriginalDetached});
    return int(inserted - fPositions.begin());
}

QStringList TLayoutPositionList::Sections() const {
    QStringList sections;
    for (const TLayoutPosition& position : fPositions)
        sections << position.Section;
    return sections;
}

QRect TLayoutPositionList::Bounds(int iIndex) const {
    const QWidget* control = GetItem(iIndex).Control;
    // The QPointer turns null once the widget is destroyed; the entry then remains with an empty
    // rectangle.
    return control ? control->geometry() : QRect();
}

void TLayoutPositionList::SetBounds(int iIndex, const QRect& iBounds) {
    if (QWidget* control = GetItem(iIndex).Control)
        control->setGeometry(iBounds);
    fChanged = true;
}

void TLayoutPositionList::SetZOrder(int iIndex, int iZOrder) {
    fPositions.at(std::size_t(iIndex)).ZOrder = iZOrder;
    fChanged = true;
}

void TLayoutPositionList::SetDetached(int iIndex, bool iDetached) {
    // The flag only takes effect at the next start, so losing it on close would go unnoticed.
    fPositions.at(std::size_t(iIndex)).Detached = iDetached;
    fChanged = true;
}

void TLayoutPositionList::Save(ILayoutStore& ioStore) {
    for (int i = 0; i < GetCount(); ++i) {
        const TLayoutPosition& position = GetItem(i);
        WriteLayoutPlacement(ioStore, position.Section, {Bounds(i), position.ZOrder, position.Detached});
    }
    fChanged = false;
}

void TLayoutPositionList::Read(ILayoutStore& iStore) {
    for (int i = 0; i < GetCount(); ++i) {
        TLayoutPosition& position = fPositions[std::size_t(i)];
        // The current bounds and flag are the defaults, so a part the file does not know stays
        // where it is. A detached flag read here changes just the entry; the widget is not moved
        // into or out of a container.
        const TLayoutPlacement placement =
            ReadLayoutPlacement(iStore, position.Section, {Bounds(i), i, position.Detached}, true);
        if (position.Control)
            position.Control->setGeometry(placement.Bounds);
        position.ZOrder = placement.ZOrder;
        position.Detached = placement.Detached;
    }
}

// Read leaves fChanged alone because its two callers need opposite results.
void TLayoutPositionList::Discard(ILayoutStore& iStore) {
    Read(iStore);
    fChanged = false;
}

void TLayoutPositionList::Import(ILayoutStore& iStore) {
    Read(iStore);
    fChanged = true;
}

TControlAndIntegerArray TLayoutPositionList::ZOrders() const {
    TControlAndIntegerArray zOrders;
    zOrders.reserve(fPositions.size());
    // Entries whose widget is gone are kept with a null control, so positions in the array match
    // those in the list.
    for (const TLayoutPosition& position : fPositions)
        zOrders.push_back({position.Control.data(), position.ZOrder});
    return zOrders;
}
