/*
 * Sends command texts out to the remote's observers as messages, and takes pre-listen
 * announcements in through a message queue that observes the instance. A configuration set as a
 * whole is compared before and after, so that only a real difference adds the remote's default
 * change bits.
 */
#include "Classes/Remote/BaseRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"

QString TBaseRemote::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("Remote control interface");
}

std::weak_ptr<const IBaseMessage> TBaseRemote::ExecuteCommand(const QString& iCommand) {
    if (iCommand.isEmpty())
        return {};
    const IBaseMessagePtr message =
        TBaseMessage::Create(GetObjectID(), QStringLiteral("REMOTE_COMMAND"), {iCommand});
    SendMessageToObservers(message);
    // The caller gets only a weak reference, so holding it does not prolong the message's life.
    return message;
}

void TBaseRemote::SetConfig(const IConfigValuesPtr& iConfig) {
    TUpdateLocker lock(*this);
    auto before = std::make_shared<TConfigStringList>();
    DoGetConfig(before);
    TConfigObject::SetConfig(iConfig);
    auto after = std::make_shared<TConfigStringList>();
    DoGetConfig(after);
    // Compares the configuration as written out, not the input: setting the same values again adds
    // no bits here.
    if (before->GetText() != after->GetText())
        fChanged |= fDefaultChangedDetails;
}

void TBaseRemote::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->BeginObserve(std::dynamic_pointer_cast<IObservable>(fInstance));
}

void TBaseRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TConfigObject::DoProcessMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    if (type == QStringLiteral("INSTANCE_PFLON"))
        SetPFLActive(true);
    else if (type == QStringLiteral("INSTANCE_PFLOFF"))
        SetPFLActive(false);
}
