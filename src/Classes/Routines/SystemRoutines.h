#pragma once

#include <QString>

#include <cstdint>

// Atomic increment and decrement of a 32-bit integer; both return the new value.
std::int32_t InterlockedIncrementValue(std::int32_t& ioValue);
std::int32_t InterlockedDecrementValue(std::int32_t& ioValue);

// The calling thread's identifier as the system numbers threads.
std::uint32_t GetCurrentThreadIdValue();

// The computer's network name (the host name); empty when it cannot be read.
QString GetComputerNameStr();

// Milliseconds since the system started, suspended time included. The clock is 64 bits
// wide here, so it never wraps.
std::uint64_t GetTickCount64Fallback();

// The process priority classes, by index: 0 realtime, 1 high, 2 above normal, 3 normal,
// 4 below normal, 5 idle. They are the nice values -20, -10, -5, 0, 5 and 19 of every
// thread of the process (realtime is the strongest nice value, not a real-time
// scheduling policy, which could starve the machine).
// The index of the process's class; 3 when its nice value is none of the table's.
int GetProcessPriorityIndex();
// Sets the process to the class and moves every other thread with it, so that each keeps
// its priority relative to the class; ERangeError outside 0..5. A class that the process
// may not take (a higher one without the privilege) leaves every thread as it was.
void SetProcessPriorityIndex(int iIndex);

// The total physical memory in bytes.
std::uint64_t GetTotalPhysicalMemory();

// No child process may inherit a socket or a file of the program: a descriptor that a
// library opens without close-on-exec is marked so here.
void SetCloseOnExec(int iDescriptor);
// For a child process between its fork and its exec (async-signal-safe): every descriptor
// above the standard streams is closed by the exec, whoever opened it.
void CloseDescriptorsOnExec();
