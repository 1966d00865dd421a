#include "Platform/Sound/LookaheadRing.h"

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
