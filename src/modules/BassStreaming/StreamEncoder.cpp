#include "modules/BassStreaming/StreamEncoder.h"

#include "Platform/Sound/Sinks/EncoderSink.h"

#include <QProcess>

void TStreamEncoder::TState::Send(int iStatus) {
    // Notify is set before the program starts and never changes after.
    if (Notify && !Stopping.load(std::memory_order_acquire))
        Notify(iStatus);
}

void TStreamEncoder::TState::Deliver(const char* iData, std::size_t iCount, const TEncoderSink* iSink) {
    // Held while writing: what was kept for the destination reaches it before what follows.
    std::lock_guard lock(Lock);
    if (iSink) {
        const std::uint64_t dropped = iSink->FramesDropped();
        if (dropped > Dropped)
            Send(cEncoderNotifyQueueFull);
        Dropped = dropped;
    }
    if (!Output) {
        Pending.append(iData, qsizetype(iCount));
        if (Pending.size() > cPendingLimit)
            Pending.remove(0, Pending.size() - cPendingLimit);
        return;
    }
    if (OutputDead.load(std::memory_order_acquire))
        return;
    if (!Output->Write(iData, iCount)) {
        OutputDead.store(true, std::memory_order_release);
        Send(cEncoderNotifyCastDied);
    }
}

TStreamEncoderPtr TStreamEncoder::Start(const TSoundChannelPtr& iChannel, const QString& iCommandLine,
                                        TNotifyProc iNotify) {
    TStreamEncoderPtr encoder(new TStreamEncoder());
    const std::shared_ptr<TState> state = encoder->fState;
    state->Notify = std::move(iNotify);
    TEncoderOptions options;
    // Casts and listeners take what comes as it comes: a program that falls behind loses
    // samples (reported as a full queue) rather than holding up the mix.
    options.StallSeconds = 10.0;
    options.ExitSeconds = 5.0;
    // The sink outlives every call of its callbacks (Stop joins their threads), and the
    // pointer is set before the program's first output can reach the reader.
    auto sink = std::make_shared<std::atomic<const TEncoderSink*>>(nullptr);
    options.Output = [state, sink](const char* iData, std::size_t iCount) {
        state->Deliver(iData, iCount, sink->load(std::memory_order_acquire));
    };
    options.Ended = [state] {
        state->Ended.store(true, std::memory_order_release);
        state->Send(cEncoderNotifyEnded);
    };
    encoder->fSink = TEncoderSink::StartProcess(iChannel, QProcess::splitCommand(iCommandLine),
                                                TEncoderFormat::efPcm16, options);
    sink->store(encoder->fSink.get(), std::memory_order_release);
    return encoder;
}

TStreamEncoder::~TStreamEncoder() {
    Stop();
}

void TStreamEncoder::SetOutput(const IStreamOutputPtr& iOutput) {
    std::lock_guard lock(fState->Lock);
    fState->Output = iOutput;
    QByteArray pending;
    pending.swap(fState->Pending);
    fState->OutputDead.store(false, std::memory_order_release);
    if (iOutput && !pending.isEmpty() && !iOutput->Write(pending.constData(), std::size_t(pending.size()))) {
        fState->OutputDead.store(true, std::memory_order_release);
        fState->Send(cEncoderNotifyCastDied);
    }
}

TEncoderActivity TStreamEncoder::GetActivity() const {
    const bool playing = fSink && !fState->Ended.load(std::memory_order_acquire) &&
                         !fState->OutputDead.load(std::memory_order_acquire) && !fSink->Failed();
    return playing ? TEncoderActivity::eaPlaying : TEncoderActivity::eaStopped;
}

int TStreamEncoder::ProcessId() const {
    return fSink ? fSink->ProcessId() : 0;
}

bool TStreamEncoder::HasRoomFor(double iSeconds) const {
    return !fSink || fSink->HasRoomFor(iSeconds);
}

void TStreamEncoder::Stop() {
    std::lock_guard lock(fStopLock);
    fState->Stopping.store(true, std::memory_order_release);
    if (fSink)
        fSink->Stop();
    std::lock_guard stateLock(fState->Lock);
    fState->Output.reset();
}
