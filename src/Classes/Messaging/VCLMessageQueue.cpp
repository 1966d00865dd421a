#include "Classes/Messaging/VCLMessageQueue.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/ThreadHandOff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimerEvent>

#include <limits>

namespace {

const QEvent::Type cWakeEvent = static_cast<QEvent::Type>(QEvent::User + 1);
constexpr int cPollingInterval = 1000;

// Posted once per pushed message; the number tells whether later wakes are on the way.
class TWakeEvent final : public QEvent {
public:
    explicit TWakeEvent(std::uint64_t iNumber) : QEvent(cWakeEvent), fNumber(iNumber) {}
    const std::uint64_t fNumber;
};

// The hidden receiver on the GUI thread.
class TMessageWindow final : public QObject {
public:
    TMessageWindow(std::shared_ptr<TMessageQueue::TCore> iCore, std::function<std::size_t()> iTakeOne,
                   bool iPolling)
        : fCore(std::move(iCore)), fTakeOne(std::move(iTakeOne)) {
        if (iPolling)
            fTimer = startTimer(cPollingInterval);
    }

    bool event(QEvent* iEvent) override {
        HandOffAcquired(iEvent);
        if (iEvent->type() == cWakeEvent) {
            Drain(static_cast<TWakeEvent*>(iEvent)->fNumber);
            return true;
        }
        if (iEvent->type() == QEvent::Timer && static_cast<QTimerEvent*>(iEvent)->timerId() == fTimer) {
            // The fall-back for lost wakes: catch up with everything.
            Drain(std::numeric_limits<std::uint64_t>::max());
            return true;
        }
        return QObject::event(iEvent);
    }

private:
    void Drain(std::uint64_t iWake) {
        // The queue (and this window's deletion) may happen inside a handler: keep the
        // core and the taker alive locally.
        const auto core = fCore;
        const auto takeOne = fTakeOne;
        ++core->DrainDepth;
        struct TLeave {
            TMessageQueue::TCore& fCore;
            ~TLeave() { --fCore.DrainDepth; }
        } leave{*core};
        std::size_t remaining = takeOne();
        while (remaining > 0) {
            // A later wake event is still waiting: it goes on with the drain, and the
            // other events of the GUI thread get their turn first.
            if (iWake < core->LastWake.load())
                break;
            remaining = takeOne();
        }
    }

    std::shared_ptr<TMessageQueue::TCore> fCore;
    std::function<std::size_t()> fTakeOne;
    int fTimer = 0;
};

} // namespace

TVCLMessageQueue::TVCLMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName)
    : TMessageQueue(std::move(iInstance), std::move(iOwnerClassName)) {
    Check(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread(),
          "A GUI message queue must be created on the GUI thread");
    Register(true);
    const bool polling = fInstance->GetConfig()->ReadOnOff(
        cMainCategory, QStringLiteral("Options"), QStringLiteral("MessageQueuePolling"), false);
    // Takes one pending message and hands it to the handler; returns how many remain.
    auto takeOne = [core = fCore]() -> std::size_t {
        if (core->Deleting.load())
            return 0;
        std::size_t remaining = 0;
        IBaseMessagePtr message = core->Take(&remaining);
        if (!message)
            return remaining;
        if (const auto handler = core->Handler()) {
            try {
                core->Handle(*handler, message);
            } catch (const std::exception& error) {
                // The GUI loop's general error handling: report it, and leave what is
                // still queued for the next wake.
                core->LogError(ExceptionMessage(error));
                return 0;
            }
        }
        return remaining;
    };
    fWND = new TMessageWindow(fCore, std::move(takeOne), polling);
}

TVCLMessageQueue::~TVCLMessageQueue() {
    StopDeliveries();
    // Freed from inside its own drain, the window is still on the stack.
    if (fCore->DrainDepth > 0)
        fWND->deleteLater();
    else
        delete fWND;
    fWND = nullptr;
    // The base unregisters the handle.
}

void TVCLMessageQueue::PushMessage(const IBaseMessagePtr& iMessage) {
    // The lock keeps the window alive across the post: the destructor sets Deleting
    // under it before it frees the window.
    std::lock_guard lock(fCore->Lock);
    if (fCore->Deleting.load())
        return;
    fCore->Queue.push_back(iMessage);
    auto* wake = new TWakeEvent(fCore->LastWake.fetch_add(1) + 1);
    HandOffReleased(wake);
    QCoreApplication::postEvent(fWND, wake);
}
