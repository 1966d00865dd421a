// The system log viewer open on a full log (10,000 entries) while another thread writes 1,000
// lines a second into it for three seconds. The figure is how long one pass of the viewer over
// a batch of new lines keeps the GUI thread from its events (target: 20 ms): the longest
// stretch between two ticks of a 1 ms heartbeat in which a pass ran. Beside it: the longest
// stretch of any kind while the viewer is open (the layout and painting that follow a pass
// run as events of their own), and, as the reference of the same run, the longest stretch
// while the same writer runs with no viewer open, which is what the machine's load and the
// logger alone cost the GUI thread.
#include "../BenchInstance.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr int cFullLog = 10000;
constexpr int cLinesPerSecond = 1000;
constexpr int cSeconds = 3;

// Ticks every millisecond on the GUI thread; a stretch between two ticks is time in which the
// thread ran something else. A stretch in which the pass count moved held a pass.
class THeartbeat {
public:
    explicit THeartbeat(std::function<int()> iPasses = {}) : fPasses(std::move(iPasses)) {
        fPassCount = fPasses ? fPasses() : 0;
        fTimer.setInterval(1);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Tick(); });
        fSince.start();
        fTimer.start();
    }
    double Longest() {
        Tick();
        return fLongest;
    }
    double LongestPass() {
        Tick();
        return fLongestPass;
    }

private:
    void Tick() {
        const double stretch = fSince.nsecsElapsed() / 1e6;
        fSince.restart();
        fLongest = std::max(fLongest, stretch);
        const int passes = fPasses ? fPasses() : 0;
        if (passes != fPassCount)
            fLongestPass = std::max(fLongestPass, stretch);
        fPassCount = passes;
    }

    std::function<int()> fPasses;
    int fPassCount = 0;
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLongest = 0;
    double fLongestPass = 0;
};

// Writes the lines at their pace from another thread while the GUI thread runs its events,
// then runs them a while longer so that the last batch goes in too.
void WriteLines(const ILoggerPtr& iLogger) {
    std::atomic<bool> done = false;
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < cLinesPerSecond * cSeconds; ++i) {
            iLogger->SystemLog(TLogCategory::lcInfo, QStringLiteral("New line %1").arg(i), true);
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000 / cLinesPerSecond));
        }
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    writer.join();
    QElapsedTimer tail;
    tail.start();
    while (tail.elapsed() < 3 * TSystemLogTreeView::cBatchInterval)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_SystemLogViewer_ThousandLinesASecond(benchmark::State& ioState) {
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    const ILoggerPtr logger = instance->GetLogger();
    for (int i = 0; i < cFullLog; ++i)
        logger->SystemLog(TLogCategory(i % 7), QStringLiteral("Earlier line %1").arg(i), true);
    std::dynamic_pointer_cast<TLogger>(logger)->Flush();
    double reference = 0;
    {
        THeartbeat heartbeat;
        WriteLines(logger);
        reference = heartbeat.Longest();
    }
    std::unique_ptr<TSystemLogViewerForm> form(CreateInstanceForm<TSystemLogViewerForm>(nullptr, instance));
    TSystemLogTreeView& view = *form->GetTreeView();
    form->resize(600, 500);
    form->show();
    QCoreApplication::processEvents();
    double passHold = 0;
    double anyHold = 0;
    int passes = 0;
    for (auto _ : ioState) {
        const int before = view.GetSyncCount();
        THeartbeat heartbeat([&view] { return view.GetSyncCount(); });
        WriteLines(logger);
        const double longestPass = heartbeat.LongestPass();
        ioState.SetIterationTime(longestPass / 1000);
        passHold = std::max(passHold, longestPass);
        anyHold = std::max(anyHold, heartbeat.Longest());
        passes += view.GetSyncCount() - before;
    }
    ioState.counters["pass_blocked_ms"] = passHold;
    ioState.counters["gui_blocked_ms"] = anyHold;
    ioState.counters["reference_blocked_ms"] = reference;
    ioState.counters["passes"] = passes;
    ioState.counters["rows"] = view.GetTreeModel().rowCount();
}
BENCHMARK(BM_SystemLogViewer_ThousandLinesASecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
