#pragma once

#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/FactoryClass.h"

#include <QStringList>

#include <vector>

// The class IDs of a registry list, in its order.
inline QStringList ClassIDs(const std::vector<IFactoryClassPtr>& iClasses) {
    QStringList ids;
    for (const IFactoryClassPtr& factoryClass : iClasses)
        ids << factoryClass->GetClassID();
    return ids;
}

// An initialised instance in iRootFolder that loads the one module.
template <class TModule>
std::shared_ptr<TOndalisInstance> InstanceWithModule(const QString& iRootFolder, const QString& iModuleID) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRootFolder, QString(), QString(), QString(),
                                             TModuleConstructors{{iModuleID, CreateModule<TModule>}});
    instance->Initialize();
    return instance;
}
