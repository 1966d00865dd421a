#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "Platform/Sound/Devices/NullDevice.h"

// A physical device of the tests: a driven null output of its own channel count whose one
// mixer the outputs made on it play into. It can be muted, and made to fail to open.
class TTestMixerProvider final : public IBassMixerProvider {
public:
    TTestMixerProvider(const IInstanceDataPtr& iInstance, int iChannels)
        : fDevice(TNullDevice::Create(44100, iChannels, TNullClock::ncDriven, TDeviceBuffer{0, 441})),
          fMixer(CreateObject<TBassMixer>(iInstance, fDevice->Mixer(), 1)) {}

    IBassMixerPtr GetMixer(int) override {
        if (!fFailure.isEmpty())
            throw EMessage(fFailure);
        return fMixer;
    }
    bool IsMixerMuted(int) override { return fMuted; }
    // Renders iFrames frames of the device, appended to oOutput.
    void Render(std::size_t iFrames, std::vector<float>& oOutput) { fDevice->Render(iFrames, &oOutput); }

    const TNullDevicePtr fDevice;
    const IBassMixerPtr fMixer;
    bool fMuted = false;
    QString fFailure;
};
