/*
 * Declares the Tomvera remote as an instance of the general console remote. TTomveraTraits
 * supplies the console's own types to the shared templates, ITomveraRemote adds the signal
 * commands and library options to the common interface, and TTomveraRemote implements them. The
 * settings dialog works through the interface, while the signals and LEDs pass through the
 * protected and private methods.
 */
#pragma once

#include "Classes/Remote/ConsoleLibraryRemote.h"
#include "modules/Tomvera/TomveraLibrary.h"
#include "modules/Tomvera/TomveraTypes.h"

#include <array>
#include <memory>

// The settings dialog's base template is instantiated with these traits as well, so remote and
// dialog agree on the types.
struct TTomveraTraits {
    using TPlayerConfig = TTomveraPlayerConfig;
    using TLEDConfig = TTomveraLEDConfig;
    using TButtons = TTomveraCartwallButtons;
    using TColor = TTomveraColor;
    using TSpeed = TTomveraBlinkSpeed;
    using TCartwallPtr = ICartwallControlPtr;
    static constexpr TEnumSet<TPlayerState> StoredStates = TTomveraPlayerStates;
};

// A console whose faders start the players of their USB channels and whose 24 LED switches
// click carts and show the cart players' states.
class ITomveraRemote : public virtual IConsoleLibraryRemote<TTomveraTraits> {
public:
    // Signals 1 to 38; outside: ERangeError. Empty: none.
    virtual QString GetSwitchOnCommand(int iIndex) = 0;
    virtual void SetSwitchOnCommand(int iIndex, const QString& iValue) = 0;
    virtual QString GetSwitchOffCommand(int iIndex) = 0;
    virtual void SetSwitchOffCommand(int iIndex, const QString& iValue) = 0;
    // -1 for blocking reads, else the time-out in ms. A new value reaches the library at the next
    // activation, because only DoActivate passes it on.
    virtual qint32 GetReadMode() = 0;
    virtual void SetReadMode(qint32 iValue) = 0;
    // Takes effect at the next activation too.
    virtual bool GetEnableLogging() = 0;
    virtual void SetEnableLogging(bool iValue) = 0;
    // Straight to the library (LED 1 to 24, or 255 for all); nothing before it was loaded.
    virtual void SetLED(qint32 iNumber, TTomveraColor iColor) = 0;
    virtual void SetLEDBlink(qint32 iNumber, TTomveraColor iOnColor, TTomveraColor iOffColor,
                             TTomveraBlinkSpeed iSpeed) = 0;
};
using ITomveraRemotePtr = std::shared_ptr<ITomveraRemote>;

using TTomveraCallbackInfo = TConsoleCallbackInfo;

using TTomveraRemoteBase = TConsoleLibraryRemote<ITomveraRemote, TTomveraTraits>;

class TTomveraRemote : public TTomveraRemoteBase {
    ONDALIS_OBJECT(TTomveraRemote, TTomveraRemoteBase, ClassIDAttribute("Tomvera"),
                   ClassDescriptionAttribute("VELMAR Tomvera"))
public:
    explicit TTomveraRemote(const IInstanceDataPtr& iInstance);

    QString GetSwitchOnCommand(int iIndex) override;
    void SetSwitchOnCommand(int iIndex, const QString& iValue) override;
    QString GetSwitchOffCommand(int iIndex) override;
    void SetSwitchOffCommand(int iIndex, const QString& iValue) override;
    qint32 GetReadMode() override { return GetLocked(fReadMode); }
    void SetReadMode(qint32 iValue) override { SetLocked(fReadMode, iValue); }
    bool GetEnableLogging() override { return GetLocked(fEnableLogging); }
    void SetEnableLogging(bool iValue) override { SetLocked(fEnableLogging, iValue); }
    void SetLED(qint32 iNumber, TTomveraColor iColor) override;
    void SetLEDBlink(qint32 iNumber, TTomveraColor iOnColor, TTomveraColor iOffColor,
                     TTomveraBlinkSpeed iSpeed) override;

    // The switch that shows cart n (-1: none), and the cart that switch s clicks (0: none).
    int CartPlayerToLED(int iCart);
    int SwitchToCartPlayer(int iSwitch);

protected:
    // Receives the signals that the library's thread has posted, after the base class has seen the
    // message.
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;
    // Does nothing for a cart without an LED or before the library is loaded.
    void UpdateCartLED(int iCart, TPlayerState iState) override;

private:
    // The slot of signal 1 to TOMVERA_SW_MAX in one of the two command arrays; raises ERangeError
    // outside.
    QString& SwitchCommand(bool iOn, int iIndex);
    void SignalChanged(int iSignal, bool iState);
    void FaderSignalChanged(int iSignal, bool iState);

    // The library keeps the address of this member while the callback is registered. A message
    // handle other than 0 also tells DoDeactivate that the library was opened.
    TTomveraCallbackInfo fCallbackInfo;
    // The last state received from the four fader channels, channel n in slot n - 1. It starts all
    // off, and changes of the fader start are found by comparing with it.
    std::array<TTomveraFaderStatus, 4> fFaderStatus{};
    // Signal n is in slot n - 1, here and in the array below.
    std::array<QString, TOMVERA_SW_MAX> fSwitchOnCommand;
    std::array<QString, TOMVERA_SW_MAX> fSwitchOffCommand;
    // Non-blocking reads with a time-out of one second, unless configured otherwise.
    qint32 fReadMode = 1000;
    bool fEnableLogging = false;
    // Held from the first activation on; none before.
    ITomveraLibraryPtr fLibrary;
};
