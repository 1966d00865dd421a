#pragma once

#include "Classes/Factory.h"
#include "Classes/InstanceData.h"
#include "Classes/ProgressIndicator.h"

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
