// A year of a station's program through the backend's routes, on a SQLite file and on a
// PostgreSQL server of the bench's own: 8,760 hours of twelve entries each (of a library of
// 1,000 file items) written one hour per request and read back one hour per request, the
// play log of every entry started and stopped, and then the report of one month: the hour
// overview of the month, each of its hours read back and the play log of every item. The
// counter "month_report_s" is the report's time (the aim: under 1 s), the median of five runs,
// "month_hours_s" the part of that run that the overview and the hours take, and
// "month_report_slowest_s" the slowest run.

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "BenchInstance.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/SQL/SQLConnection.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <stdexcept>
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
};

template <class TBackend>
TYear RunYear(const QString& iConnectionString, TDBDialect iDialect) {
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
}

void BM_SQLiteHourPlaylistYear(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        Report(state,
               RunYear<TSQLiteDBBackend>(
                   "DriverID=SQLite;Database=\"" + dir.filePath(QStringLiteral("year.kxdb")) +
                       "\";OpenMode=CreateUTF8;StringFormat=Unicode;DateTimeFormat=String;Synchronous=Off",
                   TDBDialect::ddLite));
    }
}
BENCHMARK(BM_SQLiteHourPlaylistYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGHourPlaylistYear(benchmark::State& state) {
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        state.SkipWithError(server.SkipReason().toStdString().c_str());
        return;
    }
    for (auto _ : state)
        Report(state,
               RunYear<TPostgreSQLDBBackend>(
                   server.ConnectionString(server.CreateDatabase("bench_hour_year")), TDBDialect::ddProPG));
}
BENCHMARK(BM_PGHourPlaylistYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
