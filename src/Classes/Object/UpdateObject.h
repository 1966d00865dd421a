#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/InstanceObject.h"
#include "Classes/Object/Observable.h"

#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <vector>

// Change bits that every object uses; the lower bits belong to each class.
inline constexpr std::uint32_t cdOwner = 0x4000000;       // the owner changed
inline constexpr std::uint32_t cdForceUpdate = 0x8000000; // counts as changed even if no data did
inline constexpr std::uint32_t cdAll = 0xFFFFFFFF;

// An object that others watch: changed inside nested updates under its (shareable)
// re-entrant lock, announcing one change message per outermost update.
class IUpdateObject : public virtual IObservable {
public:
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    virtual void BeginUpdate() = 0;
    // False when the lock could not be had in time; then the caller must not EndUpdate.
    virtual bool BeginUpdateWithTimeout(std::uint32_t iTimeout) = 0;
    virtual void EndUpdate() = 0;
    virtual void Invalidate() = 0;
    // Moves the object under iValue (its owner's lock), or back to a lock of its own.
    virtual void SetSharedLock(const IMutexPtr& iValue) = 0;
    virtual int GetUpdateState() = 0;
    virtual TMessageHandle GetMessageHandle() const = 0;
    virtual IStringsPtr GetTempData() = 0;
    virtual IInterfacePtr GetOwner() = 0;
    virtual void SetOwner(const IInterfacePtr& iValue) = 0;
    virtual QString GetObjectClassID() const = 0;
    virtual QString GetObjectClassDescription() const = 0;
    virtual TColor GetObjectClassColor() const = 0;
};
using IUpdateObjectPtr = std::shared_ptr<IUpdateObject>;

class TUpdateObject : public TMutexInstanceObject, public virtual IUpdateObject {
    ONDALIS_OBJECT(TUpdateObject, TMutexInstanceObject)
public:
    explicit TUpdateObject(IInstanceDataPtr iInstance);
    // Shares iSharedLock when given (an owning list hands its lock to its items).
    TUpdateObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock);
    ~TUpdateObject() override;

    void BeginRead() override { AcquireMutex(std::numeric_limits<std::uint32_t>::max()); }
    void EndRead() override { ReleaseMutex(); }
    void BeginUpdate() override;
    bool BeginUpdateWithTimeout(std::uint32_t iTimeout) override;
    void EndUpdate() override;
    void Invalidate() override;
    void SetSharedLock(const IMutexPtr& iValue) override;
    int GetUpdateState() override;
    TMessageHandle GetMessageHandle() const override { return TInstanceObject::GetMessageHandle(); }
    IStringsPtr GetTempData() override;
    IInterfacePtr GetOwner() override;
    void SetOwner(const IInterfacePtr& iValue) override;
    QString GetObjectClassID() const override { return TInstanceObject::GetObjectClassID(); }
    QString GetObjectClassDescription() const override {
        return TInstanceObject::GetObjectClassDescription();
    }
    TColor GetObjectClassColor() const override { return TInstanceObject::GetObjectClassColor(); }

    void AddObserver(TMessageHandle iHandle) override;
    void RemoveObserver(TMessageHandle iHandle) override;
    TObjectID GetObjectID() const override { return fObjectID; }

    void SendMessage(const QString& iMessageType);
    void SendMessageWithData(const QString& iMessageType, const TVariantArray& iData);
    // Posts to every observer, in the order they were added, then broadcasts.
    void SendMessageToObservers(const IBaseMessagePtr& iMessage);
    // Tear-down starts: the updates that follow send no change messages.
    void MarkDeleting();

    // Field accessors: read under the read lock; write inside an update, setting the
    // change bits only when the value really changes.
    template <class T>
    T GetLocked(const T& iField) {
        TReadLocker lock(*this);
        return iField;
    }
    template <class T, class V>
    void SetLockedWithDetails(T& ioField, V&& iValue, std::uint32_t iChangedDetails) {
        TUpdateLocker lock(*this);
        if (!(ioField == iValue)) {
            ioField = std::forward<V>(iValue);
            fChanged |= iChangedDetails;
        }
    }
    template <class T, class V>
    void SetLocked(T& ioField, V&& iValue) {
        SetLockedWithDetails(ioField, std::forward<V>(iValue), fDefaultChangedDetails);
    }
    // Stores iValue rounded to 3 decimals (halves to even) when it differs from the field
    // by more than iEpsilon (0: a tolerance scaled to the values).
    void SetFloatField(double& ioField, double iValue, std::uint32_t iChangedDetails, double iEpsilon = 0);
    void SetFloatFieldDefault(double& ioField, double iValue, double iEpsilon = 0) {
        SetFloatField(ioField, iValue, fDefaultChangedDetails, iEpsilon);
    }

    // Scoped read lock and update of one object.
    class TReadLocker {
    public:
        explicit TReadLocker(IUpdateObject& iObject) : fObject(iObject) { fObject.BeginRead(); }
        ~TReadLocker() { fObject.EndRead(); }
        TReadLocker(const TReadLocker&) = delete;
        TReadLocker& operator=(const TReadLocker&) = delete;

    private:
        IUpdateObject& fObject;
    };
    // A failure of the end-of-update hooks reaches the caller, unless the scope is
    // already being left by another exception, which then wins.
    class TUpdateLocker {
    public:
        explicit TUpdateLocker(IUpdateObject& iObject)
            : fObject(iObject), fExceptions(std::uncaught_exceptions()) {
            fObject.BeginUpdate();
        }
        ~TUpdateLocker() noexcept(false) {
            if (std::uncaught_exceptions() == fExceptions) {
                fObject.EndUpdate();
                return;
            }
            try {
                fObject.EndUpdate();
            } catch (...) {
            }
        }
        TUpdateLocker(const TUpdateLocker&) = delete;
        TUpdateLocker& operator=(const TUpdateLocker&) = delete;

    private:
        IUpdateObject& fObject;
        int fExceptions;
    };

protected:
    bool LockForMessage() override { return BeginUpdateWithTimeout(100); }
    void UnlockForMessage() override { EndUpdate(); }

    virtual void SetMutex(const IMutexPtr& iValue);
    // The lock in force; another thread may swap it under the old lock (SetSharedLock).
    IMutexPtr CurrentMutex() const;
    // Locks the lock in force, within iTimeout ms ($FFFFFFFF: without limit). A thread that
    // waited on a lock that was swapped meanwhile lets go of it and takes the new one, so
    // it never works under a lock the object no longer uses. Empty on time-out.
    IMutexPtr AcquireMutex(std::uint32_t iTimeout);
    // Unlocks the lock in force, which this thread holds.
    void ReleaseMutex();
    // Sets oFlag when there are changes to announce; never clears it.
    virtual void HasChanges(bool& oFlag);
    virtual void SendChangeNotification();
    // Runs after an update that carried changes; classes recalculate here.
    virtual void IncUpdateState();
    virtual void DoBeginUpdate() {}
    virtual void DoEndUpdate() {}

    std::int32_t fUpdateCount = 0;
    bool fInUpdateLoop = false;
    std::uint32_t fChanged = 0;
    const TObjectID fObjectID;
    std::int32_t fUpdateState = 0;
    QString fChangeMessage = QStringLiteral("CHANGE");
    IStringsPtr fTempData;
    std::weak_ptr<IInterface> fOwner;
    bool fAutoObserveOwner = false;
    std::uint32_t fDefaultChangedDetails = cdAll;

private:
    bool IsCurrentMutex(const IMutex* iMutex) const;

    mutable std::mutex fMutexPointerLock;
    std::mutex fObserversLock;
    std::vector<TMessageHandle> fObservers;
};

// An observable without data of its own: forwards given messages to its observers.
class IObserveAdapter : public virtual IObservable {
public:
    virtual void BroadcastMessage(const IBaseMessagePtr& iMessage) = 0;
};
using IObserveAdapterPtr = std::shared_ptr<IObserveAdapter>;

class TObserveAdapter : public TUpdateObject, public IObserveAdapter {
    ONDALIS_OBJECT(TObserveAdapter, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    void BroadcastMessage(const IBaseMessagePtr& iMessage) override { SendMessageToObservers(iMessage); }
};
