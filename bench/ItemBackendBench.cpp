// The item routes of the SQL backend against the same statements run straight through the
// database's own client library, in the same run: 100,000 file items POSTed (each in its own
// transaction, as the route does), then 10,000 GETs by ID and 1,000 searches of an item by its
// stored file name (the reverse lookup), on a SQLite file (SQLite's C API) and on a PostgreSQL
// server of the bench's own (libpq). The raw client prepares each statement once and reads
// every column as text. Neither database waits for the disk (SQLite without synchronous
// writes, the server without fsync): what is timed is the work of the requests, not 200,000
// flushes. The counters "backend_s" and "raw_s" are the times of the whole, with the min,
// median and max of the three parts' request times ("backend_post_ms_median", ...); "ratio"
// is the backend's time divided by the raw client's (the aim: at most 1.5).

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"
#include "BenchPGConnect.h"
#include "BenchSpread.h"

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

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The three loop sizes are shared by both clients, so their totals cover the same requests. An
// item of index i is expected to have ID i + 1, which holds only when the items go into an empty
// table in index order.
constexpr int cItems = 100000;
// At most the range of the stride below: the read loops multiply by 7919, which has no common
// factor with 100,000, so these 10,000 reads all ask for different IDs.
constexpr int cReads = 10000;
constexpr int cSearches = 1000;

// Elapsed time on the monotonic clock, so a change of the system time during a run can't bend a
// measurement.
double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

// Index 1234 gives "music/34/Track 1234.mp3". The index itself is in the name, so each name is
// unique, and it holds no %, _ or backslash, so the raw lookup can bind it as a LIKE pattern
// without escaping.
QString Filename(int iIndex) {
    return QStringLiteral("music/%1/Track %2.mp3").arg(iIndex % 100).arg(iIndex);
}

// What the bench stores: a file item of storage 1 with two attributes and two cue markers.
std::shared_ptr<TFilePlaylistItem> BenchItem(const IInstanceDataPtr& iInstance, int iIndex) {
    auto item = CreateObject<TFilePlaylistItem>(iInstance);
    // The 1 in the prefix is the storage's ID, the row NewDatabase inserts. The raw client binds
    // that ID and the relative name as two separate values.
    item->SetFilename(QStringLiteral("storage:///1/") + Filename(iIndex));
    item->SetTitle(QStringLiteral("Title %1").arg(iIndex));
    item->SetArtist(QStringLiteral("Artist %1").arg(iIndex % 97));
    item->SetItemType(TPlaylistItemType::pitMusic);
    // Between 180 and 239: index 5 gives 185, index 60 gives 180 again.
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
    // The tables must exist before the storage row goes in, and that row needs idx 1 because the
    // items' file names and the lookups refer to it by that number.
    SetupDatabase(connection, iDialect);
    connection->PrepareStatement(QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 'Music')"))
        ->ExecuteUpdatePrepared();
    return connection;
}

// Registers the file item class in the factory under the IPlaylistItem interface. Both clients
// build their items on such an instance, so they start from the same data.
std::shared_ptr<TInstanceData> ItemInstance() {
    std::shared_ptr<TInstanceData> instance = BenchInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    return instance;
}

// The time of each request of the three parts: the POSTs, the GETs and the lookups.
struct TPartTimes {
    // Seconds, one entry per request in the order made. Empty Posts is also how ThroughRawClient
    // tells Report that it failed.
    std::vector<double> Posts, Reads, Lookups;
    // Measured across all three loops rather than summed, so it also holds the small cost of the
    // loops and of storing the times.
    double Total = 0;
};

// The factor 1000 turns the stored seconds into the milliseconds that the counter names promise.
void ReportParts(benchmark::State& ioState, const std::string& iName, const TPartTimes& iTimes) {
    ReportSpread(ioState, iName + "_post_ms", iTimes.Posts, 1000);
    ReportSpread(ioState, iName + "_get_ms", iTimes.Reads, 1000);
    ReportSpread(ioState, iName + "_lookup_ms", iTimes.Lookups, 1000);
}

// Calls ProcessRequest directly and runs the parts in a fixed order: the GETs and lookups find
// their items only after the POSTs have stored them.
template <class TBackend>
TPartTimes ThroughBackend(const ISQLConnectionPtr& iConnection) {
    const std::shared_ptr<TInstanceData> instance = ItemInstance();
    const auto backend = CreateObject<TBackend>(instance, iConnection);
    // Fixes the arguments that are the same for every request. The GETs pass a null document, and
    // only the lookups pass parameters.
    const auto request = [&](const char* iMethod, const QString& iPath,
                             const IPersistentStoragePtr& iDocument,
                             const IStringsPtr& iParameters = nullptr) {
        return backend->ProcessRequest(QString::fromLatin1(iMethod), iPath, QStringLiteral("1"),
                                       TDBUserLevel::ulAdmin, nullptr, iDocument, iParameters, nullptr);
    };
    // The documents as a client sends them, made before the clock starts.
    std::vector<IPersistentStoragePtr> documents;
    // All documents are held in memory at once, so neither making the items nor saving them falls
    // into the timed loop.
    documents.reserve(cItems);
    for (int i = 0; i < cItems; ++i)
        documents.push_back(BenchItem(instance, i)->Save(0));
    TPartTimes times;
    const auto start = TClock::now();
    for (const IPersistentStoragePtr& document : documents) {
        const auto once = TClock::now();
        benchmark::DoNotOptimize(request("POST", QStringLiteral("/items/"), document));
        times.Posts.push_back(Seconds(once));
    }
    for (int i = 0; i < cReads; ++i) {
        const auto once = TClock::now();
        // % binds before +, so the IDs run from 1 to cItems: i = 0 asks for 1, i = 1 for 7920, i =
        // 13 for 2948. Turning the answer into JSON text is part of the timed request.
        benchmark::DoNotOptimize(
            request("GET", QStringLiteral("/items/%1").arg(1 + (i * 7919) % cItems), nullptr)
                ->AsJSon(false, false));
        times.Reads.push_back(Seconds(once));
    }
    for (int i = 0; i < cSearches; ++i) {
        // The clock starts before the parameters are built, so their cost counts, as it does in
        // the raw client's lookup.
        const auto once = TClock::now();
        const auto parameters = std::make_shared<TStringsAdapter>();
        parameters->Add(QStringLiteral("storage=1"));
        // i = 1 looks for index 4729, "music/29/Track 4729.mp3". The product is an int: with this
        // factor it stays in range up to i = 20505, which bounds how far cSearches can be raised.
        parameters->Add(QStringLiteral("filename=") + Filename((i * 104729) % cItems));
        benchmark::DoNotOptimize(
            request("GET", QStringLiteral("/reverselookup"), nullptr, parameters)->AsJSon(false, false));
        times.Lookups.push_back(Seconds(once));
    }
    times.Total = Seconds(start);
    return times;
}

// A statement's parameter as text; a null one has no text.
struct TParameter {
    // Parameters are written as brace lists, so the order of these fields matters: {"1", true} is
    // a number, {"1"} is text. Numbers are kept as text too.
    QByteArray Text;
    // Read by the SQLite client only, to choose the bind call. PostgreSQL gets every value as
    // untyped text.
    bool Number = false;
    bool Null = false;
};

// The database's own client: statements prepared once by name, placeholders $1, $2, ...
class TRawClient {
public:
    virtual ~TRawClient() = default;
    // For statements that return no rows, such as BEGIN and COMMIT; the PostgreSQL client reports
    // one that returns rows as failed.
    virtual bool Execute(const char* iSQL) = 0;
    // Takes the SQL by value because the SQLite client rewrites the placeholders in its own copy.
    virtual bool Prepare(const std::string& iName, QByteArray iSQL) = 0;
    // Runs a prepared statement and reads every column of every row as text; the first
    // column of the first row as a number (0 without rows), or -1 when it failed.
    virtual qint64 Run(const std::string& iName, const std::vector<TParameter>& iParameters) = 0;
    // The ID of the item the insert made.
    virtual qint64 InsertedID(qint64 iFirstColumn) = 0;
};

class TRawSQLite : public TRawClient {
public:
    explicit TRawSQLite(const QString& iFile) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // The null pointer left afterwards is what Ok tests.
        if (sqlite3_open(iFile.toUtf8().constData(), &fDB) != SQLITE_OK) {
            sqlite3_close(fDB);
            fDB = nullptr;
        }
    }
    ~TRawSQLite() override {
        // Statements go before the connection: sqlite3_close refuses to close one that still has
        // unfinalized statements.
        for (auto& [name, statement] : fStatements)
            sqlite3_finalize(statement);
        sqlite3_close(fDB);
    }
    bool Ok() const { return fDB != nullptr; }
    bool Execute(const char* iSQL) override {
        return sqlite3_exec(fDB, iSQL, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool Prepare(const std::string& iName, QByteArray iSQL) override {
        // Turns $1 into ?1, which SQLite numbers explicitly, so parameter i always binds at index
        // i + 1. Every $ is replaced, so the SQL can't hold one inside a literal.
        iSQL.replace('$', '?');
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(fDB, iSQL.constData(), int(iSQL.size()), &statement, nullptr) != SQLITE_OK)
            return false;
        // The map owns the statement until the destructor finalizes it, so each name is to be
        // prepared once.
        fStatements[iName] = statement;
        return true;
    }
    qint64 Run(const std::string& iName, const std::vector<TParameter>& iParameters) override {
        // Throws when the name was never prepared, so the names here must match those given to
        // Prepare exactly.
        sqlite3_stmt* statement = fStatements.at(iName);
        for (std::size_t i = 0; i < iParameters.size(); ++i) {
            const TParameter& parameter = iParameters[i];
            const int index = int(i + 1);
            // The conversion is tried inside the condition to learn whether the number is whole:
            // "170" binds as an integer, "0.5" fails that test and binds as a double. SQLite's
            // parameter indexes start at 1.
            if (parameter.Null)
                sqlite3_bind_null(statement, index);
            else if (bool integer = false; parameter.Number && (parameter.Text.toLongLong(&integer), integer))
                sqlite3_bind_int64(statement, index, parameter.Text.toLongLong());
            else if (parameter.Number)
                sqlite3_bind_double(statement, index, parameter.Text.toDouble());
            else
                sqlite3_bind_text(statement, index, parameter.Text.constData(), int(parameter.Text.size()),
                                  SQLITE_TRANSIENT);
        }
        qint64 first = 0;
        bool any = false;
        int status = 0;
        // An insert gives no row and ends at once with SQLITE_DONE. Any other final status is an
        // error, so the status must survive the loop.
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!any)
                first = sqlite3_column_int64(statement, 0);
            any = true;
            // Converting each column to a QString makes the raw client pay for the text as well. A
            // NULL column comes as a null pointer of length 0 and gives a null string.
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                      sqlite3_column_bytes(statement, column)));
        }
        // Without the reset the next run couldn't bind new values, and a read could stay open.
        // Resetting keeps the old bindings, hence the separate call to clear them.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return status == SQLITE_DONE ? first : -1;
    }
    // Ignores the argument and asks the connection for its latest rowid, so it has to be called
    // before the attribute and marker inserts change that.
    qint64 InsertedID(qint64) override { return sqlite3_last_insert_rowid(fDB); }

private:
    sqlite3* fDB = nullptr;
    std::map<std::string, sqlite3_stmt*> fStatements;
};

class TRawPG : public TRawClient {
public:
    // The object owns the connection and closes it in the destructor. A failed connection shows up
    // in Ok, which callers check first.
    TRawPG(int iPort, const QString& iDatabase) : fConnection(ConnectBenchPG(iPort, iDatabase)) {}
    ~TRawPG() override { PQfinish(fConnection); }
    bool Ok() const { return PQstatus(fConnection) == CONNECTION_OK; }
    bool Execute(const char* iSQL) override {
        PGresult* result = PQexec(fConnection, iSQL);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return ok;
    }
    bool Prepare(const std::string& iName, QByteArray iSQL) override {
        // No parameter types are given, so the server infers each one from the column it is stored
        // in or compared with.
        PGresult* result = PQprepare(fConnection, iName.c_str(), iSQL.constData(), 0, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return ok;
    }
    qint64 Run(const std::string& iName, const std::vector<TParameter>& iParameters) override {
        std::vector<const char*> values;
        // A null pointer means SQL NULL, while an empty text stays an empty string. The pointers
        // borrow from iParameters, which outlives the call.
        for (const TParameter& parameter : iParameters)
            values.push_back(parameter.Null ? nullptr : parameter.Text.constData());
        PGresult* rows = PQexecPrepared(fConnection, iName.c_str(), int(values.size()), values.data(),
                                        nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(rows);
        // An insert without RETURNING ends with PGRES_COMMAND_OK and a query with PGRES_TUPLES_OK;
        // both count as success and start at 0.
        qint64 first = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK ? 0 : -1;
        // Text that isn't a number converts to 0, so a query whose first column is a name or XML
        // still counts as successful.
        if (status == PGRES_TUPLES_OK && PQntuples(rows) > 0)
            first = QByteArray(PQgetvalue(rows, 0, 0)).toLongLong();
        for (int row = 0; status == PGRES_TUPLES_OK && row < PQntuples(rows); ++row)
            for (int column = 0; column < PQnfields(rows); ++column)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(PQgetvalue(rows, row, column), PQgetlength(rows, row, column)));
        // The values read above point into the result, so it can be freed only after the loops.
        PQclear(rows);
        return first;
    }
    // The PostgreSQL insert ends in RETURNING idx, so the value Run read from the first row
    // already is the ID.
    qint64 InsertedID(qint64 iFirstColumn) override { return iFirstColumn; }

private:
    PGconn* fConnection = nullptr;
};

// The statements the routes run, with the values bound as the routes bind them, taken from
// the item before the clock starts; empty times when a statement failed.
TPartTimes ThroughRawClient(TRawClient& ioClient, bool iPostgreSQL) {
    const std::shared_ptr<TInstanceData> instance = ItemInstance();
    struct TRow {
        QByteArray Title, Artist, Filename, XML, Duration;
    };
    std::vector<TRow> rows;
    rows.reserve(cItems);
    for (int i = 0; i < cItems; ++i) {
        const auto item = BenchItem(instance, i);
        // The values are matched to TRow's fields by position, and all are byte arrays, so a
        // swapped pair would still compile. Seventeen significant digits bring any double back
        // exactly.
        rows.push_back({item->GetTitle().toUtf8(), item->GetArtist().toUtf8(), Filename(i).toUtf8(),
                        item->GetFilteredXML(2621375).toUtf8(),
                        QByteArray::number(item->GetDuration(), 'g', 17)});
    }
    // The nineteen columns and placeholders pair up in order with the brace list in the insert
    // below; a change to one needs the same change in the other.
    const QByteArray insertSQL =
        QByteArray(
            "INSERT INTO items (title, artist, type, duration, totalduration, comment, xmltype, xmldata, "
            "fadeduration, endtype, color, amplification, pitch, tempo, externalid, storage, filename, "
            "updated, created) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, "
            "$16, $17, $18, $19)") +
        (iPostgreSQL ? " RETURNING idx" : "");
    // SQLite's transactions are serializable without asking; PostgreSQL's default level is weaker,
    // so it is named here.
    const char* begin = iPostgreSQL ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "BEGIN";
    // The chain stops at the first statement that can't be prepared. The SQL differs by engine
    // where needed: SQLite's LIKE already ignores ASCII case, while PostgreSQL needs ILIKE for
    // that.
    const bool prepared =
        ioClient.Prepare("insert", insertSQL) &&
        ioClient.Prepare("attribute",
                         "INSERT INTO item_attributes (item, name, value) VALUES ($1, $2, $3)") &&
        ioClient.Prepare("marker", "INSERT INTO item_cuemarkers (item, type, value) VALUES ($1, $2, $3)") &&
        ioClient.Prepare("item",
                         "SELECT i.xmldata, i.title, i.storage, i.filename, i.totalduration, i.comment, "
                         "i.xmltype, i.type, i.artist, i.fadeduration, i.endtype, i.color, ic.filename, "
                         "ic.data, i.amplification, i.pitch, i.tempo, i.externalid, i.idx FROM items i "
                         "LEFT JOIN item_icons ic ON ic.item = i.idx WHERE i.idx = $1") &&
        ioClient.Prepare("attributes", iPostgreSQL
                                           ? "SELECT name, value FROM item_attributes WHERE item = $1 "
                                             "ORDER BY name, value"
                                           : "SELECT name, value FROM item_attributes WHERE item = $1 "
                                             "ORDER BY name COLLATE NOCASE, value") &&
        ioClient.Prepare("markers", "SELECT type, value FROM item_cuemarkers WHERE item = $1") &&
        ioClient.Prepare("cuedata", "SELECT class, xmldata FROM item_cuedata WHERE item = $1") &&
        ioClient.Prepare("lookup", QByteArray("SELECT idx FROM items WHERE storage = $1 AND filename ") +
                                       (iPostgreSQL ? "ILIKE" : "LIKE") + " $2 ESCAPE '\\' ORDER BY idx");
    if (!prepared)
        return {};
    const TParameter null{{}, false, true};
    TPartTimes times;
    bool ok = true;
    // Remembers any failure in ok and lets the loops carry on. A result of 0 means no rows and
    // isn't a failure; only -1 is.
    const auto run = [&](const char* iName, const std::vector<TParameter>& iParameters) {
        const qint64 first = ioClient.Run(iName, iParameters);
        ok = ok && first >= 0;
        return first;
    };
    const auto start = TClock::now();
    for (const TRow& row : rows) {
        const auto once = TClock::now();
        // Execute stands before ok so that it runs even after an earlier failure; the other way
        // round, && would skip the BEGIN.
        ok = ioClient.Execute(begin) && ok;
        const QByteArray now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        // The insert runs first, as the argument of InsertedID, so the ID is taken before any
        // other insert. Both durations bind the same value, and the two timestamps at the end
        // share one reading of the clock.
        const qint64 id = ioClient.InsertedID(run("insert", {{row.Title},
                                                             {row.Artist},
                                                             {"Music"},
                                                             {row.Duration, true},
                                                             {row.Duration, true},
                                                             {""},
                                                             {"File"},
                                                             {row.XML},
                                                             null,
                                                             {""},
                                                             null,
                                                             null,
                                                             null,
                                                             null,
                                                             null,
                                                             {"1", true},
                                                             {row.Filename},
                                                             {now},
                                                             {now}}));
        const QByteArray item = QByteArray::number(id);
        // The year is the same for each row, unlike in the backend's items, but the number of rows
        // and the length of the values are equal.
        for (const auto& [name, value] :
             {std::pair<const char*, const char*>{"Genre", "Rock"}, {"Year", "1999"}})
            run("attribute", {{item, true}, {name}, {value}});
        // Marked as numbers: in SQLite 0.5 binds as a double and 170 as an integer.
        for (const auto& [type, value] :
             {std::pair<const char*, const char*>{"CueIn", "0.5"}, {"StartNext", "170"}})
            run("marker", {{item, true}, {type}, {value, true}});
        // PostgreSQL answers the COMMIT of a transaction with a failed statement by rolling back
        // without an error, so such a failure is known only through the ok that run keeps.
        ok = ioClient.Execute("COMMIT") && ok;
        times.Posts.push_back(Seconds(once));
    }
    // One item takes four queries by the same ID: its row with the icon, its attributes, its
    // markers and its cue data. The lookups use it too.
    const auto read = [&](qint64 iID) {
        const TParameter id{QByteArray::number(iID), true};
        for (const char* statement : {"item", "attributes", "markers", "cuedata"})
            run(statement, {id});
    };
    for (int i = 0; i < cReads; ++i) {
        const auto once = TClock::now();
        // The same sequence of IDs as the backend's GETs, so both read the same items in the same
        // order.
        read(1 + (i * 7919) % cItems);
        times.Reads.push_back(Seconds(once));
    }
    for (int i = 0; i < cSearches; ++i) {
        const auto once = TClock::now();
        const qint64 found = run("lookup", {{"1", true}, {Filename((i * 104729) % cItems).toUtf8()}});
        // 0 means nothing was found and -1 a failure; only a real ID is read on. The time of a
        // lookup therefore includes reading the item.
        if (found > 0)
            read(found);
        times.Lookups.push_back(Seconds(once));
    }
    times.Total = Seconds(start);
    // One failed statement discards all times, so a partial run never yields a ratio.
    return ok ? times : TPartTimes{};
}

// False, with the benchmark skipped, when the raw client failed.
bool Report(benchmark::State& ioState, const TPartTimes& iBackend, const TPartTimes& iRaw) {
    // A successful run has cItems entries here, so empty can only mean failure.
    if (iRaw.Posts.empty()) {
        ioState.SkipWithError("the raw client could not run the statements");
        return false;
    }
    ioState.counters["backend_s"] = iBackend.Total;
    ioState.counters["raw_s"] = iRaw.Total;
    // Above 1 the backend is slower: 60 s against 50 s gives 1.2. The counters are assigned, not
    // added up, so with several iterations the last one would stand.
    ioState.counters["ratio"] = iBackend.Total / iRaw.Total;
    ReportParts(ioState, "backend", iBackend);
    ReportParts(ioState, "raw", iRaw);
    return true;
}

void BM_SQLiteItemBackendVsRaw(benchmark::State& state) {
    for (auto _ : state) {
        // Declared first so that it is destroyed last, after the raw client has closed its file
        // and the directory can be removed.
        QTemporaryDir dir;
        const auto file = [&](const char* iName) {
            return "DriverID=SQLite;Database=\"" + dir.filePath(QString::fromLatin1(iName)) +
                   "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off";
        };
        const TPartTimes backend =
            ThroughBackend<TSQLiteDBBackend>(NewDatabase(file("backend.kxdb"), TDBDialect::ddLite));
        // The schema made by the program, then the file left to SQLite alone, as unsynchronised
        // as the program's.
        NewDatabase(file("raw.kxdb"), TDBDialect::ddLite).reset();
        TRawSQLite raw(dir.filePath(QStringLiteral("raw.kxdb")));
        // This setting belongs to a connection and isn't stored in the file, so the raw client has
        // to make it again. Ok is tested first because the statement needs an open database.
        if (!raw.Ok() || !raw.Execute("PRAGMA synchronous = OFF")) {
            state.SkipWithError("SQLite could not open the raw client's file");
            return;
        }
        // The flag picks the SQL dialect and must fit the client passed with it: false for SQLite,
        // true for PostgreSQL.
        if (!Report(state, backend, ThroughRawClient(raw, false)))
            return;
    }
}
// One iteration is the whole workload, with its own databases and loading, so the library isn't
// left to choose a repeat count.
BENCHMARK(BM_SQLiteItemBackendVsRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGItemBackendVsRaw(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    // A reason that isn't empty means there is no server to use; SkipWithError doesn't leave the
    // function, hence the return.
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const TPartTimes backend = ThroughBackend<TPostgreSQLDBBackend>(NewDatabase(
            server.ConnectionString(server.CreateDatabase("bench_items_backend")), TDBDialect::ddProPG));
        // A database of its own, so the raw inserts also begin with empty tables and the IDs the
        // reads ask for exist. Later calls use the name that CreateDatabase returns.
        const QString database = server.CreateDatabase("bench_items_raw");
        NewDatabase(server.ConnectionString(database), TDBDialect::ddProPG).reset();
        TRawPG raw(server.Port(), database);
        if (!raw.Ok()) {
            state.SkipWithError("libpq could not connect to the raw client's database");
            return;
        }
        if (!Report(state, backend, ThroughRawClient(raw, true)))
            return;
    }
}
BENCHMARK(BM_PGItemBackendVsRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
