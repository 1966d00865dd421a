#include "Platform/Sound/Decode/FFmpegDecoder.h"

#include "Platform/Sound/Decode/ID3v2Tag.h"
#include "Platform/Sound/Library/SoundLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int cIoBufferSize = 64 * 1024;

// Damaged headers declare sizes that the library allocates at their word (a tag field of
// 1.7 GB in a file of 3 KB): no single allocation of the library may exceed this, and the
// open reads and analyses no more than these before the first frame, whatever the format.
constexpr size_t cMaxLibraryAllocation = size_t(32) << 20;
constexpr int64_t cProbeBytes = 2'000'000;
constexpr int64_t cAnalyzeMicroseconds = 5'000'000;
constexpr int cMaxProbePackets = 500;

// The lowest bit rate any codec here plays at sensibly, in bits per second: a duration that
// needs less for the bytes of the file is a damaged header's, not the audio's.
constexpr int64_t cMinPlausibleBitRate = 2000;

// A decode that ends this much before the length it opened with ends early.
constexpr double cEarlyEndSeconds = 0.5;

void BoundLibraryAllocations() {
    static std::once_flag once;
    std::call_once(once, [] { av_max_alloc(cMaxLibraryAllocation); });
}

// Whether the open failed because the data is not a format the library reads, or damaged:
// the library read it and its demuxers refused it, found it cut short, or (the bound above
// turns a damaged header's size into an allocation failure) could not allocate what it declares.
bool IsFormatError(int iError) {
    return iError == AVERROR_INVALIDDATA || iError == AVERROR_DEMUXER_NOT_FOUND ||
           iError == AVERROR_PATCHWELCOME || iError == AVERROR_EOF || iError == AVERROR(EINVAL) ||
           iError == AVERROR(ENOMEM);
}

QString AvErrorText(int iError) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(iError, text, sizeof(text));
    return QString::fromUtf8(text);
}

// The first sample of a FLAC frame from its header (a frame number times the fixed block
// size, or a sample number), or -1 when the packet does not start with a frame header.
int64_t FlacFrameSample(const uint8_t* iData, int iSize, int64_t iFixedBlockSize) {
    if (iSize < 5 || iData[0] != 0xFF || (iData[1] & 0xFE) != 0xF8)
        return -1;
    const bool variable = iData[1] & 0x01;
    const uint8_t lead = iData[4];
    int more = 0;
    uint64_t value = 0;
    if (lead < 0x80) {
        value = lead;
    } else {
        while (more < 7 && (lead & (0x40 >> more)))
            ++more;
        if (more == 0 || more > (variable ? 6 : 5) || iSize < 5 + more + 1)
            return -1;
        value = lead & (0x3F >> more);
        for (int i = 0; i < more; ++i) {
            const uint8_t next = iData[5 + i];
            if ((next & 0xC0) != 0x80)
                return -1;
            value = (value << 6) | (next & 0x3F);
        }
    }
    if (variable)
        return int64_t(value);
    return iFixedBlockSize > 0 ? int64_t(value) * iFixedBlockSize : -1;
}

// The bytes of a RIFF WAVE file that FFmpeg may see: all of them, or those before the first
// chunk (other than the audio data) that declares more bytes than the file holds. FFmpeg takes
// a chunk's size at its word and allocates it whole (a LIST chunk of 4 GB in a file of 33
// bytes); cut there, its reader finds the file's end before the damage and keeps to what the
// file holds. The audio data may run past the end (a recording still being written): FFmpeg
// reads that as far as it goes. iRead(offset, buffer, bytes) reads at an offset.
int64_t RiffBytesToRead(const std::function<int64_t(int64_t, char*, int64_t)>& iRead, int64_t iSize) {
    char header[12];
    if (iSize < 12 || iRead(0, header, 12) != 12 || (std::memcmp(header, "RIFF", 4) != 0 && std::memcmp(header, "RIFX", 4) != 0) ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return iSize;
    const bool bigEndian = header[3] == 'X';
    int64_t at = 12;
    for (int chunks = 0; at + 8 <= iSize && chunks < 4096; ++chunks) {
        unsigned char chunk[8];
        if (iRead(at, reinterpret_cast<char*>(chunk), 8) != 8)
            break;
        const uint32_t size = bigEndian ? (uint32_t(chunk[4]) << 24 | uint32_t(chunk[5]) << 16 | uint32_t(chunk[6]) << 8 | chunk[7])
                                        : (uint32_t(chunk[7]) << 24 | uint32_t(chunk[6]) << 16 | uint32_t(chunk[5]) << 8 | chunk[4]);
        const int64_t end = at + 8 + int64_t(size);
        if (std::memcmp(chunk, "data", 4) != 0 && end > iSize)
            return at;
        at = end + (size & 1);
    }
    return iSize;
}

// User file procedures that show only the first iBytes of the data.
TSoundFileProcs FirstBytes(TSoundFileProcs iProcs, int64_t iBytes) {
    auto at = std::make_shared<int64_t>(0);
    TSoundFileProcs first;
    first.Close = std::move(iProcs.Close);
    first.Length = [iBytes] { return iBytes; };
    first.Read = [read = std::move(iProcs.Read), at, iBytes](void* oBuffer, int64_t iCount) -> int64_t {
        const int64_t wanted = std::min(iCount, iBytes - *at);
        if (wanted <= 0)
            return 0;
        const int64_t n = read(oBuffer, wanted);
        if (n > 0)
            *at += n;
        return n;
    };
    if (iProcs.Seek)
        first.Seek = [seek = std::move(iProcs.Seek), at](int64_t iOffset) {
            if (!seek(iOffset))
                return false;
            *at = iOffset;
            return true;
        };
    return first;
}

// The procedures over a file of the file system.
TSoundFileProcs FileProcs(const QString& iPath) {
    auto file = std::make_shared<QFile>(iPath);
    if (!file->open(QIODevice::ReadOnly))
        throw ESoundError(TSoundError::seFileOpen, QStringLiteral("Cannot open %1: %2").arg(iPath, file->errorString()));
    TSoundFileProcs procs;
    procs.Close = [file] { file->close(); };
    procs.Length = [file] { return int64_t(file->size()); };
    procs.Read = [file](void* oBuffer, int64_t iBytes) { return int64_t(file->read(static_cast<char*>(oBuffer), iBytes)); };
    procs.Seek = [file](int64_t iOffset) { return file->seek(iOffset); };
    return procs;
}

// RiffBytesToRead over user file procedures (which must seek); the data is left at its start.
int64_t RiffBytesToRead(const TSoundFileProcs& iProcs, int64_t iSize) {
    const auto read = [&](int64_t iOffset, char* oBuffer, int64_t iBytes) -> int64_t {
        if (!iProcs.Seek(iOffset))
            return -1;
        int64_t done = 0;
        while (done < iBytes) {
            const int64_t n = iProcs.Read(oBuffer + done, iBytes - done);
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    };
    const int64_t bytes = RiffBytesToRead(read, iSize);
    iProcs.Seek(0);
    return bytes;
}

bool IsOgg(const AVFormatContext* iFormat) {
    return iFormat && iFormat->iformat && QByteArray(iFormat->iformat->name).split(',').contains("ogg");
}

// The length that an MP3 file plays, from its encoder's info tag in the first frame: the frames
// the tag counts less the encoder's delay and padding, which is what FFmpeg's decoder plays of
// it (it takes the same fields). -1 where there is no such tag, or where the file does not hold
// the bytes the tag declares (a cut or joined file), or they do not fit its frame count (a
// damaged tag): the decoded audio must then say how long it is. Leaves iIo where it was.
int64_t TaggedMp3Length(AVIOContext* iIo) {
    const int64_t size = avio_size(iIo);
    const int64_t back = avio_tell(iIo);
    if (size <= 0 || back < 0)
        return -1;
    // The audio starts after the ID3v2 tags in front of it (a few at most).
    int64_t start = 0;
    uint8_t frame[256] = {};
    int got = 0;
    for (int tags = 0; tags <= 4; ++tags) {
        got = avio_seek(iIo, start, SEEK_SET) == start ? avio_read(iIo, frame, sizeof frame) : 0;
        const int64_t tag = got > 0 ? ID3v2TagBytes(frame, size_t(got)) : 0;
        if (tag == 0)
            break;
        start += tag;
    }
    avio_seek(iIo, back, SEEK_SET);
    // The frame header: Layer III of MPEG 1, 2 or 2.5.
    if (got < int(sizeof frame) || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0)
        return -1;
    const int version = (frame[1] >> 3) & 3; // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    static constexpr int cRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int rateIndex = (frame[2] >> 2) & 3;
    if (version == 1 || ((frame[1] >> 1) & 3) != 1 || rateIndex == 3)
        return -1;
    const int rate = cRates[version][rateIndex];
    const bool mono = ((frame[3] >> 6) & 3) == 3;
    const bool mpeg1 = version == 3;
    const uint8_t* tag = frame + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0)
        return -1;
    const uint32_t flags = qFromBigEndian<quint32>(tag + 4);
    if ((flags & 3) != 3) // the frame count and the byte count
        return -1;
    const int64_t frames = qFromBigEndian<quint32>(tag + 8);
    const int64_t bytes = qFromBigEndian<quint32>(tag + 12);
    const uint8_t* encoder = tag + 16 + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (std::memcmp(encoder, "LAME", 4) != 0 && std::memcmp(encoder, "Lavf", 4) != 0 &&
        std::memcmp(encoder, "Lavc", 4) != 0)
        return -1;
    const int64_t delay = (int64_t(encoder[21]) << 4) | (encoder[22] >> 4);
    const int64_t padding = (int64_t(encoder[22] & 0x0F) << 8) | encoder[23];
    // A frame holds 144 (MPEG 1) or 72 bytes per bit of its rate a sample: 32 to 320 kbit/s, and
    // 8 to 160 kbit/s in MPEG 2 and 2.5.
    const int64_t perFrame = frames > 0 ? bytes / frames : 0;
    const int64_t smallest = (mpeg1 ? 144 * 32000 : 72 * 8000) / rate;
    const int64_t largest = (mpeg1 ? 144 * 320000 : 72 * 160000) / rate + 1;
    const int64_t extra = size - start - bytes; // tags after the audio
    if (frames <= 0 || perFrame < smallest || perFrame > largest || extra < 0 || extra > bytes / 20)
        return -1;
    const int64_t length = frames * (mpeg1 ? 1152 : 576) - delay - padding;
    return length > 0 ? length : -1;
}

bool IsNetworkUrl(const QString& iUrl) {
    const QString scheme = QUrl(iUrl).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The first http/https entry of a .pls or .m3u playlist text, or an empty string.
QString PlaylistTarget(const QByteArray& iText) {
    static const QRegularExpression plsEntry(QStringLiteral("^File\\d+=(.*)$"), QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& raw : iText.split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        const auto match = plsEntry.match(line);
        if (match.hasMatch())
            line = match.captured(1).trimmed();
        if (IsNetworkUrl(line))
            return line;
    }
    return {};
}

} // namespace

// FFmpeg calls these from its C code, which an exception must never cross: what the user's
// procedures throw becomes an I/O error here, and the decoder keeps its text (Error).
int TFFmpegDecoder::ReadProc(void* iOpaque, uint8_t* oBuffer, int iSize) noexcept {
    auto* self = static_cast<TFFmpegDecoder*>(iOpaque);
    try {
        const int64_t n = self->fProcs->Read ? self->fProcs->Read(oBuffer, iSize) : -1;
        if (n == 0)
            return AVERROR_EOF;
        if (n < 0 || n > iSize) {
            self->fError = QStringLiteral("the user file's read procedure failed");
            return AVERROR(EIO);
        }
        return int(n);
    } catch (...) {
        self->fError = QStringLiteral("the user file's read procedure failed: ") + CurrentExceptionText();
        return AVERROR(EIO);
    }
}

int64_t TFFmpegDecoder::SeekProc(void* iOpaque, int64_t iOffset, int iWhence) noexcept {
    auto* self = static_cast<TFFmpegDecoder*>(iOpaque);
    try {
        const TSoundFileProcs& procs = *self->fProcs;
        const int64_t length = procs.Length ? procs.Length() : -1;
        if (iWhence & AVSEEK_SIZE)
            return length >= 0 ? length : AVERROR(ENOSYS);
        if ((iWhence & ~AVSEEK_FORCE) == SEEK_END) {
            if (length < 0)
                return AVERROR(ENOSYS);
            iOffset += length;
        } else if ((iWhence & ~AVSEEK_FORCE) != SEEK_SET) {
            return AVERROR(ENOSYS);
        }
        if (!procs.Seek || !procs.Seek(iOffset))
            return AVERROR(EIO);
        return iOffset;
    } catch (...) {
        self->fError = QStringLiteral("the user file's seek procedure failed: ") + CurrentExceptionText();
        return AVERROR(EIO);
    }
}

QString TFFmpegDecoder::ErrorText(int iError) const { return fError.isEmpty() ? AvErrorText(iError) : fError; }

struct TFFmpegDecoder::TLayouts {
    AVChannelLayout Output{};
    AVChannelLayout Resampler{};
    ~TLayouts() {
        av_channel_layout_uninit(&Output);
        av_channel_layout_uninit(&Resampler);
    }
};

TFFmpegDecoder::TFFmpegDecoder() : fLayouts(std::make_unique<TLayouts>()) {
    fPacket = av_packet_alloc();
    fFrame = av_frame_alloc();
}

TFFmpegDecoder::~TFFmpegDecoder() {
    Close();
    av_packet_free(&fPacket);
    av_frame_free(&fFrame);
}

void TFFmpegDecoder::Close() {
    swr_free(&fResampler);
    avcodec_free_context(&fCodec);
    if (fFormat)
        avformat_close_input(&fFormat);
    if (fIo) {
        av_freep(&fIo->buffer);
        avio_context_free(&fIo);
    }
    if (fProcs && fProcs->Close) {
        try {
            fProcs->Close();
        } catch (...) {
            ReportSoundFailure(QStringLiteral("The close procedure of the user file failed: ") + CurrentExceptionText());
        }
    }
    fProcs.reset();
}

void TFFmpegDecoder::OpenFile(const QString& iPath) {
    {
        QFile file(iPath);
        const int64_t size = file.open(QIODevice::ReadOnly) ? file.size() : -1;
        const auto read = [&](int64_t iOffset, char* oBuffer, int64_t iBytes) -> int64_t {
            return file.seek(iOffset) ? file.read(oBuffer, iBytes) : -1;
        };
        if (size > 0 && RiffBytesToRead(read, size) < size) {
            // A damaged file: FFmpeg reads what may be read of it through procedures of our own.
            OpenProcs(FileProcs(iPath));
            return;
        }
    }
    fUrl = iPath;
    OpenInput(QStringLiteral("file:") + iPath, nullptr);
}

void TFFmpegDecoder::OpenProcs(TSoundFileProcs iProcs, const QString& iName) {
    fUrl = iName;
    int64_t length = -1;
    try {
        length = iProcs.Length ? iProcs.Length() : -1;
        if (length > 0 && iProcs.Seek && iProcs.Read) {
            const int64_t bytes = RiffBytesToRead(iProcs, length);
            if (bytes < length) {
                iProcs = FirstBytes(std::move(iProcs), bytes);
                length = bytes;
            }
        }
    } catch (...) {
        throw ESoundError(TSoundError::seFileOpen, QStringLiteral("Cannot open %1: %2").arg(fUrl, CurrentExceptionText()));
    }
    fProcs = std::make_unique<TSoundFileProcs>(std::move(iProcs));
    auto* buffer = static_cast<unsigned char*>(av_malloc(cIoBufferSize));
    fIo = avio_alloc_context(buffer, cIoBufferSize, 0, this, ReadProc, nullptr, fProcs->Seek ? SeekProc : nullptr);
    fIo->seekable = (fProcs->Seek && length >= 0) ? AVIO_SEEKABLE_NORMAL : 0;
    fFormat = avformat_alloc_context();
    fFormat->pb = fIo;
    fFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    OpenInput(QString(), nullptr);
}

void TFFmpegDecoder::OpenUrl(const QString& iUrl, const TNetworkOptions& iOptions) {
    if (!IsNetworkUrl(iUrl))
        throw ESoundError(TSoundError::seParameter, QStringLiteral("Only http and https URLs can be opened: %1").arg(iUrl));
    fUrl = iUrl;
    auto options = [&]() {
        AVDictionary* dict = nullptr;
        // Only network protocols: a playlist or redirect must not reach local files.
        av_dict_set(&dict, "protocol_whitelist", "http,https,tcp,tls,crypto", 0);
        av_dict_set(&dict, "icy", "1", 0);
        // An https server must show a certificate the system trusts, for the name asked for.
        av_dict_set(&dict, "tls_verify", "1", 0);
        av_dict_set_int(&dict, "timeout", int64_t(iOptions.ConnectTimeoutMs) * 1000, 0);
        av_dict_set_int(&dict, "rw_timeout", int64_t(iOptions.ReadTimeoutMs) * 1000, 0);
        if (!iOptions.UserAgent.isEmpty())
            av_dict_set(&dict, "user_agent", iOptions.UserAgent.constData(), 0);
        return dict;
    };
    QString url = iUrl;
    const QString path = QUrl(iUrl).path().toLower();
    if (iOptions.FollowPlaylists && (path.endsWith(QLatin1String(".pls")) || path.endsWith(QLatin1String(".m3u")))) {
        AVIOContext* io = nullptr;
        AVDictionary* dict = options();
        const int error = avio_open2(&io, iUrl.toUtf8().constData(), AVIO_FLAG_READ, nullptr, &dict);
        av_dict_free(&dict);
        if (error < 0)
            throw ESoundError(TSoundError::seNetwork, QStringLiteral("Cannot open %1: %2").arg(iUrl, AvErrorText(error)));
        QByteArray text;
        char chunk[4096];
        int n;
        while (text.size() < qsizetype(256 * 1024) &&
               (n = avio_read(io, reinterpret_cast<unsigned char*>(chunk), sizeof(chunk))) > 0)
            text.append(chunk, n);
        avio_closep(&io);
        url = PlaylistTarget(text);
        if (url.isEmpty())
            throw ESoundError(TSoundError::seFormat, QStringLiteral("The playlist %1 names no http or https stream").arg(iUrl));
    }
    // What the open leaves unused stays in the dictionary, also when it fails: a stream that
    // cannot be reached is retried for as long as it is on air.
    AVDictionary* dict = options();
    try {
        OpenInput(url, &dict);
    } catch (...) {
        av_dict_free(&dict);
        throw;
    }
    av_dict_free(&dict);
}

void TFFmpegDecoder::OpenInput(const QString& iUrl, void* iOptions) {
    BoundLibraryAllocations();
    if (!fFormat)
        fFormat = avformat_alloc_context();
    if (!fFormat)
        throw ESoundError(TSoundError::seFileOpen, QStringLiteral("Cannot open %1: out of memory").arg(fUrl));
    fFormat->probesize = cProbeBytes;
    fFormat->max_analyze_duration = cAnalyzeMicroseconds;
    fFormat->max_probe_packets = cMaxProbePackets;
    const QByteArray url = iUrl.toUtf8();
    const int error = avformat_open_input(&fFormat, iUrl.isEmpty() ? nullptr : url.constData(), nullptr,
                                          static_cast<AVDictionary**>(iOptions));
    if (error < 0) {
        fFormat = nullptr; // freed by avformat_open_input on failure
        // A file that is there but holds no audio the library reads, or damaged audio, is a
        // format error; only one that cannot be read at all failed to open.
        const bool format = fError.isEmpty() && IsFormatError(error);
        throw ESoundError(format ? TSoundError::seFormat : TSoundError::seFileOpen,
                          QStringLiteral("Cannot open %1: %2").arg(fUrl, ErrorText(error)));
    }
    // In Ogg, FFmpeg fills in a packet's missing timestamp from its seek index, which holds the
    // timestamp of a later packet of the same page: a seek into the last page (whose first
    // timestamp the demuxer cannot compute before the end trimming) then starts pages off.
    // Without the filling-in the index stays empty and seeks search the pages by their granule
    // positions, landing where the first timestamp is exact.
    // The Ogg demuxer computes that first timestamp for Vorbis and Opus pages only: other
    // codecs there (FLAC) need the filling-in for every packet but a page's last.
    if (IsOgg(fFormat) && fFormat->nb_streams > 0) {
        bool computed = true;
        for (unsigned i = 0; i < fFormat->nb_streams; ++i) {
            const AVCodecID id = fFormat->streams[i]->codecpar->codec_id;
            computed = computed && (id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_OPUS);
        }
        if (computed)
            fFormat->flags |= AVFMT_FLAG_NOFILLIN;
    }
    if (avformat_find_stream_info(fFormat, nullptr) < 0)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("No stream information in %1").arg(fUrl));
    OpenCodec();
}

void TFFmpegDecoder::OpenCodec() {
    const AVCodec* codec = nullptr;
    fStream = av_find_best_stream(fFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (fStream < 0 || !codec)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("No audio stream that can be decoded in %1").arg(fUrl));
    AVStream* stream = fFormat->streams[fStream];
    for (unsigned i = 0; i < fFormat->nb_streams; ++i)
        if (int(i) != fStream)
            fFormat->streams[i]->discard = AVDISCARD_ALL;
    fCodec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(fCodec, stream->codecpar);
    fCodec->pkt_timebase = stream->time_base;
    if (avcodec_open2(fCodec, codec, nullptr) < 0)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("Cannot open the %1 decoder").arg(QString::fromUtf8(codec->name)));
    const int channels = fCodec->ch_layout.nb_channels;
    if (channels < 1 || channels > cMaxChannels || fCodec->sample_rate <= 0 ||
        fCodec->sample_rate > cMaxSampleRate)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("Unsupported audio format in %1").arg(fUrl));
    fInfo.SampleRate = fCodec->sample_rate;
    fInfo.Channels = channels;
    av_channel_layout_uninit(&fLayouts->Output);
    if (fCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&fLayouts->Output, channels);
    else
        av_channel_layout_copy(&fLayouts->Output, &fCodec->ch_layout);
    const AVSampleFormat format = fCodec->sample_fmt;
    fInfo.FloatSource = format == AV_SAMPLE_FMT_FLT || format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_DBL ||
                        format == AV_SAMPLE_FMT_DBLP;
    fInfo.CodecName = QString::fromUtf8(codec->name);
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        fLength = av_rescale_q(stream->duration, stream->time_base, AVRational{1, fInfo.SampleRate});
    else if (fFormat->duration != AV_NOPTS_VALUE && fFormat->duration > 0)
        fLength = av_rescale_q(fFormat->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, fInfo.SampleRate});
    // Ogg FLAC timestamps are granule positions of a page's last packet, filled in for the
    // others from the seek index, which pairs a page's start with a later packet: after a seek
    // the frames' own headers say where they are. STREAMINFO gives the fixed block size.
    fFlacBlockSize = 0;
    if (fCodec->codec_id == AV_CODEC_ID_FLAC && IsOgg(fFormat) && stream->codecpar->extradata_size >= 34) {
        const uint8_t* info = stream->codecpar->extradata;
        if (stream->codecpar->extradata_size >= 42 && std::memcmp(info, "fLaC", 4) == 0)
            info += 8;
        fFlacBlockSize = (int64_t(info[2]) << 8) | info[3];
    }
    // An Ogg Opus granule position counts the pre-skip that the decoder drops.
    if (fLength > 0 && fCodec->codec_id == AV_CODEC_ID_OPUS && IsOgg(fFormat) &&
        stream->codecpar->initial_padding > 0)
        fLength = std::max<int64_t>(0, fLength - av_rescale(stream->codecpar->initial_padding, fInfo.SampleRate, 48000));
    // An Ogg stream ends at its last granule position, which FFmpeg does not trim to when the
    // stream has a single page.
    fEndsAtLength = fLength > 0 && IsOgg(fFormat) && Seekable() &&
                    fFormat->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    const int64_t declared = fLength;
    // A damaged header's duration (a bit rate estimate from garbage) may need less than any
    // codec's bit rate for the bytes there are: then only the decoded audio says how long it is.
    const int64_t bytes = fFormat->pb ? avio_size(fFormat->pb) : -1;
    if (fLength > 0 && bytes > 0 && fLength / fInfo.SampleRate > bytes * 8 / cMinPlausibleBitRate) {
        if (Seekable())
            CountLength();
        else
            fLength = -1;
    } else if (fLength > 0 && Seekable() &&
               (fCodec->codec_id == AV_CODEC_ID_MP3 || fCodec->codec_id == AV_CODEC_ID_AAC)) {
        // MP3 durations count whole frames, encoder delay and padding included, and an MP4's
        // AAC duration is its edit list's, rounded to the movie's time scale (milliseconds),
        // while the decoder plays on to the last frame: decoding the last seconds from an exact
        // seek gives the length that plays. An MP3 whose encoder's tag counts its frames and
        // padding, and which holds what the tag declares, says it without that.
        const bool mp3File = fCodec->codec_id == AV_CODEC_ID_MP3 && fFormat->iformat &&
                             std::strcmp(fFormat->iformat->name, "mp3") == 0 && fFormat->pb;
        const int64_t tagged = mp3File ? TaggedMp3Length(fFormat->pb) : -1;
        if (tagged > 0)
            fLength = tagged;
        else
            RefineLength(uint64_t(std::max<int64_t>(0, fLength - 3 * int64_t(fInfo.SampleRate))));
    }
    if (declared > 0 && fLength >= 0 && double(declared - fLength) > cEarlyEndSeconds * fInfo.SampleRate)
        ReportSoundFailure(QStringLiteral("%1 ends early: it holds %2 s of audio, its header declares %3 s")
                               .arg(fUrl)
                               .arg(double(fLength) / fInfo.SampleRate, 0, 'f', 3)
                               .arg(double(declared) / fInfo.SampleRate, 0, 'f', 3));
}

void TFFmpegDecoder::RefineLength(uint64_t iFrom) {
    std::vector<float> scratch(size_t(4096) * fInfo.Channels);
    Seek(iFrom);
    int64_t decoded = 0;
    size_t n;
    while ((n = Decode(scratch.data(), 4096)) > 0)
        decoded += int64_t(n);
    // Nothing after the seek: the audio ends before the last seconds of what the header says.
    if (decoded == 0 && iFrom > 0) {
        CountLength();
        return;
    }
    if (!fFailed)
        fLength = int64_t(iFrom) + decoded;
    Seek(0);
}

void TFFmpegDecoder::CountLength() {
    Seek(0);
    Scan();
}

bool TFFmpegDecoder::Seekable() const noexcept {
    return fFormat && fFormat->pb && (fFormat->pb->seekable & AVIO_SEEKABLE_NORMAL);
}

void TFFmpegDecoder::FollowFrameFormat() {
    // A damaged stream changes its layout, rate or sample format from one frame to the next
    // (a mono MPEG stream with a stereo frame): the resampler is made for each new format, and
    // always converts to the format the stream was opened with, which is what the mixer gets.
    AVChannelLayout layout{};
    if (fFrame->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&layout, &fFrame->ch_layout);
    else
        av_channel_layout_copy(&layout, &fCodec->ch_layout);
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = layout.nb_channels;
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, channels);
    }
    const int rate = fFrame->sample_rate > 0 ? fFrame->sample_rate : fCodec->sample_rate;
    const int format = fFrame->format;
    if (fResampler && rate == fResamplerRate && format == fResamplerFormat && av_channel_layout_compare(&layout, &fLayouts->Resampler) == 0) {
        av_channel_layout_uninit(&layout);
        return;
    }
    swr_free(&fResampler);
    av_channel_layout_uninit(&fLayouts->Resampler);
    if (layout.nb_channels < 1 || layout.nb_channels > cMaxChannels || rate <= 0 || format < 0 ||
        swr_alloc_set_opts2(&fResampler, &fLayouts->Output, AV_SAMPLE_FMT_FLT, fInfo.SampleRate, &layout, AVSampleFormat(format), rate, 0,
                            nullptr) < 0 ||
        swr_init(fResampler) < 0) {
        swr_free(&fResampler);
        av_channel_layout_uninit(&layout);
        throw ESoundError(TSoundError::seFormat, QStringLiteral("Cannot convert the samples of %1 (%2 channels, %3 Hz)")
                                                     .arg(fUrl).arg(fFrame->ch_layout.nb_channels).arg(rate));
    }
    fLayouts->Resampler = layout; // takes it over
    fResamplerRate = rate;
    fResamplerFormat = format;
    fPlainFloat = rate == fInfo.SampleRate && (format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT) &&
                  av_channel_layout_compare(&fLayouts->Resampler, &fLayouts->Output) == 0;
}

int TFFmpegDecoder::ConvertFrame() {
    // Into fPending at the stream's rate as opened: as many frames as came, unless the frame's
    // own rate differs (then the resampler's count, which its delay may make fewer).
    const int channels = fInfo.Channels;
    if (fPlainFloat && fFrame->ch_layout.nb_channels == channels) {
        const auto frames = size_t(std::max(0, fFrame->nb_samples));
        fPending.resize(frames * size_t(channels));
        InterleaveFrame(fPending.data());
        return int(frames);
    }
    const int capacity = std::max(0, swr_get_out_samples(fResampler, fFrame->nb_samples));
    fPending.resize(size_t(capacity) * size_t(channels));
    uint8_t* out = reinterpret_cast<uint8_t*>(fPending.data());
    return std::max(0, swr_convert(fResampler, &out, capacity,
                                   const_cast<const uint8_t**>(fFrame->extended_data), fFrame->nb_samples));
}

void TFFmpegDecoder::InterleaveFrame(float* oOut) const noexcept {
    const int channels = fInfo.Channels;
    const auto frames = size_t(std::max(0, fFrame->nb_samples));
    if (fFrame->format == AV_SAMPLE_FMT_FLT) {
        std::memcpy(oOut, fFrame->extended_data[0], frames * size_t(channels) * sizeof(float));
    } else if (channels == 2) {
        const auto* left = reinterpret_cast<const float*>(fFrame->extended_data[0]);
        const auto* right = reinterpret_cast<const float*>(fFrame->extended_data[1]);
        for (size_t f = 0; f < frames; ++f) {
            oOut[2 * f] = left[f];
            oOut[2 * f + 1] = right[f];
        }
    } else {
        for (int c = 0; c < channels; ++c) {
            const auto* plane = reinterpret_cast<const float*>(fFrame->extended_data[c]);
            for (size_t f = 0; f < frames; ++f)
                oOut[f * size_t(channels) + size_t(c)] = plane[f];
        }
    }
}

bool TFFmpegDecoder::DecodeMore(float* oDirect, size_t iRoom, size_t& ioDirect) {
    while (true) {
        int error = avcodec_receive_frame(fCodec, fFrame);
        if (error == 0) {
            FollowFrameFormat();
            // Decoding on from where the last frame ended, all of the frame kept: straight into
            // the caller's buffer, not through fPending (a copy of every sample fewer).
            const int64_t count = fFrame->nb_samples;
            if (fDropUntil == UINT64_MAX && fPlainFloat && fFrame->ch_layout.nb_channels == fInfo.Channels &&
                count > 0 && size_t(count) <= iRoom &&
                (!fEndsAtLength || int64_t(fNextFrame) + count <= fLength)) {
                InterleaveFrame(oDirect);
                fNextFrame += uint64_t(count);
                av_frame_unref(fFrame);
                ioDirect = size_t(count);
                return true;
            }
            // After a seek the frame's timestamp says where it is; decoding on from there counts.
            // It may lie before the stream's origin: after a seek to the start an Opus decoder
            // hands out the pre-skip too, which a decode from the start never shows.
            auto start = int64_t(fNextFrame);
            if (fDropUntil != UINT64_MAX && fHeaderFrame >= 0) {
                start = fHeaderFrame;
            } else if (fDropUntil != UINT64_MAX && fFrame->best_effort_timestamp == AV_NOPTS_VALUE && !fPlaced &&
                       fSeekFrom > 0) {
                // Nothing says where this frame is (Ogg's last page, which only its end trimming
                // places): start again further back, twice as far each time, at worst from the
                // start, until a frame is placed.
                av_frame_unref(fFrame);
                const uint64_t back = 2 * std::max<uint64_t>(fDropUntil - fSeekFrom, uint64_t(fInfo.SampleRate));
                SeekFrom(fDropUntil > back ? fDropUntil - back : 0, fDropUntil);
                continue;
            } else if (fDropUntil != UINT64_MAX && fFrame->best_effort_timestamp != AV_NOPTS_VALUE) {
                const AVStream* stream = fFormat->streams[fStream];
                const int64_t origin = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
                start = av_rescale_q(fFrame->best_effort_timestamp - origin, stream->time_base, AVRational{1, fInfo.SampleRate});
            }
            fPlaced = true;
            const int frames = ConvertFrame();
            fNextFrame = uint64_t(std::max<int64_t>(0, start + frames));
            const int converted = frames;
            av_frame_unref(fFrame);
            int64_t kept = std::max(converted, 0);
            if (fEndsAtLength && start + kept > fLength)
                kept = std::max<int64_t>(0, fLength - start);
            fPending.resize(size_t(kept) * fInfo.Channels);
            fPendingAt = 0;
            const int64_t first = fDropUntil != UINT64_MAX ? int64_t(fDropUntil) : 0;
            if (start + frames <= first) {
                fPending.clear();
                continue;
            }
            if (start < first)
                fPendingAt = std::min(fPending.size(), size_t(first - start) * fInfo.Channels);
            fDropUntil = UINT64_MAX;
            return true;
        }
        if (error == AVERROR_EOF) {
            fEnded = true;
            return false;
        }
        if (error != AVERROR(EAGAIN)) {
            fFailed = true;
            fFailure = error;
            fEnded = true;
            return false;
        }
        if (fFlushed) {
            fEnded = true;
            return false;
        }
        error = av_read_frame(fFormat, fPacket);
        if (error < 0) {
            if (error != AVERROR_EOF) {
                fFailed = true;
                fFailure = error;
            }
            avcodec_send_packet(fCodec, nullptr);
            fFlushed = true;
            continue;
        }
        if (fPacket->stream_index == fStream) {
            // The FLAC decoder hands out each packet's frame before it takes the next.
            if (fDropUntil != UINT64_MAX && fFlacBlockSize > 0)
                fHeaderFrame = FlacFrameSample(fPacket->data, fPacket->size, fFlacBlockSize);
            avcodec_send_packet(fCodec, fPacket); // damaged packets are skipped
        }
        av_packet_unref(fPacket);
    }
}

size_t TFFmpegDecoder::Decode(float* oBuffer, size_t iFrames) {
    size_t done = 0;
    const size_t channels = size_t(fInfo.Channels);
    while (done < iFrames) {
        if (fPendingAt >= fPending.size()) {
            size_t direct = 0;
            if (fEnded || !DecodeMore(oBuffer + done * channels, iFrames - done, direct))
                break;
            done += direct;
            continue;
        }
        const size_t n = std::min(iFrames - done, (fPending.size() - fPendingAt) / channels);
        std::memcpy(oBuffer + done * channels, fPending.data() + fPendingAt, n * channels * sizeof(float));
        fPendingAt += n * channels;
        done += n;
    }
    return done;
}

void TFFmpegDecoder::Seek(uint64_t iFrame) {
    if (!Seekable())
        throw ESoundError(TSoundError::sePosition, QStringLiteral("%1 cannot seek").arg(fUrl));
    // Start decoding well before the target: codecs need their previous frames (bit reservoir,
    // overlap) to produce exact samples, which are then dropped up to the target.
    const int64_t preroll = std::max<int64_t>(int64_t(fCodec->frame_size) * 4, fInfo.SampleRate / 5);
    SeekFrom(uint64_t(std::max<int64_t>(0, int64_t(iFrame) - preroll)), iFrame);
}

void TFFmpegDecoder::SeekFrom(uint64_t iFrom, uint64_t iFrame) {
    const AVStream* stream = fFormat->streams[fStream];
    const int64_t origin = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    auto from = int64_t(iFrom);
    const int64_t ts = origin + av_rescale_q(from, AVRational{1, fInfo.SampleRate}, stream->time_base);
    // To the start: to the stream's first packet, not to its origin. An MP4's AAC has a packet
    // of encoder delay before the origin, whose decode the first frame overlaps and whose
    // samples the decoder drops; a seek to the origin skipped it and changed the first 13 ms.
    int error = from == 0 ? avformat_seek_file(fFormat, fStream, INT64_MIN, INT64_MIN, origin, 0)
                          : av_seek_frame(fFormat, fStream, ts, AVSEEK_FLAG_BACKWARD);
    if (error < 0) {
        from = 0;
        error = avformat_seek_file(fFormat, fStream, INT64_MIN, origin, origin, 0);
    }
    if (error < 0)
        throw ESoundError(TSoundError::sePosition, QStringLiteral("Seek in %1 failed: %2").arg(fUrl, ErrorText(error)));
    avcodec_flush_buffers(fCodec);
    fPending.clear();
    fPendingAt = 0;
    fEnded = false;
    fFlushed = false;
    fFailed = false;
    fError.clear();
    fNextFrame = 0;
    fSeekFrom = uint64_t(from);
    fHeaderFrame = -1;
    fPlaced = false;
    fDropUntil = iFrame;
}

void TFFmpegDecoder::Scan() {
    // Counts the frames of the whole stream by decoding it, then returns to the start.
    std::vector<float> scratch(size_t(4096) * fInfo.Channels);
    int64_t total = 0;
    size_t n;
    while ((n = Decode(scratch.data(), 4096)) > 0)
        total += int64_t(n);
    fLength = total;
    Seek(0);
}

QString TFFmpegDecoder::Title() const {
    if (!fFormat)
        return {};
    if (fFormat->pb) {
        uint8_t* packet = nullptr;
        if (av_opt_get(fFormat->pb, "icy_metadata_packet", AV_OPT_SEARCH_CHILDREN, &packet) >= 0 && packet) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(packet));
            av_free(packet);
            // Searched by hand: decoders of several streams ask from their own threads, and a
            // shared static QRegularExpression compiles lazily on its first match, which is no
            // call to make from two threads at once.
            static constexpr QLatin1StringView cOpen("StreamTitle='"), cClose("';");
            const qsizetype start = text.indexOf(cOpen);
            if (start >= 0) {
                const qsizetype from = start + cOpen.size(), end = text.indexOf(cClose, from);
                if (end >= 0)
                    return text.mid(from, end - from);
            }
        }
    }
    const AVDictionaryEntry* entry = av_dict_get(fFormat->metadata, "title", nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}
