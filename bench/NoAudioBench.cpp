// A 10 s file on the real-time "NOAUDIO" output ("NoAudio" settings: a 500 ms buffer, and the
// update interval of the argument, 100 ms by default): the time from its start to its end
// message, against the 10 s it lasts. The output renders a pass per update interval, never
// more than 10 ms: the start waits for the next pass and the end is found after the pass that
// reaches it, each within one pass of its time. "error_ms" gives the min, median and max of the
// measured length less the 10 s.
//
// The floor, in the same iterations and at the same time as the file: a plain thread that sleeps
// from the file's start to the same end in steps of the output's pass (each deadline reckoned
// from the start, so that no step's lateness adds to the next), as a clock that knows no audio
// would. "floor_error_ms" is its end's lateness, with its min, median and max, and "ratio" the
// mean of the file's error over the floor's: what the output adds beyond the system's timer.
#include "BenchBassManager.h"
#include "BenchInstance.h"
#include "BenchSpread.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Messaging/MessageQueue.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int cSeconds = 10;
// The output's longest pass, whatever a longer update interval asks.
constexpr int cLongestPassMs = 10;

IFileDataPtr SilentWav(int iSeconds) {
    const std::uint64_t bytes = std::uint64_t(iSeconds) * 44100 * 2 * 2;
    QByteArray wav = TWavHeader::Build(false, 2, 44100, bytes);
    wav.append(QByteArray(qsizetype(bytes), '\0'));
    auto data = std::make_shared<TMemoryFileData>();
    data->Append(wav.constData(), int(wav.size()));
    return data;
}

void BM_TenSecondFileOnNoAudioInRealTime(benchmark::State& state) {
    const auto instance = BenchInstance();
    const auto manager = std::make_shared<TBenchBassManager>();
    {
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(manager);
    }
    const auto mixer = CreateObject<TBassNoAudioMixer>(instance, 500, int(state.range(0)));
    const auto device = CreateObject<TBassMixerPlaybackDevice>(instance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                               cNoAudioDeviceID,
                                                               QStringLiteral("No audio output"), QString());
    const IFileDataPtr data = SilentWav(cSeconds);
    const auto step = std::chrono::milliseconds(std::min(int(state.range(0)), cLongestPassMs));
    double worst = 0;
    std::vector<double> errors, floorErrors;
    for (auto _ : state) {
        const IAudioSourcePtr source =
            device->BuildFileDataSource(CreateObject<TFilePlaylistItem>(instance), data);
        std::atomic<std::int64_t> endedAt{0};
        TDefaultMessageQueue observer(instance, QStringLiteral("TNoAudioBench"));
        observer.SetOnMessage([&](const IBaseMessagePtr& iMessage) {
            if (iMessage->GetMessageType() == cAudioSourceEOF)
                endedAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
        });
        source->AddObserver(observer.GetHandle());
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(cSeconds);
        std::chrono::steady_clock::time_point floorEnded;
        std::thread floor([&] {
            for (auto deadline = start + step; deadline < end; deadline += step)
                std::this_thread::sleep_until(deadline);
            std::this_thread::sleep_until(end);
            floorEnded = std::chrono::steady_clock::now();
        });
        source->Start();
        while (endedAt.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        floor.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::duration(endedAt.load()) -
                                          start.time_since_epoch())
                .count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, std::abs(seconds - cSeconds));
        errors.push_back((seconds - cSeconds) * 1000.0);
        floorErrors.push_back(std::chrono::duration<double, std::milli>(floorEnded - end).count());
        source->RemoveObserver(observer.GetHandle());
    }
    state.counters["file_s"] = cSeconds;
    state.counters["pass_ms"] = double(step.count());
    state.counters["worst_error_ms"] = worst * 1000.0;
    ReportSpreadBesideFloor(state, "error_ms", errors, "floor_error_ms", floorErrors);
    auto lock = instance->LockClients();
    instance->GetClients()->Remove(manager);
}

} // namespace

BENCHMARK(BM_TenSecondFileOnNoAudioInRealTime)
    ->Arg(100)
    ->Arg(20)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
