/*
 * Records from a PortAudio stream and passes the captured frames to the input base, as 16-bit or
 * float samples. Open checks name and channels, builds the input, opens the stream in the wanted
 * sample format and starts it last. Close closes the stream and then calls Finish.
 */
#include "Platform/Sound/Devices/NativeInput.h"

#include <portaudio.h>

#include <cmath>

TNativeInputPtr TNativeInput::Open(const QString& iName, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                                   TPcmFormat iFormat, double iChannelSeconds) {
    auto host = std::make_unique<TPortAudioHost>();
    if (!host->Ready())
        throw ESoundError(TSoundError::seDevice, QStringLiteral("PortAudio cannot start"));
    const int index = host->Find(iName, true);
    if (index < 0)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("No native input called \"%1\"").arg(iName));
    TDeviceInfo info = host->Describe(index, true);
    // The limit is the device's own channel count, replaced by the requested one just below: a
    // mono input accepts 1 and refuses 2.
    if (iChannels < 1 || iChannels > info.Channels)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("The native input \"%1\" has no %2 channels").arg(info.Name).arg(iChannels));
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    auto self = TNativeInputPtr(new TNativeInput(info, iBuffer, iFormat, iChannelSeconds, std::move(host)));
    // The input's format is passed on here too, since the callback picks its sample type by
    // Format() and both must agree.
    const int latency = self->fHost->OpenStream(&self->fStream, index, true, iSampleRate, iChannels, iBuffer, &TNativeInput::Callback,
                                                self.get(), iFormat);
    // Only the latency comes back from opening the stream; the period stays as requested. Both are
    // recorded before the first callback can come.
    self->SetActualBuffer({latency, iBuffer.PeriodFrames});
    self->fHost->StartStream(self->fStream, info.Name);
    return self;
}

TNativeInput::TNativeInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                           std::unique_ptr<TPortAudioHost> iHost)
    : TInputDevice(iInfo, iBuffer, iFormat, iChannelSeconds), fHost(std::move(iHost)) {}

TNativeInput::~TNativeInput() { Close(); }

void TNativeInput::Close() {
    TPortAudioHost::CloseStream(fStream);
    Finish();
}

int TNativeInput::Callback(const void* iInput, void*, unsigned long iFrames, const PaStreamCallbackTimeInfo*, unsigned long,
                           void* iSelf) {
    auto* self = static_cast<TNativeInput*>(iSelf);
    // A call without input data captures nothing, but the stream goes on.
    if (!iInput)
        return paContinue;
    // The untyped buffer is read in the format the stream was opened with; the other cast would
    // misread its bytes.
    if (self->Format() == TPcmFormat::pf16Bit)
        self->Captured(static_cast<const int16_t*>(iInput), size_t(iFrames));
    else
        self->Captured(static_cast<const float*>(iInput), size_t(iFrames));
    return paContinue;
}
