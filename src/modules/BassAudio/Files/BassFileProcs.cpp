/*
 * Adapts the system's streams and sample sources to the callbacks through which the sound library
 * pulls its data. The returned lambdas share ownership of their source, which therefore lives at
 * least as long as they do.
 */
#include "modules/BassAudio/Files/BassFileProcs.h"

#include <algorithm>
#include <cstring>
#include <limits>

TSoundFileProcs StreamFileProcs(const IStreamPtr& iStream) {
    TSoundFileProcs procs;
    procs.Close = [] {};
    procs.Length = [iStream]() -> std::int64_t {
        try {
            return iStream->GetSize();
        } catch (...) {
            return -1;
        }
    };
    procs.Read = [iStream](void* oBuffer, std::int64_t iBytes) -> std::int64_t {
        try {
            // The stream counts in int, so a request for 3 GB is cut to 2147483647 bytes and
            // answered with a short read.
            const int count = int(std::min<std::int64_t>(iBytes, std::numeric_limits<int>::max()));
            // A negative count is passed on as 0, no data, while an exception gives -1.
            return std::max(iStream->Read(oBuffer, count), 0);
        } catch (...) {
            return -1;
        }
    };
    procs.Seek = [iStream](std::int64_t iOffset) {
        try {
            return iStream->Seek(iOffset, TSeekOrigin::soBeginning) == iOffset;
        } catch (...) {
            return false;
        }
    };
    return procs;
}

TStreamProc StreamDataProc(const IBassStreamDataPtr& iStreamData) {
    const size_t channels = size_t(iStreamData->GetChannelCount());
    const bool pcm16 = iStreamData->GetSampleFormat() == TSampleFormat::sf16bit;
    return [iStreamData, channels, pcm16](float* oBuffer, size_t iFrames, bool&) -> size_t {
        const size_t sampleBytes = pcm16 ? sizeof(int16_t) : sizeof(float);
        // Used as a divisor below, so the channel count must be at least 1.
        const size_t frameBytes = channels * sampleBytes;
        // Keeps the byte count within 32 bits, in whole frames.
        const size_t frames =
            std::min<size_t>(iFrames, std::numeric_limits<std::uint32_t>::max() / frameBytes);
        // The division drops an incomplete last frame: 4098 bytes of 16-bit stereo count as 1024
        // frames.
        const size_t got = iStreamData->GetData(oBuffer, std::uint32_t(frames * frameBytes)) / frameBytes;
        if (pcm16) {
            // Widened from the last sample down: float i covers the bytes of 16-bit samples 2i
            // and 2i + 1, which have been read by then.
            auto* bytes = reinterpret_cast<unsigned char*>(oBuffer);
            // With two samples, i = 1 reads bytes 2 to 3 and writes 4 to 7, then i = 0 reads bytes
            // 0 to 1 and writes 0 to 3. Upwards, the first write would destroy the second sample.
            for (size_t i = got * channels; i-- > 0;) {
                int16_t sample;
                std::memcpy(&sample, bytes + i * sizeof(int16_t), sizeof(sample));
                oBuffer[i] = FromPcm16(sample);
            }
        }
        return got;
    };
}
