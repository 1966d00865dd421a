#pragma once

#include <QString>

#include <sys/types.h>

// How the render thread of a real-time output is scheduled. Render threads ask for real-time
// scheduling (SCHED_FIFO at a moderate priority, as the clients of a JACK server run), within
// the process's RLIMIT_RTPRIO where it has no privilege for more; where even that is refused
// they take the strongest nice value that RLIMIT_NICE allows. A thread that already runs with a
// real-time policy (JACK's own process thread) keeps it.
struct TRenderScheduling {
    // The priority asked for.
    static constexpr int cPriority = 8;

    bool RealTime = false; // SCHED_FIFO or SCHED_RR at Priority
    int Priority = 0;
    int Nice = 0;  // otherwise: the thread's nice value
    int Error = 0; // and why real-time scheduling was refused (an errno value)
    QString Broker;   // and why the real-time broker did not grant it, once asked
    pid_t Thread = 0; // the thread's id

    // For the calling thread. System calls only: a render callback may make it.
    static TRenderScheduling PromoteCurrentThread() noexcept;
    QString Describe() const;
};
