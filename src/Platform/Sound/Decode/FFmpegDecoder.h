#pragma once

#include "Platform/Sound/Decode/SoundFileProcs.h"
#include "Platform/Sound/Library/SoundTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

// Options for opening network sources.
struct TNetworkOptions {
    int ConnectTimeoutMs = 5000;
    int ReadTimeoutMs = 5000;
    QByteArray UserAgent;
    bool FollowPlaylists = true; // .pls/.m3u answers are followed, to http/https URLs only
    int BufferMs = 0;            // audio kept decoded ahead of the renderer; 0: the stream's default
    int PreBufferPercent = 0;    // part of that buffer decoded before the stream is handed out
};

// One decoding session over FFmpeg: a file, a URL or user file procedures, decoded to
// interleaved float at the source's own rate and channel count. Not thread-safe: one thread
// (the stream's decoder thread) uses it at a time.
class TFFmpegDecoder {
public:
    TFFmpegDecoder();
    ~TFFmpegDecoder();
    TFFmpegDecoder(const TFFmpegDecoder&) = delete;
    TFFmpegDecoder& operator=(const TFFmpegDecoder&) = delete;

    void OpenFile(const QString& iPath);
    void OpenUrl(const QString& iUrl, const TNetworkOptions& iOptions);
    // iName names the data in messages.
    void OpenProcs(TSoundFileProcs iProcs, const QString& iName = QStringLiteral("the user file"));

    const TChannelInfo& Info() const noexcept { return fInfo; }
    // Length in frames from the container, or from a full scan when iScan; -1 when unknown.
    int64_t Length() const noexcept { return fLength; }
    void Scan();
    bool Seekable() const noexcept;

    // Decodes up to iFrames frames; 0 at the end of the data (or on a read error: Failed()).
    size_t Decode(float* oBuffer, size_t iFrames);
    bool Failed() const noexcept { return fFailed; }
    // Why decoding failed (Failed()): a user procedure's failure, or FFmpeg's error.
    QString FailureText() const { return ErrorText(fFailure); }
    // Positions the decoder so that the next frame decoded is frame iFrame, exactly.
    void Seek(uint64_t iFrame);

    // The frame the next decoded frame is at (the end, once Decode gave 0).
    uint64_t NextFrame() const noexcept { return fNextFrame; }
    // The file, URL or user file as messages name it.
    const QString& Name() const noexcept { return fUrl; }

    // The stream title from ICY or container metadata; changes while a stream plays.
    QString Title() const;

private:
    static int ReadProc(void* iOpaque, uint8_t* oBuffer, int iSize) noexcept;
    static int64_t SeekProc(void* iOpaque, int64_t iOffset, int iWhence) noexcept;
    // The text of a user procedure's failure, or FFmpeg's for iError.
    QString ErrorText(int iError) const;
    void OpenInput(const QString& iUrl, void* iOptions);
    void OpenCodec();
    // The next decoded frame into fPending, or, where it needs no dropping or trimming and
    // fits, interleaved into oDirect (room for iRoom frames) with ioDirect set to its frames;
    // false at the end of the data.
    bool DecodeMore(float* oDirect, size_t iRoom, size_t& ioDirect);
    void FollowFrameFormat();
    // The current frame's samples into fPending; the frames it gave.
    int ConvertFrame();
    // A frame of plain float samples into oOut, interleaved.
    void InterleaveFrame(float* oOut) const noexcept;
    // Restarts decoding at a key point at or before iFrom, to output from iFrame on.
    void SeekFrom(uint64_t iFrom, uint64_t iFrame);
    void RefineLength(uint64_t iFrom);
    // The length by decoding the whole stream from its start; the decoder is left there.
    void CountLength();
    void Close();

    AVFormatContext* fFormat = nullptr;
    AVCodecContext* fCodec = nullptr;
    AVIOContext* fIo = nullptr;
    SwrContext* fResampler = nullptr;
    // The layout the stream opened with (what it delivers), and the format fResampler takes.
    struct TLayouts;
    std::unique_ptr<TLayouts> fLayouts;
    int fResamplerRate = 0;
    int fResamplerFormat = -1;
    // The frames come as float at the opened rate and layout: they need their channels
    // interleaved and nothing else, which a loop does in a fraction of the resampler's time.
    bool fPlainFloat = false;
    AVPacket* fPacket = nullptr;
    AVFrame* fFrame = nullptr;
    int fStream = -1;
    std::unique_ptr<TSoundFileProcs> fProcs;
    TChannelInfo fInfo;
    int64_t fLength = -1;
    bool fEnded = false;
    bool fEndsAtLength = false; // the output stops at fLength (Ogg: the last granule position)
    bool fFailed = false;
    int fFailure = 0; // FFmpeg's error when Failed()
    bool fFlushed = false;
    // Decoded frames not yet handed out, and how many leading frames to drop (after a seek).
    std::vector<float> fPending;
    size_t fPendingAt = 0;
    uint64_t fDropUntil = UINT64_MAX; // after a seek: the frame the next output must start at
    uint64_t fSeekFrom = 0;   // the frame the last seek asked the demuxer for
    uint64_t fNextFrame = 0;  // absolute frame of the next decoded frame
    bool fPlaced = true;      // after a seek: a decoded frame's place is known (the others count on)
    int64_t fFlacBlockSize = 0; // Ogg FLAC: frames are placed by their headers after a seek
    int64_t fHeaderFrame = -1;  // after a seek: the place of the frame in the decoder, from its header
    bool fTimestampsKnown = true;
    QString fUrl;
    QString fError; // the last failure of a user procedure
};
