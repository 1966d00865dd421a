#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One library the sound layer plays and decodes with, and its version from the highest part
// to the lowest.
struct TSoundLibraryVersion {
    QString Name;
    std::array<std::uint8_t, 4> Parts{};
};

// The libraries of the sound layer as linked at run time: the audio I/O, the demuxer, the
// decoders and the resampler.
std::vector<TSoundLibraryVersion> SoundLibraryVersions();
