#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/InterfaceID.h"

#include <functional>

class QEvent;

// The drag and drop events of a view that shows what is dragged onto it from the program's
// lists without taking it: a drag that offers its rows as iType is accepted, any other is
// refused, and a drop hands the rows to iShow and leaves them where they came from. True
// when iEvent was one of those events.
bool HandleListItemsDrop(QEvent* iEvent, const TInterfaceID& iType,
                         const std::function<void(const IInterfacePtr& iItems)>& iShow);
