// The system log viewer open on a full log (10,000 entries) while another thread writes 1,000
// lines a second into it for three seconds. The figure is how long one pass of the viewer over
// a batch of new lines keeps the GUI thread from its events (target: 20 ms): the longest
// stretch between two ticks of a 1 ms heartbeat in which a pass ran. Beside it: the longest
// stretch of any kind while the viewer is open (the layout and painting that follow a pass
// run as events of their own), and, as the reference of the same run, the longest stretch
// while the same writer runs with no viewer open, which is what the machine's load and the
// logger alone cost the GUI thread.
// The floor, in the same iterations: a plain QStandardItemModel of the same 10,000 rows in a
// plain QTreeView, to which the GUI thread appends the new lines that another thread writes at
// the same pace into a locked std::vector, a batch at the viewer's interval: the least any
// viewer of these lines must do. "floor_pass_blocked_ms" is its longest pass, and "ratio" the
// viewer's longest pass divided by it; both with their min, median and max over the
// iterations ("pass_blocked_ms_min", ...).
#include "../BenchInstance.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "../BenchSpread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// Writes the lines at their pace from another thread through iWrite while the GUI thread runs
// its events, then runs them a while longer so that the last batch goes in too.
void WriteLinesThrough(const std::function<void(const QString&)>& iWrite) {
    std::atomic<bool> done = false;
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < cLinesPerSecond * cSeconds; ++i) {
            iWrite(QStringLiteral("New line %1").arg(i));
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

void WriteLines(const ILoggerPtr& iLogger) {
    WriteLinesThrough([&](const QString& iLine) { iLogger->SystemLog(TLogCategory::lcInfo, iLine, true); });
}

// The floor's viewer and writer; the longest stretch of the GUI thread in which a pass ran.
double PlainViewer() {
    QStandardItemModel model(0, 3);
    for (int i = 0; i < cFullLog; ++i)
        model.appendRow({new QStandardItem(QStringLiteral("12:00:00")),
                         new QStandardItem(QString::number(i % 7)),
                         new QStandardItem(QStringLiteral("Earlier line %1").arg(i))});
    QTreeView view;
    view.setModel(&model);
    view.resize(600, 500);
    view.show();
    QCoreApplication::processEvents();
    std::mutex lock;
    std::vector<QString> written;
    int passes = 0;
    QTimer batches;
    batches.setInterval(TSystemLogTreeView::cBatchInterval);
    QObject::connect(&batches, &QTimer::timeout, [&] {
        std::vector<QString> batch;
        {
            const std::lock_guard guard(lock);
            batch.swap(written);
        }
        if (batch.empty())
            return;
        for (const QString& line : batch)
            model.appendRow({new QStandardItem(QStringLiteral("12:00:00")),
                             new QStandardItem(QStringLiteral("0")), new QStandardItem(line)});
        view.scrollToBottom();
        ++passes;
    });
    batches.start();
    THeartbeat heartbeat([&passes] { return passes; });
    WriteLinesThrough([&](const QString& iLine) {
        const std::lock_guard guard(lock);
        written.push_back(iLine);
    });
    return model.rowCount() == cFullLog + cLinesPerSecond * cSeconds ? heartbeat.LongestPass() : -1;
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
    std::vector<double> passHolds, floors;
    for (auto _ : ioState) {
        const int before = view.GetSyncCount();
        THeartbeat heartbeat([&view] { return view.GetSyncCount(); });
        WriteLines(logger);
        const double longestPass = heartbeat.LongestPass();
        ioState.SetIterationTime(longestPass / 1000);
        passHold = std::max(passHold, longestPass);
        anyHold = std::max(anyHold, heartbeat.Longest());
        passes += view.GetSyncCount() - before;
        passHolds.push_back(longestPass);
        floors.push_back(PlainViewer());
        if (floors.back() < 0)
            ioState.SkipWithError("the floor's viewer lost lines");
    }
    ReportSpreadBesideFloor(ioState, "pass_blocked_ms", passHolds, "floor_pass_blocked_ms", floors);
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
