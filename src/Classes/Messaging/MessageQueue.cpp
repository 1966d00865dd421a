/*
 * Carries messages from the dispatcher to an owner's handler, either directly inside the
 * dispatcher's callback or through a list that a dedicated thread empties. Both routes fetch the
 * handler from the shared core under its lock and call it with the lock released. Teardown has a
 * fixed order: mark the core as deleting, unregister from the dispatcher, then, for the threaded
 * kind, wake and end the thread.
 */
#include "Classes/Messaging/MessageQueue.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/DebugTrace.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"

namespace {
constexpr auto cThreadQueueIdleWait = std::chrono::milliseconds(10000);
}

// The caller's shared copy keeps the function alive through a call even if SetOnMessage replaces
// it meanwhile.
std::shared_ptr<const TMessageEvent> TMessageQueue::TCore::Handler() {
    std::lock_guard lock(Lock);
    return OnMessage;
}

void TMessageQueue::TCore::Handle(const TMessageEvent& iHandler, const IBaseMessagePtr& iMessage) {
    try {
        iHandler(iMessage);
    } catch (const EMessage& error) {
        LogError(error.Message());
    }
}

void TMessageQueue::TCore::LogError(const QString& iText) {
    if (const IInstanceDataPtr instance = Instance.lock())
        if (const ILoggerPtr logger = instance->GetLogger())
            logger->SystemLog(TLogCategory::lcError, iText);
}

IBaseMessagePtr TMessageQueue::TCore::Take(std::size_t* oRemaining) {
    std::lock_guard lock(Lock);
    IBaseMessagePtr message;
    if (!Queue.empty())
        message = Queue.takeFirst();
    // Counted under the same lock as the take: 3 queued messages give 2, an empty queue gives 0
    // and a null message.
    if (oRemaining)
        *oRemaining = std::size_t(Queue.size());
    return message;
}

bool TMessageQueue::TCore::Append(const IBaseMessagePtr& iMessage) {
    std::lock_guard lock(Lock);
    // Dropped on arrival when there is no handler, not when the thread gets to it: a
    // handler installed meanwhile sees only what arrives after it.
    if (Deleting.load() || !OnMessage)
        return false;
    Queue.push_back(iMessage);
    return true;
}

TMessageQueue::TMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName)
    : fInstance(std::move(iInstance)), fOwnerClassName(std::move(iOwnerClassName)),
      fCore(std::make_shared<TCore>()) {
    Check(fInstance != nullptr, "A message queue needs an instance");
    fCore->Instance = fInstance;
}

TMessageQueue::~TMessageQueue() {
    StopDeliveries();
}

void TMessageQueue::StopDeliveries() {
    {
        // Setting the flag under the lock keeps it from slipping in between a waiting thread's
        // test and its sleep, where the wake-up would be missed.
        std::lock_guard lock(fCore->Lock);
        fCore->Deleting.store(true);
    }
    Unregister();
}

void TMessageQueue::SetOnMessage(TMessageEvent iHandler) {
    // An empty function is stored as null, which is what Append and the deliveries test for.
    auto handler = iHandler ? std::make_shared<const TMessageEvent>(std::move(iHandler)) : nullptr;
    std::lock_guard lock(fCore->Lock);
    fCore->OnMessage = std::move(handler);
}

void TMessageQueue::SetCatchAll(bool iValue) {
    Dispatcher().SetCatchAll(fHandle, iValue);
}

void TMessageQueue::BeginObserve(const IObservablePtr& iObject) {
    if (iObject)
        iObject->AddObserver(fHandle);
}

void TMessageQueue::EndObserve(const IObservablePtr& iObject) {
    if (iObject)
        iObject->RemoveObserver(fHandle);
}

void TMessageQueue::Register(bool iDirect) {
    fHandle =
        Dispatcher().CreateQueue([this](const IBaseMessagePtr& iMessage) { PushMessage(iMessage); }, iDirect);
    fRegistered = true;
}

void TMessageQueue::Unregister() {
    // A derived destructor and then the base one both get here through StopDeliveries; the second
    // call must do nothing.
    if (!fRegistered)
        return;
    fRegistered = false;
    Dispatcher().DeleteQueue(fHandle);
}

IMessageDispatcher& TMessageQueue::Dispatcher() const {
    return fInstance->GetMessageDispatcher();
}

TDefaultMessageQueue::TDefaultMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName)
    : TMessageQueue(std::move(iInstance), std::move(iOwnerClassName)) {
    // Not done in the base constructor, where PushMessage is still pure virtual.
    Register(false);
}

TDefaultMessageQueue::~TDefaultMessageQueue() {
    StopDeliveries();
}

void TDefaultMessageQueue::PushMessage(const IBaseMessagePtr& iMessage) {
    // Only the core may be touched once the handler has run.
    const std::shared_ptr<TCore> core = fCore;
    const auto handler = core->Handler();
    if (!handler)
        return;
    Check(Dispatcher().IsCallbackActive(), "Default message queue called outside a dispatch");
    core->Active.store(true);
    // A destructor resets the flag, so it is also cleared when an exception leaves Handle.
    struct TClearActive {
        TCore& fCore;
        ~TClearActive() { fCore.Active.store(false); }
    } clear{*core};
    core->Handle(*handler, iMessage);
}

TThreadMessageQueue::TThreadMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName,
                                         TThreadPriority iPriority)
    : TMessageQueue(std::move(iInstance), std::move(iOwnerClassName)) {
    Register(true);
    // Captures the core instead of this, and starts suspended so that name and priority are set
    // before the thread reads them.
    fThread = std::make_unique<TSimpleThread>(true, [core = fCore] {
        for (;;) {
            IBaseMessagePtr message;
            {
                std::unique_lock lock(core->Lock);
                if (core->Queue.empty())
                    core->Wake.wait_for(lock, cThreadQueueIdleWait,
                                        [&] { return !core->Queue.empty() || core->Deleting.load(); });
                if (core->Deleting.load())
                    return;
                if (!core->Queue.empty())
                    message = core->Queue.takeFirst();
            }
            if (!message)
                continue;
            // Handler() takes the core's lock itself, so the block above must have released it. A
            // message whose handler was removed meanwhile is dropped.
            const auto handler = core->Handler();
            if (!handler)
                continue;
            // An exception leaving the thread's procedure would end the process.
            try {
                core->Handle(*handler, message);
            } catch (const std::exception& error) {
                TraceFmt("ThreadMessageQueue: Exception in %s: %s", qUtf8Printable(message->GetInfo()),
                         qUtf8Printable(ExceptionMessage(error)));
            } catch (...) {
            }
        }
    });
    fThread->SetName(QStringLiteral("MessageThread %1").arg(fOwnerClassName));
    fThread->SetPriority(iPriority);
    fThread->Start();
}

TThreadMessageQueue::~TThreadMessageQueue() {
    StopDeliveries();
    // The loop tests Deleting, not the thread's own terminate flag, so StopDeliveries must precede
    // the join in reset().
    fCore->Wake.notify_all();
    fThread.reset();
}

void TThreadMessageQueue::PushMessage(const IBaseMessagePtr& iMessage) {
    if (fCore->Append(iMessage))
        fCore->Wake.notify_one();
}
