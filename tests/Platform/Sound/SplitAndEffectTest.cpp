/*
 * Checks split streams and effects by pulling audio without sound hardware. The counting source
 * makes each sample equal to its frame number, so a value read from a split tells exactly which
 * source frame it got. Reads happen in the test's own order, and later expectations build on the
 * positions that earlier reads left behind.
 */
#include "Platform/Sound/NullDevice.h"
#include "Platform/Sound/PushStream.h"
#include "Platform/Sound/SplitStream.h"

#include <gtest/gtest.h>

namespace {

// A mono source counting its frames: frame k has the value k.
TProcStreamPtr Counter(int64_t iLength) {
    auto at = std::make_shared<int64_t>(0);
    return TProcStream::Create(48000, 1, [=](float* oBuffer, size_t iFrames, bool& oEnded) {
        // The last block is cut short: with 100 frames left, a request for 256 yields 100 and
        // reports the end in the same call.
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
    // Shrunk to what was delivered, so the result's size is the number of frames the channel had.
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
    // The source has given 500 frames and this split has taken 300 of them.
    EXPECT_EQ(first->Buffered(), 200u);
    first->Reset(50);
    // The reset keeps the newest 50 buffered frames, so reading resumes at 500 - 50 = 450.
    EXPECT_EQ(Read(*first, 1)[0], 450.0f);
    // The end reaches every split once it has read the buffered rest.
    Read(*second, 20000);
    EXPECT_TRUE(second->Ended());
    EXPECT_FALSE(slave->Ended());
    // The slave stood at frame 500, and the other split has since drawn the remaining 9500 into
    // the buffer.
    EXPECT_EQ(Read(*slave, 20000).size(), 9500u);
    EXPECT_TRUE(slave->Ended());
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
    // The opposite order would give (1 + 0.1) * 2 = 2.2.
    EXPECT_FLOAT_EQ(out[10], 2.1f); // doubled first (higher priority), then + 0.1
    source->RemoveDsp(addTenth);
    out.clear();
    device->Render(256, &out);
    EXPECT_FLOAT_EQ(out[10], 2.0f);
    // Levels of a decoding channel read its data.
    auto counter = Counter(4800);
    float levels[cMaxChannels];
    ASSERT_TRUE(counter->ReadLevels(0.05, levels));
    // 0.05 s at 48000 Hz is 2400 frames, numbered 0 to 2399, and the level is their peak; the
    // second call uses up the other 2400, so the third has nothing to read.
    EXPECT_EQ(levels[0], 2399.0f);
    ASSERT_TRUE(counter->ReadLevels(0.05, levels));
    EXPECT_EQ(levels[0], 4799.0f);
    EXPECT_FALSE(counter->ReadLevels(0.05, levels));
}
