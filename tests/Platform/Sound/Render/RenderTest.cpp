#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/ChannelMatrix.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace {

constexpr int cRenderRate = 44100;

// A seekable source of constant frames, ending after iLength frames (never when negative).
class TConstantChannel : public TSoundChannel {
public:
    TConstantChannel(int iChannels, std::vector<float> iFrame, int64_t iLength)
        : TSoundChannel(TChannelInfo{cRenderRate, iChannels, true, QString()}), fFrame(std::move(iFrame)),
          fLength(iLength) {}
    int64_t Length() const override { return fLength; }

protected:
    size_t Produce(const TRenderContext&, float* oBuffer, size_t iFrames) override {
        size_t n = iFrames;
        if (fLength >= 0)
            n = size_t(std::min<int64_t>(int64_t(n), fLength - fAt));
        const int channels = Info().Channels;
        for (size_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                oBuffer[f * channels + c] = fFrame[c];
        fAt += int64_t(n);
        return n;
    }
    bool SourceEnded() const override { return fLength >= 0 && fAt >= fLength; }
    void DoSeek(uint64_t iFrame) override { fAt = int64_t(iFrame); }

private:
    std::vector<float> fFrame;
    int64_t fLength;
    int64_t fAt = 0;
};

// A seekable mono source whose samples tell their frame; it stalls at StallAt.
class TRampChannel : public TSoundChannel {
public:
    TRampChannel() : TSoundChannel(TChannelInfo{cRenderRate, 1, true, QString()}) {}
    std::atomic<uint64_t> StallAt{UINT64_MAX};

protected:
    size_t Produce(const TRenderContext&, float* oBuffer, size_t iFrames) override {
        const size_t n = size_t(std::min<uint64_t>(iFrames, StallAt > fAt ? StallAt - fAt : 0));
        for (size_t f = 0; f < n; ++f)
            oBuffer[f] = float(fAt++);
        return n;
    }
    bool SourceEnded() const override { return false; }
    void DoSeek(uint64_t iFrame) override { fAt = iFrame; }

private:
    uint64_t fAt = 0;
};

TSoundChannelPtr Constant(int iChannels, std::vector<float> iFrame, int64_t iLength = -1) {
    return std::make_shared<TConstantChannel>(iChannels, std::move(iFrame), iLength);
}

// A silent source that, at its first pass, holds the render until Release: what another thread
// does meanwhile falls inside that render pass.
class TGateChannel : public TSoundChannel {
public:
    TGateChannel() : TSoundChannel(TChannelInfo{cRenderRate, 1, true, QString()}) {}
    std::promise<void> Entered;
    std::promise<void> Release;

protected:
    size_t Produce(const TRenderContext&, float* oBuffer, size_t iFrames) override {
        if (!fHeld) {
            fHeld = true;
            Entered.set_value();
            Release.get_future().wait();
        }
        std::fill(oBuffer, oBuffer + iFrames, 0.0f);
        return iFrames;
    }
    bool SourceEnded() const override { return false; }
    void DoSeek(uint64_t) override {}

private:
    bool fHeld = false;
};

struct TRecorded {
    std::vector<TSyncEvent> Events;
    TSyncProc Proc() {
        return [this](const TSyncEvent& e) { Events.push_back(e); };
    }
};

} // namespace

TEST(Render, PositionSyncsFireOnceAtTheirFrame) {
    auto device = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
    auto source = Constant(2, {1.0f, 1.0f});
    TRecorded normal, mixTime;
    const uint64_t n = 12345, m = 20001;
    source->SetSync(TSyncType::stPosition, n, 0, normal.Proc());
    // The mix-time sync silences the source: the output shows the frame where it ran.
    std::thread::id syncThread;
    uint64_t renderedWhenCalled = 0;
    source->SetSync(TSyncType::stPosition, m, soMixTime | soOneTime, [&](const TSyncEvent& e) {
        mixTime.Events.push_back(e);
        syncThread = std::this_thread::get_id();
        renderedWhenCalled = device->FramesRendered();
        source->SetAttribute(TSoundAttribute::saVolume, 0.0f);
    });
    device->Play(source);
    std::vector<float> out;
    device->Render(30000, &out);
    ASSERT_EQ(normal.Events.size(), 1u);
    EXPECT_EQ(normal.Events[0].Position, n);
    EXPECT_EQ(normal.Events[0].Channel, source->Handle());
    ASSERT_EQ(mixTime.Events.size(), 1u);
    EXPECT_EQ(mixTime.Events[0].Position, m);
    EXPECT_EQ(syncThread, std::this_thread::get_id()); // the driven pass runs on the caller
    // Called inside the pass that renders frame m (periods of 256 frames).
    EXPECT_EQ(renderedWhenCalled, m / 256 * 256);
    for (size_t f = 0; f < 30000; ++f)
        ASSERT_EQ(out[f * 2], f < m ? 1.0f : 0.0f) << "frame " << f;
    // Going back before the position arms the sync again.
    device->Mixer()->SetSourcePosition(source, n - 100);
    device->Render(1000);
    EXPECT_EQ(normal.Events.size(), 2u);
}

TEST(Render, EndSyncFiresAfterTheLastFrame) {
    auto device = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
    const int64_t length = 7777;
    auto source = Constant(2, {0.5f, 0.5f}, length);
    TRecorded end;
    source->SetSync(TSyncType::stEnd, 0, 0, end.Proc());
    device->Play(source);
    std::vector<float> out;
    device->Render(10000, &out);
    ASSERT_EQ(end.Events.size(), 1u);
    EXPECT_EQ(end.Events[0].Position, uint64_t(length));
    EXPECT_EQ(out[(length - 1) * 2], 0.5f);
    EXPECT_EQ(out[length * 2], 0.0f);
    EXPECT_TRUE(source->Ended());
    EXPECT_EQ(device->Activity(source), TChannelActivity::caEnded);
}

TEST(Render, VolumeSlideIsLinearAndItsSyncFiresAtTheEnd) {
    auto device = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
    auto source = Constant(2, {1.0f, 1.0f});
    TRecorded slide;
    source->SetSync(TSyncType::stSlide, 0, 0, slide.Proc());
    device->Render(100); // the slide starts with the pass after it was asked for
    source->SlideAttribute(TSoundAttribute::saVolume, 0.0f, 2.0);
    EXPECT_TRUE(source->IsSliding(TSoundAttribute::saVolume));
    device->Play(source);
    std::vector<float> out;
    const size_t total = 2 * cRenderRate;
    device->Render(total + 1000, &out);
    double worst = 0;
    for (size_t k = 0; k < total; ++k)
        worst = std::max(worst, std::fabs(double(out[k * 2]) - (1.0 - double(k) / double(total))));
    EXPECT_LT(worst, 1e-6);
    for (size_t k = total; k < total + 1000; ++k)
        ASSERT_EQ(out[k * 2 + 1], 0.0f);
    ASSERT_EQ(slide.Events.size(), 1u);
    EXPECT_EQ(slide.Events[0].Position, total);
    EXPECT_EQ(slide.Events[0].Data, int64_t(TSoundAttribute::saVolume));
    EXPECT_FALSE(source->IsSliding(TSoundAttribute::saVolume));
    EXPECT_EQ(source->Attribute(TSoundAttribute::saVolume), 0.0f);
}

TEST(Render, DelayedMixerSourceStartsAtItsFrame) {
    auto device = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
    auto mixer = TMixerStream::Create(cRenderRate, 2, 0);
    auto early = Constant(2, {0.25f, 0.25f});
    auto late = Constant(2, {0.5f, 0.5f}, 1000);
    const uint64_t delay = 3001;
    mixer->AddSource(early, 0);
    mixer->AddSource(late, 0, delay);
    device->Play(mixer);
    std::vector<float> out;
    device->Render(5000, &out);
    EXPECT_EQ(out[(delay - 1) * 2], 0.25f);
    EXPECT_EQ(out[delay * 2], 0.75f);
    EXPECT_EQ(out[(delay + 999) * 2], 0.75f);
    EXPECT_EQ(out[(delay + 1000) * 2], 0.25f);
    EXPECT_EQ(mixer->SourcePosition(late), 1000u);
}

TEST(Render, LengthLimitPauseAndEnvelope) {
    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
    auto source = Constant(1, {1.0f});
    device->Mixer()->AddSource(source, 0, 0, 3000);
    device->Mixer()->SetEnvelope(source, {{1000, 0.0f}, {2000, 1.0f}});
    std::vector<float> out;
    device->Render(4000, &out);
    EXPECT_EQ(out[500], 0.0f);
    EXPECT_FLOAT_EQ(out[1500], 0.5f);
    EXPECT_EQ(out[2500], 1.0f);
    EXPECT_EQ(out[3000], 0.0f); // the length limit ended it
    EXPECT_EQ(source->Position(), 3000u);

    auto paused = Constant(1, {1.0f});
    device->Mixer()->AddSource(paused, msfPaused);
    out.clear();
    device->Render(300, &out);
    EXPECT_EQ(out[299], 0.0f);
    EXPECT_EQ(paused->Position(), 0u);
    device->Mixer()->SetSourceFlags(paused, 0, msfPaused);
    out.clear();
    device->Render(300, &out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(paused->Position(), 300u);
}

// Every frame of an enveloped source, through a matrix, exactly as the envelope's segment and
// the matrix give it: before, between (on both sides of a node that starts a step) and after
// the nodes, in passes that end inside segments.
TEST(Render, EnvelopeAndMatrixShapeEveryFrame) {
    // Values whose differences a float rounds: a frame given the wrong segment shows.
    const std::vector<TEnvelopeNode> nodes{{100, 0.0f}, {100, 0.5f}, {700, 0.3f}, {1300, 0.7f}};
    const auto gainAt = [&](uint64_t iPosition) {
        if (iPosition <= nodes.front().Position)
            return nodes.front().Value;
        if (iPosition >= nodes.back().Position)
            return nodes.back().Value;
        auto next = std::upper_bound(nodes.begin(), nodes.end(), iPosition,
                                     [](uint64_t v, const TEnvelopeNode& n) { return v < n.Position; });
        auto prev = next - 1;
        const double x = double(iPosition - prev->Position) / double(next->Position - prev->Position);
        return float(prev->Value + (next->Value - prev->Value) * x);
    };
    struct TCase {
        std::vector<float> Frame;
        std::vector<float> Matrix; // empty: the standard fold
    };
    // The identity passes the frames as they are (into the block in place, as the first
    // source); the swap, with the same entries, must not.
    for (const TCase& c :
         {TCase{{0.5f}, {}}, TCase{{0.5f}, {0.75f, -0.25f}}, TCase{{0.5f, -0.25f}, {1.0f, 0.5f, 0.25f, 1.0f}},
          TCase{{0.5f, -0.25f}, {1.0f, 0.0f, 0.0f, 1.0f}}, TCase{{0.5f, -0.25f}, {0.0f, 1.0f, 1.0f, 0.0f}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.Matrix));
        auto device = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
        auto source = Constant(int(c.Frame.size()), c.Frame);
        device->Mixer()->AddSource(source, c.Matrix.empty() ? 0u : uint32_t(msfMatrix));
        if (!c.Matrix.empty())
            device->Mixer()->SetMatrix(source, c.Matrix);
        device->Mixer()->SetEnvelope(source, nodes);
        const std::vector<float> matrix = device->Mixer()->Matrix(source);
        std::vector<float> out;
        for (int pass = 0; pass < 7; ++pass)
            device->Render(257, &out);
        const size_t ch = c.Frame.size();
        for (size_t f = 0; f < out.size() / 2; ++f) {
            const float gain = gainAt(f);
            for (size_t r = 0; r < 2; ++r) {
                float sum = 0;
                for (size_t k = 0; k < ch; ++k)
                    sum += matrix[r * ch + k] * (c.Frame[k] * gain);
                ASSERT_EQ(out[f * 2 + r], sum) << "frame " << f << ", channel " << r;
            }
        }
    }
}

TEST(ChannelMatrix, StandardFolds) {
    EXPECT_EQ(TChannelMatrix::Build(1, 8), std::vector<float>(8, 1.0f));
    const float a = 0.41421357f, b = 0.58578646f;
    const std::vector<float> sixToTwo{b, 0, a, b, a, 0, 0, b, a, b, 0, a};
    EXPECT_EQ(TChannelMatrix::Build(6, 2), sixToTwo);
    const std::vector<float> eightToTwo{b, 0, a, b, a, 0, 0, 0, 0, b, a, b, 0, a, 0, 0};
    EXPECT_EQ(TChannelMatrix::Build(8, 2), eightToTwo);
    EXPECT_EQ(TChannelMatrix::Build(2, 6), (std::vector<float>{1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(TChannelMatrix::Build(3, 2), (std::vector<float>{2 * a, 0, b, 0, 2 * a, b}));
    EXPECT_EQ(TChannelMatrix::Build(2, 1), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(TChannelMatrix::Build(3, 5), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(ChannelMatrix, StereoOnRegionOneOfAFourChannelDeviceLandsOnChannelsThreeAndFour) {
    const std::vector<float> region = TChannelMatrix::BuildRegion(2, 4, 2, 2);
    EXPECT_EQ(region, (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 1}));
    auto device = TNullDevice::Create(cRenderRate, 4, TNullClock::ncDriven);
    auto source = Constant(2, {0.25f, 0.5f});
    device->Mixer()->AddSource(source, msfMatrix);
    device->Mixer()->SetMatrix(source, region);
    std::vector<float> out;
    device->Render(512, &out);
    EXPECT_EQ(std::vector<float>(out.begin() + 400, out.begin() + 404), (std::vector<float>{0, 0, 0.25f, 0.5f}));
    // Down-mix of 6 channels onto the stereo output through the standard fold.
    auto stereo = TNullDevice::Create(cRenderRate, 2, TNullClock::ncDriven);
    auto surround = Constant(6, {1, 0, 0, 0, 0, 0});
    stereo->Mixer()->AddSource(surround, msfDownmix);
    out.clear();
    stereo->Render(256, &out);
    EXPECT_FLOAT_EQ(out[200], 0.58578646f);
    EXPECT_EQ(out[201], 0.0f);
}

TEST(Render, ResampledSourceKeepsItsPitchAndLevels) {
    // A 1 kHz tone at 32 kHz played on a 48 kHz output comes out as 1 kHz at 48 kHz.
    auto device = TNullDevice::Create(48000, 1, TNullClock::ncDriven);
    auto phase = std::make_shared<double>(0);
    auto tone = TProcStream::Create(32000, 1, [phase](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f, *phase += 1.0)
            oBuffer[f] = float(0.5 * std::sin(2 * M_PI * 1000.0 * *phase / 32000.0));
        return iFrames;
    });
    device->Play(tone);
    std::vector<float> out;
    device->Render(4800, &out);
    double worst = 0;
    for (size_t f = 100; f < 4800; ++f)
        worst = std::max(worst, std::fabs(out[f] - 0.5 * std::sin(2 * M_PI * 1000.0 * double(f) / 48000.0)));
    EXPECT_LT(worst, 0.01);
    float levels[cMaxChannels];
    ASSERT_EQ(device->Levels(levels), 1);
    EXPECT_NEAR(levels[0], 0.5f, 0.01f);
    ASSERT_EQ(device->Mixer()->SourceLevels(tone, levels), 1);
    EXPECT_NEAR(levels[0], 0.5f, 0.01f);
}

// A mix-time callback that moves the position sets the position after the frames made so far:
// slides that end later in the same pass report their end from there, and the position counts
// on from the new place.
TEST(Render, SlideSyncsReportPositionsAfterAMixTimeSeek) {
    {
        // The first fade's sync jumps to 5000 and starts a second fade there.
        auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven, {1024, 4096});
        auto ramp = std::make_shared<TRampChannel>();
        TRecorded slides, queued;
        ramp->SetSync(TSyncType::stSlide, 0, soMixTime, [&](const TSyncEvent& e) {
            slides.Events.push_back(e);
            if (slides.Events.size() == 1) {
                ramp->SetPosition(5000);
                ramp->SlideAttribute(TSoundAttribute::saVolume, 0.25f, 1000.0 / cRenderRate);
            }
        });
        ramp->SetSync(TSyncType::stSlide, 0, 0, queued.Proc());
        ramp->SlideAttribute(TSoundAttribute::saVolume, 0.5f, 1000.0 / cRenderRate);
        device->Play(ramp);
        std::vector<float> out;
        device->Render(4096, &out);
        ASSERT_EQ(slides.Events.size(), 2u);
        EXPECT_EQ(slides.Events[0].Position, 1000u);
        EXPECT_EQ(slides.Events[1].Position, 6000u);
        ASSERT_EQ(queued.Events.size(), 2u);
        EXPECT_EQ(queued.Events[1].Position, 6000u);
        EXPECT_FLOAT_EQ(out[999], 999.0f * 0.5005f);
        EXPECT_EQ(out[1000], 5000.0f * 0.5f);
        EXPECT_EQ(out[2000], 6000.0f * 0.25f);
        EXPECT_EQ(ramp->Position(), 5000u + 4096 - 1000);
    }
    {
        // A mix-time stall sync jumps when the data comes back: the frames of that run were
        // made before the jump, so the slide that ends with them ends at the new position.
        auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven, {1024, 4096});
        auto ramp = std::make_shared<TRampChannel>();
        ramp->StallAt = 100;
        device->Play(ramp);
        device->Render(200);
        ramp->StallAt = UINT64_MAX;
        TRecorded slides;
        ramp->SetSync(TSyncType::stStall, 0, soMixTime, [&](const TSyncEvent& e) {
            if (e.Data == 1)
                ramp->SetPosition(5000);
        });
        ramp->SetSync(TSyncType::stSlide, 0, 0, slides.Proc());
        ramp->SlideAttribute(TSoundAttribute::saVolume, 0.5f, 300.0 / cRenderRate);
        device->Render(4096);
        ASSERT_EQ(slides.Events.size(), 1u);
        EXPECT_EQ(slides.Events[0].Position, 5000u);
    }
    {
        // Pan shapes nothing on a mono channel, but its slide still ends and reports it.
        auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven, {1024, 4096});
        auto ramp = std::make_shared<TRampChannel>();
        TRecorded slides;
        ramp->SetSync(TSyncType::stSlide, 0, 0, slides.Proc());
        ramp->SlideAttribute(TSoundAttribute::saPan, -1.0f, 700.0 / cRenderRate);
        device->Play(ramp);
        device->Render(1024);
        ASSERT_EQ(slides.Events.size(), 1u);
        EXPECT_EQ(slides.Events[0].Position, 700u);
        EXPECT_EQ(slides.Events[0].Data, int64_t(TSoundAttribute::saPan));
        EXPECT_FALSE(ramp->IsSliding(TSoundAttribute::saPan));
    }
}

// A mixer source that runs dry plays silence meanwhile and goes on with its next frame once its
// data comes back, at its own rate and resampled.
TEST(Render, StalledMixerSourceResumesWithoutLosingFrames) {
    for (const int rate : {cRenderRate, 32000}) {
        SCOPED_TRACE(rate);
        auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven, {1024, 256});
        auto ramp = std::make_shared<TRampChannel>();
        ramp->SetAttribute(TSoundAttribute::saFrequency, float(rate));
        ramp->StallAt = 1000;
        device->Play(ramp);
        std::vector<float> out;
        device->Render(2048, &out);
        EXPECT_EQ(out[1500], 0.0f);
        ramp->StallAt = UINT64_MAX;
        out.clear();
        device->Render(2048, &out);
        // The frames after the gap go on with frame 1000 of the source.
        const double step = double(rate) / cRenderRate;
        for (size_t f = 0; f < 100; ++f)
            ASSERT_NEAR(out[f], 1000.0 + step * double(f), 1.0) << f;
    }
}

// A source that played at the mixer's rate and slows down (a pitch change) is interpolated
// from the frames it played last: the first frames after the change lie on the ramp too.
TEST(Render, ASourceThatSlowsDownGoesOnFromTheFramesItPlayed) {
    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven, {1024, 256});
    auto ramp = std::make_shared<TRampChannel>();
    device->Play(ramp);
    std::vector<float> out;
    device->Render(1000, &out);
    ASSERT_EQ(out[999], 999.0f);
    ramp->SetAttribute(TSoundAttribute::saFrequency, float(cRenderRate / 2));
    out.clear();
    device->Render(100, &out);
    for (size_t f = 0; f < 100; ++f)
        ASSERT_NEAR(out[f], 1000.0 + 0.5 * double(f), 1e-3) << f;
}

// A channel takes 256 syncs and 32 effects. One more is refused on the control side with an
// error the caller sees; a place freed by a removal is taken again at once; and every sync and
// effect that was taken is there on the rendering side.
TEST(Render, SyncsAndEffectsBeyondTheTablesAreRefused) {
    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
    auto source = Constant(1, {0.0f});
    std::vector<int> fired(256, 0);
    std::vector<TSyncId> syncs;
    for (int i = 0; i < 256; ++i)
        syncs.push_back(source->SetSync(TSyncType::stPosition, uint64_t(10 + i), i % 2 ? uint32_t(soMixTime) : 0u,
                                        [&fired, i](const TSyncEvent&) { ++fired[size_t(i)]; }));
    try {
        source->SetSync(TSyncType::stPosition, 1, 0, {});
        ADD_FAILURE() << "a 257th sync was taken";
    } catch (const ESoundError& e) {
        EXPECT_EQ(e.Code(), TSoundError::seFull);
    }
    source->RemoveSync(syncs[7]);
    syncs[7] = source->SetSync(TSyncType::stPosition, 17, 0, [&fired](const TSyncEvent&) { ++fired[7]; });
    EXPECT_THROW(source->SetSync(TSyncType::stEnd, 0, 0, {}), ESoundError);

    std::vector<TDspId> dsps;
    for (int i = 0; i < 32; ++i)
        dsps.push_back(source->SetDsp([](float* ioBuffer, size_t iFrames, int) { for (size_t f = 0; f < iFrames; ++f) ioBuffer[f] += 1.0f; }, i));
    try {
        source->SetDsp([](float*, size_t, int) {}, 0);
        ADD_FAILURE() << "a 33rd effect was taken";
    } catch (const ESoundError& e) {
        EXPECT_EQ(e.Code(), TSoundError::seFull);
    }
    source->RemoveDsp(dsps[3]);
    dsps[3] = source->SetDsp([](float* ioBuffer, size_t iFrames, int) { for (size_t f = 0; f < iFrames; ++f) ioBuffer[f] += 1.0f; }, 3);

    device->Play(source);
    std::vector<float> out;
    device->Render(512, &out);
    EXPECT_EQ(fired, std::vector<int>(256, 1));
    EXPECT_EQ(out[100], 32.0f);
}

// A source scheduled to start at another's frame starts at the mixer frame that reads that
// frame, for any pass size, whether it comes before or after its trigger in the mixer and when
// the trigger is resampled; a cancelled schedule starts nothing.
TEST(Render, ScheduledStartFallsOnItsTriggersFrameWhateverThePass) {
    struct TCase {
        size_t Pass;
        bool NextFirst;
        int TriggerRate;
    };
    for (const TCase c :
         {TCase{1, false, cRenderRate}, TCase{256, false, cRenderRate}, TCase{1024, true, cRenderRate},
          TCase{4410, false, cRenderRate}, TCase{4410, true, cRenderRate}, TCase{256, true, 48000}}) {
        SCOPED_TRACE(testing::Message()
                     << "pass " << c.Pass << ", next first " << c.NextFirst << ", rate " << c.TriggerRate);
        auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
        auto trigger = std::make_shared<TConstantChannel>(1, std::vector<float>{0.25f}, -1);
        auto next = Constant(1, {0.5f});
        trigger->SetAttribute(TSoundAttribute::saFrequency, float(c.TriggerRate));
        const uint64_t at = 10007;
        if (c.NextFirst)
            device->Mixer()->AddSource(next, msfPaused);
        device->Mixer()->AddSource(trigger, 0);
        if (!c.NextFirst)
            device->Mixer()->AddSource(next, msfPaused);
        device->Mixer()->StartAt(next, trigger, at);
        std::vector<float> out;
        while (out.size() < 20000)
            device->Render(c.Pass, &out);
        // The mixer frame m reads the trigger's frame m x rate / mixer rate.
        const size_t expected = size_t(std::ceil(double(at) * cRenderRate / c.TriggerRate - 1e-9));
        size_t first = 0;
        while (first < out.size() && out[first] < 0.7f)
            ++first;
        EXPECT_EQ(first, expected);
        EXPECT_TRUE(device->Mixer()->StartFired(next));
        EXPECT_EQ(next->Position(), out.size() - expected) << "no frame of it is lost or doubled";
    }

    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
    auto trigger = Constant(1, {0.25f});
    auto next = Constant(1, {0.5f});
    device->Mixer()->AddSource(trigger, 0);
    device->Mixer()->AddSource(next, 0);
    device->Mixer()->StartAt(next, trigger, 300);
    device->Mixer()->CancelStart(next);
    std::vector<float> out;
    device->Render(1000, &out);
    EXPECT_EQ(out[999], 0.25f);
    EXPECT_EQ(next->Position(), 0u) << "it stays paused";
    EXPECT_FALSE(device->Mixer()->StartFired(next));
}

// A player that stops its faded-out channel sets its volume back for the next start: however
// the render pass and the stop cross, the mixer never sounds the channel at that volume.
TEST(Render, AChannelRemovedDuringAPassIsNotHeardWithWhatIsSetAfterTheRemoval) {
    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
    auto gate = std::make_shared<TGateChannel>();
    auto faded = Constant(1, {0.5f});
    faded->SetAttribute(TSoundAttribute::saVolume, 0.0f);
    device->Mixer()->AddSource(gate, 0);
    device->Mixer()->AddSource(faded, 0);
    std::thread stopper([&] {
        gate->Entered.get_future().wait();
        device->Mixer()->RemoveSource(faded);
        faded->SetAttribute(TSoundAttribute::saVolume, 1.0f);
        faded->SetPosition(0);
        gate->Release.set_value();
    });
    std::vector<float> out;
    device->Render(cRenderRate, &out);
    stopper.join();
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_FALSE(device->Mixer()->HasSource(faded));
}

// A channel taken off a mixer is let go as soon as nothing can render it any more: what it
// holds (a player that holds the output) must not stay with the mixer until a call that may
// never come.
TEST(Render, AChannelTakenOffAMixerIsLetGoOnceNothingCanRenderIt) {
    {
        auto playing = TNullDevice::Create(cRenderRate, 1, TNullClock::ncRealTime);
        auto source = Constant(1, {0.5f});
        playing->Mixer()->AddSource(source, 0);
        ASSERT_TRUE(WaitForState([&] { return source->Position() > 0; }));
        playing->Mixer()->RemoveSource(source);
        EXPECT_EQ(source.use_count(), 1) << "a real-time renderer takes the removal within its period";
    }
    auto device = TNullDevice::Create(cRenderRate, 1, TNullClock::ncDriven);
    const TMixerStreamPtr mixer = device->Mixer();
    auto first = Constant(1, {0.5f});
    auto second = Constant(1, {0.5f});
    mixer->AddSource(first, 0);
    mixer->RemoveSource(first);
    EXPECT_EQ(first.use_count(), 2) << "the next pass may still render it";
    device->Render(256, nullptr);
    mixer->AddSource(second, 0);
    EXPECT_EQ(first.use_count(), 1) << "any later call lets go of what the renderer has taken off";
    mixer->RemoveSource(second);
    device.reset();
    EXPECT_EQ(second.use_count(), 1) << "a closed output's mixer keeps nothing for its renderer";
    mixer->AddSource(first, 0);
    mixer->RemoveSource(first);
    EXPECT_EQ(first.use_count(), 1);
}
