/*
 * Streams what a channel plays to an encoder process, a callback or a WAV file. A DSP at the end
 * of the channel's chain copies samples into a ring, and a writer thread drains it, converts the
 * samples and delivers them, so slow targets do not hold up rendering. The start methods set the
 * target first and call Attach last, because the thread uses it at once. Stop reverses this: it
 * removes the DSP, lets the thread empty the ring, joins it and then finishes the target.
 */
#include "Platform/Sound/EncoderSink.h"

#include "Platform/Sound/SoundLog.h"
#include "Platform/Sound/WavHeader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

// The ring is sized in samples and holds at least 4096 frames: 0.5 s at 44100 Hz stereo is 22050
// frames or 44100 samples, while 0.05 s would be 2205 frames and is raised to 4096, or 8192
// samples.
TEncoderSink::TEncoderSink(const TSoundChannelPtr& iChannel, TEncoderFormat iFormat, const TEncoderOptions& iOptions)
    : fChannel(iChannel), fFormat(iFormat), fChannels(iChannel->Info().Channels),
      fFeed(std::make_shared<TFeed>(std::max<size_t>(4096, size_t(iOptions.BufferSeconds * iChannel->Info().SampleRate)) *
                                        size_t(iChannel->Info().Channels),
                                    iOptions.Paused)),
      fLimit(iOptions.LimitBytes) {}

uint64_t TEncoderSink::BytesPerSecond(const TSoundChannel& iChannel, TEncoderFormat iFormat) {
    // 44100 Hz stereo gives 176400 bytes a second in 16 bits and 352800 in float.
    return uint64_t(iChannel.Info().SampleRate) * uint64_t(iChannel.Info().Channels) * (iFormat == TEncoderFormat::efFloat ? 4 : 2);
}

TEncoderSinkPtr TEncoderSink::StartProcess(const TSoundChannelPtr& iChannel, const QStringList& iArguments, TEncoderFormat iFormat,
                                           const TEncoderOptions& iOptions) {
    if (iArguments.isEmpty())
        throw ESoundError(TSoundError::seParameter, QStringLiteral("The encoder needs a program to run"));
    auto sink = TEncoderSinkPtr(new TEncoderSink(iChannel, iFormat, iOptions));
    int fds[2];
    // Close-on-exec keeps the pipe's write end out of child processes. An encoder that inherited
    // it would never see the end of its own input.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw ESoundError(TSoundError::seEncoder, QStringLiteral("Cannot create the encoder's pipe"));
    std::vector<QByteArray> storage;
    storage.reserve(size_t(iArguments.size()));
    for (const QString& a : iArguments)
        storage.push_back(a.toLocal8Bit());
    // argv points into storage, which therefore must stay unchanged until the spawn is done; the
    // list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (auto& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard input does not inherit close-on-exec, so this one end survives
    // into the encoder.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    pid_t pid = -1;
    // Returns the error number directly instead of setting errno; the program is searched for in
    // PATH.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The encoder must hold the only read end: with a copy open here, writes after its exit would
    // block on a full pipe instead of failing.
    close(fds[0]);
    if (error != 0) {
        close(fds[1]);
        throw ESoundError(TSoundError::seFileOpen,
                          QStringLiteral("Cannot start the encoder %1: %2")
                              .arg(iArguments.first(),
                                   QString::fromLocal8Bit(std::generic_category().message(error).c_str())));
    }
    sink->fPipe = fds[1];
    sink->fPid = pid;
    sink->Attach();
    return sink;
}

TEncoderSinkPtr TEncoderSink::StartCallback(const TSoundChannelPtr& iChannel, TWriteProc iProc, TEncoderFormat iFormat,
                                            const TEncoderOptions& iOptions) {
    auto sink = TEncoderSinkPtr(new TEncoderSink(iChannel, iFormat, iOptions));
    sink->fProc = std::move(iProc);
    sink->Attach();
    return sink;
}

TEncoderSinkPtr TEncoderSink::StartWavFile(const TSoundChannelPtr& iChannel, const QString& iPath, TEncoderFormat iFormat,
                                           const TEncoderOptions& iOptions) {
    auto sink = TEncoderSinkPtr(new TEncoderSink(iChannel, iFormat, iOptions));
    sink->fFile = std::make_unique<QFile>(iPath);
    const bool isFloat = iFormat == TEncoderFormat::efFloat;
    // A placeholder with data length 0 that reserves the header's space; FinishWav overwrites it
    // once the length is known.
    const QByteArray header = TWavHeader::Build(isFloat, sink->fChannels, iChannel->Info().SampleRate, 0);
    if (!sink->fFile->open(QIODevice::WriteOnly | QIODevice::Truncate) || sink->fFile->write(header) != header.size())
        throw ESoundError(TSoundError::seFileOpen, QStringLiteral("Cannot write the file %1: %2").arg(iPath, sink->fFile->errorString()));
    sink->Attach();
    return sink;
}

void TEncoderSink::FinishWav() {
    // The lengths are known now: the header goes in again over the one written at the start.
    const bool isFloat = fFormat == TEncoderFormat::efFloat;
    const QByteArray header = TWavHeader::Build(isFloat, fChannels, fChannel->Info().SampleRate, fWritten.load());
    if (!fFile->seek(0) || fFile->write(header) != header.size())
        Fail(QStringLiteral("writing the header of %1 failed: %2").arg(fFile->fileName(), fFile->errorString()));
    fFile->close();
}

// The DSP captures the shared feed, not the sink, so the feed outlives the sink for as long as the
// channel holds the callback.
void TEncoderSink::Attach() {
    fThread = std::thread([this] { Run(); });
    // Last in the chain: the encoder gets what every other effect made of the data.
    fDsp = fChannel->SetDsp(
        [feed = fFeed](float* ioBuffer, size_t iFrames, int iChannels) {
            // While paused the samples are skipped, neither queued nor counted as dropped.
            if (feed->Paused.load(std::memory_order_acquire))
                return;
            const size_t samples = iFrames * size_t(iChannels);
            // Takes what fits and never waits. The loss is counted in frames: 800 of 1024 stereo
            // samples written means 112 frames dropped.
            const size_t written = feed->Ring.Write(ioBuffer, samples);
            if (written < samples)
                feed->Dropped.fetch_add((samples - written) / size_t(iChannels), std::memory_order_relaxed);
            // Raised after the samples are in the ring, so the writer that sees the new value
            // finds them there.
            feed->Signal.fetch_add(1, std::memory_order_release);
            feed->Signal.notify_one();
        },
        INT_MIN);
}

TEncoderSink::~TEncoderSink() { Stop(); }

void TEncoderSink::Fail(const QString& iText) {
    {
        // The lock covers the text alone and is released before the report goes out. The flag is
        // set after the text, so whoever sees Failed() finds the reason in Error().
        std::lock_guard lock(fErrorMutex);
        if (!fError.isEmpty())
            return; // the first failure is the one that counts
        fError = iText;
    }
    fFailed.store(true, std::memory_order_release);
    ReportSoundFailure(QStringLiteral("Encoder of channel %1: %2").arg(fChannel->Handle()).arg(iText));
}

QString TEncoderSink::Error() const {
    std::lock_guard lock(fErrorMutex);
    return fError;
}

void TEncoderSink::Write(const float* iSamples, size_t iCount) {
    QByteArray data;
    if (fFormat == TEncoderFormat::efFloat) {
        data = QByteArray(reinterpret_cast<const char*>(iSamples), qsizetype(iCount * sizeof(float)));
    } else {
        data.resize(qsizetype(iCount) * 2);
        auto* out = reinterpret_cast<int16_t*>(data.data());
        std::transform(iSamples, iSamples + iCount, out, ToPcm16);
    }
    if (fLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping around once the limit is reached.
        const uint64_t room = fLimit - std::min(fLimit, fWritten.load());
        const qsizetype frameBytes = qsizetype(fChannels) * (fFormat == TEncoderFormat::efFloat ? 4 : 2);
        // Cuts to whole frames: with a limit of 1002, 996 bytes written and 4-byte frames, room is
        // 6 and 4 bytes pass. The next call has room 2, is cut to nothing and returns below. An
        // exact fit counts as reaching the limit too.
        if (uint64_t(data.size()) >= room) {
            data.truncate(qsizetype(room) - qsizetype(room) % frameBytes);
            fLimitReached.store(true, std::memory_order_release);
        }
    }
    if (data.isEmpty())
        return;
    if (fProc) {
        // The callback is the program's: what it throws ends the feed (Stop reports it), never
        // the writer thread, and the channel plays on.
        if (!Failed()) {
            try {
                fProc(data);
            } catch (...) {
                Fail(QStringLiteral("the callback failed: ") + CurrentExceptionText());
            }
        }
    } else if (fFile) {
        if (fFile->write(data) != data.size())
            Fail(QStringLiteral("writing %1 failed: %2").arg(fFile->fileName(), fFile->errorString()));
    } else if (fPipe >= 0 && !Failed()) {
        // A pipe may take part of the data, so the rest is sent again from where it stopped. A
        // full pipe blocks here, which delays this thread and not the renderer.
        for (qsizetype sent = 0; sent < data.size();) {
            const ssize_t n = write(fPipe, data.constData() + sent, size_t(data.size() - sent));
            if (n <= 0) {
                Fail(QStringLiteral("the encoder process no longer takes data")); // it went away
                break;
            }
            sent += n;
        }
    }
    if (Failed())
        return; // what did not reach the encoder is not counted as written
    fWritten.fetch_add(uint64_t(data.size()));
    // Closed only after the last permitted bytes are through. The -1 keeps Stop from closing the
    // descriptor a second time.
    if (fLimitReached.load(std::memory_order_acquire) && fPipe >= 0) {
        close(fPipe); // the encoder sees the end of its input and finishes
        fPipe = -1;
    }
}

void TEncoderSink::Run() {
    // An encoder that exits early must not kill the program: writes then fail with EPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The mask belongs to this thread, the one that writes to the pipe; the rest of the program
    // keeps its own handling of SIGPIPE.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::vector<float> block(size_t(4096) * fChannels);
    TFeed& feed = *fFeed;
    while (true) {
        // Read before draining: if samples arrive between the last empty read and the wait, the
        // value has changed and the wait returns at once. Loading it after the drain could miss
        // that wake-up and sleep on a filled ring.
        const uint32_t signal = feed.Signal.load(std::memory_order_acquire);
        size_t n;
        while ((n = feed.Ring.Read(block.data(), block.size())) > 0) {
            try {
                Write(block.data(), n);
            } catch (...) {
                Fail(CurrentExceptionText()); // the ring is drained all the same: the renderer never waits for it
            }
        }
        // Stopping alone is not enough to leave: what is still queued is delivered first. Stop has
        // removed the DSP by then, so the ring can run empty.
        if (fStop.load(std::memory_order_acquire) && feed.Ring.Available() == 0)
            return;
        feed.Signal.wait(signal, std::memory_order_acquire);
    }
}

bool TEncoderSink::Stop() {
    // Repeated calls, such as the destructor's after an explicit Stop, give the verdict again
    // without touching the target.
    if (fStopped)
        return !Failed() && fFeed->Dropped.load() == 0;
    fStopped = true;
    fChannel->RemoveDsp(fDsp);
    fStop.store(true, std::memory_order_release);
    // The wait ends only when the value differs from the one it was given, so a notification
    // without this increment would leave the thread asleep.
    fFeed->Signal.fetch_add(1);
    fFeed->Signal.notify_all();
    if (fThread.joinable())
        fThread.join();
    // Only after the join is the byte count final and the file free of the writer thread.
    if (fFile)
        FinishWav();
    if (fPid > 0) {
        // The end of input has to come before waitpid: an encoder still waiting for data would not
        // exit, and this thread would wait for it forever.
        if (fPipe >= 0)
            close(fPipe);
        fPipe = -1;
        int status = 0;
        // A failed wait, death by signal and a non-zero exit code all count as failure. The status
        // shown is the raw wait value: exit code 1 normally appears as 256 on Linux. An earlier
        // failure keeps its text.
        if (waitpid(fPid, &status, 0) != fPid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Fail(QStringLiteral("the encoder process failed (status %1)").arg(status));
    }
    // True only when nothing failed and not a single frame was dropped, so a finished but
    // incomplete recording also gives false.
    return !Failed() && fFeed->Dropped.load() == 0;
}
