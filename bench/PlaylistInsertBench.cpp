// An operator drops 10,000 files into the playlist that is on air: the instance of the program
// with its module list, its playout engine, the first playlist playing a long file on the
// no-audio output, and the files inserted after it through the playlist's InsertFiles with
// every import task. Target: the insert under 2 s. Each file is a name of its own (hard links
// to a few short WAV files), so no cache keyed by name takes the place of a read.
// The floor, in the same iterations: each of the same 10,000 files opened and read whole with
// POSIX calls (the decoder's probe reads all of a file this small), its duration taken from
// its header and an entry of name and duration appended to a std::vector, the least any insert
// of these files must do. Counters: "insert_ms" and "floor_ms" (means, with their min, median
// and max: "insert_ms_min", ...), "ratio" the one divided by the other, and "items_alone_ms"
// the making of the same items without a playlist (what of the insert is the items' own).

#include "app/ModuleOrder.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Playout/AutomationControlInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Actions/AutomationTarget.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Engine/PlaybackEngine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSpread.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cInsertedFiles = 10000;
constexpr int cDistinctFiles = 20;

double Milliseconds(TClock::duration iDuration) {
    return std::chrono::duration<double, std::milli>(iDuration).count();
}

// iSeconds of a sine at half scale, 16 bit, at the rate and channels given.
QByteArray ToneWav(double iSeconds, double iFrequency, int iRate, int iChannels) {
    const int frames = int(iSeconds * iRate);
    QByteArray bytes = TWavHeader::Build(false, iChannels, iRate, std::uint64_t(frames) * 2 * iChannels);
    for (int i = 0; i < frames; ++i) {
        const auto value = qint16(std::lround(16384.0 * std::sin(2.0 * M_PI * iFrequency * i / iRate)));
        for (int channel = 0; channel < iChannels; ++channel)
            bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    return bytes;
}

void WriteFile(const QString& iPath, const QByteArray& iBytes) {
    QFile file(iPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(iBytes) != iBytes.size())
        throw std::runtime_error(("cannot write " + iPath).toStdString());
}

template <class F>
bool WaitUntil(F&& iDone, std::chrono::milliseconds iLimit = std::chrono::seconds(30)) {
    const auto deadline = TClock::now() + iLimit;
    while (!iDone()) {
        if (TClock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class TOnAirPlaylist {
public:
    TOnAirPlaylist() {
        if (!fFolder.isValid())
            throw std::runtime_error("no temporary folder");
        QDir root(fFolder.path());
        root.mkpath(QStringLiteral("config"));
        root.mkpath(QStringLiteral("audio"));
        // Ten minutes: it plays through every iteration.
        fOnAirFile = fFolder.filePath(QStringLiteral("onair.wav"));
        WriteFile(fOnAirFile, ToneWav(600, 440, 8000, 1));
        std::vector<QString> originals;
        for (int i = 0; i < cDistinctFiles; ++i) {
            originals.push_back(fFolder.filePath(QStringLiteral("tone%1.wav").arg(i)));
            // Short and small: what reading a file costs is the same on both sides, and the
            // format probe of the decoder reads all of a small file.
            WriteFile(originals.back(), ToneWav(0.2, 220.0 + 20.0 * i, 8000, 1));
        }
        fFiles = std::make_shared<TStringsAdapter>();
        for (int i = 0; i < cInsertedFiles; ++i) {
            const QString name =
                fFolder.filePath(QStringLiteral("audio/%1 - Song.wav").arg(i, 5, 10, QChar(u'0')));
            if (::link(QFile::encodeName(originals[std::size_t(i % cDistinctFiles)]).constData(),
                       QFile::encodeName(name).constData()) != 0)
                throw std::runtime_error("cannot link the audio files");
            fFiles->Add(name);
        }

        fInstance = CreateInstanceData<TOndalisInstance>(fFolder.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fEngine = CreateObject<TPlaybackEngine>(fInstance, false);
        fEngine->Initialize();
        fControl = fEngine->GetPlaybackControl(0);
        fPlaylist = std::dynamic_pointer_cast<IPlaylist>(fControl);
        if (!fPlaylist)
            throw std::runtime_error("the playback control is no playlist");
        fOnAir = CreatePlaylistItemFromFile(fInstance, fOnAirFile, TFileImportTasks::All(), nullptr);
        fPlaylist->Add(fOnAir);
        const IAutomationControlPtr automation = AsAutomationControl(fControl);
        automation->SetAutomation(true);
        automation->AutomationPlay();
        if (!WaitUntil([&] { return OnAir(); }))
            throw std::runtime_error("the first item did not start");
    }
    ~TOnAirPlaylist() {
        fPlaylist.reset();
        fControl.reset();
        fOnAir.reset();
        fEngine->Finalize();
        fEngine.reset();
        fInstance->Finalize();
    }

    bool OnAir() {
        const int player = fControl->GetPlayerOfItem(fOnAir);
        return player >= 0 && fControl->GetPlayer(player)->GetState() == TPlayerState::psPlaying;
    }

    TClock::duration Insert() {
        const TClock::time_point start = TClock::now();
        const int inserted = fPlaylist->InsertFiles(1, fFiles, TFileImportTasks::All());
        const TClock::duration elapsed = TClock::now() - start;
        if (inserted != cInsertedFiles)
            throw std::runtime_error("not every file was inserted");
        return elapsed;
    }

    // The inserted entries go again, from the end: the next iteration inserts into the same
    // playlist with the same item on air.
    void RemoveInserted() {
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        for (int i = fPlaylist->GetCount() - 1; i >= 1; --i)
            fPlaylist->Delete(i);
    }

    TClock::duration ItemsAlone() {
        std::vector<IPlaylistItemPtr> items;
        items.reserve(cInsertedFiles);
        const TClock::time_point start = TClock::now();
        for (int i = 0; i < cInsertedFiles; ++i)
            items.push_back(
                CreatePlaylistItemFromFile(fInstance, fFiles->GetItem(i), TFileImportTasks::All(), nullptr));
        const TClock::duration elapsed = TClock::now() - start;
        benchmark::DoNotOptimize(items.data());
        return elapsed;
    }

    TClock::duration PlainReads() {
        struct TEntry {
            QString Name;
            double Seconds;
        };
        std::vector<TEntry> entries;
        entries.reserve(cInsertedFiles);
        std::vector<char> buffer(1 << 16);
        const TClock::time_point start = TClock::now();
        for (int i = 0; i < cInsertedFiles; ++i) {
            const QString name = fFiles->GetItem(i);
            const int file = ::open(QFile::encodeName(name).constData(), O_RDONLY);
            if (file < 0)
                throw std::runtime_error("cannot read an audio file");
            ssize_t read = 0, got = 0;
            while ((got = ::read(file, buffer.data() + read, buffer.size() - std::size_t(read))) > 0)
                read += got;
            ::close(file);
            // The canonical header: byte rate at 28, the data's size at 40.
            std::uint32_t byteRate = 0, dataSize = 0;
            if (read >= 44) {
                std::memcpy(&byteRate, buffer.data() + 28, 4);
                std::memcpy(&dataSize, buffer.data() + 40, 4);
            }
            entries.push_back({name, byteRate ? double(dataSize) / byteRate : 0});
        }
        const TClock::duration elapsed = TClock::now() - start;
        benchmark::DoNotOptimize(entries.data());
        return elapsed;
    }

private:
    QTemporaryDir fFolder;
    QString fOnAirFile;
    IStringsPtr fFiles;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<TPlaybackEngine> fEngine;
    IPlaybackControlPtr fControl;
    IPlaylistPtr fPlaylist;
    IPlaylistItemPtr fOnAir;
};

void BM_Insert10000FilesIntoThePlayingPlaylist(benchmark::State& state) {
    TOnAirPlaylist playlist;
    TClock::duration insert{}, reference{}, slowest{};
    std::vector<double> inserts, floors;
    for (auto _ : state) {
        const TClock::duration once = playlist.Insert();
        if (!playlist.OnAir()) {
            state.SkipWithError("the item on air stopped during the insert");
            return;
        }
        playlist.RemoveInserted();
        reference += playlist.ItemsAlone();
        floors.push_back(Milliseconds(playlist.PlainReads()));
        inserts.push_back(Milliseconds(once));
        insert += once;
        slowest = std::max(slowest, once);
        state.SetIterationTime(std::chrono::duration<double>(once).count());
    }
    const double iterations = double(state.iterations());
    ReportMeanAndSpread(state, "insert_ms", inserts);
    state.counters["slowest_ms"] = Milliseconds(slowest);
    state.counters["items_alone_ms"] = Milliseconds(reference) / iterations;
    state.counters["ratio"] = Milliseconds(insert) / ReportMeanAndSpread(state, "floor_ms", floors);
}
BENCHMARK(BM_Insert10000FilesIntoThePlayingPlaylist)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
