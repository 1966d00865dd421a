/*
 * Finds the BassManager among an instance's clients and raises when there is none, so callers need
 * no null check.
 */
#include "Classes/Interfaces/BassManagerInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"

IBassManagerPtr GetBassManager(const IInstanceDataPtr& iInstance) {
    IBassManagerPtr manager;
    if (auto* instance = dynamic_cast<TInstanceData*>(iInstance.get())) {
        // Held until the search is done; the shared pointer then keeps the manager alive.
        auto lock = instance->LockClients();
        manager = instance->GetClients()->Find<IBassManager>();
    } else {
        manager = iInstance->GetClients()->Find<IBassManager>();
    }
    if (!manager)
        throw Exception(QStringLiteral("BassManager module not found"));
    return manager;
}
