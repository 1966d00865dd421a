#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QObject;
class TSimpleThread;

// Starts the searches of the search browser on a thread of its own: a database answers a
// search with the IDs it found only after its query has run, which the window must not
// wait for while the operator types. One search starts at a time, the newest asked for: one
// asked for while another starts replaces any still waiting. What a start gave is handed to
// the GUI thread, and the next start waits until the GUI thread has taken it, so a search's
// items never reach the result list before the window dropped those of an earlier one.
// Handlers the window has done with end on this thread as well.
class TDatabaseSearchStarter {
public:
    // What one start gave: the handlers of the databases that answered, and the caption and
    // the error message of each one that failed.
    struct TStarted {
        quint64 Ticket = 0;
        std::vector<IDatabaseSearchHandlerPtr> Handlers;
        std::vector<std::pair<QString, QString>> Errors;
    };
    // Runs on the GUI thread.
    using TDone = std::function<void(TStarted& ioStarted)>;

    // iParent: a GUI-thread object that outlives this starter.
    TDatabaseSearchStarter(QObject* iParent, TDone iDone);
    // Drops a waiting start and the hand-over of a running one, whose handlers are let go
    // there; waits for a running database query to end.
    ~TDatabaseSearchStarter();
    TDatabaseSearchStarter(const TDatabaseSearchStarter&) = delete;
    TDatabaseSearchStarter& operator=(const TDatabaseSearchStarter&) = delete;

    // Searches each connected database of iDatabases for iText into iResults; the ticket
    // comes back with what the start gave.
    void Start(quint64 iTicket, const QString& iText, TDatabaseSearchFields iFields,
               std::vector<IDatabasePtr> iDatabases, IPlaylistPtr iResults);
    // Drops a start that has not begun.
    void CancelWaiting();
    // Stops the handlers and lets them go on the starter's thread, before the next start:
    // letting one go waits for its thread, which the GUI thread must not.
    void Release(std::vector<IDatabaseSearchHandlerPtr> iHandlers);

private:
    struct TRequest {
        quint64 Ticket = 0;
        QString Text;
        TDatabaseSearchFields Fields;
        std::vector<IDatabasePtr> Databases;
        IPlaylistPtr Results;
    };
    void Run();
    static TStarted StartSearch(TRequest& ioRequest);

    TDone fDone;
    std::mutex fLock;
    std::condition_variable fChanged;
    std::optional<TRequest> fWaiting;
    std::vector<IDatabaseSearchHandlerPtr> fReleased;
    bool fEnding = false;
    // Receives the hand-overs on the GUI thread; gone (null) once the starter ends.
    QObject* fReceiver;
    std::unique_ptr<TSimpleThread> fThread;
};
