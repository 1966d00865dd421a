/*
 * Plays rendered sound through a PortAudio output stream whose callback asks the device object for
 * samples. Opening finds the output, checks the channel count, builds the object, opens the
 * stream, records the latency granted and only then starts it. The object owns the library host,
 * so PortAudio stays initialised until the stream has been closed.
 */
#include "Platform/Sound/NativeDevice.h"

#include <portaudio.h>

#include <cmath>

// The temporary host lives to the end of the statement; the list holds its own strings and
// numbers, so it outlasts PortAudio's termination.
std::vector<TDeviceInfo> TNativeDevice::Outputs() { return TPortAudioHost().Devices(false); }

std::vector<TDeviceInfo> TNativeDevice::Inputs() { return TPortAudioHost().Devices(true); }

TNativeDevicePtr TNativeDevice::Open(const QString& iName, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer) {
    auto host = std::make_unique<TPortAudioHost>();
    if (!host->Ready())
        throw ESoundError(TSoundError::seDevice, QStringLiteral("PortAudio cannot start"));
    const int index = host->Find(iName, false);
    if (index < 0)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("No native output called \"%1\"").arg(iName));
    const PaDeviceInfo* device = Pa_GetDeviceInfo(index);
    if (iChannels < 1 || iChannels > device->maxOutputChannels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("The native output \"%1\" has no %2 channels").arg(iName).arg(iChannels));
    TDeviceInfo info;
    info.Id = QStringLiteral("native:") + QString::fromUtf8(device->name);
    info.Name = QString::fromUtf8(device->name);
    info.Backend = QStringLiteral("native");
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    info.IsDefault = index == Pa_GetDefaultOutputDevice();
    info.Latency = device->defaultHighOutputLatency;
    // Made before the stream, because its address is the callback's argument. It owns the host
    // from here on, so a later throw destroys it and Close releases whatever was opened.
    auto self = TNativeDevicePtr(new TNativeDevice(info, iBuffer, std::move(host)));
    PaStreamParameters output{};
    output.device = index;
    output.channelCount = iChannels;
    output.sampleFormat = paFloat32;
    // Frames become seconds: 4800 frames at 48000 Hz ask for 0.1 s.
    output.suggestedLatency = double(iBuffer.BufferFrames) / iSampleRate;
    PaStream* stream = nullptr;
    PaError error = Pa_OpenStream(&stream, nullptr, &output, iSampleRate, unsigned(iBuffer.PeriodFrames), paClipOff,
                                  &TNativeDevice::Callback, self.get());
    if (error != paNoError)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot open the native output \"%1\": %2")
                                                     .arg(info.Name, TPortAudioHost::ErrorText(error)));
    // Stored before anything else can fail, so that a failed start still closes the stream through
    // the destructor.
    self->fStream = stream;
    // The latency granted may differ from the one asked. It is turned back into frames, 0.1 s at
    // 48000 Hz giving 4800, before the callback can run.
    if (const PaStreamInfo* granted = Pa_GetStreamInfo(stream))
        self->SetActualBuffer({int(std::lround(granted->outputLatency * iSampleRate)), iBuffer.PeriodFrames});
    error = Pa_StartStream(stream);
    if (error != paNoError)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot start the native output \"%1\": %2")
                                                     .arg(info.Name, TPortAudioHost::ErrorText(error)));
    return self;
}

TNativeDevice::TNativeDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TPortAudioHost> iHost)
    : TOutputDevice(iInfo, iBuffer), fHost(std::move(iHost)) {
    StartSyncThread();
}

TNativeDevice::~TNativeDevice() { Close(); }

// The stream must end before the object goes, since the callback uses it. A null fStream means
// that opening failed or that the stream is already closed.
void TNativeDevice::Close() {
    if (fStream) {
        Pa_StopStream(fStream); // waits for the callback to return
        Pa_CloseStream(fStream);
        fStream = nullptr;
    }
    StopSyncThread();
}

int TNativeDevice::Callback(const void*, void* oOutput, unsigned long iFrames, const PaStreamCallbackTimeInfo*, unsigned long,
                            void* iSelf) {
    // Never ends the stream from here; Close does that.
    static_cast<TNativeDevice*>(iSelf)->RenderOutput(static_cast<float*>(oOutput), size_t(iFrames), true);
    return paContinue;
}
