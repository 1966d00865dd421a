#include "GUI/Forms/BackgroundLoader.h"

#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Messaging/SimpleThread.h"

TBackgroundLoader::TBackgroundLoader(QObject* iParent, const QString& iThreadName)
    : fReceiver(new TQueuedCallReceiver(iParent)) {
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Run(); }, iThreadName, TThreadPriority::tpLower);
    fThread->Start();
}

TBackgroundLoader::~TBackgroundLoader() {
    {
        std::lock_guard lock(fLock);
        fEnding = true;
        fWaiting.clear();
        // An answer already posted goes with its receiver.
        delete fReceiver;
        fReceiver = nullptr;
    }
    fChanged.notify_all();
    fThread->TerminateAndWait();
}

void TBackgroundLoader::Start(TWork iWork) {
    const quint64 ticket = ++fTicket;
    {
        std::lock_guard lock(fLock);
        std::erase_if(fWaiting, [](const TRequest& iRequest) { return iRequest.Ticket != 0; });
        fWaiting.push_back(TRequest{ticket, std::move(iWork)});
    }
    fChanged.notify_all();
}

void TBackgroundLoader::Queue(TWork iWork) {
    {
        std::lock_guard lock(fLock);
        fWaiting.push_back(TRequest{0, std::move(iWork)});
    }
    fChanged.notify_all();
}

void TBackgroundLoader::Cancel() {
    fApplied = ++fTicket;
    std::lock_guard lock(fLock);
    std::erase_if(fWaiting, [](const TRequest& iRequest) { return iRequest.Ticket != 0; });
}

void TBackgroundLoader::Run() {
    for (;;) {
        TRequest request;
        {
            std::unique_lock lock(fLock);
            fChanged.wait(lock, [this] { return fEnding || !fWaiting.empty(); });
            if (fEnding)
                return;
            request = std::move(fWaiting.front());
            fWaiting.pop_front();
        }
        TApply apply;
        try {
            apply = request.Work();
        } catch (...) {
            // A work that raised anyway ends its load with nothing to show.
        }
        request.Work = nullptr;
        std::lock_guard lock(fLock);
        if (!fReceiver)
            return;
        // Posted under the lock that the end takes to free the receiver. The tickets are the
        // GUI thread's: only there is it known whether a newer load was asked for since.
        TQueuedCallEvent::Post(fReceiver, [this, ticket = request.Ticket, apply = std::move(apply)] {
            if (ticket != 0) {
                if (ticket != fTicket)
                    return;
                fApplied = ticket;
            }
            if (apply)
                apply();
        });
    }
}
