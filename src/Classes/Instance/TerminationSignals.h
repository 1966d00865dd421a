#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

// What stops a program that nobody is looking at: SIGTERM (a service manager's stop, a
// shutdown of the machine), SIGINT (Ctrl+C in its terminal) and SIGHUP (its terminal gone).
// Each arrives as a call of iOnSignal on the thread that made this object, from its event
// loop, where the program can close as the operator would: the handler itself only writes
// the signal's number into a pipe that the loop watches. A second signal while the first is
// being handled ends the process at once, for a shutdown that hangs. One object at a time in
// a process; at its end the handlers before it return.
class TTerminationSignals {
public:
    explicit TTerminationSignals(std::function<void(int iSignal)> iOnSignal);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // "SIGTERM", "SIGINT", "SIGHUP"; the number for any other.
    static QString SignalName(int iSignal);

private:
    void Received();

    std::function<void(int)> fOnSignal;
    int fReadEnd = -1;
    int fWriteEnd = -1;
    std::unique_ptr<QSocketNotifier> fNotifier;
    struct TSavedHandlers;
    std::unique_ptr<TSavedHandlers> fSaved;
};
