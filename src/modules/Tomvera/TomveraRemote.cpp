/*
 * Connects the console to the playout in both directions. A signal arrives on a thread of the
 * library, is posted as a message and is handled in DoProcessMessage, which runs the command
 * configured for it and then treats it as a fader signal or a cart click. The other way,
 * UpdateCartLED turns a cart player's state into a colour on the LED of its button. DoActivate
 * opens the library and registers the callback, DoDeactivate takes both back, and fCallbackInfo is
 * the link between them and the library's thread.
 */
#include "modules/Tomvera/TomveraRemote.h"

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

// Marks the posted signals; DoProcessMessage recognises them by this text. The data are the signal
// number and a bool, in this order.
const QString cSignalChange = QStringLiteral("TOMVERA_CONTROLSIGNALCHANGE");

// On a thread of the library: hand the signal to the remote's queue and return.
extern "C" void TomveraControlSignalCallback(qint32 iSignal, qint32 iState, void* iUser) {
    // iUser is the address of the remote's fCallbackInfo, which is why the callback must be
    // cleared before that member is reset.
    const auto* info = static_cast<const TTomveraCallbackInfo*>(iUser);
    // The instance is held weakly: once it is gone, the signal is dropped. Only the low byte of
    // the state decides, so 0x0100 is off and 0x0101 is on.
    if (const IInstanceDataPtr instance = info->Instance.lock())
        instance->GetMessageDispatcher().PostMessage(
            info->MessageHandle, TBaseMessage::Create(0, cSignalChange, {iSignal, (iState & 0xFF) != 0}));
}

} // namespace

// Gives the player states their default LED look; a stored configuration can replace it later.
TTomveraRemote::TTomveraRemote(const IInstanceDataPtr& iInstance) : TTomveraRemoteBase(iInstance) {
    using enum TPlayerState;
    using enum TTomveraColor;
    using enum TTomveraBlinkSpeed;
    // The state's ordinal is the array index. Blink colour and speed have no effect while iBlink
    // is false, since UpdateCartLED then sets a steady colour.
    auto set = [this](TPlayerState iState, TTomveraColor iColor, bool iBlink, TTomveraColor iBlinkColor,
                      TTomveraBlinkSpeed iSpeed) {
        fCartwallLEDConfig[std::size_t(iState)] = {iColor, iBlink, iBlinkColor, iSpeed};
    };
    set(psEmpty, tvcNone, false, tvcNone, tvbsNormal);
    set(psLoading, tvcYellow, false, tvcNone, tvbsNormal);
    set(psPlaying, tvcRed, false, tvcNone, tvbsNormal);
    set(psFading, tvcRed, false, tvcNone, tvbsNormal);
    set(psError, tvcRed, true, tvcYellow, tvbsFast);
    set(psPaused, tvcGreen, false, tvcNone, tvbsNormal);
    set(psStopped, tvcGreen, false, tvcNone, tvbsNormal);
}

// Returns the stored string itself, for reading and for assignment. Signals count from 1 and slots
// from 0, so signal 38 is slot 37. It takes no lock; the public getters and setters take theirs
// before calling it.
QString& TTomveraRemote::SwitchCommand(bool iOn, int iIndex) {
    if (iIndex < TOMVERA_SW_MIN || iIndex > TOMVERA_SW_MAX)
        throw ERangeError();
    return (iOn ? fSwitchOnCommand : fSwitchOffCommand)[std::size_t(iIndex - 1)];
}

QString TTomveraRemote::GetSwitchOnCommand(int iIndex) {
    TReadLocker lock(*this);
    return SwitchCommand(true, iIndex);
}

void TTomveraRemote::SetSwitchOnCommand(int iIndex, const QString& iValue) {
    TUpdateLocker lock(*this);
    // A wrong index raises before SetLocked is entered, so nothing is changed then.
    SetLocked(SwitchCommand(true, iIndex), iValue);
}

QString TTomveraRemote::GetSwitchOffCommand(int iIndex) {
    TReadLocker lock(*this);
    return SwitchCommand(false, iIndex);
}

void TTomveraRemote::SetSwitchOffCommand(int iIndex, const QString& iValue) {
    TUpdateLocker lock(*this);
    SetLocked(SwitchCommand(false, iIndex), iValue);
}

void TTomveraRemote::SetLED(qint32 iNumber, TTomveraColor iColor) {
    TReadLocker lock(*this);
    if (fLibrary)
        fLibrary->SetLed(iNumber, qint32(iColor));
}

void TTomveraRemote::SetLEDBlink(qint32 iNumber, TTomveraColor iOnColor, TTomveraColor iOffColor,
                                 TTomveraBlinkSpeed iSpeed) {
    TReadLocker lock(*this);
    if (fLibrary)
        fLibrary->SetLedBlink(iNumber, qint32(iOnColor), qint32(iOffColor), qint32(iSpeed));
}

// Of each button pair, A has the odd LED and B the even one. SwitchToCartPlayer is the reverse
// mapping, so a change of a layout has to be made in both.
int TTomveraRemote::CartPlayerToLED(int iCart) {
    TReadLocker lock(*this);
    if (!fCartwallEnabled || iCart < 1 || iCart > fCartPlayerCount)
        return -1;
    switch (fCartwallButtons) {
    case TTomveraCartwallButtons::tvcbAButtons:
        // Cart 1 is on LED 1, cart 2 on LED 3 and cart 12 on LED 23; there is no A button for cart
        // 13.
        return iCart <= 12 ? 2 * iCart - 1 : -1;
    case TTomveraCartwallButtons::tvcbBButtons:
        // Cart 1 is on LED 2 and cart 12 on LED 24.
        return iCart <= 12 ? 2 * iCart : -1;
    case TTomveraCartwallButtons::tvcbAandBButtonsVertical:
        // Carts 1 to 12 fill the A buttons, then 13 to 24 the B buttons: cart 13 gives 2 * 13 - 24
        // = LED 2, cart 24 gives LED 24.
        if (iCart <= 12)
            return 2 * iCart - 1;
        return iCart <= 24 ? 2 * iCart - 24 : -1;
    case TTomveraCartwallButtons::tvcbAandBButtonsHorizontal:
        return iCart <= 24 ? iCart : -1;
    }
    // Reached only if fCartwallButtons holds a value that is none of the four layouts.
    return -1;
}

int TTomveraRemote::SwitchToCartPlayer(int iSwitch) {
    TReadLocker lock(*this);
    if (!fCartwallEnabled || iSwitch < TOMVERA_SW_LED_1 || iSwitch > TOMVERA_SW_LED_24)
        return 0;
    const bool odd = iSwitch % 2 == 1;
    switch (fCartwallButtons) {
    case TTomveraCartwallButtons::tvcbAButtons:
        // Switch 5 gives cart 3; switch 6 is a B button and gives none.
        return odd ? (iSwitch + 1) / 2 : 0;
    case TTomveraCartwallButtons::tvcbBButtons:
        return odd ? 0 : iSwitch / 2;
    case TTomveraCartwallButtons::tvcbAandBButtonsVertical:
        // Switch 5 gives cart 3 and switch 6 gives 3 + 12 = cart 15.
        return odd ? (iSwitch + 1) / 2 : iSwitch / 2 + 12;
    case TTomveraCartwallButtons::tvcbAandBButtonsHorizontal:
        return iSwitch;
    }
    return 0;
}

void TTomveraRemote::DoActivate() {
    TTomveraRemoteBase::DoActivate();
    fLibrary = LoadTomveraLibrary(fInstance);
    if (!fLibrary)
        throw EMessage(Translate("Error loading tomvera.dll"));
    const qint32 status = fLibrary->Open();
    // Raised before fCallbackInfo is filled, so its message handle is still 0 and DoDeactivate
    // will not close a library that was never opened.
    if (status != 0)
        throw EMessage(Translate("%1: error %2").arg(QStringLiteral("tomveraOpen")).arg(status));
    // Must be complete before the callback is registered: from then on the library's thread may
    // read it at any moment.
    fCallbackInfo.Instance = fInstance;
    fCallbackInfo.MessageHandle = GetMessageHandle();
    fLibrary->EnableLogging(fEnableLogging ? 1 : 0);
    fLibrary->SetReadMode(fReadMode);
    fLibrary->SetControlSignalChangeCB(TomveraControlSignalCallback, &fCallbackInfo);
    // Removes colours left from earlier, so that the LEDs start from a known state.
    fLibrary->SetLed(TOMVERA_LED_ALL, qint32(TTomveraColor::tvcNone));
    WaitForEngine();
}

void TTomveraRemote::DoDeactivate() {
    TTomveraRemoteBase::DoDeactivate();
    EndObserveCartwall();
    // An activation that failed at the open has nothing to close.
    if (fLibrary && fCallbackInfo.MessageHandle != 0) {
        // The callback goes first: when this returns, no library thread uses fCallbackInfo any
        // more, and it can be reset below.
        fLibrary->ClearControlSignalChangeCB();
        fLibrary->Close();
    }
    // Sets the message handle back to 0, so a second deactivation does not close the library
    // again. fLibrary itself stays held.
    fCallbackInfo = {};
}

void TTomveraRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TTomveraRemoteBase::DoProcessMessage(iMessage);
    // The count is checked because both data items are read without a further test.
    if (iMessage->GetMessageType() == cSignalChange && iMessage->GetDataCount() >= 2)
        SignalChanged(iMessage->GetData(0).toInt(), iMessage->GetData(1).toBool());
}

// Handles one change of a control signal. The configured command comes first for every signal in
// range, so a fader or cart button can have a command of its own besides its built-in action.
void TTomveraRemote::SignalChanged(int iSignal, bool iState) {
    if (fInstance->GetOptions().Contains(TGlobalOption::goDebugMode))
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                          QStringLiteral("Tomvera: signal %1 is now %2")
                                              .arg(iSignal)
                                              .arg(iState ? QStringLiteral("on") : QStringLiteral("off")));
    // A signal outside the range is still logged in debug mode, but has no slot in the command
    // arrays.
    if (iSignal < TOMVERA_SW_MIN || iSignal > TOMVERA_SW_MAX)
        return;
    Execute(SwitchCommand(iState, iSignal));
    // The fader signals are the upper end of the range, from this constant to TOMVERA_SW_MAX.
    if (iSignal >= TOMVERA_SW_USB1_FADERSTART) {
        FaderSignalChanged(iSignal, iState);
    } else if (iState) {
        // Only pressing clicks the cart; releasing runs just the "off" command. The result is 0
        // for signals that are no LED switch or have no cart in the layout.
        if (const int cart = SwitchToCartPlayer(iSignal); cart > 0)
            Execute(QStringLiteral("CARTWALL %1 CLICK").arg(cart));
    }
}

// Each channel has three signals in a row: fader start, on and cue. An offset of 4 from the first
// one gives channel 4 / 3 + 1 = 2 and kind 4 % 3 = 1, the "on" signal of channel 2.
void TTomveraRemote::FaderSignalChanged(int iSignal, bool iState) {
    const int channel = (iSignal - TOMVERA_SW_USB1_FADERSTART) / 3 + 1;
    const int kind = (iSignal - TOMVERA_SW_USB1_FADERSTART) % 3;
    TTomveraFaderStatus& status = fFaderStatus[std::size_t(channel - 1)];
    // Read before the assignment below, which may overwrite it.
    const bool oldFaderStart = status.FaderStart;
    (kind == 0 ? status.FaderStart : kind == 1 ? status.On : status.Cue) = iState;
    // 1 when the fader start went on, -1 when it went off, 0 when it did not change. A repeated
    // signal thus gives 0, and so do the "on" and cue signals, which leave this field alone.
    const int faderStart = oldFaderStart == status.FaderStart ? 0 : status.FaderStart ? 1 : -1;
    // The cue argument is 1 or -1 for a cue signal and 0 for the other two kinds. An "on" signal
    // is stored in the status and passes 0 for both.
    ExecuteFaderCommands(channel, faderStart, kind != 2 ? 0 : iState ? 1 : -1);
}

void TTomveraRemote::UpdateCartLED(int iCart, TPlayerState iState) {
    const int led = CartPlayerToLED(iCart);
    // A cart without a button has LED -1 and ends here, as does a state that would index past the
    // configuration.
    if (led < TOMVERA_SW_LED_1 || led > TOMVERA_SW_LED_24 || !fLibrary || int(iState) < 0 ||
        std::size_t(iState) >= fCartwallLEDConfig.size())
        return;
    // When blinking, the steady colour serves as the "on" colour and the blink colour as the "off"
    // one.
    const TTomveraLEDConfig& config = fCartwallLEDConfig[std::size_t(iState)];
    if (!config.Blink)
        fLibrary->SetLed(led, qint32(config.Color));
    else
        fLibrary->SetLedBlink(led, qint32(config.Color), qint32(config.BlinkColor),
                              qint32(config.BlinkSpeed));
}

void TTomveraRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TTomveraRemoteBase::DoGetConfig(iValues);
    WritePlayers(*iValues);
    for (int s = TOMVERA_SW_MIN; s <= TOMVERA_SW_MAX; ++s) {
        // Empty commands are not written; DoSetConfig reads a missing key as empty, so the two
        // agree.
        if (const QString& on = SwitchCommand(true, s); !on.isEmpty())
            iValues->WriteString(QStringLiteral("Switch_%1_On").arg(s), on);
        if (const QString& off = SwitchCommand(false, s); !off.isEmpty())
            iValues->WriteString(QStringLiteral("Switch_%1_Off").arg(s), off);
    }
    WriteCartwall(*iValues);
    iValues->WriteInteger(QStringLiteral("ReadMode"), fReadMode);
    iValues->WriteOnOff(QStringLiteral("EnableLogging"), fEnableLogging);
}

void TTomveraRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TTomveraRemoteBase::DoSetConfig(iValues);
    ReadConsolePlayers(fPlayerConfig, *iValues);
    for (int s = TOMVERA_SW_MIN; s <= TOMVERA_SW_MAX; ++s) {
        // The default is an empty string and not the present value, so that loading a
        // configuration clears commands it does not contain.
        SwitchCommand(true, s) = iValues->ReadString(QStringLiteral("Switch_%1_On").arg(s), QString());
        SwitchCommand(false, s) = iValues->ReadString(QStringLiteral("Switch_%1_Off").arg(s), QString());
    }
    ReadCartwall(*iValues);
    // Unlike the commands, a missing key keeps the present value here and for the logging switch.
    fReadMode = iValues->ReadInteger(QStringLiteral("ReadMode"), fReadMode);
    fEnableLogging = iValues->ReadOnOff(QStringLiteral("EnableLogging"), fEnableLogging);
}
