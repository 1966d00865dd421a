#pragma once

#include <QByteArray>

#include <cstdint>

// The RIFF/WAVE header of an interleaved little-endian PCM file: 16-bit integer samples
// (a 44-byte header) or 32-bit floating point (format 3 with its "fact" chunk, 58 bytes).
// A writer puts it in front with the data length unknown (0) and writes it again over the
// first bytes once the length is known.
class TWavHeader {
public:
    static QByteArray Build(bool iFloat, int iChannels, int iSampleRate, uint64_t iDataBytes);
    static int Size(bool iFloat) { return iFloat ? 58 : 44; }
};
