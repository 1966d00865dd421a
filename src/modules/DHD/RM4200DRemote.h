#pragma once

#include "Classes/Instance/ComPortAdapter.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Remote/BaseTCPRemote.h"
#include "modules/DHD/RM4200DFrame.h"

#include <array>
#include <memory>

ONDALIS_ENUM(TCommunicationMode, "cm", (cmSerial, cmTCP), ())

// The highest logic address of the console.
inline constexpr int MAX_RM4200D_ADDRESS = 4095;

// The change bits of a new line (mode, serial port, host, TCP port): restart, and the
// line's own bit.
inline constexpr std::uint32_t cdRM4200DLine = 0x1004;

// A mixing console of the RM4200D family (or an RM3200D in its mode) over a serial port or
// TCP. Its logic addresses run command texts; the faders of the voice-track channels give
// volume commands. Every packet sent and received is announced to the remote's observers
// ("RM4200D_SEND", "RM4200D_RECEIVE": the identifier, the data bytes).
class IRM4200DRemote : public virtual IRemote {
public:
    virtual TCommunicationMode GetCommunicationMode() = 0;
    virtual void SetCommunicationMode(TCommunicationMode iValue) = 0;
    virtual QString GetSerialPort() = 0;
    virtual void SetSerialPort(const QString& iValue) = 0;
    virtual QString GetHostname() = 0;
    virtual void SetHostname(const QString& iValue) = 0;
    virtual quint16 GetTCPPort() = 0;
    virtual void SetTCPPort(quint16 iValue) = 0;
    // The console's input channel whose fader drives that volume; 0 is none.
    virtual qint32 GetVTPlayerAChannel() = 0;
    virtual void SetVTPlayerAChannel(qint32 iValue) = 0;
    virtual qint32 GetVTPlayerBChannel() = 0;
    virtual void SetVTPlayerBChannel(qint32 iValue) = 0;
    virtual qint32 GetVTMicChannel() = 0;
    virtual void SetVTMicChannel(qint32 iValue) = 0;
    // ERangeError outside 0 to MAX_RM4200D_ADDRESS.
    virtual QString GetLogicOnCommand(qint32 iIndex) = 0;
    virtual void SetLogicOnCommand(qint32 iIndex, const QString& iValue) = 0;
    virtual QString GetLogicOffCommand(qint32 iIndex) = 0;
    virtual void SetLogicOffCommand(qint32 iIndex, const QString& iValue) = 0;
    // Every send raises "RM4200D: Cannot send packet: %s" when the packet cannot go out.
    virtual void SendPacket(quint32 iID, const QByteArray& iData) = 0;
    // The first iLength (0 to 8) of the eight bytes.
    virtual void SendPacketRaw(quint32 iID, qint32 iLength, const std::array<quint8, 8>& iData) = 0;
    virtual void SetMonitorChannel(quint8 iNumber, quint16 iLeft, quint16 iRight) = 0;
    virtual void SetPFL(quint16 iChannel, bool iValue, bool iAutoMute) = 0;
    virtual void SetAllPFLOff() = 0;
    virtual void SetFaderOn(quint16 iChannel, bool iValue) = 0;
    virtual void SetLogic(quint16 iAddress, bool iValue) = 0;
    virtual void RequestLogic(quint16 iAddress) = 0;
};
using IRM4200DRemotePtr = std::shared_ptr<IRM4200DRemote>;

// What the console's packets are matched against.
struct TRM4200DCommands {
    std::array<QString, MAX_RM4200D_ADDRESS + 1> LogicOn;
    std::array<QString, MAX_RM4200D_ADDRESS + 1> LogicOff;
    qint32 VTPlayerAChannel = 0;
    qint32 VTPlayerBChannel = 0;
    qint32 VTMicChannel = 0;
    bool RM3200DMode = false;
};

// The TCP line is the TCP remote base's, wanted only in TCP mode: its connect thread
// reconnects when host or port change, and every new connection starts with an empty
// buffer. Serial frames are parsed on the dispatch thread inside the update, TCP packets
// on the receive thread against the copy of the commands that each update leaves.
class TBaseRM4200DRemote : public TBaseTCPRemote, public virtual IRM4200DRemote {
    ONDALIS_OBJECT(TBaseRM4200DRemote, TBaseTCPRemote)
public:
    explicit TBaseRM4200DRemote(const IInstanceDataPtr& iInstance);

    static constexpr qint32 cDefaultTCPPort = 2008;

    TCommunicationMode GetCommunicationMode() override;
    void SetCommunicationMode(TCommunicationMode iValue) override;
    QString GetSerialPort() override;
    void SetSerialPort(const QString& iValue) override;
    QString GetHostname() override;
    void SetHostname(const QString& iValue) override;
    quint16 GetTCPPort() override;
    void SetTCPPort(quint16 iValue) override;
    qint32 GetVTPlayerAChannel() override;
    void SetVTPlayerAChannel(qint32 iValue) override;
    qint32 GetVTPlayerBChannel() override;
    void SetVTPlayerBChannel(qint32 iValue) override;
    qint32 GetVTMicChannel() override;
    void SetVTMicChannel(qint32 iValue) override;
    QString GetLogicOnCommand(qint32 iIndex) override;
    void SetLogicOnCommand(qint32 iIndex, const QString& iValue) override;
    QString GetLogicOffCommand(qint32 iIndex) override;
    void SetLogicOffCommand(qint32 iIndex, const QString& iValue) override;
    void SendPacket(quint32 iID, const QByteArray& iData) override;
    void SendPacketRaw(quint32 iID, qint32 iLength, const std::array<quint8, 8>& iData) override;
    void SetMonitorChannel(quint8 iNumber, quint16 iLeft, quint16 iRight) override;
    void SetPFL(quint16 iChannel, bool iValue, bool iAutoMute) override;
    void SetAllPFLOff() override;
    void SetFaderOn(quint16 iChannel, bool iValue) override;
    void SetLogic(quint16 iAddress, bool iValue) override;
    void RequestLogic(quint16 iAddress) override;

protected:
    // The voice-tracking module, when loaded, is observed for "VT_START" and "VT_STOP".
    void AfterConstruction() override;
    void BeforeDestruction() override;
    bool ConnectionWanted() override;
    void DoPublishSettings() override;
    void ProcessInBuffer() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // A stored TCP port outside 0 to 65535 is a range error.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // A serial port that cannot be opened is logged; the remote stays active without it.
    void DoActivate() override;
    // The shared port stays open for its other users.
    void DoDeactivate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // Inside the caller's update.
    void SendFrame(quint32 iID, const QByteArray& iData);
    void SendPacketForMode(quint32 iRM4200DID, quint32 iRM3200DID, const QByteArray& iData);
    void HandlePacket(const TRM4200DCommands& iCommands, quint32 iID, const QByteArray& iData);
    void LogReceiveError(const std::exception& iError, const QByteArray& iData);
    static void CheckAddress(qint32 iIndex);

    TCommunicationMode fCommunicationMode = TCommunicationMode::cmSerial;
    QString fSerialPort = QStringLiteral("COM1");
    TRM4200DCommands fCommands;
    IComPortPtr fComPort;
    std::weak_ptr<IObservable> fVTModule;
    // On the dispatch thread inside the update.
    TRM4200DSerialParser fSerialParser;
    // Under fSettingsLock: what the receive thread matches packets against.
    std::shared_ptr<const TRM4200DCommands> fPublishedCommands;
};

class TRM4200DRemote : public TBaseRM4200DRemote {
    ONDALIS_OBJECT(TRM4200DRemote, TBaseRM4200DRemote, ClassIDAttribute("RM4200D"),
                   ClassDescriptionAttribute("DHD RM4200D/Series 52"))
public:
    using TBaseRM4200DRemote::TBaseRM4200DRemote;
};
