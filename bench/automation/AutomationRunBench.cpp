// A playlist in automation over 8 MP3 tracks of 60 s at 192 kbit/s, made here by ffmpeg: each
// track starts the next at 57 s, and the one before fades out over the 3 s they overlap. It
// plays on a driven "NOAUDIO" output that renders as fast as it can. The floor, in the same
// process and run: the same eight files decoded by a plain loop of this benchmark's own over
// libavformat and libavcodec (every packet read, every frame decoded, nothing else; one thread,
// as a file is decoded on one), which is all a render must do besides mixing. Neither keeps what
// it made: the floor drops its frames, and the render's passes are looked at as they come (a
// file of them would weigh the disk's cost on the render alone). Eight rounds of the render and
// the decode in turn, the one that goes first alternating from round to round; printed: the CPU
// seconds of the cheapest round of each (with the min, median and max of the eight), the peak
// memory of each in the first round, and the ratio of the two cheapest CPU figures; when the
// `liquidsoap` package is there, also Liquidsoap rendering the same crossfaded sequence to WAV
// (its own process, its start-up shown apart).
// The peak memory of the render and of the decode is this process's high-water mark, reset
// before each, so each holds what the process held before it as well ("base_MiB" and
// "decode_base_MiB"); the benchmark is a program of its own so that this is the playout's and
// no other benchmark's. The target is at most 1.3 × the decode's CPU time and at most 70 MiB;
// bench/automation-median.sh gives the medians on a quiet machine and on a busy one.
//
// The render is checked: each track must start at its predecessor's start-next sample itself,
// inside the pass that renders it; the worst offset in samples is printed (target 0). Each
// track is a loud tone that drops to a faint one 0.5 s before its start-next point, so the
// first loud frame after that drop is where the next track starts. The output renders faster
// than real time, so before each start-next point the run waits until the automation has the
// next track ready, as it has the best part of a minute to do on a real clock: on the single
// automation player of the default settings that is the track's source built ahead, which
// takes the player over only at the start-next sample; on players of their own, the track
// loaded on the free one.
#include "BenchDecode.h"
#include "BenchInstance.h"
#include "BenchNoAudioOutput.h"
#include "BenchSpread.h"

#include "Classes/PeakMemory.h"

#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylistItemMetadata.h"
#include "Playout/Playback/PlaybackControl.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int cTracks = 8;
constexpr int cRate = 44100;
constexpr std::int64_t cTrackFrames = 60LL * cRate;
constexpr double cStartNext = 57;
constexpr std::int64_t cStartNextFrame = std::int64_t(cStartNext * cRate);
// The tone drops this long before the start-next point.
constexpr double cQuietAhead = 0.5;
// One update interval of the output, as the program's "NOAUDIO" renders it.
constexpr std::int64_t cPass = 4410;
constexpr double cLoud = 0.5;
constexpr double cThreshold = 0.1;

using TClock = std::chrono::steady_clock;

// What a run cost: CPU seconds (user and system, every thread) and the peak resident memory.
struct TCost {
    double CPUSeconds = 0;
    double PeakMiB = 0;
    // For a run in this process: what the process held as it began, which its peak includes.
    double BaseMiB = 0;
    bool Ok = false;
};

double Seconds(const timeval& iTime) {
    return double(iTime.tv_sec) + double(iTime.tv_usec) / 1e6;
}

// Runs a program with its output to /dev/null and waits for it: what it cost, from its own
// accounting. The peak memory is read as the program exits, while its memory is still its own:
// the resource usage's peak of a child counts the memory of the process it was made from as
// well (the kernel carries the peak of the memory that exec replaced), which is this one's.
TCost RunMeasured(const std::vector<std::string>& iArguments) {
    std::vector<char*> argv;
    for (const std::string& argument : iArguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    TCost cost;
    const pid_t pid = fork();
    if (pid < 0)
        return cost;
    if (pid == 0) {
        // Only calls that are safe after a fork of a process with threads.
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
            dup2(null, STDERR_FILENO) < 0 || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // The stop at the exec: from there on the program stops once more as it exits.
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, pid, nullptr,
               reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return cost;
    }
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    rusage usage{};
    for (;;) {
        if (wait4(pid, &status, 0, &usage) != pid)
            return cost;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status))
            continue;
        int signal = WSTOPSIG(status);
        if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT)
            cost.PeakMiB = PeakResidentMiB(QString::number(pid));
        if (signal == SIGTRAP)
            signal = 0; // ours, not the program's
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(std::intptr_t(signal)));
    }
    cost.CPUSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    cost.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && cost.PeakMiB > 0;
    return cost;
}

double OwnCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Track iNumber: a loud tone that starts at its first sample (a cosine) and drops to a faint one
// cQuietAhead before the start-next point; a frequency of its own.
bool MakeTrack(const QString& iPath, int iNumber) {
    const double loud = 330 + 55 * iNumber;
    const QString expression = QStringLiteral("if(lt(t,%1),%2*cos(2*PI*%3*t),0.005*cos(2*PI*%4*t))")
                                   .arg(cStartNext - cQuietAhead)
                                   .arg(cLoud)
                                   .arg(loud)
                                   .arg(loud * 1.5);
    const QString source = QStringLiteral("aevalsrc=exprs='%1|%1':s=%2:d=60").arg(expression).arg(cRate);
    return RunMeasured({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                        source.toStdString(), "-c:a", "libmp3lame", "-b:a", "192k", iPath.toStdString()})
        .Ok;
}

// The decode floor: every track decoded, in this process. Ok only when each gave at least its
// length in frames.
TCost DecodeMeasured(const std::vector<QString>& iTracks) {
    TCost cost;
    ResetPeakResident();
    cost.BaseMiB = PeakResidentMiB();
    const double cpuBefore = OwnCPUSeconds();
    bool ok = true;
    for (const QString& track : iTracks)
        ok = BenchDecodeFrames(track.toStdString()) >= cTrackFrames && ok;
    cost.CPUSeconds = OwnCPUSeconds() - cpuBefore;
    cost.PeakMiB = PeakResidentMiB();
    cost.Ok = ok;
    return cost;
}

class TAutomationRun {
public:
    explicit TAutomationRun(const std::vector<QString>& iTracks) {
        fInstance->GetConfig()->WriteString(QStringLiteral("Ondalis"), QStringLiteral("Playlist0"),
                                            QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
        fControl = CreateObject<TPlaybackControl>(fInstance, 0);
        for (int i = 0; i < fControl->GetPlayerCount(); ++i)
            fControl->GetOrdinaryPlayer(i)->SetFadeDuration(60 - cStartNext);
        for (const QString& path : iTracks) {
            const auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetFilename(path);
            item->SetCuePosition(TCuePositionType::ptStartNext, cStartNext);
            // The one before fades out as this one starts.
            TPlaylistItemOptions options = item->GetOptions();
            options.Include(TPlaylistItemOption::pioFadeOutAll);
            item->SetOptions(options);
            fItems.push_back(item);
            fControl->Add(std::static_pointer_cast<IPlaylistItem>(item));
        }
        // Out of automation, the players load the first entries as they come into the
        // playlist, on threads of their own: work of the playlist's setup, which the switch to
        // automation then drops, and which would otherwise run on into the measured render.
        WaitUntil([&] {
            if (!WaitForDelivery(fInstance))
                return false;
            TUpdateObject::TReadLocker lock(*fControl);
            for (int i = 0; i < fControl->GetPlayerCount(); ++i)
                if (fControl->GetPlayer(i)->GetState() == TPlayerState::psLoading)
                    return false;
            return true;
        });
    }
    ~TAutomationRun() {
        std::weak_ptr<TPlaybackControl> control = fControl;
        fControl.reset();
        fItems.clear();
        WaitUntil([&] { return control.expired() && WaitForDelivery(fInstance); });
    }

    // Where each track must start: at its predecessor's start-next sample.
    static std::vector<std::int64_t> ExpectedStarts() {
        std::vector<std::int64_t> starts{0};
        for (int i = 1; i < cTracks; ++i)
            starts.push_back(starts.back() + cStartNextFrame);
        return starts;
    }
    // Where the render should look for the start of track iTrack: after the drop of the one
    // before, which stays faint until its successor sounds.
    static std::int64_t SearchFrom(std::size_t iTrack) {
        return iTrack == 0 ? 0
                           : std::int64_t(iTrack - 1) * cStartNextFrame +
                                 std::int64_t((cStartNext - cQuietAhead / 2) * cRate);
    }

    // Plays the whole playlist, looking in each pass for where the tracks start; an error text,
    // empty when it went well. Then Starts() holds the frame each track first sounded at, -1
    // where it never did.
    QString Play() {
        const std::vector<std::int64_t> expected = ExpectedStarts();
        const std::int64_t total = expected.back() + cTrackFrames;
        fStarts.assign(fItems.size(), -1);
        fRendered = total;
        fControl->SetAutomation(true);
        fControl->AutomationPlay();
        if (!WaitPlaying(0))
            return QStringLiteral("the first track did not start");
        std::vector<float> pass;
        std::int64_t rendered = 0;
        std::size_t playing = 0;
        std::size_t sought = 0; // the track whose start is looked for
        while (rendered < total) {
            // The pass before the one with the start-next frame: the next track is ready.
            const std::int64_t frames = std::min(cPass, total - rendered);
            if (playing + 1 < fItems.size() && rendered + 2 * cPass > expected[playing] + cStartNextFrame &&
                rendered <= expected[playing] + cStartNextFrame && !WaitReady(playing + 1)) {
                // What the players show tells a late load from one that never came.
                QString states;
                for (int i = 0; i < fControl->GetPlayerCount(); ++i)
                    states += QStringLiteral(" %1").arg(
                        TEnum<TPlayerState>::ToKey(fControl->GetPlayer(i)->GetState()));
                return QStringLiteral("track %1 was not ready in time (at %2 s; players:%3)")
                    .arg(playing + 2)
                    .arg(double(rendered) / cRate)
                    .arg(states);
            }
            pass.clear();
            fAudio.Mixer().Render(std::size_t(frames), &pass);
            // The first loud frame (left channel) of the track looked for, in this pass.
            while (sought < fItems.size() && SearchFrom(sought) < rendered + frames) {
                std::int64_t frame = std::max(SearchFrom(sought), rendered);
                while (frame < rendered + frames &&
                       std::abs(pass[std::size_t(frame - rendered) * 2]) <= float(cThreshold))
                    ++frame;
                if (frame == rendered + frames)
                    break;
                fStarts[sought++] = frame;
            }
            rendered += frames;
            if (playing + 1 < fItems.size() && expected[playing] + cStartNextFrame < rendered) {
                ++playing;
                if (!WaitPlaying(playing))
                    return QStringLiteral("track %1 did not start").arg(playing + 1);
            }
        }
        return {};
    }
    const std::vector<std::int64_t>& Starts() const { return fStarts; }
    std::int64_t Rendered() const { return fRendered; }

private:
    // Ready to start at the start-next sample: loaded on a player of its own (or already playing,
    // as the start arranged for it may come before the bench looks), or, for a single automation
    // player, its source built ahead. The source is looked at under the playlist's lock: the pass
    // that arranges its start runs before whoever published it lets go of that lock.
    bool WaitReady(std::size_t iTrack) {
        const IPlaylistItemPtr item = fItems[iTrack];
        return WaitUntil([&] {
            TUpdateObject::TReadLocker lock(*fControl);
            const int player = fControl->GetPlayerOfItem(item);
            if (player < 0) {
                const auto record =
                    std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(fControl->GetMetadataOfItem(item));
                return record && record->GetSourceControl() != nullptr;
            }
            const TPlayerState state = fControl->GetPlayer(player)->GetState();
            return state == TPlayerState::psLoaded || state == TPlayerState::psPlaying;
        });
    }
    bool WaitPlaying(std::size_t iTrack) {
        const IPlaylistItemPtr item = fItems[iTrack];
        return WaitUntil([&] {
            const int player = fControl->GetPlayerOfItem(item);
            return player >= 0 && fControl->GetPlayer(player)->GetState() == TPlayerState::psPlaying;
        });
    }

    std::shared_ptr<TInstanceData> fInstance = BenchInstance();
    TBenchNoAudioOutput fAudio{fInstance};
    std::shared_ptr<TPlaybackControl> fControl;
    std::vector<IPlaylistItemPtr> fItems;
    std::vector<std::int64_t> fStarts;
    std::int64_t fRendered = 0;
};

// Liquidsoap's script for the same sequence: the tracks in order, once, crossfaded over the
// same 3 s, to the WAV file iOutput, on a clock that does not wait for real time.
QString LiquidsoapScript(const QString& iOutput, const std::vector<QString>& iTracks) {
    QString list;
    for (const QString& track : iTracks)
        list += QStringLiteral("once(single(\"%1\")),").arg(track);
    list.chop(1);
    return QStringLiteral("settings.init.allow_root.set(true)\n"
                          "settings.log.stdout.set(false)\n"
                          "settings.frame.audio.samplerate.set(%1)\n"
                          "s = sequence([%2])\n"
                          "s = crossfade(duration=%3, fade_out=%3, fade_in=0., s)\n"
                          "clock.assign_new(sync=\"none\", [s])\n"
                          "output.file(%wav(stereo=true, channels=2, samplesize=16), fallible=true, "
                          "on_stop=shutdown, \"%4\", s)\n")
        .arg(cRate)
        .arg(list)
        .arg(QString::number(60 - cStartNext, 'f', 1))
        .arg(iOutput);
}

// Liquidsoap run over iTracks into iOutput: what it cost, and Ok only when it wrote the file.
TCost RunLiquidsoap(const QString& iFolder, const QString& iName, const std::vector<QString>& iTracks) {
    const QString script = iFolder + QStringLiteral("/%1.liq").arg(iName);
    const QString output = iFolder + QStringLiteral("/%1.wav").arg(iName);
    QSaveFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(LiquidsoapScript(output, iTracks).toUtf8()) < 0 ||
        !file.commit())
        return {};
    TCost cost = RunMeasured({"liquidsoap", script.toStdString()});
    cost.Ok = cost.Ok && QFile::exists(output);
    return cost;
}

void BM_AutomationRunOfMP3Tracks(benchmark::State& state) {
    QTemporaryDir folder;
    std::vector<QString> tracks;
    for (int i = 0; i < cTracks; ++i) {
        tracks.push_back(folder.filePath(QStringLiteral("track%1.mp3").arg(i + 1)));
        if (!MakeTrack(tracks.back(), i)) {
            state.SkipWithError("ffmpeg could not make the MP3 tracks");
            return;
        }
    }
    // Rounds of a render and a decode in turn, each kind's cheapest taken: what this machine's
    // load takes from one run (other guests, a busy core) falls on the other kind's turn as
    // often, and the cheapest of each is the closest to its own cost. The guests' load comes and
    // goes within seconds: with three rounds a quiet spell that fell on one kind's turns only
    // moved the ratio by a tenth, and the kind that goes first alternates so that neither always
    // follows the other (or the tracks' making).
    constexpr int cRounds = 8;
    std::vector<TCost> renders, decodes;
    QString error;
    int exact = cTracks;
    std::int64_t worst = 0;
    for (auto _ : state) {
        double fastest = 1e9;
        for (int round = 0; round < cRounds && error.isEmpty(); ++round) {
            TCost floor;
            const auto decode = [&] {
                floor = DecodeMeasured(tracks);
                decodes.push_back(floor);
                return floor.Ok;
            };
            const bool decodeFirst = round % 2 == 1;
            if (decodeFirst && !decode()) {
                state.SkipWithError("libavcodec could not decode the tracks");
                return;
            }
            TAutomationRun run(tracks);
            ResetPeakResident();
            const double base = PeakResidentMiB();
            const double cpuBefore = OwnCPUSeconds();
            const auto start = TClock::now();
            error = run.Play();
            fastest = std::min(fastest, std::chrono::duration<double>(TClock::now() - start).count());
            const double cpu = OwnCPUSeconds() - cpuBefore;
            renders.push_back({cpu, PeakResidentMiB(), base, true});
            if (!error.isEmpty())
                break;
            const std::vector<std::int64_t> expected = TAutomationRun::ExpectedStarts();
            int roundExact = 0;
            for (int i = 0; i < cTracks; ++i) {
                const std::int64_t found = run.Starts()[std::size_t(i)];
                // A track that never sounds counts as late by the rest of the render.
                const std::int64_t offset =
                    found < 0 ? run.Rendered() - expected[std::size_t(i)] : found - expected[std::size_t(i)];
                worst = std::max(worst, std::abs(offset));
                if (offset == 0)
                    ++roundExact;
                else
                    std::fprintf(
                        stderr,
                        "round %d, track %d: starts at frame %lld, its start-next sample is %lld (%+lld)\n",
                        round + 1, i + 1, static_cast<long long>(found),
                        static_cast<long long>(expected[std::size_t(i)]), static_cast<long long>(offset));
            }
            exact = std::min(exact, roundExact);
            if (!decodeFirst && !decode()) {
                state.SkipWithError("libavcodec could not decode the tracks");
                return;
            }
            std::fprintf(stderr, "round %d: render %.3f s of CPU, decode %.3f s\n", round + 1, cpu,
                         floor.CPUSeconds);
        }
        state.SetIterationTime(fastest);
    }
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    std::fprintf(stderr, "worst start offset over %d rounds: %lld samples (target 0)\n", cRounds,
                 static_cast<long long>(worst));
    // The CPU time of the cheapest round of each kind; the peak of the first round, with what the
    // process held as it began, which the process begins as it does a render alone (later rounds
    // begin with what the earlier ones left in the allocator's caches); beside them, the spread
    // of every round.
    const auto cheapest = [](const std::vector<TCost>& iRounds) {
        TCost cost = *std::min_element(iRounds.begin(), iRounds.end(), [](const TCost& a, const TCost& b) {
            return a.CPUSeconds < b.CPUSeconds;
        });
        cost.PeakMiB = iRounds.front().PeakMiB;
        cost.BaseMiB = iRounds.front().BaseMiB;
        return cost;
    };
    const auto seconds = [](const std::vector<TCost>& iRounds) {
        std::vector<double> values;
        for (const TCost& round : iRounds)
            values.push_back(round.CPUSeconds);
        return values;
    };
    const TCost own = cheapest(renders);
    const TCost decode = cheapest(decodes);
    state.counters["rounds"] = cRounds;
    ReportSpread(state, "cpu_s", seconds(renders));
    ReportSpread(state, "decode_cpu_s", seconds(decodes));
    state.counters["starts_exact"] = exact;
    state.counters["worst_offset_samples"] = double(worst);
    state.counters["cpu_s"] = own.CPUSeconds;
    state.counters["peak_MiB"] = own.PeakMiB;
    state.counters["base_MiB"] = own.BaseMiB;
    state.counters["decode_cpu_s"] = decode.CPUSeconds;
    state.counters["decode_peak_MiB"] = decode.PeakMiB;
    state.counters["decode_base_MiB"] = decode.BaseMiB;
    state.counters["x_decode"] = own.CPUSeconds / decode.CPUSeconds;
    state.counters["within_target"] = own.CPUSeconds <= 1.3 * decode.CPUSeconds && own.PeakMiB <= 70 ? 1 : 0;

    if (QStandardPaths::findExecutable(QStringLiteral("liquidsoap")).isEmpty())
        return;
    // Its start-up (the standard library it reads and checks before it plays) in the same run:
    // the same script over one second of one track, so that what the render itself costs shows
    // apart from it.
    const QString second = folder.filePath(QStringLiteral("second.mp3"));
    if (!RunMeasured({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                      QStringLiteral("sine=f=440:d=1:r=%1").arg(cRate).toStdString(), "-ac", "2", "-c:a",
                      "libmp3lame", "-b:a", "192k", second.toStdString()})
             .Ok) {
        state.SkipWithError("ffmpeg could not make the one-second track");
        return;
    }
    const TCost startup = RunLiquidsoap(folder.path(), QStringLiteral("startup"), {second});
    const TCost liquidsoap = RunLiquidsoap(folder.path(), QStringLiteral("crossfade"), tracks);
    if (!startup.Ok || !liquidsoap.Ok) {
        state.SkipWithError("Liquidsoap did not render the sequence");
        return;
    }
    const double render = liquidsoap.CPUSeconds - startup.CPUSeconds;
    state.counters["liquidsoap_cpu_s"] = liquidsoap.CPUSeconds;
    state.counters["liquidsoap_peak_MiB"] = liquidsoap.PeakMiB;
    state.counters["liquidsoap_x_decode"] = liquidsoap.CPUSeconds / decode.CPUSeconds;
    state.counters["liquidsoap_startup_cpu_s"] = startup.CPUSeconds;
    state.counters["liquidsoap_startup_peak_MiB"] = startup.PeakMiB;
    state.counters["liquidsoap_render_cpu_s"] = render;
    state.counters["liquidsoap_render_x_decode"] = render / decode.CPUSeconds;
}

} // namespace

BENCHMARK(BM_AutomationRunOfMP3Tracks)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
