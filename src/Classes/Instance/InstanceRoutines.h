#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/ProgressIndicator.h"

#include <vector>

// Routines that combine the instance, its class factory and the classes it holds. They
// keep no state.

// An object of the first class in iClasses whose class ID is iClassID (compared exactly);
// "Unknown class: %s" when none is.
IInterfacePtr CreateObjectFromClassList(const IInstanceDataPtr& iInstance,
                                        const std::vector<IFactoryClassPtr>& iClasses,
                                        const QString& iClassID);
// Of the classes registered for iInterface, the one of highest priority, the first of
// equal ones in the factory's order; empty when there is none.
IFactoryClassPtr GetPreferredFactoryClass(const IInstanceDataPtr& iInstance, const TInterfaceID& iInterface);
// Puts an indicator that shows nothing in place of an empty one.
void EnsureProgressIndicator(IProgressIndicatorPtr& ioIndicator);

// The first of the instance's modules that implements iInterface; empty, or "Module not
// found" when iRaise is set, when none does.
IModulePtr FindModule(const IInstanceDataPtr& iInstance, const TInterfaceID& iInterface, bool iRaise);
template <class I>
std::shared_ptr<I> FindModule(const IInstanceDataPtr& iInstance, bool iRaise = false) {
    return std::dynamic_pointer_cast<I>(FindModule(iInstance, InterfaceID<I>(), iRaise));
}
// Runs the script file through the scripting module, without a current playlist; "Module
// not found" when that module is not loaded.
void RunScriptFile(const IInstanceDataPtr& iInstance, const QString& iFilename, const QString& iParameters);
// A new list: the instance's standard attributes, then those of each database in list
// order whose names are not there yet.
IStandardAttributeListPtr GetAllStandardAttributes(const IInstanceDataPtr& iInstance);
