#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

// An object that posts its change messages to the queues that observe it.
class IObservable : public virtual IInterface {
public:
    // Adds the handle unless it is there already.
    virtual void AddObserver(TMessageHandle iHandle) = 0;
    // Removes the handle; nothing happens when it is absent.
    virtual void RemoveObserver(TMessageHandle iHandle) = 0;
    virtual TObjectID GetObjectID() const = 0;
};
using IObservablePtr = std::shared_ptr<IObservable>;
