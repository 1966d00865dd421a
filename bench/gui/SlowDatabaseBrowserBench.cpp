// The database browsers against a database server that answers slowly: a PostgreSQL server
// of the bench's own whose hour and folder tables are views that wait 2 s in each statement
// that reads them (an hour's load reads its table twice: 4 s). A 10 ms timer on the GUI
// thread measures how late its ticks come while the playlist browser loads an hour of twelve
// items, while the tree fills the folders of the database, while the mini scheduler
// generates and saves an hour of a template that picks from that folder, and while the
// database window's Generate menu makes that hour into its Playlist tab. "gui_stall_ms" is the longest
// lateness during the operation (the aim: at most 50 ms), "answer_ms" the slowest time until
// its answer showed. The floor, "idle_floor_ms", is the same timer's lateness while the GUI
// thread only runs its event loop, for as long as the slowest answer took, as often as the
// operation ran. Beside it, "reference_stall_ms" is the same operation run on the GUI thread
// into the same window, as the browsers did before they asked on a thread of their own: the
// window stands still for the whole answer.
#include "../BenchGeneratorClasses.h"
#include "../BenchInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/Scheduling/DBSchedulerForm.h"
#include "DB/Schema/DBSchema.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"
#include "GUI/Browsers/DatabaseTreeView.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int cItems = 12;
constexpr int cTickMs = 10;
const QDateTime cHour(QDate(2026, 5, 2), QTime(14, 0));
// The hour the mini scheduler makes, apart from the stored one that the browser loads.
const QDateTime cGeneratedHour = cHour.addSecs(2 * 3600);
// The hour the database window generates, apart from the others.
const QDateTime cWindowHour = cHour.addSecs(3 * 3600);

// The longest lateness of the ticks of a 10 ms timer on the GUI thread, in milliseconds.
class TTickLateness {
public:
    TTickLateness() {
        fTimer.setInterval(cTickMs);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            fLatest = std::max(fLatest, fSince.nsecsElapsed() / 1e6 - cTickMs);
            fSince.restart();
        });
        fSince.start();
        fTimer.start();
    }
    // Whatever the caller did since the last tick counts too.
    double Longest() { return std::max(fLatest, fSince.nsecsElapsed() / 1e6 - cTickMs); }

private:
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLatest = 0;
};

// The PostgreSQL database with one stored hour, its table turned slow after it was written,
// and a connection to it in the instance's list.
struct TSlowDatabase {
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TDBConnectionProPG> Connection;
    // The hour template of the generated hour: one random item of the folder "Jingles".
    QString HourTemplate;
    QString SkipReason;

    TSlowDatabase() {
        RegisterGeneratorClasses(Instance->GetFactory());
        TPGTestServer& server = TPGTestServer::Shared();
        SkipReason = server.SkipReason();
        if (!SkipReason.isEmpty())
            return;
        const QString name = server.CreateDatabase(QStringLiteral("slow_hours"));
        const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(name));
        const QString databaseID = SetupDatabase(sql, TDBDialect::ddProPG);
        const ISQLPreparedStatementPtr item = sql->PrepareStatement(QStringLiteral(
            "INSERT INTO items (idx, title, artist, type, duration, xmltype) VALUES (:idx, :title, "
            "'Station', 'Music', 180, 'Dummy')"));
        for (int i = 1; i <= cItems; ++i) {
            item->SetIntByName(QStringLiteral("idx"), i);
            item->SetStringByName(QStringLiteral("title"), QStringLiteral("Title %1").arg(i));
            item->ExecuteUpdatePrepared();
        }
        const auto connect = [&] {
            auto connection = CreateObject<TDBConnectionProPG>(Instance);
            connection->SetHost(QStringLiteral("127.0.0.1:%1").arg(server.Port()));
            connection->SetDatabase(name);
            connection->SetDatabaseID(databaseID);
            connection->SetUser(QStringLiteral("ondalis"));
            return connection;
        };
        {
            const auto writer = connect();
            writer->SetActiveSync();
            const IPlaylistPtr hour = CreateObject<TPlaylist>(Instance);
            for (int i = 1; i <= cItems; ++i)
                hour->Add(writer->CreatePlaylistItem(QString::number(i)));
            writer->SavePlaylist(EncodeDateTime(cHour.date(), cHour.time()), 0, hour);
            const QString folder = writer->CreateFolder(QStringLiteral("Jingles"), QString());
            for (int i = 1; i <= cItems; ++i)
                writer->AddItemToFolder(QString::number(i), folder);
            auto hourTemplate = CreateObject<TDBTemplate>(Instance);
            hourTemplate->SetName(QStringLiteral("Jingle hour"));
            auto pick = CreateObject<TRandomDBTemplateItem>(Instance);
            pick->SetFolder(folder);
            hourTemplate->Add(pick);
            const IPersistentStoragePtr posted =
                writer->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/hourtemplates/"),
                                       hourTemplate->Save(0), nullptr, nullptr);
            HourTemplate = posted && posted->GetType() == TPersistentType::ptObject
                               ? posted->AsObject()->FindString(QStringLiteral("_id"), QString())
                               : posted->AsString()->GetValue();
            auto assignments = std::make_shared<TPersistentArray>();
            const IPersistentObjectPtr assignment = assignments->AddObject();
            assignment->SetNumber(QStringLiteral("Day"), cGeneratedHour.date().dayOfWeek());
            assignment->SetNumber(QStringLiteral("Hour"), cGeneratedHour.time().hour());
            assignment->SetString(QStringLiteral("Template"), HourTemplate);
            writer->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/hourtemplateassignments/0"),
                                   assignments, nullptr, nullptr);
            writer->SetActive(false);
        }
        // Every statement that reads the hours or the folders now waits 2 s first, once (an
        // uncorrelated subquery runs once per statement).
        for (const char* statement :
             {"ALTER TABLE playlist RENAME TO playlist_stored",
              "ALTER TABLE folders RENAME TO folders_stored",
              "CREATE FUNCTION answer_slowly() RETURNS boolean AS 'SELECT pg_sleep(2); SELECT true' "
              "LANGUAGE sql VOLATILE",
              "CREATE VIEW playlist AS SELECT * FROM playlist_stored WHERE (SELECT answer_slowly())",
              "CREATE VIEW folders AS SELECT * FROM folders_stored WHERE (SELECT answer_slowly())"})
            sql->PrepareStatement(QString::fromLatin1(statement))->ExecuteUpdatePrepared();
        Connection = connect();
        Instance->GetDatabases()->Add(Connection);
        Connection->SetActiveSync();
    }
    ~TSlowDatabase() {
        if (Connection)
            Connection->SetActive(false);
        Instance->GetDatabases()->Clear();
    }
};

TSlowDatabase& SlowDatabase() {
    static TSlowDatabase sDatabase;
    return sDatabase;
}

// The floor of a stall: how late the same timer comes while the GUI thread has nothing to do
// but run its event loop, for iMs.
double IdleLateness(double iMs) {
    TTickLateness lateness;
    QElapsedTimer idle;
    idle.start();
    while (idle.nsecsElapsed() / 1e6 < iMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return lateness.Longest();
}

// The counters of a run: min, median and max of each stall, and of the idle floor measured
// as often, each time for as long as the slowest answer took.
void SetStallCounters(benchmark::State& ioState, const std::vector<double>& iStalls,
                      const std::vector<double>& iReferences, double iSlowestAnswer) {
    std::vector<double> floors;
    for (std::size_t i = 0; i < iStalls.size(); ++i)
        floors.push_back(IdleLateness(iSlowestAnswer));
    const auto spread = [&](const char* iName, std::vector<double> iValues) {
        if (iValues.empty())
            return;
        std::sort(iValues.begin(), iValues.end());
        const std::string name(iName);
        ioState.counters[name + "_min"] = iValues.front();
        ioState.counters[name + "_median"] = iValues[iValues.size() / 2];
        ioState.counters[name + "_max"] = iValues.back();
    };
    spread("gui_stall_ms", iStalls);
    spread("idle_floor_ms", floors);
    spread("reference_stall_ms", iReferences);
    ioState.counters["target_stall_ms"] = 50;
    ioState.counters["answer_ms"] = iSlowestAnswer;
}

void BM_DatabasePlaylistBrowser_SlowServer(benchmark::State& ioState) {
    TSlowDatabase& database = SlowDatabase();
    if (!database.SkipReason.isEmpty()) {
        ioState.SkipWithError(database.SkipReason.toStdString().c_str());
        return;
    }
    std::unique_ptr<TDatabasePlaylistBrowserForm> browser(
        CreateInstanceForm<TDatabasePlaylistBrowserForm>(nullptr, database.Instance, QString()));
    browser->resize(320, 420);
    browser->show();
    const auto settle = [&] {
        while (browser->IsLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The current hour, asked for on opening.
    settle();
    std::vector<double> stalls;
    std::vector<double> references;
    double slowestAnswer = 0;
    for (auto _ : ioState) {
        browser->LoadSlot(cHour.addSecs(-3600));
        settle();
        QElapsedTimer answer;
        answer.start();
        {
            TTickLateness lateness;
            browser->LoadSlot(cHour);
            settle();
            stalls.push_back(lateness.Longest());
        }
        slowestAnswer = std::max(slowestAnswer, answer.nsecsElapsed() / 1e6);
        ioState.SetIterationTime(answer.nsecsElapsed() / 1e9);
        if (browser->GetPlaylist()->GetCount() != cItems) {
            ioState.SkipWithError("the hour did not show its twelve items");
            break;
        }

        // The same hour asked for on the GUI thread and shown in the list.
        browser->GetPlaylist()->Clear();
        {
            TTickLateness lateness;
            const IPlaylistPtr loaded =
                database.Connection->GetPlaylist(EncodeDateTime(cHour.date(), cHour.time()), 0);
            browser->GetPlaylist()->Assign(loaded);
            QCoreApplication::processEvents();
            references.push_back(lateness.Longest());
        }
        if (browser->GetPlaylist()->GetCount() != cItems) {
            ioState.SkipWithError("the hour asked for on the GUI thread did not have its twelve items");
            break;
        }
    }
    browser.reset();
    SetStallCounters(ioState, stalls, references, slowestAnswer);
}
BENCHMARK(BM_DatabasePlaylistBrowser_SlowServer)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The row "Folders" of the database expanded: it shows the folder "Jingles".
void BM_DatabaseTree_SlowServer(benchmark::State& ioState) {
    TSlowDatabase& database = SlowDatabase();
    if (!database.SkipReason.isEmpty()) {
        ioState.SkipWithError(database.SkipReason.toStdString().c_str());
        return;
    }
    std::unique_ptr<TDatabaseBrowserForm> browser(
        CreateInstanceForm<TDatabaseBrowserForm>(nullptr, database.Instance, QString()));
    browser->resize(320, 420);
    browser->show();
    TDatabaseTreeView& tree = *browser->GetTreeView();
    const auto settle = [&] {
        while (tree.IsFilling())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const auto captions = [&](const QModelIndex& iParent) {
        QStringList result;
        for (int row = 0; row < tree.model()->rowCount(iParent); ++row)
            result << tree.model()->index(row, 0, iParent).data().toString();
        return result;
    };
    const QModelIndex root = tree.IndexOfNode(tree.RootNodeOf(database.Connection));
    tree.expand(root);
    settle();
    const int foldersRow = static_cast<int>(captions(root).indexOf(QStringLiteral("Folders")));
    if (foldersRow < 0) {
        ioState.SkipWithError("the database shows no folders");
        return;
    }
    const QModelIndex folders = tree.model()->index(foldersRow, 0, root);
    const TDatabaseTreeNode foldersNode = tree.NodeOfIndex(folders);
    std::vector<double> stalls;
    std::vector<double> references;
    double slowestAnswer = 0;
    for (auto _ : ioState) {
        tree.collapse(folders);
        QElapsedTimer answer;
        answer.start();
        {
            TTickLateness lateness;
            tree.expand(folders);
            settle();
            stalls.push_back(lateness.Longest());
        }
        slowestAnswer = std::max(slowestAnswer, answer.nsecsElapsed() / 1e6);
        ioState.SetIterationTime(answer.nsecsElapsed() / 1e9);
        if (!captions(folders).contains(QStringLiteral("Jingles"))) {
            ioState.SkipWithError("the folders did not show \"Jingles\"");
            break;
        }

        // The same fill on the GUI thread, into the same row.
        tree.collapse(folders);
        {
            TTickLateness lateness;
            database.Connection->FillDatabaseTree(tree.GetDatabaseTree(), foldersNode,
                                                  tree.GetDataOfNode(foldersNode));
            QCoreApplication::processEvents();
            references.push_back(lateness.Longest());
        }
        if (!captions(folders).contains(QStringLiteral("Jingles"))) {
            ioState.SkipWithError("the fill on the GUI thread did not add \"Jingles\"");
            break;
        }
    }
    browser.reset();
    SetStallCounters(ioState, stalls, references, slowestAnswer);
}
BENCHMARK(BM_DatabaseTree_SlowServer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// "Go!" in the mini scheduler for the one hour that has a template, until its log ends.
void BM_MiniScheduler_SlowServer(benchmark::State& ioState) {
    TSlowDatabase& database = SlowDatabase();
    if (!database.SkipReason.isEmpty()) {
        ioState.SkipWithError(database.SkipReason.toStdString().c_str());
        return;
    }
    std::unique_ptr<TDBSchedulerForm> scheduler(
        CreateInstanceForm<TDBSchedulerForm>(nullptr, database.Instance, database.Connection, 0));
    QStringList messages;
    scheduler->OnMessage = [&](const QString& iMessage, bool) { messages << iMessage; };
    scheduler->OnOpenFile = nullptr;
    scheduler->dtpFirstDay->setDate(cGeneratedHour.date());
    scheduler->dtpLastDay->setDate(cGeneratedHour.date());
    for (int hour = 0; hour < 24; ++hour)
        scheduler->clbHours->item(hour)->setCheckState(hour == cGeneratedHour.time().hour() ? Qt::Checked
                                                                                            : Qt::Unchecked);
    scheduler->resize(900, 600);
    scheduler->show();
    QCoreApplication::processEvents();
    const TDateTime slot = EncodeDateTime(cGeneratedHour.date(), cGeneratedHour.time());
    std::vector<double> stalls;
    std::vector<double> references;
    double slowestAnswer = 0;
    for (auto _ : ioState) {
        QElapsedTimer answer;
        answer.start();
        {
            TTickLateness lateness;
            scheduler->btnGoClick();
            while (scheduler->IsRunning())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            stalls.push_back(lateness.Longest());
        }
        slowestAnswer = std::max(slowestAnswer, answer.nsecsElapsed() / 1e6);
        ioState.SetIterationTime(answer.nsecsElapsed() / 1e9);
        const QString log = scheduler->memLog->toPlainText();
        if (!messages.isEmpty() || !log.endsWith(QStringLiteral("Finished.")) ||
            log.contains(QStringLiteral("errors"))) {
            ioState.SkipWithError(
                ("the hour was not generated: " + (log + messages.join('\n')).toStdString()).c_str());
            break;
        }

        // The same hour made and saved on the GUI thread, as the window did before it had a
        // thread of its own.
        {
            TTickLateness lateness;
            TDBPlaylistGenerator generator(database.Instance, database.Connection, slot, QString());
            IStringsPtr warnings;
            const IPlaylistPtr hour =
                generator.GenerateSinglePlaylist(database.HourTemplate, QString(), slot, 3600, warnings);
            database.Connection->SavePlaylist(slot, 0, hour);
            QCoreApplication::processEvents();
            references.push_back(lateness.Longest());
            if (!hour || hour->GetCount() == 0 || hour->GetErrorCount() > 0) {
                ioState.SkipWithError("the hour made on the GUI thread has no jingle");
                break;
            }
        }
    }
    scheduler.reset();
    SetStallCounters(ioState, stalls, references, slowestAnswer);
}
BENCHMARK(BM_MiniScheduler_SlowServer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The database window's Generate menu: the template "Jingle hour" without music, until the
// hour is shown.
void BM_DatabaseWindowGenerate_SlowServer(benchmark::State& ioState) {
    TSlowDatabase& database = SlowDatabase();
    if (!database.SkipReason.isEmpty()) {
        ioState.SkipWithError(database.SkipReason.toStdString().c_str());
        return;
    }
    auto window = std::make_unique<TDBMainForm>(database.Instance, database.Connection);
    window->resize(900, 600);
    window->show();
    window->pcMain->setCurrentWidget(window->tsPlaylist);
    const TDateTime slot = EncodeDateTime(cWindowHour.date(), cWindowHour.time());
    const IPlaylistPtr shown = window->GetPlaylistContent().at(0);
    std::vector<double> stalls;
    std::vector<double> references;
    double slowestAnswer = 0;
    for (auto _ : ioState) {
        // Read again, so that the hour shown is unchanged and the command asks nothing.
        window->GoToSlot(true, slot);
        window->FillGenerateMenu();
        const QList<QAction*> entries = window->mnuGenerate->actions();
        QMenu* jingles = entries.size() > 4 ? entries[4]->menu<QMenu*>() : nullptr;
        if (!jingles || jingles->actions().isEmpty()) {
            ioState.SkipWithError("the Generate menu has no template");
            break;
        }
        QCoreApplication::processEvents();
        QElapsedTimer answer;
        answer.start();
        {
            TTickLateness lateness;
            jingles->actions().front()->trigger();
            while (window->IsGenerating())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            stalls.push_back(lateness.Longest());
        }
        slowestAnswer = std::max(slowestAnswer, answer.nsecsElapsed() / 1e6);
        ioState.SetIterationTime(answer.nsecsElapsed() / 1e9);
        if (shown->GetCount() == 0 || shown->GetErrorCount() > 0) {
            ioState.SkipWithError("the window's hour has no jingle");
            break;
        }

        // The same hour made on the GUI thread into the window's list, as the command did
        // before it had a thread of its own.
        shown->Clear();
        {
            TTickLateness lateness;
            TDBPlaylistGenerator generator(database.Instance, database.Connection, slot, QString());
            IStringsPtr warnings;
            shown->Assign(
                generator.GenerateSinglePlaylist(database.HourTemplate, QString(), slot, 3600, warnings));
            QCoreApplication::processEvents();
            references.push_back(lateness.Longest());
        }
        if (shown->GetCount() == 0 || shown->GetErrorCount() > 0) {
            ioState.SkipWithError("the hour made on the GUI thread has no jingle");
            break;
        }
    }
    window.reset();
    SetStallCounters(ioState, stalls, references, slowestAnswer);
}
BENCHMARK(BM_DatabaseWindowGenerate_SlowServer)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
