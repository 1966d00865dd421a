#pragma once

#include "Platform/Sound/SoundChannel.h"
#include "Platform/Sound/SpscRing.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

enum class TEncoderFormat { efPcm16, efFloat }; // interleaved little-endian samples, no header

class TEncoderSink;
using TEncoderSinkPtr = std::shared_ptr<TEncoderSink>;

// Feeds what a channel renders (after its effects, before its volume) to an encoder: the
// standard input of a child process started from an argument vector (never through a shell),
// or a callback. The channel's rendering thread only copies frames into a lock-free ring; the
// sink's writer thread converts and writes them and may block.
class TEncoderSink {
public:
    using TWriteProc = std::function<void(const QByteArray& iData)>;
    static TEncoderSinkPtr StartProcess(const TSoundChannelPtr& iChannel, const QStringList& iArguments, TEncoderFormat iFormat,
                                        double iBufferSeconds = 4.0);
    static TEncoderSinkPtr StartCallback(const TSoundChannelPtr& iChannel, TWriteProc iProc, TEncoderFormat iFormat,
                                         double iBufferSeconds = 4.0);
    ~TEncoderSink();
    // Detaches from the channel, writes what is still queued, closes the process's input and
    // waits for it to exit. Returns false when the process failed or data was lost.
    bool Stop();
    void SetPaused(bool iPaused) { fPaused.store(iPaused, std::memory_order_release); }
    uint64_t FramesDropped() const { return fDropped.load(); }
    uint64_t BytesWritten() const { return fWritten.load(); }

private:
    TEncoderSink(const TSoundChannelPtr& iChannel, TEncoderFormat iFormat, double iBufferSeconds);
    void Attach();
    void Run();
    void Write(const float* iSamples, size_t iCount);

    TSoundChannelPtr fChannel;
    TEncoderFormat fFormat;
    int fChannels;
    TSpscRing<float> fRing;
    TDspId fDsp = 0;
    TWriteProc fProc;
    int fPipe = -1;
    int fPid = -1;
    bool fFailed = false;
    std::atomic<bool> fPaused{false};
    std::atomic<bool> fStop{false};
    std::atomic<uint32_t> fSignal{0};
    std::atomic<uint64_t> fDropped{0};
    std::atomic<uint64_t> fWritten{0};
    std::thread fThread;
    bool fStopped = false;
};
