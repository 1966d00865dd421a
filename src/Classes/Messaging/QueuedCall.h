#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <future>

// A call run on the thread of a receiving object, from that thread's event loop. A functor
// queued with QMetaObject::invokeMethod is copied into Qt's own wrapper after any mark the
// poster could set, and Qt hands posted events over under a lock the thread sanitizer cannot
// see, so every capture would be reported as racing with the receiver. This event is built
// whole, marked released and only then posted; the receiver acquires it before it runs the
// call or drops it.
class TQueuedCallEvent final : public QEvent {
public:
    ~TQueuedCallEvent() override;

    // Posts iWork to iReceiver, whose event handling acquires the receiver's hand-off and
    // then passes the event to Run, as a TQueuedCallReceiver does. A call still queued when
    // the receiver goes is dropped.
    static void Post(QObject* iReceiver, std::function<void()> iWork);
    // Posts as Post does; the future is ready once the call has run, or was dropped with
    // its receiver.
    static std::future<void> PostWithFinish(QObject* iReceiver, std::function<void()> iWork);
    // Posts and returns once the call has run, or was dropped with its receiver. Not from
    // the receiver's own thread, which would wait for itself.
    static void PostAndWait(QObject* iReceiver, std::function<void()> iWork);
    // Runs the call when iEvent is one; true when it was.
    static bool Run(QEvent* iEvent);

private:
    explicit TQueuedCallEvent(std::function<void()> iWork);
    static QEvent::Type EventType();

    std::function<void()> fWork;
};

// The receiver of queued calls for a target whose class is not ours: made on the target's
// thread, as its child, so that it goes with it.
class TQueuedCallReceiver final : public QObject {
public:
    explicit TQueuedCallReceiver(QObject* iParent) : QObject(iParent) {}

protected:
    void customEvent(QEvent* iEvent) override;
};
