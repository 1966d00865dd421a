/*
 * Asks PortAudio and the FFmpeg libraries for their versions through run-time calls rather than
 * header constants, and brings them to one four-part form.
 */
#include "Platform/Sound/Library/SoundLibraryVersions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <portaudio.h>

namespace {

// The library's packed version (major << 16 | minor << 8 | micro).
TSoundLibraryVersion FromAVVersion(const char* iName, unsigned iVersion) {
    // Minor and micro take 8 bits each in the packed value, so the casts keep them whole: 0x3C1064
    // gives 60, 16, 100 and a fixed 0.
    return {QString::fromLatin1(iName),
            {std::uint8_t(AV_VERSION_MAJOR(iVersion)), std::uint8_t(AV_VERSION_MINOR(iVersion)),
             std::uint8_t(AV_VERSION_MICRO(iVersion)), 0}};
}

} // namespace

std::vector<TSoundLibraryVersion> SoundLibraryVersions() {
    std::vector<TSoundLibraryVersion> result;
    const PaVersionInfo* audio = Pa_GetVersionInfo();
    // A null answer from PortAudio is listed as 0.0.0.
    result.push_back(
        {QStringLiteral("PortAudio"),
         {std::uint8_t(audio ? audio->versionMajor : 0), std::uint8_t(audio ? audio->versionMinor : 0),
          std::uint8_t(audio ? audio->versionSubMinor : 0), 0}});
    result.push_back(FromAVVersion("libavformat", avformat_version()));
    result.push_back(FromAVVersion("libavcodec", avcodec_version()));
    result.push_back(FromAVVersion("libswresample", swresample_version()));
    return result;
}
