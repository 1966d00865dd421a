// Decoding and mixing 16 simultaneous MP3 streams (192 kbit/s stereo, 4 minutes each) on the
// null device, as CPU time against the decode floor: `ffmpeg -i same.mp3 -f null -` x 16,
// measured in the same run. Also the worst render pass of a real-time 256-frame output.
#include "Platform/Sound/DecodeStream.h"
#include "Platform/Sound/NullDevice.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int cStreams = 16;

double CpuSeconds(int iWho) {
    rusage usage{};
    getrusage(iWho, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

bool RunFfmpeg(const QStringList& iArguments) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error")} + iArguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

void BM_SixteenMp3StreamsOnTheNullDevice(benchmark::State& state) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("program.mp3"));
    if (!RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=440:sample_rate=44100:duration=240"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                    QStringLiteral("-i"), QStringLiteral("anoisesrc=color=pink:sample_rate=44100:duration=240:amplitude=0.2"),
                    QStringLiteral("-filter_complex"), QStringLiteral("[0][1]amerge=inputs=2"), QStringLiteral("-c:a"),
                    QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k"), QStringLiteral("-y"), mp3})) {
        state.SkipWithError("ffmpeg could not make the MP3 fixture");
        return;
    }
    for (auto _ : state) {
        // The decode floor: ffmpeg decoding the same file, 16 times.
        const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
        for (int i = 0; i < cStreams; ++i)
            RunFfmpeg({QStringLiteral("-i"), mp3, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        const double floor = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;

        const double selfBefore = CpuSeconds(RUSAGE_SELF);
        const auto wallStart = std::chrono::steady_clock::now();
        auto device = TNullDevice::Create(44100, 2, TNullClock::ncDriven, TDeviceBuffer{4096, 4096});
        std::vector<TDecodeStreamPtr> streams;
        for (int i = 0; i < cStreams; ++i) {
            streams.push_back(TDecodeStream::CreateFile(mp3));
            device->Play(streams.back());
        }
        const int64_t length = streams.front()->Length();
        device->Render(size_t(length));
        streams.clear();
        device.reset();
        const double ours = CpuSeconds(RUSAGE_SELF) - selfBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["cpu_s"] = ours;
        state.counters["floor_cpu_s"] = floor;
        state.counters["ratio_to_floor"] = ours / floor;
        state.counters["realtime_factor"] = (double(length) / 44100.0) / wall;

        // Worst render pass of a real-time output with a 256-frame buffer, 16 streams playing.
        auto live = TNullDevice::Create(44100, 2, TNullClock::ncRealTime, TDeviceBuffer{256, 256});
        for (int i = 0; i < cStreams; ++i) {
            streams.push_back(TDecodeStream::CreateFile(mp3));
            live->Play(streams.back());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        live->ResetRenderStatistics();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        state.counters["worst_pass_us_256"] = double(live->WorstRenderTime().count()) / 1000.0;
        state.counters["passes"] = double(live->RenderPasses());
        live.reset();
        streams.clear();
    }
}

} // namespace

BENCHMARK(BM_SixteenMp3StreamsOnTheNullDevice)->Iterations(1)->Unit(benchmark::kSecond);
