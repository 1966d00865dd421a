#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

#include <initializer_list>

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

// Starts (iOn) or ends observing each of the objects by iHandle; absent ones are skipped.
inline void SetObserving(std::initializer_list<IObservable*> iObjects, TMessageHandle iHandle, bool iOn) {
    for (IObservable* object : iObjects) {
        if (!object)
            continue;
        if (iOn)
            object->AddObserver(iHandle);
        else
            object->RemoveObserver(iHandle);
    }
}
