#include "Classes/Instance/RemoteController.h"

IBaseListPtr TRemoteController::CreateEmpty() {
    return CreateObject<TRemoteList>(fInstance, GetOwnsObjects(), true);
}

void TRemoteController::BeginPFL() {
    TUpdateLocker lock(*this);
    if (fPFLCount++ == 0)
        SendMessage(QStringLiteral("PFL_ON"));
}

void TRemoteController::EndPFL() {
    TUpdateLocker lock(*this);
    if (fPFLCount-- == 1)
        SendMessage(QStringLiteral("PFL_OFF"));
}

int TRemoteController::GetPFLCount() {
    return GetLocked(fPFLCount);
}

void TRemoteController::ExecuteCommand(const QString& iCommand) {
    // Each command is trimmed on both sides: observers compare the text exactly, and a
    // blank typed before a ";" must not make a command unknown to all of them.
    for (const QString& part : iCommand.split(QLatin1Char(';'))) {
        const QString command = part.trimmed();
        if (!command.isEmpty())
            SendMessageWithData(QStringLiteral("EXECUTE"), {command});
    }
}

void TRemoteController::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() == QStringLiteral("REMOTE_COMMAND") && IndexOfID(iMessage->GetSender()) >= 0) {
        if (iMessage->GetDataCount() > 0)
            ExecuteCommand(iMessage->GetData(0).toString());
        return;
    }
    TRemoteList::DoProcessMessage(iMessage);
}
