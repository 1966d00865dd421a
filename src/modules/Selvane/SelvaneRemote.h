#pragma once

#include "Classes/Remote/ConsoleLibraryRemote.h"
#include "modules/Selvane/SelvaneLibrary.h"
#include "modules/Selvane/SelvaneTypes.h"

#include <array>
#include <memory>

struct TSelvaneTraits {
    using TPlayerConfig = TSelvanePlayerConfig;
    using TLEDConfig = TSelvaneLEDConfig;
    using TButtons = TSelvaneCartwallButtons;
    using TColor = TSelvaneColor;
    using TSpeed = TSelvaneBlinkSpeed;
    using TCartwallPtr = ICartwallControlPtr;
    static constexpr TEnumSet<TPlayerState> StoredStates = TSelvanePlayerStates;
};

// A console reached over the network, whose modules 4 to 7 start the players of the USB
// channels 1 to 4 and whose 16 LED switches click carts and show the cart players' states.
class ISelvaneRemote : public virtual IConsoleLibraryRemote<TSelvaneTraits> {
public:
    // Empty: none.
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
    // LEDs from 1; nothing while no connection is open.
    virtual void SetLED(qint32 iNumber, TSelvaneColor iColor) = 0;
    virtual void SetLEDBlink(qint32 iNumber, TSelvaneColor iOnColor, TSelvaneColor iOffColor,
                             TSelvaneBlinkSpeed iSpeed) = 0;
};
using ISelvaneRemotePtr = std::shared_ptr<ISelvaneRemote>;

using TSelvaneCallbackInfo = TConsoleCallbackInfo;

using TSelvaneRemoteBase = TConsoleLibraryRemote<ISelvaneRemote, TSelvaneTraits>;

class TSelvaneRemote : public TSelvaneRemoteBase {
    ONDALIS_OBJECT(TSelvaneRemote, TSelvaneRemoteBase, ClassIDAttribute("Selvane"),
                   ClassDescriptionAttribute("VELMAR Selvane"))
public:
    explicit TSelvaneRemote(const IInstanceDataPtr& iInstance);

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
    void SetLED(qint32 iNumber, TSelvaneColor iColor) override;
    void SetLEDBlink(qint32 iNumber, TSelvaneColor iOnColor, TSelvaneColor iOffColor,
                     TSelvaneBlinkSpeed iSpeed) override;

    // The switch (1 to 16) that shows cart n, and the cart that switch s clicks; -1: none.
    int CartPlayerToLED(int iCart);
    int SwitchToCartPlayer(int iSwitch);

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void UpdateCartLED(int iCart, TPlayerState iState) override;

private:
    QString& SwitchCommand(bool iOn, TSelvaneSwitch iIndex);
    void ModulesChanged(const IBaseMessagePtr& iMessage);
    void CuesChanged(const IBaseMessagePtr& iMessage);
    void SwitchesChanged(quint16 iWord);

    TSelvaneCallbackInfo fCallbackInfo;
    QString fHost = QStringLiteral("127.0.0.1");
    qint32 fReceivePort = 19550;
    qint32 fSendPort = 19551;
    // 0 while no connection is open.
    quint32 fSelvaneHandle = 0;
    std::array<QString, cSelvaneSwitchCount> fSwitchOnCommand;
    std::array<QString, cSelvaneSwitchCount> fSwitchOffCommand;
    // The last reports: they survive a restart, so that only changes act.
    std::array<bool, 8> fLastModuleState{};
    std::array<bool, 8> fLastCueState{};
    quint16 fLastCtrlSwitchState = 0;
    // Held from the first activation on; none before.
    ISelvaneLibraryPtr fLibrary;
};
