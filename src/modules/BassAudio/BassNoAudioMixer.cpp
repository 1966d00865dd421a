/*
 * Offers a mixer whose output goes to a null device instead of a sound card. The constructors turn
 * either a buffer size and an update interval or a period in frames into such a device, and wrap
 * its mixer in the interface that GetMixer hands out. Render passes a request for frames on to the
 * device.
 */
#include "modules/BassAudio/BassNoAudioMixer.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/BassMixer.h"
#include "modules/BassAudio/RenderSchedulingReport.h"

#include <algorithm>

namespace {

// The product is formed in 64 bits so that a long time cannot overflow it, and fractions are cut:
// at a rate of 44100, 5 ms would give 220 frames. The result is at least 1, even for zero.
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

// The shorter time sets the period: an interval of 20 ms with a buffer of 100 ms gives periods of
// 20 ms, an interval of 200 ms is held to 100.
TNullDevicePtr CreateDevice(int iBufferSize, int iUpdateInterval, TNullClock iClock) {
    return CreateDeviceOfPeriod(
        std::min(MillisecondsToFrames(iUpdateInterval), MillisecondsToFrames(iBufferSize)), iClock);
}

} // namespace

// fMixerInterface is made from fDevice, so fDevice has to stay declared before it in the class:
// members are initialised in the order of declaration.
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
