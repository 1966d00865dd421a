#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Remote/BaseTCPRemote.h"

#include <array>
#include <chrono>
#include <memory>

// The four switch events of a mixer input.
ONDALIS_ENUM(TWheatstoneInputCommand, "ic", (icChannelOn, icChannelOff, icCueOn, icCueOff),
             ("Channel On", "Channel Off", "CUE On", "CUE Off"))

inline constexpr int cWheatNetInputCount = 64;
inline constexpr int cWheatNetSLIOCount = 192;

// A command text per event; empty is none.
using TWheatstoneInputCommandConfig = std::array<QString, 4>;
// By input 1 to 64 (index 0 is input 1).
using TWheatstoneInputCommands = std::array<TWheatstoneInputCommandConfig, cWheatNetInputCount>;
// By SLIO 1 to 192 (index 0 is SLIO 1), then off and on.
using TWheatstoneSLIOCommands = std::array<std::array<QString, 2>, cWheatNetSLIOCount>;

class IWheatstoneMixerRemote : public virtual ITCPRemote {
public:
    virtual TWheatstoneInputCommands GetInputCommands() = 0;
    virtual void SetInputComands(const TWheatstoneInputCommands& iValue) = 0;
};
using IWheatstoneMixerRemotePtr = std::shared_ptr<IWheatstoneMixerRemote>;

class IWheatstoneBladeRemote : public virtual ITCPRemote {
public:
    // ERangeError outside 1 to 192.
    virtual QString GetSLIOCommand(qint32 iIndex, bool iState) = 0;
    virtual void SetSLIOCommand(qint32 iIndex, bool iState, const QString& iValue) = 0;
};
using IWheatstoneBladeRemotePtr = std::shared_ptr<IWheatstoneBladeRemote>;

// What both remotes share: messages framed as "<...>", text outside them dropped, and a
// "<SYS?MODEL>" now and then while connected, so that the device keeps the connection.
// They subscribe, after each connect and after a restart on a connection that stays up, to
// the events that have commands then.
class TBaseWheatNetRemote : public TBaseTCPRemote {
    ONDALIS_OBJECT(TBaseWheatNetRemote, TBaseTCPRemote)
public:
    TBaseWheatNetRemote(const IInstanceDataPtr& iInstance, qint32 iDefaultPort,
                        std::chrono::milliseconds iKeepAlive);

protected:
    void AfterConnect() override;
    void WhileConnected() override;
    void DoActivate() override;
    void ProcessInBuffer() override;

    // The subscriptions of the commands as they are now: on the connect thread from the
    // published copy, inside the update from the fields.
    virtual QByteArray Subscriptions(bool iPublished) = 0;
    // One message's text, on the receive thread.
    virtual void HandleMessage(const QString& iMessage) = 0;

private:
    void Subscribe(bool iPublished);

    const std::chrono::milliseconds fKeepAlive;
    // The connect thread's: when the device was last asked, or the connection made.
    std::chrono::steady_clock::time_point fLastKeepAlive;
};

class TWheatNetMixerRemote : public TBaseWheatNetRemote, public virtual IWheatstoneMixerRemote {
    ONDALIS_OBJECT(TWheatNetMixerRemote, TBaseWheatNetRemote, ClassIDAttribute("WheatNetMixer"),
                   ClassDescriptionAttribute("WheatNet-IP Mixer"))
public:
    explicit TWheatNetMixerRemote(const IInstanceDataPtr& iInstance);

    TWheatstoneInputCommands GetInputCommands() override;
    void SetInputComands(const TWheatstoneInputCommands& iValue) override;

protected:
    void DoPublishSettings() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    QByteArray Subscriptions(bool iPublished) override;
    void HandleMessage(const QString& iMessage) override;

private:
    TWheatstoneInputCommands fInputCommands;
    // Under fSettingsLock.
    std::shared_ptr<const TWheatstoneInputCommands> fPublished;
};

class TWheatNetBladeRemote : public TBaseWheatNetRemote, public virtual IWheatstoneBladeRemote {
    ONDALIS_OBJECT(TWheatNetBladeRemote, TBaseWheatNetRemote, ClassIDAttribute("WheatNetBlade"),
                   ClassDescriptionAttribute("WheatNet-IP BLADE"))
public:
    explicit TWheatNetBladeRemote(const IInstanceDataPtr& iInstance);

    QString GetSLIOCommand(qint32 iIndex, bool iState) override;
    void SetSLIOCommand(qint32 iIndex, bool iState, const QString& iValue) override;

protected:
    void DoPublishSettings() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    QByteArray Subscriptions(bool iPublished) override;
    void HandleMessage(const QString& iMessage) override;

private:
    static void CheckIndex(qint32 iIndex);

    TWheatstoneSLIOCommands fSLIOCommands;
    // Under fSettingsLock.
    std::shared_ptr<const TWheatstoneSLIOCommands> fPublished;
};
