/*
 * Builds the sample callbacks that sources attach to their channels: a variable gain, a gain curve
 * over position, and a fixed delay. Each factory prepares its state up front and captures it in
 * the returned function, which then changes interleaved samples in place.
 */
#include "modules/BassAudio/Sources/BassEffects.h"

#include <algorithm>

TDspProc GainEffect(std::shared_ptr<std::atomic<float>> iGain) {
    return [gain = std::move(iGain)](float* ioBuffer, size_t iFrames, int iChannels) {
        // Read once per block, so a new gain applies from the next block on.
        const float factor = gain->load(std::memory_order_relaxed);
        if (factor == 1.0f)
            return;
        const size_t count = iFrames * size_t(iChannels);
        for (size_t i = 0; i < count; ++i)
            ioBuffer[i] *= factor;
    };
}

TDspProc VolumeEnvelopeEffect(const TSoundChannel* iChannel, std::vector<TEnvelopeNode> iNodes) {
    // Stable, so that of two nodes at one position the later in the list wins, giving a step.
    std::stable_sort(iNodes.begin(), iNodes.end(),
                     [](const TEnvelopeNode& a, const TEnvelopeNode& b) { return a.Position < b.Position; });
    // The channel is captured as a bare pointer and must outlive the effect.
    return [iChannel, nodes = std::move(iNodes)](float* ioBuffer, size_t iFrames, int iChannels) {
        if (nodes.empty())
            return;
        // Effects run before the position moves on: it is that of the first frame here.
        const std::uint64_t start = iChannel->Position();
        auto next = std::upper_bound(nodes.begin(), nodes.end(), start,
                                     [](std::uint64_t p, const TEnvelopeNode& n) { return p < n.Position; });
        for (size_t f = 0; f < iFrames; ++f) {
            const std::uint64_t position = start + f;
            while (next != nodes.end() && next->Position <= position)
                ++next;
            float gain;
            if (next == nodes.begin())
                gain = next->Value;
            else if (next == nodes.end())
                gain = nodes.back().Value;
            else {
                const TEnvelopeNode& a = *(next - 1);
                const TEnvelopeNode& b = *next;
                // Never divides by zero, as b lies beyond position and a does not. From 1.0 at
                // frame 0 to 0.5 at frame 100, frame 50 gets 0.75.
                gain = float(double(a.Value) + (double(b.Value) - double(a.Value)) *
                                                   double(position - a.Position) /
                                                   double(b.Position - a.Position));
            }
            float* frame = ioBuffer + f * size_t(iChannels);
            for (int c = 0; c < iChannels; ++c)
                frame[c] *= gain;
        }
    };
}

TDspProc DelayEffect(int iChannels, std::uint64_t iFrames) {
    struct TLine {
        std::vector<float> Samples;
        size_t At = 0;
    };
    auto line = std::make_shared<TLine>();
    line->Samples.assign(size_t(iFrames) * size_t(std::max(iChannels, 1)), 0.0f);
    return [line](float* ioBuffer, size_t iFrames, int iChannels) {
        std::vector<float>& samples = line->Samples;
        // A delay of zero frames has no line and passes the audio unchanged.
        if (samples.empty())
            return;
        const size_t count = iFrames * size_t(iChannels);
        for (size_t i = 0; i < count; ++i) {
            // The line is a ring: each sample trades places with the one stored a full round
            // earlier. Three frames of stereo make six slots.
            std::swap(ioBuffer[i], samples[line->At]);
            if (++line->At == samples.size())
                line->At = 0;
        }
    };
}
