/*
 * Decodes a file, URL or user data on its own thread and passes the frames to the renderer through
 * a ring buffer. Seeks are numbered by generation: Request packs the number and the target frame
 * into one atomic, Run repositions the decoder and publishes where the new generation starts in
 * the ring, and Produce reads once both sides are on the same generation. Changes of fConsumed
 * wake the decoder thread, changes of fProduced wake a waiting reader.
 */
#include "Platform/Sound/DecodeStream.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr size_t cDecodeChunkFrames = 2048;
}

TDecodeStreamPtr TDecodeStream::CreateFile(const QString& iPath, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenFile(iPath);
    // Scanning must come before the constructor, which copies Length() and starts the thread that
    // uses the decoder from then on.
    if (iOptions.Scan)
        decoder->Scan();
    return TDecodeStreamPtr(new TDecodeStream(std::move(decoder), iOptions, false));
}

TDecodeStreamPtr TDecodeStream::CreateUrl(const QString& iUrl, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenUrl(iUrl, iOptions.Network);
    return TDecodeStreamPtr(new TDecodeStream(std::move(decoder), iOptions, true));
}

TDecodeStreamPtr TDecodeStream::CreateUser(TSoundFileProcs iProcs, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenProcs(std::move(iProcs));
    if (iOptions.Scan && decoder->Seekable())
        decoder->Scan();
    return TDecodeStreamPtr(new TDecodeStream(std::move(decoder), iOptions, false));
}

// The ring holds at least two chunks because Run writes only when a whole chunk fits. At 0.5 s,
// 44100 Hz and stereo it gets 22050 frames, or 44100 floats. A live stream reports length -1 and
// no seeking, whatever the decoder says.
TDecodeStream::TDecodeStream(std::unique_ptr<TFFmpegDecoder> iDecoder, const TDecodeOptions& iOptions, bool iLive)
    : TSoundChannel(iDecoder->Info()),
      fDecoder(std::move(iDecoder)),
      fRing(std::max<size_t>(cDecodeChunkFrames * 2, size_t(iOptions.BufferSeconds * Info().SampleRate)) * Info().Channels),
      fSeekable(fDecoder->Seekable() && !iLive),
      fLive(iLive),
      fLength(iLive ? -1 : fDecoder->Length()) {
    fTitle = fDecoder->Title();
    fThread = std::thread([this] { Run(); });
}

TDecodeStream::~TDecodeStream() {
    fStop.store(true, std::memory_order_release);
    fConsumed.fetch_add(1);
    fConsumed.notify_all();
    if (fThread.joinable())
        fThread.join();
}

QString TDecodeStream::Title() const {
    std::lock_guard lock(fTitleMutex);
    return fTitle;
}

void TDecodeStream::Request(uint64_t iFrame) {
    uint64_t old = fRequest.load(std::memory_order_acquire);
    uint64_t next;
    do {
        // Number and frame change in one step, so Run cannot pair a new number with an old frame.
        // From generation 4, a request for frame 48000 stores 5 in the high bits and 48000 in the
        // low ones.
        next = (((old >> cGenerationShift) + 1) << cGenerationShift) | (iFrame & cFrameMask);
    } while (!fRequest.compare_exchange_weak(old, next, std::memory_order_acq_rel));
    // Notifying alone would not do: wait() goes back to sleep while the counter still has the old
    // value.
    fConsumed.fetch_add(1, std::memory_order_release);
    fConsumed.notify_all();
}

void TDecodeStream::PrepareSeek(uint64_t iFrame) {
    // Start the decoder early; the renderer adopts this request when it applies the seek.
    Request(iFrame);
}

// Adopts a request PrepareSeek made for the same frame, sparing a second decoder seek. If the
// consumer is at 4 and the prepared request is 5, it moves to 5; seeking there again finds 5 in
// use and requests 6.
void TDecodeStream::DoSeek(uint64_t iFrame) {
    const uint64_t request = fRequest.load(std::memory_order_acquire);
    if ((request & cFrameMask) != iFrame || (request >> cGenerationShift) == fConsumerGeneration)
        Request(iFrame);
    fConsumerGeneration = fRequest.load(std::memory_order_acquire) >> cGenerationShift;
}

void TDecodeStream::Run() {
    const int channels = Info().Channels;
    std::vector<float> chunk(cDecodeChunkFrames * channels);
    uint64_t generation = 0;
    bool ended = false;
    QString lastTitle = fTitle;
    while (!fStop.load(std::memory_order_acquire)) {
        // Read before the request and the ring space, so a seek or read that comes after the
        // checks makes the wait below return at once.
        const uint32_t consumed = fConsumed.load(std::memory_order_acquire);
        const uint64_t request = fRequest.load(std::memory_order_acquire);
        if ((request >> cGenerationShift) != generation) {
            generation = request >> cGenerationShift;
            try {
                fDecoder->Seek(request & cFrameMask);
                ended = false;
            } catch (const ESoundError&) {
                ended = true; // a failed seek leaves nothing to play
            }
            // Everything before this index belongs to an older position. It is stored before the
            // generation, so a reader that sees the new number also sees its start.
            fGenerationStart.store(fRing.WriteIndex(), std::memory_order_release);
            fProducerGeneration.store(generation, std::memory_order_release);
            if (ended) {
                fEndIndex.store(fRing.WriteIndex(), std::memory_order_release);
                fEndGeneration.store(generation, std::memory_order_release);
            }
            fProduced.fetch_add(1, std::memory_order_release);
            fProduced.notify_all();
        }
        const size_t space = fRing.Space() / channels;
        if (ended || space < cDecodeChunkFrames) {
            fConsumed.wait(consumed, std::memory_order_acquire);
            continue;
        }
        size_t got = 0;
        try {
            got = fDecoder->Decode(chunk.data(), cDecodeChunkFrames);
        } catch (const ESoundError&) {
            got = 0;
        }
        if (got > 0)
            fRing.Write(chunk.data(), got * channels);
        if (fLive) {
            const QString title = fDecoder->Title();
            if (title != lastTitle) {
                lastTitle = title;
                {
                    // The lock ends before the syncs fire, so code they run can call Title().
                    std::lock_guard lock(fTitleMutex);
                    fTitle = title;
                }
                FireSyncsNow(TSyncType::stMeta, 0);
            }
        }
        // A short chunk counts as the end: with 500 of 2048 frames, the 500 are already written
        // and the end index lies after them.
        if (got < cDecodeChunkFrames) {
            ended = true;
            if (fLive)
                fDisconnected.store(true, std::memory_order_release);
            fEndIndex.store(fRing.WriteIndex(), std::memory_order_release);
            fEndGeneration.store(generation, std::memory_order_release);
        }
        fProduced.fetch_add(1, std::memory_order_release);
        fProduced.notify_all();
    }
}

bool TDecodeStream::SourceEnded() const {
    return fEndGeneration.load(std::memory_order_acquire) == fConsumerGeneration &&
           fProducerGeneration.load(std::memory_order_acquire) == fConsumerGeneration &&
           fRing.ReadIndex() >= fEndIndex.load(std::memory_order_acquire);
}

size_t TDecodeStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    const size_t channels = size_t(Info().Channels);
    size_t done = 0;
    while (done < iFrames) {
        const uint32_t produced = fProduced.load(std::memory_order_acquire);
        if (fProducerGeneration.load(std::memory_order_acquire) == fConsumerGeneration) {
            const bool skipped = fRing.SkipTo(fGenerationStart.load(std::memory_order_acquire));
            const size_t got = fRing.Read(oBuffer + done * channels, (iFrames - done) * channels) / channels;
            // A skip without frames still frees room, and the decoder may be asleep on a full
            // ring.
            if (got > 0 || skipped) {
                done += got;
                fConsumed.fetch_add(1, std::memory_order_release);
                fConsumed.notify_one();
                continue;
            }
            if (SourceEnded())
                break;
        }
        // Without permission to block, a short count can just mean that the decoder is behind;
        // SourceEnded tells the two apart.
        if (!iContext.MayBlock)
            break;
        fProduced.wait(produced, std::memory_order_acquire);
    }
    return done;
}
