// What the developer's start costs on top of the program: scripts/run.sh on an already-built
// program and a fresh root folder, end to end (the package check, the build tool finding
// nothing to do, the program), against the program started directly with the same arguments
// in the same iterations. The program runs the mode "config", which is not available yet: it
// initialises its instance with every module, says so, finalises it and exits, so that the
// end of each run is the process's own. Target: run.sh under 0.5 s; "script_ms" is what the
// script adds.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>
#include "TargetPaths.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

// run.sh takes the root folder first, the program after "-rootfolder".
TClock::duration RunToEnd(bool iViaScript) {
    QTemporaryDir root;
    if (!root.isValid())
        throw std::runtime_error("no temporary folder");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The build folder of this benchmark's program, which is built already.
    environment.insert(QStringLiteral("BUILD_DIR"),
                       QFileInfo(ONDALIS_PROGRAM).dir().absoluteFilePath(QStringLiteral("..")));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const TClock::time_point start = TClock::now();
    // A mode word that no module offers: the instance starts with every module and ends.
    const QStringList mode{QStringLiteral("-mode"), QStringLiteral("unavailable")};
    if (iViaScript)
        process.start(QStringLiteral("bash"),
                      QStringList{ONDALIS_SOURCE_DIR + QStringLiteral("/scripts/run.sh"), root.path()} +
                          mode);
    else
        process.start(ONDALIS_PROGRAM, QStringList{QStringLiteral("-rootfolder"), root.path()} + mode);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(iViaScript ? "run.sh failed" : "the program failed");
    return TClock::now() - start;
}

void BM_RunScriptOnAFreshRootFolder(benchmark::State& state) {
    // Untimed: the page cache holds the program and its libraries, the package check its stamp.
    RunToEnd(true);
    TClock::duration viaScript{}, direct{};
    for (auto _ : state) {
        const TClock::duration once = RunToEnd(true);
        direct += RunToEnd(false);
        viaScript += once;
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    const double iterations = double(state.iterations());
    state.counters["run_sh_ms"] = Milliseconds(viaScript) / iterations;
    state.counters["program_ms"] = Milliseconds(direct) / iterations;
    state.counters["script_ms"] = (Milliseconds(viaScript) - Milliseconds(direct)) / iterations;
}
BENCHMARK(BM_RunScriptOnAFreshRootFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
