// The program's start as an operator meets it: from the start of the process to the playout
// window shown with the engine initialised and the desktop loaded (the line "Startup
// complete" in the system log file), on Qt's offscreen platform, on a root folder whose
// desktop holds two playlists of 500 file items each (on short synthesised WAV files), and
// on desktops of one playlist of 1,000, 10,000 and 50,000 entries, where the cost of an entry
// shows: the load must grow with the entries, not with their square. The floor, measured in
// the same iterations, is a bare Qt Widgets program (bench/floor/QtWindowStart.cpp) started
// in the same way on the same platform: its application object, a main window shown and
// exposed, and one line in a log file, timed from the start of its process to that line as
// the playout is. Target: the start on two playlists of 500 under 1 s, on 10,000 entries
// under 2 s. "ratio" is the mean start's time over the floor's ("qt_window_ms");
// "slowest_ms" is the slowest start of the run. Beside them, the program's start to a running
// instance and its end on the same root folder ("instance_ms": a mode that no module offers,
// so the program initialises its instance with every module, says so and finalises it), and
// "per_entry_us", what the desktop adds to that per entry. The min, median and max of the
// starts, of the floor and of the instance's start are printed beside ("startup_ms_median",
// ...).

#include "Classes/Storage/XMLDocument.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include "BenchInstance.h"
#include "BenchSpread.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>

#include "TargetPaths.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The items share a few files: what the start reads of each is the same.
constexpr int cAudioFiles = 20;
constexpr double cFileSeconds = 0.5;
const QString cReadyLine = QStringLiteral("Startup complete");

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

void WriteFile(const QString& iPath, const QByteArray& iBytes) {
    QFile file(iPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(iBytes) != iBytes.size())
        throw std::runtime_error(("cannot write " + iPath).toStdString());
}

// iSeconds of a sine at half scale, 44100 Hz stereo, 16 bit.
QByteArray ToneWav(double iSeconds, double iFrequency) {
    const int frames = int(iSeconds * 44100);
    QByteArray bytes = TWavHeader::Build(false, 2, 44100, std::uint64_t(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const auto value = qint16(std::lround(16384.0 * std::sin(2.0 * M_PI * iFrequency * i / 44100.0)));
        for (int channel = 0; channel < 2; ++channel)
            bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    return bytes;
}

// The root folder: the playlists, the system log in a file, and the desktop to open.
class TStartupRoot {
public:
    TStartupRoot(int iPlaylists, int iItemsPerPlaylist)
        : fPlaylists(iPlaylists), fItemsPerPlaylist(iItemsPerPlaylist) {
        if (!fFolder.isValid())
            throw std::runtime_error("no temporary folder");
        QDir root(fFolder.path());
        root.mkpath(QStringLiteral("config"));
        root.mkpath(QStringLiteral("audio"));
        WriteFile(Path(QStringLiteral("config/Ondalis.ini")),
                  (QStringLiteral("[General]\r\nPlaylistCount=%1\r\n\r\n[SystemLogFile]\r\nFilename=%2\r\n")
                       .arg(fPlaylists)
                       .arg(LogFile()))
                      .toUtf8());
        for (int i = 0; i < cAudioFiles; ++i)
            WriteFile(AudioFile(i), ToneWav(cFileSeconds, 220.0 + 20.0 * i));
        WriteDesktop();
    }

    QString Path(const QString& iName) const { return fFolder.filePath(iName); }
    QString RootFolder() const { return fFolder.path(); }
    QString LogFile() const { return Path(QStringLiteral("system.log")); }
    QString Desktop() const { return Path(QStringLiteral("bench.kxd")); }

private:
    QString AudioFile(int iIndex) const { return Path(QStringLiteral("audio/tone%1.wav").arg(iIndex)); }

    // In the program's own desktop format, made by its playlist classes.
    void WriteDesktop() {
        const auto instance = BenchInstance();
        const ISXMLDocumentPtr document = CreateXMLDoc();
        document->SetDocumentElement(document->CreateElement(QStringLiteral("Ondalis")));
        for (int p = 0; p < fPlaylists; ++p) {
            const auto playlist = CreateObject<TPlaylist>(instance);
            TUpdateObject::TUpdateLocker lock(*playlist);
            for (int i = 0; i < fItemsPerPlaylist; ++i) {
                const auto item = CreateObject<TFilePlaylistItem>(instance);
                item->SetTitle(QStringLiteral("Item %1-%2").arg(p + 1).arg(i + 1));
                item->SetFilename(AudioFile(i % cAudioFiles));
                item->SetDuration(cFileSeconds);
                playlist->Add(item);
            }
            const ISXMLNodePtr control = document->CreateElement(QStringLiteral("PlaybackControl"));
            control->AppendChild(playlist->SaveAsXML(document, 0));
            document->GetDocumentElement()->AppendChild(control);
        }
        document->SaveToFile(Desktop(), true);
    }

    int fPlaylists;
    int fItemsPerPlaylist;
    QTemporaryDir fFolder;
};

// Both programs are started alike: on the offscreen platform, their output discarded.
void StartProcess(QProcess& ioProcess, const QString& iProgram, const QStringList& iArguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ioProcess.setProcessEnvironment(environment);
    // What the sound servers' client libraries say on a machine without them is no result.
    ioProcess.setStandardOutputFile(QProcess::nullDevice());
    ioProcess.setStandardErrorFile(QProcess::nullDevice());
    ioProcess.start(iProgram, iArguments);
    if (!ioProcess.waitForStarted())
        throw std::runtime_error(("cannot start " + iProgram).toStdString());
}

void StartProgram(QProcess& ioProcess, const QStringList& iArguments) {
    StartProcess(ioProcess, ONDALIS_PROGRAM, iArguments);
}

bool LogHasReadyLine(const QString& iFile) {
    QFile file(iFile);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(cReadyLine.toUtf8());
}

// Starts iProgram and returns once the ready line is in iLogFile, which lies in iFolder (the
// file and its folder are watched; nothing polls), then ends the process. A process that ends
// is looked at once more: the floor ends as soon as it has written its line.
TClock::duration TimeToReadyLine(const QString& iProgram, const QStringList& iArguments,
                                 const QString& iFolder, const QString& iLogFile, const char* iWhat) {
    QFile::remove(iLogFile);
    QFileSystemWatcher watcher({iFolder});
    QEventLoop loop;
    bool ready = false;
    auto check = [&] {
        if (!watcher.files().contains(iLogFile) && QFile::exists(iLogFile))
            watcher.addPath(iLogFile);
        if (!ready && LogHasReadyLine(iLogFile)) {
            ready = true;
            loop.quit();
        }
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, check);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, check);
    QProcess process;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        check();
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);

    const TClock::time_point start = TClock::now();
    StartProcess(process, iProgram, iArguments);
    check();
    if (!ready)
        loop.exec();
    const TClock::duration elapsed = TClock::now() - start;
    const bool exited = process.state() == QProcess::NotRunning;
    // Our own child, ended by its ID; a start killed here leaves its lock and socket behind,
    // which the next start finds stale.
    process.kill();
    process.waitForFinished();
    if (!ready)
        throw std::runtime_error(std::string(iWhat) +
                                 (exited ? " ended before it was ready" : " was not ready within 60 s"));
    return elapsed;
}

TClock::duration PlayoutStart(const TStartupRoot& iRoot) {
    return TimeToReadyLine(ONDALIS_PROGRAM,
                           {QStringLiteral("-rootfolder"), iRoot.RootFolder(), QStringLiteral("-mode"),
                            QStringLiteral("playout"), QStringLiteral("-o"), iRoot.Desktop()},
                           iRoot.RootFolder(), iRoot.LogFile(), "the playout");
}

// The floor writes its line into the same root folder, watched in the same way.
TClock::duration QtWindowStart(const TStartupRoot& iRoot) {
    const QString log = iRoot.Path(QStringLiteral("floor.log"));
    return TimeToReadyLine(ONDALIS_QT_WINDOW_FLOOR, {log}, iRoot.RootFolder(), log, "the Qt window floor");
}

// A mode that no module offers: instance up with every module, then down, and exit.
TClock::duration InstanceStart(const TStartupRoot& iRoot) {
    QProcess process;
    const TClock::time_point start = TClock::now();
    StartProgram(process, {QStringLiteral("-rootfolder"), iRoot.RootFolder(), QStringLiteral("-mode"),
                           QStringLiteral("unavailable")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("the instance start did not end");
    return TClock::now() - start;
}

void MeasureStarts(benchmark::State& state, const TStartupRoot& root, int iEntries) {
    // A first start of each, untimed: the page cache holds the programs and their libraries.
    InstanceStart(root);
    PlayoutStart(root);
    QtWindowStart(root);
    TClock::duration playout{}, reference{}, slowest{};
    std::vector<double> starts, floors, references;
    for (auto _ : state) {
        const TClock::duration once = PlayoutStart(root);
        const TClock::duration floor = QtWindowStart(root);
        const TClock::duration instance = InstanceStart(root);
        reference += instance;
        references.push_back(Milliseconds(instance));
        floors.push_back(Milliseconds(floor));
        starts.push_back(Milliseconds(once));
        playout += once;
        slowest = std::max(slowest, once);
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    const double iterations = double(state.iterations());
    state.counters["startup_ms"] = Milliseconds(playout) / iterations;
    state.counters["slowest_ms"] = Milliseconds(slowest);
    ReportSpreadBesideFloor(state, "startup_ms", starts, "qt_window_ms", floors);
    ReportMeanAndSpread(state, "instance_ms", references);
    state.counters["per_entry_us"] =
        (Milliseconds(playout) - Milliseconds(reference)) * 1000 / iterations / iEntries;
}

void BM_PlayoutStartWithTwoPlaylistsOf500(benchmark::State& state) {
    MeasureStarts(state, TStartupRoot(2, 500), 1000);
}
BENCHMARK(BM_PlayoutStartWithTwoPlaylistsOf500)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_PlayoutStartOnADesktopOf(benchmark::State& state) {
    const int entries = int(state.range(0));
    MeasureStarts(state, TStartupRoot(1, entries), entries);
}
BENCHMARK(BM_PlayoutStartOnADesktopOf)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
