/*
 * Runs a JACK client from opening to closing and moves samples between interleaved blocks and the
 * per-channel port buffers. The constructor opens the client and registers the ports, Activate
 * starts the callback, and Close ends both. One atomic run state links Close, the server's
 * shutdown notice and WaitForShutdown: the first of the two endings to set it decides what the
 * waiter is told. The static queries open a short-lived client, ask and close it again.
 */
#include "Platform/Sound/Devices/JackClient.h"

#include "Platform/Sound/Library/SoundLibraryMessages.h"

#include <QStringList>

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

// Activate gives JACK the address of this object, so it has to stay in place while the client is
// open.
struct TJackClient::TState {
    enum TRun : int { rRunning, rShutDown, rClosed };
    jack_client_t* Client = nullptr;
    // Set by the server's shutdown notice, which may only do what a signal handler may.
    std::atomic<int> Run{rRunning};
    static void Shutdown(void* iState) {
        auto* state = static_cast<TState*>(iState);
        // The exchange succeeds only from rRunning, so a notice that arrives after Close leaves
        // rClosed as it is.
        int running = rRunning;
        state->Run.compare_exchange_strong(running, rShutDown);
        state->Run.notify_all();
    }
};

namespace {
QString ServerName(const QString& iServer) { return iServer.isEmpty() ? QStringLiteral("default") : iServer; }

// A client of the default server, or of the one named, that does not start a server. A
// running server on a busy machine now and then refuses a client with an error of its own and
// takes the same client a moment later: the refusal stands once it has lasted for a while. No
// server at all is told at once.
jack_client_t* OpenClient(const char* iName, const QString& iServer, jack_status_t& oStatus) {
    QuietSoundLibraryMessages();
    const QByteArray server = iServer.toUtf8();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        // The server name is an extra argument that JACK reads only when JackServerName is set, so
        // the two calls must keep flag and argument together.
        jack_client_t* client =
            iServer.isEmpty() ? jack_client_open(iName, JackNoStartServer, &oStatus)
                              : jack_client_open(iName, jack_options_t(JackNoStartServer | JackServerName),
                                                 &oStatus, server.constData());
        // Only JackServerError without JackServerFailed is tried again, every 50 ms for about 3 s,
        // which makes some 60 attempts at most. Any other result returns at once, and oStatus is
        // that of the last attempt.
        if (client || (int(oStatus) & JackServerError) == 0 || (int(oStatus) & JackServerFailed) != 0 ||
            std::chrono::steady_clock::now() >= deadline)
            return client;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The reasons the status of a refused client gives, in words.
ESoundError NoServer(jack_status_t iStatus) {
    // The status is a set of bits, so several reasons can apply: JackServerFailed with
    // JackVersionError gives "no server could be reached, the server speaks another protocol
    // version".
    static const std::pair<int, const char*> cReasons[] = {
        {JackServerFailed, "no server could be reached"},
        {JackServerError, "the server reported an error"},
        {JackInvalidOption, "an option was not valid"},
        {JackNameNotUnique, "the client name is taken"},
        {JackNoSuchClient, "no such client"},
        {JackLoadFailure, "the client could not be loaded"},
        {JackInitFailure, "the client could not be started"},
        {JackShmFailure, "the server's shared memory could not be reached"},
        {JackVersionError, "the server speaks another protocol version"},
        {JackBackendError, "the server's back end failed"},
        {JackClientZombie, "the server gave up on the client"},
    };
    QStringList reasons;
    for (const auto& [bit, text] : cReasons)
        if ((int(iStatus) & bit) != 0)
            reasons << QString::fromLatin1(text);
    // Reached when no bit of the table is set, as with the general JackFailure alone.
    if (reasons.isEmpty())
        reasons << QStringLiteral("the server refused the client");
    return ESoundError(TSoundError::seDevice,
                       QStringLiteral("No JACK server answers (%1)").arg(reasons.join(QStringLiteral(", "))));
}
} // namespace

TJackClient::TJackClient(const QString& iClientName, const QString& iServer, bool iInput, int iChannels)
    : fState(std::make_unique<TState>()), fServer(iServer) {
    // Checked before the client is opened, so there is nothing to undo here.
    if (iChannels < 1 || iChannels > cMaxChannels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("A JACK client cannot have %1 channels").arg(iChannels));
    jack_status_t status{};
    const QByteArray name = iClientName.toUtf8();
    fState->Client = OpenClient(name.constData(), iServer, status);
    if (!fState->Client)
        throw NoServer(status);
    for (int c = 0; c < iChannels; ++c) {
        const QByteArray port = (iInput ? QStringLiteral("in_%1") : QStringLiteral("out_%1")).arg(c + 1).toUtf8();
        jack_port_t* p = jack_port_register(fState->Client, port.constData(), JACK_DEFAULT_AUDIO_TYPE,
                                            iInput ? JackPortIsInput : JackPortIsOutput, 0);
        if (!p) {
            // The destructor does not run for an object whose constructor throws, so the client
            // has to be closed here.
            Close();
            throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot register the JACK port %1").arg(QString::fromUtf8(port)));
        }
        // The order of fPorts is the channel order: ReadPorts and WritePorts take fPorts[c] as
        // channel c of an interleaved frame.
        fPorts.push_back(p);
    }
    fSampleRate = int(jack_get_sample_rate(fState->Client));
    fPeriodFrames = int(jack_get_buffer_size(fState->Client));
}

TJackClient::~TJackClient() { Close(); }

void TJackClient::Activate(TProcess iProcess, void* iUser) {
    jack_set_process_callback(fState->Client, iProcess, iUser);
    // Both callbacks are set before activation, as JACK does not accept them on an active client.
    // The state passed here outlives the client, because the destructor calls Close before fState
    // is freed.
    jack_on_shutdown(fState->Client, &TState::Shutdown, fState.get());
    if (jack_activate(fState->Client) != 0) {
        Close();
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot activate the JACK client"));
    }
}

// Can be called again: once Client is null it returns at once, so the destructor may follow an
// explicit Close or a failed Activate. Client is a plain pointer, so two threads must not close at
// the same time.
void TJackClient::Close() {
    if (!fState->Client)
        return;
    // A server that shut down has taken the client's process with it; deactivating it would
    // reach into the server's memory, which is gone.
    if (fState->Run.load() != TState::rShutDown)
        jack_deactivate(fState->Client);
    jack_client_close(fState->Client);
    fState->Client = nullptr;
    // A shutdown that came first stays what the client's end was.
    int running = TState::rRunning;
    fState->Run.compare_exchange_strong(running, TState::rClosed);
    fState->Run.notify_all();
}

// The client must be active, since JACK refuses connections to ports of an inactive one. A bad
// iPort raises std::out_of_range from at(), not ESoundError.
void TJackClient::Connect(size_t iPort, const QString& iOther) {
    const QByteArray own = PortName(iPort).toUtf8();
    const QByteArray other = iOther.toUtf8();
    const bool output = jack_port_flags(static_cast<jack_port_t*>(fPorts.at(iPort))) & JackPortIsOutput;
    // jack_connect takes the source first and the destination second, so an input port of this
    // client goes last.
    const int result = output ? jack_connect(fState->Client, own.constData(), other.constData())
                              : jack_connect(fState->Client, other.constData(), own.constData());
    // EEXIST means the two ports are already connected, which is the result asked for.
    if (result != 0 && result != EEXIST)
        throw ESoundError(
            TSoundError::seDevice,
            QStringLiteral("Cannot connect the JACK port %1 to %2").arg(QString::fromUtf8(own), iOther));
}

QString TJackClient::PortName(size_t iPort) const {
    return QString::fromUtf8(jack_port_name(static_cast<jack_port_t*>(fPorts.at(iPort))));
}

// Returns at once if the client has already ended. After a server shutdown it still gives true
// when Close has followed.
bool TJackClient::WaitForShutdown() const {
    fState->Run.wait(TState::rRunning);
    return fState->Run.load() == TState::rShutDown;
}

// The port buffers are the server's shared memory; the server orders the clients that write and
// read them. These two are the only functions that touch them (a sanitizer cannot see that order).
void TJackClient::ReadPorts(uint32_t iPeriod, size_t iFrom, size_t iCount, float* oFrames) const noexcept {
    const size_t channels = fPorts.size();
    for (size_t c = 0; c < channels; ++c) {
        const float* in = static_cast<const float*>(jack_port_get_buffer(static_cast<jack_port_t*>(fPorts[c]), iPeriod)) + iFrom;
        for (size_t f = 0; f < iCount; ++f)
            oFrames[f * channels + c] = in[f];
    }
}

void TJackClient::WritePorts(uint32_t iPeriod, const float* iFrames, size_t iCount) const noexcept {
    const size_t channels = fPorts.size();
    for (size_t c = 0; c < channels; ++c) {
        // The buffer is asked for in every period because JACK may move it between cycles.
        float* out = static_cast<float*>(jack_port_get_buffer(static_cast<jack_port_t*>(fPorts[c]), iPeriod));
        for (size_t f = 0; f < iCount; ++f)
            out[f] = iFrames[f * channels + c];
        // JACK does not clear an output buffer, so the rest would play as leftover data. With 300
        // frames for a period of 1024, frames 300 to 1023 become zero; with none, the whole period
        // is silent. iCount must not exceed iPeriod.
        for (size_t f = iCount; f < iPeriod; ++f)
            out[f] = 0.0f;
    }
}

TDeviceInfo TJackClient::Describe(int iChannels) const {
    return TDeviceInfo{QStringLiteral("jack:") + ServerName(fServer), QStringLiteral("JACK %1").arg(ServerName(fServer)),
                       QStringLiteral("jack"), iChannels, fSampleRate, fServer.isEmpty()};
}

TJackClient::TServerFormat TJackClient::ServerFormat(const QString& iServer) {
    jack_status_t status{};
    jack_client_t* client = OpenClient("ondalis-format", iServer, status);
    if (!client)
        throw NoServer(status);
    // Both values have to be read while the client is still open; it needs no activation for that.
    const TServerFormat format{int(jack_get_sample_rate(client)), int(jack_get_buffer_size(client))};
    jack_client_close(client);
    return format;
}

QString TJackClient::LibraryVersion() {
    return QString::fromUtf8(jack_get_version_string());
}

// A missing server is an ordinary answer here and gives an empty list instead of an error. The
// entry always states 2 channels; the ports are not counted.
std::vector<TDeviceInfo> TJackClient::DefaultServer() {
    jack_status_t status{};
    jack_client_t* client = OpenClient("ondalis-devices", QString(), status);
    if (!client)
        return {};
    TDeviceInfo info{QStringLiteral("jack:default"), QStringLiteral("JACK default"), QStringLiteral("jack"), 2,
                     int(jack_get_sample_rate(client)), true};
    jack_client_close(client);
    return {info};
}

std::vector<QString> TJackClient::PhysicalPorts(const QString& iServer, bool iCapture) {
    jack_status_t status{};
    jack_client_t* client = OpenClient("ondalis-ports", iServer, status);
    if (!client)
        throw NoServer(status);
    // Playback ports take audio in; capture ports give it out.
    const char** names = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                        JackPortIsPhysical | (iCapture ? JackPortIsOutput : JackPortIsInput));
    std::vector<QString> ports;
    // JACK gives a null pointer when no port matches, which leaves the list empty. The names are
    // copied because jack_free releases the array.
    for (const char** name = names; name && *name; ++name)
        ports.push_back(QString::fromUtf8(*name));
    jack_free(names);
    jack_client_close(client);
    return ports;
}
