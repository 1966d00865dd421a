// A 256-frame pass of an output that plays a stereo tone, with a chain of three plug-ins
// (amplification, compressor, echo) on the output's mixer and without it, in the same run:
// the ratio of the two is the chain's cost, which should stay within 10 %.
#include "BenchInstance.h"
#include "BenchRenderPasses.h"

#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"
#include "Platform/Sound/Render/PushStream.h"

#include <benchmark/benchmark.h>

#include <cmath>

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
    double plain = 0, chained = 0;
    for (auto _ : state) {
        plain += RenderPasses(device, cPasses, cPass);
        chain->Attach(device->Mixer());
        const double seconds = RenderPasses(device, cPasses, cPass);
        chain->Detach();
        chained += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["pass_us"] = plain / double(cPasses * state.iterations()) * 1e6;
    state.counters["chained_pass_us"] = chained / double(cPasses * state.iterations()) * 1e6;
    state.counters["ratio"] = chained / plain;
    chain->Clear();
}
BENCHMARK(BM_ThreePluginChainOnAnOutput)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
