/*
 * Writes every field low byte first by shifting, so the bytes come out the same whatever the byte
 * order of the machine.
 */
#include "Platform/Sound/Sinks/WavHeader.h"

#include <algorithm>

QByteArray TWavHeader::Build(bool iFloat, int iChannels, int iSampleRate, uint64_t iDataBytes) {
    QByteArray out;
    out.reserve(Size(iFloat));
    auto u32 = [&](uint64_t v) {
        const uint32_t clamped = uint32_t(std::min<uint64_t>(v, 0xFFFFFFFFu)); // RIFF sizes have 32 bits
        for (int i = 0; i < 4; ++i)
            out.append(char((clamped >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    const int bytesPerSample = iFloat ? 4 : 2;
    const uint32_t blockAlign = uint32_t(iChannels * bytesPerSample);
    // The RIFF length leaves out the 8 bytes of its own tag and length: 1000 bytes of 16-bit data
    // give 44 - 8 + 1000 = 1036.
    const uint64_t riffSize = uint64_t(Size(iFloat)) - 8 + iDataBytes;
    out.append("RIFF");
    u32(riffSize);
    out.append("WAVEfmt ");
    u32(iFloat ? 18 : 16);
    u16(iFloat ? 3 : 1);
    u16(uint16_t(iChannels));
    u32(uint32_t(iSampleRate));
    u32(uint64_t(iSampleRate) * blockAlign);
    u16(uint16_t(blockAlign));
    u16(uint16_t(8 * bytesPerSample));
    if (iFloat) {
        u16(0); // no extension
        out.append("fact");
        u32(4);
        // Counts frames, not single samples: 800 bytes of stereo float at 8 bytes a frame make
        // 100. iChannels must not be 0.
        u32(iDataBytes / blockAlign);
    }
    out.append("data");
    u32(iDataBytes);
    return out;
}
