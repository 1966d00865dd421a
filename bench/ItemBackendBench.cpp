// The item routes of the SQL backend against the same statements run through the SQL
// layer alone, in the same run: 100,000 file items POSTed (each in its own transaction, as
// the route does), then 10,000 GETs by ID and 1,000 searches of an item by its stored file
// name (the reverse lookup), on a SQLite file and on a PostgreSQL server of the bench's
// own. Neither database waits for the disk (SQLite without synchronous writes, the server
// without fsync): what is timed is the work of the requests, not 200,000 flushes. The counter "ratio" is the
// backend's time divided by the layer's (the aim: at most 1.5).

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cItems = 100000;
constexpr int cReads = 10000;
constexpr int cSearches = 1000;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

QString Filename(int iIndex) {
    return QStringLiteral("music/%1/Track %2.mp3").arg(iIndex % 100).arg(iIndex);
}

// What the bench stores: a file item of storage 1 with two attributes and two cue markers.
std::shared_ptr<TFilePlaylistItem> BenchItem(const IInstanceDataPtr& iInstance, int iIndex) {
    auto item = CreateObject<TFilePlaylistItem>(iInstance);
    item->SetFilename(QStringLiteral("storage:///1/") + Filename(iIndex));
    item->SetTitle(QStringLiteral("Title %1").arg(iIndex));
    item->SetArtist(QStringLiteral("Artist %1").arg(iIndex % 97));
    item->SetItemType(TPlaylistItemType::pitMusic);
    item->SetDuration(180 + iIndex % 60);
    item->GetAttributes()->Add(QStringLiteral("Genre=Rock"));
    item->GetAttributes()->Add(QStringLiteral("Year=%1").arg(1960 + iIndex % 60));
    item->SetCuePosition(TCuePositionType::ptCueIn, 0.5);
    item->SetCuePosition(TCuePositionType::ptStartNext, 170);
    return item;
}

// A new database with the schema and one storage.
ISQLConnectionPtr NewDatabase(const QString& iConnectionString, TDBDialect iDialect) {
    ISQLConnectionPtr connection = CreateSQLConnection(iConnectionString);
    SetupDatabase(connection, iDialect);
    connection->PrepareStatement(QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 'Music')"))
        ->ExecuteUpdatePrepared();
    return connection;
}

std::shared_ptr<TInstanceData> ItemInstance() {
    std::shared_ptr<TInstanceData> instance = BenchInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    return instance;
}

template <class TBackend>
double ThroughBackend(const ISQLConnectionPtr& iConnection) {
    const std::shared_ptr<TInstanceData> instance = ItemInstance();
    const auto backend = CreateObject<TBackend>(instance, iConnection);
    const auto request = [&](const char* iMethod, const QString& iPath,
                             const IPersistentStoragePtr& iDocument,
                             const IStringsPtr& iParameters = nullptr) {
        return backend->ProcessRequest(QString::fromLatin1(iMethod), iPath, QStringLiteral("1"),
                                       TDBUserLevel::ulAdmin, nullptr, iDocument, iParameters, nullptr);
    };
    // The documents as a client sends them, made before the clock starts.
    std::vector<IPersistentStoragePtr> documents;
    documents.reserve(cItems);
    for (int i = 0; i < cItems; ++i)
        documents.push_back(BenchItem(instance, i)->Save(0));
    const auto start = TClock::now();
    for (const IPersistentStoragePtr& document : documents)
        benchmark::DoNotOptimize(request("POST", QStringLiteral("/items/"), document));
    for (int i = 0; i < cReads; ++i)
        benchmark::DoNotOptimize(
            request("GET", QStringLiteral("/items/%1").arg(1 + (i * 7919) % cItems), nullptr)
                ->AsJSon(false, false));
    for (int i = 0; i < cSearches; ++i) {
        const auto parameters = std::make_shared<TStringsAdapter>();
        parameters->Add(QStringLiteral("storage=1"));
        parameters->Add(QStringLiteral("filename=") + Filename((i * 104729) % cItems));
        benchmark::DoNotOptimize(
            request("GET", QStringLiteral("/reverselookup"), nullptr, parameters)->AsJSon(false, false));
    }
    return Seconds(start);
}

// The statements the routes run, with the values bound as the routes bind them, taken from
// the item before the clock starts.
double ThroughLayer(const ISQLConnectionPtr& iConnection, bool iPostgreSQL) {
    const std::shared_ptr<TInstanceData> instance = ItemInstance();
    iConnection->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    struct TRow {
        QString Title, Artist, Filename, XML;
        double Duration;
    };
    std::vector<TRow> rows;
    rows.reserve(cItems);
    for (int i = 0; i < cItems; ++i) {
        const auto item = BenchItem(instance, i);
        rows.push_back({item->GetTitle(), item->GetArtist(), Filename(i), item->GetFilteredXML(2621375),
                        item->GetDuration()});
    }
    const QString insertSQL = QStringLiteral(
        "INSERT INTO items (title, artist, type, duration, totalduration, comment, xmltype, xmldata, "
        "fadeduration, "
        "endtype, color, amplification, pitch, tempo, externalid, storage, filename, updated, created) "
        "VALUES "
        "(:title, :artist, :type, :duration, :totalduration, :comment, :xmltype, :xmldata, :fadeduration, "
        ":endtype, :color, :amplification, :pitch, :tempo, :externalid, :storage, :filename, :updated, "
        ":created)");
    const auto start = TClock::now();
    for (const TRow& row : rows) {
        iConnection->BeginTransaction();
        const ISQLPreparedStatementPtr insert = iConnection->PrepareStatement(
            iPostgreSQL ? insertSQL + QStringLiteral(" RETURNING idx") : insertSQL);
        insert->SetStringByName(QStringLiteral("title"), row.Title);
        insert->SetStringByName(QStringLiteral("artist"), row.Artist);
        insert->SetStringByName(QStringLiteral("type"), QStringLiteral("Music"));
        insert->SetFloatByName(QStringLiteral("duration"), row.Duration);
        insert->SetFloatByName(QStringLiteral("totalduration"), row.Duration);
        insert->SetMemoByName(QStringLiteral("comment"), QString());
        insert->SetStringByName(QStringLiteral("xmltype"), QStringLiteral("File"));
        insert->SetMemoByName(QStringLiteral("xmldata"), row.XML);
        for (const char* column : {"fadeduration", "amplification", "pitch", "tempo"})
            insert->SetNullByName(QString::fromLatin1(column), TFieldType::ftFloat);
        insert->SetStringByName(QStringLiteral("endtype"), QString());
        insert->SetNullByName(QStringLiteral("color"), TFieldType::ftString);
        insert->SetNullByName(QStringLiteral("externalid"), TFieldType::ftString);
        insert->SetIntByName(QStringLiteral("storage"), 1);
        insert->SetStringByName(QStringLiteral("filename"), row.Filename);
        const TDateTime now = QDateTimeToDateTime(QDateTime::currentDateTime());
        insert->SetTimestampByName(QStringLiteral("updated"), now);
        insert->SetTimestampByName(QStringLiteral("created"), now);
        qint64 id = 0;
        if (iPostgreSQL) {
            const ISQLResultSetPtr ids = insert->ExecuteQueryPrepared();
            ids->First();
            id = ids->GetValue(1).toLongLong();
        } else {
            insert->ExecuteUpdatePrepared();
            const ISQLResultSetPtr ids =
                iConnection->PrepareStatement(QStringLiteral("SELECT last_insert_rowid()"))
                    ->ExecuteQueryPrepared();
            ids->First();
            id = ids->GetValue(1).toLongLong();
        }
        const ISQLPreparedStatementPtr attribute = iConnection->PrepareStatement(
            QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES (:item, :name, :value)"));
        for (const auto& [name, value] :
             {std::pair<QString, QString>{QStringLiteral("Genre"), QStringLiteral("Rock")},
              {QStringLiteral("Year"), QStringLiteral("1999")}}) {
            attribute->SetValueByName(QStringLiteral("item"), id);
            attribute->SetStringByName(QStringLiteral("name"), name);
            attribute->SetStringByName(QStringLiteral("value"), value);
            attribute->ExecuteUpdatePrepared();
        }
        const ISQLPreparedStatementPtr marker = iConnection->PrepareStatement(
            QStringLiteral("INSERT INTO item_cuemarkers (item, type, value) VALUES (:item, :type, :value)"));
        for (const auto& [type, value] :
             {std::pair<QString, double>{QStringLiteral("CueIn"), 0.5}, {QStringLiteral("StartNext"), 170}}) {
            marker->SetValueByName(QStringLiteral("item"), id);
            marker->SetStringByName(QStringLiteral("type"), type);
            marker->SetFloatByName(QStringLiteral("value"), value);
            marker->ExecuteUpdatePrepared();
        }
        iConnection->CommitTransaction();
    }
    const auto read = [&](qint64 iID) {
        const ISQLPreparedStatementPtr item = iConnection->PrepareStatement(QStringLiteral(
            "SELECT i.xmldata, i.title, i.storage, i.filename, i.totalduration, i.comment, i.xmltype, "
            "i.type, "
            "i.artist, i.fadeduration, i.endtype, i.color, ic.filename, ic.data, i.amplification, i.pitch, "
            "i.tempo, i.externalid, i.idx FROM items i LEFT JOIN item_icons ic ON ic.item = i.idx WHERE "
            "i.idx = :id"));
        item->SetValueByName(QStringLiteral("id"), iID);
        const ISQLResultSetPtr row = item->ExecuteQueryPrepared();
        row->First();
        for (int column = 1; column <= 19; ++column)
            benchmark::DoNotOptimize(row->GetString(column));
        for (const char* sql : {"SELECT name, value FROM item_attributes WHERE item = :item ORDER BY name "
                                "{IF SQLite}COLLATE NOCASE{FI}, value",
                                "SELECT type, value FROM item_cuemarkers WHERE item = :item",
                                "SELECT class, xmldata FROM item_cuedata WHERE item = :item"}) {
            const ISQLPreparedStatementPtr side = iConnection->PrepareStatement(QString::fromLatin1(sql));
            side->SetValueByName(QStringLiteral("item"), iID);
            const ISQLResultSetPtr sideRows = side->ExecuteQueryPrepared();
            while (sideRows->Next())
                benchmark::DoNotOptimize(sideRows->GetString(1) + sideRows->GetString(2));
        }
    };
    for (int i = 0; i < cReads; ++i)
        read(1 + (i * 7919) % cItems);
    for (int i = 0; i < cSearches; ++i) {
        const ISQLPreparedStatementPtr lookup = iConnection->PrepareStatement(
            QStringLiteral("SELECT idx FROM items WHERE storage = :storage AND filename "
                           "{IIF (PG, ILIKE, LIKE)} :filename ESCAPE '\\' ORDER BY idx"));
        lookup->SetIntByName(QStringLiteral("storage"), 1);
        lookup->SetStringByName(QStringLiteral("filename"), Filename((i * 104729) % cItems));
        const ISQLResultSetPtr found = lookup->ExecuteQueryPrepared();
        if (found->First())
            read(found->GetValue(1).toLongLong());
    }
    return Seconds(start);
}

void BM_SQLiteItemBackendVsLayer(benchmark::State& state) {
    double backend = 0, layer = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto file = [&](const char* iName) {
            return "DriverID=SQLite;Database=\"" + dir.filePath(QString::fromLatin1(iName)) +
                   "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off";
        };
        backend += ThroughBackend<TSQLiteDBBackend>(NewDatabase(file("backend.kxdb"), TDBDialect::ddLite));
        layer += ThroughLayer(NewDatabase(file("layer.kxdb"), TDBDialect::ddLite), false);
    }
    state.counters["backend_s"] = backend / double(state.iterations());
    state.counters["layer_s"] = layer / double(state.iterations());
    state.counters["ratio"] = backend / layer;
}
BENCHMARK(BM_SQLiteItemBackendVsLayer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGItemBackendVsLayer(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    double backend = 0, layer = 0;
    for (auto _ : state) {
        backend += ThroughBackend<TPostgreSQLDBBackend>(NewDatabase(
            server.ConnectionString(server.CreateDatabase("bench_items_backend")), TDBDialect::ddProPG));
        layer += ThroughLayer(NewDatabase(server.ConnectionString(server.CreateDatabase("bench_items_layer")),
                                          TDBDialect::ddProPG),
                              true);
    }
    state.counters["backend_s"] = backend / double(state.iterations());
    state.counters["layer_s"] = layer / double(state.iterations());
    state.counters["ratio"] = backend / layer;
}
BENCHMARK(BM_PGItemBackendVsLayer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
