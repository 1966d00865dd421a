#include "modules/WindowsMidi/MidiCommand.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"

bool TMidiCommand::Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) {
    TReadLocker lock(*this);
    return iStatus == fStatus && iData1 == fData1 && DataConditionHolds(fData2Condition, int(iData2), fData2);
}

void TMidiCommand::ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) {
    QString command;
    {
        TReadLocker lock(*this);
        if (!fEnabled || !Matches(iStatus, iData1, iData2))
            return;
        command = fCommand;
    }
    command.replace(QStringLiteral("$DATA2"), QString::number(iData2));
    fInstance->GetRemoteController()->ExecuteCommand(command);
}
