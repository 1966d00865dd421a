// The album art of a long playlist looked up on the view's own thread while the view scrolls
// on the GUI thread: the longest frame of the GUI thread until every row has its art, first
// with the covers read from the files, then from the cache that the first run filled.
// The floors, in the same iterations: every row's cover decoded straight at the row's icon
// size by Qt's image reader and set as the icon of a row of a plain QListView, shown and painted
// on the GUI thread ("floor_all_art_ms" beside "all_art_ms", the time until every row has its
// art; the covers read from the same files, or for the cache's run the same bytes already in
// memory, the best a cache could hand over), and for the view without art the same rows in a
// plain QTreeView scrolled the same frames ("floor_longest_frame_ms" beside
// "longest_frame_ms"). Three iterations: the min, median and max of both, "ratio" the one's
// mean divided by the other's.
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
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>
#include <QThread>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "../BenchSpread.h"

#include <algorithm>
#include <vector>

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
    QStringList Files;
    QByteArray CoverBytes = Cover();

    TAlbumArtBench() {
        Instance->AddModule(Module);
        Module->Initialize();
        const QByteArray& cover = CoverBytes;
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
            Files << name;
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

struct TScrollRun {
    double AllMs = 0;
    double CreateMs = 0;
    double LongestFrameMs = 0;
    int Frames = 0;
    int FramesOver = 0;
    int RowsWithArt = 0;
    int IconSize = 0;
};

// A view made with album art on, shown, then scrolled a step each frame: times what the GUI
// thread does for each frame (the art handed over, the rows shown painted) until every row has
// its art. Making the view, which hands every row to the thread, is timed on its own.
// Without album art the same scrolling runs for iFrames frames: what the view costs by itself.
TScrollRun ScrollUntilEveryRowHasArt(benchmark::State& ioState, TAlbumArtBench& iBench, bool iAlbumArt = true,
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
    TScrollRun run;
    run.AllMs = double(all.nsecsElapsed()) / 1e6;
    run.CreateMs = createMs;
    run.LongestFrameMs = longest;
    run.Frames = frames;
    run.FramesOver = over;
    run.RowsWithArt = RowsWithArt(view);
    if (const TPlaylistNodeData* data =
            view.GetTreeModel().Root()->Children.empty()
                ? nullptr
                : TPlaybackTreeView::NodeData(view.GetTreeModel().Root()->Children.front().get()))
        run.IconSize = data->IconSize;
    if (iAlbumArt && run.RowsWithArt < cEntries)
        ioState.SkipWithError("not every row got its art within two minutes");
    return run;
}

// The floor of the art: every row's cover decoded at iIconSize by Qt's image reader (the JPEG
// decoder scales while it decodes) and set as the icon of a row of a plain QListView, shown
// and painted on the GUI thread. With iFromFiles each cover is read from its file first (the
// bytes after the header of the data atom inside "covr"), else the same bytes come from
// memory. Milliseconds until the view painted; -1 when a cover did not decode.
double PlainArt(const TAlbumArtBench& iBench, int iIconSize, bool iFromFiles) {
    QElapsedTimer all;
    all.start();
    QStandardItemModel model;
    QListView view;
    view.setModel(&model);
    view.setIconSize(QSize(iIconSize, iIconSize));
    view.setUniformItemSizes(true);
    view.resize(1000, 800);
    view.show();
    for (const QString& file : iBench.Files) {
        QByteArray cover = iBench.CoverBytes;
        if (iFromFiles) {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                return -1;
            const QByteArray bytes = in.readAll();
            const qsizetype atom = bytes.indexOf("covr");
            if (atom < 4)
                return -1;
            // "covr", then the data atom: its size, "data", type and locale, then the picture.
            const auto size = qsizetype(qFromBigEndian<std::uint32_t>(bytes.constData() + atom + 4));
            cover = bytes.mid(atom + 4 + 16, size - 16);
        }
        QBuffer buffer(&cover);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize full = reader.size();
        if (!full.isValid())
            return -1;
        reader.setScaledSize(full.scaled(iIconSize, iIconSize, Qt::KeepAspectRatio));
        const QImage icon = reader.read();
        if (icon.isNull())
            return -1;
        auto* row = new QStandardItem(QFileInfo(file).fileName());
        row->setData(icon, Qt::DecorationRole);
        model.appendRow(row);
    }
    QCoreApplication::processEvents();
    view.repaint();
    return double(all.nsecsElapsed()) / 1e6;
}

// The floor of the view without art: the same rows' title, artist and length in a plain
// QTreeView, scrolled the same step for iFrames frames; the longest frame in milliseconds.
double PlainScrolling(TAlbumArtBench& iBench, int iFrames) {
    QStandardItemModel model(0, 3);
    for (int i = 0; i < iBench.Playlist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iBench.Playlist->GetItem(i);
        model.appendRow({new QStandardItem(item->GetTitle()), new QStandardItem(item->GetArtist()),
                         new QStandardItem(QString::number(item->GetDuration()))});
    }
    QTreeView view;
    view.setModel(&model);
    view.setUniformRowHeights(true);
    view.resize(1000, 800);
    view.show();
    QScrollBar& scroll = *view.verticalScrollBar();
    double longest = 0;
    for (int frames = 0; frames < iFrames; ++frames) {
        QElapsedTimer frame;
        frame.start();
        if (frames > 0)
            scroll.setValue(scroll.value() >= scroll.maximum() ? 0 : scroll.value() + 37);
        QCoreApplication::processEvents();
        view.repaint();
        longest = std::max(longest, double(frame.nsecsElapsed()) / 1e6);
    }
    return longest;
}

// The counters of the runs: the last run's counts, the slowest run's times, and the spread of
// iName beside the floor's.
void ReportRuns(benchmark::State& ioState, const std::vector<TScrollRun>& iRuns, const std::string& iName,
                const std::vector<double>& iValues, const std::vector<double>& iFloors) {
    if (iRuns.empty())
        return;
    double create = 0;
    double longest = 0;
    int over = 0;
    for (const TScrollRun& run : iRuns) {
        create = std::max(create, run.CreateMs);
        longest = std::max(longest, run.LongestFrameMs);
        over = std::max(over, run.FramesOver);
    }
    ioState.counters["rows_with_art"] = iRuns.back().RowsWithArt;
    ioState.counters["frames"] = iRuns.back().Frames;
    ioState.counters["create_ms"] = create;
    ioState.counters["longest_frame_ms"] = longest;
    ioState.counters["frames_over_16ms"] = over;
    ReportSpreadBesideFloor(ioState, iName, iValues, "floor_" + iName, iFloors);
}

// Runs iScroll on a new bench each iteration and then iFloor on the same files; iMeasure of
// each run is set beside the floor's value, under iName.
template <class TScroll, class TFloor>
void RunBesideFloor(benchmark::State& ioState, const std::string& iName, double TScrollRun::*iMeasure,
                    TScroll iScroll, TFloor iFloor) {
    std::vector<TScrollRun> runs;
    std::vector<double> values;
    std::vector<double> floors;
    for (auto _ : ioState) {
        TAlbumArtBench bench;
        runs.push_back(iScroll(bench));
        values.push_back(runs.back().*iMeasure);
        floors.push_back(iFloor(bench, runs.back()));
        if (floors.back() < 0) {
            ioState.SkipWithError("the floor's covers did not decode");
            break;
        }
    }
    ReportRuns(ioState, runs, iName, values, floors);
}

void BM_AlbumArt_ScrollWhileExtracting(benchmark::State& ioState) {
    RunBesideFloor(
        ioState, "all_art_ms", &TScrollRun::AllMs,
        [&](TAlbumArtBench& iBench) { return ScrollUntilEveryRowHasArt(ioState, iBench); },
        [](TAlbumArtBench& iBench, const TScrollRun& iRun) { return PlainArt(iBench, iRun.IconSize, true); });
    ioState.SetLabel("1000 M4A files, 600x600 JPEG covers, empty cache");
}
BENCHMARK(BM_AlbumArt_ScrollWhileExtracting)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AlbumArt_ScrollWhileReadingTheCache(benchmark::State& ioState) {
    RunBesideFloor(
        ioState, "all_art_ms", &TScrollRun::AllMs,
        [&](TAlbumArtBench& iBench) {
            {
                // A first view fills the cache.
                iBench.Instance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("Playlist0"),
                                                          QStringLiteral("AlbumArt"), QStringLiteral("on"));
                TPlaybackTreeView first(nullptr, iBench.Playlist, iBench.Instance);
                QElapsedTimer wait;
                wait.start();
                while (RowsWithArt(first) < cEntries && wait.elapsed() < 120000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            return ScrollUntilEveryRowHasArt(ioState, iBench);
        },
        [](TAlbumArtBench& iBench, const TScrollRun& iRun) {
            return PlainArt(iBench, iRun.IconSize, false);
        });
    ioState.SetLabel("1000 M4A files, covers from AlbumArt.db");
}
BENCHMARK(BM_AlbumArt_ScrollWhileReadingTheCache)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_AlbumArt_ScrollWithoutAlbumArt(benchmark::State& ioState) {
    constexpr int cFrames = 500;
    RunBesideFloor(
        ioState, "longest_frame_ms", &TScrollRun::LongestFrameMs,
        [&](TAlbumArtBench& iBench) { return ScrollUntilEveryRowHasArt(ioState, iBench, false, cFrames); },
        [](TAlbumArtBench& iBench, const TScrollRun&) { return PlainScrolling(iBench, cFrames); });
    ioState.SetLabel("1000 M4A files, album art off, 500 frames");
}
BENCHMARK(BM_AlbumArt_ScrollWithoutAlbumArt)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
