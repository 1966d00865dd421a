#include "Classes/Messaging/QueuedCall.h"

#include "Classes/Routines/ThreadHandOff.h"

#include <QCoreApplication>

#include <future>
#include <memory>

TQueuedCallEvent::TQueuedCallEvent(std::function<void()> iWork)
    : QEvent(EventType()), fWork(std::move(iWork)) {}

TQueuedCallEvent::~TQueuedCallEvent() {
    // Also when the call was dropped unrun: its captures are freed here, on the receiver's
    // thread.
    HandOffAcquired(this);
}

QEvent::Type TQueuedCallEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TQueuedCallEvent::Post(QObject* iReceiver, std::function<void()> iWork) {
    auto* event = new TQueuedCallEvent(std::move(iWork));
    // The receiver looks at the event's type before it knows the event to be one of these:
    // it acquires itself first.
    HandOffReleased(event);
    HandOffReleased(iReceiver);
    QCoreApplication::postEvent(iReceiver, event);
}

namespace {

// Tells the waiter when the last copy of the call's captures goes: after the call ran, or
// when it was dropped unrun.
class TCallDone {
public:
    TCallDone() = default;
    ~TCallDone() { fDone.set_value(); }
    TCallDone(const TCallDone&) = delete;
    TCallDone& operator=(const TCallDone&) = delete;
    std::future<void> Finished() { return fDone.get_future(); }

private:
    std::promise<void> fDone;
};

} // namespace

std::future<void> TQueuedCallEvent::PostWithFinish(QObject* iReceiver, std::function<void()> iWork) {
    auto signal = std::make_shared<TCallDone>();
    std::future<void> finished = signal->Finished();
    Post(iReceiver, [work = std::move(iWork), signal] { work(); });
    return finished;
}

void TQueuedCallEvent::PostAndWait(QObject* iReceiver, std::function<void()> iWork) {
    PostWithFinish(iReceiver, std::move(iWork)).wait();
}

bool TQueuedCallEvent::Run(QEvent* iEvent) {
    if (iEvent->type() != EventType())
        return false;
    auto* call = static_cast<TQueuedCallEvent*>(iEvent);
    HandOffAcquired(call);
    if (call->fWork)
        call->fWork();
    return true;
}

void TQueuedCallReceiver::customEvent(QEvent* iEvent) {
    HandOffAcquired(this);
    TQueuedCallEvent::Run(iEvent);
}
