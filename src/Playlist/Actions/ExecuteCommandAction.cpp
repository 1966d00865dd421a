#include "Playlist/Actions/ExecuteCommandAction.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Routines/Translation.h"

QString TExecuteCommandAction::GetDataCaption() {
    return Translate("Command:");
}

void TExecuteCommandAction::DoExecute(qint32, qint32 iTimeOffset) {
    fInstance->GetRemoteController()->ExecuteCommand(ExpandVariables(fData, iTimeOffset));
}
