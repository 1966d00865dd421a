#include "Platform/Sound/Render/TempoStream.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/LookaheadRing.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int cTempoRate = 44100;

// A file of one second of a 440 Hz tone (stereo, 16-bit WAV).
class TempoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        std::vector<int16_t> samples(size_t(cTempoRate) * 2);
        for (int f = 0; f < cTempoRate; ++f)
            samples[2 * f] = samples[2 * f + 1] =
                int16_t(std::lround(16000 * std::sin(2 * M_PI * 440.0 * f / cTempoRate)));
        fPath = fDir.filePath(QStringLiteral("tone.wav"));
        WriteFile(fPath, WavBytes(samples, 2, cTempoRate));
    }
    TTempoStreamPtr Open() { return TTempoStream::Create(TDecodeStream::CreateFile(fPath)); }

    QTemporaryDir fDir;
    QString fPath;
};

// Reads the whole stream; returns the left channel.
std::vector<float> ReadAll(TSoundChannel& ioChannel) {
    std::vector<float> all, block(2 * 1000);
    size_t got;
    while ((got = ioChannel.GetData(block.data(), 1000)) > 0) {
        for (size_t f = 0; f < got; ++f)
            all.push_back(block[2 * f]);
        if (got < 1000)
            break;
    }
    return all;
}

// Frequency from the rising zero crossings over the middle half (away from the edges).
double Frequency(const std::vector<float>& iSignal) {
    const size_t from = iSignal.size() / 4, to = iSignal.size() * 3 / 4;
    size_t crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (iSignal[i - 1] < 0 && iSignal[i] >= 0)
            ++crossings;
    return double(crossings) * cTempoRate / double(to - from);
}

} // namespace

TEST_F(TempoFixture, TempoChangesTheDurationAndPitchTheFrequency) {
    struct TCase {
        float Tempo, Pitch;
        double Seconds, Hertz;
    };
    for (const TCase c : {TCase{0, 0, 1.0, 440}, TCase{100, 0, 0.5, 440}, TCase{-50, 0, 2.0, 440}, TCase{0, 12, 1.0, 880},
                          TCase{100, 12, 0.5, 880}}) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.Tempo << " pitch " << c.Pitch);
        auto stream = Open();
        stream->SetAttribute(TSoundAttribute::saTempo, c.Tempo);
        stream->SetAttribute(TSoundAttribute::saPitch, c.Pitch);
        const std::vector<float> out = ReadAll(*stream);
        EXPECT_NEAR(double(out.size()) / cTempoRate, c.Seconds, c.Seconds * 0.03);
        EXPECT_NEAR(Frequency(out), c.Hertz, c.Hertz * 0.02);
        EXPECT_TRUE(stream->Ended());
        // Positions count the source's frames, whatever the tempo.
        EXPECT_NEAR(double(stream->Position()), double(cTempoRate), cTempoRate * 0.01);
        EXPECT_EQ(stream->Length(), cTempoRate);
    }
}

TEST_F(TempoFixture, PositionSyncsFireAtTheSourceFrame) {
    auto stream = Open();
    stream->SetAttribute(TSoundAttribute::saTempo, 100);
    uint64_t firedAt = 0;
    int fired = 0;
    stream->SetSync(TSyncType::stPosition, 22050, 0, [&](const TSyncEvent& iEvent) {
        firedAt = iEvent.Position;
        ++fired;
    });
    std::vector<float> block(2 * 100);
    size_t rendered = 0, renderedAtSync = 0;
    while (stream->GetData(block.data(), 100) == 100) {
        rendered += 100;
        if (fired && !renderedAtSync)
            renderedAtSync = rendered;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 22050u);
    // Half of the source's frames into the output: a quarter second at double tempo.
    EXPECT_NEAR(double(renderedAtSync), 11025.0, 400.0);
}

TEST_F(TempoFixture, GoesOnFromWhereTheSourceStands) {
    auto source = TDecodeStream::CreateFile(fPath);
    source->SetPosition(22050);
    auto stream = TTempoStream::Create(source);
    EXPECT_EQ(stream->Position(), 22050u);
    // At the unchanged tempo the frames pass through: the rest of the tone, from its frame 22050.
    const std::vector<float> out = ReadAll(*stream);
    ASSERT_EQ(out.size(), size_t(cTempoRate - 22050));
    for (size_t f = 0; f < out.size(); f += 997)
        EXPECT_NEAR(out[f], 16000 * std::sin(2 * M_PI * 440.0 * double(22050 + f) / cTempoRate) / 32768, 1e-4)
            << "frame " << f;
    EXPECT_EQ(stream->Position(), uint64_t(cTempoRate));
}

TEST_F(TempoFixture, TempoSlidesAndSeeks) {
    auto stream = Open();
    int slideEnded = 0;
    stream->SetSync(TSyncType::stSlide, 0, 0, [&](const TSyncEvent& iEvent) {
        if (iEvent.Data == int64_t(TSoundAttribute::saTempo))
            ++slideEnded;
    });
    stream->SlideAttribute(TSoundAttribute::saTempo, 100, 0.4);
    const std::vector<float> out = ReadAll(*stream);
    EXPECT_EQ(slideEnded, 1);
    EXPECT_FLOAT_EQ(stream->Attribute(TSoundAttribute::saTempo), 100.0f);
    // The slide runs over 0.4 s of the source, from 1x to 2x: 0.4 x ln 2 s of output; the
    // other 0.6 s of the source at 2x take 0.3 s.
    EXPECT_NEAR(double(out.size()) / cTempoRate, 0.4 * std::log(2.0) + 0.3, 0.02);

    // A seek back to half the source leaves half a second of source at double tempo.
    stream->SetPosition(22050);
    EXPECT_EQ(stream->Position(), 22050u);
    const std::vector<float> rest = ReadAll(*stream);
    EXPECT_NEAR(double(rest.size()) / cTempoRate, 0.25, 0.02);
    EXPECT_NEAR(Frequency(rest), 440.0, 10.0);
}

// The worker takes a slide's course by frame of the source, however far ahead of the reader it
// runs: the same slides sound the same with a short lead and with one that holds all the source.
TEST_F(TempoFixture, SlidesSoundTheSameWhateverTheWorkersLead) {
    std::vector<std::vector<float>> outputs;
    for (const double lead : {0.02, 2.0}) {
        auto stream = TTempoStream::Create(TDecodeStream::CreateFile(fPath), lead);
        stream->SlideAttribute(TSoundAttribute::saTempo, 100, 0.4);
        stream->SlideAttribute(TSoundAttribute::saPitch, 7, 0.7);
        outputs.push_back(ReadAll(*stream));
        EXPECT_FLOAT_EQ(stream->Attribute(TSoundAttribute::saPitch), 7.0f);
    }
    EXPECT_NEAR(double(outputs[0].size()) / cTempoRate, 0.4 * std::log(2.0) + 0.3, 0.02);
    EXPECT_TRUE(outputs[0] == outputs[1]) << outputs[0].size() << " and " << outputs[1].size() << " frames";
}

// The ring the tempo stream (and a decoder) reads through, with seeks made on a control thread
// while a real-time reader renders: whatever the interleaving, a run that starts at a frame
// reads only frames produced for that start. The worker marks every frame with its run's start.
TEST(LookaheadRing, ARunReadsOnlyTheFramesOfItsOwnSeek) {
    TLookaheadRing ring(4096, 1);
    std::thread worker([&] {
        uint64_t generation = 0, start = 0;
        std::vector<float> chunk(256);
        while (!ring.Stopping()) {
            const uint32_t consumed = ring.ConsumedSignal();
            uint64_t frame = 0;
            if (ring.NextRequest(generation, frame)) {
                start = frame;
                ring.StartGeneration(generation);
            }
            if (ring.SpaceFrames() < chunk.size()) {
                ring.WaitConsumed(consumed);
                continue;
            }
            std::fill(chunk.begin(), chunk.end(), float(start));
            ring.Write(chunk.data(), chunk.size());
            ring.Produced();
        }
    });
    // As SetPosition does: the request first (the worker starts early), then the command.
    std::atomic<uint64_t> command{0}; // the frame sought + 1; 0 for none
    std::atomic<bool> done{false};
    std::thread control([&] {
        // Bounded in time as well: on a loaded machine the three busy threads crawl.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        for (uint64_t frame = 1; frame <= 50000 && std::chrono::steady_clock::now() < until; ++frame) {
            ring.Request(frame);
            command.store(frame + 1, std::memory_order_release);
            std::this_thread::yield();
        }
        done.store(true, std::memory_order_release);
    });
    const TRenderContext realTime{false, nullptr};
    std::vector<float> block(64);
    uint64_t at = 0, read = 0, readSinceSeek = 0, foreign = 0;
    for (;;) {
        const bool finished = done.load(std::memory_order_acquire); // no command comes after this
        if (const uint64_t sought = command.exchange(0, std::memory_order_acq_rel)) {
            at = sought - 1;
            ring.Seek(at);
            readSinceSeek = 0;
        }
        const size_t got = ring.Read(realTime, block.data(), block.size());
        read += got;
        readSinceSeek += got;
        foreign += size_t(std::count_if(block.begin(), block.begin() + got, [&](float v) { return v != float(at); }));
        if (finished && readSinceSeek >= block.size())
            break; // the last seek's frames arrived too
    }
    ring.Stop();
    worker.join();
    control.join();
    EXPECT_EQ(foreign, 0u) << "of " << read << " frames read";
}

// A worker that checked Stopping() just before Stop, and took the signal just after it, must
// not sleep: nothing signals a stopped ring again, and its owner waits to join it.
TEST(LookaheadRing, AWorkerThatTakesTheSignalAfterStopDoesNotSleep) {
    TLookaheadRing ring(1024, 1);
    ASSERT_FALSE(ring.Stopping()); // the worker's look at the loop's condition
    ring.Stop();
    const uint32_t signal = ring.ConsumedSignal();
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        ring.WaitConsumed(signal);
        returned.store(true, std::memory_order_release);
    });
    for (int i = 0; i < 1000 && !returned.load(std::memory_order_acquire); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool slept = !returned.load(std::memory_order_acquire);
    if (slept)
        ring.Request(0); // wakes it, so the test can end
    worker.join();
    EXPECT_FALSE(slept);
}
