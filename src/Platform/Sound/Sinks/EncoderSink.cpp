#include "Platform/Sound/Sinks/EncoderSink.h"

#include "Platform/Sound/Library/SoundLog.h"
#include "Platform/Sound/Sinks/WavHeader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

TEncoderSink::TEncoderSink(const TSoundChannelPtr& iChannel, TEncoderFormat iFormat,
                           const TEncoderOptions& iOptions)
    : fChannel(iChannel), fFormat(iFormat), fChannels(iChannel->Info().Channels),
      fRate(iChannel->Info().SampleRate),
      fFeed(std::make_shared<TFeed>(
          std::max<size_t>(4096, size_t(iOptions.BufferSeconds * iChannel->Info().SampleRate)) *
              size_t(iChannel->Info().Channels),
          iOptions.Paused)),
      fLimit(iOptions.LimitBytes), fStallSeconds(iOptions.StallSeconds), fExitSeconds(iOptions.ExitSeconds),
      fOutput(iOptions.Output), fEnded(iOptions.Ended) {}

namespace {

// The end of the error output that is kept to name a failure.
constexpr qsizetype cErrorTailBytes = 2048;

// iCount samples as 16-bit integers, rounded and clipped as ToPcm16 does (halves away from
// zero), in a loop the compiler vectorises: ToPcm16 calls the C library's lround for every
// sample, which made the conversion the writer's largest cost. Adding the half is exact in
// double precision, and truncating then rounds as lround.
void ConvertToPcm16(const float* iSamples, int16_t* oSamples, size_t iCount) {
    for (size_t i = 0; i < iCount; ++i) {
        const double scaled = double(iSamples[i]) * 32768.0;
        double v = scaled + std::copysign(0.5, scaled);
        v = v >= -32768.0 ? v : -32768.0; // NaN too, as ToPcm16 gives it
        v = v <= 32767.0 ? v : 32767.0;
        oSamples[i] = int16_t(int32_t(v));
    }
}

} // namespace

uint64_t TEncoderSink::BytesPerSecond(const TSoundChannel& iChannel, TEncoderFormat iFormat) {
    return uint64_t(iChannel.Info().SampleRate) * uint64_t(iChannel.Info().Channels) * (iFormat == TEncoderFormat::efFloat ? 4 : 2);
}

TEncoderSinkPtr TEncoderSink::StartProcess(const TSoundChannelPtr& iChannel, const QStringList& iArguments, TEncoderFormat iFormat,
                                           const TEncoderOptions& iOptions) {
    if (iArguments.isEmpty())
        throw ESoundError(TSoundError::seParameter, QStringLiteral("The encoder needs a program to run"));
    auto sink = TEncoderSinkPtr(new TEncoderSink(iChannel, iFormat, iOptions));
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw ESoundError(TSoundError::seEncoder, QStringLiteral("Cannot create the encoder's pipe"));
    int errorFds[2];
    if (pipe2(errorFds, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        throw ESoundError(TSoundError::seEncoder, QStringLiteral("Cannot create the encoder's pipe"));
    }
    std::vector<QByteArray> storage;
    storage.reserve(size_t(iArguments.size()));
    for (const QString& a : iArguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (auto& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int outputFds[2] = {-1, -1};
    if (iOptions.Output && pipe2(outputFds, O_CLOEXEC) != 0) {
        for (const int fd : {fds[0], fds[1], errorFds[0], errorFds[1]})
            close(fd);
        throw ESoundError(TSoundError::seEncoder, QStringLiteral("Cannot create the encoder's pipe"));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    if (outputFds[1] >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorFds[1], STDERR_FILENO);
    // The program gets its standard streams and nothing else of ours, not even what a
    // library opened without close-on-exec (a listening socket would stay open in it).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    close(errorFds[1]);
    if (outputFds[1] >= 0)
        close(outputFds[1]);
    if (error != 0) {
        close(fds[1]);
        close(errorFds[0]);
        if (outputFds[0] >= 0)
            close(outputFds[0]);
        throw ESoundError(TSoundError::seFileOpen,
                          QStringLiteral("Cannot start the encoder %1: %2")
                              .arg(iArguments.first(),
                                   QString::fromLocal8Bit(std::generic_category().message(error).c_str())));
    }
    // The writer waits for a process that takes no data only as long as it may stall.
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    sink->fSpawnedPid = pid;
    sink->fErrorThread = std::thread([raw = sink.get(), fd = errorFds[0]] { raw->DrainErrors(fd); });
    if (outputFds[0] >= 0)
        sink->fOutputThread = std::thread([raw = sink.get(), fd = outputFds[0]] { raw->ReadOutput(fd); });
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

void TEncoderSink::Attach() {
    fThread = std::thread([this] { Run(); });
    // Last in the chain: the encoder gets what every other effect made of the data.
    fDsp = fChannel->SetDsp(
        [feed = fFeed](float* ioBuffer, size_t iFrames, int iChannels) {
            if (feed->Paused.load(std::memory_order_acquire))
                return;
            const size_t samples = iFrames * size_t(iChannels);
            const size_t written = feed->Ring.Write(ioBuffer, samples);
            if (written < samples)
                feed->Dropped.fetch_add((samples - written) / size_t(iChannels), std::memory_order_relaxed);
            // Dropped frames count too: they were this sink's part of the channel.
            feed->Frames.fetch_add(iFrames, std::memory_order_release);
            feed->Signal.fetch_add(1, std::memory_order_release);
            feed->Signal.notify_one();
        },
        INT_MIN);
}

TEncoderSink::~TEncoderSink() { Stop(); }

void TEncoderSink::HandOver(const TEncoderSinkPtr& iFrom, const TEncoderSinkPtr& iTo, uint64_t iFrames) {
    // Just before the feeds in every pass: the pass goes to one of them whole.
    const TDspId dsp = iFrom->fChannel->SetDsp(
        [from = iFrom->fFeed, to = iTo->fFeed, iFrames](float*, size_t iPassFrames, int) {
            if (from->HandedOver.load(std::memory_order_relaxed) ||
                from->Frames.load(std::memory_order_relaxed) + iPassFrames <= iFrames)
                return;
            from->Paused.store(true, std::memory_order_release);
            to->Paused.store(false, std::memory_order_release);
            from->HandedOver.store(true, std::memory_order_release);
            // Its writer may sleep: it wakes to see that it is through.
            from->Signal.fetch_add(1, std::memory_order_release);
            from->Signal.notify_one();
        },
        INT_MIN + 1);
    iFrom->fHandOverDsp = dsp;
    iTo->fHandOverDsp = dsp;
}

void TEncoderSink::Fail(const QString& iText) {
    {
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
    if (fError.isEmpty())
        if (const uint64_t dropped = fFeed->Dropped.load(); dropped > 0)
            return QStringLiteral("%1 frames were lost: the encoder did not keep up").arg(dropped);
    return fError;
}

void TEncoderSink::Write(const float* iSamples, size_t iCount) {
    // One buffer for every block: it keeps its capacity, and only a callback that kept the
    // last block makes it take a new one.
    QByteArray& data = fBlock;
    if (fFormat == TEncoderFormat::efFloat) {
        data.resize(qsizetype(iCount) * qsizetype(sizeof(float)));
        std::memcpy(data.data(), iSamples, iCount * sizeof(float));
    } else {
        data.resize(qsizetype(iCount) * 2);
        ConvertToPcm16(iSamples, reinterpret_cast<int16_t*>(data.data()), iCount);
    }
    if (fLimit > 0) {
        const uint64_t room = fLimit - std::min(fLimit, fWritten.load());
        const qsizetype frameBytes = qsizetype(fChannels) * (fFormat == TEncoderFormat::efFloat ? 4 : 2);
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
        WriteToProcess(data.constData(), data.size());
    }
    if (Failed())
        return; // what did not reach the encoder is not counted as written
    fWritten.fetch_add(uint64_t(data.size()));
    if (fLimitReached.load(std::memory_order_acquire) && fPipe >= 0) {
        close(fPipe); // the encoder sees the end of its input and finishes
        fPipe = -1;
    }
    if (fLimitReached.load(std::memory_order_acquire) && fPid <= 0)
        NotifyEnded(); // a file or callback sink is complete at its limit
}

void TEncoderSink::Run() {
    // An encoder that exits early must not kill the program: writes then fail with EPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    // What a pass brought in one write, as far as a pipe takes at once (64 KiB of 16-bit
    // stereo): a pass of an output that wrote in two pieces would wake its encoder twice.
    std::vector<float> block(size_t(16384) * fChannels);
    TFeed& feed = *fFeed;
    while (true) {
        const uint32_t signal = feed.Signal.load(std::memory_order_acquire);
        size_t n;
        while ((n = feed.Ring.Read(block.data(), block.size())) > 0) {
            try {
                Write(block.data(), n);
            } catch (...) {
                Fail(CurrentExceptionText()); // the ring is drained all the same: the renderer never waits for it
            }
        }
        if (fStop.load(std::memory_order_acquire) && feed.Ring.Available() == 0)
            return;
        if (Failed() && fPid <= 0)
            NotifyEnded();
        // Handed over and written out: the rest of the channel is another sink's.
        if (feed.HandedOver.load(std::memory_order_acquire) && feed.Ring.Available() == 0)
            NotifyEnded();
        feed.Signal.wait(signal, std::memory_order_acquire);
    }
}

void TEncoderSink::DrainErrors(int iFd) {
    char buffer[4096];
    while (true) {
        pollfd fd{iFd, POLLIN, 0};
        const int ready = poll(&fd, 1, 100);
        if (ready == 0) {
            // A process that left children holding its error output ends the drain once it
            // has been reaped.
            if (fDrainStop.load(std::memory_order_acquire))
                break;
            continue;
        }
        if (ready < 0 && errno == EINTR)
            continue;
        const ssize_t n = ready > 0 ? read(iFd, buffer, sizeof buffer) : -1;
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            NotifyEnded(); // every holder of the write end is gone: the process has exited
            break;
        }
        std::lock_guard lock(fErrorMutex);
        fErrorTail.append(buffer, qsizetype(n));
        if (fErrorTail.size() > cErrorTailBytes)
            fErrorTail.remove(0, fErrorTail.size() - cErrorTailBytes);
    }
    close(iFd);
}

void TEncoderSink::ReadOutput(int iFd) {
    // Where the output goes may be a socket whose peer went away: a write then fails with
    // EPIPE instead of ending the program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    char buffer[16384];
    while (true) {
        const ssize_t n = read(iFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the process closed its output: it has ended
        try {
            fOutput(buffer, size_t(n));
        } catch (...) {
            Fail(QStringLiteral("the output failed: ") + CurrentExceptionText());
        }
    }
    close(iFd);
}

void TEncoderSink::NotifyEnded() {
    if (!fEnded || fStop.load(std::memory_order_acquire) || fEndedNotified.exchange(true))
        return;
    try {
        fEnded();
    } catch (...) {
        ReportSoundFailure(
            QStringLiteral("Encoder of channel %1: %2").arg(fChannel->Handle()).arg(CurrentExceptionText()));
    }
}

bool TEncoderSink::WriteToProcess(const char* iData, qsizetype iSize) {
    using TClock = std::chrono::steady_clock;
    auto deadline = TClock::now() + std::chrono::duration<double>(fStallSeconds);
    for (qsizetype sent = 0; sent < iSize;) {
        const ssize_t n = write(fPipe, iData + sent, size_t(iSize - sent));
        if (n > 0) {
            sent += n;
            deadline = TClock::now() + std::chrono::duration<double>(fStallSeconds);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        QString why;
        if (n < 0 && errno == EAGAIN) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
            if (left.count() > 0) {
                pollfd fd{fPipe, POLLOUT, 0};
                poll(&fd, 1, int(std::min<int64_t>(left.count(), 1000)));
                continue;
            }
            why = QStringLiteral("the encoder process took no data for %1 s").arg(fStallSeconds);
        } else {
            why = QStringLiteral("the encoder process no longer takes data"); // it went away
        }
        // A process that went away may take a moment to be reapable; one that hangs is killed.
        QString status;
        EndProcess(1.0, status);
        Fail(why + status);
        return false;
    }
    return true;
}

bool TEncoderSink::EndProcess(double iSeconds, QString& oWhy) {
    if (fPipe >= 0)
        close(fPipe);
    fPipe = -1;
    if (fPid <= 0)
        return true;
    using TClock = std::chrono::steady_clock;
    const auto deadline = TClock::now() + std::chrono::duration<double>(iSeconds);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(fPid, &status, WNOHANG)) == 0 && TClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool killed = false;
    if (done == 0) {
        // Hung, or still busy when it should be done: it goes, and is reaped, so that no
        // zombie stays behind.
        kill(fPid, SIGKILL);
        killed = true;
        while ((done = waitpid(fPid, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    fPid = -1;
    fDrainStop.store(true, std::memory_order_release);
    if (fErrorThread.joinable())
        fErrorThread.join(); // its end of the pipe closed with the process
    QString tail;
    {
        std::lock_guard lock(fErrorMutex);
        tail = QString::fromLocal8Bit(fErrorTail).trimmed();
    }
    if (!tail.isEmpty())
        tail = QStringLiteral(": ") + tail.section(QLatin1Char('\n'), -3);
    if (killed) {
        oWhy = QStringLiteral(" (killed)") + tail;
        return false;
    }
    if (done < 0) {
        oWhy = tail;
        return false;
    }
    if (WIFSIGNALED(status)) {
        oWhy = QStringLiteral(" (signal %1)").arg(WTERMSIG(status)) + tail;
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        oWhy = QStringLiteral(" (status %1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : status) + tail;
        return false;
    }
    return true;
}

bool TEncoderSink::Stop() {
    if (fStopped)
        return !Failed() && fFeed->Dropped.load() == 0;
    fStopped = true;
    fChannel->RemoveDsp(fDsp);
    if (fHandOverDsp)
        fChannel->RemoveDsp(fHandOverDsp);
    fStop.store(true, std::memory_order_release);
    fFeed->Signal.fetch_add(1);
    fFeed->Signal.notify_all();
    if (fThread.joinable())
        fThread.join();
    if (fFile)
        FinishWav();
    if (fPid > 0) {
        QString why;
        if (!EndProcess(fExitSeconds, why))
            Fail(QStringLiteral("the encoder process failed") + why);
    }
    fDrainStop.store(true, std::memory_order_release);
    if (fErrorThread.joinable())
        fErrorThread.join();
    if (fOutputThread.joinable())
        fOutputThread.join(); // the process has been reaped: its output is closed
    return !Failed() && fFeed->Dropped.load() == 0;
}
