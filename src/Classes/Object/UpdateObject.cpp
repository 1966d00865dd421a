/*
 * Runs nested updates of an observed object under a lock that can be replaced while other threads
 * wait for it. BeginUpdate takes the lock and counts the depth, setters collect bits in fChanged,
 * and the outermost EndUpdate runs the hooks, sends the bits in one message and clears them. The
 * observer list has a lock of its own, so observers come and go without waiting for an update to
 * end.
 */
#include "Classes/Object/UpdateObject.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/ObjectID.h"

#include <algorithm>
#include <limits>

TUpdateObject::TUpdateObject(IInstanceDataPtr iInstance) : TUpdateObject(std::move(iInstance), nullptr) {}

TUpdateObject::TUpdateObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock)
    : TMutexInstanceObject(std::move(iInstance), std::move(iSharedLock)), fObjectID(NewObjectID()) {}

TUpdateObject::~TUpdateObject() = default;

void TUpdateObject::BeginUpdate() {
    BeginUpdateWithTimeout(std::numeric_limits<std::uint32_t>::max());
}

IMutexPtr TUpdateObject::CurrentMutex() const {
    std::lock_guard guard(fMutexPointerLock);
    return fMutex;
}

void TUpdateObject::SetMutex(const IMutexPtr& iValue) {
    std::lock_guard guard(fMutexPointerLock);
    fMutex = iValue;
}

IMutexPtr TUpdateObject::AcquireMutex(std::uint32_t iTimeout) {
    const bool unlimited = iTimeout == std::numeric_limits<std::uint32_t>::max();
    // The deadline is fixed once, so retries share one allowance: of 100 ms, 60 spent on a lock
    // that was swapped leave 40 for the next.
    const qint64 deadline = unlimited ? 0 : TickCount64() + iTimeout;
    for (;;) {
        // The counted copy keeps the mutex alive while this thread waits on it, even if the object
        // drops it meanwhile.
        IMutexPtr lock = CurrentMutex();
        if (unlimited) {
            lock->Lock();
        } else {
            const qint64 left = std::max<qint64>(0, deadline - TickCount64());
            if (!lock->LockWithTimeout(static_cast<std::uint32_t>(left)))
                return nullptr;
        }
        // Checked only once the lock is held: SetSharedLock swaps under the old lock, so from here
        // on no other thread can replace it.
        if (IsCurrentMutex(lock.get()))
            return lock;
        lock->Unlock();
    }
}

bool TUpdateObject::IsCurrentMutex(const IMutex* iMutex) const {
    std::lock_guard guard(fMutexPointerLock);
    return fMutex.get() == iMutex;
}

void TUpdateObject::ReleaseMutex() {
    // The lock is swapped only by a thread that holds it, so it stays the same for as long
    // as this thread holds it: no guard, no counted copy.
    fMutex->Unlock();
}

bool TUpdateObject::BeginUpdateWithTimeout(std::uint32_t iTimeout) {
    const IMutexPtr lock = AcquireMutex(iTimeout);
    if (!lock)
        return false;
    if (fUpdateCount == std::numeric_limits<std::int32_t>::max()) {
        // The caller gets an exception and will not call EndUpdate, so the lock is given back
        // here.
        lock->Unlock();
        throw EIntOverflow();
    }
    if (fUpdateCount++ == 0) {
        try {
            DoBeginUpdate();
        } catch (...) {
            // A failed DoBeginUpdate leaves depth and lock as they were before the call.
            --fUpdateCount;
            lock->Unlock();
            throw;
        }
    }
    return true;
}

void TUpdateObject::EndUpdate() {
    // Whatever a hook raises, the depth goes down and the lock is released: the object
    // must never stay locked for other threads.
    struct TRelease {
        TUpdateObject& fObject;
        ~TRelease() {
            --fObject.fUpdateCount;
            fObject.ReleaseMutex();
        }
    } release{*this};
    // The depth is still 1 while the hooks run, so an update opened inside a hook reaches 2 and
    // its end returns here, without starting a second round. TRelease still lowers the depth and
    // unlocks on this path.
    if (fInUpdateLoop || IsDeleting() || fUpdateCount != 1)
        return;
    fInUpdateLoop = true;
    struct TLeaveLoop {
        bool& fFlag;
        ~TLeaveLoop() { fFlag = false; }
    } leaveLoop{fInUpdateLoop};
    // Bits that DoEndUpdate or IncUpdateState add still go out in this round's message, which is
    // built after both.
    DoEndUpdate();
    bool flag = (fChanged & cdForceUpdate) != 0;
    HasChanges(flag);
    if (flag)
        IncUpdateState();
    SendChangeNotification();
    // Skipped when a hook throws: the bits then stay and go out with the next outermost update
    // that completes.
    fChanged = 0;
}

void TUpdateObject::Invalidate() {
    TUpdateLocker lock(*this);
    fChanged |= cdForceUpdate;
}

void TUpdateObject::HasChanges(bool& oFlag) {
    if (fChanged != 0)
        oFlag = true;
}

void TUpdateObject::SendChangeNotification() {
    // An overridden HasChanges can raise its flag with no bit set; the state then advances, but no
    // message is sent here.
    if (fChanged != 0 && !fChangeMessage.isEmpty())
        SendMessageWithData(fChangeMessage, {QVariant::fromValue<quint32>(fChanged)});
}

void TUpdateObject::IncUpdateState() {
    fUpdateState = fUpdateState == std::numeric_limits<std::int32_t>::max() ? 0 : fUpdateState + 1;
}

// Do not call this inside an open read or update of the object: the matching end would unlock the
// new lock, which this thread has not locked.
void TUpdateObject::SetSharedLock(const IMutexPtr& iValue) {
    const IMutexPtr lock = iValue ? iValue : TMutex::New();
    const IMutexPtr old = AcquireMutex(std::numeric_limits<std::uint32_t>::max());
    try {
        SetMutex(lock);
    } catch (...) {
        old->Unlock();
        throw;
    }
    // Goes through old because fMutex already names the new lock. Threads waiting on the old one
    // now wake in turn, see the swap and retry.
    old->Unlock();
}

int TUpdateObject::GetUpdateState() {
    TReadLocker lock(*this);
    return fUpdateState;
}

IStringsPtr TUpdateObject::GetTempData() {
    // Creating the list sets no change bit, so it announces nothing by itself.
    TUpdateLocker lock(*this);
    if (!fTempData)
        fTempData = std::make_shared<TStringsAdapter>();
    return fTempData;
}

IInterfacePtr TUpdateObject::GetOwner() {
    TReadLocker lock(*this);
    // The owner is held weakly, so the result is empty once it has been destroyed.
    return fOwner.lock();
}

void TUpdateObject::SetOwner(const IInterfacePtr& iValue) {
    TUpdateLocker lock(*this);
    const IInterfacePtr old = fOwner.lock();
    if (old == iValue)
        return;
    fOwner = iValue;
    if (fAutoObserveOwner && fMessageQueue) {
        if (auto observable = std::dynamic_pointer_cast<IObservable>(old))
            fMessageQueue->EndObserve(observable);
        if (auto observable = std::dynamic_pointer_cast<IObservable>(iValue))
            fMessageQueue->BeginObserve(observable);
    }
    fChanged |= cdOwner;
}

void TUpdateObject::AddObserver(TMessageHandle iHandle) {
    std::lock_guard lock(fObserversLock);
    if (std::find(fObservers.begin(), fObservers.end(), iHandle) == fObservers.end())
        fObservers.push_back(iHandle);
}

void TUpdateObject::RemoveObserver(TMessageHandle iHandle) {
    std::lock_guard lock(fObserversLock);
    std::erase(fObservers, iHandle);
}

void TUpdateObject::SendMessage(const QString& iMessageType) {
    SendMessageToObservers(TBaseMessage::Create(fObjectID, iMessageType));
}

void TUpdateObject::SendMessageWithData(const QString& iMessageType, const TVariantArray& iData) {
    SendMessageToObservers(TBaseMessage::Create(fObjectID, iMessageType, iData));
}

void TUpdateObject::SendMessageToObservers(const IBaseMessagePtr& iMessage) {
    IMessageDispatcher& dispatcher = fInstance->GetMessageDispatcher();
    {
        // Held across all posts: once RemoveObserver returns, this object posts nothing more to
        // that handle. The lock is not re-entrant, so posting must not lead back to AddObserver or
        // RemoveObserver here.
        std::lock_guard lock(fObserversLock);
        for (TMessageHandle handle : fObservers)
            dispatcher.PostMessage(handle, iMessage);
    }
    dispatcher.BroadcastMessage(iMessage);
}

void TUpdateObject::MarkDeleting() {
    // Taking the lock lets an update running in another thread finish, message included, before
    // the flag is set. A plain lock instead of an update keeps the end hooks from running.
    const IMutexPtr lock = AcquireMutex(std::numeric_limits<std::uint32_t>::max());
    fDeleting.store(true, std::memory_order_release);
    lock->Unlock();
}

void TUpdateObject::SetFloatField(double& ioField, double iValue, std::uint32_t iChangedDetails,
                                  double iEpsilon) {
    TUpdateLocker lock(*this);
    double epsilon = iEpsilon;
    if (epsilon == 0) {
        constexpr double cResolution = 1e-12;
        // The smaller magnitude sets the scale: 1000 against 2000 gives 1e-9. Below 1, zero
        // included, the floor of 1e-12 applies.
        epsilon = std::max(std::min(std::abs(ioField), std::abs(iValue)) * cResolution, cResolution);
    }
    if (std::abs(ioField - iValue) > epsilon) {
        // nearbyint rounds halves to even in the default rounding mode.
        ioField = std::nearbyint(iValue * 1000.0) / 1000.0;
        fChanged |= iChangedDetails;
    }
}
