#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Interface.h"

#include <QString>

#include <memory>


// Runs the instance's standard action lists. The lists belong to the playlist model, which
// the foundation does not know: the model's side registers an object of this kind among
// the instance's clients, and the instance runs its lists through the first one it finds.
class IStandardActionLists : public virtual IInterface {
public:
    // Loads the list of the key ("OnAir", "OffAir", "PFLOn", "PFLOff" ...) from the
    // instance's "config" folder and hands a run of it to the instance's asynchronous
    // queue. A missing file is an empty list, which runs nothing.
    virtual void ExecuteAsync(const IInstanceDataPtr& iInstance, const QString& iKey) = 0;
};
using IStandardActionListsPtr = std::shared_ptr<IStandardActionLists>;
