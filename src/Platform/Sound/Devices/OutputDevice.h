#pragma once

#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Render/RenderContext.h"
#include "Platform/Sound/Render/RenderScheduling.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Identity and format of an output or input device, as enumerated by its backend.
struct TDeviceInfo {
    QString Id;      // stable across runs: "<backend>:<backend's own name>"
    QString Name;    // for people
    QString Backend; // "native" (PortAudio over ALSA), "jack", "pulse", "null"
    int Channels = 2;       // the most channels the device takes (outputs) or gives (inputs)
    int SampleRate = 48000; // the device's own rate
    bool IsDefault = false; // the backend's default device of its direction
    bool IsLoopback = false; // an input that records what an output plays (a monitor)
    double Latency = 0;     // the backend's default latency, seconds (0: unknown)
};

// Buffer sizes of an output, in frames of the device.
struct TDeviceBuffer {
    int BufferFrames = 1024;   // the backend's buffer (latency)
    int PeriodFrames = 256;    // one callback or update
};

class TOutputDevice;
using TOutputDevicePtr = std::shared_ptr<TOutputDevice>;

// An open output. Channels play on it by joining its output mixer; the backend's callback
// renders that mixer (see the threading contract in Sound.h). Syncs that are not mix-time
// are delivered on the device's own sync thread (real-time backends) or by Render (driven).
class TOutputDevice {
public:
    virtual ~TOutputDevice();
    TOutputDevice(const TOutputDevice&) = delete;
    TOutputDevice& operator=(const TOutputDevice&) = delete;

    // Stops the backend; the device renders nothing more. Also done by the destructor.
    virtual void Close() {}

    const TDeviceInfo& Info() const noexcept { return fInfo; }
    const TDeviceBuffer& Buffer() const noexcept { return fBuffer; }
    const TMixerStreamPtr& Mixer() const noexcept { return fMixer; }

    void Play(const TSoundChannelPtr& iChannel, bool iRestart = false);
    void Pause(const TSoundChannelPtr& iChannel);
    void Stop(const TSoundChannelPtr& iChannel);
    TChannelActivity Activity(const TSoundChannelPtr& iChannel) const;

    // Peak of each output channel over the last 1/100 s rendered.
    int Levels(float* oLevels) const { return fMixer->Levels(oLevels); }
    // Longest time one render pass took, the number of passes, and the passes that missed their
    // period (took longer than it, or, on the null device's clock, ended after the next period
    // began), since the last reset.
    std::chrono::nanoseconds WorstRenderTime() const { return std::chrono::nanoseconds(fWorstRender.load()); }
    uint64_t RenderPasses() const { return fPasses.load(); }
    uint64_t MissedPeriods() const { return fMissed.load(); }
    void ResetRenderStatistics() { fWorstRender.store(0); fPasses.store(0); fMissed.store(0); }
    // How the render thread is scheduled, once it rendered (real-time outputs; see
    // TRenderScheduling). A thread that may not take real-time scheduling itself has the
    // system's real-time broker asked for it, off the render and sync threads; when that
    // fails too it is reported once.
    bool RenderThreadScheduled() const { return fScheduling.load(std::memory_order_acquire) != ssNone; }
    TRenderScheduling RenderThreadScheduling() const;
    // Also hands that one report to iReport: on the device's sync thread, or at once when the
    // report was made before.
    void SetSchedulingReport(std::function<void(const QString&)> iReport);
    uint64_t FramesRendered() const { return fFramesRendered.load(std::memory_order_acquire); }

protected:
    TOutputDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer);
    // Backends call this from their callback: fills iFrames interleaved float frames.
    // With iRealTime it never waits; otherwise it waits for decoders (offline rendering). A pass
    // that ends after iDeadline (or lasts longer than its frames) missed its period. A real-time
    // pass run on a thread that did not render before asks real-time scheduling for it.
    void RenderOutput(float* oBuffer, size_t iFrames, bool iRealTime,
                      std::chrono::steady_clock::time_point iDeadline = std::chrono::steady_clock::time_point::max()) noexcept;
    // Backends that learn their real buffer only once the stream is open report it here,
    // before the stream starts.
    void SetActualBuffer(const TDeviceBuffer& iBuffer);
    void StartSyncThread();
    // Backends call it once their callback can run no more (and the destructor does): it also
    // tells the mixer that nothing renders it from now on.
    void StopSyncThread();
    size_t DeliverSyncs() { return fSyncs.Deliver(); }

private:
    enum TSchedulingState : int { ssNone, ssRealTime, ssFallback, ssAsking, ssGranted, ssReported };
    void PromoteRenderThread() noexcept;
    void ReportScheduling();
    void AskBroker(pid_t iThread);
    QString SchedulingText() const;

    TDeviceInfo fInfo;
    TDeviceBuffer fBuffer;
    TMixerStreamPtr fMixer;
    TSyncQueue fSyncs;
    std::atomic<uint32_t> fSyncSignal{0};
    std::atomic<bool> fSyncStop{false};
    std::thread fSyncThread;
    std::atomic<int64_t> fWorstRender{0};
    std::atomic<uint64_t> fPasses{0};
    std::atomic<uint64_t> fFramesRendered{0};
    std::atomic<uint64_t> fMissed{0};
    std::atomic<std::thread::id> fRenderThread{};
    std::atomic<int> fScheduling{ssNone};
    TRenderScheduling fSchedulingResult; // written by the render thread before fScheduling
    std::thread fBrokerThread;           // the sync thread starts it, StopSyncThread ends it
    std::atomic<int> fBrokerPriority{0}; // what the broker granted (ssGranted)
    QString fBrokerError;                // why it did not (ssReported), under fReportMutex
    std::mutex fReportMutex;             // control and sync threads only
    std::function<void(const QString&)> fSchedulingReport;
    bool fSchedulingReported = false;
};
