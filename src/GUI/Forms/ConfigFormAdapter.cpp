/*
 * Picks the configuration dialog for an object by asking the registered adapters for a score, and
 * shows the winner's. ShowObjectConfigForm reports true when there is nothing to show, so callers
 * can go on as if confirmed.
 */
#include "GUI/Forms/ConfigFormAdapter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"

IConfigFormAdapterPtr FindConfigFormAdapter(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject) {
    IConfigFormAdapterPtr best;
    int bestScore = 0;
    for (const IFactoryClassPtr& c : iInstance->GetFactory().GetClasses<IConfigFormAdapter>()) {
        const auto adapter = std::dynamic_pointer_cast<IConfigFormAdapter>(c);
        if (!adapter)
            continue;
        const int score = adapter->SupportsObject(iObject);
        // Starting at 0 with a strict comparison rules out unsuitable adapters and keeps the first
        // of equals: scores 0, 5, 5 choose the second adapter.
        if (score > bestScore) {
            best = adapter;
            bestScore = score;
        }
    }
    return best;
}

bool ShowObjectConfigForm(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject, void* iData) {
    if (!iObject)
        return true;
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(iInstance, iObject);
    return adapter ? adapter->ConfigureObject(iInstance, iObject, iData) : true;
}
