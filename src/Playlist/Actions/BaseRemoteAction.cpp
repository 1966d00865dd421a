/*
 * Finds an action's remote by interface and position through the instance's remote controller.
 */
#include "Playlist/Actions/BaseRemoteAction.h"

#include "Classes/Instance/InstanceData.h"

IInterfacePtr TBaseRemoteAction::FindRemote(const TInterfaceID& iInterface) {
    return fInstance->GetRemoteController()->FindItemByGUID(iInterface, GetRemoteID());
}
