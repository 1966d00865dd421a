// The system log viewer open on a full log (10,000 entries) while another thread writes 1,000
// lines a second into it for three seconds. The figure is how long the GUI thread is kept
// from its events: the longest stretch between two ticks of a 1 ms heartbeat (target: 20 ms).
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
#include <memory>
#include <thread>

namespace {

constexpr int cFullLog = 10000;
constexpr int cLinesPerSecond = 1000;
constexpr int cSeconds = 3;

class THeartbeat {
public:
    THeartbeat() {
        fTimer.setInterval(1);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            fLongest = std::max(fLongest, fSince.nsecsElapsed() / 1e6);
            fSince.restart();
        });
        fSince.start();
        fTimer.start();
    }
    double Longest() { return std::max(fLongest, fSince.nsecsElapsed() / 1e6); }

private:
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLongest = 0;
};

void BM_SystemLogViewer_ThousandLinesASecond(benchmark::State& ioState) {
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    const ILoggerPtr logger = instance->GetLogger();
    for (int i = 0; i < cFullLog; ++i)
        logger->SystemLog(TLogCategory(i % 7), QStringLiteral("Earlier line %1").arg(i), true);
    std::dynamic_pointer_cast<TLogger>(logger)->Flush();
    std::unique_ptr<TSystemLogViewerForm> form(CreateInstanceForm<TSystemLogViewerForm>(nullptr, instance));
    form->resize(600, 500);
    form->show();
    QCoreApplication::processEvents();
    double stall = 0;
    for (auto _ : ioState) {
        std::atomic<bool> done = false;
        THeartbeat heartbeat;
        std::thread writer([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < cLinesPerSecond * cSeconds; ++i) {
                logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("New line %1").arg(i), true);
                std::this_thread::sleep_until(start +
                                              std::chrono::microseconds(i * 1000000 / cLinesPerSecond));
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        writer.join();
        // The last batch too.
        QElapsedTimer tail;
        tail.start();
        while (tail.elapsed() < 3 * TSystemLogTreeView::cBatchInterval)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double longest = heartbeat.Longest();
        ioState.SetIterationTime(longest / 1000);
        stall = std::max(stall, longest);
    }
    ioState.counters["gui_blocked_ms"] = stall;
    ioState.counters["rows"] = form->GetTreeView()->GetTreeModel().rowCount();
}
BENCHMARK(BM_SystemLogViewer_ThousandLinesASecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
