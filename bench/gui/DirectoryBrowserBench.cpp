// The folder browser on a folder of 10,000 audio files against the same folder read in place
// on the GUI thread into a plain item model. The figure of each is how long the GUI thread
// is kept from its events: the longest stretch between two ticks of a 1 ms heartbeat while
// the folder is read (for the reference, the read itself); the browser also reports when its
// first rows are there.
#include "../BenchInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "Heartbeat.h"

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

void BM_DirectoryBrowser_Read(benchmark::State& ioState) {
    TBenchFolder& folder = Folder();
    double stall = 0;
    double firstRows = 0;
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
        firstRows += first;
        stall = std::max(stall, heartbeat.Longest());
        if (model->rowCount({}) != cFiles)
            ioState.SkipWithError("not every file listed");
    }
    ioState.counters["first_rows_ms"] = firstRows / double(ioState.iterations());
    ioState.counters["gui_blocked_ms"] = stall;
}
BENCHMARK(BM_DirectoryBrowser_Read)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_InPlaceRead_Reference(benchmark::State& ioState) {
    TBenchFolder& folder = Folder();
    double stall = 0;
    for (auto _ : ioState) {
        QElapsedTimer clock;
        clock.start();
        QTreeView view;
        QStandardItemModel model;
        IFactory& factory = folder.Instance->GetFactory();
        for (const QString& name : QDir(folder.Folder.path()).entryList(QDir::Files, QDir::Name))
            if (factory.IsAudioFile(name) || factory.IsPlaylistFile(name))
                model.appendRow(new QStandardItem(name));
        view.setModel(&model);
        view.resize(300, 600);
        view.show();
        QCoreApplication::processEvents();
        const double blocked = clock.nsecsElapsed() / 1e6;
        ioState.SetIterationTime(blocked / 1000);
        stall = std::max(stall, blocked);
    }
    ioState.counters["gui_blocked_ms"] = stall;
}
BENCHMARK(BM_InPlaceRead_Reference)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
