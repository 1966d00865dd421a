#pragma once

#include "Classes/Interfaces/Audio/LevelArray.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// One peak level meter that runs as an effect of a channel. The effect, on the rendering
// thread, is the only writer; it never allocates or locks, so its arrays have a fixed size
// and the finished levels are atomic for readers on other threads.
struct TBassLevelData {
    std::uint32_t ChannelCount = 0;
    // The peaks of the last complete window, one per channel.
    std::array<std::atomic<float>, cMaxChannels> Levels{};
    // The running peaks of the current window.
    std::array<float, cMaxChannels> TempLevels{};
    // Frames in one window: a hundredth of a second.
    int WindowSize = 0;
    int CurSample = 0;
    int NextChannel = 0;
    TDspId DSP = 0;

    // The finished levels, ChannelCount values.
    TLevelArray GetLevels() const;
};
using TBassLevelDataPtr = std::shared_ptr<TBassLevelData>;

// Prepares ioData for iChannel and installs the meter on it at iPriority (ioData->DSP). The
// effect holds ioData until it has been removed from the channel (RemoveDsp) and the
// renderer has let go of it.
void SetupLevelMeter(const TSoundChannelPtr& iChannel, const TBassLevelDataPtr& ioData, int iPriority);
// The meter's work on iCount interleaved samples: each window of WindowSize frames
// publishes the absolute peak of each channel. The samples pass unchanged.
void LevelMeterDSP(TBassLevelData& ioData, const float* iSamples, std::size_t iCount) noexcept;

// The current left and right levels of iChannel, scaled by the factor of iVolume (dB): as
// mixed by iMixer, of which it is a source, or as the channel rendered them when iMixer is
// none. The left level is the peak of the odd-numbered channels (1, 3, ...), the right one
// that of the even-numbered ones (a mono channel gives its level to both), each at most 1.
// False, and oLevels unchanged, when the mixer does not play the channel.
bool GetChannelLevels(const TSoundChannelPtr& iChannel, const TMixerStreamPtr& iMixer, TLevelArray& oLevels,
                      float iVolume);
