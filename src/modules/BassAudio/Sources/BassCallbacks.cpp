/*
 * Builds the callbacks that a source sets as syncs on its sound channel. Each one holds a shared
 * reference to the source's callback info, so that data stays valid as long as the callback
 * exists. When a sync fires, the callback reads the atomic fields and then either posts a message
 * to the source's handle, moves the channel, or starts a volume slide. The loop callbacks and the
 * message callbacks consult the same flags, so that a jump back to the loop-in is not also
 * reported as an end.
 */
#include "modules/BassAudio/Sources/BassCallbacks.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"

#include <algorithm>

namespace {

// A handle of 0 or an instance that has expired drops the message. Locking the weak pointer keeps
// the instance alive until the post is done.
void Post(const TBassCallbackInfo& iInfo, const QString& iType, TVariantArray iData = {}) noexcept {
    try {
        const TMessageHandle handle = iInfo.MessageHandle.load(std::memory_order_acquire);
        const IInstanceDataPtr instance = iInfo.Instance.lock();
        if (handle == 0 || !instance)
            return;
        instance->GetMessageDispatcher().PostMessage(handle,
                                                     TBaseMessage::Create(0, iType, std::move(iData)));
    } catch (...) {
        // The source is gone or the dispatcher is shutting down: nobody is left to tell.
    }
}

void MoveTo(TSoundChannel* iChannel, std::uint64_t iFrame) noexcept {
    try {
        iChannel->SetPosition(iFrame);
    } catch (...) {
        // A loop point beyond the end: the channel plays on as it would without the loop.
    }
}

// True when looping is on and no loop-out exists, so the cue-out or the end of the channel serves
// as the loop point.
bool LoopsFromLoopIn(const TBassCallbackInfo& iInfo) {
    return iInfo.AutoLoop.load(std::memory_order_acquire) &&
           !iInfo.HasLoopOut.load(std::memory_order_acquire);
}

} // namespace

TSyncProc EOFSyncProc(TBassCallbackInfoPtr iInfo) {
    return [info = std::move(iInfo)](const TSyncEvent&) {
        if (!LoopsFromLoopIn(*info))
            Post(*info, cBassEOF);
    };
}

TSyncProc EOFLoopSyncProc(TBassCallbackInfoPtr iInfo, TSoundChannel* iChannel) {
    return [info = std::move(iInfo), iChannel](const TSyncEvent&) {
        if (LoopsFromLoopIn(*info))
            MoveTo(iChannel, info->LoopStart.load(std::memory_order_acquire));
    };
}

TSyncProc EndOfFadeSyncProc(TBassCallbackInfoPtr iInfo) {
    return [info = std::move(iInfo)](const TSyncEvent& iEvent) {
        // For a slide sync, Data tells which attribute finished sliding; slides of anything but
        // the volume are ignored.
        if (iEvent.Data == int(TSoundAttribute::saVolume))
            Post(*info, cBassEndOfFade, {QVariant::fromValue(iEvent.Sync)});
    };
}

TSyncProc MarkerSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType) {
    return [info = std::move(iInfo), iType](const TSyncEvent&) {
        // LoopSyncProc jumps back at this position, so the source must not take it for the item's
        // end.
        if (iType == TCuePositionType::ptCueOut && LoopsFromLoopIn(*info))
            return;
        Post(*info, cBassMarkerSync, {int(iType)});
    };
}

TSyncProc LoopSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType, TSoundChannel* iChannel) {
    return [info = std::move(iInfo), iType, iChannel](const TSyncEvent&) {
        if (!info->AutoLoop.load(std::memory_order_acquire))
            return;
        const bool loopOut = info->HasLoopOut.load(std::memory_order_acquire);
        // Syncs can be set at both positions, and the flag picks one at the moment they fire: with
        // a loop-out the cue-out sync does nothing, without one the loop-out sync does nothing.
        if ((iType == TCuePositionType::ptLoopOut && loopOut) ||
            (iType == TCuePositionType::ptCueOut && !loopOut))
            MoveTo(iChannel, info->LoopStart.load(std::memory_order_acquire));
    };
}

TSyncProc AutoFadeSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType, TSoundChannel* iChannel) {
    return [info = std::move(iInfo), iType, iChannel](const TSyncEvent&) {
        const double seconds = info->AutoFadeSeconds.load(std::memory_order_acquire);
        int none = TBassCallbackInfo::cNoFade;
        // The exchange comes last, so Fade is claimed only when a fade is armed for this very
        // marker. It succeeds only from cNoFade, which leaves a fade begun by a call undisturbed.
        // A length of 0 counts as armed; only negative values mean none.
        if (seconds < 0 || info->AutoFadeMarker.load(std::memory_order_acquire) != int(iType) ||
            !info->Fade.compare_exchange_strong(none, TBassCallbackInfo::cFadeAtMarker,
                                                std::memory_order_acq_rel))
            return;
        try {
            // A fade of no time still takes a frame: a slide must run for its end to be told.
            iChannel->SlideAttribute(TSoundAttribute::saVolume, 0,
                                     std::max(seconds, 1.0 / double(iChannel->Info().SampleRate)));
        } catch (...) {
            // The fade that the marker's message asks for fades then.
            info->Fade.store(TBassCallbackInfo::cNoFade, std::memory_order_release);
        }
    };
}

TSyncProc CueSyncProc(TBassCallbackInfoPtr iInfo) {
    return [info = std::move(iInfo)](const TSyncEvent& iEvent) {
        Post(*info, cBassCueSync, {QVariant::fromValue(iEvent.Sync)});
    };
}

TSyncProc CueModeSyncProc(TBassCallbackInfoPtr iInfo, TSoundChannel* iChannel) {
    return [info = std::move(iInfo), iChannel](const TSyncEvent&) {
        // The position is read when the sync fires, so a window start changed later applies
        // without setting the sync again.
        MoveTo(iChannel, info->CueModePosition.load(std::memory_order_acquire));
    };
}

TSyncProc StallSyncProc(TBassCallbackInfoPtr iInfo) {
    return [info = std::move(iInfo)](const TSyncEvent& iEvent) {
        Post(*info, cBassStall, {QVariant::fromValue(qint64(iEvent.Data))});
    };
}
