#include "Platform/Sound/Decode/DecodeStream.h"

#include "Platform/Sound/Library/SoundLog.h"

#include <algorithm>
#include <chrono>

namespace {
// What the decoder thread decodes before it hands the frames over. An offline render (a driven
// output, a mixdown) outruns the decoder and waits on it: each hand-over wakes the renderer and
// then the decoder again, and at a chunk of two codec frames those wake-ups took a tenth of such
// a render's CPU time.
constexpr size_t cDecodeChunkFrames = 8192;
}

TDecodeStreamPtr TDecodeStream::CreateFile(const QString& iPath, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenFile(iPath);
    if (iOptions.Scan)
        decoder->Scan();
    return TDecodeStreamPtr(new TDecodeStream(std::move(decoder), iOptions, false));
}

TDecodeStreamPtr TDecodeStream::CreateUrl(const QString& iUrl, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenUrl(iUrl, iOptions.Network);
    TDecodeOptions options = iOptions;
    if (options.Network.BufferMs > 0)
        options.BufferSeconds = options.Network.BufferMs / 1000.0;
    TDecodeStreamPtr stream(new TDecodeStream(std::move(decoder), options, true));
    stream->PreBuffer(std::clamp(options.Network.PreBufferPercent, 0, 100));
    return stream;
}

TDecodeStreamPtr TDecodeStream::CreateUser(TSoundFileProcs iProcs, const TDecodeOptions& iOptions) {
    auto decoder = std::make_unique<TFFmpegDecoder>();
    decoder->OpenProcs(std::move(iProcs));
    if (iOptions.Scan && decoder->Seekable())
        decoder->Scan();
    return TDecodeStreamPtr(new TDecodeStream(std::move(decoder), iOptions, false));
}

TDecodeStream::TDecodeStream(std::unique_ptr<TFFmpegDecoder> iDecoder, const TDecodeOptions& iOptions,
                             bool iLive)
    : TSoundChannel(iDecoder->Info()), fDecoder(std::move(iDecoder)),
      // A rewind that comes while the ring is full (a cart stopped and made ready again)
      // decodes its first chunks at once, in the room beyond the buffer.
      fRing(std::max<size_t>(cDecodeChunkFrames * 2, size_t(iOptions.BufferSeconds * Info().SampleRate)),
            Info().Channels, cDecodeChunkFrames * 2),
      fSeekable(fDecoder->Seekable() && !iLive), fLive(iLive), fLength(iLive ? -1 : fDecoder->Length()) {
    fTitle = fDecoder->Title();
    fLastTitle = fTitle;
    fChunk.resize(cDecodeChunkFrames * size_t(Info().Channels));
    // A live stream stays on its thread: its reads wait on the network, and its title
    // changes call their syncs there, never inside a mix.
    if (!fLive) {
        fRing.SetInlineProducer([this] {
            std::lock_guard lock(fDecodeMutex);
            return Step(false);
        });
        fRing.SetInlineDirectProducer([this](float* oBuffer, size_t iFrames, uint64_t iGeneration) {
            std::lock_guard lock(fDecodeMutex);
            return StepInto(oBuffer, iFrames, iGeneration);
        });
    }
    fThread = std::thread([this] { Run(); });
}

TDecodeStream::~TDecodeStream() {
    fRing.Stop();
    if (fThread.joinable())
        fThread.join();
}

QString TDecodeStream::Title() const {
    std::lock_guard lock(fTitleMutex);
    return fTitle;
}

void TDecodeStream::PreBuffer(int iPercent) {
    // A stream that starts with what the network has just delivered stalls at its first hiccup.
    // The decoder ends (and so wakes this wait) when the connection's read time-out passes.
    const size_t buffer = fRing.GenerationFrames() + fRing.SpaceFrames();
    const size_t wanted =
        std::min(buffer * size_t(iPercent) / 100, buffer - std::min(buffer, cDecodeChunkFrames));
    while (wanted > 0) {
        const uint32_t signal = fRing.ProducedSignal();
        if (fRing.GenerationFrames() >= wanted || fRing.EndMarked(0))
            return;
        fRing.WaitProduced(signal);
    }
}

void TDecodeStream::PrepareSeek(uint64_t iFrame) {
    // Start the decoder early; the renderer adopts this request when it applies the seek.
    fRing.Request(iFrame);
}

void TDecodeStream::DoSeek(uint64_t iFrame) { fRing.Seek(iFrame); }

void TDecodeStream::Run() {
    while (!fRing.Stopping()) {
        const uint32_t consumed = fRing.ConsumedSignal();
        bool stepped = false;
        {
            std::lock_guard lock(fDecodeMutex);
            stepped = Step(true);
        }
        if (!stepped)
            fRing.WaitConsumed(consumed);
    }
}

bool TDecodeStream::Step(bool iAhead) {
    bool stepped = false;
    uint64_t frame = 0;
    if (fRing.NextRequest(fGeneration, frame)) {
        try {
            fDecoder->Seek(frame);
            fEnded = false;
        } catch (...) {
            fEnded = true; // a failed seek leaves nothing to play
            Fail(QStringLiteral("the seek to frame %1 failed: %2").arg(frame).arg(CurrentExceptionText()));
        }
        fRing.StartGeneration(fGeneration);
        if (fEnded)
            fRing.MarkEnd(fGeneration);
        stepped = true;
    }
    if (fEnded || fRing.SpaceFrames() < cDecodeChunkFrames || (iAhead && fRing.Pulled()))
        return stepped;
    // Into the ring itself where the chunk fits before the ring's storage wraps.
    size_t run = cDecodeChunkFrames;
    float* const inPlace = fRing.WriteRun(run);
    const bool direct = run == cDecodeChunkFrames;
    const size_t got = DecodeInto(direct ? inPlace : fChunk.data(), cDecodeChunkFrames);
    if (got > 0 && direct)
        fRing.CommitWrite(got);
    else if (got > 0)
        fRing.Write(fChunk.data(), got);
    if (fLive) {
        const QString title = fDecoder->Title();
        if (title != fLastTitle) {
            fLastTitle = title;
            {
                std::lock_guard lock(fTitleMutex);
                fTitle = title;
            }
            FireSyncsNow(TSyncType::stMeta, 0);
        }
    }
    if (got < cDecodeChunkFrames)
        EndRun();
    else
        fRing.Produced();
    return true;
}

size_t TDecodeStream::DecodeInto(float* oBuffer, size_t iFrames) {
    // Nothing that goes wrong here may leave the caller: the stream then ends, and says why.
    try {
        const size_t got = fDecoder->Decode(oBuffer, iFrames);
        if (got < iFrames && fDecoder->Failed())
            Fail(QStringLiteral("decoding stopped: ") + fDecoder->FailureText());
        return got;
    } catch (...) {
        Fail(QStringLiteral("decoding stopped: ") + CurrentExceptionText());
        return 0;
    }
}

void TDecodeStream::EndRun() {
    fEnded = true;
    if (fLive)
        fDisconnected.store(true, std::memory_order_release);
    else
        ReportEarlyEnd();
    fRing.MarkEnd(fGeneration);
}

size_t TDecodeStream::StepInto(float* oBuffer, size_t iFrames, uint64_t iGeneration) {
    // The decoder thread may have written while the pass looked: the ring goes first then.
    if (fEnded || iFrames == 0 || fGeneration != iGeneration || fRing.RequestPending(fGeneration) ||
        !fRing.Empty())
        return 0;
    const size_t got = DecodeInto(oBuffer, iFrames);
    if (got < iFrames)
        EndRun();
    return got;
}

void TDecodeStream::ReportEarlyEnd() const {
    // A truncated or garbled file plays what it holds; the operator learns why it stopped short.
    const int rate = Info().SampleRate;
    const auto end = int64_t(fDecoder->NextFrame());
    if (fDecoder->Failed() || fLength <= 0 || double(fLength - end) <= 0.5 * rate)
        return;
    ReportSoundFailure(QStringLiteral("%1 ended early: at %2 s of %3 s")
                           .arg(fDecoder->Name())
                           .arg(double(end) / rate, 0, 'f', 3)
                           .arg(double(fLength) / rate, 0, 'f', 3));
}

bool TDecodeStream::SourceEnded() const { return fRing.Ended(); }

size_t TDecodeStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    return fRing.Read(iContext, oBuffer, iFrames);
}
