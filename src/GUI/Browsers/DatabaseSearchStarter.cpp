/*
 * Runs database searches one at a time on a thread of its own and hands each result to the GUI
 * thread. Start and Release leave work in fWaiting and fReleased under fLock and wake Run, which
 * lets released handlers go first, then takes the waiting request, queries the databases through
 * StartSearch and posts the result to fReceiver. Run then waits until that call has run or been
 * dropped before it looks for more work.
 */
#include "GUI/Browsers/DatabaseSearchStarter.h"

#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"

#include <future>

TDatabaseSearchStarter::TDatabaseSearchStarter(QObject* iParent, TDone iDone)
    : fDone(std::move(iDone)), fReceiver(new TQueuedCallReceiver(iParent)) {
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Run(); }, QStringLiteral("DatabaseSearchStart"), TThreadPriority::tpLower);
    fThread->Start();
}

TDatabaseSearchStarter::~TDatabaseSearchStarter() {
    {
        std::lock_guard lock(fLock);
        fEnding = true;
        fWaiting.reset();
        // Posted hand-overs go with their receiver, which releases a starter that waits.
        delete fReceiver;
        fReceiver = nullptr;
    }
    fChanged.notify_all();
    fThread->TerminateAndWait();
}

void TDatabaseSearchStarter::Start(quint64 iTicket, const QString& iText, TDatabaseSearchFields iFields,
                                   std::vector<IDatabasePtr> iDatabases, IPlaylistPtr iResults) {
    {
        std::lock_guard lock(fLock);
        // Replaces a request still waiting: if ticket 4 has not been picked up when 5 comes, 4 is
        // not started at all.
        fWaiting = TRequest{iTicket, iText, iFields, std::move(iDatabases), std::move(iResults)};
    }
    fChanged.notify_all();
}

void TDatabaseSearchStarter::CancelWaiting() {
    std::lock_guard lock(fLock);
    fWaiting.reset();
}

void TDatabaseSearchStarter::Release(std::vector<IDatabaseSearchHandlerPtr> iHandlers) {
    for (const IDatabaseSearchHandlerPtr& handler : iHandlers)
        handler->Stop();
    {
        std::lock_guard lock(fLock);
        for (IDatabaseSearchHandlerPtr& handler : iHandlers)
            fReleased.push_back(std::move(handler));
    }
    fChanged.notify_all();
}

TDatabaseSearchStarter::TStarted TDatabaseSearchStarter::StartSearch(TRequest& ioRequest) {
    TStarted started;
    started.Ticket = ioRequest.Ticket;
    for (const IDatabasePtr& database : ioRequest.Databases) {
        // A database that is not connected is left out without an error; one that throws adds to
        // Errors, and the rest are still searched.
        if (database->GetState() != TDatabaseState::dsConnected)
            continue;
        try {
            if (IDatabaseSearchHandlerPtr handler =
                    database->SearchItems(ioRequest.Text, ioRequest.Fields, ioRequest.Results))
                started.Handlers.push_back(std::move(handler));
        } catch (const std::exception& e) {
            started.Errors.push_back({database->GetCaption(), ExceptionMessage(e)});
        }
    }
    return started;
}

void TDatabaseSearchStarter::Run() {
    for (;;) {
        TRequest request;
        std::vector<IDatabaseSearchHandlerPtr> released;
        {
            std::unique_lock lock(fLock);
            fChanged.wait(lock, [this] { return fEnding || fWaiting.has_value() || !fReleased.empty(); });
            if (fEnding)
                return;
            released.swap(fReleased);
        }
        if (!released.empty()) {
            // A search that still runs holds its database until it sees the stop.
            released.clear();
            // Round again, so that an end, or more handlers released meanwhile, comes before the
            // next request.
            continue;
        }
        {
            std::lock_guard lock(fLock);
            // CancelWaiting may have emptied it while the lock was free.
            if (!fWaiting)
                continue;
            request = std::move(*fWaiting);
            fWaiting.reset();
        }
        auto started = std::make_shared<TStarted>(StartSearch(request));
        // Lets go of the databases and the result list before the wait below.
        request = TRequest();
        std::future<void> handedOver;
        {
            // Posted under the lock that the end takes to free the receiver; waited for
            // outside it, as that end drops the call and so releases the wait.
            std::lock_guard lock(fLock);
            // The receiver is gone when the end came during the query; the handlers in started are
            // then let go here, on this thread.
            if (!fReceiver)
                return;
            handedOver = TQueuedCallEvent::PostWithFinish(fReceiver, [this, started] { fDone(*started); });
        }
        handedOver.wait();
    }
}
