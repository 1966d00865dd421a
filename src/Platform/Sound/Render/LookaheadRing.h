#pragma once

#include "Platform/Sound/Render/RenderContext.h"
#include "Platform/Sound/Render/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <functional>

// Frames that a worker thread (a decoder, a tempo processor) produces ahead of the renderer,
// with the seek protocol between them. A seek opens a new generation: the requested
// (generation, frame) is packed in one word; the worker answers with the generation it now
// produces and where in the ring that data starts, so the renderer drops what is older
// without ever waiting. The renderer reads wait-free; offline passes (MayBlock) wait for the
// worker instead.
// The frames of older generations stay in the ring until the renderer reads again and drops
// them, which a channel that nobody renders (a rewound cart waiting for its start) does only
// in the pass that starts it. So that the new generation's first frames are there for that
// pass, the ring has iStartFrames of room beyond iFrames, which the worker may fill while
// frames of older generations still take the rest.
// A worker that can also run on the renderer's thread gives the ring an inline producer: an
// offline pass that finds the ring short then makes the frames itself instead of sleeping until
// the worker wakes, hands over and is woken again; while offline passes read it, the worker
// does not decode ahead (Pulled) and is not signalled for each read.
class TLookaheadRing {
public:
    TLookaheadRing(size_t iFrames, int iChannels, size_t iStartFrames = 0)
        : fChannels(size_t(iChannels)), fFrames(iFrames),
          fRing((iFrames + iStartFrames) * size_t(iChannels)) {}

    // Any side: asks the worker to produce from iFrame on, in a new generation (or in the one
    // asked for last, when that starts at iFrame and the renderer has not taken it up); returns it.
    uint64_t Request(uint64_t iFrame);
    // Rendering side: a seek to iFrame. Adopts a request made for it in advance (from the
    // control side) or makes one; none when the generation being read starts at iFrame and
    // nothing of it was read yet.
    void Seek(uint64_t iFrame);
    // Rendering side: reads up to iFrames frames; returns how many.
    size_t Read(const TRenderContext& iContext, float* oBuffer, size_t iFrames);
    // Set before the worker starts. Called on the renderer's thread in offline passes only;
    // true when it changed what the ring holds or says (frames, a generation, an end).
    void SetInlineProducer(std::function<bool()> iProducer) { fInlineProducer = std::move(iProducer); }
    // Set before the worker starts, beside the inline producer. Where the ring is empty, an
    // offline pass has it make up to iFrames frames of generation iGeneration straight into the
    // pass's buffer instead (a write into the ring and a copy out of it fewer); it returns how
    // many, 0 when it cannot (another generation asked for, a seek to make, the stream ended),
    // and then the inline producer goes on as before. Fewer than asked ends the generation.
    void SetInlineDirectProducer(std::function<size_t(float*, size_t, uint64_t)> iProducer) {
        fInlineDirectProducer = std::move(iProducer);
    }
    // Rendering side: the worker ended this generation and its data has been read.
    bool Ended() const;

    // Worker side. NextRequest answers true once per new generation, with its start frame;
    // StartGeneration then publishes it (after the worker moved its source there).
    bool NextRequest(uint64_t& ioGeneration, uint64_t& oFrame) const;
    // A generation other than iGeneration is asked for (NextRequest would answer true).
    bool RequestPending(uint64_t iGeneration) const {
        return (fRequest.load(std::memory_order_acquire) >> cGenerationShift) != iGeneration;
    }
    // No frames in the ring at all, of any generation.
    bool Empty() const { return fRing.Available() == 0; }
    void StartGeneration(uint64_t iGeneration);
    void Write(const float* iFrames, size_t iCount) { fRing.Write(iFrames, iCount * fChannels); }
    // Where the next frames can be made in place: up to ioFrames in one run (ioFrames then says
    // how many); CommitWrite publishes the first iFrames of them.
    float* WriteRun(size_t& ioFrames) {
        size_t values = ioFrames * fChannels;
        float* run = fRing.WriteRun(values);
        ioFrames = values / fChannels;
        return run;
    }
    void CommitWrite(size_t iFrames) { fRing.CommitWrite(iFrames * fChannels); }
    // Frames of the worker's generation that the renderer has not read yet, and the frames the
    // worker may write now: up to iFrames of its generation, as far as the ring has room.
    size_t GenerationFrames() const;
    size_t SpaceFrames() const;
    void MarkEnd(uint64_t iGeneration);
    bool EndMarked(uint64_t iGeneration) const { return fEndGeneration.load(std::memory_order_acquire) == iGeneration; }
    // Wakes an offline renderer that waits for data.
    void Produced();
    // The worker sleeps until the renderer read something, a request came or Stop. It takes
    // the signal before it looks for work; a Stop that came between its last look at
    // Stopping() and taking the signal is seen here (Stop sets the flag before it signals),
    // so the worker does not sleep on a signal that will never change again.
    uint32_t ConsumedSignal() const { return fConsumed.load(std::memory_order_acquire); }
    void WaitConsumed(uint32_t iSignal) const {
        if (!Stopping())
            fConsumed.wait(iSignal, std::memory_order_acquire);
    }
    // Control side: waits until the worker wrote or ended after iSignal (ProducedSignal) was
    // taken.
    uint32_t ProducedSignal() const { return fProduced.load(std::memory_order_acquire); }
    void WaitProduced(uint32_t iSignal) const { fProduced.wait(iSignal, std::memory_order_acquire); }
    bool Stopping() const { return fStop.load(std::memory_order_acquire); }
    // Worker side: offline passes read the ring and make its frames themselves.
    bool Pulled() const { return fPulled.load(std::memory_order_acquire); }
    // Control side: tells the worker to leave its loop.
    void Stop();

private:
    static constexpr int cGenerationShift = 48;
    static constexpr uint64_t cFrameMask = (uint64_t(1) << cGenerationShift) - 1;
    void Consumed();

    size_t fChannels;
    size_t fFrames;
    TSpscRing<float> fRing;
    std::atomic<uint64_t> fRequest{0};
    std::atomic<uint64_t> fProducerGeneration{0};
    std::atomic<uint64_t> fGenerationStart{0};
    std::atomic<uint64_t> fEndGeneration{UINT64_MAX};
    std::atomic<uint64_t> fEndIndex{0};
    std::atomic<uint32_t> fProduced{0}; // bumped (and notified) whenever the worker wrote or ended
    std::atomic<uint32_t> fConsumed{0}; // bumped (and notified) whenever the renderer read
    std::atomic<bool> fStop{false};
    std::atomic<bool> fPulled{false}; // written by the rendering side only
    std::function<bool()> fInlineProducer;
    std::function<size_t(float*, size_t, uint64_t)> fInlineDirectProducer;
    std::atomic<uint64_t> fConsumerGeneration{0}; // written by the rendering side only
    bool fConsumerFresh = true;       // rendering side: nothing of its generation read yet
    mutable bool fConsumerEnded = false; // rendering side: its generation was seen to end
};
