/*
 * Expands the variables in its command text at the time of execution and passes the result on
 * together with the source that was set beforehand.
 */
#include "Playlist/Actions/ExecuteCommandAction.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Routines/Translation.h"

QString TExecuteCommandAction::GetDataCaption() {
    return Translate("Command:");
}

QString TExecuteCommandAction::GetSource() {
    return GetLocked(fSource);
}

void TExecuteCommandAction::SetSource(const QString& iSource) {
    TUpdateLocker lock(*this);
    fSource = iSource;
}

// The default playlist is ignored; only the time offset influences the expansion.
void TExecuteCommandAction::DoExecute(qint32, qint32 iTimeOffset) {
    fInstance->GetRemoteController()->ExecuteCommandFrom(ExpandVariables(fData, iTimeOffset), GetSource());
}
