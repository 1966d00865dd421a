/*
 * Turns the byte stream of a mixing console into command runs, and sends key states back to it.
 * DataReceived collects bytes and cuts out messages, HandleMessage picks the handler by the
 * command byte, and the Update methods compare the new state with the last one, so that key
 * commands run on changes only. Fader commands are stored by input channel, not by fader;
 * fInputRouter, filled by the console's routing messages, leads from one to the other. DoActivate
 * sends two requests for each fader.
 */
#include "modules/DMAX/DMAXRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A message is the start byte, a command byte, its data and the end byte. Data bytes may have the
// same values as these two, which is why DataCount is needed.
constexpr char cStart = 0x02;
constexpr char cEnd = 0x03;
constexpr quint8 cLevel = 0x01;
constexpr quint8 cCountedByBits = 0x21;
constexpr quint8 cPFL = 0x33;
constexpr quint8 cNext = 0x49;
constexpr quint8 cGo = 0x4B;
constexpr quint8 cRouting = 0x4D;
constexpr quint8 cOPT = 0x5F;
// The full scale of a level: 0 dB.
constexpr double cZeroDBLevel = 12288;
constexpr std::chrono::milliseconds cRequestPause{10};

// The data bytes of a command byte; -1 when it has no fixed count.
int DataCount(quint8 iCommand) {
    switch (iCommand) {
    case cLevel:
        return 6;
    case cPFL:
    case cNext:
    case cGo:
    case cOPT:
        return 5;
    case 0x3F:
        return 1;
    case cRouting:
        return 2;
    default:
        return -1;
    }
}

// The cast matters because char may be signed: 0x80 would otherwise become -128 and spoil the bits
// that Word puts together.
quint8 At(const QByteArray& iBytes, qsizetype iIndex) {
    return quint8(iBytes.at(iIndex));
}

// High byte first: 30 00 gives 12288.
quint16 Word(const QByteArray& iBytes, qsizetype iIndex) {
    return quint16((At(iBytes, iIndex) << 8) | At(iBytes, iIndex + 1));
}

// Adds byte by byte, so zero bytes are kept; a QByteArray made from a C string would end at the
// first one.
QByteArray Bytes(std::initializer_list<quint8> iBytes) {
    QByteArray result;
    for (const quint8 b : iBytes)
        result += char(b);
    return result;
}

// The key's name, On or Off, and the channel number. Stored settings are found by this text, so a
// change to it or to the enum's names leaves saved commands unread.
QString ConfigKey(TDMAXKey iKey, bool iStatus, int iChannel) {
    return TEnum<TDMAXKey>::ToKey(iKey) + (iStatus ? QStringLiteral("On") : QStringLiteral("Off")) +
           QString::number(iChannel);
}

} // namespace

void TDMAXRemote::CheckFader(int iFader) {
    if (iFader < 1 || iFader > cDMAXFaderCount)
        throw ERangeError(
            QStringLiteral("DMAX: Fader %1 is outside 1 to %2").arg(iFader).arg(cDMAXFaderCount));
}

QString TDMAXRemote::GetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus) {
    // The last index is 1 for on and 0 for off, as in the config methods and RunFaderCommand.
    return GetLocked(fCommands[std::size_t(iKey)][iChannel][iStatus ? 1 : 0]);
}

void TDMAXRemote::SetCommand(TDMAXKey iKey, quint8 iChannel, bool iStatus, const QString& iValue) {
    SetLocked(fCommands[std::size_t(iKey)][iChannel][iStatus ? 1 : 0], iValue);
}

QString TDMAXRemote::GetVolumeCommand(quint8 iChannel) {
    return GetLocked(fVolumeCommands[iChannel]);
}

void TDMAXRemote::SetVolumeCommand(quint8 iChannel, const QString& iValue) {
    SetLocked(fVolumeCommands[iChannel], iValue);
}

quint8 TDMAXRemote::GetChannelOfFader(quint8 iFader) {
    // Faders count from 1 and the array from 0, so the check also keeps fader 0 from indexing -1.
    CheckFader(iFader);
    return GetLocked(fInputRouter[iFader - 1]);
}

quint8 TDMAXRemote::GetFaderOfChannel(quint8 iChannel) {
    // One lock covers the whole search, so it sees a single state of the routing. If several
    // faders carry the channel, the lowest one is returned; 0 means none does.
    TReadLocker lock(*this);
    for (int fader = 1; fader <= cDMAXFaderCount; ++fader)
        if (fInputRouter[std::size_t(fader - 1)] == iChannel)
            return quint8(fader);
    return 0;
}

// Adds no framing: the caller passes the start and end bytes as part of the message.
void TDMAXRemote::Send(const QByteArray& iMessage) {
    if (!fComPort)
        throw EMessage(Translate("DMAX: Serial port is not open."));
    fComPort->SendStr(iMessage);
}

void TDMAXRemote::SetGoStatus(quint8 iFader, bool iStatus) {
    TUpdateLocker lock(*this);
    CheckFader(iFader);
    // Every message carries the keys of all faders, so the new state is stored first and the whole
    // mask built from the array. With faders 1 and 3 on, bits is 5 and goes out as 00 05, twice.
    // As the state is already stored, a message from the console with the same bits runs no
    // command.
    fGoStatus[iFader - 1] = iStatus;
    quint16 bits = 0;
    for (int fader = 0; fader < cDMAXFaderCount; ++fader)
        if (fGoStatus[std::size_t(fader)])
            bits |= quint16(1 << fader);
    Send(Bytes({0x02, cGo, 0x01, quint8(bits >> 8), quint8(bits), quint8(bits >> 8), quint8(bits), 0x03}));
}

void TDMAXRemote::SetPFL(quint8 iFader) {
    if (iFader > cDMAXFaderCount)
        return;
    TUpdateLocker lock(*this);
    // The mask holds one fader at most, so choosing one sends all others as off, and 0 sends every
    // fader as off. fPFLStatus stays as it is; it follows the console's own messages in
    // UpdateKeys.
    const quint16 bits = iFader == 0 ? 0 : quint16(1 << (iFader - 1));
    Send(Bytes({0x02, cPFL, 0x01, quint8(bits >> 8), quint8(bits), quint8(bits >> 8), quint8(bits), 0x03}));
}

QString TDMAXRemote::VolumeCommand(QString iCommand, quint16 iLevel) {
    // Level 0 has no logarithm and is given as -999.00. 12288 gives 0.00 and half of it, 6144,
    // gives -6.02.
    const double db = iLevel == 0 ? -999.0 : 20.0 * std::log10(iLevel / cZeroDBLevel);
    return iCommand.replace(QStringLiteral("$VALUE"), QString::number(iLevel))
        .replace(QStringLiteral("$DB"), QString::number(db, 'f', 2));
}

void TDMAXRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseComPortRemote::DoGetConfig(iValues);
    for (int channel = DMAX_INPUT_MIN; channel <= DMAX_INPUT_MAX; ++channel) {
        // The numbers 0 to 3 are cast to the key enum and also index fCommands, so the order of
        // the enum and the array must agree.
        for (int key = 0; key < 4; ++key)
            for (const bool status : {false, true})
                if (const QString& command =
                        fCommands[std::size_t(key)][std::size_t(channel)][status ? 1 : 0];
                    !command.isEmpty())
                    iValues->WriteString(ConfigKey(TDMAXKey(key), status, channel), command);
        if (!fVolumeCommands[std::size_t(channel)].isEmpty())
            iValues->WriteString(QStringLiteral("Volume%1").arg(channel),
                                 fVolumeCommands[std::size_t(channel)]);
    }
}

void TDMAXRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseComPortRemote::DoSetConfig(iValues);
    for (int channel = DMAX_INPUT_MIN; channel <= DMAX_INPUT_MAX; ++channel) {
        for (int key = 0; key < 4; ++key)
            for (const bool status : {false, true}) {
                QString& command = fCommands[std::size_t(key)][std::size_t(channel)][status ? 1 : 0];
                // The present command is passed as the default, so an entry missing from the store
                // leaves it in place.
                command = iValues->ReadString(ConfigKey(TDMAXKey(key), status, channel), command);
            }
        QString& volume = fVolumeCommands[std::size_t(channel)];
        volume = iValues->ReadString(QStringLiteral("Volume%1").arg(channel), volume);
    }
}

void TDMAXRemote::DoActivate() {
    TBaseComPortRemote::DoActivate();
    // What the line held before this activation must not lead its first message.
    fInBuffer.clear();
    // This comes after the base class's activation because Send raises while there is no port. The
    // two pauses hold the calling thread for at least 20 ms per fader.
    for (int fader = 1; fader <= cDMAXFaderCount; ++fader) {
        Send(Bytes({0x02, 0x4E, quint8(fader), 0x03}));
        std::this_thread::sleep_for(cRequestPause);
        Send(Bytes({0x02, 0x02, 0x00, quint8(fader), 0x03}));
        std::this_thread::sleep_for(cRequestPause);
    }
}

void TDMAXRemote::DataReceived(const QByteArray& iData) {
    fInBuffer += iData;
    // A message may arrive in pieces; without an end byte nothing can be complete, and the bytes
    // wait for the next call.
    while (!fInBuffer.isEmpty() && fInBuffer.contains(cEnd)) {
        const qsizetype start = fInBuffer.indexOf(cStart);
        if (start < 0) {
            fInBuffer.clear();
            break;
        }
        // Bytes in front of the start byte belong to no message and are dropped, so the command is
        // always at index 1 below.
        fInBuffer.remove(0, start);
        if (fInBuffer.size() < 2)
            break;
        const quint8 command = At(fInBuffer, 1);
        int count = DataCount(command);
        if (command == cCountedByBits) {
            if (fInBuffer.size() < 3)
                break;
            count = std::popcount(At(fInBuffer, 2));
        }
        // The index of the end byte.
        qsizetype end;
        if (count < 0) {
            end = fInBuffer.indexOf(cEnd, 1);
        } else {
            // Start and command take two bytes, so 5 data bytes put the end at index 7. Searching
            // for the end byte instead would cut a go message with faders 1 and 2 on, whose bits
            // are 00 03, in the middle.
            end = count + 2;
            if (fInBuffer.size() <= end)
                break;
            // When the counted place holds something else, the message is cut at the first end
            // byte, which lets the reader find its way back to the next start.
            if (fInBuffer.at(end) != cEnd)
                end = fInBuffer.indexOf(cEnd, 1);
        }
        // The only end byte was in front of the start.
        if (end < 0)
            break;
        const QByteArray message = fInBuffer.mid(1, end - 1);
        // Removed before it is handled, so a message that raises is not read again.
        fInBuffer.remove(0, end + 1);
        // A message that fails is logged; the messages behind it still count.
        try {
            HandleMessage(message);
        } catch (const std::exception& e) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
        }
    }
    // Checked after the loop, so only what could not be completed counts towards the limit.
    if (fInBuffer.size() > cMaxInBuffer) {
        fInBuffer.clear();
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError, QStringLiteral("DMAX: %1").arg(Translate("Message too long, dropped")));
    }
}

void TDMAXRemote::HandleMessage(const QByteArray& iMessage) {
    if (iMessage.isEmpty())
        return;
    const quint8 command = At(iMessage, 0);
    const qsizetype size = iMessage.size();
    // The message comes without start and end bytes, so index 0 is the command. 4D 05 12 puts
    // fader 5 on channel 18. Fader 0 passes the condition and raises in CheckFader, which
    // DataReceived logs; a fader above the count is ignored.
    if (command == cRouting && size >= 3 && At(iMessage, 1) <= cDMAXFaderCount) {
        CheckFader(At(iMessage, 1));
        fInputRouter[At(iMessage, 1) - 1] = At(iMessage, 2);
    } else if (command == cGo && size >= 4) {
        UpdateGo(Word(iMessage, 2));
    } else if (command == cLevel && size >= 7) {
        // The louder of the two levels counts: with 10 00 and 30 00 the fader stands at 12288.
        UpdateVolume(At(iMessage, 2), std::max(Word(iMessage, 3), Word(iMessage, 5)));
    } else if (command == cPFL && At(iMessage, 1) == 0x01 && size >= 4) {
        UpdateKeys(TDMAXKey::dkPFL, Word(iMessage, 2));
    } else if (command == cNext && size >= 4) {
        UpdateKeys(TDMAXKey::dkNext, Word(iMessage, 2));
    } else if (command == cOPT && size >= 4) {
        UpdateOPT(Word(iMessage, 2));
    }
}

void TDMAXRemote::RunFaderCommand(TDMAXKey iKey, int iFader, bool iStatus) {
    const quint8 channel = fInputRouter[std::size_t(iFader - 1)];
    // A fader the console has put on no input channel has no commands.
    if (channel != 0)
        ExecuteCommand(fCommands[std::size_t(iKey)][channel][iStatus ? 1 : 0]);
}

void TDMAXRemote::UpdateGo(quint16 iBits) {
    for (int fader = 1; fader <= cDMAXFaderCount; ++fader) {
        const bool on = (iBits >> (fader - 1)) & 1;
        if (on == fGoStatus[std::size_t(fader - 1)])
            continue;
        // Stored even if no command runs, as UpdateVolume needs it later. A fader counts as on
        // only with its key on and its level above 0, so a key pressed on a closed fader runs
        // nothing until the fader is opened.
        fGoStatus[std::size_t(fader - 1)] = on;
        if (fVolume[std::size_t(fader - 1)] != 0)
            RunFaderCommand(TDMAXKey::dkFader, fader, on);
    }
}

void TDMAXRemote::UpdateVolume(quint8 iFader, quint16 iLevel) {
    if (iFader < 1 || iFader > cDMAXFaderCount)
        return;
    quint16& volume = fVolume[iFader - 1];
    if (iLevel != volume) {
        const bool go = fGoStatus[iFader - 1];
        // The other half of the rule in UpdateGo. With the key on, going from 0 to 500 runs the on
        // command, 500 to 800 neither, and 800 to 0 the off command. The old level is needed for
        // this, so it is replaced only afterwards.
        if (go && volume == 0)
            RunFaderCommand(TDMAXKey::dkFader, iFader, true);
        else if (go && iLevel == 0)
            RunFaderCommand(TDMAXKey::dkFader, iFader, false);
        volume = iLevel;
    }
    // Outside the comparison above, so a repeated level gives its volume command again.
    const quint8 channel = fInputRouter[iFader - 1];
    if (channel != 0 && !fVolumeCommands[channel].isEmpty())
        ExecuteCommand(VolumeCommand(fVolumeCommands[channel], iLevel));
}

void TDMAXRemote::UpdateKeys(TDMAXKey iKey, quint16 iBits) {
    // HandleMessage passes only dkPFL and dkNext, so anything but dkPFL means the next keys.
    // Unlike the go keys, these run their commands whatever the fader's level.
    std::array<bool, cDMAXFaderCount>& states = iKey == TDMAXKey::dkPFL ? fPFLStatus : fNextStatus;
    for (int fader = 1; fader <= cDMAXFaderCount; ++fader) {
        const bool on = (iBits >> (fader - 1)) & 1;
        if (on == states[std::size_t(fader - 1)])
            continue;
        states[std::size_t(fader - 1)] = on;
        RunFaderCommand(iKey, fader, on);
    }
}

void TDMAXRemote::UpdateOPT(quint16 iBits) {
    for (int key = 1; key <= cDMAXOPTCount; ++key) {
        // The message carries 16 keys; the others always read as off.
        const bool on = key <= 16 && ((iBits >> (key - 1)) & 1) != 0;
        if (on == fOPTStatus[std::size_t(key - 1)])
            continue;
        fOPTStatus[std::size_t(key - 1)] = on;
        // These keys belong to no fader, so the key number itself is the index and the routing
        // plays no part: bits 00 04 is key 3.
        ExecuteCommand(fCommands[std::size_t(TDMAXKey::dkOPT)][std::size_t(key)][on ? 1 : 0]);
    }
}
