// How soon a cart sounds: on the real-time "NOAUDIO" output with a 256-frame period, the time
// from a cart's start command to the output's taking its first frame (the pass that mixes it),
// over 200 fires while 8 other carts play, in each of three runs. The start command is the direct
// call of the player (text_command 0) or the text command "CARTWALL 9 START" through the remote
// controller (text_command 1), on an idle machine (busy 0) or while as many threads as it has
// cores spin (busy 1). The text command passes the message dispatcher, whose thread runs at the
// configured "DispatchThreadPriority": the default (2, below normal) and time-critical (6, the
// lowest real-time priority) are both measured. The period is measured in the same runs from the
// frames the output rendered ("period_ms"), beside the nominal 256/44100 s ("period_nominal_ms").
// The target is at most one period at the median and two at the 99th percentile, in the worst of
// the three runs ("within_target"). Each fire comes 50 ms after the cart was stopped and rewound,
// and a random part of a period later: the rewind happens in a pass, so fires a fixed time after
// it would all fall at the same point of a later pass. The first frame is stamped by the render
// thread itself, as it makes it (an effect of the cart's channel), so no watching thread's
// scheduling counts in.
//
// The floor is the wake-up of a plain thread scheduled as the dispatcher's thread is (its
// policy, priority and nice value read from the kernel and copied, its time slice checked to be
// the same), blocked on a condition variable as that thread is and woken by the same firing thread: 200
// wake-ups a run, each before a fire, with the same random spacing, under the same load. Whatever a cart
// start costs beyond the system's wake-up of such a thread (and the pass it must wait for) is ours.
//
// Counters: "min_ms", "median_ms", "p99_ms", "worst_ms", their "_periods" and the floor's
// "floor_*" are of all fires of the three runs pooled; "run_median_periods_*",
// "run_p99_periods_*" and "run_floor_*" give the min, median and max over the runs of each run's
// own figure.
#include "BenchBassManager.h"
#include "BenchInstance.h"
#include "BenchPlainQueue.h"
#include "BenchSpread.h"
#include "BenchThreadScheduling.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Sources/BassSource.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartPlayerControl.h"
#include "Playout/Cartwall/CartwallControl.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int cPeriodFrames = 256;
constexpr int cFires = 200;
constexpr int cPlaying = 8;
constexpr auto cRest = std::chrono::milliseconds(50);

using TClock = std::chrono::steady_clock;

QString WriteWav(const QString& iFolder, const QString& iName, int iSeconds, char iByte) {
    const std::uint64_t bytes = std::uint64_t(iSeconds) * 44100 * 2 * 2;
    QByteArray wav = TWavHeader::Build(false, 2, 44100, bytes);
    wav.append(QByteArray(qsizetype(bytes), iByte));
    const QString path = iFolder + QLatin1Char('/') + iName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        throw EMessage(QStringLiteral("Cannot write %1").arg(path));
    return path;
}

// Waits, spinning, until iDone holds; false after iLimit.
template <class F>
bool SpinUntil(F&& iDone, std::chrono::milliseconds iLimit = std::chrono::seconds(5)) {
    const auto deadline = TClock::now() + iLimit;
    while (!iDone()) {
        if (TClock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A plain thread asleep on a condition variable, scheduled as iScheduling, which stamps the
// time it runs again when woken.
class TWakeFloor {
public:
    explicit TWakeFloor(const TThreadScheduling& iScheduling) {
        std::promise<TThreadScheduling> taken;
        fQueue.Post([&] {
            iScheduling.TakeOn();
            taken.set_value(TThreadScheduling::Of(gettid()));
        });
        fScheduling = taken.get_future().get();
    }

    // As the kernel has it once the thread took it.
    const TThreadScheduling& Scheduling() const { return fScheduling; }

    // Wakes the thread and waits, spinning, for it to run: the time from the hand-over to its
    // stamp, in ms; negative when it did not wake within seconds.
    double Wake() {
        fWokenAt.store(0, std::memory_order_relaxed);
        const auto start = TClock::now();
        fQueue.Post(
            [this] { fWokenAt.store(TClock::now().time_since_epoch().count(), std::memory_order_release); });
        if (!SpinUntil([&] { return fWokenAt.load(std::memory_order_acquire) != 0; }))
            return -1;
        const TClock::time_point woken{TClock::duration(fWokenAt.load(std::memory_order_acquire))};
        return std::chrono::duration<double, std::milli>(woken - start).count();
    }

private:
    TThreadScheduling fScheduling;
    std::atomic<TClock::rep> fWokenAt{0};
    // Last, so that its thread ends first.
    TBenchPlainQueue<std::function<void()>> fQueue{[](const std::function<void()>& iRun) { iRun(); }};
};

// The iPercent-th percentile of the sorted, non-empty iSorted (50: the median).
double Percentile(const std::vector<double>& iSorted, std::size_t iPercent) {
    return iSorted[std::min(iSorted.size() - 1, iSorted.size() * iPercent / 100)];
}

void BM_CartStartToFirstFrame(benchmark::State& state) {
    const bool text = state.range(0) == 1;
    const bool busy = state.range(1) == 1;
    const auto dispatchPriority = state.range(2);
    const auto instance = BenchInstance([&](IConfiguration& ioConfig) {
        ioConfig.WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Options"),
                              QStringLiteral("DispatchThreadPriority"), int(dispatchPriority));
    });
    const auto manager = std::make_shared<TBenchBassManager>();
    {
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(manager);
    }
    const auto mixer = CreateObject<TBassNoAudioMixer>(instance, cPeriodFrames, TNullClock::ncRealTime);
    const auto device = CreateObject<TBassMixerPlaybackDevice>(instance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               cNoAudioDeviceID,
                                                               QStringLiteral("No audio output"), QString());
    instance->GetPlaybackDevices()->Add(device);
    const IAudioDeviceConfigPtr slots = instance->GetDeviceConfig();
    for (int number = 0; number <= cPlaying + 1; ++number)
        for (const QString& slot : {CartwallOnAirDeviceSlot(number), CartwallPFLDeviceSlot(number)})
            slots->AddNode(TAudioDeviceType::adtPlayback, slot, cNoAudioDeviceID, slot,
                           InterfaceID<IPlaybackDevice>(), false);

    QTemporaryDir folder;
    const QString bed = WriteWav(folder.path(), QStringLiteral("bed.wav"), 60, '\x01');
    const QString jingle = WriteWav(folder.path(), QStringLiteral("jingle.wav"), 2, '\x10');
    instance->GetConfig()->WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"),
                                        QStringLiteral("PlayerCountX"), 3);
    instance->GetConfig()->WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"),
                                        QStringLiteral("PlayerCountY"), 3);
    auto control = CreateObject<TCartwallControl>(instance);
    ICartwallPageControlPtr page = control->GetPages()->GetItem(0);
    // The page the numbered commands reach, as the cartwall window would show it.
    control->SetActivePage(page);
    std::vector<ICartPlayerControlPtr> players;
    for (int cell = 0; cell <= cPlaying; ++cell) {
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(cell < cPlaying ? bed : jingle);
        const auto cart = CreateObject<TAudioCartwallItem>(instance, item);
        cart->SetRect({cell % 3, cell / 3, cell % 3 + 1, cell / 3 + 1});
        if (cell < cPlaying)
            cart->SetOptions({TCartwallItemOption::cioLoop});
        page->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        players.push_back(page->GetPlayerControlOfItem(cart));
    }
    for (const ICartPlayerControlPtr& player : players)
        if (!SpinUntil([&] { return player->GetState() != TPlayerState::psLoading; }) ||
            player->GetState() != TPlayerState::psStopped) {
            state.SkipWithError("a cart did not load");
            return;
        }
    for (int i = 0; i < cPlaying; ++i)
        players[std::size_t(i)]->Play();
    const ICartPlayerControlPtr fired = players.back();
    const auto source =
        std::dynamic_pointer_cast<IBassAudioSource>(fired->GetCurrentSourceControl()->GetSource());
    if (!source) {
        state.SkipWithError("the cart's source has no channel");
        return;
    }
    const TSoundChannelPtr channel = source->GetChannel();
    const IRemoteControllerPtr remote = instance->GetRemoteController();
    // Armed before each fire; the render thread stamps the first run of the cart it makes.
    // (Shared with the effect: the renderer may still call it in the pass after its removal.)
    struct TStamp {
        std::atomic<bool> Armed{false};
        std::atomic<TClock::rep> FirstFrame{0};
    };
    const auto stamps = std::make_shared<TStamp>();
    std::atomic<bool>& armed = stamps->Armed;
    std::atomic<TClock::rep>& firstFrame = stamps->FirstFrame;
    const TDspId stamp = channel->SetDsp(
        [stamps](float*, size_t, int) {
            if (stamps->Armed.load(std::memory_order_relaxed) &&
                stamps->Armed.exchange(false, std::memory_order_acq_rel))
                stamps->FirstFrame.store(TClock::now().time_since_epoch().count(), std::memory_order_release);
        },
        0);

    // Started before the load, as the dispatcher's thread was.
    const auto* dispatcher = dynamic_cast<const TMessageDispatcher*>(&instance->GetMessageDispatcher());
    const TThreadScheduling dispatching =
        dispatcher ? TThreadScheduling::Of(pid_t(dispatcher->GetDispatchThreadID())) : TThreadScheduling{};
    TWakeFloor wakeFloor{dispatching};
    {
        const TThreadScheduling floorScheduling = wakeFloor.Scheduling();
        if (!dispatcher || !(dispatching == floorScheduling)) {
            channel->RemoveDsp(stamp);
            state.SkipWithError("the floor thread is not scheduled as the dispatch thread");
            return;
        }
        state.counters["dispatch_realtime"] = dispatching.RealTime() ? 1 : 0;
        state.counters["dispatch_nice"] = dispatching.Nice;
        state.counters["dispatch_slice_us"] = double(dispatching.SliceNs) / 1000.0;
    }

    // Of each run, in ms, and the period measured in it.
    struct TRun {
        std::vector<double> Latencies;
        std::vector<double> FloorLatencies;
        double PeriodMs = 0;
    };
    std::vector<TRun> runs;
    double elapsedMsAll = 0;
    std::uint64_t framesAll = 0;
    // Spinning threads at normal priority, one a core, until the fires are over.
    struct TLoad {
        std::atomic<bool> Stop{false};
        std::vector<std::thread> Threads;
        void End() {
            Stop.store(true);
            for (std::thread& thread : Threads)
                if (thread.joinable())
                    thread.join();
        }
        ~TLoad() { End(); }
    } load;
    for (unsigned i = 0; busy && i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        load.Threads.emplace_back([&load] {
            std::uint64_t spin = 0;
            while (!load.Stop.load(std::memory_order_relaxed))
                benchmark::DoNotOptimize(++spin);
        });
    // The same phases in every run of the program, and the floor's the fires' own.
    std::mt19937 random;
    std::mt19937 floorRandom;
    std::uniform_int_distribution<int> phaseMicroseconds(0, int(cPeriodFrames * 1000000LL / 44100));
    for (auto _ : state) {
        TRun& run = runs.emplace_back();
        const std::uint64_t framesBefore = mixer->FramesRendered();
        const auto runStart = TClock::now();
        for (int fire = 0; fire < cFires; ++fire) {
            std::this_thread::sleep_for(cRest + std::chrono::microseconds(phaseMicroseconds(floorRandom)));
            const double woken = wakeFloor.Wake();
            if (woken < 0) {
                channel->RemoveDsp(stamp);
                state.SkipWithError("the floor thread did not wake");
                return;
            }
            run.FloorLatencies.push_back(woken);

            if (!SpinUntil([&] {
                    return fired->GetState() == TPlayerState::psStopped && channel->Position() == 0;
                })) {
                channel->RemoveDsp(stamp);
                state.SkipWithError("the cart did not rewind");
                return;
            }
            // A cart is fired a while after it stopped, not in the pass that rewound it: the
            // decoder has its cue-in ready by then.
            std::this_thread::sleep_for(cRest + std::chrono::microseconds(phaseMicroseconds(random)));
            firstFrame.store(0, std::memory_order_relaxed);
            armed.store(true, std::memory_order_release);
            const auto start = TClock::now();
            if (text)
                remote->ExecuteCommand(QStringLiteral("CARTWALL 9 START"));
            else
                fired->Play();
            if (!SpinUntil([&] { return firstFrame.load(std::memory_order_acquire) != 0; })) {
                channel->RemoveDsp(stamp);
                state.SkipWithError("the cart did not sound");
                return;
            }
            const TClock::time_point sounded{TClock::duration(firstFrame.load(std::memory_order_acquire))};
            run.Latencies.push_back(std::chrono::duration<double, std::milli>(sounded - start).count());
            fired->Stop();
        }
        const double elapsedMs = std::chrono::duration<double, std::milli>(TClock::now() - runStart).count();
        const std::uint64_t frames = mixer->FramesRendered() - framesBefore;
        if (frames == 0) {
            channel->RemoveDsp(stamp);
            state.SkipWithError("the output rendered nothing");
            return;
        }
        elapsedMsAll += elapsedMs;
        framesAll += frames;
        run.PeriodMs = elapsedMs * cPeriodFrames / double(frames);
        std::sort(run.Latencies.begin(), run.Latencies.end());
        std::sort(run.FloorLatencies.begin(), run.FloorLatencies.end());
        state.SetIterationTime(Percentile(run.Latencies, 50) / 1000.0);
    }
    load.End();
    channel->RemoveDsp(stamp);
    if (runs.empty())
        return;

    std::vector<double> latencies, floorLatencies;
    std::vector<double> runMedians, runP99s, runFloorMedians, runFloorP99s;
    for (const TRun& run : runs) {
        latencies.insert(latencies.end(), run.Latencies.begin(), run.Latencies.end());
        floorLatencies.insert(floorLatencies.end(), run.FloorLatencies.begin(), run.FloorLatencies.end());
        runMedians.push_back(Percentile(run.Latencies, 50) / run.PeriodMs);
        runP99s.push_back(Percentile(run.Latencies, 99) / run.PeriodMs);
        runFloorMedians.push_back(Percentile(run.FloorLatencies, 50) / run.PeriodMs);
        runFloorP99s.push_back(Percentile(run.FloorLatencies, 99) / run.PeriodMs);
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(floorLatencies.begin(), floorLatencies.end());
    const double periodMs = elapsedMsAll * cPeriodFrames / double(framesAll);
    const double median = Percentile(latencies, 50);
    const double p99 = Percentile(latencies, 99);
    const double worst = latencies.back();
    state.counters["period_ms"] = periodMs;
    state.counters["period_nominal_ms"] = cPeriodFrames * 1000.0 / 44100;
    state.counters["min_ms"] = latencies.front();
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["median_periods"] = median / periodMs;
    state.counters["p99_periods"] = p99 / periodMs;
    state.counters["worst_periods"] = worst / periodMs;
    const double floorMedian = Percentile(floorLatencies, 50);
    const double floorP99 = Percentile(floorLatencies, 99);
    state.counters["floor_median_ms"] = floorMedian;
    state.counters["floor_p99_ms"] = floorP99;
    state.counters["floor_worst_ms"] = floorLatencies.back();
    state.counters["floor_median_periods"] = floorMedian / periodMs;
    state.counters["floor_p99_periods"] = floorP99 / periodMs;
    ReportSpread(state, "run_median_periods", runMedians);
    ReportSpread(state, "run_p99_periods", runP99s);
    ReportSpread(state, "run_floor_median_periods", runFloorMedians);
    ReportSpread(state, "run_floor_p99_periods", runFloorP99s);
    // The worst run decides: a station hears every run, not their mean.
    const double worstMedian = *std::max_element(runMedians.begin(), runMedians.end());
    const double worstP99 = *std::max_element(runP99s.begin(), runP99s.end());
    state.counters["within_target"] = worstMedian <= 1 && worstP99 <= 2 ? 1 : 0;

    for (const ICartPlayerControlPtr& player : players)
        player->Stop();
    players.clear();
    page.reset();
    control.reset();
    instance->GetPlaybackDevices()->Remove(device);
    auto lock = instance->LockClients();
    instance->GetClients()->Remove(manager);
}

} // namespace

BENCHMARK(BM_CartStartToFirstFrame)
    ->ArgNames({"text_command", "busy", "dispatch_priority"})
    ->Args({0, 0, 2})
    ->Args({0, 1, 2})
    ->Args({1, 0, 2})
    ->Args({1, 1, 2})
    ->Args({1, 0, 6})
    ->Args({1, 1, 6})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
