#include "modules/WindowsMidi/MidiSystem.h"

#include "Classes/Object/Exceptions.h"
#include "Platform/Sound/Devices/JackClient.h"

#include <RtMidi.h>

#include <QFile>

#include <utility>
#include <vector>

namespace {

// Every client the program opens carries this name (the server may add a number to it).
const std::string cClientName = "Ondalis MIDI";
// Room for the events that arrive between two polls of the module.
constexpr unsigned cQueueSize = 1024;

// RtMidi reports through a callback once one is set; warnings are not failures.
struct TErrorTrap {
    std::string fError;
    static void Record(RtMidiError::Type iType, const std::string& iText, void* iUser) {
        if (iType != RtMidiError::WARNING && iType != RtMidiError::DEBUG_WARNING)
            static_cast<TErrorTrap*>(iUser)->fError = iText;
    }
    void Raise() {
        if (!fError.empty())
            throw EMessage(QString::fromStdString(std::exchange(fError, {})));
    }
};

// The ports of other clients, as RtMidi numbers them, with their names.
template <class M>
std::vector<std::pair<unsigned, QString>> ForeignPorts(M& iMidi) {
    std::vector<std::pair<unsigned, QString>> ports;
    const unsigned count = iMidi.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const std::string name = iMidi.getPortName(i);
        if (name.rfind(cClientName, 0) != 0)
            ports.emplace_back(i, QString::fromStdString(name));
    }
    return ports;
}

class TRtMidiInputPort final : public IMidiInputPort {
public:
    TRtMidiInputPort(RtMidi::Api iApi, int iDevice) : fInput(iApi, cClientName, cQueueSize) {
        fInput.setErrorCallback(&TErrorTrap::Record, &fTrap);
        const auto ports = ForeignPorts(fInput);
        if (iDevice < 0 || std::size_t(iDevice) >= ports.size())
            throw ERangeError();
        // System exclusive passes, active sensing does not; timing clock is dropped by Next,
        // so that the other timing messages pass.
        fInput.ignoreTypes(false, false, true);
        fInput.openPort(ports[std::size_t(iDevice)].first, "in");
        fTrap.Raise();
    }
    bool Next(QByteArray& oBytes) override {
        for (;;) {
            fInput.getMessage(&fBuffer);
            if (fBuffer.empty())
                return false;
            if (fBuffer.size() == 1 && fBuffer[0] == 0xF8)
                continue;
            oBytes = QByteArray(reinterpret_cast<const char*>(fBuffer.data()), qsizetype(fBuffer.size()));
            return true;
        }
    }

private:
    TErrorTrap fTrap;
    RtMidiIn fInput;
    std::vector<unsigned char> fBuffer;
};

class TRtMidiOutputPort final : public IMidiOutputPort {
public:
    TRtMidiOutputPort(RtMidi::Api iApi, int iDevice) : fOutput(iApi, cClientName) {
        fOutput.setErrorCallback(&TErrorTrap::Record, &fTrap);
        const auto ports = ForeignPorts(fOutput);
        if (iDevice < 0 || std::size_t(iDevice) >= ports.size())
            throw ERangeError();
        fOutput.openPort(ports[std::size_t(iDevice)].first, "out");
        fTrap.Raise();
    }
    // The system's result is not reported: a message that does not go out is lost.
    void Send(const QByteArray& iBytes) override {
        fOutput.sendMessage(reinterpret_cast<const unsigned char*>(iBytes.constData()),
                            std::size_t(iBytes.size()));
        fTrap.fError.clear();
    }

private:
    TErrorTrap fTrap;
    RtMidiOut fOutput;
};

class TRtMidiSystem final : public IMidiSystem {
public:
    explicit TRtMidiSystem(RtMidi::Api iApi) : fApi(iApi) {}

    QStringList InputNames() override {
        TErrorTrap trap;
        RtMidiIn input(fApi, cClientName);
        input.setErrorCallback(&TErrorTrap::Record, &trap);
        return Names(ForeignPorts(input));
    }
    QStringList OutputNames() override {
        TErrorTrap trap;
        RtMidiOut output(fApi, cClientName);
        output.setErrorCallback(&TErrorTrap::Record, &trap);
        return Names(ForeignPorts(output));
    }
    std::unique_ptr<IMidiInputPort> OpenInput(int iDevice) override {
        return std::make_unique<TRtMidiInputPort>(fApi, iDevice);
    }
    std::unique_ptr<IMidiOutputPort> OpenOutput(int iDevice) override {
        return std::make_unique<TRtMidiOutputPort>(fApi, iDevice);
    }

private:
    static QStringList Names(const std::vector<std::pair<unsigned, QString>>& iPorts) {
        QStringList names;
        for (const auto& port : iPorts)
            names << port.second;
        return names;
    }
    RtMidi::Api fApi;
};

class TNoMidiSystem final : public IMidiSystem {
public:
    QStringList InputNames() override { return {}; }
    QStringList OutputNames() override { return {}; }
    std::unique_ptr<IMidiInputPort> OpenInput(int) override { throw ERangeError(); }
    std::unique_ptr<IMidiOutputPort> OpenOutput(int) override { throw ERangeError(); }
};

} // namespace

IMidiSystemPtr CreateMidiSystem() {
    try {
        TJackClient::ServerFormat(QString());
        return std::make_shared<TRtMidiSystem>(RtMidi::UNIX_JACK);
    } catch (const std::exception&) {
        // No server answers.
    }
    // Without the sequencer's device the ALSA client cannot be made: not even asked, since the
    // library would print its failure.
    if (QFile::exists(QStringLiteral("/dev/snd/seq"))) {
        try {
            RtMidiIn probe(RtMidi::LINUX_ALSA, cClientName);
            return std::make_shared<TRtMidiSystem>(RtMidi::LINUX_ALSA);
        } catch (const RtMidiError&) {
        }
    }
    return std::make_shared<TNoMidiSystem>();
}
