#include "modules/BassAudio/Analysis/PeakAccumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The peaks as the analysis has always defined them, one sample at a time.
std::vector<float> PeaksSampleBySample(const std::vector<float>& iSamples, double iPerPeak, int iCapacity) {
    std::vector<float> peaks(size_t(iCapacity), -1.0f);
    int done = 0;
    float maximum = 0;
    double count = 0;
    for (size_t s = 0; s < iSamples.size() && done < iCapacity; ++s) {
        const float x = std::fabs(iSamples[s]);
        maximum = std::max(maximum, x);
        count += 1;
        while (count >= iPerPeak && done < iCapacity) {
            peaks[size_t(done++)] = maximum;
            maximum = count != iPerPeak ? x : 0;
            count -= iPerPeak;
        }
    }
    if (count > 0 && done < iCapacity)
        peaks[size_t(done)] = maximum;
    return peaks;
}

} // namespace

// Whole and fractional peak lengths, shorter and longer than a sample, fed in blocks of any
// size: every peak, the straddling samples' and the last partial one's included, is the one
// the sample-by-sample definition gives.
TEST(PeakAccumulator, GivesThePeaksOfTheSampleBySampleDefinitionWhateverTheBlocks) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(-1.0f, 1.0f);
    std::vector<float> samples(100003);
    for (float& sample : samples)
        sample = level(random);
    // A loud sample right at a peak's end and right after it.
    samples[3999] = 5.0f;
    samples[4000] = -6.0f;
    for (const double perPeak : {0.4, 1.0, 2.5, 3.7, 100.0, 1000.25, 4096.0 / 3}) {
        for (const size_t block : {size_t(1), size_t(7), size_t(4096), samples.size()}) {
            SCOPED_TRACE(testing::Message() << "per peak " << perPeak << ", blocks of " << block);
            const int capacity = int(std::min(4096.0, std::ceil(double(samples.size()) / perPeak)));
            std::vector<float> peaks(size_t(capacity), -1.0f);
            TPeakAccumulator accumulator(perPeak, peaks.data(), capacity);
            for (size_t s = 0; s < samples.size() && !accumulator.IsFull(); s += block)
                accumulator.Add(samples.data() + s, std::min(block, samples.size() - s));
            accumulator.Finish();
            EXPECT_EQ(peaks, PeaksSampleBySample(samples, perPeak, capacity));
        }
    }
}
