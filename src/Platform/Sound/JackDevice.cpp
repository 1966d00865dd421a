/*
 * Plays a device's rendered output through JACK. Open connects to the server, registers the ports,
 * builds the device around them and activates the client last. From then on JACK calls Process for
 * each period; it renders interleaved frames into a buffer allocated beforehand and spreads them
 * over the ports. Close stops the callback before the sync thread.
 */
#include "Platform/Sound/JackDevice.h"

#include <jack/jack.h>

struct TJackDevice::TClient {
    jack_client_t* Client = nullptr;
    std::vector<jack_port_t*> Ports;
};

TJackDevicePtr TJackDevice::Open(const QString& iClientName, int iChannels, const QString& iServer) {
    auto client = std::make_unique<TClient>();
    jack_status_t status{};
    const QByteArray name = iClientName.toUtf8();
    const QByteArray server = iServer.toUtf8();
    client->Client = iServer.isEmpty()
                         ? jack_client_open(name.constData(), JackNoStartServer, &status)
                         : jack_client_open(name.constData(), jack_options_t(JackNoStartServer | JackServerName), &status,
                                            server.constData());
    if (!client->Client)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("No JACK server answers (status 0x%1)").arg(int(status), 0, 16));
    for (int c = 0; c < iChannels; ++c) {
        const QByteArray port = QStringLiteral("out_%1").arg(c + 1).toUtf8();
        jack_port_t* p = jack_port_register(client->Client, port.constData(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (!p) {
            // TClient has no destructor that closes the JACK client; until a device owns it, a
            // failure must close it by hand.
            jack_client_close(client->Client);
            throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot register the JACK port %1").arg(QString::fromUtf8(port)));
        }
        client->Ports.push_back(p);
    }
    const int rate = int(jack_get_sample_rate(client->Client));
    const int frames = int(jack_get_buffer_size(client->Client));
    TDeviceInfo info{QStringLiteral("jack:") + (iServer.isEmpty() ? QStringLiteral("default") : iServer),
                     QStringLiteral("JACK %1").arg(iServer.isEmpty() ? QStringLiteral("default") : iServer),
                     QStringLiteral("jack"), iChannels, rate, iServer.isEmpty()};
    auto device = TJackDevicePtr(new TJackDevice(info, TDeviceBuffer{frames, frames}, std::move(client)));
    // JACK keeps this raw pointer, so Close has to deactivate the client before the device's
    // memory goes. Activation waits until the device is complete, since Process may run at once.
    jack_set_process_callback(device->fClient->Client, &TJackDevice::Process, device.get());
    // On failure the throw releases the only owner of the device, and its destructor closes the
    // client.
    if (jack_activate(device->fClient->Client) != 0)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot activate the JACK client"));
    return device;
}

std::vector<TDeviceInfo> TJackDevice::Outputs() {
    jack_status_t status{};
    jack_client_t* client = jack_client_open("ondalis-devices", JackNoStartServer, &status);
    if (!client)
        return {};
    TDeviceInfo info{QStringLiteral("jack:default"), QStringLiteral("JACK default"), QStringLiteral("jack"), 2,
                     int(jack_get_sample_rate(client)), true};
    jack_client_close(client);
    return {info};
}

TJackDevice::TJackDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TClient> iClient)
    : TOutputDevice(iInfo, iBuffer), fClient(std::move(iClient)) {
    // JACK may grow its period later; room for 8192 frames covers every usual set-up.
    fInterleaved.resize(size_t(std::max(iBuffer.PeriodFrames, 8192)) * iInfo.Channels);
    StartSyncThread();
}

// Close runs here because fClient and fInterleaved are already destroyed when the base class
// destructor starts.
TJackDevice::~TJackDevice() { Close(); }

void TJackDevice::Close() {
    if (fClient && fClient->Client) {
        jack_deactivate(fClient->Client);
        jack_client_close(fClient->Client);
        // The null pointer makes a second Close, such as the destructor's after an explicit one,
        // skip the JACK calls.
        fClient->Client = nullptr;
    }
    StopSyncThread();
}

int TJackDevice::Process(uint32_t iFrames, void* iSelf) {
    auto* self = static_cast<TJackDevice*>(iSelf);
    const size_t channels = self->fClient->Ports.size();
    // The buffer cannot grow on this thread, so a longer period is cut to what fits. A stereo
    // buffer of 16384 samples holds 8192 frames; of a 10000-frame period the last 1808 become
    // silence below.
    const size_t frames = std::min<size_t>(iFrames, self->fInterleaved.size() / channels);
    self->RenderOutput(self->fInterleaved.data(), frames, true);
    for (size_t c = 0; c < channels; ++c) {
        auto* out = static_cast<float*>(jack_port_get_buffer(self->fClient->Ports[c], iFrames));
        for (size_t f = 0; f < frames; ++f)
            out[f] = self->fInterleaved[f * channels + c];
        for (size_t f = frames; f < iFrames; ++f)
            out[f] = 0.0f;
    }
    return 0;
}
