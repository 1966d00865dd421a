// The waveform of a 60-minute MP3 (128 kbit/s stereo, made by ffmpeg): its peaks computed by
// the peak analyzer for the whole-file view and stored in the peak cache, against the same file
// decoded by a plain libavcodec loop in this process in the same run, both in wall and in CPU
// time (the target: at most 1.2 times the decode's CPU time); then a second analyzer served from
// the cache, and the drawing of 1920 columns at three zoom levels (the target: under 8 ms a
// frame).
//
// Three rounds, each a decode and an analysis, the one that goes first alternating from round to
// round so that neither always meets the warmer machine. Every round has an instance and a peak
// cache file of its own, so that each analyses the file for real. Printed: the mean, min, median
// and max of both over the rounds, and "analysis_per_decode" / "analysis_per_decode_cpu" as the
// ratio of the medians (a round slowed by other work on the machine moves a median least); the
// drawing as the mean, min, median and max of single frames, over every round's frames.
#include "../BenchDecode.h"
#include "../BenchInstance.h"
#include "../BenchSpread.h"
#include "Classes/Config/Configuration.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "modules/BassAudio/Analysis/BassPeakAnalyzer.h"
#include "modules/GraphicalCueing/GraphicalCueingModule.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <vector>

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

struct TDecodeTimes {
    double Wall = -1;
    double CPU = -1;
};

// The libavcodec decode of the whole file; its wall and CPU seconds, -1 when it failed.
TDecodeTimes Decode(const QString& iFile) {
    QElapsedTimer wall;
    wall.start();
    const double before = ProcessCPUSeconds();
    if (BenchDecodeFrames(iFile.toStdString()) <= 0)
        return {};
    const double cpu = ProcessCPUSeconds() - before;
    return {double(wall.nsecsElapsed()) / 1e9, cpu};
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
    std::vector<double> analysisWall, analysisCPU, decodeWall, decodeCPU, cachedWall;
    std::map<int, std::vector<double>> frameMs;
    int round = 0;
    for (auto _ : state) {
        const QString peakFile = dir.filePath(QStringLiteral("peakdata-%1.db").arg(round));
        if (QFile::exists(peakFile)) {
            state.SkipWithError("the round's peak cache file is there already");
            return;
        }
        TDecodeTimes decode;
        if (round % 2 == 0)
            decode = Decode(file);

        const auto instance = BenchInstance();
        instance->GetConfig()->WriteString(cMainCategory, QStringLiteral("Options"),
                                           QStringLiteral("PeakdataFile"), peakFile);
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
        if (round % 2 == 1)
            decode = Decode(file);
        if (decode.CPU < 0) {
            state.SkipWithError("libavcodec could not decode the MP3 file");
            return;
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
            std::vector<double>& frames = frameMs[zoom];
            for (int frame = 0; frame < cFrames; ++frame) {
                QElapsedTimer draw;
                draw.start();
                QPainter painter(&image);
                DrawWaveform(instance, painter, image.rect(), peaks, nullptr, TCuePositionType::ptCueIn, -1,
                             false, offset + 10, resolution, offset, item, skin, options);
                painter.end();
                frames.push_back(double(draw.nsecsElapsed()) / 1e6);
            }
        }
        analysisWall.push_back(analysisSeconds);
        analysisCPU.push_back(analysisCPUSeconds);
        decodeWall.push_back(decode.Wall);
        decodeCPU.push_back(decode.CPU);
        cachedWall.push_back(cachedSeconds);
        cache->Finalize();
        instance->Finalize();
        ++round;
    }
    if (analysisCPU.empty())
        return;
    for (const auto& [zoom, frames] : frameMs)
        ReportMeanAndSpread(state, "draw_ms_zoom_" + std::to_string(zoom), frames);
    ReportMeanAndSpread(state, "analysis_s", analysisWall);
    ReportMeanAndSpread(state, "decode_s", decodeWall);
    ReportMeanAndSpread(state, "analysis_cpu_s", analysisCPU);
    ReportMeanAndSpread(state, "decode_cpu_s", decodeCPU);
    ReportMeanAndSpread(state, "cached_s", cachedWall);
    state.counters["analysis_per_decode"] = Median(analysisWall) / Median(decodeWall);
    const double perDecodeCPU = Median(analysisCPU) / Median(decodeCPU);
    state.counters["analysis_per_decode_cpu"] = perDecodeCPU;
    state.counters["within_target"] = perDecodeCPU <= 1.2 ? 1 : 0;
}
BENCHMARK(BM_WaveformOfASixtyMinuteMp3)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
