#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Remote/BaseRemote.h"
#include "modules/Selvane/SelvaneLibrary.h"
#include "modules/Selvane/SelvaneTypes.h"

#include <array>
#include <memory>
#include <vector>

// A console reached over the network, whose modules 4 to 7 start the players of the USB
// channels 1 to 4 and whose 16 LED switches click carts and show the cart players' states.
class ISelvaneRemote : public virtual IRemote {
public:
    // Playlists and players from 0; outside the table: ERangeError.
    virtual qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) = 0;
    virtual TSelvanePlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerOptions(int iPlaylist, int iPlayer, TSelvanePlayerOptions iValue) = 0;
    virtual QString GetSwitchOnCommand(TSelvaneSwitch iIndex) = 0;
    virtual void SetSwitchOnCommand(TSelvaneSwitch iIndex, const QString& iValue) = 0;
    virtual QString GetSwitchOffCommand(TSelvaneSwitch iIndex) = 0;
    virtual void SetSwitchOffCommand(TSelvaneSwitch iIndex, const QString& iValue) = 0;
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual qint32 GetSendPort() = 0;
    virtual void SetSendPort(qint32 iValue) = 0;
    virtual qint32 GetReceivePort() = 0;
    virtual void SetReceivePort(qint32 iValue) = 0;
    virtual bool GetCartwallEnabled() = 0;
    virtual void SetCartwallEnabled(bool iValue) = 0;
    virtual TSelvaneCartwallButtons GetCartwallButtons() = 0;
    virtual void SetCartwallButtons(TSelvaneCartwallButtons iValue) = 0;
    // Every state is accepted; only those of TSelvanePlayerStates are stored.
    virtual TSelvaneColor GetCartwalLEDColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDColor(TPlayerState iState, TSelvaneColor iValue) = 0;
    virtual bool GetCartwalLEDBlink(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlink(TPlayerState iState, bool iValue) = 0;
    virtual TSelvaneBlinkSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkSpeed(TPlayerState iState, TSelvaneBlinkSpeed iValue) = 0;
    virtual TSelvaneColor GetCartwalLEDBlinkColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkColor(TPlayerState iState, TSelvaneColor iValue) = 0;
    // LEDs from 1; nothing while no connection is open.
    virtual void SetLED(qint32 iNumber, TSelvaneColor iColor) = 0;
    virtual void SetLEDBlink(qint32 iNumber, TSelvaneColor iOnColor, TSelvaneColor iOffColor,
                             TSelvaneBlinkSpeed iSpeed) = 0;
};
using ISelvaneRemotePtr = std::shared_ptr<ISelvaneRemote>;

struct TSelvaneCallbackInfo {
    std::weak_ptr<IInstanceData> Instance;
    TMessageHandle MessageHandle = 0;
};

// The remote runs its messages on a queue thread of its own; the library's thread only posts.
class TSelvaneRemote : public TBaseRemote, public virtual ISelvaneRemote {
    ONDALIS_OBJECT(TSelvaneRemote, TBaseRemote, ClassIDAttribute("Selvane"),
                   ClassDescriptionAttribute("VELMAR Selvane"))
public:
    explicit TSelvaneRemote(const IInstanceDataPtr& iInstance);

    qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) override;
    void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) override;
    TSelvanePlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) override;
    void SetPlayerOptions(int iPlaylist, int iPlayer, TSelvanePlayerOptions iValue) override;
    QString GetSwitchOnCommand(TSelvaneSwitch iIndex) override;
    void SetSwitchOnCommand(TSelvaneSwitch iIndex, const QString& iValue) override;
    QString GetSwitchOffCommand(TSelvaneSwitch iIndex) override;
    void SetSwitchOffCommand(TSelvaneSwitch iIndex, const QString& iValue) override;
    QString GetHost() override { return GetLocked(fHost); }
    void SetHost(const QString& iValue) override { SetLocked(fHost, iValue); }
    qint32 GetSendPort() override { return GetLocked(fSendPort); }
    void SetSendPort(qint32 iValue) override { SetLocked(fSendPort, iValue); }
    qint32 GetReceivePort() override { return GetLocked(fReceivePort); }
    void SetReceivePort(qint32 iValue) override { SetLocked(fReceivePort, iValue); }
    bool GetCartwallEnabled() override { return GetLocked(fCartwallEnabled); }
    void SetCartwallEnabled(bool iValue) override { SetLocked(fCartwallEnabled, iValue); }
    TSelvaneCartwallButtons GetCartwallButtons() override { return GetLocked(fCartwallButtons); }
    void SetCartwallButtons(TSelvaneCartwallButtons iValue) override { SetLocked(fCartwallButtons, iValue); }
    TSelvaneColor GetCartwalLEDColor(TPlayerState iState) override { return GetLocked(LED(iState).Color); }
    void SetCartwallLEDColor(TPlayerState iState, TSelvaneColor iValue) override {
        SetLocked(LED(iState).Color, iValue);
    }
    bool GetCartwalLEDBlink(TPlayerState iState) override { return GetLocked(LED(iState).Blink); }
    void SetCartwallLEDBlink(TPlayerState iState, bool iValue) override {
        SetLocked(LED(iState).Blink, iValue);
    }
    TSelvaneBlinkSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) override {
        return GetLocked(LED(iState).BlinkSpeed);
    }
    void SetCartwallLEDBlinkSpeed(TPlayerState iState, TSelvaneBlinkSpeed iValue) override {
        SetLocked(LED(iState).BlinkSpeed, iValue);
    }
    TSelvaneColor GetCartwalLEDBlinkColor(TPlayerState iState) override {
        return GetLocked(LED(iState).BlinkColor);
    }
    void SetCartwallLEDBlinkColor(TPlayerState iState, TSelvaneColor iValue) override {
        SetLocked(LED(iState).BlinkColor, iValue);
    }
    void SetLED(qint32 iNumber, TSelvaneColor iColor) override;
    void SetLEDBlink(qint32 iNumber, TSelvaneColor iOnColor, TSelvaneColor iOffColor,
                     TSelvaneBlinkSpeed iSpeed) override;

    // The switch (1 to 16) that shows cart n, and the cart that switch s clicks; -1: none.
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
    void UpdatePlayerConfig();
    TSelvanePlayerConfig& Player(int iPlaylist, int iPlayer);
    QString& SwitchCommand(bool iOn, TSelvaneSwitch iIndex);
    TSelvaneLEDConfig& LED(TPlayerState iState);
    void Execute(const QString& iCommand);
    void ModulesChanged(const IBaseMessagePtr& iMessage);
    void CuesChanged(const IBaseMessagePtr& iMessage);
    void SwitchesChanged(quint16 iWord);
    void EngineWait();
    void UpdateCartLED(int iCart, TPlayerState iState);

    TSelvaneCallbackInfo fCallbackInfo;
    std::vector<std::vector<TSelvanePlayerConfig>> fPlayerConfig;
    int fCartPlayerCount = 0;
    QString fHost = QStringLiteral("127.0.0.1");
    qint32 fReceivePort = 19550;
    qint32 fSendPort = 19551;
    quint32 fSelvaneHandle = 0;
    std::array<QString, cSelvaneSwitchCount> fSwitchOnCommand;
    std::array<QString, cSelvaneSwitchCount> fSwitchOffCommand;
    bool fCartwallEnabled = true;
    TSelvaneCartwallButtons fCartwallButtons = TSelvaneCartwallButtons::tvcbAButtons;
    TSelvaneLEDTable fCartwallLEDConfig{};
    // The last reports: they survive a restart, so that only changes act.
    std::array<bool, 8> fLastModuleState{};
    std::array<bool, 8> fLastCueState{};
    quint16 fLastCtrlSwitchState = 0;
    // Held from the first activation on; none before.
    ISelvaneLibraryPtr fLibrary;
};
