// A 256-frame pass of an output that plays a stereo tone, with a chain of three plug-ins
// (amplification, compressor, echo) on the output's mixer and without it, in the same run:
// the ratio of the two is the chain's cost, which should stay within 10 %.
//
// The floor, in the same iterations: the same three effects' math in a plain loop over the same
// 256-frame stereo buffers (a +6 dB gain; a compressor at -15 dB with a 10 ms attack and a 50 ms
// release, one envelope follower per channel; an echo of 2 s, dry 0 and wet 1, from a delay
// line), the least any chain that does this work must compute. "chain_cost_us" is what the
// chain adds to a pass (chained minus plain), "floor_pass_us" the plain loop's pass, and
// "ratio_to_floor" the first divided by the second. Five iterations: the min, median and max of
// each beside the means ("chained_pass_us_min", ...).
#include "BenchInstance.h"
#include "BenchRenderPasses.h"
#include "BenchSpread.h"

#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"
#include "Platform/Sound/Render/PushStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr size_t cPass = 256;
constexpr int cPasses = 2000;

TProcStreamPtr Tone() {
    auto phase = std::make_shared<double>(0);
    return TProcStream::Create(44100, 2, [phase](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f) {
            const auto v = float(0.5 * std::sin(*phase));
            *phase += 2 * M_PI * 440 / 44100;
            oBuffer[2 * f] = oBuffer[2 * f + 1] = v;
        }
        return iFrames;
    });
}

// The three effects' math in a plain loop, on buffers of its own: state kept between passes as
// a chain keeps it. Each pass starts from a copy of one block of the tone, so that the tone's
// making, which the plain render holds too, stays out of the floor.
class TPlainChain {
public:
    TPlainChain() {
        for (size_t f = 0; f < cPass; ++f)
            fTone[2 * f] = fTone[2 * f + 1] = float(0.5 * std::sin(2 * M_PI * 440 / 44100 * double(f)));
    }

    // Seconds that iPasses passes of the tone through the three effects take.
    double Passes(int iPasses) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iPasses; ++i)
            Pass();
        benchmark::DoNotOptimize(fBuffer.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    static constexpr double cRate = 44100;
    static constexpr std::size_t cEchoFrames = std::size_t(2 * cRate);
    const float fGain = float(std::pow(10.0, 6.0 / 20));
    const float fThreshold = float(std::pow(10.0, -15.0 / 20));
    const float fAttack = float(std::exp(-1 / (0.010 * cRate)));
    const float fRelease = float(std::exp(-1 / (0.050 * cRate)));
    std::vector<float> fTone = std::vector<float>(2 * cPass);
    std::vector<float> fBuffer = std::vector<float>(2 * cPass);
    std::vector<float> fDelay = std::vector<float>(2 * cEchoFrames);
    std::size_t fDelayAt = 0;
    float fEnvelope[2] = {0, 0};

    void Pass() {
        std::copy(fTone.begin(), fTone.end(), fBuffer.begin());
        for (size_t f = 0; f < cPass; ++f) {
            const std::size_t at = (fDelayAt + f) % cEchoFrames;
            for (std::size_t c = 0; c < 2; ++c) {
                float& sample = fBuffer[2 * f + c];
                sample *= fGain;
                const float level = std::fabs(sample);
                const float coefficient = level > fEnvelope[c] ? fAttack : fRelease;
                fEnvelope[c] = coefficient * fEnvelope[c] + (1 - coefficient) * level;
                if (fEnvelope[c] > fThreshold)
                    sample *= fThreshold / fEnvelope[c];
                float& delayed = fDelay[2 * at + c];
                const float wet = delayed;
                delayed = sample;
                sample = wet;
            }
        }
        fDelayAt = (fDelayAt + cPass) % cEchoFrames;
    }
};

void BM_ThreePluginChainOnAnOutput(benchmark::State& state) {
    const auto instance = BenchInstance();
    const auto device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    device->Play(Tone());
    const auto chain = CreateObject<TBassStreamDSPPluginList>(instance);
    // A gain that is not unity: at 0 dB the amplification skips its multiply, and the chain
    // would be measured without one of its three effects.
    const auto amplification = CreateObject<TAmplificationDSPPlugin>(instance);
    amplification->SetParameter(0, 6.0);
    chain->Add(amplification);
    chain->Add(CreateObject<TCompressorDSPPlugin>(instance));
    chain->Add(CreateObject<TEchoDelayDSPPlugin>(instance));
    RenderPasses(device, cPasses, cPass); // the tone's first passes
    TPlainChain floor;
    floor.Passes(cPasses);
    std::vector<double> plains, chaineds, costs, floors;
    for (auto _ : state) {
        plains.push_back(RenderPasses(device, cPasses, cPass));
        chain->Attach(device->Mixer());
        chaineds.push_back(RenderPasses(device, cPasses, cPass));
        chain->Detach();
        floors.push_back(floor.Passes(cPasses));
        costs.push_back(chaineds.back() - plains.back());
        state.SetIterationTime(chaineds.back());
    }
    const double perPass = 1e6 / cPasses;
    const double plain = ReportMeanAndSpread(state, "pass_us", plains, perPass);
    const double chained = ReportMeanAndSpread(state, "chained_pass_us", chaineds, perPass);
    const double cost = ReportMeanAndSpread(state, "chain_cost_us", costs, perPass);
    const double floorSeconds = ReportMeanAndSpread(state, "floor_pass_us", floors, perPass);
    state.counters["ratio"] = chained / plain;
    state.counters["ratio_to_floor"] = cost / floorSeconds;
    chain->Clear();
}
BENCHMARK(BM_ThreePluginChainOnAnOutput)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
