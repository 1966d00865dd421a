/*
 * Measures peak levels in two ways. The meter effect gathers peaks sample by sample on the
 * rendering thread and publishes them through atomics once per window, where GetLevels picks them
 * up. GetChannelLevels needs no installed meter: it asks the mixer or the channel directly and
 * folds the result to stereo.
 */
#include "modules/BassAudio/Analysis/BassLevelMeter.h"

#include "Classes/Audio/FaderLaw.h"

#include <algorithm>
#include <cmath>

TLevelArray TBassLevelData::GetLevels() const {
    TLevelArray levels(ChannelCount);
    // Each level is loaded by itself, so one result can mix channels of two neighbouring windows.
    for (std::uint32_t c = 0; c < ChannelCount; ++c)
        levels[c] = Levels[c].load(std::memory_order_relaxed);
    return levels;
}

void SetupLevelMeter(const TSoundChannelPtr& iChannel, const TBassLevelDataPtr& ioData, int iPriority) {
    const TChannelInfo& info = iChannel->Info();
    TBassLevelData& data = *ioData;
    data.ChannelCount = std::uint32_t(std::clamp(info.Channels, 0, cMaxChannels));
    // At 44100 Hz a window has 441 frames; the minimum of 1 covers rates below 100.
    data.WindowSize = std::max(1, info.SampleRate / 100);
    for (auto& level : data.Levels)
        level.store(0.0f, std::memory_order_relaxed);
    data.TempLevels.fill(0.0f);
    data.CurSample = 0;
    data.NextChannel = 0;
    // Installed last, because the rendering thread may run the effect as soon as it is set.
    data.DSP = iChannel->SetDsp(
        [ioData](float* ioBuffer, size_t iFrames, int iChannels) {
            LevelMeterDSP(*ioData, ioBuffer, iFrames * size_t(iChannels));
        },
        iPriority);
}

void LevelMeterDSP(TBassLevelData& ioData, const float* iSamples, std::size_t iCount) noexcept {
    if (ioData.ChannelCount == 0)
        return;
    for (std::size_t i = 0; i < iCount; ++i) {
        float& peak = ioData.TempLevels[size_t(ioData.NextChannel)];
        peak = std::max(peak, std::fabs(iSamples[i]));
        // NextChannel and CurSample carry over between calls, so a window can span several blocks.
        if (std::uint32_t(++ioData.NextChannel) < ioData.ChannelCount)
            continue;
        ioData.NextChannel = 0;
        if (++ioData.CurSample < ioData.WindowSize)
            continue;
        ioData.CurSample = 0;
        for (std::uint32_t c = 0; c < ioData.ChannelCount; ++c) {
            ioData.Levels[c].store(ioData.TempLevels[c], std::memory_order_relaxed);
            ioData.TempLevels[c] = 0.0f;
        }
    }
}

bool GetChannelLevels(const TSoundChannelPtr& iChannel, const TMixerStreamPtr& iMixer, TLevelArray& oLevels,
                      float iVolume) {
    std::array<float, cMaxChannels> channels{};
    const int count =
        iMixer ? iMixer->SourceLevels(iChannel, channels.data()) : iChannel->Levels(channels.data());
    if (count <= 0)
        return false;
    float left = 0, right = 0;
    for (int c = 0; c < count; ++c) {
        float& side = c % 2 == 0 ? left : right;
        side = std::max(side, channels[size_t(c)]);
    }
    if (count == 1)
        right = left;
    const float factor = DBToLinear(iVolume);
    // Each side is limited before scaling: a peak of 1.4 with factor 0.5 gives 0.5, not 0.7.
    oLevels = {factor * std::min(left, 1.0f), factor * std::min(right, 1.0f)};
    return true;
}
