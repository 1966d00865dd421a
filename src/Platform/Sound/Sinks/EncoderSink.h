#pragma once

#include "Platform/Sound/Render/SoundChannel.h"
#include "Platform/Sound/Render/SpscRing.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

enum class TEncoderFormat { efPcm16, efFloat }; // interleaved little-endian samples

struct TEncoderOptions {
    double BufferSeconds = 4.0; // frames kept for the writer thread
    uint64_t LimitBytes = 0;    // stop encoding after this many bytes of samples (0: no limit)
    bool Paused = false;        // start paused (SetPaused(false) starts the feed)
    // A process that takes no data for this long is taken to hang: it is killed and the
    // sink fails.
    double StallSeconds = 30.0;
    // What a process may take to finish its file once its input is closed before it is killed.
    double ExitSeconds = 30.0;
    // A process's standard output goes here, on a reader thread of the sink, as it comes
    // (without it the output goes nowhere). It may block: the process then waits for it.
    std::function<void(const char* iData, size_t iCount)> Output;
    // Once, when the sink stopped taking data by itself: its process exited (for whatever
    // reason, its byte limit reached included), or a sink without a process reached its
    // limit or failed. Not after Stop began. Runs on one of the sink's threads, which Stop
    // joins: it must not wait for whoever calls Stop.
    std::function<void()> Ended;
};

class TEncoderSink;
using TEncoderSinkPtr = std::shared_ptr<TEncoderSink>;

// Feeds what a channel renders (after its effects, before its volume) to an encoder: the
// standard input of a child process started from an argument vector (never through a shell),
// a callback, or a WAV file written by the sink itself. The channel's rendering thread only copies frames
// into a lock-free ring; the sink's writer thread converts and writes them and may block. A process's
// standard output goes nowhere and its error output is drained by a thread of its own (the last of it names
// a failure), so that nothing it prints can stop it or flood the program. A process that
// exits, fails or hangs is killed if need be and reaped at once, and the sink fails; the
// channel plays on.
class TEncoderSink {
public:
    using TWriteProc = std::function<void(const QByteArray& iData)>;
    static TEncoderSinkPtr StartProcess(const TSoundChannelPtr& iChannel, const QStringList& iArguments, TEncoderFormat iFormat,
                                        const TEncoderOptions& iOptions = {});
    static TEncoderSinkPtr StartCallback(const TSoundChannelPtr& iChannel, TWriteProc iProc, TEncoderFormat iFormat,
                                         const TEncoderOptions& iOptions = {});
    // Writes a WAV file of the channel's rate and channels: 16-bit PCM or 32-bit float. The
    // header's lengths are filled in by Stop.
    static TEncoderSinkPtr StartWavFile(const TSoundChannelPtr& iChannel, const QString& iPath, TEncoderFormat iFormat,
                                        const TEncoderOptions& iOptions = {});
    // Bytes of samples per second of iChannel in iFormat.
    static uint64_t BytesPerSecond(const TSoundChannel& iChannel, TEncoderFormat iFormat);
    ~TEncoderSink();
    // Detaches from the channel, writes what is still queued, closes the process's input and
    // waits for it to exit. Returns false when the process failed or data was lost.
    bool Stop();
    void SetPaused(bool iPaused) { fFeed->Paused.store(iPaused, std::memory_order_release); }
    uint64_t FramesDropped() const { return fFeed->Dropped.load(); }
    // Whether iSeconds more of the channel's audio would fit the feed now without a drop, or
    // the sink takes no more at all (failed, or its limit reached): a render that is driven
    // faster than real time (a test's, on a busy machine) waits on it before its next pass,
    // where an output's clock would drop them.
    bool HasRoomFor(double iSeconds) const {
        return Failed() || LimitReached() ||
               double(fFeed->Ring.Space()) >= iSeconds * fRate * double(fChannels);
    }
    uint64_t BytesWritten() const { return fWritten.load(); }
    // The byte limit was reached: the process's input was closed, the file is complete.
    bool LimitReached() const { return fLimitReached.load(std::memory_order_acquire); }
    // The encoder failed (its callback threw, its process went away or failed, its file could
    // not be written): it takes no more data, and Error() tells why (also reported). Error()
    // also names frames that were lost because the feed was full.
    bool Failed() const { return fFailed.load(std::memory_order_acquire); }
    QString Error() const;
    // The process's ID while it runs and after (0 for other sinks): what the tests look up.
    int ProcessId() const { return fSpawnedPid; }

    // Frames of the channel this sink has taken so far.
    uint64_t FramesTaken() const { return fFeed->Frames.load(std::memory_order_acquire); }
    // Hands the channel's feed from iFrom to iTo, a sink of the same channel started paused,
    // between two of the channel's passes: the first pass that would take iFrom beyond iFrames
    // goes to iTo instead, and from then on all of them, so that what iFrom recorded ends
    // exactly where what iTo records begins. iFrom then takes no more: it counts as ended
    // (its Ended runs once its writer has written what it took). The hand-over waits on the
    // rendering thread without a lock or an allocation; Stop of either sink removes it.
    static void HandOver(const TEncoderSinkPtr& iFrom, const TEncoderSinkPtr& iTo, uint64_t iFrames);
    // The feed went to another sink.
    bool HandedOver() const { return fFeed->HandedOver.load(std::memory_order_acquire); }

private:
    TEncoderSink(const TSoundChannelPtr& iChannel, TEncoderFormat iFormat, const TEncoderOptions& iOptions);
    void FinishWav();
    void Attach();
    void Run();
    void Write(const float* iSamples, size_t iCount);
    void Fail(const QString& iText);
    // Writes all of iData to the process's input, waiting at most StallSeconds for it to take
    // more; false when it went away or hangs.
    bool WriteToProcess(const char* iData, qsizetype iSize);
    // Closes the input, waits up to iSeconds for the process to exit and kills it after; reaps
    // it. True when it exited by itself with status 0.
    bool EndProcess(double iSeconds, QString& oWhy);
    void DrainErrors(int iFd);
    void ReadOutput(int iFd);
    void NotifyEnded();

    // What the effect on the rendering thread shares with the writer. The effect holds it too:
    // a pass that is still under way when the sink stops may feed it after the sink is gone.
    struct TFeed {
        explicit TFeed(size_t iSamples, bool iPaused) : Ring(iSamples), Paused(iPaused) {}
        TSpscRing<float> Ring;
        std::atomic<bool> Paused;
        std::atomic<uint32_t> Signal{0};
        std::atomic<uint64_t> Dropped{0};
        // Frames the feed took, and whether it went to another sink.
        std::atomic<uint64_t> Frames{0};
        std::atomic<bool> HandedOver{false};
    };

    TSoundChannelPtr fChannel;
    TEncoderFormat fFormat;
    int fChannels;
    double fRate;
    std::shared_ptr<TFeed> fFeed;
    TDspId fDsp = 0;
    // The hand-over to or from this sink, while one is armed.
    TDspId fHandOverDsp = 0;
    TWriteProc fProc;
    uint64_t fLimit;
    std::atomic<bool> fLimitReached{false};
    std::unique_ptr<QFile> fFile;
    int fPipe = -1;
    int fPid = -1;
    int fSpawnedPid = 0;
    double fStallSeconds;
    double fExitSeconds;
    std::thread fErrorThread;
    std::thread fOutputThread;
    std::function<void(const char*, size_t)> fOutput;
    std::function<void()> fEnded;
    std::atomic<bool> fEndedNotified{false};
    std::atomic<bool> fDrainStop{false};
    QByteArray fErrorTail; // under fErrorMutex
    std::atomic<bool> fFailed{false};
    mutable std::mutex fErrorMutex;
    QString fError;
    std::atomic<bool> fStop{false};
    std::atomic<uint64_t> fWritten{0};
    QByteArray fBlock; // the writer thread's block of converted samples
    std::thread fThread;
    bool fStopped = false;
};
