// The album art of a long playlist looked up on the view's own thread while the view scrolls
// on the GUI thread: the longest frame of the GUI thread until every row has its art, first
// with the covers read from the files, then from the cache that the first run filled.
#include "../BenchInstance.h"
#include "Classes/Config/Configuration.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "modules/CoreGUI/CoreGUIModule.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int cEntries = 1000;
// A frame at 60 frames a second.
constexpr double cFrameBudgetMs = 16.0;

QByteArray Atom(const char* iType, const QByteArray& iContent) {
    const QByteArray content = qstrcmp(iType, "meta") == 0 ? QByteArray(4, '\0') + iContent : iContent;
    QByteArray size(4, '\0');
    qToBigEndian(std::uint32_t(content.size() + 8), size.data());
    return size + iType + content;
}

// A cover of the size that shops deliver, as a JPEG.
QByteArray Cover() {
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 600);
    gradient.setColorAt(0, QColor(200, 40, 40));
    gradient.setColorAt(1, QColor(30, 30, 160));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 60));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Cover"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

struct TAlbumArtBench {
    QTemporaryDir Root;
    std::shared_ptr<TInstanceData> Instance =
        CreateInstanceData<TInstanceData>(std::make_shared<TBenchConfiguration>(), Root.path());
    std::shared_ptr<TCoreGUIModule> Module = CreateObject<TCoreGUIModule>(Instance);
    std::shared_ptr<TPlaybackControlDouble> Playlist = CreateObject<TPlaybackControlDouble>(Instance);

    TAlbumArtBench() {
        Instance->AddModule(Module);
        Module->Initialize();
        const QByteArray cover = Cover();
        const QByteArray data = Atom("data", QByteArray::fromHex("0000000D00000000") + cover);
        const QByteArray file = Atom("ftyp", "M4A ") +
                                Atom("moov", Atom("udta", Atom("meta", Atom("ilst", Atom("covr", data))))) +
                                Atom("mdat", QByteArray(4096, '\0'));
        TUpdateObject::TUpdateLocker lock(*Playlist);
        for (int i = 0; i < cEntries; ++i) {
            const QString name =
                QDir(Root.path()).filePath(QStringLiteral("song%1.m4a").arg(i, 4, 10, QLatin1Char('0')));
            QFile out(name);
            out.open(QIODevice::WriteOnly);
            out.write(file);
            out.close();
            const auto item = CreateObject<TFilePlaylistItem>(Instance);
            item->SetFilename(name);
            item->SetTitle(QStringLiteral("Title %1").arg(i));
            item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
            item->SetDuration(180);
            Playlist->Add(item);
        }
    }
    ~TAlbumArtBench() {
        Playlist.reset();
        Module->Finalize();
        Module.reset();
        Instance->Finalize();
    }
};

int RowsWithArt(TPlaybackTreeView& iView) {
    int count = 0;
    for (const auto& child : iView.GetTreeModel().Root()->Children)
        if (const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(child.get());
            data && data->AlbumArtProcessed)
            count += data->AlbumArtFound ? 1 : 0;
    return count;
}

// A view made with album art on, shown, then scrolled a step each frame: times what the GUI
// thread does for each frame (the art handed over, the rows shown painted) until every row has
// its art. Making the view, which hands every row to the thread, is timed on its own.
// Without album art the same scrolling runs for iFrames frames: what the view costs by itself.
void ScrollUntilEveryRowHasArt(benchmark::State& ioState, TAlbumArtBench& iBench, bool iAlbumArt = true,
                               int iFrames = 0) {
    iBench.Instance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("Playlist0"),
                                              QStringLiteral("AlbumArt"),
                                              iAlbumArt ? QStringLiteral("on") : QStringLiteral("off"));
    QElapsedTimer all;
    all.start();
    QElapsedTimer frame;
    frame.start();
    TPlaybackTreeView view(nullptr, iBench.Playlist, iBench.Instance);
    view.resize(1000, 800);
    const double createMs = double(frame.nsecsElapsed()) / 1e6;
    view.show();
    QScrollBar& scroll = *view.verticalScrollBar();
    double longest = 0;
    int frames = 0;
    int over = 0;
    const auto goOn = [&] {
        return iAlbumArt ? RowsWithArt(view) < cEntries && all.elapsed() < 120000 : frames < iFrames;
    };
    while (goOn()) {
        frame.restart();
        if (frames > 0)
            scroll.setValue(scroll.value() >= scroll.maximum() ? 0 : scroll.value() + 37);
        QCoreApplication::processEvents();
        view.repaint();
        const double ms = double(frame.nsecsElapsed()) / 1e6;
        longest = std::max(longest, ms);
        over += ms > cFrameBudgetMs ? 1 : 0;
        if (ms > cFrameBudgetMs && qEnvironmentVariableIsSet("ALBUMART_BENCH_TRACE"))
            fprintf(stderr, "frame %d: %.1f ms\n", frames, ms);
        ++frames;
        // The rest of a 60 Hz frame: the thread works meanwhile, as it would between frames.
        const qint64 rest = qint64(cFrameBudgetMs * 1e6) - frame.nsecsElapsed();
        if (rest > 0)
            QThread::usleep(unsigned(rest / 1000));
    }
    ioState.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
    ioState.counters["rows_with_art"] = RowsWithArt(view);
    ioState.counters["create_ms"] = createMs;
    ioState.counters["frames"] = frames;
    ioState.counters["longest_frame_ms"] = longest;
    ioState.counters["frames_over_16ms"] = over;
    if (iAlbumArt && RowsWithArt(view) < cEntries)
        ioState.SkipWithError("not every row got its art within two minutes");
}

void BM_AlbumArt_ScrollWhileExtracting(benchmark::State& ioState) {
    for (auto _ : ioState) {
        TAlbumArtBench bench;
        ScrollUntilEveryRowHasArt(ioState, bench);
    }
    ioState.SetLabel("1000 M4A files, 600x600 JPEG covers, empty cache");
}
BENCHMARK(BM_AlbumArt_ScrollWhileExtracting)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AlbumArt_ScrollWhileReadingTheCache(benchmark::State& ioState) {
    for (auto _ : ioState) {
        TAlbumArtBench bench;
        {
            // A first view fills the cache.
            bench.Instance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("Playlist0"),
                                                     QStringLiteral("AlbumArt"), QStringLiteral("on"));
            TPlaybackTreeView first(nullptr, bench.Playlist, bench.Instance);
            QElapsedTimer wait;
            wait.start();
            while (RowsWithArt(first) < cEntries && wait.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ScrollUntilEveryRowHasArt(ioState, bench);
    }
    ioState.SetLabel("1000 M4A files, covers from AlbumArt.db");
}
BENCHMARK(BM_AlbumArt_ScrollWhileReadingTheCache)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AlbumArt_ScrollWithoutAlbumArt(benchmark::State& ioState) {
    for (auto _ : ioState) {
        TAlbumArtBench bench;
        ScrollUntilEveryRowHasArt(ioState, bench, false, 500);
    }
    ioState.SetLabel("1000 M4A files, album art off, 500 frames");
}
BENCHMARK(BM_AlbumArt_ScrollWithoutAlbumArt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
