#pragma once

#include <QString>

#include <sys/types.h>

// The desktop's real-time broker on the system bus (the RealtimeKit service): it grants
// SCHED_FIFO to a thread of a process that may not take it itself, within the priority and
// the real-time CPU time it allows. It wants the process's RLIMIT_RTTIME set within its
// maximum, which is done here before asking (a thread that then runs that long without
// sleeping gets SIGXCPU: a render thread sleeps every period).
//
// Asks for thread iThread of this process at iPriority (lowered to the service's maximum).
// Blocks for at most iTimeoutMs: never from a render thread. Returns an empty text when
// granted, else why not (no system bus, no service, refused). oPriority gets the priority
// granted.
QString RequestRealTimeFromRealtimeKit(pid_t iThread, int iPriority, int iTimeoutMs, int& oPriority);
