#include "modules/WindowsMidi/MidiRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/ConfigValues.h"

namespace {

// The command of one flat "Message%d" value SSDDVV.
void ReadFlatCommand(TMidiCommand& ioCommand, const QString& iText, const QString& iAction) {
    bool ok = false;
    const qlonglong value = iText.toLongLong(&ok, 16);
    if (!ok || iText.startsWith(u'-') || iText.startsWith(u'+') || value > 0xFFFFFFFFLL)
        throw EMessage(QStringLiteral("'$%1' is not a valid integer value").arg(iText));
    if (value > 0x7FFFFFFFLL)
        throw ERangeError();
    const bool top15 = (value & 0x8000) != 0;
    const bool top7 = (value & 0x80) != 0;
    ioCommand.SetStatus(int((value >> 16) & 0xFF));
    ioCommand.SetData1(int((value >> 8) & 0x7F));
    ioCommand.SetData2(int(value & 0x7F));
    ioCommand.SetData2Condition(top15 && top7 ? TDataCondition::dcAny
                                : top15       ? TDataCondition::dcGreater
                                : top7        ? TDataCondition::dcLess
                                              : TDataCondition::dcEquals);
    ioCommand.SetCommand(iAction);
}

} // namespace

TMidiRemote::TMidiRemote(const IInstanceDataPtr& iInstance)
    : TBaseRemote(iInstance), fModule(FindModule<IMidiModule>(iInstance, true)) {
    const auto commands = CreateObject<TMidiCommandList>(iInstance);
    commands->SetSharedLock(GetMutex());
    fCommands = commands;
}

void TMidiRemote::CreateMessageQueue() {
    TBaseRemote::CreateMessageQueue();
    fMessageQueue->BeginObserve(fModule);
}

void TMidiRemote::BeforeDestruction() {
    if (fMessageQueue)
        fMessageQueue->EndObserve(fModule);
    TBaseRemote::BeforeDestruction();
}

void TMidiRemote::SetMutex(const IMutexPtr& iValue) {
    TBaseRemote::SetMutex(iValue);
    // The list goes wherever the remote's lock goes (the remote list's, once it is in one).
    if (fCommands)
        fCommands->SetSharedLock(iValue);
}

void TMidiRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    iValues->WriteInteger(QStringLiteral("Device"), fDevice);
    iValues->WriteSubSection(fCommands->GetSectionPrefix(), fCommands->GetConfig());
}

void TMidiRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    fCommands->Clear();
    fDevice = iValues->ReadInteger(QStringLiteral("Device"), 0);
    fCommands->SetConfig(iValues->ReadSubSection(fCommands->GetSectionPrefix()));
    for (int i = 0;; ++i) {
        const QString message = iValues->ReadString(QStringLiteral("Message%1").arg(i), QString());
        if (message.isEmpty())
            break;
        const auto command = CreateObject<TMidiCommand>(fInstance);
        ReadFlatCommand(*command, message, iValues->ReadString(QStringLiteral("Action%1").arg(i), QString()));
        fCommands->Add(std::static_pointer_cast<IMidiCommand>(command));
    }
}

void TMidiRemote::DoActivate() {
    TBaseRemote::DoActivate();
    fModule->AcquireInputDevice(fDevice);
    fAcquired = fDevice;
}

void TMidiRemote::DoDeactivate() {
    if (const std::optional<int> device = std::exchange(fAcquired, std::nullopt))
        fModule->ReleaseInputDevice(*device);
    TBaseRemote::DoDeactivate();
}

void TMidiRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseRemote::DoProcessMessage(iMessage);
    if (!fEnabled || !fActive || iMessage->GetMessageType() != cMidiMessage || iMessage->GetDataCount() < 4 ||
        iMessage->GetData(0).toInt() != fDevice)
        return;
    const auto byte = [&](int iIndex) { return std::uint8_t(iMessage->GetData(iIndex).toInt() & 0xFF); };
    for (int i = 0; i < fCommands->GetCount(); ++i)
        fCommands->GetItem(i)->ExecuteIfMatches(byte(1), byte(2), byte(3));
}
