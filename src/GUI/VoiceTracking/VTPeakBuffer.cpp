/*
 * Turns a stream of samples into a sliding row of peaks, one for each pixel column, for a live
 * level strip. Reset fixes how many samples make up a column; HandleStreamData fills columns and
 * pushes the oldest out when the row is full. The running peak and its sample count carry over
 * between blocks, so a column may span several.
 */
#include "GUI/VoiceTracking/VTPeakBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

void TVTPeakBuffer::Reset(int iWidth, int iSampleRate, int iChannelCount, TSampleFormat iFormat) {
    std::lock_guard lock(fLock);
    fPeaks.assign(std::size_t(std::max(iWidth, 0)), 0.0f);
    fCount = 0;
    fPeak = 0;
    fSampleCount = 0;
    // A stereo stream at 48000 Hz on 600 pixels gives 48000 * 2 * 10 / 600 = 1600 samples per
    // column, both channels counted together.
    fSamplesPerPixel = iWidth >= 1 ? iSampleRate * iChannelCount * cSeconds / iWidth : 0;
    fFormat = iFormat;
}

void TVTPeakBuffer::HandleStreamData(const void* iBuffer, int iCount) {
    std::vector<float> added;
    int perPixel = 0;
    TSampleFormat format;
    {
        std::lock_guard lock(fLock);
        added.reserve(fPeaks.size());
        perPixel = fSamplesPerPixel;
        format = fFormat;
    }
    if (perPixel <= 0)
        return;
    const auto add = [&](float iSample) {
        if (iSample > fPeak)
            fPeak = iSample;
        if (++fSampleCount >= perPixel) {
            added.push_back(fPeak);
            fPeak = 0;
            fSampleCount = 0;
        }
    };
    const auto* bytes = static_cast<const char*>(iBuffer);
    if (format == TSampleFormat::sfFloat) {
        for (int i = 0; i < iCount / 4; ++i) {
            float sample;
            std::memcpy(&sample, bytes + std::size_t(i) * 4, 4);
            add(sample);
        }
    } else if (format == TSampleFormat::sf16bit) {
        for (int i = 0; i < iCount / 2; ++i) {
            std::int16_t sample;
            std::memcpy(&sample, bytes + std::size_t(i) * 2, 2);
            add(float(sample) / 32768.0f);
        }
    }
    if (added.empty())
        return;
    std::lock_guard lock(fLock);
    const int length = int(fPeaks.size());
    if (length == 0)
        return;
    int n = int(added.size());
    const float* from = added.data();
    if (n > length) {
        from += n - length;
        n = length;
        fCount = 0;
    } else if (fCount + n > length) {
        // With 600 places, 598 filled and 5 new peaks, shift is 3: the oldest 3 go, 595 move to
        // the front and the new ones end at 600.
        const int shift = fCount + n - length;
        std::copy(fPeaks.begin() + shift, fPeaks.begin() + fCount, fPeaks.begin());
        fCount -= shift;
    }
    std::copy(from, from + n, fPeaks.begin() + fCount);
    fCount += n;
}

void TVTPeakBuffer::SetLength(int iLength) {
    std::lock_guard lock(fLock);
    fPeaks.resize(std::size_t(std::max(iLength, 0)), 0.0f);
    fCount = std::min(fCount, int(fPeaks.size()));
}

std::vector<float> TVTPeakBuffer::Peaks() {
    std::lock_guard lock(fLock);
    return {fPeaks.begin(), fPeaks.begin() + fCount};
}
