#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Devices/RenderSchedulingReport.h"
#include "modules/BassAudio/Mixing/BassMixer.h"

#include <algorithm>

namespace {

int MillisecondsToFrames(int iMilliseconds) {
    return std::max(1, int(std::int64_t(iMilliseconds) * TBassNoAudioMixer::cSampleRate / 1000));
}

TNullDevicePtr CreateDeviceOfPeriod(int iPeriodFrames, TNullClock iClock) {
    TDeviceBuffer buffer;
    buffer.PeriodFrames = std::max(1, iPeriodFrames);
    // Positions of sources count what was rendered: a driven pass is "heard" when it is made,
    // a real-time one during the interval after it, as a card would play it.
    buffer.BufferFrames = iClock == TNullClock::ncDriven ? 0 : buffer.PeriodFrames;
    return TNullDevice::Create(TBassNoAudioMixer::cSampleRate, TBassNoAudioMixer::cChannels, iClock, buffer);
}

// The longest pass of the real-time clock. A source starts at the pass after its start and its
// end is told after the pass that reaches it, so either may come up to a pass late: a pass of a
// whole update interval (100 ms by default) would put the end of what plays on this output as
// far from its real time, and what waits for it (the next item, a log entry) with it.
constexpr int cLongestRealTimePassMs = 10;

TNullDevicePtr CreateDevice(int iBufferSize, int iUpdateInterval, TNullClock iClock) {
    int frames = std::min(MillisecondsToFrames(iUpdateInterval), MillisecondsToFrames(iBufferSize));
    if (iClock == TNullClock::ncRealTime)
        frames = std::min(frames, MillisecondsToFrames(cLongestRealTimePassMs));
    return CreateDeviceOfPeriod(frames, iClock);
}

} // namespace

TBassNoAudioMixer::TBassNoAudioMixer(IInstanceDataPtr iInstance, int iBufferSize, int iUpdateInterval,
                                     TNullClock iClock)
    : TInstanceObject(iInstance), fDevice(CreateDevice(iBufferSize, iUpdateInterval, iClock)),
      fMixerInterface(CreateObject<TBassMixer>(iInstance, fDevice->Mixer(), 1)) {
    ReportRenderSchedulingToSystemLog(iInstance, *fDevice);
}

TBassNoAudioMixer::TBassNoAudioMixer(IInstanceDataPtr iInstance, int iPeriodFrames, TNullClock iClock)
    : TInstanceObject(iInstance), fDevice(CreateDeviceOfPeriod(iPeriodFrames, iClock)),
      fMixerInterface(CreateObject<TBassMixer>(iInstance, fDevice->Mixer(), 1)) {
    ReportRenderSchedulingToSystemLog(iInstance, *fDevice);
}

IBassMixerPtr TBassNoAudioMixer::GetMixer(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    return fMixerInterface;
}

void TBassNoAudioMixer::Render(std::size_t iFrames, std::vector<float>* oOutput) {
    fDevice->Render(iFrames, oOutput);
}
