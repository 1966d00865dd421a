#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/InterfaceID.h"

// A view of the program whose rows can be dragged onto other views: they ask it for the
// dragged items as a list of the kind they take.
class IPersistentListDragSource {
public:
    virtual ~IPersistentListDragSource() = default;
    virtual bool HasDragData(const TInterfaceID& iType) = 0;
    // Raises "Invalid data type" for a type that HasDragData denies.
    virtual IInterfacePtr GetDragData(const TInterfaceID& iType) = 0;
};
