// Decoding and mixing 16 simultaneous MP3 streams (192 kbit/s stereo, 4 minutes each) on the
// null device, as CPU time against the decode floor: the same file decoded 16 times by a plain
// libavcodec loop in this process, measured in the same iterations (three: the min, median and
// max of both beside the means). Also the worst render pass of a real-time 256-frame output, and the
// periods such an output misses in a minute while every core is kept busy (against the same
// output with nothing to play, whose misses are the machine's: its timer or, on a virtual
// machine, the host, and the CPU time the host took from this machine meanwhile).
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"

#include "BenchDecode.h"
#include "BenchSpread.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int cStreams = 16;

double CpuSeconds(int iWho) {
    rusage usage{};
    getrusage(iWho, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// CPU seconds the hypervisor ran something else on this machine's processors ("steal" of the
// first line of /proc/stat), all processors together; 0 where the kernel does not tell.
double StolenSeconds() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    unsigned long long fields[8] = {};
    stat >> cpu;
    for (unsigned long long& field : fields)
        stat >> field;
    const long ticks = sysconf(_SC_CLK_TCK);
    return stat && ticks > 0 ? double(fields[7]) / double(ticks) : 0.0;
}

bool RunFfmpeg(const QStringList& iArguments) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error")} + iArguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// A stereo MP3 of iSeconds (a tone on the left, pink noise on the right), 192 kbit/s.
bool MakeProgram(const QString& iPath, int iSeconds) {
    const QString duration = QString::number(iSeconds);
    return RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=440:sample_rate=44100:duration=") + duration, QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("anoisesrc=color=pink:sample_rate=44100:amplitude=0.2:duration=") + duration,
                      QStringLiteral("-filter_complex"), QStringLiteral("[0][1]amerge=inputs=2"), QStringLiteral("-c:a"),
                      QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k"), QStringLiteral("-y"), iPath});
}

void BM_SixteenMp3StreamsOnTheNullDevice(benchmark::State& state) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("program.mp3"));
    if (!MakeProgram(mp3, 240)) {
        state.SkipWithError("ffmpeg could not make the MP3 fixture");
        return;
    }
    std::vector<double> floors, ourTimes, worstPasses;
    for (auto _ : state) {
        // The decode floor: the same file decoded 16 times, one after the other.
        const double floorBefore = CpuSeconds(RUSAGE_SELF);
        for (int i = 0; i < cStreams; ++i)
            if (BenchDecodeFrames(mp3.toStdString()) <= 0) {
                state.SkipWithError("libavcodec could not decode the fixture");
                return;
            }
        const double floor = CpuSeconds(RUSAGE_SELF) - floorBefore;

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
        floors.push_back(floor);
        ourTimes.push_back(ours);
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
        worstPasses.push_back(double(live->WorstRenderTime().count()) / 1000.0);
        state.counters["passes"] = double(live->RenderPasses());
        live.reset();
        streams.clear();
    }
    const double ours = ReportMeanAndSpread(state, "cpu_s", ourTimes);
    const double floor = ReportMeanAndSpread(state, "floor_cpu_s", floors);
    state.counters["ratio_to_floor"] = ours / floor;
    state.counters["worst_pass_us_256"] = *std::max_element(worstPasses.begin(), worstPasses.end());
}

// 16 MP3 streams (the argument; 0: the reference, a pass that renders silence) on a real-time
// output with a 256-frame buffer for 60 s, while as many threads as the machine has cores spin
// at normal priority: the passes that missed their period and the worst pass against the
// period, with how the render thread was scheduled and the CPU time the host stole meanwhile.
void BM_SixteenStreamsOnARealTimeOutputWithEveryCoreBusy(benchmark::State& state) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("program.mp3"));
    if (!MakeProgram(mp3, 75)) {
        state.SkipWithError("ffmpeg could not make the MP3 fixture");
        return;
    }
    constexpr int rate = 44100;
    constexpr int period = 256;
    for (auto _ : state) {
        auto device = TNullDevice::Create(rate, 2, TNullClock::ncRealTime, TDeviceBuffer{period, period});
        std::vector<TDecodeStreamPtr> streams;
        for (int i = 0; i < int(state.range(0)); ++i) {
            streams.push_back(TDecodeStream::CreateFile(mp3));
            device->Play(streams.back());
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> load;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&stop] {
                uint64_t spin = 0;
                while (!stop.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(++spin);
            });
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the streams' buffers fill, the load settles
        device->ResetRenderStatistics();
        const double stolenBefore = StolenSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(60));
        const double stolen = StolenSeconds() - stolenBefore;
        const uint64_t passes = device->RenderPasses();
        const uint64_t missed = device->MissedPeriods();
        const double worst = double(device->WorstRenderTime().count()) / 1000.0;
        stop.store(true);
        for (std::thread& t : load)
            t.join();
        const TRenderScheduling scheduling = device->RenderThreadScheduling();
        device.reset();
        streams.clear();
        const double periodUs = 1e6 * period / rate;
        state.counters["passes"] = double(passes);
        state.counters["missed_periods"] = double(missed);
        state.counters["worst_pass_us"] = worst;
        state.counters["period_us"] = periodUs;
        state.counters["worst_to_period"] = worst / periodUs;
        state.counters["realtime_scheduled"] = scheduling.RealTime ? 1 : 0;
        state.counters["stolen_cpu_s"] = stolen;
        state.SetLabel(scheduling.Describe().toStdString());
    }
}

} // namespace

BENCHMARK(BM_SixteenMp3StreamsOnTheNullDevice)->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_SixteenStreamsOnARealTimeOutputWithEveryCoreBusy)
    ->Arg(cStreams)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
