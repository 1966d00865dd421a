// A year of a station's program through the backend's routes, on a SQLite file and on a
// PostgreSQL server of the bench's own: 8,760 hours of twelve entries each (of a library of
// 1,000 file items) written one hour per request and read back one hour per request, the
// play log of every entry started and stopped, and then the report of one month: the hour
// overview of the month, each of its hours read back and the play log of every item. The
// counter "month_report_s" is the report's time (the aim: under 1 s), the median of five runs,
// "month_hours_s" the part of that run that the overview and the hours take, and
// "month_report_slowest_s" the slowest run ("month_report_s_min", "_median" and "_max" the
// spread).
// The floor, alternating with the report's runs on the same database: the report's reads
// straight through the database's own client library (SQLite's C API on the file, libpq on the
// server), the least SQL any such report runs: one statement for the month's overview, one per
// hour for its entries with their items, one per item for its play log, each prepared once and
// every column taken as text ("floor_report_s", with its min, median and max; "ratio" the
// median report divided by the floor's median).

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"
#include "BenchPGConnect.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cLibrary = 1000;
constexpr int cEntriesPerHour = 12;
constexpr int cYear = 2025;
constexpr int cReportRuns = 5;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

struct TYear {
    double WriteSeconds = 0, ReadSeconds = 0, LogSeconds = 0, ReportSeconds = 0, ReportHoursSeconds = 0,
           SlowestReportSeconds = 0;
    std::vector<double> Reports, FloorReports;
};

// A statement of the floor (parameters $1, $2, ...) run with text parameters; the rows, each
// column read as text, and the first column of the first row in oFirst. -1 on an error.
using TRawQuery = std::function<int(const std::string& iSQL, const std::vector<std::string>& iParameters,
                                    std::string* oFirst)>;

class TRawSQLite {
public:
    explicit TRawSQLite(const QString& iFile) {
        if (sqlite3_open_v2(iFile.toUtf8().constData(), &fDB, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(fDB);
            fDB = nullptr;
        }
    }
    ~TRawSQLite() {
        for (const auto& [sql, statement] : fStatements)
            sqlite3_finalize(statement);
        sqlite3_close(fDB);
    }
    TRawSQLite(const TRawSQLite&) = delete;
    TRawSQLite& operator=(const TRawSQLite&) = delete;

    int Query(const std::string& iSQL, const std::vector<std::string>& iParameters, std::string* oFirst) {
        sqlite3_stmt*& statement = fStatements[iSQL];
        if (!fDB ||
            (!statement && sqlite3_prepare_v2(fDB, iSQL.c_str(), -1, &statement, nullptr) != SQLITE_OK))
            return -1;
        for (std::size_t i = 0; i < iParameters.size(); ++i)
            sqlite3_bind_text(statement, int(i + 1), iParameters[i].c_str(), -1, SQLITE_STATIC);
        int rows = 0, step = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            if (rows++ == 0 && oFirst)
                *oFirst = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_reset(statement);
        return step == SQLITE_DONE ? rows : -1;
    }

private:
    sqlite3* fDB = nullptr;
    std::map<std::string, sqlite3_stmt*> fStatements;
};

class TRawPG {
public:
    TRawPG(int iPort, const QString& iDatabase) : fConnection(ConnectBenchPG(iPort, iDatabase)) {}
    ~TRawPG() { PQfinish(fConnection); }
    TRawPG(const TRawPG&) = delete;
    TRawPG& operator=(const TRawPG&) = delete;

    int Query(const std::string& iSQL, const std::vector<std::string>& iParameters, std::string* oFirst) {
        if (PQstatus(fConnection) != CONNECTION_OK)
            return -1;
        auto [named, made] = fStatements.try_emplace(iSQL, "s" + std::to_string(fStatements.size()));
        if (made) {
            PGresult* prepared =
                PQprepare(fConnection, named->second.c_str(), iSQL.c_str(), int(iParameters.size()), nullptr);
            const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            PQclear(prepared);
            if (!ok)
                return -1;
        }
        std::vector<const char*> values;
        for (const std::string& parameter : iParameters)
            values.push_back(parameter.c_str());
        PGresult* result = PQexecPrepared(fConnection, named->second.c_str(), int(values.size()),
                                          values.data(), nullptr, nullptr, 0);
        int rows = -1;
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            rows = PQntuples(result);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < PQnfields(result); ++c)
                    benchmark::DoNotOptimize(PQgetvalue(result, r, c));
            if (rows > 0 && oFirst)
                *oFirst = PQgetvalue(result, 0, 0);
        }
        PQclear(result);
        return rows;
    }

private:
    PGconn* fConnection = nullptr;
    std::map<std::string, std::string> fStatements;
};

// The floor's report of June; its seconds, or -1 when a statement failed or the month did not
// read whole.
double RawMonthReport(const TRawQuery& iQuery) {
    // The slots as the database holds them: the first of the year's, with June's date in it.
    std::string firstSlot;
    if (iQuery("SELECT MIN(slot) FROM playlist", {}, &firstSlot) != 1 || firstSlot.size() < 10)
        return -1;
    const std::string time = firstSlot.substr(10);
    const std::string from = std::to_string(cYear) + "-06-01" + time;
    const std::string to = std::to_string(cYear) + "-07-01" + time;
    const auto start = TClock::now();
    std::vector<std::string> slots;
    {
        // The overview's slots, one statement; then each slot's hour by its own text.
        std::string slot;
        if (iQuery("SELECT p.slot, COUNT(*), SUM(COALESCE(p.duration, i.duration)) FROM playlist p LEFT JOIN "
                   "items i ON i.idx = p.item WHERE p.station = 1 AND p.subplaylist = 0 AND p.slot >= $1 AND "
                   "p.slot < $2 GROUP BY p.slot ORDER BY p.slot",
                   {from, to}, &slot) != 30 * 24)
            return -1;
        if (iQuery("SELECT slot FROM playlist_info WHERE station = 1 AND slot >= $1 AND slot < $2",
                   {from, to}, nullptr) < 0)
            return -1;
    }
    int entries = 0;
    for (int day = 1; day <= 30; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            char date[16];
            std::snprintf(date, sizeof(date), "%04d-06-%02d", cYear, day);
            std::string slot = date + time;
            slot.replace(11, 2, (hour < 10 ? "0" : "") + std::to_string(hour));
            const int rows =
                iQuery("SELECT p.pos, p.xmldata, p.timing, p.fixtime, i.idx, i.title, i.artist, "
                       "i.filename, i.duration, i.storage FROM playlist p LEFT JOIN items i ON "
                       "i.idx = p.item WHERE p.station = 1 AND p.subplaylist = 0 AND p.slot = $1 "
                       "ORDER BY p.pos",
                       {slot}, nullptr);
            if (rows < 0)
                return -1;
            entries += rows;
        }
    for (int i = 1; i <= cLibrary; ++i)
        if (iQuery("SELECT starttime, studio, uniqueid, duration, info FROM playlistlog WHERE item = $1",
                   {std::to_string(i)}, nullptr) < 0)
            return -1;
    const double seconds = Seconds(start);
    return entries == 30 * 24 * cEntriesPerHour ? seconds : -1;
}

template <class TBackend>
TYear RunYear(const QString& iConnectionString, TDBDialect iDialect, const TRawQuery& iRaw) {
    const ISQLConnectionPtr connection = CreateSQLConnection(iConnectionString);
    SetupDatabase(connection, iDialect);
    connection->PrepareStatement(QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 'Music')"))
        ->ExecuteUpdatePrepared();
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    const auto backend = CreateObject<TBackend>(instance, connection);
    const auto request = [&](const char* iMethod, const QString& iPath,
                             const IPersistentStoragePtr& iDocument, const QStringList& iParameters = {}) {
        const auto parameters = std::make_shared<TStringsAdapter>();
        for (const QString& line : iParameters)
            parameters->Add(line);
        return backend->ProcessRequest(QString::fromLatin1(iMethod), iPath, QStringLiteral("1"),
                                       TDBUserLevel::ulAdmin, nullptr, iDocument, parameters, nullptr);
    };

    std::vector<IPlaylistItemPtr> library;
    for (int i = 0; i < cLibrary; ++i) {
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(QStringLiteral("storage:///1/music/%1.mp3").arg(i));
        item->SetTitle(QStringLiteral("Title %1").arg(i));
        item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
        item->SetDuration(180 + i % 60);
        item->SetDatabaseID(
            request("POST", QStringLiteral("/items/"), item->Save(0))->AsString()->GetValue());
        library.push_back(item);
    }
    const QDate first(cYear, 1, 1);
    const auto hourPath = [](const QDate& iDay, int iHour) {
        return QStringLiteral("/playlists/%1/%2/%3/%4")
            .arg(iDay.year())
            .arg(iDay.month())
            .arg(iDay.day())
            .arg(iHour);
    };
    // The documents as a client sends them, made before the clock starts.
    std::vector<IPersistentStoragePtr> hours;
    for (int h = 0; h < first.daysInYear() * 24; ++h) {
        const IPlaylistPtr hour = CreateObject<TPlaylist>(instance);
        for (int e = 0; e < cEntriesPerHour; ++e)
            hour->Add(library[(h * cEntriesPerHour + e) % cLibrary]->Clone());
        hours.push_back(hour->Save(0));
    }

    TYear year;
    auto start = TClock::now();
    for (int h = 0; h < int(hours.size()); ++h)
        request("PUT", hourPath(first.addDays(h / 24), h % 24), hours[h]);
    year.WriteSeconds = Seconds(start);

    start = TClock::now();
    qint64 entries = 0;
    for (int h = 0; h < int(hours.size()); ++h) {
        const IPersistentArrayPtr items = request("GET", hourPath(first.addDays(h / 24), h % 24), nullptr)
                                              ->AsObject()
                                              ->GetValue("Items")
                                              ->AsArray();
        entries += items->GetCount();
    }
    year.ReadSeconds = Seconds(start);
    if (entries != qint64(hours.size()) * cEntriesPerHour)
        throw std::runtime_error("the year did not read back whole");

    start = TClock::now();
    for (int h = 0; h < int(hours.size()); ++h)
        for (int e = 0; e < cEntriesPerHour; ++e) {
            const int id = (h * cEntriesPerHour + e) % cLibrary + 1;
            const QString playback = QStringLiteral("%1-%2").arg(h).arg(e);
            auto begin = std::make_shared<TPersistentObject>();
            begin->SetString(
                QStringLiteral("Time"),
                DateTimeToISO(false, EncodeDateTime(first.addDays(h / 24), QTime(h % 24, e * 5))));
            begin->SetString(QStringLiteral("Studio"), QStringLiteral("A"));
            begin->SetString(QStringLiteral("Item"), QString::number(id));
            begin->SetString(QStringLiteral("PlaybackID"), playback);
            request("POST", QStringLiteral("/playlistlog/start"), begin);
            auto end = std::make_shared<TPersistentObject>();
            end->SetNumber(QStringLiteral("Duration"), 180);
            end->SetString(QStringLiteral("Item"), QString::number(id));
            end->SetString(QStringLiteral("PlaybackID"), playback);
            request("POST", QStringLiteral("/playlistlog/stop"), end);
        }
    year.LogSeconds = Seconds(start);
    // A station's PostgreSQL server has statistics of a year's play log: autovacuum analyses the
    // tables as they grow. Written in a minute they have none, and autovacuum may come by in
    // the middle of the report and change its plans.
    if (iDialect == TDBDialect::ddProPG)
        connection->PrepareStatement(QStringLiteral("ANALYZE"))->ExecuteUpdatePrepared();

    // The report of June, made several times: one run alone varies by a quarter on a shared
    // machine. The median counts, and the slowest is shown beside it.
    const QDate june(cYear, 6, 1);
    std::vector<std::pair<double, double>> reports; // whole report, overview and hours
    for (int run = 0; run < cReportRuns; ++run) {
        start = TClock::now();
        benchmark::DoNotOptimize(
            request("GET", QStringLiteral("/playlists/"), nullptr,
                    {QStringLiteral("from=") + DateTimeToISO(false, EncodeDateTime(june)),
                     QStringLiteral("to=") + DateTimeToISO(false, EncodeDateTime(june.addMonths(1)))})
                ->AsJSon(false, false));
        for (QDate day = june; day < june.addMonths(1); day = day.addDays(1))
            for (int h = 0; h < 24; ++h)
                benchmark::DoNotOptimize(request("GET", hourPath(day, h), nullptr)->AsJSon(false, false));
        const double hoursSeconds = Seconds(start);
        for (int i = 1; i <= cLibrary; ++i)
            benchmark::DoNotOptimize(
                request("GET", QStringLiteral("/playlistlog/"), nullptr, {QStringLiteral("item=%1").arg(i)})
                    ->AsJSon(false, false));
        reports.emplace_back(Seconds(start), hoursSeconds);
        year.Reports.push_back(reports.back().first);
        const double floor = RawMonthReport(iRaw);
        if (floor < 0)
            throw std::runtime_error("the floor's report failed");
        year.FloorReports.push_back(floor);
    }
    std::sort(reports.begin(), reports.end());
    year.ReportSeconds = reports[reports.size() / 2].first;
    year.ReportHoursSeconds = reports[reports.size() / 2].second;
    year.SlowestReportSeconds = reports.back().first;
    return year;
}

void Report(benchmark::State& ioState, const TYear& iYear) {
    ioState.counters["write_year_s"] = iYear.WriteSeconds;
    ioState.counters["read_year_s"] = iYear.ReadSeconds;
    ioState.counters["play_log_s"] = iYear.LogSeconds;
    ioState.counters["month_report_s"] = iYear.ReportSeconds;
    ioState.counters["month_hours_s"] = iYear.ReportHoursSeconds;
    ioState.counters["month_report_slowest_s"] = iYear.SlowestReportSeconds;
    ReportSpread(ioState, "month_report_s", iYear.Reports);
    ReportSpread(ioState, "floor_report_s", iYear.FloorReports);
    std::vector<double> floors = iYear.FloorReports;
    std::sort(floors.begin(), floors.end());
    ioState.counters["floor_report_s"] = floors[floors.size() / 2];
    ioState.counters["ratio"] = iYear.ReportSeconds / floors[floors.size() / 2];
}

void BM_SQLiteHourPlaylistYear(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("year.kxdb"));
        std::unique_ptr<TRawSQLite> raw;
        Report(state,
               RunYear<TSQLiteDBBackend>(
                   "DriverID=SQLite;Database=\"" + file +
                       "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off",
                   TDBDialect::ddLite,
                   [&](const std::string& iSQL, const std::vector<std::string>& iParameters,
                       std::string* oFirst) {
                       // Opened once the year is written: the file is made by the backend.
                       if (!raw)
                           raw = std::make_unique<TRawSQLite>(file);
                       return raw->Query(iSQL, iParameters, oFirst);
                   }));
    }
}
BENCHMARK(BM_SQLiteHourPlaylistYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGHourPlaylistYear(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const QString database = server.CreateDatabase("bench_hour_year");
        TRawPG raw(server.Port(), database);
        Report(state, RunYear<TPostgreSQLDBBackend>(
                          server.ConnectionString(database), TDBDialect::ddProPG,
                          [&](const std::string& iSQL, const std::vector<std::string>& iParameters,
                              std::string* oFirst) { return raw.Query(iSQL, iParameters, oFirst); }));
    }
}
BENCHMARK(BM_PGHourPlaylistYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
