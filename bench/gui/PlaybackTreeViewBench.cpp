// A long playlist in the playlist view against a plain item model of the same rows in a plain
// tree view: building the rows and the first paint, and what one position tick of a playing
// item repaints.
#include "../BenchInstance.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int cEntries = 10000;

// The tree view of the plain model, counting the rows it paints.
class TCountingTreeView final : public QTreeView {
public:
    int fPaintedRows = 0;

protected:
    void drawRow(QPainter* iPainter, const QStyleOptionViewItem& iOption,
                 const QModelIndex& iIndex) const override {
        ++const_cast<TCountingTreeView*>(this)->fPaintedRows;
        QTreeView::drawRow(iPainter, iOption, iIndex);
    }
};

struct TBenchPlaylist {
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    std::shared_ptr<TPlaybackControlDouble> Playlist = CreateObject<TPlaybackControlDouble>(Instance);
    std::shared_ptr<TViewSource> Source = CreateObject<TViewSource>(Instance, 30);

    TBenchPlaylist() {
        const TDateTime day = EncodeDateTime(QDate(2026, 12, 27));
        {
            TUpdateObject::TUpdateLocker lock(*Playlist);
            for (int i = 0; i < cEntries; ++i) {
                // Made whole before it joins the playlist, so that it announces nothing.
                const auto item = CreateObject<TViewSongItem>(Instance);
                item->SetTitle(QStringLiteral("Title %1").arg(i));
                item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
                item->SetDuration(180 + i % 60);
                item->SetItemType(TPlaylistItemType::pitMusic);
                item->SetCuePosition(TCuePositionType::ptRamp1, 15);
                Playlist->Add(item);
                Playlist->GetMetadata(i)->SetStartTime(TStartTimeType::sttCalculated,
                                                       day + SecondsToDays(6 * 3600 + i * 200.0));
            }
        }
        Settle();
    }
    // The first entry on air on player A, the second next on player B.
    void Play() {
        Playlist->AddPlayer(QStringLiteral("A"), 0x7FE07F)
            ->Set(TPlayerState::psPlaying, Playlist->GetItem(0), false, Source);
        Playlist->AddPlayer(QStringLiteral("B"), 0x7FE0FF)
            ->Set(TPlayerState::psLoaded, Playlist->GetItem(1), true);
        Settle();
    }
    // Waits until the dispatcher has delivered what building the playlist announced: the
    // playlist handles each message under its lock, for which the view would wait.
    // A message that the playlist handles may put others behind the probe: probes follow
    // until one passes while the playlist stays as it was.
    void Settle() {
        const auto probe = CreateObject<TUpdateObject>(Instance);
        TVCLMessageQueue queue(Instance, QStringLiteral("Probe"));
        int received = 0;
        queue.SetOnMessage([&](const IBaseMessagePtr&) { ++received; });
        queue.BeginObserve(probe);
        int state = -1;
        while (state != Playlist->GetUpdateState()) {
            state = Playlist->GetUpdateState();
            const int expected = received + 1;
            probe->SendMessage(QStringLiteral("PROBE"));
            while (received < expected)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        queue.EndObserve(probe);
    }
};

void Paint(QWidget& iView) {
    QImage image(iView.size(), QImage::Format_ARGB32_Premultiplied);
    iView.render(&image);
}

void BM_PlaybackTreeView_BuildAndFirstPaint(benchmark::State& ioState) {
    TBenchPlaylist bench;
    for (auto _ : ioState) {
        TPlaybackTreeView view(nullptr, bench.Playlist, bench.Instance);
        view.resize(1000, 800);
        Paint(view);
        benchmark::DoNotOptimize(view.GetPaintedCells().data());
    }
    ioState.SetLabel("10000 entries");
}
BENCHMARK(BM_PlaybackTreeView_BuildAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_StandardItemModel_BuildAndFirstPaint(benchmark::State& ioState) {
    TBenchPlaylist bench;
    for (auto _ : ioState) {
        QStandardItemModel model(0, 6);
        model.setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Title/Artist"),
                                         QStringLiteral("Duration"), QStringLiteral("Ramp"),
                                         QStringLiteral("End"), QStringLiteral("Link")});
        for (int i = 0; i < cEntries; ++i) {
            const IPlaylistItemPtr item = bench.Playlist->GetItem(i);
            const TDateTime start =
                bench.Playlist->GetMetadata(i)->GetStartTime(TStartTimeType::sttCalculated);
            model.appendRow(QList<QStandardItem*>{
                new QStandardItem(FormatDateTime(QStringLiteral("hh:nn:ss"), start)),
                new QStandardItem(item->GetTitle() + QLatin1Char('\n') + item->GetArtist()),
                new QStandardItem(FormatTimeValue(QStringLiteral("nn:ss"), true, item->GetDuration())),
                new QStandardItem(QStringLiteral("15")), new QStandardItem(), new QStandardItem()});
        }
        TCountingTreeView view;
        view.setModel(&model);
        view.resize(1000, 800);
        Paint(view);
        benchmark::DoNotOptimize(view.fPaintedRows);
    }
    ioState.SetLabel("10000 rows");
}
BENCHMARK(BM_StandardItemModel_BuildAndFirstPaint)->Unit(benchmark::kMillisecond);

// Shows the view and lets it paint everything, so that a tick's repaint stands alone.
void ShowSettled(QWidget& iView) {
    iView.resize(1000, 800);
    iView.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The position of the next tick: 1/20 s on, and back to the start of the item before its end,
// so that every tick falls inside the playing item (its ramp included), however many run.
double NextTickPosition(double iPosition) {
    constexpr double cFirst = 0.05;
    constexpr double cLast = 179.0; // the first entry is 180 s long
    const double next = iPosition + 0.05;
    return next < cLast ? next : cFirst;
}

void BM_PlaybackTreeView_PositionTick(benchmark::State& ioState) {
    TBenchPlaylist bench;
    bench.Play();
    TPlaybackTreeView view(nullptr, bench.Playlist, bench.Instance);
    ShowSettled(view);
    double position = 0;
    std::int64_t rows = 0;
    std::int64_t cells = 0;
    for (auto _ : ioState) {
        view.ResetPaintedCells();
        const int before = view.GetPaintedRows();
        position = NextTickPosition(position);
        bench.Source->SetPosition(position);
        view.UpdateTimerTick();
        QCoreApplication::processEvents();
        rows += view.GetPaintedRows() - before;
        for (int count : view.GetPaintedCells())
            cells += count;
    }
    ioState.counters["rows_per_tick"] = benchmark::Counter(double(rows) / double(ioState.iterations()));
    ioState.counters["cells_per_tick"] = benchmark::Counter(double(cells) / double(ioState.iterations()));
}
BENCHMARK(BM_PlaybackTreeView_PositionTick)->Unit(benchmark::kMicrosecond);

void BM_StandardItemModel_PositionTick(benchmark::State& ioState) {
    TBenchPlaylist bench;
    QStandardItemModel model(0, 6);
    for (int i = 0; i < cEntries; ++i) {
        const IPlaylistItemPtr item = bench.Playlist->GetItem(i);
        model.appendRow(QList<QStandardItem*>{
            new QStandardItem(QStringLiteral("14:00:00")), new QStandardItem(item->GetTitle()),
            new QStandardItem(QStringLiteral("03:00")), new QStandardItem(QStringLiteral("15")),
            new QStandardItem(), new QStandardItem()});
    }
    TCountingTreeView view;
    view.setModel(&model);
    ShowSettled(view);
    double position = 0;
    std::int64_t rows = 0;
    for (auto _ : ioState) {
        const int before = view.fPaintedRows;
        position = NextTickPosition(position);
        // The texts that change while the first row plays: its remaining time and ramp.
        model.item(0, 2)->setText(FormatTimeValue(QStringLiteral("nn:ss"), true, 180 - position));
        model.item(0, 3)->setText(FormatTimeValue(QStringLiteral("ss"), true, std::max(0.0, 15 - position)));
        QCoreApplication::processEvents();
        rows += view.fPaintedRows - before;
    }
    ioState.counters["rows_per_tick"] = benchmark::Counter(double(rows) / double(ioState.iterations()));
}
BENCHMARK(BM_StandardItemModel_PositionTick)->Unit(benchmark::kMicrosecond);

} // namespace
