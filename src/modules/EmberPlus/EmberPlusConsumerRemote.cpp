#include "modules/EmberPlus/EmberPlusConsumerRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "modules/EmberPlus/EmberPlusConsumer.h"

#include <utility>

namespace {

// The remote's note to itself that a parameter took a value ([0] identifier path, [1] value
// text): its handler matches the commands.
const QString cValueReceived = QStringLiteral("EMBERPLUS_VALUERECEIVED");

} // namespace

TEmberPlusConsumerRemote::TEmberPlusConsumerRemote(const IInstanceDataPtr& iInstance)
    : TBaseTCPRemote(iInstance, 9000) {
    const auto commands = CreateObject<TEmberPlusCommandList>(iInstance);
    commands->SetSharedLock(GetMutex());
    fCommands = commands;
}

TEmberPlusConsumerRemote::~TEmberPlusConsumerRemote() = default;

void TEmberPlusConsumerRemote::SetMutex(const IMutexPtr& iValue) {
    TBaseTCPRemote::SetMutex(iValue);
    // The list goes wherever the remote's lock goes (the remote list's, once it is in one).
    if (fCommands)
        fCommands->SetSharedLock(iValue);
}

void TEmberPlusConsumerRemote::BeforeDestruction() {
    TBaseTCPRemote::BeforeDestruction();
    std::lock_guard lock(fConsumerLock);
    fConsumer.reset();
}

bool TEmberPlusConsumerRemote::ReadTree(const std::function<void(TGlowTree&)>& iReader) {
    std::lock_guard lock(fConsumerLock);
    if (!fConsumer)
        return false;
    iReader(fConsumer->GetTree());
    return true;
}

void TEmberPlusConsumerRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseTCPRemote::DoGetConfig(iValues);
    iValues->WriteSubSection(fCommands->GetSectionPrefix(), fCommands->GetConfig());
}

void TEmberPlusConsumerRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseTCPRemote::DoSetConfig(iValues);
    fCommands->SetConfig(iValues->ReadSubSection(fCommands->GetSectionPrefix()));
}

void TEmberPlusConsumerRemote::DoActivate() {
    TBaseTCPRemote::DoActivate();
    {
        std::lock_guard lock(fConsumerLock);
        fConsumer = std::make_unique<TEmberPlusConsumer>();
        fConsumer->fOnSendBytes = [this](TEmberPlusConsumer&, const QByteArray& iBytes) {
            fPending.Sends.append(iBytes);
        };
        fConsumer->fOnTreeChanged = [this](TEmberPlusConsumer&) { fPending.TreeChanged = true; };
        fConsumer->fOnParameterChanged = [this](TEmberPlusConsumer&, TGlowTreeParameter& iParameter) {
            fPending.Changes.append({iParameter.GetIDPath(), iParameter.GetValue()});
        };
        fConsumer->fOnError = [this](TEmberPlusConsumer&, const QString& iError) {
            fPending.Errors.append(iError);
        };
    }
    // A restart (new settings) on a connection that stays up gets no new connect: the new
    // tree must be discovered here. A new target is discovered by the connect to it, and
    // without a connection the send fails and the connect discovers it.
    bool sameTarget;
    {
        std::lock_guard lock(fSettingsLock);
        sameTarget = fConnectedHost == fHost && fConnectedPort == fPort;
    }
    if (sameTarget)
        StartDiscovery();
}

void TEmberPlusConsumerRemote::DoDeactivate() {
    {
        std::lock_guard lock(fConsumerLock);
        fConsumer.reset();
        fPending = TOutcome();
    }
    TBaseTCPRemote::DoDeactivate();
}

void TEmberPlusConsumerRemote::DoPublishSettings() {
    TBaseTCPRemote::DoPublishSettings();
    fPublishedHost = fHost;
    fPublishedPort = fPort;
}

void TEmberPlusConsumerRemote::AfterConnect() {
    TBaseTCPRemote::AfterConnect();
    {
        // A target changed since this connect began is reconnected to at once.
        std::lock_guard lock(fSettingsLock);
        fConnectedHost = fPublishedHost;
        fConnectedPort = fPublishedPort;
    }
    StartDiscovery();
}

void TEmberPlusConsumerRemote::StartDiscovery() {
    TOutcome outcome;
    {
        std::lock_guard lock(fConsumerLock);
        if (!fConsumer)
            return;
        fConsumer->GetTree().Clear();
        fConsumer->GetTree().Enumerate();
        outcome = std::exchange(fPending, TOutcome());
    }
    Finish(outcome);
}

void TEmberPlusConsumerRemote::ResetInput() {
    TBaseTCPRemote::ResetInput();
    std::lock_guard lock(fConsumerLock);
    if (fConsumer)
        fConsumer->ResetInput();
}

void TEmberPlusConsumerRemote::DataReceived(const QByteArray& iData) {
    TOutcome outcome;
    {
        std::lock_guard lock(fConsumerLock);
        // Bytes that come after a deactivation are dropped.
        if (!fConsumer)
            return;
        fConsumer->DataReceived(iData);
        outcome = std::exchange(fPending, TOutcome());
    }
    Finish(outcome);
}

void TEmberPlusConsumerRemote::Finish(const TOutcome& iOutcome) {
    for (const QString& error : iOutcome.Errors)
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError, QStringLiteral("%1 receive: %2").arg(GetObjectClassDescription(), error));
    if (iOutcome.TreeChanged)
        SendMessage(cEmberPlusTreeChanged);
    for (const auto& [path, value] : iOutcome.Changes) {
        SendMessageWithData(cEmberPlusParameterChanged, {path, value});
        fInstance->GetMessageDispatcher().PostMessage(
            GetMessageHandle(), TBaseMessage::Create(GetObjectID(), cValueReceived, {path, value}));
    }
    for (const QByteArray& bytes : iOutcome.Sends) {
        try {
            SendString(bytes);
        } catch (const Exception&) {
            // Not connected (yet): the next connect starts the discovery again.
            return;
        }
    }
}

void TEmberPlusConsumerRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseTCPRemote::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() != cValueReceived || iMessage->GetSender() != GetObjectID())
        return;
    if (!fEnabled || !fActive)
        return;
    const QString path = iMessage->GetData(0).toString();
    const QString value = iMessage->GetData(1).toString();
    // Every command that matches runs, in list order.
    for (int i = 0; i < fCommands->GetCount(); ++i)
        fCommands->GetItem(i)->ExecuteIfMatches(path, value);
}
