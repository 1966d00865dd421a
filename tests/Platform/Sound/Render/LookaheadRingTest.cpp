#include "Platform/Sound/Render/LookaheadRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The worker's side of the protocol: moves to each new request at once and makes iFrames
// frames of it ahead.
struct TWorker {
    explicit TWorker(TLookaheadRing& iRing) : fRing(iRing) {}
    // True when there was a new request to follow.
    bool Follow(size_t iFrames = 8) {
        uint64_t frame = 0;
        if (!fRing.NextRequest(fGeneration, frame))
            return false;
        fRing.StartGeneration(fGeneration);
        const std::vector<float> data(iFrames, float(frame + 1));
        fRing.Write(data.data(), iFrames);
        return true;
    }
    TLookaheadRing& fRing;
    uint64_t fGeneration = 0;
};

} // namespace

// A seek that the renderer applies makes the worker start again unless the generation being
// read already starts there and none of it was read: only then are the frames made ahead
// still the ones wanted, and they are read in the same pass, with no wait for the worker.
TEST(LookaheadRing, ASeekKeepsWhatWasMadeAheadOnlyWhenNothingMoves) {
    struct TCase {
        const char* Name;
        bool ReadBefore;     // the renderer read frames of the current generation
        int ControlRequests; // seeks asked for in advance from the control side, each queued
        uint64_t SeekTo;
        bool ExpectNewRequest;
    };
    const TCase cases[] = {
        {"a new channel seeks to its start", false, 0, 0, false},
        {"a rewind asked for in advance", true, 1, 0, false},
        {"a rewind asked for twice (stop, then back to the cue-in)", true, 2, 0, false},
        {"a seek back to the start after frames were read", true, 0, 0, true},
        {"a seek elsewhere", false, 0, 5, true},
    };
    const TRenderContext realTime{false, nullptr};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLookaheadRing ring(64, 1);
        TWorker worker(ring);
        std::vector<float> buffer(16);
        const std::vector<float> start(8, 1.0f);
        ring.Write(start.data(), start.size());
        if (c.ReadBefore) {
            ASSERT_EQ(ring.Read(realTime, buffer.data(), 4), 4u);
        }
        for (int i = 0; i < c.ControlRequests; ++i)
            ring.Request(c.SeekTo);
        worker.Follow();
        // The channel applies each seek it queued, one after the other, in the same pass.
        for (int i = 0; i < std::max(1, c.ControlRequests); ++i)
            ring.Seek(c.SeekTo);
        EXPECT_EQ(worker.Follow(), c.ExpectNewRequest);
        const size_t got = ring.Read(realTime, buffer.data(), 8);
        EXPECT_EQ(got, 8u) << "the frames of the seek's generation are there in this pass";
        if (got > 0) {
            EXPECT_EQ(buffer[0], float(c.SeekTo + 1));
        }
    }
}

// A cart that played, was stopped and rewound, and waits for its next start: its decoder had
// filled the ring with the old run, which the renderer drops only in the pass that starts the
// cart again. The decoder must still have the rewind's first frames ready for that pass, also
// when the rewind was asked for twice (the stop, then the reset to the cue-in), and once the
// old frames are gone it keeps no more of its run ahead than before.
TEST(LookaheadRing, ARewindWhileTheRingIsFullIsReadyForThePassThatStartsIt) {
    constexpr size_t cFrames = 64;
    constexpr size_t cChunk = 8;
    const TRenderContext realTime{false, nullptr};
    for (const int requests : {1, 2, 3}) {
        SCOPED_TRACE(requests);
        TLookaheadRing ring(cFrames, 1, 2 * cChunk);
        // The decoder's loop: follows a new request, then writes whole chunks while it may,
        // each frame marked with its generation.
        uint64_t generation = 0;
        const auto decode = [&] {
            uint64_t frame = 0;
            if (ring.NextRequest(generation, frame))
                ring.StartGeneration(generation);
            const std::vector<float> chunk(cChunk, float(generation + 1));
            while (ring.SpaceFrames() >= cChunk)
                ring.Write(chunk.data(), cChunk);
        };
        decode();
        std::vector<float> buffer(cFrames);
        ASSERT_EQ(ring.Read(realTime, buffer.data(), 16), 16u); // the cart played a little
        decode();
        ASSERT_EQ(ring.GenerationFrames(), cFrames);
        // Stopped: each rewind asks for frame 0 from the control side, and the decoder follows
        // each at once.
        for (int i = 0; i < requests; ++i) {
            ring.Request(0);
            decode();
        }
        // Started: the pass applies the queued seeks, then reads.
        for (int i = 0; i < requests; ++i)
            ring.Seek(0);
        const size_t got = ring.Read(realTime, buffer.data(), cChunk);
        EXPECT_EQ(got, cChunk) << "the first pass after the start plays";
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + ptrdiff_t(got),
                                [&](float v) { return v == float(generation + 1); }))
            << "with the frames of the rewind, generation " << generation;
        EXPECT_EQ(generation, 1u) << "the second rewind to the same frame kept the first one's frames";
        decode();
        EXPECT_EQ(ring.GenerationFrames(), cFrames);
    }
}

// A stream that played to its end in an offline pass (a mixdown, a driven output) is rewound
// from the control side (a cart stopped and made ready again) before the renderer takes the
// rewind up: the worker moves on to the new run and makes it ahead. The renderer's run stays
// ended, and a pass that reads it again returns at once: frames of that run will never come,
// and waiting for them hung the render. Once the renderer seeks, it reads the new run.
TEST(LookaheadRing, AnEndedRunStaysEndedAndAPassDoesNotWaitWhenTheWorkerMovesOnToARewind) {
    const TRenderContext offline{true, nullptr};
    TLookaheadRing ring(64, 1);
    TWorker worker(ring);
    std::vector<float> buffer(16);
    const std::vector<float> run(8, 1.0f);
    ring.Write(run.data(), run.size());
    ring.MarkEnd(0);
    ASSERT_EQ(ring.Read(offline, buffer.data(), 8), 8u);
    ASSERT_TRUE(ring.Ended());
    ring.Request(0);
    ASSERT_TRUE(worker.Follow());
    EXPECT_TRUE(ring.Ended()) << "the rewind's run is not the renderer's yet";
    EXPECT_EQ(ring.Read(offline, buffer.data(), 8), 0u);
    ring.Seek(0);
    EXPECT_FALSE(ring.Ended());
    ASSERT_EQ(ring.Read(offline, buffer.data(), 8), 8u);
    EXPECT_EQ(buffer[0], 1.0f);
}
