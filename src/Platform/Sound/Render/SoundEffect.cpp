#include "Platform/Sound/Render/SoundEffect.h"

#include "Platform/Sound/Render/SamplePeak.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr size_t cMixMasks = 30;
constexpr uint32_t cAllChannels = 0xFFFFFFFFu;

float WordFloat(uint32_t iWord) {
    return std::bit_cast<float>(iWord);
}

bool Selected(uint32_t iMask, int iChannel) {
    return iMask == cAllChannels || (iChannel < 32 && (iMask & (1u << iChannel)) != 0);
}

// The compressors follow their envelope a block of frames at a time: one step a block, as far
// as the frame by frame follower would go with the block's peak held over it, and the gain
// moves in a straight line from the last block's value to this one's across its frames, so
// it never jumps at a block's edge. 32 frames are 0.73 ms at 44.1 kHz: well inside the
// shortest attack anyone sets, and the envelope's chain of dependent steps, which no
// processor can run in parallel, is 32 times shorter than one a frame.
constexpr size_t cBlockFrames = 32;

// The share of the way to the peak that the envelope moves in 0 .. cBlockFrames frames.
std::array<float, cBlockFrames + 1> EnvelopeSteps(double iMilliseconds, int iSampleRate) {
    std::array<float, cBlockFrames + 1> steps{};
    const double frames = iMilliseconds / 1000.0 * iSampleRate;
    for (size_t n = 1; n <= cBlockFrames; ++n)
        steps[n] = frames <= 0 ? 1.0f : float(1.0 - std::exp(-double(n) / frames));
    return steps;
}

// The loops over a whole pass's samples, in a second copy for processors with 256-bit
// vectors that the loader picks once: twice the samples a step, and the same sums (no fused
// multiply-adds, so every sample comes out as the 128-bit copy makes it).
// Not under the sanitizers: the loader runs the picking function before their runtime is set
// up, and the instrumented picker crashes the program before main.
#if defined(__x86_64__) && defined(__has_attribute) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#if __has_attribute(target_clones)
#define ONDALIS_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ONDALIS_WIDE_VECTORS
#define ONDALIS_WIDE_VECTORS
#endif

ONDALIS_WIDE_VECTORS void ScaleAll(float* ioSamples, size_t iCount, float iGain) {
    for (size_t i = 0; i < iCount; ++i)
        ioSamples[i] *= iGain;
}

// The largest magnitude of each of iBlocks blocks of iBlockSamples samples.
ONDALIS_WIDE_VECTORS void BlockPeaks(const float* __restrict iSamples, size_t iBlockSamples, size_t iBlocks,
                                     float* __restrict oPeaks) {
    for (size_t b = 0; b < iBlocks; ++b)
        oPeaks[b] = SamplePeak(iSamples + b * iBlockSamples, iBlockSamples);
}

// Block b of iBlocks blocks of iBlockSamples samples goes from gain iGains[b] to iGains[b + 1]:
// each sample takes iGains[b] + the change x its share of the ramp.
ONDALIS_WIDE_VECTORS void RampBlocks(float* __restrict ioSamples, const float* __restrict iRamp,
                                     size_t iBlockSamples, size_t iBlocks, const float* __restrict iGains) {
    for (size_t b = 0; b < iBlocks; ++b) {
        float* block = ioSamples + b * iBlockSamples;
        const float last = iGains[b];
        const float change = iGains[b + 1] - last;
        for (size_t i = 0; i < iBlockSamples; ++i)
            block[i] *= last + change * iRamp[i];
    }
}

// Each sample becomes dry x itself + wet x the delayed one, which it replaces in the line.
ONDALIS_WIDE_VECTORS void EchoRun(float* __restrict ioSamples, float* __restrict ioDelayed, size_t iCount,
                                  float iDry, float iWet) {
    for (size_t i = 0; i < iCount; ++i) {
        const float input = ioSamples[i];
        ioSamples[i] = iDry * input + iWet * ioDelayed[i];
        ioDelayed[i] = input;
    }
}

} // namespace

struct TSoundEffect::TState {
    // One echo's delay line; made on the control side, zeroed, never resized.
    struct TLine {
        std::unique_ptr<float[]> Samples;
        size_t Frames = 0;
        uint32_t Sequence = 0; // the block with which it became the effect's line
    };

    TEffectType Type = TEffectType::etVolume;
    int SampleRate = 44100;
    int Channels = 2;
    size_t WordCount = 0;

    // The handover: a sequence that is odd while the control side writes the words.
    std::atomic<uint32_t> Sequence{0};
    std::array<std::atomic<uint32_t>, cMaxWords> Words{};
    // The last sequence that the renderer took: older delay lines may then go.
    std::atomic<uint32_t> Taken{0};
    std::atomic<TLine*> Line{nullptr};
    std::vector<std::unique_ptr<TLine>> Lines; // control side

    // Rendering side.
    uint32_t Seen = 0;
    bool Configured = false;
    std::array<uint32_t, cMaxWords> Active{};
    float Envelope = 0;
    // The compressors: their steps for blocks of each length, the gain at the end of the
    // last block, and the share of a block's gain change that each sample of a whole block
    // takes (frame f of the block: (f + 1) / cBlockFrames), made on the control side.
    std::array<float, cBlockFrames + 1> AttackSteps{}, ReleaseSteps{};
    float BlockGain = 1;
    bool BlockGainSet = false; // the first block starts at its own gain, changes glide
    std::unique_ptr<float[]> Ramp;
    double Gain = 1;
    uint64_t Hold = 0;
    double AgcStep = 0;
    TLine* CurrentLine = nullptr;
    size_t LineAt = 0;

    void TakeParameters() {
        const uint32_t sequence = Sequence.load(std::memory_order_acquire);
        if (sequence == Seen || (sequence & 1u) != 0)
            return;
        std::array<uint32_t, cMaxWords> words{};
        // A word of a newer block, read here, was stored after its odd sequence (release):
        // the sequence read again below is then seen changed.
        for (size_t i = 0; i < WordCount; ++i)
            words[i] = Words[i].load(std::memory_order_acquire);
        if (Sequence.load(std::memory_order_relaxed) != sequence)
            return; // being written: the next pass takes it
        Active = words;
        Seen = sequence;
        Configure();
        Configured = true;
        Taken.store(sequence, std::memory_order_release);
    }

    void Configure() {
        switch (Type) {
        case TEffectType::etCompressor:
            AttackSteps = EnvelopeSteps(WordFloat(Active[1]), SampleRate);
            ReleaseSteps = EnvelopeSteps(WordFloat(Active[2]), SampleRate);
            break;
        case TEffectType::etCompressor2:
            AttackSteps = EnvelopeSteps(WordFloat(Active[3]), SampleRate);
            ReleaseSteps = EnvelopeSteps(WordFloat(Active[4]), SampleRate);
            break;
        case TEffectType::etDynamicAmp: {
            Gain = WordFloat(Active[3]);
            Hold = 0;
            const double rate = std::clamp(double(WordFloat(Active[2])), 0.0, 1.0);
            AgcStep = 1.0 - std::pow(1.0 - rate, 100.0 / SampleRate);
            break;
        }
        case TEffectType::etEcho: {
            TLine* line = Line.load(std::memory_order_acquire);
            if (line != CurrentLine) {
                CurrentLine = line;
                LineAt = 0;
            }
            break;
        }
        default:
            break;
        }
    }

    static void Scale(float* ioFrame, int iChannels, uint32_t iMask, float iGain) {
        const float gain = iGain;
        if (iMask == cAllChannels) {
            for (int c = 0; c < iChannels; ++c)
                ioFrame[c] *= gain;
            return;
        }
        for (int c = 0; c < iChannels; ++c)
            if (Selected(iMask, c))
                ioFrame[c] *= gain;
    }

    float FramePeak(const float* iFrame, int iChannels, uint32_t iMask) const {
        float peak = 0;
        if (iMask == cAllChannels) {
            for (int c = 0; c < iChannels; ++c)
                peak = std::max(peak, std::fabs(iFrame[c]));
            return peak;
        }
        for (int c = 0; c < iChannels; ++c)
            if (Selected(iMask, c))
                peak = std::max(peak, std::fabs(iFrame[c]));
        return peak;
    }

    // The echo on every channel: the line runs in step with the samples, in stretches up to
    // its wrap, which the compiler can vectorise.
    void EchoAll(float* ioBuffer, size_t iFrames, float iDry, float iWet) {
        TLine* line = CurrentLine;
        const size_t channels = size_t(Channels);
        size_t done = 0;
        while (done < iFrames) {
            const size_t frames = std::min(iFrames - done, line->Frames - LineAt);
            EchoRun(ioBuffer + done * channels, line->Samples.get() + LineAt * channels, frames * channels,
                    iDry, iWet);
            done += frames;
            LineAt += frames;
            if (LineAt == line->Frames)
                LineAt = 0;
        }
    }

    // A compressor over iFrames frames, block by block; iGainOf gives the gain for an
    // envelope. The envelope and the gains are kept in locals: as members they could alias
    // the samples, and every store to a sample would make the compiler reload them.
    template <class TGainOf>
    void Compress(float* ioBuffer, size_t iFrames, int iChannels, uint32_t iMask, const TGainOf& iGainOf) {
        const size_t channels = size_t(iChannels);
        const bool all = iMask == cAllChannels;
        const float* ramp = all && iChannels == Channels ? Ramp.get() : nullptr;
        float envelope = Envelope;
        float last = BlockGainSet ? BlockGain : iGainOf(envelope);
        BlockGainSet = true;
        size_t done = 0;
        if (ramp) {
            // Whole blocks a run at a time, in three loops: the peaks, which do not depend on
            // each other, then the envelope's steps, then the gains' ramps, so that the
            // envelope's chain of dependent steps holds up nothing else.
            constexpr size_t cRunBlocks = 16;
            std::array<float, cRunBlocks> peaks{};
            std::array<float, cRunBlocks + 1> gains{};
            const size_t blockSamples = cBlockFrames * channels;
            while (iFrames - done >= cBlockFrames) {
                const size_t blocks = std::min(cRunBlocks, (iFrames - done) / cBlockFrames);
                float* run = ioBuffer + done * channels;
                BlockPeaks(run, blockSamples, blocks, peaks.data());
                gains[0] = last;
                for (size_t b = 0; b < blocks; ++b) {
                    const float peak = peaks[b];
                    envelope += (peak - envelope) *
                                (peak > envelope ? AttackSteps[cBlockFrames] : ReleaseSteps[cBlockFrames]);
                    gains[b + 1] = iGainOf(envelope);
                }
                RampBlocks(run, ramp, blockSamples, blocks, gains.data());
                last = gains[blocks];
                done += blocks * cBlockFrames;
            }
        }
        while (done < iFrames) {
            const size_t frames = std::min(cBlockFrames, iFrames - done);
            float* block = ioBuffer + done * channels;
            float peak = 0;
            if (all) {
                peak = SamplePeak(block, frames * channels);
            } else {
                for (size_t f = 0; f < frames; ++f)
                    peak = std::max(peak, FramePeak(block + f * channels, iChannels, iMask));
            }
            envelope += (peak - envelope) * (peak > envelope ? AttackSteps[frames] : ReleaseSteps[frames]);
            const float gain = iGainOf(envelope);
            const float step = (gain - last) / float(frames);
            for (size_t f = 0; f < frames; ++f)
                Scale(block + f * channels, iChannels, iMask, last + step * float(f + 1));
            last = gain;
            done += frames;
        }
        Envelope = envelope;
        BlockGain = last;
    }

    void Process(float* ioBuffer, size_t iFrames, int iChannels) {
        TakeParameters();
        if (!Configured)
            return;
        switch (Type) {
        case TEffectType::etVolume: {
            const float gain = WordFloat(Active[1]);
            if (gain == 1.0f)
                break; // 0 dB, where an amplification usually sits: every sample stays as it is
            if (Active[0] == cAllChannels) {
                ScaleAll(ioBuffer, iFrames * size_t(iChannels), gain);
                break;
            }
            for (size_t f = 0; f < iFrames; ++f)
                Scale(ioBuffer + f * size_t(iChannels), iChannels, Active[0], gain);
            break;
        }
        case TEffectType::etChannelMix: {
            const int outputs = std::min(iChannels, int(cMixMasks));
            for (size_t f = 0; f < iFrames; ++f) {
                float* frame = ioBuffer + f * size_t(iChannels);
                std::array<float, cMaxChannels> input{};
                std::copy(frame, frame + std::min(iChannels, cMaxChannels), input.begin());
                for (int k = 0; k < outputs; ++k) {
                    float sum = 0;
                    for (int n = 0; n < iChannels && n < 32; ++n)
                        if ((Active[size_t(k)] & (1u << n)) != 0)
                            sum += input[size_t(n)];
                    frame[k] = sum;
                }
            }
            break;
        }
        case TEffectType::etCompressor: {
            const float threshold = WordFloat(Active[0]);
            Compress(ioBuffer, iFrames, iChannels, Active[3], [threshold](float iEnvelope) {
                return iEnvelope > threshold ? threshold / iEnvelope : 1.0f;
            });
            break;
        }
        case TEffectType::etCompressor2: {
            const double gain = WordFloat(Active[0]);
            const double threshold = WordFloat(Active[1]);
            const double ratio = std::max(1.0, double(WordFloat(Active[2])));
            Compress(ioBuffer, iFrames, iChannels, Active[5], [=](float iEnvelope) {
                const double level = iEnvelope > 1e-10f ? 20.0 * std::log10(iEnvelope) : -200.0;
                const double over = level - threshold;
                const double reduction = over > 0 ? over * (1.0 / ratio - 1.0) : 0.0;
                return float(std::pow(10.0, (gain + reduction) / 20.0));
            });
            break;
        }
        case TEffectType::etDynamicAmp: {
            const double target = WordFloat(Active[0]);
            const double quiet = WordFloat(Active[1]);
            const double delay = std::max(0.0, double(WordFloat(Active[4])));
            const auto holdFrames = uint64_t(delay * SampleRate);
            for (size_t f = 0; f < iFrames; ++f) {
                float* frame = ioBuffer + f * size_t(iChannels);
                const double peak = FramePeak(frame, iChannels, Active[5]);
                if (peak * Gain > target && peak > 0) {
                    Gain = target / peak;
                    Hold = holdFrames;
                } else if (Hold > 0) {
                    --Hold;
                } else if (peak >= quiet && peak > 0) {
                    Gain += (target / peak - Gain) * AgcStep;
                }
                Scale(frame, iChannels, Active[5], float(Gain));
            }
            break;
        }
        case TEffectType::etEcho: {
            const double dry = WordFloat(Active[0]);
            const double wet = WordFloat(Active[1]);
            const uint32_t mask = Active[3];
            TLine* line = CurrentLine;
            if (mask == cAllChannels && iChannels == Channels && line && line->Frames > 0) {
                EchoAll(ioBuffer, iFrames, float(dry), float(wet));
                break;
            }
            for (size_t f = 0; f < iFrames; ++f) {
                float* frame = ioBuffer + f * size_t(iChannels);
                float* delayed =
                    line && line->Frames > 0 ? line->Samples.get() + LineAt * size_t(Channels) : nullptr;
                for (int c = 0; c < iChannels; ++c) {
                    if (!Selected(mask, c))
                        continue;
                    const float input = frame[c];
                    float past = input;
                    if (delayed && c < Channels) {
                        past = delayed[c];
                        delayed[c] = input;
                    }
                    frame[c] = float(dry * input + wet * past);
                }
                if (delayed && ++LineAt == line->Frames)
                    LineAt = 0;
            }
            break;
        }
        }
    }
};

size_t TSoundEffect::WordCount(TEffectType iType) {
    switch (iType) {
    case TEffectType::etVolume:
        return 2;
    case TEffectType::etChannelMix:
        return cMixMasks;
    case TEffectType::etDynamicAmp:
    case TEffectType::etCompressor2:
        return 6;
    case TEffectType::etEcho:
    case TEffectType::etCompressor:
        return 4;
    }
    return 0;
}

TSoundEffect::TSoundEffect(TSoundChannelPtr iChannel, TEffectType iType)
    : fChannel(std::move(iChannel)), fType(iType), fState(std::make_shared<TState>()) {
    fState->Type = iType;
    fState->SampleRate = fChannel->Info().SampleRate;
    fState->Channels = std::max(1, fChannel->Info().Channels);
    fState->WordCount = WordCount(iType);
    if (iType == TEffectType::etCompressor || iType == TEffectType::etCompressor2) {
        const auto channels = size_t(fState->Channels);
        fState->Ramp.reset(new float[cBlockFrames * channels]);
        for (size_t i = 0; i < cBlockFrames * channels; ++i) {
            const size_t frame = i / channels;
            fState->Ramp[i] = float(frame + 1) / float(cBlockFrames);
        }
    }
}

TSoundEffectPtr TSoundEffect::Set(const TSoundChannelPtr& iChannel, TEffectType iType, int iPriority) {
    if (!iChannel)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("SetFX: no channel"));
    if (WordCount(iType) == 0)
        throw ESoundError(TSoundError::seParameter,
                          QStringLiteral("SetFX: unknown effect type 0x%1").arg(uint32_t(iType), 0, 16));
    TSoundEffectPtr effect(new TSoundEffect(iChannel, iType));
    std::shared_ptr<TState> state = effect->fState;
    effect->fId = iChannel->SetDsp([state](float* ioBuffer, size_t iFrames,
                                           int iChannels) { state->Process(ioBuffer, iFrames, iChannels); },
                                   iPriority);
    return effect;
}

TSoundEffect::~TSoundEffect() {
    Remove();
}

void TSoundEffect::Remove() {
    std::lock_guard lock(fMutex);
    if (fId == 0)
        return;
    fChannel->RemoveDsp(fId);
    fId = 0;
}

void TSoundEffect::SetParameters(const uint32_t* iWords, size_t iCount) {
    if (iCount != fState->WordCount)
        throw ESoundError(TSoundError::seParameter,
                          QStringLiteral("FXSetParameters: %1 words for an effect of %2")
                              .arg(iCount)
                              .arg(fState->WordCount));
    std::lock_guard lock(fMutex);
    TState& state = *fState;
    const uint32_t sequence = state.Sequence.load(std::memory_order_relaxed);
    if (fType == TEffectType::etEcho) {
        const double seconds = std::clamp(double(WordFloat(iWords[2])), 0.0, cMaxEchoSeconds);
        const auto frames = size_t(std::llround(seconds * state.SampleRate));
        TState::TLine* current = state.Line.load(std::memory_order_relaxed);
        if (!current || current->Frames != frames) {
            auto line = std::make_unique<TState::TLine>();
            line->Frames = frames;
            line->Samples.reset(new float[std::max<size_t>(frames, 1) * size_t(state.Channels)]());
            line->Sequence = sequence + 2;
            state.Line.store(line.get(), std::memory_order_release);
            state.Lines.push_back(std::move(line));
        }
        // The renderer uses the newest line of a block it took, or a newer one: the older go.
        const uint32_t taken = state.Taken.load(std::memory_order_acquire);
        size_t keepFrom = 0;
        for (size_t i = 0; i < state.Lines.size(); ++i)
            if (state.Lines[i]->Sequence <= taken)
                keepFrom = i;
        state.Lines.erase(state.Lines.begin(), state.Lines.begin() + ptrdiff_t(keepFrom));
    }
    state.Sequence.store(sequence + 1, std::memory_order_relaxed);
    for (size_t i = 0; i < iCount; ++i)
        state.Words[i].store(iWords[i], std::memory_order_release);
    state.Sequence.store(sequence + 2, std::memory_order_release);
    fParameters.assign(iWords, iWords + iCount);
    ++fSets;
}

std::vector<uint32_t> TSoundEffect::Parameters() const {
    std::lock_guard lock(fMutex);
    return fParameters;
}

uint64_t TSoundEffect::ParameterSets() const {
    std::lock_guard lock(fMutex);
    return fSets;
}
