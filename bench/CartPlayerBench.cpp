// How soon a cart sounds: on the real-time "NOAUDIO" output with a 256-frame period, the time
// from a cart's start command to the output's taking its first frame (the pass that mixes it),
// over 200 fires while 8 other carts play. The start command is the direct call of the player
// (text_command 0) or the text command "CARTWALL 9 START" through the remote controller
// (text_command 1), on an idle machine (busy 0) or while as many threads as it has cores spin
// (busy 1). The text command passes the message dispatcher, whose thread runs at the
// configured "DispatchThreadPriority": the default (2, below normal) and time-critical (6, the
// lowest real-time priority) are both measured. The period is measured in the same run from the frames the
// output rendered; the target is at most one period at the median and two at the 99th percentile. Each fire
// comes 50 ms after the cart was stopped and rewound, and a random part of a period later: the rewind happens
// in a pass, so fires a fixed time after it would all fall at the same point of a later pass. The first frame
// is stamped by the render thread itself, as it makes it (an effect of the cart's channel), so no watching
// thread's scheduling counts in.
#include "BenchBassManager.h"
#include "BenchInstance.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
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

#include <algorithm>
#include <atomic>
#include <chrono>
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

    std::vector<double> latencies;
    double periodMs = 0;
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
    std::mt19937 random; // the same phases in every run
    std::uniform_int_distribution<int> phaseMicroseconds(0, int(cPeriodFrames * 1000000LL / 44100));
    for (auto _ : state) {
        latencies.clear();
        const std::uint64_t framesBefore = mixer->FramesRendered();
        const auto runStart = TClock::now();
        for (int fire = 0; fire < cFires; ++fire) {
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
            latencies.push_back(std::chrono::duration<double, std::milli>(sounded - start).count());
            fired->Stop();
        }
        const double elapsedMs = std::chrono::duration<double, std::milli>(TClock::now() - runStart).count();
        const std::uint64_t frames = mixer->FramesRendered() - framesBefore;
        periodMs = frames ? elapsedMs * cPeriodFrames / double(frames) : 0;
        std::sort(latencies.begin(), latencies.end());
        state.SetIterationTime(latencies[latencies.size() / 2] / 1000.0);
    }
    load.End();
    channel->RemoveDsp(stamp);
    if (latencies.empty())
        return;
    const double median = latencies[latencies.size() / 2];
    const double p99 = latencies[latencies.size() * 99 / 100];
    const double worst = latencies.back();
    state.counters["period_ms"] = periodMs;
    state.counters["min_ms"] = latencies.front();
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["median_periods"] = median / periodMs;
    state.counters["p99_periods"] = p99 / periodMs;
    state.counters["worst_periods"] = worst / periodMs;
    state.counters["within_target"] = median <= periodMs && p99 <= 2 * periodMs ? 1 : 0;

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
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
