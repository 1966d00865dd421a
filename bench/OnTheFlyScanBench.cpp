// The on-the-fly folder database over a tree of 20,000 small WAV files, against find listing
// the same tree in the same run. The first connect scans the tree in the database's connect
// thread while this thread keeps asking the database for its state and caption, as the
// browser does; a rescan follows after 100 files were added, 100 removed and 100 renamed.
// Three iterations, each on a fresh tree. Counters: "scan_s", "find_s" and "rescan_s" (means,
// with their min, median and max: "scan_s_min", ...), "ratio" the scan's time divided by
// find's, "reader_max_ms" the longest of those calls during the scans, "entries" after the
// rescan.

#include "BenchSpread.h"
#include "BenchWav.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "modules/Core/CoreModule.h"
#include "modules/MiscDatabases/MiscDatabasesModule.h"
#include "modules/MiscDatabases/OnTheFlyDatabase.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// 100 folders of 200 files make the 20,000. The changes before the rescan use folders 10, 20 and
// 30 and tracks 0 to 99, so neither count may shrink below what they reach.
constexpr int cFolders = 100;
constexpr int cFilesPerFolder = 200;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

// The folder number is padded to three digits: folder 7 and the name "track 5" give
// "<tree>/f007/track 5.wav". The loop that makes the folders builds the same pattern by itself, so
// the two must change together.
QString FileName(const QString& iTree, int iFolder, const QString& iName) {
    return QStringLiteral("%1/f%2/%3.wav").arg(iTree).arg(iFolder, 3, 10, QLatin1Char('0')).arg(iName);
}

void BM_OnTheFlyScanVsFind(benchmark::State& state) {
    std::vector<double> scans, finds, rescans;
    qint64 longest = 0;
    for (auto _ : state) {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("config"));
        const QString tree = root.filePath(QStringLiteral("music"));
        const QByteArray wav = SilentWav(80);
        for (int folder = 0; folder < cFolders; ++folder) {
            QDir().mkpath(QStringLiteral("%1/f%2").arg(tree).arg(folder, 3, 10, QLatin1Char('0')));
            for (int i = 0; i < cFilesPerFolder; ++i) {
                QFile file(FileName(tree, folder, QStringLiteral("track %1").arg(i)));
                if (!file.open(QIODevice::WriteOnly))
                    state.SkipWithError("cannot write the tree");
                file.write(wav);
            }
        }
        auto instance = CreateInstanceData<TOndalisInstance>(
            root.path() + QLatin1Char('/'), QString(), QString(), QString(),
            TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>},
                                {QStringLiteral("MiscDatabases"), CreateModule<TMiscDatabasesModule>}});
        instance->Initialize();
        instance->GetFactory().RegisterAudioFileExtension(QStringLiteral("wav"));
        {
            // The database and the playlist of results live in this inner block, so the references
            // held here are gone before the instance is finalised.
            auto database = CreateObject<TOnTheFlyDatabase>(instance);
            database->SetDirectory(tree);
            database->SetCached(true);
            database->SetAutoRescan(true);

            // The clock starts before the activation, so whatever SetActive does on this thread
            // counts as scan time.
            const auto start = TClock::now();
            database->SetActive(true);
            // The loop ends on the connected state or after 600 s, and the state is checked again
            // below to tell the two apart. With the 2 ms sleep, the end is noticed slightly late.
            while (database->GetState() != TDatabaseState::dsConnected && Seconds(start) < 600) {
                // One timer spans both calls and counts whole milliseconds, so a pair that takes
                // less than 1 ms adds 0.
                QElapsedTimer call;
                call.start();
                (void)database->GetCaption();
                (void)database->GetState();
                longest = std::max(longest, call.elapsed());
                QThread::msleep(2);
            }
            const double scanSeconds = Seconds(start);
            if (database->GetState() != TDatabaseState::dsConnected)
                state.SkipWithError("the scan did not end");

            // Find's time includes starting the process and collecting its output.
            const auto findStart = TClock::now();
            QProcess find;
            find.start(QStringLiteral("find"), {tree, QStringLiteral("-type"), QStringLiteral("f")});
            find.waitForFinished(-1);
            const QByteArray listed = find.readAllStandardOutput();
            const double findSeconds = Seconds(findStart);
            // Find prints a line per file, so fewer than 100 * 200 = 20,000 newlines means an
            // incomplete listing. A find that never started has no output and fails here too.
            if (find.exitCode() != 0 || listed.count('\n') < cFolders * cFilesPerFolder)
                state.SkipWithError("find failed");

            // Each kind of change has its own folder: f010 drops to 100 files, f020 keeps 200 with
            // half renamed, f030 grows to 300. The tree still holds 20,000 files, and none of this
            // work is timed.
            for (int i = 0; i < 100; ++i) {
                QFile::remove(FileName(tree, 10, QStringLiteral("track %1").arg(i)));
                QFile::rename(FileName(tree, 20, QStringLiteral("track %1").arg(i)),
                              FileName(tree, 20, QStringLiteral("renamed %1").arg(i)));
                QFile file(FileName(tree, 30, QStringLiteral("added %1").arg(i)));
                if (file.open(QIODevice::WriteOnly))
                    file.write(wav);
            }
            const auto rescanStart = TClock::now();
            database->Rescan();
            const double rescanSeconds = Seconds(rescanStart);
            const IPlaylistPtr all = CreateObject<TPlaylist>(instance, false);
            // The search comes after the rescan's time is taken, so it adds nothing to it.
            database->SearchItems(QString(), {}, all);

            scans.push_back(scanSeconds);
            finds.push_back(findSeconds);
            rescans.push_back(rescanSeconds);
            state.counters["entries"] = all->GetCount();
            database->SetActive(false);
        }
        instance->Finalize();
        // The end object is fetched while the instance still exists, then waited on for up to 10 s
        // once the reference here is dropped. The temporary folder is removed only after that,
        // when the iteration's scope closes.
        const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
        instance.reset();
        end->Wait(std::chrono::seconds(10));
    }
    const double scanSeconds = ReportMeanAndSpread(state, "scan_s", scans);
    state.counters["ratio"] = scanSeconds / ReportMeanAndSpread(state, "find_s", finds);
    ReportMeanAndSpread(state, "rescan_s", rescans);
    // Unlike the means, this is a single maximum over all iterations.
    state.counters["reader_max_ms"] = double(longest);
}
// The benchmark's own time column covers whole iterations, writing the tree and shutting down
// included; the counters carry the separate timings.
BENCHMARK(BM_OnTheFlyScanVsFind)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
