// A file import of 2,000 small WAV files into a storage of a SQLite database, against cp
// copying the same files in the same run. The first run is cancelled half-way (the cancel
// takes effect after the file being imported), the second imports only what the first did
// not. Three iterations, each on a fresh tree. Counters: "files_per_s" of the import,
// "cp_files_per_s" of cp (their means), "import_s" and "cp_s" with their min, median and max
// ("import_s_min", ...), "ratio" the import's time divided by cp's, "first_run" and
// "second_run" the files each run imported and "progress" the entry changes the runs reported.

#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBImportFiles.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"
#include "BenchSpread.h"
#include "BenchWav.h"

#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cFiles = 2000;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}


void BM_DBFileImportVsCp(benchmark::State& state) {
    std::vector<double> imports, cps;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString sources = dir.filePath("sources");
        const QString storage = dir.filePath("storage");
        QDir().mkpath(sources);
        QDir().mkpath(storage);
        const QByteArray wav = SilentWav(800);
        QStringList names;
        for (int i = 0; i < cFiles; ++i) {
            const QString name =
                QStringLiteral("%1/track %2.wav").arg(sources).arg(i, 4, 10, QLatin1Char('0'));
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly))
                state.SkipWithError("cannot write the sources");
            file.write(wav);
            names << name;
        }

        const QString database = dir.filePath("music.kxdb");
        QString databaseID;
        {
            const ISQLConnectionPtr sql =
                TDBConnectionLite::CreateConnection(database, QStringLiteral("OFF"), QString());
            databaseID = SetupDatabase(sql, TDBDialect::ddLite);
            const auto insert =
                sql->PrepareStatement(QStringLiteral("INSERT INTO storages (idx, name, description, "
                                                     "defaultLocation) VALUES (1, 'Music', '', :location)"));
            insert->SetStringByName(QStringLiteral("location"), storage);
            insert->ExecuteUpdatePrepared();
        }
        const std::shared_ptr<TInstanceData> instance = BenchInstance();
        instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                            0);
        {
            const auto connection = CreateObject<TDBConnectionLite>(instance);
            connection->SetFilename(database);
            connection->SetSynchronousMode(QStringLiteral("OFF"));
            connection->SetDatabaseID(databaseID);
            connection->SetActiveSync();
            const auto items = CreateObject<TPlaylist>(instance);
            for (int i = 0; i < cFiles; ++i) {
                auto item = CreateObject<TFilePlaylistItem>(instance);
                item->SetFilename(names.at(i));
                item->SetTitle(QStringLiteral("Track %1").arg(i));
                item->SetDuration(0.1);
                items->Add(item);
            }
            TDBFileImport import(instance, connection, items);
            TDBImportFilesOptions options;
            options.Storage = QStringLiteral("1");
            options.StorageSubfolder = QStringLiteral("%Y");
            int progress = 0;
            const auto start = TClock::now();
            const int first = import.Run(options, [&](int iIndex) {
                ++progress;
                if (iIndex == cFiles / 2)
                    import.Cancel();
            });
            const int second = import.Run(options, [&](int) { ++progress; });
            const double importSeconds = Seconds(start);
            connection->SetActive(false);

            const QString copies = dir.filePath("copies");
            QDir().mkpath(copies);
            const auto cpStart = TClock::now();
            QProcess cp;
            cp.start(QStringLiteral("cp"), QStringList(names) << copies);
            cp.waitForFinished(-1);
            const double cpSeconds = Seconds(cpStart);
            if (cp.exitCode() != 0)
                state.SkipWithError("cp failed");

            imports.push_back(importSeconds);
            cps.push_back(cpSeconds);
            state.counters["first_run"] = first;
            state.counters["second_run"] = second;
            state.counters["progress"] = progress;
        }
    }
    const double importSeconds = ReportMeanAndSpread(state, "import_s", imports);
    const double cpSeconds = ReportMeanAndSpread(state, "cp_s", cps);
    state.counters["files_per_s"] = cFiles * double(imports.size()) / importSeconds;
    state.counters["cp_files_per_s"] = cFiles * double(cps.size()) / cpSeconds;
    state.counters["ratio"] = importSeconds / cpSeconds;
}
BENCHMARK(BM_DBFileImportVsCp)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
