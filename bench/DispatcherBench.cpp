// Message throughput and post-to-handler latency of the dispatch thread and of the
// GUI-thread queue, each against a floor measured in the same iterations on the same bursts of
// 10,000 stamped posts: for the dispatch thread, a plain hand-over to a thread of its own (a
// queue under a mutex with a condition variable, the least a post to another thread costs);
// for the GUI-thread queue, Qt's own event posting to an object of the main thread
// (QCoreApplication::postEvent, handled by the same processEvents loop). Per burst: its time
// and the median latency of its messages, printed as min, median and max over the bursts for
// both ("burst_ms_median", "floor_burst_ms_median", ...); "ratio" is the bursts' time divided
// by the floor's, and "messages_per_s" each one's rate.

#include "BenchInstance.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/VCLMessageQueue.h"

#include "BenchPlainQueue.h"
#include "BenchSpread.h"

#include <QCoreApplication>
#include <QEvent>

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

    void Receive(const IBaseMessagePtr& iMessage) { ReceiveStamp(iMessage->GetData(0).toLongLong()); }
    void ReceiveStamp(qint64 iStamp) {
        const qint64 latency = Now() - iStamp;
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

// The floor of a post to another thread: the stamps handed to a plain queue's thread.
class TPlainThreadQueue : public TBenchPlainQueue<qint64> {
public:
    explicit TPlainThreadQueue(TLatencySink& ioSink)
        : TBenchPlainQueue<qint64>([&ioSink](const qint64& iStamp) { ioSink.ReceiveStamp(iStamp); }) {}
};

// The floor of a post to the GUI thread: Qt's own event posting to an object of this thread.
class TStampEvent : public QEvent {
public:
    static QEvent::Type StampType() {
        static const auto sType = QEvent::Type(QEvent::registerEventType());
        return sType;
    }
    explicit TStampEvent(qint64 iStamp) : QEvent(StampType()), Stamp(iStamp) {}
    const qint64 Stamp;
};

class TStampReceiver : public QObject {
public:
    explicit TStampReceiver(TLatencySink& ioSink) : fSink(ioSink) {}
    bool event(QEvent* iEvent) override {
        if (iEvent->type() != TStampEvent::StampType())
            return QObject::event(iEvent);
        fSink.ReceiveStamp(static_cast<TStampEvent*>(iEvent)->Stamp);
        return true;
    }

private:
    TLatencySink& fSink;
};

// A burst's time in milliseconds.
double MillisecondsSince(TClock::time_point iStart) {
    return std::chrono::duration<double, std::milli>(TClock::now() - iStart).count();
}

void WaitForBurst(TLatencySink& ioSink) {
    std::unique_lock wait(ioSink.lock);
    ioSink.done.wait(wait, [&] { return static_cast<int>(ioSink.latencies.size()) == ioSink.expected; });
}

// The bursts' times and median latencies of ours and of the floor, side by side.
struct TBursts {
    std::vector<double> Times, Medians, FloorTimes, FloorMedians;

    void Report(benchmark::State& ioState) const {
        const double ours = ReportMeanAndSpread(ioState, "burst_ms", Times);
        const double floor = ReportMeanAndSpread(ioState, "floor_burst_ms", FloorTimes);
        ReportSpread(ioState, "median_latency_us", Medians);
        ReportSpread(ioState, "floor_median_latency_us", FloorMedians);
        ioState.counters["ratio"] = ours / floor;
        // The iterations' time holds the floor's bursts too: the rates are each burst's own.
        ioState.counters["messages_per_s"] = 1000.0 * cBurst * double(Times.size()) / ours;
        ioState.counters["floor_messages_per_s"] = 1000.0 * cBurst * double(FloorTimes.size()) / floor;
    }
};

void BM_DispatchThread(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TDefaultMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    TLatencySink floorSink;
    TPlainThreadQueue floorQueue(floorSink);
    TBursts bursts;
    for (auto _ : state) {
        sink.Reset(cBurst);
        auto start = TClock::now();
        for (int i = 0; i < cBurst; ++i)
            dispatcher.PostMessage(queue.GetHandle(),
                                   TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        WaitForBurst(sink);
        bursts.Times.push_back(MillisecondsSince(start));
        bursts.Medians.push_back(sink.MedianMicroseconds());

        floorSink.Reset(cBurst);
        start = TClock::now();
        for (int i = 0; i < cBurst; ++i)
            floorQueue.Post(Now());
        WaitForBurst(floorSink);
        bursts.FloorTimes.push_back(MillisecondsSince(start));
        bursts.FloorMedians.push_back(floorSink.MedianMicroseconds());
    }
    bursts.Report(state);
}
BENCHMARK(BM_DispatchThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// One message at a time: the latency of an idle dispatch thread waking for a post, and of the
// floor's idle thread waking for one, in turn.
void BM_DispatchThreadSingle(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TDefaultMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    TLatencySink floorSink;
    TPlainThreadQueue floorQueue(floorSink);
    sink.Reset(static_cast<int>(state.max_iterations));
    floorSink.Reset(static_cast<int>(state.max_iterations));
    int posted = 0;
    const auto waitFor = [&](TLatencySink& ioSink) {
        std::unique_lock wait(ioSink.lock);
        ioSink.done.wait_for(wait, std::chrono::seconds(1),
                             [&] { return static_cast<int>(ioSink.latencies.size()) >= posted; });
    };
    for (auto _ : state) {
        dispatcher.PostMessage(queue.GetHandle(), TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        ++posted;
        waitFor(sink);
        // The floor's thread, idle as well, woken for one post.
        floorQueue.Post(Now());
        waitFor(floorSink);
    }
    const auto microseconds = [](TLatencySink& iSink) {
        std::lock_guard guard(iSink.lock);
        std::vector<double> values;
        for (const qint64 latency : iSink.latencies)
            values.push_back(double(latency) / 1000.0);
        return values;
    };
    ReportSpread(state, "latency_us", microseconds(sink));
    ReportSpread(state, "floor_latency_us", microseconds(floorSink));
}
BENCHMARK(BM_DispatchThreadSingle)->Iterations(2000)->UseRealTime();

void BM_GuiQueue(benchmark::State& state) {
    auto instance = BenchInstance();
    TLatencySink sink;
    TVCLMessageQueue queue(instance, QStringLiteral("TBench"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { sink.Receive(m); });
    auto& dispatcher = instance->GetMessageDispatcher();
    TLatencySink floorSink;
    TStampReceiver floorReceiver(floorSink);
    TBursts bursts;
    // The burst posted from another thread while this one, the GUI thread, handles what comes.
    const auto burst = [](TLatencySink& ioSink, const auto& iPost) {
        ioSink.Reset(cBurst);
        const auto start = TClock::now();
        std::thread poster([&] {
            for (int i = 0; i < cBurst; ++i)
                iPost();
        });
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::lock_guard guard(ioSink.lock);
            if (static_cast<int>(ioSink.latencies.size()) == ioSink.expected)
                break;
        }
        poster.join();
        return MillisecondsSince(start);
    };
    for (auto _ : state) {
        bursts.Times.push_back(burst(sink, [&] {
            dispatcher.PostMessage(queue.GetHandle(),
                                   TBaseMessage::Create(1, QStringLiteral("BENCH"), {Now()}));
        }));
        bursts.Medians.push_back(sink.MedianMicroseconds());
        bursts.FloorTimes.push_back(
            burst(floorSink, [&] { QCoreApplication::postEvent(&floorReceiver, new TStampEvent(Now())); }));
        bursts.FloorMedians.push_back(floorSink.MedianMicroseconds());
    }
    bursts.Report(state);
}
BENCHMARK(BM_GuiQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
