#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Remote/BaseRemote.h"
#include "modules/Tomvera/TomveraLibrary.h"
#include "modules/Tomvera/TomveraTypes.h"

#include <array>
#include <memory>
#include <vector>

// A console whose faders start the players of their USB channels and whose 24 LED switches
// click carts and show the cart players' states.
class ITomveraRemote : public virtual IRemote {
public:
    // Playlists and players from 0; outside the table: ERangeError.
    virtual qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) = 0;
    virtual TTomveraPlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerOptions(int iPlaylist, int iPlayer, TTomveraPlayerOptions iValue) = 0;
    // Signals 1 to 38; outside: ERangeError. Empty: none.
    virtual QString GetSwitchOnCommand(int iIndex) = 0;
    virtual void SetSwitchOnCommand(int iIndex, const QString& iValue) = 0;
    virtual QString GetSwitchOffCommand(int iIndex) = 0;
    virtual void SetSwitchOffCommand(int iIndex, const QString& iValue) = 0;
    virtual qint32 GetReadMode() = 0;
    virtual void SetReadMode(qint32 iValue) = 0;
    virtual bool GetEnableLogging() = 0;
    virtual void SetEnableLogging(bool iValue) = 0;
    virtual bool GetCartwallEnabled() = 0;
    virtual void SetCartwallEnabled(bool iValue) = 0;
    virtual TTomveraCartwallButtons GetCartwallButtons() = 0;
    virtual void SetCartwallButtons(TTomveraCartwallButtons iValue) = 0;
    // Every state is accepted; only those of TTomveraPlayerStates are stored.
    virtual TTomveraColor GetCartwalLEDColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDColor(TPlayerState iState, TTomveraColor iValue) = 0;
    virtual bool GetCartwalLEDBlink(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlink(TPlayerState iState, bool iValue) = 0;
    virtual TTomveraBlinkSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkSpeed(TPlayerState iState, TTomveraBlinkSpeed iValue) = 0;
    virtual TTomveraColor GetCartwalLEDBlinkColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkColor(TPlayerState iState, TTomveraColor iValue) = 0;
    // Straight to the library (LED 1 to 24, or 255 for all); nothing before it was loaded.
    virtual void SetLED(qint32 iNumber, TTomveraColor iColor) = 0;
    virtual void SetLEDBlink(qint32 iNumber, TTomveraColor iOnColor, TTomveraColor iOffColor,
                             TTomveraBlinkSpeed iSpeed) = 0;
};
using ITomveraRemotePtr = std::shared_ptr<ITomveraRemote>;

// What the library's callback needs to reach the remote's queue.
struct TTomveraCallbackInfo {
    std::weak_ptr<IInstanceData> Instance;
    TMessageHandle MessageHandle = 0;
};

// The remote runs its messages on a queue thread of its own; the library's thread only posts.
class TTomveraRemote : public TBaseRemote, public virtual ITomveraRemote {
    ONDALIS_OBJECT(TTomveraRemote, TBaseRemote, ClassIDAttribute("Tomvera"),
                   ClassDescriptionAttribute("VELMAR Tomvera"))
public:
    explicit TTomveraRemote(const IInstanceDataPtr& iInstance);

    qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) override;
    void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) override;
    TTomveraPlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) override;
    void SetPlayerOptions(int iPlaylist, int iPlayer, TTomveraPlayerOptions iValue) override;
    QString GetSwitchOnCommand(int iIndex) override;
    void SetSwitchOnCommand(int iIndex, const QString& iValue) override;
    QString GetSwitchOffCommand(int iIndex) override;
    void SetSwitchOffCommand(int iIndex, const QString& iValue) override;
    qint32 GetReadMode() override { return GetLocked(fReadMode); }
    void SetReadMode(qint32 iValue) override { SetLocked(fReadMode, iValue); }
    bool GetEnableLogging() override { return GetLocked(fEnableLogging); }
    void SetEnableLogging(bool iValue) override { SetLocked(fEnableLogging, iValue); }
    bool GetCartwallEnabled() override { return GetLocked(fCartwallEnabled); }
    void SetCartwallEnabled(bool iValue) override { SetLocked(fCartwallEnabled, iValue); }
    TTomveraCartwallButtons GetCartwallButtons() override { return GetLocked(fCartwallButtons); }
    void SetCartwallButtons(TTomveraCartwallButtons iValue) override { SetLocked(fCartwallButtons, iValue); }
    TTomveraColor GetCartwalLEDColor(TPlayerState iState) override { return GetLocked(LED(iState).Color); }
    void SetCartwallLEDColor(TPlayerState iState, TTomveraColor iValue) override {
        SetLocked(LED(iState).Color, iValue);
    }
    bool GetCartwalLEDBlink(TPlayerState iState) override { return GetLocked(LED(iState).Blink); }
    void SetCartwallLEDBlink(TPlayerState iState, bool iValue) override {
        SetLocked(LED(iState).Blink, iValue);
    }
    TTomveraBlinkSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) override {
        return GetLocked(LED(iState).BlinkSpeed);
    }
    void SetCartwallLEDBlinkSpeed(TPlayerState iState, TTomveraBlinkSpeed iValue) override {
        SetLocked(LED(iState).BlinkSpeed, iValue);
    }
    TTomveraColor GetCartwalLEDBlinkColor(TPlayerState iState) override {
        return GetLocked(LED(iState).BlinkColor);
    }
    void SetCartwallLEDBlinkColor(TPlayerState iState, TTomveraColor iValue) override {
        SetLocked(LED(iState).BlinkColor, iValue);
    }
    void SetLED(qint32 iNumber, TTomveraColor iColor) override;
    void SetLEDBlink(qint32 iNumber, TTomveraColor iOnColor, TTomveraColor iOffColor,
                     TTomveraBlinkSpeed iSpeed) override;

    // The switch that shows cart n (-1: none), and the cart that switch s clicks (0: none).
    int CartPlayerToLED(int iCart);
    int SwitchToCartPlayer(int iSwitch);

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    // One entry per playlist and player of the engine; existing entries keep their values.
    void UpdatePlayerConfig();
    TTomveraPlayerConfig& Player(int iPlaylist, int iPlayer);
    QString& SwitchCommand(bool iOn, int iIndex);
    TTomveraLEDConfig& LED(TPlayerState iState);
    void Execute(const QString& iCommand);
    void SignalChanged(int iSignal, bool iState);
    void FaderSignalChanged(int iSignal, bool iState);
    void EngineWait();
    void UpdateCartLED(int iCart, TPlayerState iState);

    TTomveraCallbackInfo fCallbackInfo;
    std::vector<std::vector<TTomveraPlayerConfig>> fPlayerConfig;
    int fCartPlayerCount = 0;
    std::array<TTomveraFaderStatus, 4> fFaderStatus{};
    std::array<QString, TOMVERA_SW_MAX> fSwitchOnCommand;
    std::array<QString, TOMVERA_SW_MAX> fSwitchOffCommand;
    bool fCartwallEnabled = true;
    TTomveraCartwallButtons fCartwallButtons = TTomveraCartwallButtons::tvcbAButtons;
    TTomveraLEDTable fCartwallLEDConfig{};
    qint32 fReadMode = 1000;
    bool fEnableLogging = false;
    // Held from the first activation on; none before.
    ITomveraLibraryPtr fLibrary;
};
