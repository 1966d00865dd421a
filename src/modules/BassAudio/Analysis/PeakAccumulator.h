#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// Turns a stream of samples into peaks of a fractional number of samples each: a peak is the
// largest magnitude of its samples, and a sample that straddles two peaks counts for both.
// The peaks go to oPeaks until iCapacity of them are written.
class TPeakAccumulator {
public:
    TPeakAccumulator(double iSamplesPerPeak, float* oPeaks, int iCapacity)
        : fPerPeak(iSamplesPerPeak), fPeaks(oPeaks), fCapacity(iCapacity) {}

    bool IsFull() const { return fDone >= fCapacity; }
    int GetDone() const { return fDone; }

    void Add(const float* iSamples, std::size_t iCount) {
        std::size_t s = 0;
        while (s < iCount && fDone < fCapacity) {
            // The samples before the one that reaches the peak's end only raise the maximum: a
            // plain loop the compiler vectorises, as the analysis has to keep up with the decoder.
            const double before = std::ceil(fPerPeak - fCount) - 1;
            const std::size_t run = before > 0 ? std::min(iCount - s, std::size_t(before)) : 0;
            fMaximum = std::max(fMaximum, PeakOf(iSamples + s, run));
            fCount += double(run);
            s += run;
            if (s == iCount)
                break;
            const float x = std::fabs(iSamples[s++]);
            fMaximum = std::max(fMaximum, x);
            fCount += 1;
            while (fCount >= fPerPeak && fDone < fCapacity) {
                fPeaks[fDone++] = fMaximum;
                fMaximum = fCount != fPerPeak ? x : 0;
                fCount -= fPerPeak;
            }
        }
    }

    // The last, partial peak, when the samples ran out before its end.
    void Finish() {
        if (fCount > 0 && fDone < fCapacity)
            fPeaks[fDone] = fMaximum;
    }

private:
    // The largest magnitude of iCount samples, in lanes the compiler keeps in vector registers.
    static float PeakOf(const float* iSamples, std::size_t iCount) {
        constexpr std::size_t cLanes = 8;
        std::array<float, cLanes> lanes{};
        std::size_t i = 0;
        for (; i + cLanes <= iCount; i += cLanes)
            for (std::size_t l = 0; l < cLanes; ++l)
                lanes[l] = std::max(lanes[l], std::fabs(iSamples[i + l]));
        float result = 0;
        for (; i < iCount; ++i)
            result = std::max(result, std::fabs(iSamples[i]));
        for (const float lane : lanes)
            result = std::max(result, lane);
        return result;
    }

    double fPerPeak;
    float* fPeaks;
    int fCapacity;
    int fDone = 0;
    float fMaximum = 0;
    double fCount = 0;
};
