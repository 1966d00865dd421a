#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <vector>

// The PortAudio library as the native backend uses it: initialised while an instance of this
// class lives (PortAudio counts its initialisations), restricted to its ALSA host. Hosts
// may be made, used and ended on any control threads at once. PortAudio reads the ALSA
// configuration (ALSA_CONFIG_PATH) when the first host starts: a change of it takes effect
// once no host, and so no native device, lives.
class TPortAudioHost {
public:
    TPortAudioHost();
    ~TPortAudioHost();
    TPortAudioHost(const TPortAudioHost&) = delete;
    TPortAudioHost& operator=(const TPortAudioHost&) = delete;

    bool Ready() const noexcept { return fReady; }
    // Devices of the ALSA host with channels in the direction asked.
    std::vector<TDeviceInfo> Devices(bool iInput) const;
    // The PortAudio index of the device called iName (empty: the default one), or -1.
    int Find(const QString& iName, bool iInput) const;
    static QString ErrorText(int iError);
    // The device with the PortAudio index iIndex, as "native:<name>".
    TDeviceInfo Describe(int iIndex, bool iInput) const;

    // Opens a stream of float (or 16-bit, iFormat) samples in one direction on the device iIndex with the callback iCallback
    // (a PaStreamCallback) and iUser; returns the latency granted in frames. Raises ESoundError.
    using TCallback = int (*)(const void*, void*, unsigned long, const struct PaStreamCallbackTimeInfo*, unsigned long, void*);
    int OpenStream(void** oStream, int iIndex, bool iInput, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                   TCallback iCallback, void* iUser, TPcmFormat iFormat = TPcmFormat::pfFloat) const;
    static void StartStream(void* iStream, const QString& iName);
    // Stops (waiting for the callback to return) and closes the stream, and clears ioStream.
    static void CloseStream(void*& ioStream);

private:
    bool fReady = false;
    int fHostApi = -1;
};
