#include "Classes/Object/InstanceObject.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/FactoryClass.h"

TInstanceObject::TInstanceObject(IInstanceDataPtr iInstance) : fInstance(std::move(iInstance)) {}

TInstanceObject::TInstanceObject(IInstanceDataPtr iInstance, const TVariantArray&)
    : TInstanceObject(std::move(iInstance)) {}

TInstanceObject::~TInstanceObject() {
    // Normally BeforeDestruction has run already; this covers an object that was
    // built outside CreateObject.
    fDeleting.store(true, std::memory_order_release);
    fMessageQueue.reset();
}

const TInstanceObjectClass& TInstanceObject::ClassType() {
    static const TInstanceObjectClassOf<TInstanceObject> sClass("TInstanceObject", nullptr, {});
    return sClass;
}

const TInstanceObjectClass& TInstanceObject::GetClassType() const {
    return ClassType();
}

QString TInstanceObject::ClassTypeDescription(const TInstanceObjectClass& iClass) {
    return QStringLiteral("Unknown (%1)").arg(iClass.ClassName());
}

IFactoryClassPtr TInstanceObject::ClassCreateAdapter(const TInstanceObjectClass& iClass) {
    return std::make_shared<TFactoryClassAdapter>(iClass);
}

void TInstanceObject::AfterConstruction() {
    fMyClassName = GetClassType().ClassName();
    CreateMessageQueue();
    if (!fMessageQueue)
        return;
    if (!GetClassType().IsRefCounted()) {
        // Freed only by Free(), which tears the queue down first.
        fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { ProcessMessage(iMessage); });
        return;
    }
    // The delivery holds the object only weakly and takes a reference before it touches
    // it: once the last reference has gone, the object may be half destroyed on another
    // thread, and not even a virtual call may reach it. The reference also keeps the
    // object alive while its handler runs, even if the handler drops the last other one.
    fMessageQueue->SetOnMessage([weak = weak_from_this()](const IBaseMessagePtr& iMessage) {
        if (const std::shared_ptr<TInstanceObject> self = weak.lock())
            self->ProcessMessage(iMessage);
    });
}

void TInstanceObject::BeforeDestruction() {
    fDeleting.store(true, std::memory_order_release);
    fMessageQueue.reset();
}

void TInstanceObject::Destroy(TInstanceObject* iObject) {
    iObject->BeforeDestruction();
    delete iObject;
}

void TInstanceObject::Free() {
    if (GetClassType().IsRefCounted())
        throw EInvalidPointer();
    Destroy(this);
}

void TInstanceObject::ProcessMessage(const IBaseMessagePtr& iMessage) {
    // Our own reference for the whole handling, whatever the caller's points into.
    const IBaseMessagePtr message = iMessage; // NOLINT(performance-unnecessary-copy-initialization)
    for (;;) {
        if (IsDeleting())
            return;
        if (LockForMessage())
            break;
    }
    struct TUnlock {
        TInstanceObject* fObject;
        ~TUnlock() { fObject->UnlockForMessage(); }
    } unlock{this};
    if (!IsDeleting())
        DoProcessMessage(message);
}

TMessageHandle TInstanceObject::GetMessageHandle() const {
    Check(fMessageQueue != nullptr, "Object has no message queue");
    return fMessageQueue->GetHandle();
}

TBaseMutexInstanceObject::TBaseMutexInstanceObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock)
    : TInstanceObject(std::move(iInstance)), fMutex(iSharedLock ? std::move(iSharedLock) : TMutex::New()) {}

TMutexInstanceObject::TMutexInstanceObject(IInstanceDataPtr iInstance)
    : TBaseMutexInstanceObject(std::move(iInstance), nullptr) {}

TMutexInstanceObject::TMutexInstanceObject(IInstanceDataPtr iInstance, const TVariantArray&)
    : TMutexInstanceObject(std::move(iInstance)) {}

TMutexInstanceObject::TMutexInstanceObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock)
    : TBaseMutexInstanceObject(std::move(iInstance), std::move(iSharedLock)) {}
