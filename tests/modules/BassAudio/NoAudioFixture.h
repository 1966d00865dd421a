#pragma once

// A driven "NOAUDIO" output for tests of everything that plays (sources, players, the
// engine, the cartwall): the program's no-audio mixer and output, with a clock that moves
// only when the test renders, so every event falls on its exact frame. Link the test program
// with module_bassaudio.
//
//     TDrivenNoAudio audio(instance);
//     IAudioSourcePtr source = audio.Device()->BuildFileDataSource(item, data);
//     source->Start();
//     audio.Render(441000);  // 10 s of audio, then the messages it caused are delivered

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/TestInstance.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"

#include <atomic>
#include <mutex>
#include <vector>

// The audio settings as the audio classes ask for them, with what the test sets: the
// options, the network time-outs and the "NOAUDIO" output.
class TFakeBassManager final : public IBassManager {
public:
    TBassOptions GetOptions() override {
        std::lock_guard lock(fLock);
        return fOptions;
    }
    void SetOptions(TBassOptions iValue) {
        std::lock_guard lock(fLock);
        fOptions = iValue;
    }
    int GetDefaultRecordingPrebufferLength() override { return 0; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override {
        std::lock_guard lock(fLock);
        return fNoPlaybackDevice.lock();
    }
    void SetNoPlaybackDevice(const IBassMixerPlaybackDevicePtr& iValue) {
        std::lock_guard lock(fLock);
        fNoPlaybackDevice = iValue;
    }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override {
        ++fNetworkOptionsAsked;
        return fNetwork;
    }
    TNetworkOptions fNetwork;
    std::atomic<int> fNetworkOptionsAsked{0};

private:
    std::mutex fLock;
    TBassOptions fOptions;
    std::weak_ptr<IBassMixerPlaybackDevice> fNoPlaybackDevice;
};

// The audio settings (unless the instance has them already) and a driven "NOAUDIO" output in
// the instance's playback device list, as the audio module makes them, for the object's
// lifetime. Frames count at 44100 Hz, stereo.
class TDrivenNoAudio {
public:
    explicit TDrivenNoAudio(std::shared_ptr<TInstanceData> iInstance) : fInstance(std::move(iInstance)) {
        {
            auto lock = fInstance->LockClients();
            if (!fInstance->GetClients()->Find<IBassManager>()) {
                fManager = std::make_shared<TFakeBassManager>();
                fInstance->GetClients()->AddStrong(fManager);
            }
        }
        fMixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100, TNullClock::ncDriven);
        fDevice = CreateObject<TBassMixerPlaybackDevice>(fInstance, fMixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                         cNoAudioDeviceID, QStringLiteral("No audio output"),
                                                         QString());
        if (fManager)
            fManager->SetNoPlaybackDevice(fDevice);
        fInstance->GetPlaybackDevices()->Add(fDevice);
    }
    ~TDrivenNoAudio() {
        fInstance->GetPlaybackDevices()->Remove(fDevice);
        if (fManager) {
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->Remove(fManager);
        }
    }
    TDrivenNoAudio(const TDrivenNoAudio&) = delete;
    TDrivenNoAudio& operator=(const TDrivenNoAudio&) = delete;

    const std::shared_ptr<TBassMixerPlaybackDevice>& Device() const { return fDevice; }
    const std::shared_ptr<TBassNoAudioMixer>& Mixer() const { return fMixer; }
    // The settings this object added; empty when the instance had its own.
    const std::shared_ptr<TFakeBassManager>& Manager() const { return fManager; }

    // Renders iFrames frames (appended to oOutput when given), then returns once the messages
    // that the syncs posted, and those their handlers sent in turn, have been delivered.
    void Render(std::size_t iFrames, std::vector<float>* oOutput = nullptr) {
        fMixer->Render(iFrames, oOutput);
        EXPECT_TRUE(WaitForDelivery(fInstance));
        EXPECT_TRUE(WaitForDelivery(fInstance));
    }

private:
    const std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TFakeBassManager> fManager;
    std::shared_ptr<TBassNoAudioMixer> fMixer;
    std::shared_ptr<TBassMixerPlaybackDevice> fDevice;
};
