#include "Platform/Sound/Render/SpscRing.h"
#include "Platform/Sound/Render/CommandQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

// Writes and reads that cross the end of the storage come back whole and in order; a full ring
// takes what fits and nothing more, and room made by a read is usable at once.
TEST(SpscRing, WrapsAroundAndRefusesWhatDoesNotFit) {
    TSpscRing<int> ring(5);
    const std::vector<int> first{1, 2, 3};
    ASSERT_EQ(ring.Write(first.data(), 3), 3u);
    int out[8] = {};
    ASSERT_EQ(ring.Read(out, 2), 2u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    // Storage slots 3, 4, then 0, 1, 2: the write wraps, and the ring is then full.
    const std::vector<int> second{4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ring.Write(second.data(), 6), 4u);
    EXPECT_EQ(ring.Space(), 0u);
    EXPECT_EQ(ring.Available(), 5u);
    EXPECT_EQ(ring.Write(second.data() + 4, 2), 0u);
    // The read wraps too.
    ASSERT_EQ(ring.Read(out, 8), 5u);
    EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(ring.Read(out, 1), 0u);
    EXPECT_EQ(ring.Space(), 5u);
    // A full ring again, emptied by a skip that stops at what was written.
    const std::vector<int> third{10, 11, 12, 13, 14};
    ASSERT_EQ(ring.Write(third.data(), 5), 5u);
    EXPECT_TRUE(ring.SkipTo(ring.ReadIndex() + 2));
    ASSERT_EQ(ring.Read(out, 1), 1u);
    EXPECT_EQ(out[0], 12);
    EXPECT_TRUE(ring.SkipTo(ring.ReadIndex() + 100));
    EXPECT_EQ(ring.ReadIndex(), ring.WriteIndex());
    EXPECT_FALSE(ring.SkipTo(0));
    EXPECT_EQ(ring.Read(nullptr, 1), 0u);
}

// Values made in place come in runs that end where the storage wraps or the ring is full, and
// only what was committed is read, in order.
TEST(SpscRing, RunsMadeInPlaceStopAtTheWrapAndAtWhatIsFree) {
    TSpscRing<int> ring(5);
    size_t count = 3;
    int* run = ring.WriteRun(count);
    ASSERT_EQ(count, 3u);
    run[0] = 1, run[1] = 2, run[2] = 3;
    ring.CommitWrite(2);
    EXPECT_EQ(ring.Available(), 2u);
    int out[8] = {};
    ASSERT_EQ(ring.Read(out, 8), 2u);
    EXPECT_EQ(out[1], 2);
    // Slots 2 to 4 lie before the wrap; the rest of what is free comes in the next run.
    count = 8;
    run = ring.WriteRun(count);
    ASSERT_EQ(count, 3u);
    run[0] = 7, run[1] = 8, run[2] = 9;
    ring.CommitWrite(3);
    count = 8;
    run = ring.WriteRun(count);
    ASSERT_EQ(count, 2u);
    run[0] = 10, run[1] = 11;
    ring.CommitWrite(2);
    count = 1;
    ring.WriteRun(count);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(ring.Read(out, 8), 5u);
    EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{7, 8, 9, 10, 11}));
}

// Producer and consumer on two threads through a ring much smaller than what passes: every value
// arrives once and in order, across many wraps and many full rings.
TEST(SpscRing, ValuesCrossThreadsInOrderThroughAFullRing) {
    constexpr int count = 200000;
    TSpscRing<int> ring(7);
    std::thread producer([&] {
        for (int next = 0; next < count;) {
            int block[5];
            std::iota(block, block + 5, next);
            const int n = std::min(5, count - next);
            next += int(ring.Write(block, size_t(n)));
            if (ring.Space() == 0)
                std::this_thread::yield();
        }
    });
    int expected = 0;
    bool ordered = true;
    while (expected < count) {
        int block[3];
        const size_t got = ring.Read(block, 3);
        for (size_t i = 0; i < got; ++i)
            ordered = ordered && block[i] == expected++;
        if (got == 0)
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(ring.Available(), 0u);
}

// Commands beyond the ring's room wait behind it in order: a queue that nobody drains takes any
// number of them without its producer waiting, and a consumer on another thread that drains
// while producers post gets every command once, in order.
TEST(CommandQueue, CommandsBeyondTheRingKeepTheirOrder) {
    struct TCommand {
        int Value = 0;
    };
    constexpr int count = 2000;
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    {
        TCommandQueue<TCommand> idle(4);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(idle.Post({i}), uint64_t(i + 1));
        EXPECT_FALSE(idle.Empty());
        std::vector<int> applied;
        idle.Drain([&](const TCommand& iCommand) { applied.push_back(iCommand.Value); });
        EXPECT_EQ(applied, expected);
        EXPECT_EQ(idle.Applied(), uint64_t(count));
        EXPECT_TRUE(idle.Empty());
    }
    TCommandQueue<TCommand> queue(4);
    std::thread control([&] {
        for (int i = 0; i < count; ++i)
            queue.Post({i});
    });
    std::vector<int> applied;
    applied.reserve(count);
    while (queue.Applied() < uint64_t(count)) {
        queue.Drain([&](const TCommand& iCommand) { applied.push_back(iCommand.Value); });
        std::this_thread::yield();
    }
    control.join();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(applied, expected);
}
