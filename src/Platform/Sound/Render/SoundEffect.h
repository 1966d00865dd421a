#pragma once

#include "Platform/Sound/Render/SoundChannel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The library's parameterised effects, by their type numbers. Each takes a block of 32-bit
// words (floats unless said otherwise); a channel word is an integer mask of the channels
// the effect works on (bit n - 1 for channel n), -1 for all of them.
// etVolume      channel, gain (linear)
// etChannelMix  30 masks: output channel k takes the sum of the input channels of mask k
// etDynamicAmp  target (linear), quiet (linear), rate (0 .. 1), gain (linear), delay (s), channel
// etEcho        dry mix, wet mix, delay (s; at most cMaxEchoSeconds), channel
// etCompressor  threshold (linear), attack (ms), release (ms), channel
// etCompressor2 gain (dB), threshold (dB), ratio, attack (ms), release (ms), channel
enum class TEffectType : uint32_t {
    etVolume = 0x10003,
    etChannelMix = 0x10007,
    etDynamicAmp = 0x10008,
    etEcho = 0x1000C,
    etCompressor = 0x1000F,
    etCompressor2 = 0x10011,
};

class TSoundEffect;
using TSoundEffectPtr = std::shared_ptr<TSoundEffect>;

// One parameterised effect on a channel. Control threads set its parameter blocks; the
// rendering thread takes the newest complete block at the start of a pass without waiting
// (a block being written is taken in the next pass) and never allocates: what the effect
// needs is made on the control side. Until its first block the effect passes the audio
// unchanged.
//
// How the effects work:
// - the compressors follow an envelope of the loudest selected channel's absolute sample,
//   rising with the attack's and falling with the release's time constant, in blocks of 32
//   frames (fewer at the end of a pass): over a block of n frames whose peak is p,
//   env += (p - env) x (1 - exp(-n / (rate x ms / 1000))), which is where a frame by frame
//   follower would be after n frames of p. The gain for the new envelope is reached at the
//   block's last frame, in a straight line from the gain at the end of the block before;
// - the basic compressor's gain is threshold / env where env exceeds the threshold, else 1;
// - the advanced one's 10^((gain + min(0, (envdB - threshold) x (1 / ratio - 1))) / 20);
// - the dynamic amplification holds a gain that starts at its gain parameter; where
//   peak x gain would exceed the target the gain drops to target / peak at once and stays
//   for the delay; otherwise, while the peak is at least the quiet level, it moves a
//   fraction (the rate) of the way to target / peak every 10 ms;
// - the echo gives dry x input + wet x (the input delay seconds before).
class TSoundEffect {
public:
    static constexpr double cMaxEchoSeconds = 60.0;
    static constexpr size_t cMaxWords = 32;

    // Sets a new effect on iChannel at iPriority (TSoundChannel::SetDsp). ESoundError
    // seParameter for an unknown type, seFull when the channel's effects are full.
    static TSoundEffectPtr Set(const TSoundChannelPtr& iChannel, TEffectType iType, int iPriority);
    ~TSoundEffect();
    TSoundEffect(const TSoundEffect&) = delete;
    TSoundEffect& operator=(const TSoundEffect&) = delete;

    // Takes the effect off its channel; later calls do nothing.
    void Remove();
    TEffectType Type() const noexcept { return fType; }
    TDspId Id() const noexcept { return fId; }
    // The number of words of the type's block.
    static size_t WordCount(TEffectType iType);

    // ESoundError seParameter when iCount is not the type's word count.
    void SetParameters(const uint32_t* iWords, size_t iCount);
    // The last block set, and how many blocks were set.
    std::vector<uint32_t> Parameters() const;
    uint64_t ParameterSets() const;

    struct TState;

private:
    TSoundEffect(TSoundChannelPtr iChannel, TEffectType iType);

    const TSoundChannelPtr fChannel;
    const TEffectType fType;
    std::shared_ptr<TState> fState;
    TDspId fId = 0;
    mutable std::mutex fMutex; // control side only
    std::vector<uint32_t> fParameters;
    uint64_t fSets = 0;
};
