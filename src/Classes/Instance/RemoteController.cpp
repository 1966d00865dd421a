#include "Classes/Instance/RemoteController.h"

#include "Classes/Storage/ConfigObject.h"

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

namespace {

// Sends each command of iCommand as "EXECUTE"; a command from a remote carries the remote as
// its second value, so that whoever refuses the command can say where it came from.
void SendCommands(TRemoteController& ioController, const QString& iCommand, const QString& iSource) {
    // Each command is trimmed on both sides: observers compare the text exactly, and a
    // blank typed before a ";" must not make a command unknown to all of them.
    for (const QString& part : iCommand.split(QLatin1Char(';'))) {
        const QString command = part.trimmed();
        if (command.isEmpty())
            continue;
        if (iSource.isEmpty())
            ioController.SendMessageWithData(QStringLiteral("EXECUTE"), {command});
        else
            ioController.SendMessageWithData(QStringLiteral("EXECUTE"), {command, iSource});
    }
}

} // namespace

void TRemoteController::ExecuteCommand(const QString& iCommand) {
    SendCommands(*this, iCommand, QString());
}

void TRemoteController::ExecuteCommandFrom(const QString& iCommand, const QString& iSource) {
    SendCommands(*this, iCommand, iSource);
}

void TRemoteController::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const int index = iMessage->GetMessageType() == QStringLiteral("REMOTE_COMMAND")
                          ? IndexOfID(iMessage->GetSender())
                          : -1;
    if (index >= 0) {
        const auto remote = std::dynamic_pointer_cast<IConfigObject>(GetListItem(index));
        const QString source =
            remote ? QStringLiteral("%1 (%2)").arg(remote->GetCaption(), remote->GetObjectClassID())
                   : QStringLiteral("remote");
        if (iMessage->GetDataCount() > 0)
            SendCommands(*this, iMessage->GetData(0).toString(), source);
        return;
    }
    TRemoteList::DoProcessMessage(iMessage);
}
