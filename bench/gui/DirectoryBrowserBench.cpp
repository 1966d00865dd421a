// The folder browser on a folder of 10,000 audio files against the floor, in the same
// iterations: the same folder listed in place on the GUI thread with QDir, its names of audio
// files (by suffix) appended to a plain QStandardItemModel shown in a QTreeView, the least any
// list of that folder must do. The figure of each is how long the GUI thread is kept from its
// events: the longest stretch between two ticks of a 1 ms heartbeat while the folder is read
// (for the floor, the read itself); the browser also reports when its first rows are there.
// Counters: "gui_blocked_ms", "first_rows_ms" and "floor_blocked_ms" (means, with their min,
// median and max: "gui_blocked_ms_min", ...), "ratio" the browser's blocked time divided by the
// floor's.
#include "../BenchInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "Heartbeat.h"

#include "../BenchSpread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int cFiles = 10000;

struct TBenchFolder {
    QTemporaryDir Folder;
    std::shared_ptr<TInstanceData> Instance = BenchInstance();

    TBenchFolder() {
        Instance->GetFactory().RegisterAudioFileExtension(QStringLiteral("mp3"));
        for (int i = 0; i < cFiles; ++i) {
            QFile file(Folder.path() + QStringLiteral("/Song %1.mp3").arg(i, 5, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
    }
};

TBenchFolder& Folder() {
    static TBenchFolder sFolder;
    return sFolder;
}

// The floor's read: the milliseconds the GUI thread was held.
double PlainRead(const QString& iFolder) {
    QElapsedTimer clock;
    clock.start();
    QTreeView view;
    QStandardItemModel model;
    for (const QString& name : QDir(iFolder).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            model.appendRow(new QStandardItem(name));
    view.setModel(&model);
    view.resize(300, 600);
    view.show();
    QCoreApplication::processEvents();
    if (model.rowCount() != cFiles)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

void BM_DirectoryBrowser_Read(benchmark::State& ioState) {
    TBenchFolder& folder = Folder();
    std::vector<double> stalls, firsts, floors;
    for (auto _ : ioState) {
        THeartbeat heartbeat;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<TDirectoryBrowserForm> browser(CreateInstanceForm<TDirectoryBrowserForm>(
            nullptr, folder.Instance, QString(), folder.Folder.path()));
        browser->resize(300, 600);
        browser->show();
        QAbstractItemModel* model = browser->GetVirtualTree()->model();
        while (model->rowCount({}) == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double first = clock.nsecsElapsed() / 1e6;
        while (!browser->IsLoaded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ioState.SetIterationTime(first / 1000);
        firsts.push_back(first);
        stalls.push_back(heartbeat.Longest());
        if (model->rowCount({}) != cFiles)
            ioState.SkipWithError("not every file listed");
        browser.reset();
        floors.push_back(PlainRead(folder.Folder.path()));
        if (floors.back() < 0)
            ioState.SkipWithError("the floor did not list every file");
    }
    ReportMeanAndSpread(ioState, "first_rows_ms", firsts);
    const double stall = ReportMeanAndSpread(ioState, "gui_blocked_ms", stalls);
    ioState.counters["ratio"] = stall / ReportMeanAndSpread(ioState, "floor_blocked_ms", floors);
}
BENCHMARK(BM_DirectoryBrowser_Read)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
