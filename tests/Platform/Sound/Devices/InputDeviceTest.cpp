#include "Platform/Sound/AlsaTestCard.h"
#include "Platform/Sound/Devices/NativeInput.h"
#include "Platform/Sound/Devices/NullInput.h"
#include "Platform/Sound/Devices/PulseDevice.h"
#include "Platform/Sound/Devices/PulseInput.h"
#include "Platform/Sound/Devices/SoundDevices.h"
#include "Platform/Sound/PulseTestServer.h"
#include "Platform/Sound/Render/SplitStream.h"
#include "Platform/Sound/Sinks/EncoderSink.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The signal of the driven null input: a 0.5 ramp pattern whose samples tell their frame.
TStreamProc Pattern() {
    auto frame = std::make_shared<uint64_t>(0);
    return [frame](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f, ++*frame)
            oBuffer[2 * f] = oBuffer[2 * f + 1] = float(int(*frame % 64) - 32) / 64.0f;
        return iFrames;
    };
}
float PatternAt(uint64_t iFrame) { return float(int(iFrame % 64) - 32) / 64.0f; }
} // namespace

TEST(NullInput, RecordedFramesReachTheChannelTheMixerAndAnEncoder) {
    auto input = TNullInput::Create(44100, 2, TNullClock::ncDriven, Pattern(), {1024, 256});
    QByteArray encoded;
    auto sink = TEncoderSink::StartCallback(input->Channel(), [&](const QByteArray& iData) { encoded += iData; }, TEncoderFormat::efFloat);
    input->Capture(4410);
    EXPECT_EQ(input->FramesCaptured(), 4410u);
    EXPECT_EQ(input->Channel()->Queued(), 4410u);
    float levels[cMaxChannels] = {};
    EXPECT_EQ(input->Levels(levels), 2);
    EXPECT_FLOAT_EQ(levels[0], 0.5f);

    // The engine plays the recorded channel through an output mixer.
    auto output = TNullDevice::Create(44100, 2, TNullClock::ncDriven, {1024, 441});
    output->Play(input->Channel());
    std::vector<float> heard;
    output->Render(4410, &heard);
    ASSERT_EQ(heard.size(), 2u * 4410);
    for (size_t f = 0; f < 4410; ++f)
        ASSERT_FLOAT_EQ(heard[2 * f], PatternAt(f)) << f;
    EXPECT_TRUE(sink->Stop());
    ASSERT_EQ(encoded.size(), qsizetype(heard.size() * sizeof(float)));
    EXPECT_EQ(std::memcmp(encoded.constData(), heard.data(), size_t(encoded.size())), 0);

    // Nobody reads: what the channel cannot hold is dropped and counted, the rest is kept.
    output->Stop(input->Channel());
    const size_t capacity = 2 * 44100; // the channel's default of 2 s
    input->Capture(capacity + 1000);
    EXPECT_EQ(input->FramesDropped(), 1000u);
    EXPECT_EQ(input->Channel()->Queued(), capacity);
    // Closed, the channel ends after the queued data.
    input->Close();
    std::vector<float> rest(2 * (capacity + 10));
    EXPECT_EQ(input->Channel()->GetData(rest.data(), capacity + 10), capacity);
    EXPECT_TRUE(input->Channel()->Ended());
}

// A 16-bit input records what the backend gives as 16-bit samples (rounded, clipped); its
// channel and the splits of it are 16-bit channels that read back the very samples. A float
// input keeps the values as they came.
TEST(NullInput, SixteenBitInputDeliversSixteenBitSamples) {
    const std::vector<float> values{0.3f, -0.3f, 0.00001f, 1.5f, -1.5f, 0.999999f, -0.123456f, 0.5f};
    auto signal = [&](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f)
            oBuffer[2 * f] = oBuffer[2 * f + 1] = values[f % values.size()];
        return iFrames;
    };
    struct TCase {
        TPcmFormat Format;
        uint32_t FrameBytes;
    };
    for (const TCase c : {TCase{TPcmFormat::pfFloat, 8}, TCase{TPcmFormat::pf16Bit, 4}}) {
        SCOPED_TRACE(c.Format == TPcmFormat::pfFloat ? "float" : "16-bit");
        const bool pcm16 = c.Format == TPcmFormat::pf16Bit;
        auto input = TNullInput::Create(44100, 2, TNullClock::ncDriven, signal, {1024, 256}, c.Format);
        EXPECT_EQ(input->Format(), c.Format);
        EXPECT_EQ(input->Channel()->Info().Format, c.Format);
        EXPECT_EQ(input->Channel()->FrameBytes(), c.FrameBytes);
        auto split = TSplitStream::Create(input->Channel());
        EXPECT_EQ(split->Info().Format, c.Format);
        input->Capture(2000);
        float levels[cMaxChannels] = {};
        input->Levels(levels);
        EXPECT_EQ(levels[0], pcm16 ? 1.0f : 1.5f); // the clipped -1.5 is the peak (-32768)
        // The mixer of an output reads the channel's floats: 16-bit values, or the originals.
        auto output = TNullDevice::Create(44100, 2, TNullClock::ncDriven, {1024, 256});
        output->Play(split);
        std::vector<float> heard;
        output->Render(1000, &heard);
        for (size_t f = 0; f < 1000; ++f) {
            const float v = values[f % values.size()];
            ASSERT_EQ(heard[2 * f + 1], pcm16 ? FromPcm16(ToPcm16(v)) : v) << f;
        }
        // The rest read as 16-bit samples.
        output->Stop(split);
        std::vector<int16_t> samples(2 * 1000);
        ASSERT_EQ(split->GetData(samples.data(), 1000), 1000u);
        for (size_t f = 0; f < 1000; ++f)
            ASSERT_EQ(samples[2 * f], ToPcm16(values[(1000 + f) % values.size()])) << f;
    }
    EXPECT_EQ(ToPcm16(0.3f), 9830);
    EXPECT_EQ(ToPcm16(-1.5f), -32768);
    EXPECT_EQ(ToPcm16(1.5f), 32767);
    EXPECT_EQ(ToPcm16(-0.123456f), -4045);
    EXPECT_EQ(ToPcm16(std::numeric_limits<float>::infinity()), 32767);
    EXPECT_EQ(ToPcm16(-std::numeric_limits<float>::infinity()), -32768);
    EXPECT_EQ(ToPcm16(3e38f), 32767);
    EXPECT_EQ(ToPcm16(-3e38f), -32768);
}

TEST(NullInput, RealTimeInputRecordsSilenceById) {
    auto input = TSoundDevices::OpenInput(QStringLiteral("null:0"), 48000, 2, {1024, 480});
    ASSERT_TRUE(WaitForState([&] { return input->Channel()->Queued() >= 4800; }));
    std::vector<float> block(2 * 4800, 1.0f);
    ASSERT_EQ(input->Channel()->GetData(block.data(), 4800), 4800u);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(input->FramesDropped(), 0u);
    EXPECT_THROW(TSoundDevices::OpenInput(QStringLiteral("nosuch:0"), 48000, 2), ESoundError);
}

// The default native input, and the test card's input by its id, record the card's prepared
// tone sample for sample, in float and in 16-bit samples.
TEST(NativeInput, RecordsFromTheDefaultInput) {
    constexpr int rate = 48000;
    std::vector<int16_t> prepared(rate);
    for (size_t f = 0; f < prepared.size(); ++f)
        prepared[f] = ToPcm16(float(0.5 * std::sin(2 * M_PI * 1000.0 * double(f) / rate)));
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(true))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    struct TCase {
        QString Name;
        TPcmFormat Format;
    };
    for (const TCase& c : {TCase{QString(), TPcmFormat::pfFloat}, TCase{TAlsaTestCard::InputName(), TPcmFormat::pf16Bit}}) {
        SCOPED_TRACE(c.Format == TPcmFormat::pfFloat ? "float" : "16-bit");
        card.PrepareRecording(prepared, c.Format);
        auto input = TSoundDevices::OpenInput(QStringLiteral("native:") + c.Name, rate, 1, {2048, 512}, c.Format);
        EXPECT_EQ(input->Info().Id, QStringLiteral("native:") + (c.Name.isEmpty() ? QStringLiteral("default") : c.Name));
        EXPECT_EQ(input->Channel()->Info().Format, c.Format);
        ASSERT_TRUE(WaitForState([&] { return input->FramesCaptured() >= uint64_t(rate); }));
        input->Close();
        std::vector<float> recorded(rate);
        if (c.Format == TPcmFormat::pf16Bit) {
            std::vector<int16_t> samples(rate);
            ASSERT_EQ(input->Channel()->GetData(samples.data(), rate), size_t(rate));
            EXPECT_EQ(samples, prepared);
            std::transform(samples.begin(), samples.end(), recorded.begin(), FromPcm16);
        } else {
            ASSERT_EQ(input->Channel()->GetData(recorded.data(), rate), size_t(rate));
            for (size_t f = 0; f < recorded.size(); ++f)
                ASSERT_EQ(recorded[f], FromPcm16(prepared[f])) << f;
        }
        const TToneMeasure tone = MeasureTone(recorded.data(), recorded.size(), 1);
        EXPECT_NEAR(tone.Crossings, 1000, 2);
        EXPECT_NEAR(tone.Peak, 0.5f, 0.001f);
    }
}

// A tone played on the private server's null sink comes back through the sink's monitor, in
// float and in 16-bit samples.
TEST(PulseInput, MonitorRecordsWhatTheSinkPlays) {
    TPulseTestServer server;
    if (!server.Failure().isEmpty())
        SOUND_BACKEND_UNAVAILABLE(server.Failure().toStdString());
    for (const TPcmFormat format : {TPcmFormat::pfFloat, TPcmFormat::pf16Bit}) {
        SCOPED_TRACE(format == TPcmFormat::pfFloat ? "float" : "16-bit");
        auto input = TPulseInput::Open(TPulseTestServer::Sink() + QStringLiteral(".monitor"), 44100, 2, {4410, 441}, server.Address(),
                                       format);
        EXPECT_TRUE(input->Info().IsLoopback);
        EXPECT_EQ(input->Channel()->Info().Format, format);
        auto output = TPulseDevice::Open(TPulseTestServer::Sink(), 44100, 2, {4410, 441}, server.Address());
        output->Play(ToneStream(44100, 2, 440.0, 0.5));
        EXPECT_NEAR(WaitForLevel([&](float* o) { return input->Levels(o); }, 0.45f, [&] { return input->FramesCaptured(); }, 44100), 0.5f, 0.02f);
        // The recorded channel carries the tone (what came before it is dropped first): its
        // frequency from the zero crossings, its level from the peak.
        std::vector<float> block(2 * 2 * 44100);
        input->Channel()->GetData(block.data(), input->Channel()->Queued());
        std::vector<int16_t> samples(2 * 4410);
        if (format == TPcmFormat::pf16Bit) {
            ASSERT_EQ(input->Channel()->GetData(samples.data(), 4410), 4410u);
            std::transform(samples.begin(), samples.end(), block.begin(), FromPcm16);
        } else {
            ASSERT_EQ(input->Channel()->GetData(block.data(), 4410), 4410u);
        }
        const TToneMeasure tone = MeasureTone(block.data(), 4410, 2);
        EXPECT_NEAR(tone.Crossings, 44, 2);
        EXPECT_NEAR(tone.Peak, 0.5f, 0.02f);
        output->Close();
        input->Close();
    }
    EXPECT_THROW(TPulseInput::Open(QStringLiteral("no_such_source"), 44100, 2, {}, server.Address()), ESoundError);
}
