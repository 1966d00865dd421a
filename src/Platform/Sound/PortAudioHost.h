#pragma once

#include "Platform/Sound/OutputDevice.h"

#include <QString>

#include <vector>

// The PortAudio library as the native backend uses it: initialised while an instance of this
// class lives (PortAudio counts its initialisations), restricted to its ALSA host.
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

private:
    bool fReady = false;
    int fHostApi = -1;
};
