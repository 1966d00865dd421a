#pragma once

#include "Platform/Sound/Decode/FFmpegDecoder.h"
#include "Platform/Sound/Render/LookaheadRing.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Options of a decoding stream.
struct TDecodeOptions {
    double BufferSeconds = 2.0; // decoded audio kept ready ahead of the renderer
    bool Scan = false;          // count the exact length by decoding the whole stream at open
    TNetworkOptions Network;
};

class TDecodeStream;
using TDecodeStreamPtr = std::shared_ptr<TDecodeStream>;

// A stream decoded by FFmpeg on its own decoder thread into a lock-free ring, which the
// renderer reads without waiting. Offline passes, which may wait, decode on their own thread
// what the ring of a file lacks (the decoder thread then only answers seeks), so that a render
// faster than the decoder does not pay two thread wake-ups for every chunk. Seeks are exact to the
// frame: the decoder restarts at a key point before the target and drops up to it.
class TDecodeStream : public TSoundChannel {
public:
    static TDecodeStreamPtr CreateFile(const QString& iPath, const TDecodeOptions& iOptions = {});
    static TDecodeStreamPtr CreateUrl(const QString& iUrl, const TDecodeOptions& iOptions = {});
    static TDecodeStreamPtr CreateUser(TSoundFileProcs iProcs, const TDecodeOptions& iOptions = {});
    ~TDecodeStream() override;

    int64_t Length() const override { return fLength; }
    // The current stream title (ICY StreamTitle or the container's title).
    QString Title() const;
    // True once a network stream lost its connection (its data then runs out).
    bool Disconnected() const noexcept { return fDisconnected.load(std::memory_order_acquire); }

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override;
    void DoSeek(uint64_t iFrame) override;
    bool DoCanSeek() const override { return fSeekable; }
    void PrepareSeek(uint64_t iFrame) override;
    // A live stream that ran out because its connection dropped has stalled.
    bool EndIsStall() const override { return fLive && Disconnected(); }

private:
    TDecodeStream(std::unique_ptr<TFFmpegDecoder> iDecoder, const TDecodeOptions& iOptions, bool iLive);
    void Run();
    // One step of the decoding, under fDecodeMutex: a new request's seek, then a chunk decoded
    // into the ring where it has room (on the decoder thread, iAhead, only while no offline pass
    // pulls the frames itself). True when it changed what the ring holds or says.
    bool Step(bool iAhead);
    // For an offline pass that finds the ring empty, under fDecodeMutex: up to iFrames frames of
    // generation iGeneration decoded straight into oBuffer; 0 where Step must run instead.
    size_t StepInto(float* oBuffer, size_t iFrames, uint64_t iGeneration);
    // Up to iFrames frames into oBuffer; a failure is reported and gives what came before it.
    size_t DecodeInto(float* oBuffer, size_t iFrames);
    // The decoder gave fewer frames than asked: the run ends here (a live stream: disconnected).
    void EndRun();
    // Waits until iPercent of the buffer is decoded, or the stream ended.
    void PreBuffer(int iPercent);
    // Logs a decode that stopped well before the stream's length (a failure logs itself).
    void ReportEarlyEnd() const;

    std::unique_ptr<TFFmpegDecoder> fDecoder;
    TLookaheadRing fRing;
    bool fSeekable;
    bool fLive;
    int64_t fLength;
    std::atomic<bool> fDisconnected{false};
    mutable std::mutex fTitleMutex;   // decoder thread and control threads only
    QString fTitle;
    // The decoder and what Step keeps between steps, for whichever thread steps.
    std::mutex fDecodeMutex;
    std::vector<float> fChunk;
    uint64_t fGeneration = 0;
    bool fEnded = false;
    QString fLastTitle;
    std::thread fThread;
};
