// The automatic cue search and the peak level of 20 MP3 files of three minutes (192 kbit/s
// stereo, 1 s of silence at each end), as a new import does them, in CPU time against the
// decode floor: each file decoded by a plain libavcodec loop in this process, measured in the
// same iterations. The cue search reads only the ends of a file and the peak level reads it
// once, so the whole stays near one decode of each file (the target: at most 1.3 times the
// floor). Three iterations: the min, median and max of both beside the means.
#include "BenchDecode.h"
#include "BenchInstance.h"
#include "BenchSpread.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "modules/AutoCue/AutoCueModule.h"
#include "modules/AutoCue/BassAutoCueEngine.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <vector>

namespace {

constexpr int cFiles = 20;

double CpuSeconds(int iWho) {
    rusage usage{};
    getrusage(iWho, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

bool RunFfmpeg(const QStringList& iArguments) {
    QProcess process;
    process.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            iArguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// Three minutes of a tone and noise between a second of silence at each end.
bool MakeTrack(const QString& iPath, int iIndex) {
    const QString tone =
        QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=178").arg(220 + 20 * iIndex);
    return RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), tone,
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("anoisesrc=color=pink:sample_rate=44100:amplitude=0.2:duration=178"),
                      QStringLiteral("-filter_complex"),
                      QStringLiteral("[0][1]amerge=inputs=2,adelay=1000|1000,apad=pad_dur=1"),
                      QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                      QStringLiteral("192k"), QStringLiteral("-y"), iPath});
}

void BM_AutoCueAndPeakLevelOfTwentyMp3s(benchmark::State& state) {
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < cFiles; ++i) {
        files << dir.filePath(QStringLiteral("track%1.mp3").arg(i));
        if (!MakeTrack(files.back(), i)) {
            state.SkipWithError("ffmpeg could not make the MP3 tracks");
            return;
        }
    }
    auto instance = BenchInstance();
    auto module = CreateObject<TAutoCueModule>(instance);
    instance->GetModules()->Add(module);
    module->Initialize();
    std::vector<double> floors, ourTimes;
    for (auto _ : state) {
        const double floorBefore = CpuSeconds(RUSAGE_SELF);
        for (const QString& file : files)
            if (BenchDecodeFrames(file.toStdString()) <= 0) {
                state.SkipWithError("libavcodec could not decode the tracks");
                instance->Finalize();
                return;
            }
        const double floor = CpuSeconds(RUSAGE_SELF) - floorBefore;

        const double selfBefore = CpuSeconds(RUSAGE_SELF);
        const auto engine = CreateObject<TBassAutoCueEngine>(instance);
        double cueIn = 0;
        for (const QString& file : files) {
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(file);
            engine->PerformAutoCue(item);
            engine->NormalizeFile(item, nullptr);
            cueIn += item->GetCuePosition(TCuePositionType::ptCueIn);
        }
        const double ours = CpuSeconds(RUSAGE_SELF) - selfBefore;
        benchmark::DoNotOptimize(cueIn);
        floors.push_back(floor);
        ourTimes.push_back(ours);
    }
    const double ours = ReportMeanAndSpread(state, "cpu_s", ourTimes);
    const double floor = ReportMeanAndSpread(state, "floor_cpu_s", floors);
    state.counters["ratio_to_floor"] = ours / floor;
    instance->Finalize();
}
BENCHMARK(BM_AutoCueAndPeakLevelOfTwentyMp3s)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
