// A long playlist in the playlist view against its floor in the same iterations, a plain
// QStandardItemModel of the same rows in a plain QTreeView (the least any list of these rows
// must do): building the rows and the first paint, and what one position tick of a playing
// item repaints, over the playlist-in-playback double and over the real playlist in playback.
// Counters: "view_ms" and "floor_ms" of the build, "tick_us" and "floor_tick_us" of a tick
// (means, with their min, median and max: "tick_us_min", ...), "ratio" the view's divided by
// the floor's.
#include "../BenchInstance.h"
#include "../BenchNoAudioOutput.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "../BenchSpread.h"

#include <algorithm>
#include <chrono>
#include <vector>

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

// Waits until the dispatcher has delivered what building the playlist announced: the
// playlist handles each message under its lock, for which the view would wait.
// A message that the playlist handles may put others behind the probe: probes follow
// until one passes while the playlist stays as it was.
void SettleOver(IUpdateObject& iPlaylist, const std::shared_ptr<TInstanceData>& iInstance) {
    const auto probe = CreateObject<TUpdateObject>(iInstance);
    TVCLMessageQueue queue(iInstance, QStringLiteral("Probe"));
    int received = 0;
    queue.SetOnMessage([&](const IBaseMessagePtr&) { ++received; });
    queue.BeginObserve(probe);
    int state = -1;
    while (state != iPlaylist.GetUpdateState()) {
        state = iPlaylist.GetUpdateState();
        const int expected = received + 1;
        probe->SendMessage(QStringLiteral("PROBE"));
        while (received < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    queue.EndObserve(probe);
}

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
    void Settle() { SettleOver(*Playlist, Instance); }
};

void Paint(QWidget& iView) {
    QImage image(iView.size(), QImage::Format_ARGB32_Premultiplied);
    iView.render(&image);
}

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point iStart) {
    return std::chrono::duration<double>(TClock::now() - iStart).count();
}

// The floor's build and first paint: the same rows' texts into a plain QStandardItemModel in a
// plain QTreeView.
void PlainBuildAndFirstPaint(TBenchPlaylist& iBench) {
    QStandardItemModel model(0, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Title/Artist"),
                                     QStringLiteral("Duration"), QStringLiteral("Ramp"),
                                     QStringLiteral("End"), QStringLiteral("Link")});
    for (int i = 0; i < cEntries; ++i) {
        const IPlaylistItemPtr item = iBench.Playlist->GetItem(i);
        const TDateTime start = iBench.Playlist->GetMetadata(i)->GetStartTime(TStartTimeType::sttCalculated);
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

void BM_PlaybackTreeView_BuildAndFirstPaint(benchmark::State& ioState) {
    TBenchPlaylist bench;
    std::vector<double> views, floors;
    for (auto _ : ioState) {
        auto start = TClock::now();
        {
            TPlaybackTreeView view(nullptr, bench.Playlist, bench.Instance);
            view.resize(1000, 800);
            Paint(view);
            benchmark::DoNotOptimize(view.GetPaintedCells().data());
        }
        views.push_back(Seconds(start));
        start = TClock::now();
        PlainBuildAndFirstPaint(bench);
        floors.push_back(Seconds(start));
        ioState.SetIterationTime(views.back());
    }
    ioState.SetLabel("10000 entries");
    const double view = ReportMeanAndSpread(ioState, "view_ms", views, 1e3);
    ioState.counters["ratio"] = view / ReportMeanAndSpread(ioState, "floor_ms", floors, 1e3);
}
BENCHMARK(BM_PlaybackTreeView_BuildAndFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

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

// The floor of a tick: the same rows in a plain QStandardItemModel in a plain QTreeView, the
// texts that change while the first row plays (its remaining time and ramp) set and repainted.
class TPlainTick {
public:
    explicit TPlainTick(const IPlaylistPtr& iPlaylist) : fModel(0, 6) {
        for (int i = 0; i < cEntries; ++i) {
            const IPlaylistItemPtr item = iPlaylist->GetItem(i);
            fModel.appendRow(QList<QStandardItem*>{
                new QStandardItem(QStringLiteral("14:00:00")), new QStandardItem(item->GetTitle()),
                new QStandardItem(QStringLiteral("03:00")), new QStandardItem(QStringLiteral("15")),
                new QStandardItem(), new QStandardItem()});
        }
        fView.setModel(&fModel);
        ShowSettled(fView);
    }
    // The tick's seconds.
    double Tick() {
        const auto start = TClock::now();
        const int before = fView.fPaintedRows;
        fPosition = NextTickPosition(fPosition);
        fModel.item(0, 2)->setText(FormatTimeValue(QStringLiteral("nn:ss"), true, 180 - fPosition));
        fModel.item(0, 3)->setText(
            FormatTimeValue(QStringLiteral("ss"), true, std::max(0.0, 15 - fPosition)));
        QCoreApplication::processEvents();
        fRows += fView.fPaintedRows - before;
        return Seconds(start);
    }
    std::int64_t Rows() const { return fRows; }

private:
    QStandardItemModel fModel;
    TCountingTreeView fView;
    double fPosition = 0;
    std::int64_t fRows = 0;
};

// The spread of a view's ticks and of the floor's, from the same iterations, and their ratio.
void ReportTicks(benchmark::State& ioState, const std::vector<double>& iTicks,
                 const std::vector<double>& iFloors, const TPlainTick& iFloor) {
    const double tick = ReportMeanAndSpread(ioState, "tick_us", iTicks, 1e6);
    ioState.counters["ratio"] = tick / ReportMeanAndSpread(ioState, "floor_tick_us", iFloors, 1e6);
    ioState.counters["floor_rows_per_tick"] = double(iFloor.Rows()) / double(iFloors.size());
}

void BM_PlaybackTreeView_PositionTick(benchmark::State& ioState) {
    TBenchPlaylist bench;
    bench.Play();
    TPlaybackTreeView view(nullptr, bench.Playlist, bench.Instance);
    ShowSettled(view);
    TPlainTick floor(bench.Playlist);
    std::vector<double> ticks, floors;
    double position = 0;
    std::int64_t rows = 0;
    std::int64_t cells = 0;
    for (auto _ : ioState) {
        const auto start = TClock::now();
        view.ResetPaintedCells();
        const int before = view.GetPaintedRows();
        position = NextTickPosition(position);
        bench.Source->SetPosition(position);
        view.UpdateTimerTick();
        QCoreApplication::processEvents();
        ticks.push_back(Seconds(start));
        rows += view.GetPaintedRows() - before;
        for (int count : view.GetPaintedCells())
            cells += count;
        floors.push_back(floor.Tick());
        ioState.SetIterationTime(ticks.back());
    }
    ioState.counters["rows_per_tick"] = benchmark::Counter(double(rows) / double(ioState.iterations()));
    ioState.counters["cells_per_tick"] = benchmark::Counter(double(cells) / double(ioState.iterations()));
    ReportTicks(ioState, ticks, floors, floor);
}
BENCHMARK(BM_PlaybackTreeView_PositionTick)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The same long playlist as the engine plays it: the first playout's real playlist, its players
// on a driven "NOAUDIO" output, every entry a file item of a WAV file made here; the first entry
// plays on player A, the second waits loaded on player B.
class TPlayingPlaylist {
public:
    static constexpr int cRate = 44100;
    // The first entry's length, as the double's: the progress bar moves on a step as often. The
    // ticks go back to its start before its end.
    static constexpr double cSeconds = 180;

    TPlayingPlaylist() {
        const QString path = fFolder.filePath(QStringLiteral("tone.wav"));
        const auto frames = std::uint64_t(cSeconds * cRate);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(TWavHeader::Build(false, 2, cRate, frames * 4)) < 0 ||
            file.write(QByteArray(qsizetype(frames * 4), '\x10')) < 0 || !file.commit())
            return;
        fPlaylist = CreateObject<TPlaybackControl>(fInstance, 0);
        {
            TUpdateObject::TUpdateLocker lock(*fPlaylist);
            for (int i = 0; i < cEntries; ++i) {
                const auto item = CreateObject<TFilePlaylistItem>(fInstance);
                item->SetFilename(path);
                item->SetTitle(QStringLiteral("Title %1").arg(i));
                item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
                item->SetDuration(i == 0 ? cSeconds : 180 + i % 60);
                item->SetItemType(TPlaylistItemType::pitMusic);
                item->SetCuePosition(TCuePositionType::ptRamp1, 15);
                fPlaylist->Add(std::static_pointer_cast<IPlaylistItem>(item));
            }
        }
        const IPlaylistItemPtr first = fPlaylist->GetItem(0);
        const IPlaylistItemPtr second = fPlaylist->GetItem(1);
        if (!WaitUntil([&] { return LoadedOn(0, first) && LoadedOn(1, second); }))
            return;
        fPlaylist->GetOrdinaryPlayer(0)->Start();
        fOk = WaitUntil([&] { return fPlaylist->GetPlayer(0)->GetState() == TPlayerState::psPlaying; });
        SettleOver(*fPlaylist, fInstance);
    }
    ~TPlayingPlaylist() {
        const std::weak_ptr<TPlaybackControl> playlist = fPlaylist;
        fPlaylist.reset();
        WaitUntil([&] { return playlist.expired() && WaitForDelivery(fInstance); });
    }
    TPlayingPlaylist(const TPlayingPlaylist&) = delete;
    TPlayingPlaylist& operator=(const TPlayingPlaylist&) = delete;

    bool Ok() const { return fOk; }
    const std::shared_ptr<TInstanceData>& Instance() const { return fInstance; }
    const std::shared_ptr<TPlaybackControl>& Playlist() const { return fPlaylist; }
    // Plays on by a tick (1/20 s), back near the start before the end, and returns once what the
    // render posted is on its way to the view's queue.
    void Tick() {
        const IAudioSourcePtr source = fPlaylist->GetPlayer(0)->GetSource();
        if (source && source->GetPosition() > cSeconds - 1)
            source->SetPosition(0.05);
        fAudio.Mixer().Render(cRate / 20);
        WaitForDelivery(fInstance);
    }
    TPlayerState FirstState() { return fPlaylist->GetPlayer(0)->GetState(); }

private:
    bool LoadedOn(int iPlayer, const IPlaylistItemPtr& iItem) {
        return fPlaylist->GetPlayerOfItem(iItem) == iPlayer &&
               fPlaylist->GetPlayer(iPlayer)->GetState() == TPlayerState::psLoaded;
    }

    QTemporaryDir fFolder;
    std::shared_ptr<TInstanceData> fInstance = BenchInstance();
    TBenchNoAudioOutput fAudio{fInstance};
    std::shared_ptr<TPlaybackControl> fPlaylist;
    bool fOk = false;
};

// A tick of the view over the real playlist in playback, the render of the tick's audio left
// out of the time: what the view costs the GUI thread (the players' messages it handles
// included) beside the double's tick above, run in the same program.
void BM_PlaybackTreeView_PositionTickInPlayback(benchmark::State& ioState) {
    TPlayingPlaylist bench;
    if (!bench.Ok()) {
        ioState.SkipWithError("the first entry did not start on player A");
        return;
    }
    TPlaybackTreeView view(nullptr, bench.Playlist(), bench.Instance());
    ShowSettled(view);
    TPlainTick floor(bench.Playlist());
    std::vector<double> ticks, floors;
    std::int64_t rows = 0;
    std::int64_t cells = 0;
    for (auto _ : ioState) {
        view.ResetPaintedCells();
        const int before = view.GetPaintedRows();
        bench.Tick();
        const auto start = TClock::now();
        view.UpdateTimerTick();
        QCoreApplication::processEvents();
        ticks.push_back(Seconds(start));
        rows += view.GetPaintedRows() - before;
        for (int count : view.GetPaintedCells())
            cells += count;
        floors.push_back(floor.Tick());
        ioState.SetIterationTime(ticks.back());
    }
    if (bench.FirstState() != TPlayerState::psPlaying) {
        ioState.SkipWithError("the first entry stopped playing");
        return;
    }
    ioState.counters["rows_per_tick"] = benchmark::Counter(double(rows) / double(ioState.iterations()));
    ioState.counters["cells_per_tick"] = benchmark::Counter(double(cells) / double(ioState.iterations()));
    ReportTicks(ioState, ticks, floors, floor);
}
BENCHMARK(BM_PlaybackTreeView_PositionTickInPlayback)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
