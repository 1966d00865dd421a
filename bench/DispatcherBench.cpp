// Message throughput and post-to-handler latency of the dispatch thread and of the
// GUI-thread queue.

#include "BenchInstance.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/VCLMessageQueue.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

qint64 Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch()).count();
}

// Receives a burst and keeps each message's post-to-handler time.
struct TLatencySink {
    std::vector<qint64> latencies;
    std::mutex lock;
    std::condition_variable done;
    int expected = 0;

    void Receive(const IBaseMessagePtr& iMessage) {
        const qint64 latency = Now() - iMessage->GetData(0).toLongLong();
        {
            std::lock_guard guard(lock);
            latencies.push_back(latency);
        }
        done.notify_all();
    }
    void Reset(int iExpected) {
        std::lock_guard guard(lock);
        latencies.clear();
        latencies.reserve(iExpected);
        expected = iExpected;
    }
    double MedianMicroseconds() {
        std::lock_guard guard(lock);
        if (latencies.empty())
            return 0;
        auto middle = latencies.begin() + latencies.size() / 2;
        std::nth_element(latencies.begin(), middle, latencies.end());
        return *middle / 1000.0;
    }
};

constexpr int cBurst = 10000;

void BM_DispatchThread(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TDefaultMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    std::vector<double> medians;
    for (auto _ : state) {
        sink.Reset(cBurst);
        for (int i = 0; i < cBurst; ++i)
            dispatcher.PostMessage(queue.GetHandle(),
                                   TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        std::unique_lock wait(sink.lock);
        sink.done.wait(wait, [&] { return static_cast<int>(sink.latencies.size()) == sink.expected; });
        wait.unlock();
        medians.push_back(sink.MedianMicroseconds());
    }
    state.SetItemsProcessed(state.iterations() * cBurst);
    std::sort(medians.begin(), medians.end());
    state.counters["median_latency_us"] = medians.empty() ? 0 : medians[medians.size() / 2];
}
BENCHMARK(BM_DispatchThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// One message at a time: the latency of an idle dispatch thread waking for a post.
void BM_DispatchThreadSingle(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TDefaultMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    sink.Reset(static_cast<int>(state.max_iterations));
    int posted = 0;
    for (auto _ : state) {
        dispatcher.PostMessage(queue.GetHandle(), TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        ++posted;
        std::unique_lock wait(sink.lock);
        sink.done.wait_for(wait, std::chrono::seconds(1),
                           [&] { return static_cast<int>(sink.latencies.size()) >= posted; });
    }
    state.counters["median_latency_us"] = sink.MedianMicroseconds();
}
BENCHMARK(BM_DispatchThreadSingle)->Iterations(2000)->UseRealTime();

void BM_GuiQueue(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TVCLMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    std::vector<double> medians;
    for (auto _ : state) {
        sink.Reset(cBurst);
        std::thread poster([&] {
            for (int i = 0; i < cBurst; ++i)
                dispatcher.PostMessage(queue.GetHandle(),
                                       TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        });
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::lock_guard guard(sink.lock);
            if (static_cast<int>(sink.latencies.size()) == sink.expected)
                break;
        }
        poster.join();
        medians.push_back(sink.MedianMicroseconds());
    }
    state.SetItemsProcessed(state.iterations() * cBurst);
    std::sort(medians.begin(), medians.end());
    state.counters["median_latency_us"] = medians.empty() ? 0 : medians[medians.size() / 2];
}
BENCHMARK(BM_GuiQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
