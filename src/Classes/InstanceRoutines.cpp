/*
 * Selects factory classes by linear scan, by exact ID or by highest priority, and replaces empty
 * progress indicators.
 */
#include "Classes/InstanceRoutines.h"

IInterfacePtr CreateObjectFromClassList(const IInstanceDataPtr& iInstance,
                                        const std::vector<IFactoryClassPtr>& iClasses,
                                        const QString& iClassID) {
    for (const IFactoryClassPtr& c : iClasses)
        if (c->GetClassID() == iClassID)
            return c->CreateInstance(iInstance);
    throw Exception(QStringLiteral("Unknown class: %1").arg(iClassID));
}

IFactoryClassPtr GetPreferredFactoryClass(const IInstanceDataPtr& iInstance, const TInterfaceID& iInterface) {
    IFactoryClassPtr result;
    // The first class is taken whatever its priority, even a negative one; with priorities 5, 7, 7
    // the strict comparison then keeps the second class.
    for (const IFactoryClassPtr& c : iInstance->GetFactory().GetClasses(iInterface))
        if (!result || c->GetClassPriority() > result->GetClassPriority())
            result = c;
    return result;
}

void EnsureProgressIndicator(IProgressIndicatorPtr& ioIndicator) {
    if (!ioIndicator)
        ioIndicator = std::make_shared<TDummyProgressIndicator>();
}
