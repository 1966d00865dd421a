#include "modules/BassAudio/Devices/LiveInputHelpers.h"

#include "modules/BassAudio/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

// Frames whose left sample is their number within the run (from iFirst on) / 100000.
std::vector<float> Frames(size_t iCount, size_t iFirst = 0) {
    std::vector<float> frames;
    for (size_t f = 0; f < iCount; ++f) {
        frames.push_back(float(iFirst + f) / 100000);
        frames.push_back(0);
    }
    return frames;
}

// A live input: frames are pushed into a source, whose splits share one buffer.
struct TLiveInput {
    TPushStreamPtr Source = TPushStream::Create(44100, 2, 2.0);
    TSplitStreamPtr Split = TSplitStream::Create(Source, false, cSplitBufferLength / 1000.0);
    // Another split that plays (reads the source) while Split is being pre-buffered.
    TSplitStreamPtr Playing = TSplitStream::CreateSibling(Split);
    size_t Pushed = 0;

    void Arrive(size_t iFrames) {
        Source->Push(Frames(iFrames, Pushed).data(), iFrames);
        Pushed += iFrames;
        std::vector<float> sink(iFrames * 2);
        Playing->Render(TRenderContext{false, nullptr}, sink.data(), iFrames);
    }
};

TEST(PrebufferSplitStream, GivesUpAfterFourPollsPerMillisecondInARowWithoutData) {
    struct TCase {
        int Milliseconds, Polls;
    };
    // The pre-buffer is at most the split buffer (2000 ms); 0 or less asks for none.
    for (const TCase& c : {TCase{500, 2000}, TCase{3000, 8000}, TCase{1, 4}, TCase{0, 0}, TCase{-5, 0}}) {
        TLiveInput input;
        int polls = 0;
        PrebufferSplitStream(input.Split, c.Milliseconds, [&] { ++polls; });
        EXPECT_EQ(polls, c.Polls) << c.Milliseconds << " ms";
        EXPECT_EQ(input.Split->Buffered(), 0u);
    }
}

TEST(PrebufferSplitStream, StartsTheSplitThatFarBehindOnceEnoughIsBuffered) {
    TLiveInput input;
    int polls = 0;
    PrebufferSplitStream(input.Split, 500, [&] {
        ++polls;
        input.Arrive(441);
    });
    // 500 ms are 22050 frames; more than that arrived with the 51st block of 10 ms.
    EXPECT_EQ(polls, 51);
    EXPECT_EQ(input.Split->Buffered(), 22050u);
    float frame[2];
    ASSERT_EQ(input.Split->GetData(frame, 1), 1u);
    EXPECT_EQ(frame[0], Frames(1, 51 * 441 - 22050)[0]);
}

TEST(PrebufferSplitStream, CountsOnlyPollsInARowThatBringNothing) {
    TLiveInput input;
    int polls = 0;
    // 10 ms (441 frames) give up after 40 polls without growth; 100 frames every 30 polls
    // keep it waiting until the fifth block.
    PrebufferSplitStream(input.Split, 10, [&] {
        if (++polls % 30 == 0)
            input.Arrive(100);
    });
    EXPECT_EQ(polls, 150);
    EXPECT_EQ(input.Split->Buffered(), 441u);
}

TEST(PushRecordData, DrainsTheFirstSplitSoTheOthersFollowWithoutAllocating) {
    const TPushStreamPtr record = TPushStream::Create(44100, 2, 2.0);
    const TSplitStreamPtr drain = TSplitStream::Create(record);
    const TSplitStreamPtr client = TSplitStream::CreateSibling(drain, true);
    TRecordChannelPair pair(record, drain, 256);

    // Blocks of the usual size, one larger than the scratch buffer, and an empty one.
    const std::vector<size_t> blocks = {256, 256, 1000, 0, 100};
    std::vector<std::vector<float>> data;
    size_t total = 0;
    for (size_t count : blocks) {
        data.push_back(Frames(count, total));
        total += count;
    }
    {
        TAllocationCounter allocations;
        for (const auto& block : data)
            PushRecordData(pair, block.data(), block.size() / 2);
        EXPECT_EQ(allocations.Count(), 0u) << "the recording thread allocated";
    }
    EXPECT_EQ(record->Queued(), 0u) << "everything recorded went on to the splits";
    EXPECT_EQ(client->Buffered(), total);
    std::vector<float> heard(total * 2);
    ASSERT_EQ(client->GetData(heard.data(), total), total);
    EXPECT_EQ(heard, Frames(total));
}

} // namespace
