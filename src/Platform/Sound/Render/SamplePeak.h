#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The largest magnitudes of runs of samples, taken four lanes at a time in vector registers.
// A running maximum is one dependent step a sample, and the compiler does not turn a maximum
// of floats into vector code by itself (a NaN would make the order of the steps matter): these
// ignore NaNs, as std::max with the maximum so far first does. Inline: the render pass calls
// them on short runs.
namespace SamplePeakDetail {

using TFloats = float __attribute__((vector_size(16)));
using TBits = std::uint32_t __attribute__((vector_size(16)));

inline TFloats Load(const float* iSamples) {
    TFloats values;
    std::memcpy(&values, iSamples, sizeof values);
    return values;
}

// Raises ioLow and ioHigh, lanes 0 .. 3 and 4 .. 7, over the first iCount / 8 * 8 samples:
// lane l takes the samples whose index is l modulo 8.
inline void Raise(const float* iSamples, size_t iCount, TFloats& ioLow, TFloats& ioHigh) {
    constexpr TBits cMagnitude = {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu};
    for (size_t i = 0; i + 8 <= iCount; i += 8) {
        const auto first = TFloats(TBits(Load(iSamples + i)) & cMagnitude);
        const auto second = TFloats(TBits(Load(iSamples + i + 4)) & cMagnitude);
        // The maximum so far where a sample is no larger (or NaN).
        ioLow = ioLow < first ? first : ioLow;
        ioHigh = ioHigh < second ? second : ioHigh;
    }
}

} // namespace SamplePeakDetail

// Raises lane l of ioLanes to the largest magnitude among the samples whose index is l modulo 8:
// in interleaved frames of 1, 2, 4 or 8 channels, lane l holds channel l modulo the channels.
inline void RaiseLanePeaks(const float* iSamples, size_t iCount, std::array<float, 8>& ioLanes) {
    SamplePeakDetail::TFloats low = SamplePeakDetail::Load(ioLanes.data());
    SamplePeakDetail::TFloats high = SamplePeakDetail::Load(ioLanes.data() + 4);
    SamplePeakDetail::Raise(iSamples, iCount, low, high);
    std::memcpy(ioLanes.data(), &low, sizeof low);
    std::memcpy(ioLanes.data() + 4, &high, sizeof high);
    for (size_t i = iCount / 8 * 8, l = 0; i < iCount; ++i, ++l)
        ioLanes[l] = std::max(ioLanes[l], std::fabs(iSamples[i]));
}

// The largest magnitude of iCount samples (0 for none).
inline float SamplePeak(const float* iSamples, size_t iCount) {
    SamplePeakDetail::TFloats low{}, high{};
    SamplePeakDetail::Raise(iSamples, iCount, low, high);
    low = low < high ? high : low;
    float peak = std::max(std::max(low[0], low[1]), std::max(low[2], low[3]));
    for (size_t i = iCount / 8 * 8; i < iCount; ++i)
        peak = std::max(peak, std::fabs(iSamples[i]));
    return peak;
}
