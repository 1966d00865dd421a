// A week of one station's hours (168) generated from templates, on a SQLite library of
// 20,000 items: each hour a random jingle, one song of a random block, a random item of a
// second folder and a music fill to the end of the hour from a block of three folder
// entries, with a transition rule between every three songs. One generator makes the week,
// as the generate-playlists action does. The counter "week_s" is the week's time (the aim:
// under 10 s), "hour_ms" the mean hour, and "ratio_to_2000" the week's time against the same
// week on a library of 2,000 items (the aim: near 1, as a pick walks only the front of a
// folder); the run fails when a second generator of the same seed makes another week.
// The floor, in the same iterations on the same 20,000-item file: the week's picks straight
// through SQLite's C API, the least SQL any generator of these hours must run: each folder's
// members read once, then per hour a jingle, a song, an item of the second folder and songs to
// the end of the hour (a jingle after every three), each one row read by its ID ("floor_s";
// "ratio" the week's time divided by the floor's). Three iterations: the min, median and max
// of both beside the means ("week_s_min", ...).

#include "DB/Access/DBConnectionLite.h"
#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/Schema/DBSchema.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "BenchGeneratorClasses.h"
#include "BenchInstance.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int cItems = 20000;
constexpr int cReferenceItems = 2000;
constexpr int cHours = 168;

// One song in fifty features one of seven guests.
QString Artist(int iItem) {
    const QString artist = QStringLiteral("Artist %1").arg(iItem % 1499);
    return iItem % 50 == 0 ? artist + QStringLiteral(" feat. Guest %1").arg(iItem % 7) : artist;
}

struct TGeneratorLibrary {
    QTemporaryDir Folder;
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TDBConnectionLite> Connection;
    QString HourTemplate;
    QString MusicTemplate;
    QString Filename;

    explicit TGeneratorLibrary(int iItems) {
        // A twentieth of the library is jingles.
        const int jingles = iItems / 20;
        RegisterGeneratorClasses(Instance->GetFactory());
        const QString filename = Folder.filePath(QStringLiteral("library.kxdb"));
        Filename = filename;
        QString databaseID;
        {
            const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
            databaseID = SetupDatabase(sql, TDBDialect::ddLite);
            sql->BeginTransaction();
            for (int f = 1; f <= 3; ++f)
                sql->PrepareStatement(
                       QStringLiteral("INSERT INTO folders (idx, name) VALUES (%1, 'Folder %1')").arg(f))
                    ->ExecuteUpdatePrepared();
            const ISQLPreparedStatementPtr item = sql->PrepareStatement(
                QStringLiteral("INSERT INTO items (idx, title, artist, type, duration, totalduration, "
                               "xmltype) VALUES (:idx, "
                               ":title, :artist, :type, :duration, :totalduration, 'Dummy')"));
            const ISQLPreparedStatementPtr inFolder = sql->PrepareStatement(
                QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (:item, :folder)"));
            for (int i = 1; i <= iItems; ++i) {
                const bool jingle = i <= jingles;
                item->SetIntByName(QStringLiteral("idx"), i);
                item->SetStringByName(QStringLiteral("title"), QStringLiteral("Title %1").arg(i));
                item->SetStringByName(QStringLiteral("artist"), jingle ? QString() : Artist(i));
                item->SetStringByName(QStringLiteral("type"),
                                      jingle ? QStringLiteral("Jingle") : QStringLiteral("Music"));
                item->SetFloatByName(QStringLiteral("duration"), jingle ? 8 : 150 + (i % 120));
                item->SetFloatByName(QStringLiteral("totalduration"), jingle ? 8 : 150 + (i % 120));
                item->ExecuteUpdatePrepared();
                inFolder->SetIntByName(QStringLiteral("item"), i);
                inFolder->SetIntByName(QStringLiteral("folder"), jingle ? 3 : 1 + i % 2);
                inFolder->ExecuteUpdatePrepared();
            }
            sql->CommitTransaction();
        }
        Connection = CreateObject<TDBConnectionLite>(Instance);
        Connection->SetFilename(filename);
        Connection->SetDatabaseID(databaseID);
        Instance->GetDatabases()->Add(Connection);
        Connection->SetActiveSync();
        Connection->SetConfigValue(QStringLiteral("ArtistGroups"),
                                   QStringLiteral(R"([["Artist 1", "Artist 2"]])"));

        auto music = CreateObject<TDBMusicTemplate>(Instance);
        music->SetField(QStringLiteral("Name"), QStringLiteral("Week"));
        const auto entry = [&](const QString& iFolder) {
            auto result = CreateObject<TDBMusicBlockConfigItem>(Instance);
            result->SetField(QStringLiteral("Folder"), iFolder);
            return result;
        };
        music->GetBlockConfig(1)->SetField(QStringLiteral("Mode"), int(TDBMusicBlockMode::mbmRandom));
        music->GetBlockConfig(1)->Add(entry(QStringLiteral("1")));
        music->GetBlockConfig(2)->SetField(QStringLiteral("Mode"),
                                           int(TDBMusicBlockMode::mbmOrderRandomRepeat));
        for (const char* folder : {"1", "2", "1"})
            music->GetBlockConfig(2)->Add(entry(QString::fromLatin1(folder)));
        auto rule = CreateObject<TDBTransitionRule>(Instance);
        rule->SetField(QStringLiteral("MusicItemCount"), 3);
        rule->SetField(QStringLiteral("Folder"), QStringLiteral("3"));
        music->GetTransitionRules()->Add(rule);
        MusicTemplate = Post(QStringLiteral("/musictemplates/"), music->Save(0));

        auto hour = CreateObject<TDBTemplate>(Instance);
        hour->SetName(QStringLiteral("Week hour"));
        auto jingle = CreateObject<TRandomDBTemplateItem>(Instance);
        jingle->SetFolder(QStringLiteral("3"));
        hour->Add(jingle);
        auto song = CreateObject<TMusicOneSongDBTemplateItem>(Instance);
        song->SetField(QStringLiteral("Block"), 1);
        hour->Add(song);
        auto random = CreateObject<TRandomDBTemplateItem>(Instance);
        random->SetFolder(QStringLiteral("2"));
        hour->Add(random);
        auto fill = CreateObject<TMusicFillDBTemplateItem>(Instance);
        fill->SetField(QStringLiteral("Block"), 2);
        fill->SetInfinite(true);
        hour->Add(fill);
        HourTemplate = Post(QStringLiteral("/hourtemplates/"), hour->Save(0));
    }

    QString Post(const QString& iPath, const IPersistentStoragePtr& iDocument) {
        const IPersistentStoragePtr answer =
            Connection->ProcessRequest(QStringLiteral("POST"), iPath, iDocument, nullptr, nullptr);
        if (answer && answer->GetType() == TPersistentType::ptObject)
            return answer->AsObject()->FindString(QStringLiteral("_id"), QString());
        return answer ? answer->AsString()->GetValue() : QString();
    }

    // The week's items: titles by hour.
    QStringList Week(quint32 iSeed, int& oItems, int& oErrors) {
        const TDateTime monday = EncodeDateTime(QDate(2026, 3, 2));
        TDBPlaylistGenerator generator(Instance, Connection, monday, QString());
        generator.SetRandomSeed(iSeed);
        QStringList week;
        oItems = 0;
        oErrors = 0;
        for (int h = 0; h < cHours; ++h) {
            IStringsPtr warnings;
            const IPlaylistPtr hour = generator.GenerateSinglePlaylist(HourTemplate, MusicTemplate,
                                                                       monday + h / 24.0, 3600, warnings);
            QStringList titles;
            for (int i = 0; i < hour->GetCount(); ++i)
                titles << hour->GetItem(i)->GetTitle();
            oItems += hour->GetCount();
            oErrors += hour->GetErrorCount();
            week << titles.join(QLatin1Char(','));
        }
        return week;
    }
};

// The floor's week on the library file iFilename, in seconds; the picks it made in oPicks, -1
// when SQLite failed.
double PlainWeek(const QString& iFilename, int& oPicks) {
    QElapsedTimer timer;
    timer.start();
    oPicks = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(iFilename.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    std::vector<std::vector<sqlite3_int64>> folders(4);
    sqlite3_stmt* members = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT item FROM item_folders WHERE folder = ?1", -1, &members, nullptr);
    sqlite3_prepare_v2(db, "SELECT idx, title, artist, duration FROM items WHERE idx = ?1", -1, &row,
                       nullptr);
    if (members && row) {
        for (int f = 1; f <= 3; ++f) {
            sqlite3_bind_int(members, 1, f);
            while (sqlite3_step(members) == SQLITE_ROW)
                folders[std::size_t(f)].push_back(sqlite3_column_int64(members, 0));
            sqlite3_reset(members);
        }
        std::mt19937 random(42);
        // One row read by its ID; its duration.
        const auto pick = [&](int iFolder) {
            const std::vector<sqlite3_int64>& ids = folders[std::size_t(iFolder)];
            if (ids.empty())
                return 3600.0;
            sqlite3_bind_int64(row, 1, ids[random() % ids.size()]);
            double duration = 3600;
            if (sqlite3_step(row) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(row, 1));
                benchmark::DoNotOptimize(sqlite3_column_text(row, 2));
                duration = sqlite3_column_double(row, 3);
            }
            sqlite3_reset(row);
            ++oPicks;
            return duration;
        };
        oPicks = 0;
        for (int h = 0; h < cHours; ++h) {
            double filled = pick(3) + pick(1) + pick(2);
            for (int songs = 1; filled < 3600; ++songs) {
                filled += pick(1 + songs % 2);
                if (songs % 3 == 0)
                    filled += pick(3);
            }
        }
    }
    sqlite3_finalize(members);
    sqlite3_finalize(row);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e9;
}

void BM_HourGenerator_Week(benchmark::State& ioState) {
    TGeneratorLibrary reference(cReferenceItems);
    TGeneratorLibrary library(cItems);
    int items = 0;
    int errors = 0;
    double seconds = 0;
    double referenceSeconds = 0;
    int picks = 0;
    std::vector<double> weeks, floors;
    QStringList first;
    for (auto _ : ioState) {
        QElapsedTimer timer;
        timer.start();
        reference.Week(42, items, errors);
        referenceSeconds += timer.nsecsElapsed() / 1e9;
        timer.restart();
        first = library.Week(42, items, errors);
        seconds = timer.nsecsElapsed() / 1e9;
        ioState.SetIterationTime(seconds);
        weeks.push_back(seconds);
        floors.push_back(PlainWeek(library.Filename, picks));
    }
    int againItems = 0;
    int againErrors = 0;
    if (library.Week(42, againItems, againErrors) != first)
        ioState.SkipWithError("the same seed made another week");
    else if (errors > 0)
        ioState.SkipWithError((std::to_string(errors) + " error items in the week").c_str());
    else if (picks < 0)
        ioState.SkipWithError("the floor's SQLite statements failed");
    seconds = ReportMeanAndSpread(ioState, "week_s", weeks) / double(weeks.size());
    ioState.counters["ratio"] =
        seconds * double(floors.size()) / ReportMeanAndSpread(ioState, "floor_s", floors);
    ioState.counters["floor_picks"] = picks;
    ioState.counters["hour_ms"] = seconds * 1000 / cHours;
    ioState.counters["ratio_to_2000"] =
        referenceSeconds > 0 ? seconds * double(weeks.size()) / referenceSeconds : 0;
    ioState.counters["items"] = items;
}
BENCHMARK(BM_HourGenerator_Week)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
