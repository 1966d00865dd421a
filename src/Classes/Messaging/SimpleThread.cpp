#include "Classes/Messaging/SimpleThread.h"

#include "Classes/Logging/DebugTrace.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void ApplyThreadName(const QString& iName) {
    if (iName.isEmpty())
        return;
    // The kernel keeps 15 bytes of a thread name.
    QByteArray name = iName.toUtf8().left(15);
    pthread_setname_np(pthread_self(), name.constData());
}

// Linux schedules normal threads by their nice value, one per thread. A thread's priority
// is its distance to the process's priority class (the main thread's nice value), so that
// a change of the class moves every thread alike. Raising a thread above its creator
// needs privileges, so a refusal leaves it where it is.
//
// One step below normal, the step of the threads that carry the system's messages (the
// dispatcher's default and the message queues), is nice +1. The kernel's fair scheduler ties
// how soon a woken thread runs to its weight, and a thread carries the time it has just used
// into its next wake-up: at +5, a dispatch thread that had handled a cart's start waited up to
// a period behind busy threads before it handled the next command. At +1 it still takes four
// fifths of a normal thread's share where they contend.
//
// The top step is for a thread that must run as soon as it is woken whatever keeps the cores
// busy (the dispatcher, when a station sets it so that a remote's command fires a cart within
// a period or two). Nice values weigh a thread's share, and with it how soon it runs: even at
// -20 a woken thread can wait several milliseconds behind busy ones. It takes the lowest
// real-time priority, 1, below the render threads' 8, where the process may (its privilege or
// RLIMIT_RTPRIO); else the nice value.
void ApplyThreadPriority(TThreadPriority iPriority) {
    static constexpr int cNiceAboveProcess[] = {19, 10, 1, 0, -5, -10, -15};
    const int step = static_cast<int>(iPriority);
    if (step < 0 || step > 6)
        return;
    if (iPriority == TThreadPriority::tpTimeCritical) {
        sched_param param{};
        param.sched_priority = 1;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
            return;
    }
    errno = 0;
    const int process = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (process == -1 && errno != 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()),
                std::clamp(process + cNiceAboveProcess[step], -20, 19));
}

} // namespace

std::uint32_t CurrentThreadID() {
    return static_cast<std::uint32_t>(gettid());
}

TSimpleThread::TSimpleThread(bool iCreateSuspended, TThreadProc iProc, QString iName,
                             TThreadPriority iPriority)
    : fState(std::make_shared<TState>()) {
    fState->fProc = std::move(iProc);
    fState->fName = std::move(iName);
    fState->fPriority = iPriority;
    if (!iCreateSuspended)
        Start();
}

TSimpleThread::~TSimpleThread() {
    TerminateAndWait();
}

void TSimpleThread::TerminateAndWait() {
    Terminate();
    if (!fThread.joinable())
        return;
    if (IsCurrentThread())
        fThread.detach();
    else
        fThread.join();
}

void TSimpleThread::SetName(const QString& iName) {
    fState->fName = iName;
}

void TSimpleThread::SetPriority(TThreadPriority iPriority) {
    fState->fPriority = iPriority;
}

void TSimpleThread::Start() {
    if (fThread.joinable())
        return;
    // Qt's logging set-up, left to the first trace line of a thread, lost a few of its objects
    // now and then when that line came from a thread of ours; here it is made once, by the
    // thread that starts them.
    (void)lcOndalisTrace();
    fThread = std::thread([state = fState] {
        state->fThreadID.store(CurrentThreadID());
        ApplyThreadName(state->fName);
        ApplyThreadPriority(state->fPriority);
        if (state->fProc)
            state->fProc();
    });
}

void TSimpleThread::Terminate() {
    {
        std::lock_guard lock(fState->fLock);
        fState->fTerminated.store(true);
        fState->fEvent = true;
    }
    fState->fWake.notify_all();
}

bool TSimpleThread::Terminated() const {
    return fState->fTerminated.load();
}

void TSimpleThread::WaitForEvent(std::uint32_t iTimeout) {
    std::unique_lock lock(fState->fLock);
    if (fState->fTerminated.load())
        return;
    fState->fWake.wait_for(lock, std::chrono::milliseconds(iTimeout), [this] { return fState->fEvent; });
    fState->fEvent = false;
}

void TSimpleThread::SignalEvent() {
    {
        std::lock_guard lock(fState->fLock);
        fState->fEvent = true;
    }
    fState->fWake.notify_all();
}

std::uint32_t TSimpleThread::GetThreadID() const {
    return fState->fThreadID.load();
}

bool TSimpleThread::IsCurrentThread() const {
    return fThread.get_id() == std::this_thread::get_id();
}
