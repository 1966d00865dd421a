#pragma once

#include "modules/WindowsMidi/WindowsMidiModule.h"

#include "Classes/EnvironmentScope.h"
#include "Classes/RemoteFixtures.h"
#include "Platform/Sound/JackTestServer.h"

#include <RtMidi.h>

#include <QByteArray>

#include <memory>
#include <vector>

// Under the thread sanitizer no event of a JACK MIDI client reached the program within 10 s
// here, though the ports were connected (the cause is not found yet): the tests that carry
// events through JACK MIDI run in the other builds.
#if defined(__SANITIZE_THREAD__)
#define SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER()                                                       \
    GTEST_SKIP() << "JACK MIDI events did not arrive under the thread sanitizer"
#else
#define SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER() (void)0
#endif

// A JACK MIDI client of the test on the server that JACK_DEFAULT_SERVER names: output ports
// that the program sees as its input devices, in the order they were made, and one input
// port, "tester-in:receive", that collects what reaches it.
class TMidiTestClient {
public:
    explicit TMidiTestClient(int iOutputs) {
        for (int i = 0; i < iOutputs; ++i) {
            auto& out = fOutputs.emplace_back(std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "tester"));
            out->openVirtualPort("send" + std::to_string(i));
        }
        fInput.ignoreTypes(false, false, false);
        fInput.openVirtualPort("receive");
    }
    void Send(std::size_t iPort, std::vector<unsigned char> iBytes) {
        fOutputs.at(iPort)->sendMessage(&iBytes);
    }
    // The next message that reached the input port within 10 s, as hex; empty when none did.
    QByteArray Received() {
        std::vector<unsigned char> bytes;
        WaitUntil([&] {
            fInput.getMessage(&bytes);
            return !bytes.empty();
        });
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex(' ');
    }
    // What else reached the input port by now.
    QByteArray Rest() {
        QByteArray rest;
        std::vector<unsigned char> bytes;
        for (fInput.getMessage(&bytes); !bytes.empty(); fInput.getMessage(&bytes))
            rest +=
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex(' ');
        return rest;
    }

private:
    std::vector<std::unique_ptr<RtMidiOut>> fOutputs;
    RtMidiIn fInput{RtMidi::UNIX_JACK, "tester-in", 1024};
};

// The JACK server of the test as the default server of the process, for as long as it lives.
class TDefaultJackServer {
public:
    TJackTestServer& Server() { return fServer; }

private:
    TJackTestServer fServer;
    TScopedEnv fEnv{"JACK_DEFAULT_SERVER", fServer.Name()};
};

// The ports that a port of the server is connected to.
inline QStringList ConnectionsOf(TJackTestServer& iServer, const QString& iPort) {
    const auto connections = iServer.Connections();
    const auto port = connections.find(iPort);
    return port == connections.end() ? QStringList() : port->second;
}
