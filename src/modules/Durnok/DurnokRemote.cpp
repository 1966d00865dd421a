/*
 * Turns the byte stream of the console into commands. DataReceived collects the bytes in fBuffer,
 * cuts them into messages of 3 bytes and gives the command of the reported channel or signal to
 * Run, which passes it to the remote controller. The commands lie in two tables that the accessors
 * reach through Command under a lock and that the config methods save and load. The buffer is
 * emptied on activation and deactivation, so that half a message from one session is not joined to
 * the next.
 */
#include "modules/Durnok/DurnokRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/ConfigValues.h"

namespace {

// The first byte of a message. For a channel it already holds the new state; for an on-air signal
// it holds the signal, and the state follows in the third byte.
constexpr quint8 cChannelOn = 0x82;
constexpr quint8 cChannelOff = 0x83;
constexpr quint8 cOnAir1 = 0x84;
constexpr quint8 cOnAir2 = 0x85;

// Builds names such as "Channel3On" or "OnAir2Off". Saving and loading share it, so another format
// would lose the commands of existing settings.
QString Key(const char* iKind, int iNumber, int iState) {
    return QLatin1String(iKind) + QString::number(iNumber) +
           (iState == 1 ? QStringLiteral("On") : QStringLiteral("Off"));
}

} // namespace

TDurnokRemote::TDurnokRemote(const IInstanceDataPtr& iInstance) : TBaseComPortRemote(iInstance) {
    fPort = QStringLiteral("COM1");
}

// Returns a reference into the tables, so callers hold the lock while they use it; the getters
// copy the text before their lock ends. Command(true, 2, false) is fOnAirCommands[1][0].
QString& TDurnokRemote::Command(bool iOnAir, qint32 iNumber, bool iState) {
    const int count = iOnAir ? cDurnokOnAirCount : cDurnokChannelCount;
    // Must come before the index is formed, as number 0 less one would become a huge std::size_t.
    if (iNumber < 1 || iNumber > count)
        throw ERangeError(QStringLiteral("Durnok: %1 %2 is outside 1 to %3")
                              .arg(iOnAir ? QStringLiteral("On-air signal") : QStringLiteral("Channel"))
                              .arg(iNumber)
                              .arg(count));
    auto& commands =
        iOnAir ? fOnAirCommands[std::size_t(iNumber - 1)] : fChannelCommands[std::size_t(iNumber - 1)];
    return commands[iState ? 1 : 0];
}

QString TDurnokRemote::GetChannelCommand(qint32 iChannel, bool iState) {
    TReadLocker lock(*this);
    return Command(false, iChannel, iState);
}

void TDurnokRemote::SetChannelCommand(qint32 iChannel, bool iState, const QString& iValue) {
    TUpdateLocker lock(*this);
    SetLocked(Command(false, iChannel, iState), iValue);
}

QString TDurnokRemote::GetOnAirCommand(qint32 iOnAir, bool iState) {
    TReadLocker lock(*this);
    return Command(true, iOnAir, iState);
}

void TDurnokRemote::SetOnAirCommand(qint32 iOnAir, bool iState, const QString& iValue) {
    TUpdateLocker lock(*this);
    SetLocked(Command(true, iOnAir, iState), iValue);
}

void TDurnokRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseComPortRemote::DoGetConfig(iValues);
    // Empty commands are left out; DoSetConfig reads a missing key as empty, so the result is the
    // same after loading.
    for (int channel = 1; channel <= cDurnokChannelCount; ++channel)
        for (const int state : {1, 0})
            if (const QString& command = fChannelCommands[std::size_t(channel - 1)][std::size_t(state)];
                !command.isEmpty())
                iValues->WriteString(Key("Channel", channel, state), command);
    for (int signal = 1; signal <= cDurnokOnAirCount; ++signal)
        for (const int state : {1, 0})
            if (const QString& command = fOnAirCommands[std::size_t(signal - 1)][std::size_t(state)];
                !command.isEmpty())
                iValues->WriteString(Key("OnAir", signal, state), command);
}

void TDurnokRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseComPortRemote::DoSetConfig(iValues);
    for (int channel = 1; channel <= cDurnokChannelCount; ++channel)
        for (const int state : {1, 0})
            fChannelCommands[std::size_t(channel - 1)][std::size_t(state)] =
                iValues->ReadString(Key("Channel", channel, state), QString());
    for (int signal = 1; signal <= cDurnokOnAirCount; ++signal)
        for (const int state : {1, 0})
            fOnAirCommands[std::size_t(signal - 1)][std::size_t(state)] =
                iValues->ReadString(Key("OnAir", signal, state), QString());
}

void TDurnokRemote::DoActivate() {
    TBaseComPortRemote::DoActivate();
    fBuffer.clear();
}

void TDurnokRemote::DoDeactivate() {
    fBuffer.clear();
    TBaseComPortRemote::DoDeactivate();
}

void TDurnokRemote::Run(const QString& iCommand) {
    if (!iCommand.isEmpty())
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
}

void TDurnokRemote::DataReceived(const QByteArray& iData) {
    // A call may bring part of a message or several at once, so the bytes are appended and the
    // loop takes out what is complete.
    fBuffer += iData;
    while (!fBuffer.isEmpty()) {
        const quint8 first = quint8(fBuffer.at(0));
        if (first == cChannelOn || first == cChannelOff || first == cOnAir1 || first == cOnAir2) {
            // The incomplete message stays in the buffer until the next call brings the rest.
            if (fBuffer.size() < 3)
                return;
            if (first == cChannelOn || first == cChannelOff) {
                // The console counts channels from 0: the bytes 82 04 and any third byte run the
                // on command of channel 5. The cast keeps bytes from 80 up from turning negative
                // where char is signed.
                const int channel = quint8(fBuffer.at(1)) + 1;
                if (channel <= cDurnokChannelCount)
                    Run(fChannelCommands[std::size_t(channel - 1)][first == cChannelOn ? 1 : 0]);
            } else {
                const quint8 state = quint8(fBuffer.at(2));
                // Other state values run nothing, and they would lie outside the pair of commands.
                // With 84, any second byte and 01, signal 1 runs its on command.
                if (state <= 1)
                    Run(fOnAirCommands[first == cOnAir1 ? 0 : 1][state]);
            }
            // Ignored messages are removed whole as well, so that their second or third byte is
            // not mistaken for the start of another.
            fBuffer.remove(0, 3);
        } else {
            // Noise: skipped a byte at a time, so that a message behind it is found.
            fBuffer.remove(0, 1);
        }
    }
}
