#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/InterfaceID.h"

#include <QObject>

class IPersistentList;
using IPersistentListPtr = std::shared_ptr<IPersistentList>;

// A view of the program whose rows can be dragged onto other views: they ask it for the
// dragged items as a list of the kind they take.
class IPersistentListDragSource {
public:
    virtual ~IPersistentListDragSource() = default;
    virtual bool HasDragData(const TInterfaceID& iType) = 0;
    // Raises for a type that HasDragData denies.
    virtual IInterfacePtr GetDragData(const TInterfaceID& iType) = 0;
    // How many levels the first dragged row lies below the rows of iParent (0: it is one of
    // them); -1 when nothing is dragged or the row is not within iParent. A view without
    // levels of its own answers -1.
    virtual int GetDragDataLevel(const IPersistentListPtr& /*iParent*/) { return -1; }
};

// The list view behind a drag event's source (the source itself or, for a view's viewport,
// its parent) when it offers the dragged rows as iType; none otherwise.
inline IPersistentListDragSource* ListDragSourceOf(QObject* iSource, const TInterfaceID& iType) {
    auto* source = dynamic_cast<IPersistentListDragSource*>(iSource);
    if (!source && iSource)
        source = dynamic_cast<IPersistentListDragSource*>(iSource->parent());
    return source && source->HasDragData(iType) ? source : nullptr;
}
