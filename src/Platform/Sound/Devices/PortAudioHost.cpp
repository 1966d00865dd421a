/*
 * Starts PortAudio, finds the index of its ALSA host and serves device lists, lookups and streams
 * from there. The index found in the constructor is what enumeration and lookup rest on: without
 * it lists are empty and Find gives -1. A stream goes through OpenStream, StartStream and
 * CloseStream in that order, carried between them as an untyped pointer that the caller keeps.
 * Start, end, open and close of the library share one process-wide mutex.
 */
#include "Platform/Sound/Devices/PortAudioHost.h"

#include "Platform/Sound/Library/SoundLibraryMessages.h"

#include <portaudio.h>

#include <cmath>
#include <mutex>

namespace {
// PortAudio's start, end and list of open streams are the library's own process-wide state,
// unguarded: control threads that enumerate, open or close at once take turns here (the
// audio callbacks never do).
std::mutex& PortAudioLock() {
    // Built on first use, which the language makes thread-safe, so even a host made during static
    // initialisation finds a working mutex.
    static std::mutex lock;
    return lock;
}
} // namespace

TPortAudioHost::TPortAudioHost() {
    QuietSoundLibraryMessages();
    const std::lock_guard<std::mutex> guard(PortAudioLock());
    // Only a successful Pa_Initialize may be matched by Pa_Terminate; fReady carries that to the
    // destructor.
    fReady = Pa_Initialize() == paNoError;
    // When PortAudio has no ALSA host this is a negative error code, not necessarily -1, hence the
    // tests for fHostApi < 0.
    if (fReady)
        fHostApi = Pa_HostApiTypeIdToHostApiIndex(paALSA);
}

TPortAudioHost::~TPortAudioHost() {
    const std::lock_guard<std::mutex> guard(PortAudioLock());
    if (fReady)
        Pa_Terminate();
}

QString TPortAudioHost::ErrorText(int iError) { return QString::fromUtf8(Pa_GetErrorText(PaError(iError))); }

std::vector<TDeviceInfo> TPortAudioHost::Devices(bool iInput) const {
    std::vector<TDeviceInfo> devices;
    if (!fReady || fHostApi < 0)
        return devices;
    const PaHostApiInfo* host = Pa_GetHostApiInfo(fHostApi);
    for (int i = 0; host && i < host->deviceCount; ++i) {
        // i counts within the ALSA host; the other PortAudio calls want the library-wide index,
        // which can differ when several host APIs exist.
        const PaDeviceIndex index = Pa_HostApiDeviceIndexToDeviceIndex(fHostApi, i);
        const PaDeviceInfo* device = index >= 0 ? Pa_GetDeviceInfo(index) : nullptr;
        if (!device)
            continue;
        // A device with 2 output and 0 input channels is listed as an output and skipped as an
        // input.
        if ((iInput ? device->maxInputChannels : device->maxOutputChannels) <= 0)
            continue;
        TDeviceInfo info = Describe(index, iInput);
        devices.push_back(info);
    }
    return devices;
}

int TPortAudioHost::Find(const QString& iName, bool iInput) const {
    if (!fReady || fHostApi < 0)
        return -1;
    const PaHostApiInfo* host = Pa_GetHostApiInfo(fHostApi);
    if (!host)
        return -1;
    // With no default device PortAudio gives paNoDevice, which is -1 and so reads as "not found"
    // to the caller.
    if (iName.isEmpty())
        return iInput ? host->defaultInputDevice : host->defaultOutputDevice;
    const QByteArray name = iName.toUtf8();
    for (int i = 0; i < host->deviceCount; ++i) {
        const PaDeviceIndex index = Pa_HostApiDeviceIndexToDeviceIndex(fHostApi, i);
        const PaDeviceInfo* device = index >= 0 ? Pa_GetDeviceInfo(index) : nullptr;
        // Compares UTF-8 bytes exactly; of several devices with the same name the first with
        // channels in this direction wins.
        if (device && name == device->name && (iInput ? device->maxInputChannels : device->maxOutputChannels) > 0)
            return index;
    }
    return -1;
}

// iIndex must be an index PortAudio knows, such as one from Find that is not -1: the device record
// is read at once.
TDeviceInfo TPortAudioHost::Describe(int iIndex, bool iInput) const {
    const PaDeviceInfo* device = Pa_GetDeviceInfo(iIndex);
    const PaHostApiInfo* host = Pa_GetHostApiInfo(device->hostApi);
    TDeviceInfo info;
    info.Name = QString::fromUtf8(device->name);
    info.Id = QStringLiteral("native:") + info.Name;
    info.Backend = QStringLiteral("native");
    info.Channels = iInput ? device->maxInputChannels : device->maxOutputChannels;
    info.SampleRate = int(device->defaultSampleRate);
    info.IsDefault = host && iIndex == (iInput ? host->defaultInputDevice : host->defaultOutputDevice);
    info.Latency = iInput ? device->defaultHighInputLatency : device->defaultHighOutputLatency;
    return info;
}

int TPortAudioHost::OpenStream(void** oStream, int iIndex, bool iInput, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                               TCallback iCallback, void* iUser, TPcmFormat iFormat) const {
    PaStreamParameters parameters{};
    parameters.device = iIndex;
    parameters.channelCount = iChannels;
    parameters.sampleFormat = iFormat == TPcmFormat::pf16Bit ? paInt16 : paFloat32;
    // PortAudio wants seconds: 2048 frames at 48000 Hz give about 0.0427. The cast keeps the
    // division from being done in integers, which would give 0.
    parameters.suggestedLatency = double(iBuffer.BufferFrames) / iSampleRate;
    PaStream* stream = nullptr;
    std::unique_lock<std::mutex> guard(PortAudioLock());
    // Passing null for one of the two parameter sets makes the stream one-directional. With
    // paClipOff PortAudio leaves out-of-range samples unclipped.
    const PaError error = Pa_OpenStream(&stream, iInput ? &parameters : nullptr, iInput ? nullptr : &parameters, iSampleRate,
                                        unsigned(iBuffer.PeriodFrames), paClipOff, iCallback, iUser);
    guard.unlock();
    if (error != paNoError)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot open the native %1 \"%2\": %3")
                                                     .arg(iInput ? QStringLiteral("input") : QStringLiteral("output"),
                                                          QString::fromUtf8(Pa_GetDeviceInfo(iIndex)->name), ErrorText(error)));
    *oStream = stream;
    const PaStreamInfo* granted = Pa_GetStreamInfo(stream);
    if (!granted)
        return iBuffer.BufferFrames;
    // Seconds back to frames, rounded: 0.01 s at 44100 Hz is 441. Truncating could lose a frame to
    // floating-point error. Without stream information the requested buffer size stands in above.
    return int(std::lround((iInput ? granted->inputLatency : granted->outputLatency) * iSampleRate));
}

void TPortAudioHost::StartStream(void* iStream, const QString& iName) {
    const PaError error = Pa_StartStream(iStream);
    if (error != paNoError)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Cannot start the native device \"%1\": %2").arg(iName, ErrorText(error)));
}

void TPortAudioHost::CloseStream(void*& ioStream) {
    if (!ioStream)
        return;
    // Stopping waits for the audio to finish, so it runs before the lock is taken and does not
    // hold up other control threads; closing changes the library's list of open streams and needs
    // the lock.
    Pa_StopStream(ioStream);
    const std::lock_guard<std::mutex> guard(PortAudioLock());
    Pa_CloseStream(ioStream);
    // The cleared pointer turns a second call into a no-op.
    ioStream = nullptr;
}
