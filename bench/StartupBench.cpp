// Start-up to a running instance without a window: on a new, empty root folder, its
// configuration folder made, the instance of the program (its configuration store in
// "config"), Initialize with the program's modules (those of this build), Finalize, and the
// release of everything. The floor, in the same iterations on a root folder of its own, is
// what any start on a fresh root folder must do, with Qt alone: the folders the start-up
// leaves in its root made, and an ini file as large as all the files it leaves there written
// and read back (QSettings parses it). The modules are linked into the program, so there are
// no plug-in libraries to load. What the start-up leaves is taken from a first start, untimed.
// The time reported is that of the start-up (target: under 200 ms); "ratio" is the start-up's
// mean time over the floor's ("floor_ms"). The min, median and max of each over the
// iterations are printed beside ("startup_ms_median", ...).

#include "app/ModuleOrder.h"
#include "Classes/Instance/OndalisInstance.h"

#include "BenchSpread.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

void StartAndEnd(const QString& iRoot) {
    if (!QDir(iRoot).mkpath(QStringLiteral("config")))
        throw std::runtime_error("cannot make the configuration folder");
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    instance->Finalize();
}

// What a start-up leaves in its root folder: the folders, relative to it, and the bytes of
// all its files.
struct TStartupTraces {
    QStringList Folders;
    qint64 Bytes = 0;
};

TStartupTraces TracesOfAStart() {
    QTemporaryDir root;
    if (!root.isValid())
        throw std::runtime_error("no temporary folder");
    StartAndEnd(root.path());
    TStartupTraces traces;
    const QDir base(root.path());
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        if (entry.isDir())
            traces.Folders << base.relativeFilePath(entry.filePath());
        else
            traces.Bytes += entry.size();
    }
    return traces;
}

// An ini file of about iBytes in groups of 20 keys, each value 64 characters; its key count.
int WriteIni(const QString& iFile, qint64 iBytes) {
    QByteArray text;
    text.reserve(iBytes + 128);
    int keys = 0;
    while (text.size() < iBytes) {
        if (keys % 20 == 0)
            text += "[Section" + QByteArray::number(keys / 20) + "]\n";
        text += "Key" + QByteArray::number(keys) + '=' + QByteArray(64, char('a' + keys % 26)) + '\n';
        ++keys;
    }
    QFile file(iFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        throw std::runtime_error("cannot write the floor's ini file");
    return keys;
}

void Floor(const QString& iRoot, const TStartupTraces& iTraces) {
    const QDir root(iRoot);
    // "config" among them, where the ini file goes.
    for (const QString& folder : iTraces.Folders)
        if (!root.mkpath(folder))
            throw std::runtime_error("cannot make a folder of the floor");
    const QString file = root.filePath(QStringLiteral("config/floor.ini"));
    const int keys = WriteIni(file, iTraces.Bytes);
    // A path that no QSettings has held before: nothing of it is cached, the file is parsed.
    const QSettings settings(file, QSettings::IniFormat);
    const QStringList read = settings.allKeys();
    qsizetype characters = 0;
    for (const QString& key : read)
        characters += settings.value(key).toString().size();
    if (settings.status() != QSettings::NoError || read.size() != keys || characters != qsizetype(keys) * 64)
        throw std::runtime_error("the floor's ini file did not read back");
}

void BM_StartupToRunningInstance(benchmark::State& state) {
    // Also the warm-up of both: the program's code and Qt's are paged in.
    const TStartupTraces traces = TracesOfAStart();
    {
        QTemporaryDir warm;
        Floor(warm.path(), traces);
    }
    TClock::duration startup{};
    std::vector<double> startups, floors;
    for (auto _ : state) {
        QTemporaryDir root, floorRoot;
        if (!root.isValid() || !floorRoot.isValid())
            throw std::runtime_error("no temporary folder");
        const TClock::time_point start = TClock::now();
        StartAndEnd(root.path());
        const TClock::time_point middle = TClock::now();
        Floor(floorRoot.path(), traces);
        const TClock::duration floorOnce = TClock::now() - middle;
        floors.push_back(Milliseconds(floorOnce));
        const TClock::duration once = middle - start;
        startups.push_back(Milliseconds(once));
        startup += once;
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    state.counters["startup_ms"] = Milliseconds(startup) / double(state.iterations());
    ReportSpreadBesideFloor(state, "startup_ms", startups, "floor_ms", floors);
    state.counters["floor_ini_bytes"] = double(traces.Bytes);
    state.counters["floor_folders"] = double(traces.Folders.size());
}
BENCHMARK(BM_StartupToRunningInstance)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
