#include "Platform/Sound/Render/LookaheadRing.h"

#include <algorithm>

void TLookaheadRing::Consumed() {
    fConsumed.fetch_add(1, std::memory_order_release);
    fConsumed.notify_all();
}

uint64_t TLookaheadRing::Request(uint64_t iFrame) {
    uint64_t old = fRequest.load(std::memory_order_acquire);
    uint64_t next;
    do {
        // A request for the same frame that the renderer has not taken up yet (a rewind asked
        // for twice) still stands: what the worker made of it is unread, and a new generation
        // would throw it away.
        if ((old & cFrameMask) == (iFrame & cFrameMask) &&
            (old >> cGenerationShift) != fConsumerGeneration.load(std::memory_order_acquire))
            return old >> cGenerationShift;
        next = (((old >> cGenerationShift) + 1) << cGenerationShift) | (iFrame & cFrameMask);
    } while (!fRequest.compare_exchange_weak(old, next, std::memory_order_acq_rel));
    Consumed();
    return next >> cGenerationShift;
}

void TLookaheadRing::Seek(uint64_t iFrame) {
    // Adopt the generation of the request looked at (or made) here: reading the word again
    // could pick up a newer request for another frame that a control thread made meanwhile.
    const uint64_t request = fRequest.load(std::memory_order_acquire);
    const bool sameFrame = (request & cFrameMask) == iFrame;
    const uint64_t consumer = fConsumerGeneration.load(std::memory_order_relaxed);
    const bool current = (request >> cGenerationShift) == consumer;
    // The generation being read starts at iFrame and none of it was read: nothing to move, and
    // a new request would throw away what the worker made ahead (a rewind queues its seek
    // more than once, and the pass that starts the channel again applies each).
    if (sameFrame && current && fConsumerFresh)
        return;
    fConsumerGeneration.store(!sameFrame || current ? Request(iFrame) : request >> cGenerationShift,
                              std::memory_order_release);
    fConsumerFresh = true;
    fConsumerEnded = false;
}

bool TLookaheadRing::Ended() const {
    // Once the renderer saw its generation end, it stays ended until the renderer seeks: a
    // rewind asked for from the control side (a stopped cart made ready again) moves the worker
    // on to a new generation, whose end mark then replaces this one's.
    if (fConsumerEnded)
        return true;
    const uint64_t consumer = fConsumerGeneration.load(std::memory_order_relaxed);
    // Every frame of the generation lies before its end mark, whatever the worker makes after.
    fConsumerEnded = fEndGeneration.load(std::memory_order_acquire) == consumer &&
                     fRing.ReadIndex() >= fEndIndex.load(std::memory_order_acquire);
    return fConsumerEnded;
}

size_t TLookaheadRing::Read(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    const uint64_t consumer = fConsumerGeneration.load(std::memory_order_relaxed);
    const bool pulled = fInlineProducer && iContext.MayBlock;
    if (fPulled.load(std::memory_order_relaxed) != pulled) {
        fPulled.store(pulled, std::memory_order_release);
        // A real-time pass needs the worker ahead of it again.
        if (!pulled)
            Consumed();
    }
    size_t done = 0;
    while (done < iFrames) {
        const uint32_t produced = fProduced.load(std::memory_order_acquire);
        if (fProducerGeneration.load(std::memory_order_acquire) == consumer) {
            const bool skipped = fRing.SkipTo(fGenerationStart.load(std::memory_order_acquire));
            // The worker publishes a new generation before it writes any of its frames: when
            // ours is still current after taking the write index, every frame up to it is ours.
            // Without the second look, a seek made on another thread while this pass reads
            // could hand the new generation's first frames to the run that precedes the seek.
            // A skip frees room the worker may be waiting for, so it is signalled either way.
            const uint64_t written = fRing.WriteIndex();
            const bool current = fProducerGeneration.load(std::memory_order_acquire) == consumer;
            const size_t ours = current ? std::min(size_t(written - fRing.ReadIndex()), (iFrames - done) * fChannels) : 0;
            const size_t got = fRing.Read(oBuffer + done * fChannels, ours) / fChannels;
            if (got > 0 || skipped) {
                done += got;
                if (got > 0)
                    fConsumerFresh = false;
                if (!pulled) {
                    fConsumed.fetch_add(1, std::memory_order_release);
                    fConsumed.notify_one();
                }
                continue;
            }
            if (Ended())
                break;
        }
        // The worker has moved on to a newer generation (a seek asked for from the control
        // side that this renderer has not taken up yet): nothing more of ours will come, and
        // an offline pass that waited for it would wait for ever.
        if (!iContext.MayBlock || fProducerGeneration.load(std::memory_order_acquire) > consumer)
            break;
        if (pulled && fInlineDirectProducer && fRing.Available() == 0 &&
            fProducerGeneration.load(std::memory_order_acquire) == consumer) {
            const size_t got = fInlineDirectProducer(oBuffer + done * fChannels, iFrames - done, consumer);
            if (got > 0) {
                done += got;
                fConsumerFresh = false;
                continue;
            }
        }
        if (pulled && fInlineProducer())
            continue;
        fProduced.wait(produced, std::memory_order_acquire);
    }
    return done;
}

size_t TLookaheadRing::GenerationFrames() const {
    // The renderer drops what precedes the generation's start when it next reads.
    const uint64_t from = std::max(fRing.ReadIndex(), fGenerationStart.load(std::memory_order_acquire));
    return size_t(fRing.WriteIndex() - from) / fChannels;
}

size_t TLookaheadRing::SpaceFrames() const {
    const size_t own = GenerationFrames();
    return std::min(own < fFrames ? fFrames - own : 0, fRing.Space() / fChannels);
}

bool TLookaheadRing::NextRequest(uint64_t& ioGeneration, uint64_t& oFrame) const {
    const uint64_t request = fRequest.load(std::memory_order_acquire);
    if ((request >> cGenerationShift) == ioGeneration)
        return false;
    ioGeneration = request >> cGenerationShift;
    oFrame = request & cFrameMask;
    return true;
}

void TLookaheadRing::StartGeneration(uint64_t iGeneration) {
    fGenerationStart.store(fRing.WriteIndex(), std::memory_order_release);
    fProducerGeneration.store(iGeneration, std::memory_order_release);
    Produced();
}

void TLookaheadRing::MarkEnd(uint64_t iGeneration) {
    fEndIndex.store(fRing.WriteIndex(), std::memory_order_release);
    fEndGeneration.store(iGeneration, std::memory_order_release);
    Produced();
}

void TLookaheadRing::Produced() {
    fProduced.fetch_add(1, std::memory_order_release);
    fProduced.notify_all();
}

void TLookaheadRing::Stop() {
    fStop.store(true, std::memory_order_release);
    Consumed();
}
