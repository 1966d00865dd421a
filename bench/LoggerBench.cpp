// The system log under a steady load: 1,000 lines a second for a minute, each through three
// log interfaces (system log files), as a station writes them while its logger also keeps
// the in-memory log. The posting thread only hands each line over; "longest_wait_us" is the
// longest it waited in one SystemLog call (target: at most 1 ms), and "longest_wait_cpu_us"
// the processor time of that call (far less when the thread waited for a lock or for a
// processor). "drain_ms" is how long the logger's thread still needed after the last line
// was posted. The floor, in the same loop: each line handed as well to a plain writer of the
// bench's own (a queue under a mutex, whose thread appends the lines to three files of its own),
// the least a hand-over to a writing thread costs the poster; "floor_longest_wait_us" and the
// rest are its figures, and "wait_us" and "floor_wait_us" give the min, median and max of both.

#include "BenchInstance.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/FileLogInterface.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"

#include <benchmark/benchmark.h>

#include "BenchPlainQueue.h"
#include "BenchSpread.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cLinesPerSecond = 1000;
constexpr int cSeconds = 60;

double Microseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::micro>(iDuration).count();
}

// The processor time of the calling thread, in microseconds.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The floor's writer: lines handed to a plain queue, whose thread appends each to three files
// of its own with the time it was written.
class TPlainLogWriter {
public:
    explicit TPlainLogWriter(const QString& iFolder) {
        for (int i = 0; i < 3; ++i) {
            fFiles.push_back(std::make_unique<QFile>(QStringLiteral("%1/plain%2.log").arg(iFolder).arg(i)));
            fFiles.back()->open(QIODevice::WriteOnly | QIODevice::Append);
        }
    }
    void Post(const QString& iLine) { fQueue.Post(iLine); }

private:
    void Write(const QString& iLine) {
        const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                                 QLatin1Char('\t') + iLine + QLatin1Char('\n'))
                                    .toUtf8();
        for (const auto& file : fFiles) {
            file->write(text);
            file->flush();
        }
    }

    std::vector<std::unique_ptr<QFile>> fFiles;
    // Last: its thread goes before the files do.
    TBenchPlainQueue<QString> fQueue{[this](const QString& iLine) { Write(iLine); }};
};

// The longest, median and 99.9th percentile of the sorted waits ioWaits, as counters after iPrefix.
void ReportWaits(benchmark::State& ioState, const std::string& iPrefix, std::vector<double>& ioWaits) {
    std::sort(ioWaits.begin(), ioWaits.end());
    ioState.counters[iPrefix + "median_wait_us"] = ioWaits.empty() ? 0 : ioWaits[ioWaits.size() / 2];
    ioState.counters[iPrefix + "p999_wait_us"] = ioWaits.empty() ? 0 : ioWaits[ioWaits.size() * 999 / 1000];
    ReportSpread(ioState, iPrefix + "wait_us", ioWaits);
}

void BM_LoggerSteadyLoadThroughThreeInterfaces(benchmark::State& state) {
    auto instance = BenchInstance();
    const ILoggerPtr logger = instance->GetLogger();
    QTemporaryDir folder;
    const ILogInterfaceListPtr interfaces = logger->GetLogInterfaces();
    for (int i = 0; i < 3; ++i) {
        auto logInterface = CreateObject<TSystemLogFileLogInterface>(instance);
        auto values = std::make_shared<TConfigStringList>();
        values->Add(QStringLiteral("Filename=%1/system%2.log").arg(folder.path()).arg(i));
        logInterface->SetConfig(values);
        interfaces->Add(logInterface);
    }
    interfaces->SetActive(true);

    TClock::duration longest{}, floorLongest{};
    double longestCpu = 0;
    std::vector<double> waits, floorWaits;
    waits.reserve(cLinesPerSecond * cSeconds);
    floorWaits.reserve(cLinesPerSecond * cSeconds);
    TPlainLogWriter plain(folder.path());
    double drainMs = 0;
    for (auto _ : state) {
        const TClock::time_point start = TClock::now();
        for (int i = 0; i < cLinesPerSecond * cSeconds; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / cLinesPerSecond));
            const QString line = QStringLiteral("Line %1 of the steady load").arg(i);
            const double cpuBefore = ThreadCpuMicroseconds();
            const TClock::time_point before = TClock::now();
            logger->SystemLog(TLogCategory::lcInfo, line);
            const TClock::duration wait = TClock::now() - before;
            if (wait > longest) {
                longest = wait;
                longestCpu = ThreadCpuMicroseconds() - cpuBefore;
            }
            waits.push_back(Microseconds(wait));
            const TClock::time_point floorBefore = TClock::now();
            plain.Post(line);
            const TClock::duration floorWait = TClock::now() - floorBefore;
            floorLongest = std::max(floorLongest, floorWait);
            floorWaits.push_back(Microseconds(floorWait));
        }
        // A local-only marker is handled after every line before it.
        const TClock::time_point posted = TClock::now();
        logger->SystemLog(TLogCategory::lcDebug, QStringLiteral("end of the load"), true);
        const ILogEntryListPtr entries = logger->GetEntries();
        for (;;) {
            const int count = entries->GetCount();
            if (count > 0 && entries->GetItem(count - 1)->GetMessage() == QStringLiteral("end of the load"))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        drainMs = Microseconds(TClock::now() - posted) / 1000;
    }
    state.counters["longest_wait_us"] = Microseconds(longest);
    state.counters["longest_wait_cpu_us"] = longestCpu;
    ReportWaits(state, "", waits);
    state.counters["floor_longest_wait_us"] = Microseconds(floorLongest);
    ReportWaits(state, "floor_", floorWaits);
    state.counters["drain_ms"] = drainMs;
    state.SetItemsProcessed(cLinesPerSecond * cSeconds);
}
BENCHMARK(BM_LoggerSteadyLoadThroughThreeInterfaces)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
