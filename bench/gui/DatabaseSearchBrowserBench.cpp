// The database search browser on a SQLite library of 100,000 items, searched as one types
// "Title 4242" key by key, each key followed by Enter. The counters: "key_to_results_ms" the
// longest time from a key to the first found items in the list (or to the end of a search
// that finds none; the aim: under 100 ms), "gui_blocked_ms" the longest stretch between two
// ticks of a 1 ms heartbeat on the GUI thread while typing (the aim: at most 16 ms). A second
// run types the last key while the search before it still sorts the whole library it
// matched, against the same key typed with no search running.
#include "../BenchInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "Heartbeat.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int cItems = 100000;

struct TBenchLibrary {
    QTemporaryDir Folder;
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TDBConnectionLite> Connection;

    TBenchLibrary() {
        Instance->GetFactory().RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(),
                                                            0);
        const QString filename = Folder.filePath(QStringLiteral("library.kxdb"));
        QString databaseID;
        {
            const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
            databaseID = SetupDatabase(sql, TDBDialect::ddLite);
            sql->BeginTransaction();
            const ISQLPreparedStatementPtr item = sql->PrepareStatement(QStringLiteral(
                "INSERT INTO items (idx, title, artist, type, duration, xmltype) VALUES (:idx, :title, "
                ":artist, 'Music', :duration, 'Dummy')"));
            for (int i = 1; i <= cItems; ++i) {
                item->SetIntByName(QStringLiteral("idx"), i);
                item->SetStringByName(QStringLiteral("title"), QStringLiteral("Title %1").arg(i));
                item->SetStringByName(QStringLiteral("artist"), QStringLiteral("Artist %1").arg(i % 997));
                item->SetFloatByName(QStringLiteral("duration"), 120 + (i % 2400) / 10.0);
                item->ExecuteUpdatePrepared();
            }
            sql->CommitTransaction();
        }
        Connection = CreateObject<TDBConnectionLite>(Instance);
        Connection->SetFilename(filename);
        Connection->SetDatabaseID(databaseID);
        Instance->GetDatabases()->Add(Connection);
        Connection->SetActiveSync();
    }
};

TBenchLibrary& Library() {
    static TBenchLibrary sLibrary;
    return sLibrary;
}

void BM_DatabaseSearchBrowser_Typing(benchmark::State& ioState) {
    TBenchLibrary& library = Library();
    const QString typed = QStringLiteral("Title 4242");
    std::unique_ptr<TDatabaseSearchBrowserForm> browser(
        CreateInstanceForm<TDatabaseSearchBrowserForm>(nullptr, library.Instance, QString()));
    browser->resize(300, 600);
    browser->show();
    double slowestKey = 0;
    double stall = 0;
    for (auto _ : ioState) {
        QElapsedTimer typing;
        typing.start();
        THeartbeat heartbeat;
        for (int length = 1; length <= typed.size(); ++length) {
            QElapsedTimer key;
            key.start();
            browser->cbRequest->setEditText(typed.left(length));
            browser->StartSearch();
            while (browser->GetPlaylist()->GetCount() == 0 && browser->IsSearching())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            slowestKey = std::max(slowestKey, key.nsecsElapsed() / 1e6);
        }
        while (browser->IsSearching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        stall = std::max(stall, heartbeat.Longest());
        ioState.SetIterationTime(typing.nsecsElapsed() / 1e9);
        // "Title 4242" names the item 4242 and the ten from 42420 to 42429.
        if (browser->GetPlaylist()->GetCount() != 11) {
            const std::string found = std::to_string(browser->GetPlaylist()->GetCount());
            ioState.SkipWithError(("the last search found " + found + " items, not eleven").c_str());
        }
    }
    browser.reset();
    ioState.counters["key_to_results_ms"] = slowestKey;
    ioState.counters["gui_blocked_ms"] = stall;
}
BENCHMARK(BM_DatabaseSearchBrowser_Typing)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The time from a key to the first results of its search, in browser.
double KeyToResults(TDatabaseSearchBrowserForm& ioBrowser, const QString& iText) {
    QElapsedTimer key;
    key.start();
    ioBrowser.cbRequest->setEditText(iText);
    ioBrowser.StartSearch();
    while (ioBrowser.GetPlaylist()->GetCount() == 0 && ioBrowser.IsSearching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return key.nsecsElapsed() / 1e6;
}

// "T" finds every item: once its first items show, it sorts all the others, and "Title 4242"
// replaces it then. "replaced_key_ms" that key's time to its results, "idle_key_ms" the same
// key's with nothing to replace; their ratio is the replaced search's cost.
void BM_DatabaseSearchBrowser_ReplacedWhileSorting(benchmark::State& ioState) {
    TBenchLibrary& library = Library();
    std::unique_ptr<TDatabaseSearchBrowserForm> browser(
        CreateInstanceForm<TDatabaseSearchBrowserForm>(nullptr, library.Instance, QString()));
    browser->resize(300, 600);
    browser->show();
    const auto settle = [&] {
        while (browser->IsSearching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    // The first search of the library reads it from the disk.
    KeyToResults(*browser, QStringLiteral("Title 4242"));
    settle();
    double replaced = 0;
    double idle = 0;
    for (auto _ : ioState) {
        QElapsedTimer run;
        run.start();
        idle = std::max(idle, KeyToResults(*browser, QStringLiteral("Title 4242")));
        settle();
        KeyToResults(*browser, QStringLiteral("T"));
        // Past the loading of its first items, into the sort of the rest.
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 15)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        replaced = std::max(replaced, KeyToResults(*browser, QStringLiteral("Title 4242")));
        settle();
        ioState.SetIterationTime(run.nsecsElapsed() / 1e9);
        if (browser->GetPlaylist()->GetCount() != 11)
            ioState.SkipWithError("the last search did not find its eleven items");
    }
    browser.reset();
    ioState.counters["replaced_key_ms"] = replaced;
    ioState.counters["idle_key_ms"] = idle;
    ioState.counters["replaced_to_idle"] = idle > 0 ? replaced / idle : 0;
}
BENCHMARK(BM_DatabaseSearchBrowser_ReplacedWhileSorting)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
