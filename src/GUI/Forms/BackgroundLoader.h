#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class TSimpleThread;

// Asks a window's database on a thread of the window's own, so that the window goes on
// painting while a slow server answers. One load runs at a time; a newer one replaces a load
// still waiting, and the result of a load that was replaced or cancelled is dropped, so an
// older answer never overwrites a newer one. Queued loads are never replaced: each runs in
// its turn and its answer decides itself whether it still applies. The answer is applied on
// the GUI thread.
// The databases serialise their own operations, so asking one from here while the GUI
// thread asks it too only waits.
class TBackgroundLoader {
public:
    // Runs on the GUI thread with the answer.
    using TApply = std::function<void()>;
    // Runs on the loader's thread and gives what to apply; it must not raise, and it must
    // touch no widget.
    using TWork = std::function<TApply()>;

    // iParent: a GUI-thread object that outlives this loader.
    TBackgroundLoader(QObject* iParent, const QString& iThreadName);
    // Drops a waiting load and the answer of a running one; waits for a running database
    // query to end.
    ~TBackgroundLoader();
    TBackgroundLoader(const TBackgroundLoader&) = delete;
    TBackgroundLoader& operator=(const TBackgroundLoader&) = delete;

    // GUI thread only.
    void Start(TWork iWork);
    // Runs iWork after the loads before it; its answer is always applied.
    void Queue(TWork iWork);
    // Drops the waiting load and the answer of a running one.
    void Cancel();
    // A load was started whose answer has not been applied yet (queued loads aside).
    bool IsLoading() const { return fApplied != fTicket; }

private:
    struct TRequest {
        // 0 for a queued load.
        quint64 Ticket = 0;
        TWork Work;
    };
    void Run();

    // Both on the GUI thread only: the newest load asked for and the last one applied (or
    // cancelled).
    quint64 fTicket = 0;
    quint64 fApplied = 0;
    std::mutex fLock;
    std::condition_variable fChanged;
    std::deque<TRequest> fWaiting;
    bool fEnding = false;
    // Receives the answers on the GUI thread; gone (null) once the loader ends.
    QObject* fReceiver;
    std::unique_ptr<TSimpleThread> fThread;
};
