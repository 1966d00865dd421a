// The cost of an LV2 effect (mda's Overdrive, from Debian's mda-lv2) in a chain of an output:
// 256-frame passes of a stereo tone through amplification and compressor, without the effect
// and with it in the middle, in the same run; and the same effect on the same amount of the
// tone run by lilv's own host tool, lv2apply, from a WAV file into another. lv2apply's time
// counts its start, the loading of the plug-in folders and the files' reading and writing too:
// its run on a file of one pass is timed as well, and the difference of the two is its
// processing alone. The min, median and max over the iterations of a pass's time without the
// effect, with it and in lv2apply are printed beside the means ("lv2_pass_us_median", ...).
#include "BenchInstance.h"
#include "BenchRenderPasses.h"
#include "BenchSpread.h"
#include "BenchWav.h"

#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/LV2DSPPlugin.h"
#include "Platform/Sound/Render/PushStream.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr size_t cPass = 256;
constexpr int cPasses = 2000;
constexpr int cRate = 44100;
const QString cOverdrive = QStringLiteral("http://drobilla.net/plugins/mda/Overdrive");
// No drive and a level trim of -10 dB: the effect runs its whole path and changes the tone.
constexpr double cDrive = 0.0, cMuffle = 0.0, cOutput = 0.25;

double Tone(size_t iFrame) {
    return 0.5 * std::sin(2 * M_PI * 440 * double(iFrame) / cRate);
}

TProcStreamPtr ToneStream() {
    auto frame = std::make_shared<size_t>(0);
    return TProcStream::Create(cRate, 2, [frame](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f)
            oBuffer[2 * f] = oBuffer[2 * f + 1] = float(Tone((*frame)++));
        return iFrames;
    });
}

// Seconds of one lv2apply run over iFrames frames of the tone; negative when it failed.
double LV2Apply(const QString& iTool, const QString& iFolder, size_t iFrames) {
    std::vector<int16_t> samples;
    samples.reserve(2 * iFrames);
    for (size_t f = 0; f < iFrames; ++f) {
        const auto v = int16_t(std::lround(Tone(f) * 32767));
        samples.push_back(v);
        samples.push_back(v);
    }
    const QString input = iFolder + QStringLiteral("/in.wav"), output = iFolder + QStringLiteral("/out.wav");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(PcmWav(samples, 2, cRate)) < 0)
        return -1;
    file.close();
    QProcess process;
    const auto start = std::chrono::steady_clock::now();
    process.start(iTool, {QStringLiteral("-i"), input, QStringLiteral("-o"), output, QStringLiteral("-c"),
                          QStringLiteral("drive"), QString::number(cDrive), QStringLiteral("-c"),
                          QStringLiteral("muffle"), QString::number(cMuffle), QStringLiteral("-c"),
                          QStringLiteral("output"), QString::number(cOutput), cOverdrive});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LV2EffectInAChainOnAnOutput(benchmark::State& state) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("lv2apply"));
    if (tool.isEmpty()) {
        state.SkipWithError("lv2apply is not installed (Debian's lilv-utils)");
        return;
    }
    QTemporaryDir folder;
    const auto instance = BenchInstance();
    const auto device = TNullDevice::Create(cRate, 2, TNullClock::ncDriven);
    device->Play(ToneStream());
    const auto chain = CreateObject<TBassStreamDSPPluginList>(instance);
    const auto amplification = CreateObject<TAmplificationDSPPlugin>(instance);
    amplification->SetParameter(0, 6.0);
    chain->Add(amplification);
    chain->Add(CreateObject<TCompressorDSPPlugin>(instance));
    RenderPasses(device, cPasses, cPass); // the tone's first passes
    double plain = 0, withEffect = 0, tool1 = 0, toolAll = 0;
    // Per iteration, a pass's time: without the effect, with it, and lv2apply's processing.
    std::vector<double> plainUs, effectUs, toolUs;
    for (auto _ : state) {
        chain->Attach(device->Mixer());
        const double plainSeconds = RenderPasses(device, cPasses, cPass);
        plain += plainSeconds;
        plainUs.push_back(plainSeconds / cPasses * 1e6);
        // A new one each time: the chain owns what it holds, and lets go of it on deleting.
        const auto effect = CreateObject<TLV2DSPPlugin>(instance);
        effect->SetURI(cOverdrive);
        effect->SetAllParameters({cDrive, cMuffle, cOutput});
        chain->Insert(1, effect);
        if (!effect->GetEffect()) {
            state.SkipWithError("the effect did not install: is mda-lv2 installed?");
            return;
        }
        const double seconds = RenderPasses(device, cPasses, cPass);
        withEffect += seconds;
        effectUs.push_back(seconds / cPasses * 1e6);
        chain->Delete(1);
        chain->Detach();
        state.SetIterationTime(seconds);
        const double one = LV2Apply(tool, folder.path(), cPass);
        const double all = LV2Apply(tool, folder.path(), cPass * cPasses);
        if (one < 0 || all < 0) {
            state.SkipWithError("lv2apply failed");
            return;
        }
        tool1 += one;
        toolAll += all;
        toolUs.push_back((all - one) / (cPasses - 1) * 1e6);
    }
    ReportSpread(state, "pass_us", plainUs);
    ReportSpread(state, "lv2_pass_us", effectUs);
    ReportSpread(state, "lv2apply_pass_us", toolUs);
    const double passes = double(cPasses) * double(state.iterations());
    state.counters["pass_us"] = plain / passes * 1e6;
    state.counters["lv2_pass_us"] = withEffect / passes * 1e6;
    state.counters["ratio"] = withEffect / plain;
    state.counters["effect_us"] = (withEffect - plain) / passes * 1e6;
    state.counters["lv2apply_run_s"] = toolAll / double(state.iterations());
    state.counters["lv2apply_pass_us"] = (toolAll - tool1) / (passes - double(state.iterations())) * 1e6;
    chain->Clear();
}
BENCHMARK(BM_LV2EffectInAChainOnAnOutput)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
