/*
 * Starts and ends PortAudio with the object's life and looks up devices within its ALSA host
 * alone. Listing and finding walk the host's own device numbers and translate each into the
 * library-wide index that other PortAudio calls expect. Without the library or ALSA, the list is
 * empty and a search gives -1.
 */
#include "Platform/Sound/PortAudioHost.h"

#include <portaudio.h>

TPortAudioHost::TPortAudioHost() {
    fReady = Pa_Initialize() == paNoError;
    // The index is negative when this PortAudio has no ALSA; the object is still ready, but shows
    // no devices.
    if (fReady)
        fHostApi = Pa_HostApiTypeIdToHostApiIndex(paALSA);
}

TPortAudioHost::~TPortAudioHost() {
    // Only a successful Pa_Initialize may be matched by Pa_Terminate.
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
        const PaDeviceIndex index = Pa_HostApiDeviceIndexToDeviceIndex(fHostApi, i);
        const PaDeviceInfo* device = index >= 0 ? Pa_GetDeviceInfo(index) : nullptr;
        if (!device)
            continue;
        const int channels = iInput ? device->maxInputChannels : device->maxOutputChannels;
        // A device without channels in the direction asked is left out, so a microphone does not
        // appear among the outputs.
        if (channels <= 0)
            continue;
        const QString name = QString::fromUtf8(device->name);
        TDeviceInfo info;
        info.Id = QStringLiteral("native:") + name;
        info.Name = name;
        info.Backend = QStringLiteral("native");
        info.Channels = channels;
        info.SampleRate = int(device->defaultSampleRate);
        // Both sides are library-wide indices, not positions within the host.
        info.IsDefault = index == (iInput ? host->defaultInputDevice : host->defaultOutputDevice);
        info.Latency = iInput ? device->defaultHighInputLatency : device->defaultHighOutputLatency;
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
    // The default is paNoDevice, which is -1, when the host has none, so callers need only one
    // test.
    if (iName.isEmpty())
        return iInput ? host->defaultInputDevice : host->defaultOutputDevice;
    const QByteArray name = iName.toUtf8();
    for (int i = 0; i < host->deviceCount; ++i) {
        const PaDeviceIndex index = Pa_HostApiDeviceIndexToDeviceIndex(fHostApi, i);
        const PaDeviceInfo* device = index >= 0 ? Pa_GetDeviceInfo(index) : nullptr;
        // Names are compared as exact UTF-8 bytes. The direction is checked too, and the first
        // match wins when names repeat.
        if (device && name == device->name && (iInput ? device->maxInputChannels : device->maxOutputChannels) > 0)
            return index;
    }
    return -1;
}
