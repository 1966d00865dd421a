#pragma once

#include "Platform/Sound/Render/SoundChannel.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Kept out of this header: the sound layer's encoder options share their name with the
// encoder mix's option set.
class TEncoderSink;

// Where an encoder program's compressed stream goes: a server it is cast to, or the
// integrated server's listeners. Write runs on the encoder's reader thread; false means the
// destination is gone for good.
class IStreamOutput {
public:
    virtual ~IStreamOutput() = default;
    virtual bool Write(const char* iData, std::size_t iCount) = 0;
};
using IStreamOutputPtr = std::shared_ptr<IStreamOutput>;

// What an encoder reports to its owner, from one of its own threads.
inline constexpr int cEncoderNotifyEnded = 1;           // the program ended
inline constexpr int cEncoderNotifyCastDied = 2;        // the destination of the stream went away
inline constexpr int cEncoderNotifyQueueFull = 0x10000; // samples were dropped: the program falls behind

// The activity of an encoder: 0 stopped, 1 playing (its program runs and its destination,
// when it has one, takes the stream).
enum class TEncoderActivity { eaStopped = 0, eaPlaying = 1 };

// An encoder program on a channel: the channel's samples go as 16-bit PCM to the program's
// input, and its output to a destination set later (what comes before is kept for it, so
// that the stream's headers reach it). Every callback runs on the encoder's threads, which
// Stop joins: a notification must not wait for whoever stops the encoder.
class TStreamEncoder {
public:
    using TNotifyProc = std::function<void(int iStatus)>;

    // iCommandLine is split into arguments as a shell would, without running a shell. Raises
    // ESoundError (seFileOpen when the program cannot be started).
    static std::shared_ptr<TStreamEncoder> Start(const TSoundChannelPtr& iChannel,
                                                 const QString& iCommandLine, TNotifyProc iNotify);
    ~TStreamEncoder();
    TStreamEncoder(const TStreamEncoder&) = delete;
    TStreamEncoder& operator=(const TStreamEncoder&) = delete;

    void SetOutput(const IStreamOutputPtr& iOutput);
    TEncoderActivity GetActivity() const;
    // The program's process ID (tests look it up).
    int ProcessId() const;
    // Whether the program's feed takes iSeconds more of audio now without a drop (see
    // TEncoderSink::HasRoomFor).
    bool HasRoomFor(double iSeconds) const;
    // Ends the program and its threads; no notification comes after it returns.
    void Stop();

    // What is kept for a destination that is not set yet.
    static constexpr qsizetype cPendingLimit = 1 << 20;

private:
    struct TState {
        std::mutex Lock;
        IStreamOutputPtr Output;
        QByteArray Pending;
        TNotifyProc Notify;
        std::atomic<bool> Ended{false};
        std::atomic<bool> OutputDead{false};
        std::atomic<bool> Stopping{false};
        std::uint64_t Dropped = 0;
        void Deliver(const char* iData, std::size_t iCount, const TEncoderSink* iSink);
        void Send(int iStatus);
    };
    TStreamEncoder() = default;

    std::shared_ptr<TState> fState = std::make_shared<TState>();
    std::shared_ptr<TEncoderSink> fSink;
    std::mutex fStopLock;
};
using TStreamEncoderPtr = std::shared_ptr<TStreamEncoder>;
