// Decoding and mixing 16 simultaneous MP3 streams (192 kbit/s stereo, 4 minutes each) on the
// null device, as CPU time against the decode floor: the same file decoded 16 times by a plain
// libavcodec loop in this process, measured in the same iterations (three: the min, median and
// max of both beside the means). Also the worst render pass of a real-time 256-frame output, and the
// periods such an output misses in a minute while every core is kept busy, against the floor of
// the same minute: a plain thread scheduled as the output's render thread that only wakes at
// every period's start, whose misses are the machine's (its timer or, on a virtual machine, the
// host, with the CPU time the host took from this machine meanwhile).
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"

#include "BenchDecode.h"
#include "BenchSpread.h"
#include "BenchThreadScheduling.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int cStreams = 16;

double CpuSeconds(int iWho) {
    rusage usage{};
    getrusage(iWho, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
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

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The floor of a real-time output's clock: a thread that takes iScheduling and sleeps to the
// start of each period with an absolute deadline on the monotonic clock, doing nothing else, for
// iPeriods periods from its start. Like the output's pass, a wake-up that comes after the next
// period began missed its period; a late one does not move the later deadlines.
class TPeriodFloor {
public:
    TPeriodFloor(const TThreadScheduling& iScheduling, std::int64_t iPeriodNs, std::int64_t iPeriods,
                 std::int64_t iWindowPeriods)
        : fPeriodNs(iPeriodNs) {
        fThread = std::thread([this, iScheduling, iPeriods, iWindowPeriods] {
            iScheduling.TakeOn();
            fScheduling = TThreadScheduling::Of(gettid());
            std::uint64_t windowMissed = 0;
            const std::int64_t origin = MonotonicNs();
            for (std::int64_t period = 0; period < iPeriods; ++period) {
                const std::int64_t due = origin + period * fPeriodNs;
                const timespec deadline{time_t(due / 1000000000), long(due % 1000000000)};
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
                }
                const std::int64_t late = MonotonicNs() - due;
                fWorstLateNs = std::max(fWorstLateNs, late);
                if (late > fPeriodNs) {
                    ++fMissed;
                    ++windowMissed;
                }
                ++fWakes;
                if ((period + 1) % iWindowPeriods == 0) {
                    fWindowMisses.push_back(double(windowMissed));
                    windowMissed = 0;
                }
            }
        });
    }
    ~TPeriodFloor() {
        if (fThread.joinable())
            fThread.join();
    }
    TPeriodFloor(const TPeriodFloor&) = delete;
    TPeriodFloor& operator=(const TPeriodFloor&) = delete;

    // After Join, what the thread saw.
    void Join() { fThread.join(); }
    const TThreadScheduling& Scheduling() const { return fScheduling; }
    std::uint64_t Wakes() const { return fWakes; }
    std::uint64_t Missed() const { return fMissed; }
    std::int64_t WorstLateNs() const { return fWorstLateNs; }
    const std::vector<double>& WindowMisses() const { return fWindowMisses; }

private:
    std::int64_t fPeriodNs;
    TThreadScheduling fScheduling;
    std::uint64_t fWakes = 0;
    std::uint64_t fMissed = 0;
    std::int64_t fWorstLateNs = 0;
    std::vector<double> fWindowMisses;
    std::thread fThread;
};

bool RunFfmpeg(const QStringList& iArguments) {
    QProcess process;
    process.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            iArguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// A stereo MP3 of iSeconds (a tone on the left, pink noise on the right), 192 kbit/s.
bool MakeProgram(const QString& iPath, int iSeconds) {
    const QString duration = QString::number(iSeconds);
    return RunFfmpeg(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=44100:duration=") + duration, QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("anoisesrc=color=pink:sample_rate=44100:amplitude=0.2:duration=") + duration,
         QStringLiteral("-filter_complex"), QStringLiteral("[0][1]amerge=inputs=2"), QStringLiteral("-c:a"),
         QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k"), QStringLiteral("-y"),
         iPath});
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
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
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

// 16 MP3 streams (the argument; 0: the output with nothing to play, a pass that renders
// silence) on a real-time output with a 256-frame buffer for 60 s, while as many threads as the
// machine has cores spin at normal priority: the passes that missed their period and the worst
// pass against the period, with how the render thread was scheduled and the CPU time the host
// stole meanwhile. Beside it, in the same minute, the floor ("floor_*"): a plain thread scheduled
// as the render thread that wakes at every period's start, its misses and its worst lateness.
// "missed_per_10s" and "floor_missed_per_10s" give the min, median and max of both sides' misses
// over the minute's six 10 s windows.
void BM_SixteenStreamsOnARealTimeOutputWithEveryCoreBusy(benchmark::State& state) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("program.mp3"));
    if (!MakeProgram(mp3, 75)) {
        state.SkipWithError("ffmpeg could not make the MP3 fixture");
        return;
    }
    constexpr int rate = 44100;
    constexpr int period = 256;
    constexpr int seconds = 60;
    constexpr int windows = 6;
    // As the output reckons its period.
    const std::int64_t periodNs = std::int64_t(1e9 * period / rate);
    const std::int64_t windowPeriods = std::int64_t(seconds / windows) * 1000000000 / periodNs;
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
        const auto endLoad = [&] {
            stop.store(true);
            for (std::thread& t : load)
                t.join();
        };
        if (!device->RenderThreadScheduled()) {
            endLoad();
            state.SkipWithError("the output did not render");
            return;
        }
        const TThreadScheduling rendering = TThreadScheduling::Of(device->RenderThreadScheduling().Thread);
        device->ResetRenderStatistics();
        const double stolenBefore = StolenSeconds();
        TPeriodFloor periodFloor(rendering, periodNs, windowPeriods * windows, windowPeriods);
        std::vector<double> windowMisses;
        const auto start = std::chrono::steady_clock::now();
        uint64_t missedBefore = 0;
        for (int window = 1; window <= windows; ++window) {
            std::this_thread::sleep_until(start + std::chrono::seconds(seconds) * window / windows);
            const uint64_t missedNow = device->MissedPeriods();
            windowMisses.push_back(double(missedNow - missedBefore));
            missedBefore = missedNow;
        }
        const double stolen = StolenSeconds() - stolenBefore;
        const uint64_t passes = device->RenderPasses();
        const uint64_t missed = device->MissedPeriods();
        const double worst = double(device->WorstRenderTime().count()) / 1000.0;
        periodFloor.Join();
        endLoad();
        const TRenderScheduling scheduling = device->RenderThreadScheduling();
        device.reset();
        streams.clear();
        if (!(periodFloor.Scheduling() == rendering)) {
            state.SkipWithError("the floor thread is not scheduled as the render thread");
            return;
        }
        const double periodUs = 1e6 * period / rate;
        state.counters["passes"] = double(passes);
        state.counters["missed_periods"] = double(missed);
        state.counters["worst_pass_us"] = worst;
        state.counters["period_us"] = periodUs;
        state.counters["worst_to_period"] = worst / periodUs;
        state.counters["realtime_scheduled"] = scheduling.RealTime ? 1 : 0;
        state.counters["stolen_cpu_s"] = stolen;
        state.counters["floor_wakes"] = double(periodFloor.Wakes());
        state.counters["floor_missed_periods"] = double(periodFloor.Missed());
        state.counters["floor_worst_late_us"] = double(periodFloor.WorstLateNs()) / 1000.0;
        state.counters["floor_worst_late_to_period"] = double(periodFloor.WorstLateNs()) / 1000.0 / periodUs;
        state.counters["floor_realtime_scheduled"] = periodFloor.Scheduling().RealTime() ? 1 : 0;
        ReportSpread(state, "missed_per_10s", windowMisses);
        ReportSpread(state, "floor_missed_per_10s", periodFloor.WindowMisses());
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
