// The waveform of a 60-minute MP3 (128 kbit/s stereo, made by ffmpeg): its peaks computed by
// the peak analyzer for the whole-file view and stored in the peak cache, against the same file
// decoded by a plain libavcodec loop in this process in the same run, both in wall and in CPU
// time (the target: at most 1.2 times the decode's CPU time); then a second analyzer served from
// the cache, and the drawing of 1920 columns at three zoom levels (the target: under 8 ms a
// frame).
#include "../BenchDecode.h"
#include "../BenchInstance.h"
#include "Classes/Config/Configuration.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "modules/BassAudio/Analysis/BassPeakAnalyzer.h"
#include "modules/GraphicalCueing/GraphicalCueingModule.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr double cDuration = 3600;
constexpr int cWidth = 1920;

bool RunFfmpeg(const QStringList& iArguments) {
    QProcess process;
    process.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            iArguments);
    return process.waitForFinished(1800000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The CPU seconds of this process so far, every thread's (user and system).
double ProcessCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Asks for the whole-file view until the analyzer has it; the seconds it took, or -1.
double SecondsUntilComplete(const IPeakAnalyzerPtr& iAnalyzer, std::vector<float>& oPeaks) {
    QElapsedTimer timer;
    timer.start();
    while (!iAnalyzer->GetData(0, cWidth / cDuration, oPeaks)) {
        if (timer.elapsed() > 1800000)
            return -1;
        // The analyzer's thread does the work; this only looks again.
        QThread::msleep(2);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_WaveformOfASixtyMinuteMp3(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hour.mp3"));
    if (!RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=330:sample_rate=44100:duration=3600"),
                    QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("anoisesrc=color=pink:sample_rate=44100:amplitude=0.2:duration=3600"),
                    QStringLiteral("-filter_complex"), QStringLiteral("[0][1]amerge=inputs=2"),
                    QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                    QStringLiteral("128k"), QStringLiteral("-y"), file})) {
        state.SkipWithError("ffmpeg could not make the MP3 file");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer decode;
        decode.start();
        const double decodeCPUBefore = ProcessCPUSeconds();
        if (BenchDecodeFrames(file.toStdString()) <= 0) {
            state.SkipWithError("libavcodec could not decode the MP3 file");
            return;
        }
        const double decodeCPUSeconds = ProcessCPUSeconds() - decodeCPUBefore;
        const double decodeSeconds = double(decode.nsecsElapsed()) / 1e9;

        const auto instance = BenchInstance();
        instance->GetConfig()->WriteString(cMainCategory, QStringLiteral("Options"),
                                           QStringLiteral("PeakdataFile"),
                                           dir.filePath(QStringLiteral("peakdata.db")));
        const auto cache = CreateObject<TGraphicalCueingModule>(instance);
        instance->GetModules()->Add(cache);
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(file);
        item->SetDuration(cDuration);
        std::vector<float> peaks(cWidth);
        double analysisSeconds = 0;
        double analysisCPUSeconds = 0;
        double cachedSeconds = 0;
        {
            // The analyzer works on a thread of its own while this one only looks in on it.
            const double before = ProcessCPUSeconds();
            auto analyzer = CreateObject<TBassPeakAnalyzer>(instance);
            analyzer->Initialize(item);
            analysisSeconds = SecondsUntilComplete(analyzer, peaks);
            analysisCPUSeconds = ProcessCPUSeconds() - before;
        }
        {
            QElapsedTimer cached;
            cached.start();
            auto analyzer = CreateObject<TBassPeakAnalyzer>(instance);
            analyzer->Initialize(item);
            const double waited = SecondsUntilComplete(analyzer, peaks);
            cachedSeconds = waited < 0 ? -1 : double(cached.nsecsElapsed()) / 1e9;
        }
        if (analysisSeconds < 0 || cachedSeconds < 0) {
            state.SkipWithError("the analyzer did not complete the peaks");
            return;
        }

        QImage image(cWidth, 300, QImage::Format_RGB32);
        const TWaveformSkin skin;
        const TWaveformOptions options{TWaveformOption::woCueData, TWaveformOption::woCueDataLabel,
                                       TWaveformOption::woCueDataPosition, TWaveformOption::woVolumeEnvelope,
                                       TWaveformOption::woCurrentPositionLine};
        item->SetCuePosition(TCuePositionType::ptCueIn, 2);
        item->SetCuePosition(TCuePositionType::ptFadeOut, 3590);
        for (const int zoom : {1, 64, 4096}) {
            const double resolution = cWidth * zoom / cDuration;
            const TTimeValue offset = cDuration / 2;
            auto analyzer = CreateObject<TBassPeakAnalyzer>(instance);
            analyzer->Initialize(item);
            if (SecondsUntilComplete(analyzer, peaks) < 0 || !analyzer->GetData(offset, resolution, peaks)) {
                // A finer level than the cache keeps is computed for the visible stretch first.
                QElapsedTimer wait;
                wait.start();
                while (!analyzer->GetData(offset, resolution, peaks) && wait.elapsed() < 600000)
                    QThread::msleep(2);
            }
            constexpr int cFrames = 50;
            QElapsedTimer draw;
            draw.start();
            for (int frame = 0; frame < cFrames; ++frame) {
                QPainter painter(&image);
                DrawWaveform(instance, painter, image.rect(), peaks, nullptr, TCuePositionType::ptCueIn, -1,
                             false, offset + 10, resolution, offset, item, skin, options);
            }
            state.counters["draw_ms_zoom_" + std::to_string(zoom)] =
                double(draw.nsecsElapsed()) / 1e6 / cFrames;
        }
        state.counters["analysis_s"] = analysisSeconds;
        state.counters["decode_s"] = decodeSeconds;
        state.counters["analysis_per_decode"] = analysisSeconds / decodeSeconds;
        state.counters["analysis_cpu_s"] = analysisCPUSeconds;
        state.counters["decode_cpu_s"] = decodeCPUSeconds;
        state.counters["analysis_per_decode_cpu"] = analysisCPUSeconds / decodeCPUSeconds;
        state.counters["cached_s"] = cachedSeconds;
        cache->Finalize();
        instance->Finalize();
    }
}
BENCHMARK(BM_WaveformOfASixtyMinuteMp3)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
