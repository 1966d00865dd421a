#include "Platform/Sound/Render/SoundEffect.h"
#include "Platform/Sound/CompressorModel.h"
#include "Platform/Sound/Render/PushStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

// The effects against curves worked out by hand from what the effects are defined to do
// (SoundEffect.h): a step or a constant through each, and the output frame by frame.

namespace {

constexpr int cEffectRate = 44100;
constexpr uint32_t cAll = 0xFFFFFFFFu;

uint32_t F(float iValue) {
    return std::bit_cast<uint32_t>(iValue);
}

// A stream of iChannels channels whose sample of frame n, channel c is iSignal(n, c).
TProcStreamPtr SignalStream(int iChannels, std::function<float(uint64_t, int)> iSignal) {
    auto frame = std::make_shared<uint64_t>(0);
    return TProcStream::Create(cEffectRate, iChannels, [=](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f, ++*frame)
            for (int c = 0; c < iChannels; ++c)
                oBuffer[f * size_t(iChannels) + size_t(c)] = iSignal(*frame, c);
        return iFrames;
    });
}

std::vector<float> Read(const TSoundChannelPtr& iChannel, size_t iFrames) {
    std::vector<float> out(iFrames * size_t(iChannel->Info().Channels));
    EXPECT_EQ(iChannel->GetData(out.data(), iFrames), iFrames);
    return out;
}

// The share of the way an envelope of iMs moves in one frame.
double Step(double iMs) {
    return 1.0 - std::exp(-1.0 / (cEffectRate * iMs / 1000.0));
}

TEST(SoundEffect, VolumeScalesTheChannelsOfItsMaskOnceItHasABlock) {
    const auto stream = SignalStream(2, [](uint64_t, int) { return 0.8f; });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etVolume, 0);
    EXPECT_EQ(Read(stream, 4), std::vector<float>(8, 0.8f)); // no block yet: unchanged
    const uint32_t all[] = {cAll, F(0.5f)};
    effect->SetParameters(all, 2);
    EXPECT_EQ(Read(stream, 1), (std::vector<float>{0.4f, 0.4f}));
    const uint32_t second[] = {2, F(0.25f)};
    effect->SetParameters(second, 2);
    EXPECT_EQ(Read(stream, 1), (std::vector<float>{0.8f, 0.2f}));
    EXPECT_EQ(effect->Parameters(), (std::vector<uint32_t>{2, F(0.25f)}));
    EXPECT_EQ(effect->ParameterSets(), 2u);
    effect->Remove();
    EXPECT_EQ(Read(stream, 1), (std::vector<float>{0.8f, 0.8f}));
}

TEST(SoundEffect, RefusesUnknownTypesAndBlocksOfTheWrongLength) {
    const auto stream = SignalStream(2, [](uint64_t, int) { return 0.0f; });
    try {
        TSoundEffect::Set(stream, TEffectType(0x10001), 0);
        FAIL();
    } catch (const ESoundError& error) {
        EXPECT_EQ(error.Code(), TSoundError::seParameter);
    }
    const auto effect = TSoundEffect::Set(stream, TEffectType::etCompressor, 0);
    const uint32_t words[] = {F(1), F(1), F(1)};
    EXPECT_THROW(effect->SetParameters(words, 3), ESoundError);
    EXPECT_EQ(effect->ParameterSets(), 0u);
}

TEST(SoundEffect, ChannelMixSumsTheInputsOfEachOutputsMask) {
    const auto stream = SignalStream(4, [](uint64_t, int c) { return float(c + 1); });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etChannelMix, 0);
    std::vector<uint32_t> masks(30);
    masks[0] = 1;
    masks[1] = 1 | 2;
    masks[2] = 0;
    masks[3] = 8 | 4 | 1;
    effect->SetParameters(masks.data(), masks.size());
    EXPECT_EQ(Read(stream, 1), (std::vector<float>{1, 3, 0, 8}));
}

TEST(SoundEffect, CompressorFollowsItsEnvelopeAboveTheThreshold) {
    // Full scale on the left and half of it on the right, from silence: the attack; after
    // 3000 frames a quarter of it, which is below the threshold: the release.
    const auto level = [](uint64_t n) { return n < 3000 ? 1.0 : 0.25; };
    const auto stream =
        SignalStream(2, [&](uint64_t n, int c) { return float(level(n) * (c == 0 ? 1 : 0.5)); });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etCompressor, 0);
    const uint32_t words[] = {F(0.5f), F(10), F(50), cAll};
    effect->SetParameters(words, 4);
    const std::vector<float> out = Read(stream, 8000);
    std::vector<double> peaks;
    for (uint64_t n = 0; n < 8000; ++n)
        peaks.push_back(level(n));
    const std::vector<double> gains = CompressorGains(
        peaks, cEffectRate, 10, 50, [](double iEnvelope) { return iEnvelope > 0.5 ? 0.5 / iEnvelope : 1.0; });
    for (size_t n = 0; n < 8000; ++n) {
        ASSERT_NEAR(out[2 * n], level(n) * gains[n], 1e-5) << n;
        ASSERT_NEAR(out[2 * n + 1], 0.5 * level(n) * gains[n], 1e-5) << n;
    }
    // At a block's end the envelope is where a follower frame by frame is: 1 - 1/e of the way
    // after the attack time (441 frames), the threshold held once it has settled.
    EXPECT_NEAR(out[2 * 447], 0.5 / (1 - std::pow(1 - Step(10), 448)), 1e-5);
    EXPECT_NEAR(out[2 * 2999], 0.5, 1e-3);
    // Released: the gain comes back to 1 within a few release times.
    EXPECT_NEAR(out[2 * 7999], 0.25, 1e-3);
}

TEST(SoundEffect, CompressorGainGlidesAcrossEachBlock) {
    // A step from a tenth to full scale with no attack time at all: the envelope jumps in one
    // block, and the gain reaches the threshold at that block's end in equal small steps, with
    // no click where it starts or where the next block begins.
    const auto stream = SignalStream(1, [](uint64_t n, int) { return n < 1000 ? 0.1f : 1.0f; });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etCompressor, 0);
    const uint32_t words[] = {F(0.5f), F(0), F(100), cAll};
    effect->SetParameters(words, 4);
    const std::vector<float> out = Read(stream, 2000);
    const size_t blockEnd = 1000 / 32 * 32 + 31; // the block that holds the step
    EXPECT_NEAR(out[blockEnd], 0.5, 1e-6);
    for (size_t n = 1001; n < 2000; ++n)
        ASSERT_LE(std::fabs(out[n] - out[n - 1]), 0.5 / 32 + 1e-6) << n;
    for (size_t n = blockEnd; n < 2000; ++n)
        ASSERT_NEAR(out[n], 0.5, 1e-6) << n;
}

TEST(SoundEffect, AdvancedCompressorReducesByItsRatioAndAddsItsGain) {
    // Full scale, then a quarter of it: the envelope rises with the attack, falls with the release.
    const auto level = [](uint64_t n) { return n < 1000 ? 1.0 : 0.25; };
    const auto stream = SignalStream(1, [&](uint64_t n, int) { return float(level(n)); });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etCompressor2, 0);
    const uint32_t words[] = {F(6), F(-12), F(4), F(5), F(100), cAll};
    effect->SetParameters(words, 6);
    const std::vector<float> out = Read(stream, 3000);
    std::vector<double> peaks;
    for (uint64_t n = 0; n < 3000; ++n)
        peaks.push_back(level(n));
    const std::vector<double> gains = CompressorGains(peaks, cEffectRate, 5, 100, [](double iEnvelope) {
        const double over = iEnvelope > 1e-10 ? 20 * std::log10(iEnvelope) + 12 : -188;
        return std::pow(10.0, (6 + (over > 0 ? over * (0.25 - 1) : 0)) / 20);
    });
    for (size_t n = 0; n < 3000; ++n)
        ASSERT_NEAR(out[n], level(n) * gains[n], 1e-5) << n;
    // The make-up gain holds from the first frame: the first block does not glide up to it.
    EXPECT_NEAR(out[0], std::pow(10.0, 6.0 / 20), 1e-5);
    // Settled at full scale: 12 dB over, 9 dB off, 6 dB on.
    EXPECT_NEAR(out[999], std::pow(10.0, -3.0 / 20), 0.01);
}

TEST(SoundEffect, DynamicAmplificationRisesTowardsTheTargetAndHoldsAfterALimit) {
    // Quiet at 0.1 for a second, then a peak of 0.4, then 0.1 again.
    const auto stream =
        SignalStream(2, [](uint64_t n, int) { return n >= 44100 && n < 44110 ? 0.4f : 0.1f; });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etDynamicAmp, 0);
    const uint32_t words[] = {F(0.5f), F(0.01f), F(0.01f), F(1), F(0.1f), cAll};
    effect->SetParameters(words, 6);
    const std::vector<float> out = Read(stream, 2 * 44100);
    const double k = 1 - std::pow(0.99, 100.0 / cEffectRate);
    double gain = 1;
    size_t hold = 0;
    for (size_t n = 0; n < 2 * 44100; ++n) {
        const double input = n >= 44100 && n < 44110 ? 0.4 : 0.1;
        if (input * gain > 0.5) {
            gain = 0.5 / input;
            hold = 4410;
        } else if (hold > 0) {
            --hold;
        } else {
            gain += (0.5 / input - gain) * k;
        }
        ASSERT_NEAR(out[2 * n], input * gain, 1e-4) << n;
    }
    // After a second the gain has come from 1 most of the way up: 5 - 4 x 0.99^100.
    EXPECT_NEAR(out[2 * 44099] / 0.1, 5 - 4 * std::pow(0.99, 100.0), 1e-3);
    // The peak was held at the target, and the gain after it for the delay.
    EXPECT_NEAR(out[2 * 44100], 0.5, 1e-6);
    EXPECT_NEAR(out[2 * (44110 + 4000)], 0.125, 1e-6);
}

TEST(SoundEffect, EchoAddsTheDelayedInputToTheDryOne) {
    const auto stream =
        SignalStream(2, [](uint64_t n, int c) { return n == 0 ? (c == 0 ? 1.0f : -1.0f) : 0.0f; });
    const auto effect = TSoundEffect::Set(stream, TEffectType::etEcho, 0);
    const uint32_t words[] = {F(0.5f), F(0.25f), F(0.01f), cAll};
    effect->SetParameters(words, 4);
    const std::vector<float> out = Read(stream, 1000);
    for (size_t n = 0; n < 1000; ++n) {
        const float expected = n == 0 ? 0.5f : n == 441 ? 0.25f : 0.0f;
        ASSERT_EQ(out[2 * n], expected) << n;
        ASSERT_EQ(out[2 * n + 1], -expected) << n;
    }
    // A delay beyond the longest one is held at it: the line is made, not the stored length.
    const uint32_t longer[] = {F(0), F(1), F(1000), cAll};
    effect->SetParameters(longer, 4);
    EXPECT_EQ(Read(stream, 1)[0], 0.0f);
}

} // namespace
