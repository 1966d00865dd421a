/*
 * Brings captured float or 16-bit blocks to float samples in the channel's precision and sends
 * them through Queue, which meters them, pushes them into the channel and keeps the counts.
 * Conversions use one preallocated block, so the capture callback allocates nothing for them.
 */
#include "Platform/Sound/Devices/InputDevice.h"

#include <algorithm>

namespace {
constexpr size_t cConvertFrames = 1024;
} // namespace

TInputDevice::TInputDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds)
    : fInfo(iInfo), fBuffer(iBuffer), fChannel(TPushStream::Create(iInfo.SampleRate, iInfo.Channels, iChannelSeconds, iFormat)),
      fMeter(iInfo.Channels, iInfo.SampleRate), fConverted(cConvertFrames * size_t(iInfo.Channels)) {}

TInputDevice::~TInputDevice() { Finish(); }

void TInputDevice::Captured(const float* iFrames, size_t iCount) noexcept {
    if (Format() == TPcmFormat::pfFloat) {
        Queue(iFrames, iCount);
        return;
    }
    const size_t channels = size_t(fInfo.Channels);
    for (size_t done = 0; done < iCount;) {
        // Larger blocks go through in pieces that fit fConverted: 2500 frames become 1024, 1024
        // and 452.
        const size_t n = std::min(iCount - done, cConvertFrames);
        const float* from = iFrames + done * channels;
        std::transform(from, from + n * channels, fConverted.begin(), [](float v) { return FromPcm16(ToPcm16(v)); });
        Queue(fConverted.data(), n);
        done += n;
    }
}

void TInputDevice::Captured(const int16_t* iFrames, size_t iCount) noexcept {
    const size_t channels = size_t(fInfo.Channels);
    for (size_t done = 0; done < iCount;) {
        const size_t n = std::min(iCount - done, cConvertFrames);
        const int16_t* from = iFrames + done * channels;
        std::transform(from, from + n * channels, fConverted.begin(), FromPcm16);
        Queue(fConverted.data(), n);
        done += n;
    }
}

void TInputDevice::Queue(const float* iFrames, size_t iCount) noexcept {
    fMeter.Meter(iFrames, iCount);
    const size_t taken = fChannel->Push(iFrames, iCount);
    // Counts every frame offered, dropped ones included: if the channel takes 300 of 480, captured
    // grows by 480 and dropped by 180. The meter has seen all 480 too.
    fCaptured.fetch_add(iCount, std::memory_order_acq_rel);
    if (taken < iCount)
        fDropped.fetch_add(iCount - taken, std::memory_order_acq_rel);
}
