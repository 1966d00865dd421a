/*
 * Plays an output mixer through a PortAudio stream whose callback renders straight into the buffer
 * PortAudio supplies. Open checks name and channels, builds the device, opens the stream, records
 * the granted latency and starts the stream last. The device owns its PortAudio host for as long
 * as it lives, while the listings use a temporary one.
 */
#include "Platform/Sound/Devices/NativeDevice.h"

#include <portaudio.h>

#include <cmath>

std::vector<TDeviceInfo> TNativeDevice::Outputs() { return TPortAudioHost().Devices(false); }

std::vector<TDeviceInfo> TNativeDevice::Inputs() { return TPortAudioHost().Devices(true); }

TNativeDevicePtr TNativeDevice::Open(const QString& iName, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer) {
    auto host = std::make_unique<TPortAudioHost>();
    if (!host->Ready())
        throw ESoundError(TSoundError::seDevice, QStringLiteral("PortAudio cannot start"));
    const int index = host->Find(iName, false);
    if (index < 0)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("No native output called \"%1\"").arg(iName));
    TDeviceInfo info = host->Describe(index, false);
    // Until it is overwritten below, info.Channels is the most the card takes: a stereo output
    // accepts 1 or 2 and refuses 0 or 3.
    if (iChannels < 1 || iChannels > info.Channels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("The native output \"%1\" has no %2 channels").arg(info.Name).arg(iChannels));
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    auto self = TNativeDevicePtr(new TNativeDevice(info, iBuffer, std::move(host)));
    // The device has to exist by now: the stream handle goes into its fStream, and the callback
    // gets its raw pointer.
    const int latency = self->fHost->OpenStream(&self->fStream, index, false, iSampleRate, iChannels, iBuffer, &TNativeDevice::Callback,
                                                self.get());
    self->SetActualBuffer({latency, iBuffer.PeriodFrames});
    self->fHost->StartStream(self->fStream, info.Name);
    return self;
}

TNativeDevice::TNativeDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TPortAudioHost> iHost)
    : TOutputDevice(iInfo, iBuffer), fHost(std::move(iHost)) {
    StartSyncThread();
}

TNativeDevice::~TNativeDevice() { Close(); }

void TNativeDevice::Close() {
    // The stream goes first, because StopSyncThread tells the mixer that its renderer has stopped.
    TPortAudioHost::CloseStream(fStream);
    StopSyncThread();
}

int TNativeDevice::Callback(const void*, void* oOutput, unsigned long iFrames, const PaStreamCallbackTimeInfo*, unsigned long,
                            void* iSelf) {
    static_cast<TNativeDevice*>(iSelf)->RenderOutput(static_cast<float*>(oOutput), size_t(iFrames), true);
    return paContinue;
}
