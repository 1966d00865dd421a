// The decoder over user file procedures, as files being downloaded and database blobs reach
// it, with any bytes a station's library may hold: a stream must open with a format the
// mixer takes or be refused with an error, and then decode, seek and decode again without
// a fault; what it cannot decode ends the stream.

#include "FuzzSupport.h"

#include "Platform/Sound/Decode/DecodeStream.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Enough to pass every decoder's start-up and a few seeks, little enough to stay fast.
constexpr size_t cMaxFrames = 1 << 18;
constexpr size_t cBlockFrames = 4096;

// Reads up to iFrames frames; the count it got.
size_t ReadFrames(TDecodeStream& iStream, std::vector<float>& ioBlock, size_t iFrames) {
    size_t total = 0;
    while (total < iFrames) {
        const size_t n = iStream.GetData(ioBlock.data(), std::min(cBlockFrames, iFrames - total));
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    // A damaged file makes FFmpeg describe every packet it skips.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;

    auto at = std::make_shared<int64_t>(0);
    const auto size = int64_t(iSize);
    TSoundFileProcs procs;
    procs.Length = [size] { return size; };
    procs.Read = [iData, size, at](void* oBuffer, int64_t iBytes) {
        const int64_t n = std::clamp<int64_t>(size - *at, 0, iBytes);
        if (n > 0)
            std::memcpy(oBuffer, iData + *at, size_t(n));
        *at += n;
        return n;
    };
    procs.Seek = [size, at](int64_t iOffset) {
        if (iOffset < 0 || iOffset > size)
            return false;
        *at = iOffset;
        return true;
    };
    TDecodeStreamPtr stream;
    try {
        stream = TDecodeStream::CreateUser(procs);
    } catch (const ESoundError&) {
        return 0;
    }
    const TChannelInfo info = stream->Info();
    if (info.Channels < 1 || info.Channels > cMaxChannels || info.SampleRate <= 0)
        FuzzFailure("a stream opened with a format that no mixer takes",
                    QStringLiteral("%1 channels at %2 Hz").arg(info.Channels).arg(info.SampleRate));
    std::vector<float> block(cBlockFrames * size_t(info.Channels));
    const size_t decoded = ReadFrames(*stream, block, cMaxFrames / 2);
    if (stream->CanSeek()) {
        const int64_t length = stream->Length();
        const uint64_t middle = length > 0 ? uint64_t(length) / 2 : decoded / 2;
        stream->SetPosition(middle);
        ReadFrames(*stream, block, cMaxFrames / 4);
        stream->SetPosition(0);
        ReadFrames(*stream, block, cMaxFrames / 4);
    }
    return 0;
}
