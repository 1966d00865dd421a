/*
 * Plays channels through one non-stop mixer that the backend renders by calling RenderOutput.
 * Play, Pause and Stop work on the mixer's sources, not on the output buffer. Each real-time pass
 * moves fSyncSignal on, which wakes the sync thread to deliver syncs and check the render thread's
 * scheduling. That check runs through fScheduling: the render thread sets ssRealTime or
 * ssFallback, the sync thread turns ssFallback into ssAsking, and a broker thread moves that to
 * ssGranted or ssReported.
 */
#include "Platform/Sound/Devices/OutputDevice.h"

#include "Platform/Sound/Library/SoundLog.h"
#include "Platform/Sound/Render/RealtimeKit.h"

#include <algorithm>

TOutputDevice::TOutputDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer)
    : fInfo(iInfo), fBuffer(iBuffer), fMixer(TMixerStream::Create(iInfo.SampleRate, iInfo.Channels, mfNonStop)) {
    fMixer->SetOutputLatency(uint64_t(iBuffer.BufferFrames));
}

TOutputDevice::~TOutputDevice() { StopSyncThread(); }

void TOutputDevice::SetActualBuffer(const TDeviceBuffer& iBuffer) {
    fBuffer = iBuffer;
    fMixer->SetOutputLatency(uint64_t(iBuffer.BufferFrames));
}

void TOutputDevice::Play(const TSoundChannelPtr& iChannel, bool iRestart) {
    if (iRestart && iChannel->CanSeek())
        iChannel->SetPosition(0);
    // A channel already in the mixer is resumed rather than added twice; a restart then also sets
    // the position the mixer keeps for it.
    if (fMixer->HasSource(iChannel)) {
        if (iRestart)
            fMixer->SetSourcePosition(iChannel, 0);
        // The last argument selects the flags to change and the one before gives their values, so
        // this clears msfPaused alone.
        fMixer->SetSourceFlags(iChannel, 0, msfPaused);
    } else {
        fMixer->AddSource(iChannel, msfBuffer);
    }
}

void TOutputDevice::Pause(const TSoundChannelPtr& iChannel) {
    if (fMixer->HasSource(iChannel))
        fMixer->SetSourceFlags(iChannel, msfPaused, msfPaused);
}

void TOutputDevice::Stop(const TSoundChannelPtr& iChannel) { fMixer->RemoveSource(iChannel); }

TChannelActivity TOutputDevice::Activity(const TSoundChannelPtr& iChannel) const {
    if (!fMixer->HasSource(iChannel))
        return iChannel->Ended() ? TChannelActivity::caEnded : TChannelActivity::caStopped;
    // The channel's own state wins unless it is caStopped; then its pause flag in the mixer
    // decides.
    const TChannelActivity own = iChannel->Activity();
    if (own != TChannelActivity::caStopped)
        return own;
    // With nothing selected the call changes no flag and serves to read them.
    return fMixer->SetSourceFlags(iChannel, 0, 0) & msfPaused ? TChannelActivity::caPaused : TChannelActivity::caPlaying;
}

void TOutputDevice::PromoteRenderThread() noexcept {
    // Backends may run their callback on a new thread after a restart: each thread asks once.
    const std::thread::id self = std::this_thread::get_id();
    if (fRenderThread.load(std::memory_order_relaxed) == self)
        return;
    fRenderThread.store(self, std::memory_order_relaxed);
    fSchedulingResult = TRenderScheduling::PromoteCurrentThread();
    // Stored with release after the result, so a thread that sees the new state can read
    // fSchedulingResult.
    fScheduling.store(fSchedulingResult.RealTime ? ssRealTime : ssFallback, std::memory_order_release);
}

TRenderScheduling TOutputDevice::RenderThreadScheduling() const {
    const int state = fScheduling.load(std::memory_order_acquire);
    if (state == ssNone)
        return {};
    TRenderScheduling result = fSchedulingResult;
    if (state == ssGranted) {
        result.RealTime = true;
        result.Priority = fBrokerPriority.load(std::memory_order_acquire);
    }
    return result;
}

void TOutputDevice::SetSchedulingReport(std::function<void(const QString&)> iReport) {
    std::lock_guard lock(fReportMutex);
    fSchedulingReport = std::move(iReport);
    // Set after the render thread was reported: the report follows now.
    if (fSchedulingReport && !fSchedulingReported &&
        fScheduling.load(std::memory_order_acquire) == ssReported) {
        fSchedulingReported = true;
        fSchedulingReport(SchedulingText());
    }
}

// Callers hold fReportMutex, which guards fBrokerError.
QString TOutputDevice::SchedulingText() const {
    TRenderScheduling result = fSchedulingResult;
    result.Broker = fBrokerError;
    return QStringLiteral("The render thread of the output \"%1\" has %2").arg(fInfo.Name, result.Describe());
}

void TOutputDevice::ReportScheduling() {
    int expected = ssFallback;
    // Runs at each wake of the sync thread, but only the step from ssFallback to ssAsking goes on,
    // so one fallback starts one request.
    if (!fScheduling.compare_exchange_strong(expected, ssAsking, std::memory_order_acq_rel))
        return;
    // The broker answers over the bus, which may take a while: the syncs go on meanwhile.
    if (fBrokerThread.joinable())
        fBrokerThread.join();
    // The thread id is copied, so the request keeps its target even if another render thread is
    // promoted meanwhile.
    fBrokerThread = std::thread([this, thread = fSchedulingResult.Thread] { AskBroker(thread); });
}

void TOutputDevice::AskBroker(pid_t iThread) {
    int granted = 0;
    const QString why = RequestRealTimeFromRealtimeKit(iThread, TRenderScheduling::cPriority, 2000, granted);
    if (why.isEmpty()) {
        // The priority is stored before the state, so whoever sees ssGranted also finds it.
        fBrokerPriority.store(granted, std::memory_order_release);
        int asking = ssAsking;
        fScheduling.compare_exchange_strong(asking, ssGranted, std::memory_order_acq_rel);
        return;
    }
    QString text;
    {
        std::lock_guard lock(fReportMutex);
        fBrokerError = why;
        text = SchedulingText();
    }
    int asking = ssAsking;
    if (!fScheduling.compare_exchange_strong(asking, ssReported, std::memory_order_acq_rel))
        return; // a new render thread came meanwhile: it asks again
    ReportSoundFailure(text);
    std::lock_guard lock(fReportMutex);
    // SetSchedulingReport may have delivered the report between the change to ssReported and this
    // lock; the flag keeps it to one. The receiver runs with the mutex held, so it must not call
    // SetSchedulingReport.
    if (fSchedulingReport && !fSchedulingReported) {
        fSchedulingReported = true;
        fSchedulingReport(text);
    }
}

void TOutputDevice::RenderOutput(float* oBuffer, size_t iFrames, bool iRealTime, std::chrono::steady_clock::time_point iDeadline) noexcept {
    if (iRealTime)
        PromoteRenderThread();
    const auto start = std::chrono::steady_clock::now();
    const TRenderContext context{!iRealTime, &fSyncs};
    const size_t got = fMixer->Render(context, oBuffer, iFrames);
    // A short mix is filled up with silence: 200 of 256 stereo frames leave samples 400 to 511 to
    // clear.
    if (got < iFrames)
        std::fill(oBuffer + got * fInfo.Channels, oBuffer + iFrames * fInfo.Channels, 0.0f);
    fFramesRendered.fetch_add(iFrames, std::memory_order_acq_rel);
    const auto end = std::chrono::steady_clock::now();
    const int64_t took = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
    // 256 frames at 48000 Hz allow about 5.33 ms, so a pass of 6 ms counts as missed. Without a
    // deadline the default is never passed, and only the duration counts.
    if (end > iDeadline || double(took) > 1e9 * double(iFrames) / fInfo.SampleRate)
        fMissed.fetch_add(1, std::memory_order_relaxed);
    int64_t worst = fWorstRender.load(std::memory_order_relaxed);
    // A failed exchange reloads worst, so the loop ends once the stored value is at least as large
    // as this pass.
    while (took > worst && !fWorstRender.compare_exchange_weak(worst, took)) {
    }
    fPasses.fetch_add(1, std::memory_order_relaxed);
    if (iRealTime) {
        fSyncSignal.fetch_add(1, std::memory_order_release);
        fSyncSignal.notify_one();
    }
}

void TOutputDevice::StartSyncThread() {
    if (fSyncThread.joinable())
        return;
    fSyncStop.store(false);
    fSyncThread = std::thread([this] {
        // The signal is taken before the stop flag is looked at: a stop that sets the flag
        // after that look has also moved the signal on, so the wait returns at once. Taken
        // after the look, the signal could already be the stop's, and nothing would move it
        // again.
        uint32_t signal = fSyncSignal.load(std::memory_order_acquire);
        while (!fSyncStop.load(std::memory_order_acquire)) {
            fSyncs.Deliver();
            ReportScheduling();
            // Returns at once if the signal has moved since it was read, so a pass that ends
            // during Deliver is not slept through.
            fSyncSignal.wait(signal, std::memory_order_acquire);
            signal = fSyncSignal.load(std::memory_order_acquire);
        }
        // Delivers what was queued after the last round, before the thread ends.
        fSyncs.Deliver();
    });
}

void TOutputDevice::StopSyncThread() {
    // Backends and the destructor both come here; a second call finds no thread to join.
    if (fSyncThread.joinable()) {
        fSyncStop.store(true, std::memory_order_release);
        fSyncSignal.fetch_add(1);
        fSyncSignal.notify_all();
        fSyncThread.join();
        // Joined only after the sync thread has ended, since that thread could otherwise still
        // start another broker request.
        if (fBrokerThread.joinable())
            fBrokerThread.join();
    }
    // The backend renders no more: what its mixer still keeps for the renderer goes now.
    fMixer->RendererStopped();
}
