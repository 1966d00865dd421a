/*
 * Meters captured frames, then pushes them into the channel's stream; the level covers frames the
 * stream had no room for.
 */
#include "Platform/Sound/InputDevice.h"


TInputDevice::TInputDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, double iChannelSeconds)
    : fInfo(iInfo), fBuffer(iBuffer), fChannel(TPushStream::Create(iInfo.SampleRate, iInfo.Channels, iChannelSeconds)),
      fMeter(iInfo.Channels, iInfo.SampleRate) {}

TInputDevice::~TInputDevice() { Finish(); }

void TInputDevice::Captured(const float* iFrames, size_t iCount) noexcept {
    fMeter.Meter(iFrames, iCount);
    const size_t taken = fChannel->Push(iFrames, iCount);
    // Counts offered frames, lost ones included: with 256 offered and 200 taken, 256 are captured
    // and 56 dropped.
    fCaptured.fetch_add(iCount, std::memory_order_acq_rel);
    if (taken < iCount)
        fDropped.fetch_add(iCount - taken, std::memory_order_acq_rel);
}
