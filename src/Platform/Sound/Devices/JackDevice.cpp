/*
 * Renders the output mixer from the JACK process callback into one interleaved float buffer, which
 * the client then writes to its ports. Open asks the client for format and period first, builds
 * the device from them and activates the callback last. Close takes the client down before the
 * sync thread.
 */
#include "Platform/Sound/Devices/JackDevice.h"

TJackDevicePtr TJackDevice::Open(const QString& iClientName, int iChannels, const QString& iServer) {
    auto client = std::make_unique<TJackClient>(iClientName, iServer, false, iChannels);
    const TDeviceInfo info = client->Describe(iChannels);
    const int frames = client->PeriodFrames();
    auto device = TJackDevicePtr(new TJackDevice(info, TDeviceBuffer{frames, frames}, std::move(client)));
    // Process gets a raw pointer, so the device and its buffer must be complete before the
    // callback can run.
    device->fClient->Activate(&TJackDevice::Process, device.get());
    return device;
}

TJackDevice::TJackDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TJackClient> iClient)
    : TOutputDevice(iInfo, iBuffer), fClient(std::move(iClient)) {
    // JACK may grow its period later; room for 8192 frames covers every usual set-up.
    fInterleaved.resize(size_t(std::max(iBuffer.PeriodFrames, 8192)) * iInfo.Channels);
    StartSyncThread();
}

TJackDevice::~TJackDevice() { Close(); }

void TJackDevice::Close() {
    fClient->Close();
    StopSyncThread();
}

bool TJackDevice::WaitForShutdown() const {
    if (!fClient->WaitForShutdown())
        return false;
    Mixer()->RendererStopped();
    return true;
}

int TJackDevice::Process(uint32_t iFrames, void* iSelf) {
    auto* self = static_cast<TJackDevice*>(iSelf);
    const size_t channels = self->fClient->Channels();
    // The callback never resizes the buffer: with room for 8192 frames, a period of 10000 renders
    // 8192, and WritePorts is told both counts.
    const size_t frames = std::min<size_t>(iFrames, self->fInterleaved.size() / channels);
    self->RenderOutput(self->fInterleaved.data(), frames, true);
    self->fClient->WritePorts(iFrames, self->fInterleaved.data(), frames);
    return 0;
}
