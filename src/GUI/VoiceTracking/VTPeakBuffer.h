#pragma once

#include "Classes/Audio/SampleFormat.h"

#include <mutex>
#include <vector>

// The microphone strip's last seconds as one peak per pixel column. The recording thread
// reduces each block of samples to peaks without the lock and takes it only to size its
// own array and to append the result; the GUI thread resizes and paints under it.
class TVTPeakBuffer {
public:
    // The seconds the strip shows across its width.
    static constexpr int cSeconds = 10;

    // Empties the buffer for a strip iWidth pixels wide. A width below 1 keeps no peaks,
    // so that a strip too narrow to paint collects nothing (and divides by nothing).
    void Reset(int iWidth, int iSampleRate, int iChannelCount, TSampleFormat iFormat);
    // One block of recorded bytes (recording thread). Float and 16-bit samples count;
    // other formats add nothing. The peak of a column is the signed maximum of its samples.
    void HandleStreamData(const void* iBuffer, int iCount);
    // The length of the buffer follows the painted width; the filled entries stay.
    void SetLength(int iLength);
    // A copy of the filled entries, oldest first.
    std::vector<float> Peaks();

private:
    std::mutex fLock;
    std::vector<float> fPeaks;
    int fCount = 0;
    int fSamplesPerPixel = 0;
    TSampleFormat fFormat = TSampleFormat::sfFloat;
    // Written by the recording thread only while a recording runs.
    float fPeak = 0;
    int fSampleCount = 0;
};
