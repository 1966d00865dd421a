#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A mono source counting its frames: frame k has the value k.
TProcStreamPtr Counter(int64_t iLength) {
    auto at = std::make_shared<int64_t>(0);
    return TProcStream::Create(48000, 1, [=](float* oBuffer, size_t iFrames, bool& oEnded) {
        size_t n = size_t(std::min<int64_t>(int64_t(iFrames), iLength - *at));
        for (size_t f = 0; f < n; ++f)
            oBuffer[f] = float((*at)++);
        oEnded = *at >= iLength;
        return n;
    });
}

std::vector<float> Read(TSoundChannel& iChannel, size_t iFrames) {
    std::vector<float> out(iFrames);
    TRenderContext offline{true, nullptr};
    out.resize(iChannel.Render(offline, out.data(), iFrames));
    return out;
}

} // namespace

TEST(SplitStream, SplitsCopyTheSourceAndSlavesOnlyFollow) {
    auto source = Counter(10000);
    auto first = TSplitStream::Create(source);
    auto second = TSplitStream::CreateSibling(first);
    auto slave = TSplitStream::CreateSibling(first, true);
    EXPECT_EQ(Read(*slave, 100).size(), 0u); // nothing read from the source yet
    const auto a = Read(*first, 300);
    ASSERT_EQ(a.size(), 300u);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(a[299], 299.0f);
    const auto b = Read(*second, 500); // 300 from the buffer, 200 more from the source
    ASSERT_EQ(b.size(), 500u);
    EXPECT_EQ(b[499], 499.0f);
    const auto s = Read(*slave, 1000);
    ASSERT_EQ(s.size(), 500u);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(first->Buffered(), 200u);
    first->Reset(50);
    EXPECT_EQ(Read(*first, 1)[0], 450.0f);
    // The end reaches every split once it has read the buffered rest.
    Read(*second, 20000);
    EXPECT_TRUE(second->Ended());
    EXPECT_FALSE(slave->Ended());
    EXPECT_EQ(Read(*slave, 20000).size(), 9500u);
    EXPECT_TRUE(slave->Ended());
}

// A split of some of the source's channels carries those, in the order asked, from the frames
// that its siblings of all channels read too.
TEST(SplitStream, ASplitOfSomeChannelsCarriesThoseInOrder) {
    // Four channels; frame f of channel c has the value 10 * f + c.
    auto at = std::make_shared<int64_t>(0);
    auto source = TProcStream::Create(48000, 4, [=](float* oBuffer, size_t iFrames, bool& oEnded) {
        for (size_t f = 0; f < iFrames; ++f, ++*at)
            for (int c = 0; c < 4; ++c)
                oBuffer[f * 4 + size_t(c)] = float(10 * *at + c);
        oEnded = false;
        return iFrames;
    });
    auto whole = TSplitStream::Create(source);
    auto upper = TSplitStream::CreateSibling(whole, false, {3, 2});
    EXPECT_EQ(upper->Info().Channels, 2);
    TRenderContext offline{true, nullptr};
    std::vector<float> four(8 * 4);
    ASSERT_EQ(whole->Render(offline, four.data(), 8), 8u);
    EXPECT_EQ(four[4 * 5 + 1], 51.0f);
    std::vector<float> two(12 * 2);
    ASSERT_EQ(upper->Render(offline, two.data(), 12), 12u);
    for (size_t f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(two[2 * f], float(10 * f + 3)) << "the same frames as its sibling's, from the first";
        EXPECT_EQ(two[2 * f + 1], float(10 * f + 2));
    }
    auto lower = TSplitStream::Create(source, false, 2.0, {0});
    EXPECT_EQ(lower->Info().Channels, 1);
    EXPECT_THROW(TSplitStream::Create(source, false, 2.0, {1, 4}), ESoundError);
    EXPECT_THROW(TSplitStream::CreateSibling(whole, false, {-1}), ESoundError);
}

TEST(Effects, RunInPriorityOrderAndCanBeRemoved) {
    auto device = TNullDevice::Create(48000, 1, TNullClock::ncDriven);
    auto source = TProcStream::Create(48000, 1, [](float* oBuffer, size_t iFrames, bool&) {
        std::fill(oBuffer, oBuffer + iFrames, 1.0f);
        return iFrames;
    });
    auto addTenth = source->SetDsp([](float* b, size_t n, int) { for (size_t i = 0; i < n; ++i) b[i] += 0.1f; }, 1);
    source->SetDsp([](float* b, size_t n, int) { for (size_t i = 0; i < n; ++i) b[i] *= 2; }, 5);
    device->Play(source);
    std::vector<float> out;
    device->Render(256, &out);
    EXPECT_FLOAT_EQ(out[10], 2.1f); // doubled first (higher priority), then + 0.1
    source->RemoveDsp(addTenth);
    out.clear();
    device->Render(256, &out);
    EXPECT_FLOAT_EQ(out[10], 2.0f);
    // Levels of a decoding channel read its data.
    auto counter = Counter(4800);
    float levels[cMaxChannels];
    ASSERT_TRUE(counter->ReadLevels(0.05, levels));
    EXPECT_EQ(levels[0], 2399.0f);
    ASSERT_TRUE(counter->ReadLevels(0.05, levels));
    EXPECT_EQ(levels[0], 4799.0f);
    EXPECT_FALSE(counter->ReadLevels(0.05, levels));
}

// Two splits of one source on two real-time outputs whose passes meet: a pass of one output
// regularly comes while the other's reads the source, for a period or two (as on a loaded
// machine). The passes are interleaved by hand, the meeting one made from inside the source's
// read, so that the test does not hang on a scheduler: each output still plays every frame of
// its split without a gap, and no pass after its first comes up short.
TEST(SplitStream, SplitsOnTwoRealTimeOutputsBothGetTheirFrames) {
    constexpr size_t period = 256;
    constexpr int steps = 400;
    std::function<void()> duringRead; // a pass made while the source is read
    int reads = 0;
    auto next = std::make_shared<uint64_t>(1); // frame k of the source has the value k + 1
    auto source = TProcStream::Create(48000, 1, [&, next](float* oBuffer, size_t iFrames, bool&) {
        ++reads;
        if (auto pass = std::exchange(duringRead, nullptr))
            pass();
        for (size_t f = 0; f < iFrames; ++f)
            oBuffer[f] = float((*next)++);
        return iFrames;
    });
    struct TOutput {
        TSplitStreamPtr Split;
        std::vector<float> Heard;
        int Passes = 0;
        int Short = 0;
        int Beside = 0;
    };
    TOutput outputs[2];
    outputs[0].Split = TSplitStream::Create(source);
    outputs[1].Split = TSplitStream::CreateSibling(outputs[0].Split);
    const TRenderContext realTime{false, nullptr};
    std::vector<float> block(period);
    const auto pass = [&](TOutput& o) {
        const size_t n = o.Split->Render(realTime, block.data(), period);
        o.Short += o.Passes++ > 0 && n < period;
        o.Heard.insert(o.Heard.end(), block.begin(), block.begin() + std::ptrdiff_t(n));
    };
    // Passes of `other` while `holder` reads the source, else (it read nothing) after it.
    const auto meet = [&](TOutput& holder, TOutput& other, int iPasses) {
        int made = 0;
        duringRead = [&] {
            for (; made < iPasses; ++made)
                pass(other);
            other.Beside += iPasses;
        };
        pass(holder);
        duringRead = nullptr;
        for (; made < iPasses; ++made)
            pass(other);
    };
    pass(outputs[0]);
    pass(outputs[1]);
    // Each step is one period of both outputs, or as many of each where a read takes longer.
    // The source is read by whichever pass wants frames past the reserve: the second of a
    // period, after the first one took its frames.
    for (int step = 0; step < steps; ++step) {
        TOutput& first = outputs[step % 2];
        TOutput& second = outputs[1 - step % 2];
        pass(first);
        switch (step % 3) {
        case 1: // the first output's next period comes during the second one's read
            meet(second, first, 1);
            pass(second);
            break;
        case 2: // and here two of its periods: the read takes over a period
            meet(second, first, 2);
            pass(second);
            pass(second);
            break;
        default:
            pass(second);
        }
    }
    EXPECT_GT(reads, steps / 4);
    for (TOutput& o : outputs) {
        SCOPED_TRACE(&o == &outputs[0] ? "first output" : "second output");
        EXPECT_GT(o.Beside, steps / 4) << "passes that met the other's read";
        EXPECT_EQ(o.Short, 0);
        ASSERT_FALSE(o.Heard.empty());
        EXPECT_EQ(o.Heard[0], 1.0f);
        size_t gaps = 0;
        for (size_t i = 1; i < o.Heard.size(); ++i)
            gaps += o.Heard[i] != o.Heard[i - 1] + 1.0f;
        EXPECT_EQ(gaps, 0u);
    }
}
