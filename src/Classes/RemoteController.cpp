/*
 * Splits a command text at semicolons and broadcasts the parts in order: "A; ;B" sends A, then B.
 */
#include "Classes/RemoteController.h"

#include "Classes/BaseMessage.h"
#include "Classes/MessageDispatcher.h"

void TRemoteController::ExecuteCommand(const QString& iCommand) {
    for (const QString& part : iCommand.trimmed().split(QLatin1Char(';'))) {
        const QString command = part.trimmed();
        if (!command.isEmpty())
            fDispatcher.BroadcastMessage(TBaseMessage::Create(0, QStringLiteral("EXECUTE"), {command}));
    }
}
