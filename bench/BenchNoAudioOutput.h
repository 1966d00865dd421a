#pragma once

// A driven "NOAUDIO" output for benchmarks that play a real playlist: the program's no-audio
// mixer and output in the instance's playback devices, the default playback slot on it, the audio
// settings at their defaults and the recycle bin the playlists put what they let go of in, as the
// playout's start sets them. Nothing renders unless the benchmark does. Whatever plays on it
// (the playlist) must be gone, and its messages delivered, before this object goes.

#include "BenchBassManager.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Returns once what was posted before it has been delivered.
inline bool WaitForDelivery(const IInstanceDataPtr& iInstance) {
    IMessageDispatcher& dispatcher = iInstance->GetMessageDispatcher();
    std::mutex lock;
    std::condition_variable delivered;
    bool done = false;
    const TMessageHandle handle = dispatcher.CreateQueue(
        [&](const IBaseMessagePtr&) {
            std::lock_guard guard(lock);
            done = true;
            delivered.notify_all();
        },
        false);
    dispatcher.PostMessageDelayed(handle, 0, TBaseMessage::Create(1, QStringLiteral("PROBE"), {}));
    std::unique_lock guard(lock);
    const bool ok = delivered.wait_for(guard, std::chrono::seconds(10), [&] { return done; });
    guard.unlock();
    dispatcher.DeleteQueue(handle);
    return ok;
}

// Waits until iDone holds, looking every 0.2 ms; false when it did not within iLimit.
template <class F>
bool WaitUntil(F&& iDone, std::chrono::milliseconds iLimit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + iLimit;
    while (!iDone()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class TBenchNoAudioOutput {
public:
    explicit TBenchNoAudioOutput(std::shared_ptr<TInstanceData> iInstance) : fInstance(std::move(iInstance)) {
        {
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->AddStrong(fManager);
        }
        fMixer = CreateObject<TBassNoAudioMixer>(fInstance, 500, 100, TNullClock::ncDriven);
        fDevice = CreateObject<TBassMixerPlaybackDevice>(fInstance, fMixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                         cNoAudioDeviceID, QStringLiteral("No audio output"),
                                                         QString());
        fInstance->GetPlaybackDevices()->Add(fDevice);
        fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtPlayback,
                                                          QStringLiteral("Default"), cNoAudioDeviceID);
        fInstance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance));
    }
    ~TBenchNoAudioOutput() {
        // The sources let go of go only once the renderer has seen them go.
        fMixer->Render(64);
        fInstance->GetPlaybackDevices()->Remove(fDevice);
        fDevice.reset();
        fMixer.reset();
        // The slots' resolution held the output, and the bin its items: both hold the instance.
        fInstance->GetDeviceConfig()->UpdateDevices();
        fInstance->SetRecycleBin(nullptr);
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->Remove(fManager);
    }
    TBenchNoAudioOutput(const TBenchNoAudioOutput&) = delete;
    TBenchNoAudioOutput& operator=(const TBenchNoAudioOutput&) = delete;

    TBassNoAudioMixer& Mixer() const { return *fMixer; }

private:
    const std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBenchBassManager> fManager = std::make_shared<TBenchBassManager>();
    std::shared_ptr<TBassNoAudioMixer> fMixer;
    std::shared_ptr<TBassMixerPlaybackDevice> fDevice;
};
