#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Object/InstanceObject.h"
#include "Platform/Sound/Devices/NullDevice.h"

#include <vector>

// The mixer behind the "NOAUDIO" output: 44100 Hz stereo, consumed by the null device of the
// sound layer instead of a sound card, so that sources on it keep time, with every event,
// and nobody hears them. In real time (the program) the device's clock thread renders one
// pass after the other at real-time priority (an update interval, never more than 10 ms) and
// catches up after a stall; driven (tests) it renders only what Render asks for, to the frame.
class TBassNoAudioMixer : public TInstanceObject, public virtual IBassMixerProvider {
    ONDALIS_OBJECT(TBassNoAudioMixer, TInstanceObject)
public:
    static constexpr int cSampleRate = 44100;
    static constexpr int cChannels = 2;

    // iBufferSize, iUpdateInterval: milliseconds ("NoAudio" / "BufferSize", "UpdateInterval"
    // of "bass"). A pass renders one update interval, never more than the buffer (nor, in
    // real time, more than 10 ms).
    TBassNoAudioMixer(IInstanceDataPtr iInstance, int iBufferSize, int iUpdateInterval,
                      TNullClock iClock = TNullClock::ncRealTime);
    // A pass of iPeriodFrames frames, as a card of that period would take them (measurements of
    // latency at a period that whole milliseconds cannot give).
    TBassNoAudioMixer(IInstanceDataPtr iInstance, int iPeriodFrames, TNullClock iClock);

    // Sub-device 0 only; the same mixer every time.
    IBassMixerPtr GetMixer(int iSubDevice) override;
    bool IsMixerMuted(int) override { return false; }

    // Driven clock only: renders iFrames frames now on the calling thread, waiting for the
    // decoders, and delivers the syncs that fired after each update interval. With oOutput,
    // appends what was rendered.
    void Render(std::size_t iFrames, std::vector<float>* oOutput = nullptr);
    // Frames rendered since creation.
    std::uint64_t FramesRendered() const { return fDevice->FramesRendered(); }
    // Real-time clock: the passes that ended after their period's deadline.
    std::uint64_t MissedPeriods() const { return fDevice->MissedPeriods(); }

private:
    const TNullDevicePtr fDevice;
    const IBassMixerPtr fMixerInterface;
};
