#include "modules/Selvane/SelvaneRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Remote/ConsoleRemoteSettings.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

namespace {

const QString cCtrlSwitch = QStringLiteral("SELVANE_CB_CTRL_SWITCH");
const QString cStateOn = QStringLiteral("SELVANE_CB_STATE_ON");
const QString cStateCue = QStringLiteral("SELVANE_CB_STATE_CUE");
const QString cStateFader = QStringLiteral("SELVANE_CB_STATE_FADER");
const QString cStateModule = QStringLiteral("SELVANE_CB_STATE_MODULE");

// The message of a report, with iCount flags read from the data (true where a value is 1).
IBaseMessagePtr StateMessage(const QString& iType, const void* iData, int iCount) {
    TVariantArray data;
    const auto* values = static_cast<const qint32*>(iData);
    for (int i = 0; i < iCount; ++i)
        data.push_back(values[i] == 1);
    return TBaseMessage::Create(0, iType, std::move(data));
}

IBaseMessagePtr EventMessage(const TSelvaneEvent& iEvent) {
    if (!iEvent.Data)
        return nullptr;
    switch (iEvent.ID) {
    case 34:
        return TBaseMessage::Create(0, cCtrlSwitch, {int(*static_cast<const quint16*>(iEvent.Data))});
    case 96:
        return StateMessage(cStateOn, iEvent.Data, 8);
    case 97:
        return StateMessage(cStateCue, iEvent.Data, 11);
    case 98:
        return StateMessage(cStateFader, iEvent.Data, 8);
    case 106:
        return StateMessage(cStateModule, iEvent.Data, 8);
    default:
        return nullptr;
    }
}

// On a thread of the library: hand the report to the remote's queue and return.
extern "C" void SelvaneCallback(TSelvaneEvent iEvent, void* iUser) {
    const auto* info = static_cast<const TSelvaneCallbackInfo*>(iUser);
    const IInstanceDataPtr instance = info->Instance.lock();
    if (!instance)
        return;
    const IBaseMessagePtr message = EventMessage(iEvent);
    if (instance->GetOptions().Contains(TGlobalOption::goDebugMode)) {
        instance->GetLogger()->SystemLog(
            TLogCategory::lcDebug,
            QStringLiteral("Selvane callback, id %1, type %2, data ptr %3")
                .arg(iEvent.ID & 0xFF)
                .arg(iEvent.Type)
                .arg(quint32(reinterpret_cast<quintptr>(iEvent.Data)), 8, 16, QLatin1Char('0')));
        if (message)
            instance->GetLogger()->SystemLog(TLogCategory::lcDebug, message->GetInfo());
    }
    if (message)
        instance->GetMessageDispatcher().PostMessage(info->MessageHandle, message);
}

qint32 ColorCode(TSelvaneColor iColor) {
    switch (iColor) {
    case TSelvaneColor::slcRed:
        return 1;
    case TSelvaneColor::slcGreen:
        return 2;
    default:
        return 0;
    }
}

qint32 SpeedCode(TSelvaneBlinkSpeed iSpeed) {
    switch (iSpeed) {
    case TSelvaneBlinkSpeed::slbsSlow:
        return 0;
    case TSelvaneBlinkSpeed::slbsFast:
        return 2;
    default:
        return 1;
    }
}

} // namespace

TSelvaneRemote::TSelvaneRemote(const IInstanceDataPtr& iInstance) : TSelvaneRemoteBase(iInstance) {
    using enum TPlayerState;
    using enum TSelvaneColor;
    using enum TSelvaneBlinkSpeed;
    auto set = [this](TPlayerState iState, TSelvaneColor iColor, bool iBlink, TSelvaneBlinkSpeed iSpeed) {
        fCartwallLEDConfig[std::size_t(iState)] = {iColor, iBlink, slcNone, iSpeed};
    };
    set(psEmpty, slcNone, false, slbsNormal);
    set(psLoading, slcNone, false, slbsNormal);
    set(psLoaded, slcGreen, false, slbsSlow);
    set(psPlaying, slcRed, false, slbsNormal);
    set(psFading, slcRed, false, slbsNormal);
    set(psEOF, slcGreen, false, slbsSlow);
    set(psError, slcRed, true, slbsFast);
    set(psPaused, slcGreen, false, slbsNormal);
    set(psStopped, slcGreen, false, slbsNormal);
    set(psFlashEOF, slcRed, true, slbsNormal);
}

QString& TSelvaneRemote::SwitchCommand(bool iOn, TSelvaneSwitch iIndex) {
    if (int(iIndex) < 0 || int(iIndex) >= cSelvaneSwitchCount)
        throw ERangeError();
    return (iOn ? fSwitchOnCommand : fSwitchOffCommand)[std::size_t(iIndex)];
}

QString TSelvaneRemote::GetSwitchOnCommand(TSelvaneSwitch iIndex) {
    TReadLocker lock(*this);
    return SwitchCommand(true, iIndex);
}

void TSelvaneRemote::SetSwitchOnCommand(TSelvaneSwitch iIndex, const QString& iValue) {
    TUpdateLocker lock(*this);
    SetLocked(SwitchCommand(true, iIndex), iValue);
}

QString TSelvaneRemote::GetSwitchOffCommand(TSelvaneSwitch iIndex) {
    TReadLocker lock(*this);
    return SwitchCommand(false, iIndex);
}

void TSelvaneRemote::SetSwitchOffCommand(TSelvaneSwitch iIndex, const QString& iValue) {
    TUpdateLocker lock(*this);
    SetLocked(SwitchCommand(false, iIndex), iValue);
}

void TSelvaneRemote::SetLED(qint32 iNumber, TSelvaneColor iColor) {
    TReadLocker lock(*this);
    if (fLibrary && fSelvaneHandle != 0)
        fLibrary->CtrlLed(fSelvaneHandle, iNumber - 1, ColorCode(iColor));
}

void TSelvaneRemote::SetLEDBlink(qint32 iNumber, TSelvaneColor iOnColor, TSelvaneColor iOffColor,
                                 TSelvaneBlinkSpeed iSpeed) {
    TReadLocker lock(*this);
    if (fLibrary && fSelvaneHandle != 0)
        fLibrary->CtrlLedBlink(fSelvaneHandle, iNumber - 1, ColorCode(iOnColor), ColorCode(iOffColor),
                               SpeedCode(iSpeed));
}

int TSelvaneRemote::CartPlayerToLED(int iCart) {
    TReadLocker lock(*this);
    if (!fCartwallEnabled || iCart < 1 || iCart > fCartPlayerCount)
        return -1;
    switch (fCartwallButtons) {
    case TSelvaneCartwallButtons::tvcbAButtons:
        return iCart <= 8 ? iCart : -1;
    case TSelvaneCartwallButtons::tvcbBButtons:
        return iCart <= 8 ? iCart + 8 : -1;
    case TSelvaneCartwallButtons::tvcbAandBButtonsVertical:
        return iCart <= 16 ? iCart : -1;
    case TSelvaneCartwallButtons::tvcbAandBButtonsHorizontal:
        if (iCart > 16)
            return -1;
        return iCart % 2 == 1 ? (iCart + 1) / 2 : iCart / 2 + 8;
    }
    return -1;
}

int TSelvaneRemote::SwitchToCartPlayer(int iSwitch) {
    TReadLocker lock(*this);
    if (!fCartwallEnabled || iSwitch < 1 || iSwitch > cSelvaneSwitchCount)
        return -1;
    switch (fCartwallButtons) {
    case TSelvaneCartwallButtons::tvcbAButtons:
        return iSwitch <= 8 ? iSwitch : -1;
    case TSelvaneCartwallButtons::tvcbBButtons:
        return iSwitch >= 9 ? iSwitch - 8 : -1;
    case TSelvaneCartwallButtons::tvcbAandBButtonsVertical:
        return iSwitch;
    case TSelvaneCartwallButtons::tvcbAandBButtonsHorizontal:
        return iSwitch <= 8 ? 2 * iSwitch - 1 : 2 * (iSwitch - 8);
    }
    return -1;
}

void TSelvaneRemote::DoActivate() {
    TSelvaneRemoteBase::DoActivate();
    fLibrary = LoadSelvaneLibrary(fInstance);
    if (!fLibrary)
        throw EMessage(Translate("Error loading selvane.dll"));
    for (const qint32 port : {fSendPort, fReceivePort})
        if (port < 0 || port > 65535)
            throw ERangeError();
    const QByteArray host = fHost.toUtf8();
    fSelvaneHandle = fLibrary->Open(host.constData(), fReceivePort, fSendPort);
    // A connection that could not be made must not read as a working remote.
    if (fSelvaneHandle == 0)
        throw EMessage(Translate("%1: no connection to %2 (receive port %3, send port %4)")
                           .arg(QStringLiteral("selvane_open"), fHost)
                           .arg(fReceivePort)
                           .arg(fSendPort));
    fCallbackInfo.Instance = fInstance;
    fCallbackInfo.MessageHandle = GetMessageHandle();
    fLibrary->RegisterCallback(fSelvaneHandle, SelvaneCallback, &fCallbackInfo);
    fLibrary->CtrlLed(fSelvaneHandle, cSelvaneAllLEDs, 0);
    WaitForEngine();
}

void TSelvaneRemote::DoDeactivate() {
    TSelvaneRemoteBase::DoDeactivate();
    EndObserveCartwall();
    if (fLibrary && fSelvaneHandle != 0) {
        fLibrary->UnregisterCallback(fSelvaneHandle);
        fLibrary->Close(fSelvaneHandle);
    }
    fSelvaneHandle = 0;
    fCallbackInfo = {};
}

void TSelvaneRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TSelvaneRemoteBase::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == cStateModule)
        ModulesChanged(iMessage);
    else if (type == cStateCue)
        CuesChanged(iMessage);
    else if (type == cCtrlSwitch && iMessage->GetDataCount() >= 1)
        SwitchesChanged(quint16(iMessage->GetData(0).toInt()));
}

void TSelvaneRemote::ModulesChanged(const IBaseMessagePtr& iMessage) {
    for (int i = 1; i <= 8 && i <= iMessage->GetDataCount(); ++i) {
        const bool state = iMessage->GetData(i - 1).toBool();
        if (state == fLastModuleState[std::size_t(i - 1)])
            continue;
        fLastModuleState[std::size_t(i - 1)] = state;
        // Modules 4 to 7 are the USB channels 1 to 4: the module acts as their fader start.
        if (i >= 4 && i <= 7)
            ExecuteFaderCommands(i - 3, state ? 1 : -1, 0);
    }
}

void TSelvaneRemote::CuesChanged(const IBaseMessagePtr& iMessage) {
    for (int i = 1; i <= 8 && i <= iMessage->GetDataCount(); ++i) {
        const bool state = iMessage->GetData(i - 1).toBool();
        if (state == fLastCueState[std::size_t(i - 1)])
            continue;
        fLastCueState[std::size_t(i - 1)] = state;
        if (i >= 4 && i <= 7)
            ExecuteFaderCommands(i - 3, 0, state ? 1 : -1);
    }
}

void TSelvaneRemote::SwitchesChanged(quint16 iWord) {
    for (int n = 1; n <= cSelvaneSwitchCount; ++n) {
        const quint16 mask = quint16(1u << (n - 1));
        if ((iWord & mask) == (fLastCtrlSwitchState & mask))
            continue;
        const bool pressed = (iWord & mask) != 0;
        if (pressed)
            if (const int cart = SwitchToCartPlayer(n); cart > 0)
                Execute(QStringLiteral("CARTWALL %1 CLICK").arg(cart));
        Execute(SwitchCommand(pressed, TSelvaneSwitch(n - 1)));
    }
    fLastCtrlSwitchState = iWord;
}

void TSelvaneRemote::UpdateCartLED(int iCart, TPlayerState iState) {
    const int led = CartPlayerToLED(iCart);
    const TSelvaneLEDConfig* config = FindLED(iState);
    if (led < 1 || led > cSelvaneSwitchCount || !fLibrary || fSelvaneHandle == 0 || !config)
        return;
    if (!config->Blink)
        fLibrary->CtrlLed(fSelvaneHandle, led - 1, ColorCode(config->Color));
    else
        fLibrary->CtrlLedBlink(fSelvaneHandle, led - 1, ColorCode(config->Color),
                               ColorCode(config->BlinkColor), SpeedCode(config->BlinkSpeed));
}

void TSelvaneRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TSelvaneRemoteBase::DoGetConfig(iValues);
    WritePlayers(*iValues);
    for (int s = 0; s < cSelvaneSwitchCount; ++s) {
        const QString key = TEnum<TSelvaneSwitch>::ToKey(TSelvaneSwitch(s));
        if (const QString& on = fSwitchOnCommand[std::size_t(s)]; !on.isEmpty())
            iValues->WriteString(QStringLiteral("Switch_%1_On").arg(key), on);
        if (const QString& off = fSwitchOffCommand[std::size_t(s)]; !off.isEmpty())
            iValues->WriteString(QStringLiteral("Switch_%1_Off").arg(key), off);
    }
    WriteCartwall(*iValues);
    iValues->WriteString(QStringLiteral("Host"), fHost);
    iValues->WriteInteger(QStringLiteral("SendPort"), fSendPort);
    iValues->WriteInteger(QStringLiteral("ReceivePort"), fReceivePort);
}

void TSelvaneRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TSelvaneRemoteBase::DoSetConfig(iValues);
    ReadConsolePlayers(fPlayerConfig, *iValues);
    for (int s = 0; s < cSelvaneSwitchCount; ++s) {
        const QString key = TEnum<TSelvaneSwitch>::ToKey(TSelvaneSwitch(s));
        fSwitchOnCommand[std::size_t(s)] =
            iValues->ReadString(QStringLiteral("Switch_%1_On").arg(key), QString());
        fSwitchOffCommand[std::size_t(s)] =
            iValues->ReadString(QStringLiteral("Switch_%1_Off").arg(key), QString());
    }
    ReadCartwall(*iValues);
    fHost = iValues->ReadString(QStringLiteral("Host"), fHost);
    fSendPort = iValues->ReadInteger(QStringLiteral("SendPort"), fSendPort);
    fReceivePort = iValues->ReadInteger(QStringLiteral("ReceivePort"), fReceivePort);
}
