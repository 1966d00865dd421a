/*
 * Searches the instance's client list anew on each call, caching nothing.
 */
#include "Classes/Interfaces/Audio/BassManagerInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"

IBassManagerPtr GetBassManager(const IInstanceDataPtr& iInstance) {
    // Filled by reference inside the callback; still empty afterwards means no client matched.
    IBassManagerPtr manager;
    WithInstanceClients(iInstance, [&](IClientList& iClients) { manager = iClients.Find<IBassManager>(); });
    if (!manager)
        throw Exception(QStringLiteral("BassManager module not found"));
    return manager;
}
