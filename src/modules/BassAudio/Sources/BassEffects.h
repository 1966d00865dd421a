#pragma once

#include "Platform/Sound/Render/MixerStream.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The small effects that sources put on their channels. Each runs on the rendering thread:
// what it needs is made when the effect is made, and it never allocates or locks.

// Multiplies every sample by the gain, which may change while the effect runs.
TDspProc GainEffect(std::shared_ptr<std::atomic<float>> iGain);

// A volume envelope that follows the position of iChannel, the channel it is set on: at
// each frame the gain of the nodes (positions in frames of the channel), linear between
// them, that of the first node before it and that of the last after it.
TDspProc VolumeEnvelopeEffect(const TSoundChannel* iChannel, std::vector<TEnvelopeNode> iNodes);

// Delays a channel of iChannels channels by iFrames frames (silence at first).
TDspProc DelayEffect(int iChannels, std::uint64_t iFrames);
