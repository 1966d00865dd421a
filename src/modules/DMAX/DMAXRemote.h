#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Remote/BaseComPortRemote.h"

#include <array>
#include <memory>

ONDALIS_ENUM(TDMAXKey, "dk", (dkFader, dkPFL, dkNext, dkOPT), ())
using TDMAXKeys = TEnumSet<TDMAXKey>;

// The input channels that the settings hold commands for.
inline constexpr int DMAX_INPUT_MIN = 1;
inline constexpr int DMAX_INPUT_MAX = 32;
inline constexpr int cDMAXFaderCount = 12;
inline constexpr int cDMAXOPTCount = 32;

// A console on a serial line that reports, for its 12 faders, the input channel on each,
// the levels and the Go, PFL and Next keys, and its OPT keys. Each change runs the command
// of the fader's input channel for its key and new state; every level runs the channel's
// volume command with "$VALUE" (the level) and "$DB" (its decibels against 12288) put in.
// A fader on no input channel (channel 0, before the console routed it) runs nothing.
class IDMAXRemote : public virtual IBaseComPortRemote {
public:
    virtual QString GetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus) = 0;
    virtual void SetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus, const QString& iValue) = 0;
    virtual QString GetVolumeCommand(quint8 iChannel) = 0;
    virtual void SetVolumeCommand(quint8 iChannel, const QString& iValue) = 0;
    // ERangeError outside faders 1 to 12.
    virtual quint8 GetChannelOfFader(quint8 iFader) = 0;
    // The lowest fader on that channel, or 0.
    virtual quint8 GetFaderOfChannel(quint8 iChannel) = 0;
    // ERangeError outside faders 1 to 12. The new state is kept even when it cannot be sent.
    virtual void SetGoStatus(quint8 iFader, bool iStatus) = 0;
    // The PFL of one fader (1 to 12), or of none (0); above 12 nothing is sent.
    virtual void SetPFL(quint8 iFader) = 0;
};
using IDMAXRemotePtr = std::shared_ptr<IDMAXRemote>;

class TDMAXRemote : public TBaseComPortRemote, public virtual IDMAXRemote {
    ONDALIS_OBJECT(TDMAXRemote, TBaseComPortRemote, ClassIDAttribute("DMAX"),
                   ClassDescriptionAttribute("Barth D.MAX Serial Interface"))
public:
    using TBaseComPortRemote::TBaseComPortRemote;

    // A message that never ends is dropped at this size.
    static constexpr qsizetype cMaxInBuffer = qsizetype(64) * 1024;

    QString GetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus) override;
    void SetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus, const QString& iValue) override;
    QString GetVolumeCommand(quint8 iChannel) override;
    void SetVolumeCommand(quint8 iChannel, const QString& iValue) override;
    quint8 GetChannelOfFader(quint8 iFader) override;
    quint8 GetFaderOfChannel(quint8 iChannel) override;
    void SetGoStatus(quint8 iFader, bool iStatus) override;
    void SetPFL(quint8 iFader) override;

    // The text of a volume command for a level.
    static QString VolumeCommand(QString iCommand, quint16 iLevel);

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // After the base has opened the port: asks the console for every fader's state.
    void DoActivate() override;
    void DataReceived(const QByteArray& iData) override;

private:
    void HandleMessage(const QByteArray& iMessage);
    void UpdateGo(quint16 iBits);
    void UpdateVolume(quint8 iFader, quint16 iLevel);
    void UpdateKeys(TDMAXKey iKey, quint16 iBits);
    void UpdateOPT(quint16 iBits);
    // The command of the key for a fader's input channel; nothing for channel 0.
    void RunFaderCommand(TDMAXKey iKey, int iFader, bool iStatus);
    void Send(const QByteArray& iMessage);
    static void CheckFader(int iFader);

    QByteArray fInBuffer;
    // By key, input channel and state (off, on).
    std::array<std::array<std::array<QString, 2>, 256>, 4> fCommands;
    std::array<QString, 256> fVolumeCommands;
    // By fader less one.
    std::array<quint8, cDMAXFaderCount> fInputRouter{};
    std::array<quint16, cDMAXFaderCount> fVolume{};
    std::array<bool, cDMAXFaderCount> fGoStatus{};
    std::array<bool, cDMAXFaderCount> fPFLStatus{};
    std::array<bool, cDMAXFaderCount> fNextStatus{};
    std::array<bool, cDMAXOPTCount> fOPTStatus{};
};
