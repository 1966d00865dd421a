/*
 * Tests a parameter change against the stored path and condition, and runs the command on a match.
 */
#include "modules/EmberPlus/EmberPlusCommand.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"

bool TEmberPlusCommand::Matches(const QString& iParameter, const QString& iValue) {
    TReadLocker lock(*this);
    return iParameter == fParameter && DataConditionHolds(fValueCondition, iValue, fValue);
}

void TEmberPlusCommand::ExecuteIfMatches(const QString& iParameter, const QString& iValue) {
    QString command;
    {
        TReadLocker lock(*this);
        if (!fEnabled || !Matches(iParameter, iValue))
            return;
        // Copied under the lock and executed after the block, so this block's lock is released
        // before the controller runs.
        command = fCommand;
    }
    command.replace(QStringLiteral("$VALUE"), iValue);
    fInstance->GetRemoteController()->ExecuteCommand(command);
}
