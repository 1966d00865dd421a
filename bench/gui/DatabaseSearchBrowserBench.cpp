// The database search browser on a SQLite library of 100,000 items, searched as one types
// "Title 4242" key by key, each key followed by Enter. The counters: "key_to_results_ms" the
// longest time from a key to the first found items in the list (or to the end of a search
// that finds none; the aim: under 100 ms), "gui_blocked_ms" the longest stretch between two
// ticks of a 1 ms heartbeat on the GUI thread while typing (the aim: at most 16 ms). A second
// run types the last key while the search before it still sorts the whole library it
// matched, against the same key typed with no search running.
// The typing's floor, in the same iterations: the same keys' searches straight through
// SQLite's C API on the GUI thread (title or artist like the text), every match read once and
// the first hundred put into a plain QStandardItemModel shown in a QTreeView, the least any
// search list of this library must do ("floor_key_to_results_ms", with the min, median and max
// of both over the iterations: "key_to_results_ms_min", ...; "ratio" the one divided by the
// other).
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
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "../BenchSpread.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int cItems = 100000;

struct TBenchLibrary {
    QTemporaryDir Folder;
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TDBConnectionLite> Connection;
    QString Filename;

    TBenchLibrary() {
        Instance->GetFactory().RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(),
                                                            0);
        const QString filename = Folder.filePath(QStringLiteral("library.kxdb"));
        Filename = filename;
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

// The floor's search list: SQLite's C API on the GUI thread (title or artist like the text),
// every match read once and the first hundred put into a plain QStandardItemModel shown in a
// QTreeView.
class TPlainSearch {
public:
    explicit TPlainSearch(const QString& iFilename) : fModel(0, 3) {
        if (sqlite3_open_v2(iFilename.toUtf8().constData(), &fDB, SQLITE_OPEN_READONLY, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(
                fDB, "SELECT idx, title, artist, duration FROM items WHERE title LIKE ?1 OR artist LIKE ?1",
                -1, &fSearch, nullptr) != SQLITE_OK) {
            sqlite3_finalize(fSearch);
            fSearch = nullptr;
        }
        fView.setModel(&fModel);
        fView.resize(300, 600);
        fView.show();
        QCoreApplication::processEvents();
    }
    ~TPlainSearch() {
        sqlite3_finalize(fSearch);
        sqlite3_close(fDB);
    }
    TPlainSearch(const TPlainSearch&) = delete;
    TPlainSearch& operator=(const TPlainSearch&) = delete;

    // The time in milliseconds from the key to its results in the list, -1 when SQLite failed;
    // the matches in oFound. With iSorted the matches are sorted by title first, as a list
    // sorted by a column must before it shows its first rows.
    double Key(const QString& iText, bool iSorted, int& oFound) {
        if (!fSearch)
            return -1;
        QElapsedTimer key;
        key.start();
        const QByteArray pattern = ('%' + iText + '%').toUtf8();
        sqlite3_bind_text(fSearch, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        std::vector<TMatch> matches;
        while (sqlite3_step(fSearch) == SQLITE_ROW)
            matches.push_back(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fSearch, 1))),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fSearch, 2))),
                 sqlite3_column_double(fSearch, 3)});
        sqlite3_reset(fSearch);
        if (iSorted)
            std::sort(matches.begin(), matches.end(),
                      [](const TMatch& iA, const TMatch& iB) { return iA.Title < iB.Title; });
        fModel.removeRows(0, fModel.rowCount());
        for (std::size_t i = 0; i < matches.size() && i < 100; ++i)
            fModel.appendRow({new QStandardItem(matches[i].Title), new QStandardItem(matches[i].Artist),
                              new QStandardItem(QString::number(matches[i].Duration))});
        QCoreApplication::processEvents();
        oFound = int(matches.size());
        return key.nsecsElapsed() / 1e6;
    }

private:
    struct TMatch {
        QString Title, Artist;
        double Duration;
    };
    sqlite3* fDB = nullptr;
    sqlite3_stmt* fSearch = nullptr;
    QStandardItemModel fModel;
    QTreeView fView;
};

// The floor's typing of iTyped key by key: the longest key to its results in milliseconds, the
// last search's matches in oFound; -1 when SQLite failed.
double PlainTyping(const QString& iFilename, const QString& iTyped, int& oFound) {
    TPlainSearch search(iFilename);
    double slowest = 0;
    for (int length = 1; length <= iTyped.size(); ++length) {
        const double key = search.Key(iTyped.left(length), false, oFound);
        if (key < 0)
            return -1;
        slowest = std::max(slowest, key);
    }
    return slowest;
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
    std::vector<double> keys, floors;
    for (auto _ : ioState) {
        double slowestOfRun = 0;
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
            slowestOfRun = std::max(slowestOfRun, key.nsecsElapsed() / 1e6);
        }
        slowestKey = std::max(slowestKey, slowestOfRun);
        keys.push_back(slowestOfRun);
        while (browser->IsSearching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        stall = std::max(stall, heartbeat.Longest());
        ioState.SetIterationTime(typing.nsecsElapsed() / 1e9);
        // "Title 4242" names the item 4242 and the ten from 42420 to 42429.
        if (browser->GetPlaylist()->GetCount() != 11) {
            const std::string found = std::to_string(browser->GetPlaylist()->GetCount());
            ioState.SkipWithError(("the last search found " + found + " items, not eleven").c_str());
        }
        int found = 0;
        floors.push_back(PlainTyping(library.Filename, typed, found));
        if (floors.back() < 0 || found != 11)
            ioState.SkipWithError("the floor's search did not find the eleven items");
    }
    browser.reset();
    ioState.counters["key_to_results_ms"] = slowestKey;
    ioState.counters["gui_blocked_ms"] = stall;
    ReportSpreadBesideFloor(ioState, "key_to_results_ms", keys, "floor_key_to_results_ms", floors);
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
// replaces it then. "replaced_key_ms" that key's time to its results ("idle_key_ms" the same
// key's with nothing to replace). The floor, in the same iterations: "Title 4242" after "T" in
// the floor's plain list, its matches sorted by title before they show
// ("floor_replaced_key_ms"; the min, median and max of both, "ratio" the one's mean divided by
// the other's).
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
    std::vector<double> replacedKeys, floors;
    TPlainSearch plain(library.Filename);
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
        replacedKeys.push_back(KeyToResults(*browser, QStringLiteral("Title 4242")));
        replaced = std::max(replaced, replacedKeys.back());
        settle();
        ioState.SetIterationTime(run.nsecsElapsed() / 1e9);
        if (browser->GetPlaylist()->GetCount() != 11)
            ioState.SkipWithError("the last search did not find its eleven items");

        int found = 0;
        plain.Key(QStringLiteral("T"), true, found);
        floors.push_back(plain.Key(QStringLiteral("Title 4242"), true, found));
        if (floors.back() < 0 || found != 11)
            ioState.SkipWithError("the floor's search did not find the eleven items");
    }
    browser.reset();
    ioState.counters["replaced_key_ms"] = replaced;
    ioState.counters["idle_key_ms"] = idle;
    ReportSpreadBesideFloor(ioState, "replaced_key_ms", replacedKeys, "floor_replaced_key_ms", floors);
}
BENCHMARK(BM_DatabaseSearchBrowser_ReplacedWhileSorting)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
