#pragma once

#include "Platform/Sound/Library/SoundLog.h"
#include "Platform/Sound/Library/SoundTypes.h"
#include "Platform/Sound/Render/SpscRing.h"

#include <atomic>
#include <memory>

// A sync as the rendering side holds it. Created and freed by control threads; the renderer
// only reads it and counts deliveries in flight so the owner frees it only when idle.
struct TSyncEntry {
    TSyncId Id = 0;
    TSyncType Type = TSyncType::stPosition;
    uint64_t Position = 0;
    uint32_t Options = 0;
    TSyncProc Proc;
    std::atomic<int> PendingDeliveries{0};
};
using TSyncEntryPtr = std::shared_ptr<TSyncEntry>;

// A sync that fired on a rendering thread and waits for delivery on another thread.
struct TPendingSync {
    TSyncEntry* Entry = nullptr;
    TSyncEvent Event;
};

// Syncs that fired during a render pass, delivered later by the owner of the pass: a device's
// sync thread, or the caller of a driven render once the pass returned.
class TSyncQueue {
public:
    explicit TSyncQueue(size_t iCapacity = 4096) : fRing(iCapacity) {}
    // Rendering side. A full queue drops the event (and counts it) rather than wait.
    void Push(TSyncEntry* iEntry, const TSyncEvent& iEvent) noexcept {
        iEntry->PendingDeliveries.fetch_add(1, std::memory_order_acq_rel);
        TPendingSync pending{iEntry, iEvent};
        if (fRing.Write(&pending, 1) == 0) {
            iEntry->PendingDeliveries.fetch_sub(1, std::memory_order_acq_rel);
            fDropped.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // Delivery side (one thread at a time): calls every queued sync; returns how many. A sync
    // that throws is reported and the others are delivered all the same.
    size_t Deliver() {
        size_t count = 0;
        TPendingSync pending;
        while (fRing.Read(&pending, 1) == 1) {
            TSyncProc proc = pending.Entry->Proc;
            pending.Entry->PendingDeliveries.fetch_sub(1, std::memory_order_acq_rel);
            CallSync(proc, pending.Event);
            ++count;
        }
        return count;
    }
    // Calls a sync outside the rendering thread; a failure is reported, never passed on.
    static void CallSync(const TSyncProc& iProc, const TSyncEvent& iEvent) noexcept {
        if (!iProc)
            return;
        try {
            iProc(iEvent);
        } catch (...) {
            ReportSoundFailure(QStringLiteral("The sync %1 of channel %2 failed: %3").arg(iEvent.Sync).arg(iEvent.Channel).arg(CurrentExceptionText()));
        }
    }
    uint64_t Dropped() const noexcept { return fDropped.load(std::memory_order_relaxed); }

private:
    TSpscRing<TPendingSync> fRing;
    std::atomic<uint64_t> fDropped{0};
};

// What a render pass may do. The real-time pass of a device may not wait (MayBlock false):
// a source without data delivers what it has and reports a stall. Offline passes (a driven
// null device, a caller reading channel data) wait for decoders instead, which makes them
// deterministic. Syncs that are not mix-time go to Syncs, or are called in place when the
// pass has no queue. A pass that reads ahead of what is needed now (ReadAhead: the history
// of a split group) finds no stall where the data runs short.
struct TRenderContext {
    bool MayBlock = true;
    TSyncQueue* Syncs = nullptr;
    bool ReadAhead = false;
};
