// A week of one station's hours (168) generated from templates, on a SQLite library of
// 20,000 items: each hour a random jingle, one song of a random block, a random item of a
// second folder and a music fill to the end of the hour from a block of three folder
// entries, with a transition rule between every three songs. One generator makes the week,
// as the generate-playlists action does. The counter "week_s" is the week's time (the aim:
// under 10 s), "hour_ms" the mean hour, and "ratio_to_2000" the week's time against the same
// week on a library of 2,000 items (the aim: near 1, as a pick walks only the front of a
// folder); the run fails when a second generator of the same seed makes another week.

#include "DB/Access/DBConnectionLite.h"
#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/Schema/DBSchema.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "BenchInstance.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <string>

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

    explicit TGeneratorLibrary(int iItems) {
        // A twentieth of the library is jingles.
        const int jingles = iItems / 20;
        IFactory& factory = Instance->GetFactory();
        for (const TInstanceObjectClass* itemClass :
             {&TDummyPlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
              &TErrorPlaylistItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        RegisterDBTemplateItemClasses(factory);
        const QString filename = Folder.filePath(QStringLiteral("library.kxdb"));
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

void BM_HourGenerator_Week(benchmark::State& ioState) {
    TGeneratorLibrary reference(cReferenceItems);
    TGeneratorLibrary library(cItems);
    int items = 0;
    int errors = 0;
    double seconds = 0;
    double referenceSeconds = 0;
    QStringList first;
    for (auto _ : ioState) {
        QElapsedTimer timer;
        timer.start();
        reference.Week(42, items, errors);
        referenceSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        first = library.Week(42, items, errors);
        seconds = timer.nsecsElapsed() / 1e9;
        ioState.SetIterationTime(seconds);
    }
    int againItems = 0;
    int againErrors = 0;
    if (library.Week(42, againItems, againErrors) != first)
        ioState.SkipWithError("the same seed made another week");
    else if (errors > 0)
        ioState.SkipWithError((std::to_string(errors) + " error items in the week").c_str());
    ioState.counters["week_s"] = seconds;
    ioState.counters["hour_ms"] = seconds * 1000 / cHours;
    ioState.counters["ratio_to_2000"] = referenceSeconds > 0 ? seconds / referenceSeconds : 0;
    ioState.counters["items"] = items;
}
BENCHMARK(BM_HourGenerator_Week)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
