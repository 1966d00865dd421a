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
    explicit TCallDone(std::promise<void>& iDone) : fDone(iDone) {}
    ~TCallDone() { fDone.set_value(); }
    TCallDone(const TCallDone&) = delete;
    TCallDone& operator=(const TCallDone&) = delete;

private:
    std::promise<void>& fDone;
};

} // namespace

void TQueuedCallEvent::PostAndWait(QObject* iReceiver, std::function<void()> iWork) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        auto signal = std::make_shared<TCallDone>(done);
        Post(iReceiver, [work = std::move(iWork), signal] { work(); });
    }
    finished.wait();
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
