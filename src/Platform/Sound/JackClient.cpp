/*
 * Opens a JACK client with one port per channel and converts between JACK's separate channel
 * buffers and interleaved frames. Construction leaves the client inactive; Activate installs the
 * process callback and starts it. Close undoes both steps and leaves a null client pointer, which
 * makes further calls harmless. DefaultServer needs no instance: it asks the server through a
 * short-lived client.
 */
#include "Platform/Sound/JackClient.h"

#include <jack/jack.h>

struct TJackClient::TState {
    jack_client_t* Client = nullptr;
};

namespace {
QString ServerName(const QString& iServer) { return iServer.isEmpty() ? QStringLiteral("default") : iServer; }
} // namespace

TJackClient::TJackClient(const QString& iClientName, const QString& iServer, bool iInput, int iChannels)
    : fState(std::make_unique<TState>()), fServer(iServer) {
    // Checked before the client is opened, so this throw leaves nothing to close.
    if (iChannels < 1 || iChannels > cMaxChannels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("A JACK client cannot have %1 channels").arg(iChannels));
    jack_status_t status{};
    const QByteArray name = iClientName.toUtf8();
    const QByteArray server = iServer.toUtf8();
    fState->Client = iServer.isEmpty()
                         ? jack_client_open(name.constData(), JackNoStartServer, &status)
                         : jack_client_open(name.constData(), jack_options_t(JackNoStartServer | JackServerName), &status,
                                            server.constData());
    if (!fState->Client)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("No JACK server answers (status 0x%1)").arg(int(status), 0, 16));
    for (int c = 0; c < iChannels; ++c) {
        const QByteArray port = (iInput ? QStringLiteral("in_%1") : QStringLiteral("out_%1")).arg(c + 1).toUtf8();
        jack_port_t* p = jack_port_register(fState->Client, port.constData(), JACK_DEFAULT_AUDIO_TYPE,
                                            iInput ? JackPortIsInput : JackPortIsOutput, 0);
        if (!p) {
            // The destructor does not run when a constructor throws, so the client must be closed
            // here.
            Close();
            throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot register the JACK port %1").arg(QString::fromUtf8(port)));
        }
        fPorts.push_back(p);
    }
    fSampleRate = int(jack_get_sample_rate(fState->Client));
    fPeriodFrames = int(jack_get_buffer_size(fState->Client));
}

TJackClient::~TJackClient() { Close(); }

void TJackClient::Activate(TProcess iProcess, void* iUser) {
    // JACK accepts a process callback only while the client is inactive, so this comes before
    // activation.
    jack_set_process_callback(fState->Client, iProcess, iUser);
    if (jack_activate(fState->Client) != 0) {
        Close();
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot activate the JACK client"));
    }
}

void TJackClient::Close() {
    if (!fState->Client)
        return;
    // Deactivating first stops the process callback before the client it uses goes away.
    jack_deactivate(fState->Client);
    jack_client_close(fState->Client);
    fState->Client = nullptr;
}

// The port buffers are the server's shared memory; the server orders the clients that write and
// read them. These two are the only functions that touch them (a sanitizer cannot see that order).
void TJackClient::ReadPorts(uint32_t iPeriod, size_t iFrom, size_t iCount, float* oFrames) const noexcept {
    // iPeriod must be the frame count JACK gave the current process call. iFrom lets a period be
    // read in pieces, and iFrom + iCount must not exceed iPeriod. With 2 channels, frame 3 of
    // channel 1 goes to index 3 * 2 + 1 = 7.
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
        float* out = static_cast<float*>(jack_port_get_buffer(static_cast<jack_port_t*>(fPorts[c]), iPeriod));
        for (size_t f = 0; f < iCount; ++f)
            out[f] = iFrames[f * channels + c];
        // JACK does not clear output buffers, so a short block is padded with silence: 200 frames
        // in a period of 256 leave 56 zeros per port.
        for (size_t f = iCount; f < iPeriod; ++f)
            out[f] = 0.0f;
    }
}

TDeviceInfo TJackClient::Describe(int iChannels) const {
    return TDeviceInfo{QStringLiteral("jack:") + ServerName(fServer), QStringLiteral("JACK %1").arg(ServerName(fServer)),
                       QStringLiteral("jack"), iChannels, fSampleRate, fServer.isEmpty()};
}

std::vector<TDeviceInfo> TJackClient::DefaultServer() {
    // Without a running server the list is empty, because JackNoStartServer keeps the query from
    // launching one. The 2 channels are a fixed entry, not something the server reported.
    jack_status_t status{};
    jack_client_t* client = jack_client_open("ondalis-devices", JackNoStartServer, &status);
    if (!client)
        return {};
    TDeviceInfo info{QStringLiteral("jack:default"), QStringLiteral("JACK default"), QStringLiteral("jack"), 2,
                     int(jack_get_sample_rate(client)), true};
    jack_client_close(client);
    return {info};
}
