/*
 * Connects the console to the program in both directions, over TCP or a serial port as
 * fCommunicationMode says. The public send methods take the lock and end in SendFrame, which
 * checks the line and frames the packet. Incoming bytes reach ProcessInBuffer for TCP or
 * DoProcessMessage for serial; both end in HandlePacket, which turns logic and fader packets into
 * commands for the remote controller. The serial path reads the live fCommands, the TCP path a
 * copy made by DoPublishSettings. DoActivate sets fComPort and DoDeactivate clears it, so a null
 * fComPort means that no serial port is open.
 */
#include "modules/DHD/RM4200DRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"

namespace {

// Identifiers come in pairs, one for each console mode. SendPacketForMode picks from a pair when
// sending, and HandlePacket compares incoming logic packets with those of the mode in force.
constexpr quint32 cIDMonitor4200 = 0x11000000;
constexpr quint32 cIDMonitor3200 = 0x00000100;
constexpr quint32 cIDPFL4200 = 0x11160000;
constexpr quint32 cIDPFL3200 = 0x00000116;
constexpr quint32 cIDFaderOn4200 = 0x11020000;
constexpr quint32 cIDFaderOn3200 = 0x00000102;
constexpr quint32 cIDLogic4200 = 0x110E0000;
constexpr quint32 cIDLogic3200 = 0x0000010E;
constexpr quint32 cIDLogicReport3200 = 0x0000050E;
// Used in both directions: incoming packets whose first byte is cFaderLevelMarker carry a level,
// while DoProcessMessage sends the one-byte voice-tracking signals under the same identifier.
constexpr quint32 cIDFaderLevel = 0x11030000;
constexpr quint8 cFaderLevelMarker = 0x10;
constexpr quint8 cVTStarted = 0x02;
constexpr quint8 cVTEnded = 0x00;

const QString cModeKey = QStringLiteral("CommunicationMode");
const QString cSerialPortKey = QStringLiteral("SerialPort");
const QString cHostnameKey = QStringLiteral("Hostname");
const QString cTCPPortKey = QStringLiteral("TCPPort");
const QString cRM3200DKey = QStringLiteral("RM3200DMode");
const QString cVTPlayerAKey = QStringLiteral("VTPlayerAChannel");
const QString cVTPlayerBKey = QStringLiteral("VTPlayerBChannel");
const QString cVTMicKey = QStringLiteral("VTMicChannel");

QByteArray Bytes(std::initializer_list<quint8> iBytes) {
    QByteArray result;
    for (const quint8 b : iBytes)
        result += char(b);
    return result;
}

// High and Low put 16-bit numbers on the wire with the high byte first: channel 300 becomes 0x01
// 0x2C.
quint8 High(quint16 iValue) {
    return quint8(iValue >> 8);
}

quint8 Low(quint16 iValue) {
    return quint8(iValue & 0xFF);
}

} // namespace

TBaseRM4200DRemote::TBaseRM4200DRemote(const IInstanceDataPtr& iInstance)
    : TBaseTCPRemote(iInstance, cDefaultTCPPort) {}

// Voice tracking is optional: without the module nothing is observed. When there is one, it is
// remembered in fVTModule so that BeforeDestruction can end the observation.
void TBaseRM4200DRemote::AfterConstruction() {
    TBaseTCPRemote::AfterConstruction();
    if (const IVTModulePtr module = FindModule<IVTModule>(fInstance)) {
        fVTModule = module;
        fMessageQueue->BeginObserve(module);
    }
}

void TBaseRM4200DRemote::BeforeDestruction() {
    // The module is held weakly and may be gone by now, in which case there is nothing to end.
    // This comes before the base class takes down its own part.
    if (const std::shared_ptr<IObservable> module = fVTModule.lock())
        fMessageQueue->EndObserve(module);
    TBaseTCPRemote::BeforeDestruction();
}

TCommunicationMode TBaseRM4200DRemote::GetCommunicationMode() {
    return GetLocked(fCommunicationMode);
}

void TBaseRM4200DRemote::SetCommunicationMode(TCommunicationMode iValue) {
    // The four settings of the line (mode, serial port, host and TCP port) pass cdRM4200DLine
    // along with the new value; the voice-tracking channels pass no detail.
    SetLockedWithDetails(fCommunicationMode, iValue, cdRM4200DLine);
}

QString TBaseRM4200DRemote::GetSerialPort() {
    return GetLocked(fSerialPort);
}

void TBaseRM4200DRemote::SetSerialPort(const QString& iValue) {
    SetLockedWithDetails(fSerialPort, iValue, cdRM4200DLine);
}

QString TBaseRM4200DRemote::GetHostname() {
    return GetLocked(fHost);
}

void TBaseRM4200DRemote::SetHostname(const QString& iValue) {
    SetLockedWithDetails(fHost, iValue, cdRM4200DLine);
}

quint16 TBaseRM4200DRemote::GetTCPPort() {
    // SetTCPPort and DoSetConfig both keep fPort within 0 to 65535, so the narrowing loses
    // nothing.
    return quint16(GetLocked(fPort));
}

void TBaseRM4200DRemote::SetTCPPort(quint16 iValue) {
    SetLockedWithDetails(fPort, qint32(iValue), cdRM4200DLine);
}

qint32 TBaseRM4200DRemote::GetVTPlayerAChannel() {
    return GetLocked(fCommands.VTPlayerAChannel);
}

void TBaseRM4200DRemote::SetVTPlayerAChannel(qint32 iValue) {
    SetLocked(fCommands.VTPlayerAChannel, iValue);
}

qint32 TBaseRM4200DRemote::GetVTPlayerBChannel() {
    return GetLocked(fCommands.VTPlayerBChannel);
}

void TBaseRM4200DRemote::SetVTPlayerBChannel(qint32 iValue) {
    SetLocked(fCommands.VTPlayerBChannel, iValue);
}

qint32 TBaseRM4200DRemote::GetVTMicChannel() {
    return GetLocked(fCommands.VTMicChannel);
}

void TBaseRM4200DRemote::SetVTMicChannel(qint32 iValue) {
    SetLocked(fCommands.VTMicChannel, iValue);
}

// Must run before a logic command is indexed: a negative index cast to std::size_t would become a
// huge one. Both ends are allowed, so the command arrays need MAX_RM4200D_ADDRESS + 1 entries.
// Address 0 can be stored here, but HandlePacket runs commands only from address 1 up.
void TBaseRM4200DRemote::CheckAddress(qint32 iIndex) {
    if (iIndex < 0 || iIndex > MAX_RM4200D_ADDRESS)
        throw ERangeError(QStringLiteral("RM4200D: Logic address %1 is outside 0 to %2")
                              .arg(iIndex)
                              .arg(MAX_RM4200D_ADDRESS));
}

QString TBaseRM4200DRemote::GetLogicOnCommand(qint32 iIndex) {
    CheckAddress(iIndex);
    return GetLocked(fCommands.LogicOn[std::size_t(iIndex)]);
}

void TBaseRM4200DRemote::SetLogicOnCommand(qint32 iIndex, const QString& iValue) {
    CheckAddress(iIndex);
    SetLockedWithDetails(fCommands.LogicOn[std::size_t(iIndex)], iValue, 0x1);
}

QString TBaseRM4200DRemote::GetLogicOffCommand(qint32 iIndex) {
    CheckAddress(iIndex);
    return GetLocked(fCommands.LogicOff[std::size_t(iIndex)]);
}

void TBaseRM4200DRemote::SetLogicOffCommand(qint32 iIndex, const QString& iValue) {
    CheckAddress(iIndex);
    SetLockedWithDetails(fCommands.LogicOff[std::size_t(iIndex)], iValue, 0x1);
}

void TBaseRM4200DRemote::SendPacket(quint32 iID, const QByteArray& iData) {
    // SendFrame reads the mode, the active state and the port without locking anything itself, so
    // the lock is taken here.
    TUpdateLocker lock(*this);
    SendFrame(iID, iData);
}

void TBaseRM4200DRemote::SendPacketRaw(quint32 iID, qint32 iLength, const std::array<quint8, 8>& iData) {
    // A length outside the array is cut rather than refused: -3 sends no data, 12 sends all 8
    // bytes.
    const qint32 length = std::clamp(iLength, 0, qint32(iData.size()));
    SendPacket(iID, QByteArray(reinterpret_cast<const char*>(iData.data()), length));
}

void TBaseRM4200DRemote::SendPacketForMode(quint32 iRM4200DID, quint32 iRM3200DID, const QByteArray& iData) {
    // The lock covers the choice of identifier as well as the sending. On a serial line SendFrame
    // picks the framing by the same RM3200DMode flag, and a change between the two would pair one
    // mode's identifier with the other's frame.
    TUpdateLocker lock(*this);
    SendFrame(fCommands.RM3200DMode ? iRM3200DID : iRM4200DID, iData);
}

void TBaseRM4200DRemote::SetMonitorChannel(quint8 iNumber, quint16 iLeft, quint16 iRight) {
    // The left and right channels surround the number and a fixed zero: number 1 with channels 300
    // and 301 gives 01 2C 01 00 01 2D.
    SendPacketForMode(cIDMonitor4200, cIDMonitor3200,
                      Bytes({High(iLeft), Low(iLeft), iNumber, 0x00, High(iRight), Low(iRight)}));
}

void TBaseRM4200DRemote::SetPFL(quint16 iChannel, bool iValue, bool iAutoMute) {
    // Channel 5 switched on without auto-mute gives the data 00 05 01 00. Over TCP in RM4200D mode
    // the packet is 04 00 11 16 00 00 00 05 01 00 and six zeros.
    SendPacketForMode(cIDPFL4200, cIDPFL3200,
                      Bytes({High(iChannel), Low(iChannel), quint8(iValue), quint8(iAutoMute)}));
}

void TBaseRM4200DRemote::SetAllPFLOff() {
    // Shares its identifiers with SetPFL; the empty data is what tells the two apart.
    SendPacketForMode(cIDPFL4200, cIDPFL3200, QByteArray());
}

void TBaseRM4200DRemote::SetFaderOn(quint16 iChannel, bool iValue) {
    SendPacketForMode(cIDFaderOn4200, cIDFaderOn3200, Bytes({High(iChannel), Low(iChannel), quint8(iValue)}));
}

void TBaseRM4200DRemote::SetLogic(quint16 iAddress, bool iValue) {
    SendPacketForMode(cIDLogic4200, cIDLogic3200, Bytes({High(iAddress), Low(iAddress), quint8(iValue)}));
}

void TBaseRM4200DRemote::RequestLogic(quint16 iAddress) {
    SendPacket(cIDLogic4200, Bytes({High(iAddress), Low(iAddress)}));
}

void TBaseRM4200DRemote::SendFrame(quint32 iID, const QByteArray& iData) {
    // Announced before the checks below, so RM4200D_SEND also appears for packets that are then
    // refused. The cast makes identifiers from 0x80000000 up appear as negative numbers.
    SendMessageWithData(QStringLiteral("RM4200D_SEND"), {qint32(iID), iData});
    try {
        // Checked ahead of the framing, which relies on it: the TCP packet has a fixed size, and
        // the RM3200D frame has only four bits for the length.
        if (iData.size() > cRM4200DMaxData)
            throw EMessage(QStringLiteral("Data is too long."));
        if (!fActive || !fEnabled)
            throw EMessage(Translate("Remote is not active."));
        if (fCommunicationMode == TCommunicationMode::cmTCP) {
            if (!IsConnected())
                throw EMessage(Translate("TCP connection is not open."));
            SendString(RM4200DTCPPacket(iID, iData));
        } else {
            // Null before activation, after deactivation and when DoActivate could not open the
            // port.
            if (!fComPort)
                throw EMessage(Translate("Serial port is not open."));
            fComPort->SendStr(fCommands.RM3200DMode ? RM3200DSerialFrame(iID, iData)
                                                    : RM4200DSerialFrame(iID, iData));
        }
    } catch (const std::exception& e) {
        // Whatever standard exception stopped the packet, callers see one type, EMessage, with the
        // cause in its text. A script or an action therefore gets an error and not a silent loss.
        throw EMessage(Translate("RM4200D: Cannot send packet: %1").arg(ExceptionMessage(e)));
    }
}

// Turns one received packet into at most one command. The settings come in as a parameter because
// the two callers hold different ones: the serial path its live fCommands, the TCP path the
// published copy. Packets with other identifiers are announced by the message and otherwise
// ignored.
void TBaseRM4200DRemote::HandlePacket(const TRM4200DCommands& iCommands, quint32 iID,
                                      const QByteArray& iData) {
    SendMessageWithData(QStringLiteral("RM4200D_RECEIVE"), {qint32(iID), iData});
    if (iData.size() > cRM4200DMaxData)
        throw ERangeError(QStringLiteral("RM4200D: %1 data bytes, at most 8").arg(iData.size()));
    // Bytes beyond those received count as 0.
    std::array<quint8, 8> data{};
    for (qsizetype i = 0; i < iData.size(); ++i)
        data[std::size_t(i)] = quint8(iData.at(i));
    // In RM3200D mode two identifiers count as logic, and only with exactly 3 data bytes; in
    // RM4200D mode the identifier alone decides.
    const bool logic = iCommands.RM3200DMode
                           ? (iID == cIDLogic3200 || iID == cIDLogicReport3200) && iData.size() == 3
                           : iID == cIDLogic4200;
    QString command;
    if (logic) {
        // The data 00 05 01 selects address 5 and runs LogicOn[5]; a third byte other than 1 runs
        // LogicOff[5]. Addresses outside 1 to MAX_RM4200D_ADDRESS leave the command empty, and the
        // range test also guards the array access.
        const int address = (data[0] << 8) | data[1];
        if (address >= 1 && address <= MAX_RM4200D_ADDRESS)
            command = data[2] == 1 ? iCommands.LogicOn[std::size_t(address)]
                                   : iCommands.LogicOff[std::size_t(address)];
    } else if (iID == cIDFaderLevel && iData.size() == 4 && data[0] == cFaderLevelMarker) {
        const int channel = data[1];
        // The level is a signed 16-bit number in hundredths. The inner cast to quint16 and then
        // qint16 restores the sign: 0xF060 is -4000 and gives -40. The division cuts towards zero,
        // so -150 gives -1.
        const int level = qint16(quint16((data[2] << 8) | data[3])) / 100;
        // Channel 0 is what an unset setting holds: it drives nothing.
        if (channel == 0)
            return;
        // The first match wins, so a channel number set for both player A and the microphone
        // drives player A only.
        if (channel == iCommands.VTPlayerAChannel)
            command = QStringLiteral("VT PLAYER A VOLUME %1").arg(level);
        else if (channel == iCommands.VTPlayerBChannel)
            command = QStringLiteral("VT PLAYER B VOLUME %1").arg(level);
        else if (channel == iCommands.VTMicChannel)
            command = QStringLiteral("VT MIC VOLUME %1").arg(level);
    }
    // Empty when no address or channel matched, or when the matching logic command has not been
    // filled in.
    if (!command.isEmpty())
        fInstance->GetRemoteController()->ExecuteCommand(command);
}

void TBaseRM4200DRemote::LogReceiveError(const std::exception& iError, const QByteArray& iData) {
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcError,
        QStringLiteral("RM4200D Error: %1, Data: %2").arg(ExceptionMessage(iError), AnsiToHex(iData)));
}

bool TBaseRM4200DRemote::ConnectionWanted() {
    // In serial mode no TCP connection is wanted, even when a host is set.
    return TBaseTCPRemote::ConnectionWanted() && fCommunicationMode == TCommunicationMode::cmTCP;
}

void TBaseRM4200DRemote::DoPublishSettings() {
    TBaseTCPRemote::DoPublishSettings();
    // A fresh constant copy each time: a reader that still holds the former one keeps a consistent
    // set of settings until it lets go.
    fPublishedCommands = std::make_shared<const TRM4200DCommands>(fCommands);
}

void TBaseRM4200DRemote::ProcessInBuffer() {
    std::shared_ptr<const TRM4200DCommands> commands;
    {
        // The lock is held only to copy the pointer. Commands then run without it, and the packets
        // of one call all see the same settings.
        std::lock_guard lock(fSettingsLock);
        commands = fPublishedCommands;
    }
    // Only whole packets are taken. With 40 bytes buffered, two packets are handled and 8 bytes
    // wait for the next call.
    while (fInBuffer.size() >= cRM4200DTCPPacket) {
        const QByteArray packet = fInBuffer.left(cRM4200DTCPPacket);
        // Removed before it is handled, so a packet that fails is logged once and cannot block
        // those behind it.
        fInBuffer.remove(0, cRM4200DTCPPacket);
        try {
            const qsizetype length = quint8(packet.at(0));
            // A packet that claims more data than it can hold is no packet: the next 16
            // bytes are taken as the next one.
            if (length > cRM4200DMaxData)
                throw ERangeError(QStringLiteral("RM4200D: %1 data bytes, at most 8").arg(length));
            // Mirrors RM4200DTCPPacket: length at 0, a zero at 1, the identifier at 2 to 5 and the
            // data from 6.
            const quint32 id = (quint32(quint8(packet.at(2)) & 0x1F) << 24) +
                               (quint32(quint8(packet.at(3))) << 16) + (quint32(quint8(packet.at(4))) << 8) +
                               quint8(packet.at(5));
            HandlePacket(*commands, id, packet.mid(6, length));
        } catch (const std::exception& e) {
            LogReceiveError(e, packet);
        }
    }
}

void TBaseRM4200DRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseTCPRemote::DoGetConfig(iValues);
    // The line's host and port are stored under this remote's own keys.
    iValues->DeleteKey(QStringLiteral("Host"));
    iValues->DeleteKey(QStringLiteral("Port"));
    iValues->WriteString(cModeKey, TEnum<TCommunicationMode>::ToKey(fCommunicationMode));
    iValues->WriteString(cSerialPortKey, fSerialPort);
    iValues->WriteString(cHostnameKey, fHost);
    iValues->WriteInteger(cTCPPortKey, fPort);
    iValues->WriteOnOff(cRM3200DKey, fCommands.RM3200DMode);
    // A channel of 0 means unset and is left out; DoSetConfig reads a missing key back as 0.
    for (const auto& [key, value] :
         {std::pair{cVTPlayerAKey, fCommands.VTPlayerAChannel},
          std::pair{cVTPlayerBKey, fCommands.VTPlayerBChannel}, std::pair{cVTMicKey, fCommands.VTMicChannel}})
        if (value != 0)
            iValues->WriteInteger(key, value);
    // The loop includes index 0 and MAX_RM4200D_ADDRESS itself, the same range that CheckAddress
    // accepts. Empty commands get no key, which keeps the stored configuration short.
    for (int i = 0; i <= MAX_RM4200D_ADDRESS; ++i) {
        if (!fCommands.LogicOn[std::size_t(i)].isEmpty())
            iValues->WriteString(QStringLiteral("LogicOn%1").arg(i), fCommands.LogicOn[std::size_t(i)]);
        if (!fCommands.LogicOff[std::size_t(i)].isEmpty())
            iValues->WriteString(QStringLiteral("LogicOff%1").arg(i), fCommands.LogicOff[std::size_t(i)]);
    }
}

void TBaseRM4200DRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    // The TCP base's own "Host" and "Port" are not this remote's keys.
    const QString host = fHost;
    const qint32 port = fPort;
    // The base class may overwrite fHost and fPort from its own keys, so both are put back
    // afterwards. They then also serve as the defaults when Hostname or TCPPort is missing.
    TBaseTCPRemote::DoSetConfig(iValues);
    fHost = host;
    fPort = port;
    TEnum<TCommunicationMode>::FromKey(iValues->ReadString(cModeKey, QString()), fCommunicationMode);
    fSerialPort = iValues->ReadString(cSerialPortKey, fSerialPort);
    fHost = iValues->ReadString(cHostnameKey, fHost);
    const qint32 tcpPort = iValues->ReadInteger(cTCPPortKey, fPort);
    // Tested as a 32-bit number before it is stored, because GetTCPPort later narrows it to 16
    // bits: 65536 would come out as 0.
    if (tcpPort < 0 || tcpPort > 65535)
        throw ERangeError(QStringLiteral("RM4200D: TCP port %1 is outside 0 to 65535").arg(tcpPort));
    fPort = tcpPort;
    fCommands.RM3200DMode = iValues->ReadOnOff(cRM3200DKey, false);
    fCommands.VTPlayerAChannel = iValues->ReadInteger(cVTPlayerAKey, 0);
    fCommands.VTPlayerBChannel = iValues->ReadInteger(cVTPlayerBKey, 0);
    fCommands.VTMicChannel = iValues->ReadInteger(cVTMicKey, 0);
    for (int i = 0; i <= MAX_RM4200D_ADDRESS; ++i) {
        QString& on = fCommands.LogicOn[std::size_t(i)];
        on = iValues->ReadString(QStringLiteral("LogicOn%1").arg(i), on);
        QString& off = fCommands.LogicOff[std::size_t(i)];
        off = iValues->ReadString(QStringLiteral("LogicOff%1").arg(i), off);
    }
}

void TBaseRM4200DRemote::DoActivate() {
    TBaseTCPRemote::DoActivate();
    // In TCP mode the base class has done all there is to do; the rest concerns the serial port.
    if (fCommunicationMode != TCommunicationMode::cmSerial)
        return;
    // What the port held before this activation must not lead its first frame.
    fSerialParser.Clear();
    try {
        const IComPortPtr port = fInstance->GetSerialPortManager()->GetPort(fSerialPort);
        port->Open();
        // Stored only after Open has succeeded, so a port that failed to open never looks usable
        // to SendFrame. The observation is what brings in the COMPORT_DATA messages.
        fComPort = port;
        fMessageQueue->BeginObserve(fComPort);
    } catch (const std::exception& e) {
        // A port that cannot be opened is logged and does not make the activation fail. Later
        // sends then report that the serial port is not open.
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            Translate("Error opening serial port for %1: %2").arg(DoGetCaption(), ExceptionMessage(e)));
    }
}

void TBaseRM4200DRemote::DoDeactivate() {
    if (fComPort) {
        // The observation has to end while fComPort still points to the port; only then is the
        // pointer released.
        fMessageQueue->EndObserve(fComPort);
        fComPort.reset();
    }
    TBaseTCPRemote::DoDeactivate();
}

void TBaseRM4200DRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseTCPRemote::DoProcessMessage(iMessage);
    // The console's voice-tracking signal; a failure to send goes to the dispatcher's log.
    if (iMessage->GetMessageType() == QStringLiteral("VT_START")) {
        // The start signal is sent only when at least one voice-tracking channel is assigned.
        if (fCommands.VTPlayerAChannel != 0 || fCommands.VTPlayerBChannel != 0 || fCommands.VTMicChannel != 0)
            SendFrame(cIDFaderLevel, Bytes({cVTStarted}));
        return;
    }
    if (iMessage->GetMessageType() == QStringLiteral("VT_STOP")) {
        SendFrame(cIDFaderLevel, Bytes({cVTEnded}));
        return;
    }
    // Ignores data messages that are still delivered after DoDeactivate has released the port. The
    // bytes are item 1 of the message, hence the minimum of two items.
    if (iMessage->GetMessageType() != QStringLiteral("COMPORT_DATA") || !fComPort ||
        iMessage->GetDataCount() < 2)
        return;
    const QByteArray chunk = iMessage->GetData(1).toByteArray();
    try {
        // A local copy keeps the port alive for the answers: HandlePacket can run a command, and
        // one that deactivates this remote would reset fComPort while Process is still at work.
        const IComPortPtr port = fComPort;
        const bool whole = fSerialParser.Process(
            fCommands.RM3200DMode, chunk, [&](const QByteArray& iAnswer) { port->SendStr(iAnswer); },
            [&](quint32 iID, const QByteArray& iData) {
                // A packet that fails is logged; the frames behind it still count.
                try {
                    HandlePacket(fCommands, iID, iData);
                } catch (const std::exception& e) {
                    LogReceiveError(e, chunk);
                }
            });
        // Process has already emptied its buffer by then, so this only brings the loss into the
        // log, together with the chunk that went over the limit.
        if (!whole)
            throw EMessage(Translate("Frame too long, dropped"));
    } catch (const std::exception& e) {
        LogReceiveError(e, chunk);
    }
}
