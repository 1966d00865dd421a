// What the developer's start costs on top of the program: scripts/run.sh on an already-built
// program and a fresh root folder, end to end (the package check, the build tool finding
// nothing to do, the program), against the program started directly with the same arguments
// in the same iterations. The program runs a mode that no module offers: it initialises its
// instance with every module, says so, finalises it and exits, so that the end of each run is
// the process's own. Beside them, in the same iterations, the floor of any script: a shell
// started and ended with nothing to do ("bash -c :"), started in the same way. Target: run.sh
// under 0.5 s. "run_sh_ms" is the script's run, "program_ms" the program's, "script_ms" what
// the script adds to the program and "bash_ms" the shell's start; the min, median and max of
// each are printed beside ("run_sh_ms_median", ...; "script_ms_*" of each iteration's
// difference).

#include "BenchSpread.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "TargetPaths.h"
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

// How a run is started: the script, the program directly, or the shell with nothing to do.
enum class TRun { Script, Program, Shell };

// run.sh takes the root folder first, the program after "-rootfolder".
TClock::duration RunToEnd(TRun iRun) {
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
    switch (iRun) {
    case TRun::Script:
        process.start(QStringLiteral("bash"),
                      QStringList{ONDALIS_SOURCE_DIR + QStringLiteral("/scripts/run.sh"), root.path()} +
                          mode);
        break;
    case TRun::Program:
        process.start(ONDALIS_PROGRAM, QStringList{QStringLiteral("-rootfolder"), root.path()} + mode);
        break;
    case TRun::Shell:
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(":")});
        break;
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(iRun == TRun::Script    ? "run.sh failed"
                                 : iRun == TRun::Program ? "the program failed"
                                                         : "bash -c : failed");
    return TClock::now() - start;
}

void BM_RunScriptOnAFreshRootFolder(benchmark::State& state) {
    // Untimed: the page cache holds the program, its libraries and the shell, the package
    // check its stamp.
    RunToEnd(TRun::Script);
    RunToEnd(TRun::Shell);
    std::vector<double> scripts, programs, added, shells;
    for (auto _ : state) {
        const TClock::duration once = RunToEnd(TRun::Script);
        const TClock::duration program = RunToEnd(TRun::Program);
        const TClock::duration bare = RunToEnd(TRun::Shell);
        scripts.push_back(Milliseconds(once));
        programs.push_back(Milliseconds(program));
        added.push_back(Milliseconds(once) - Milliseconds(program));
        shells.push_back(Milliseconds(bare));
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    ReportMeanAndSpread(state, "run_sh_ms", scripts);
    ReportMeanAndSpread(state, "program_ms", programs);
    ReportMeanAndSpread(state, "script_ms", added);
    ReportMeanAndSpread(state, "bash_ms", shells);
}
BENCHMARK(BM_RunScriptOnAFreshRootFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
