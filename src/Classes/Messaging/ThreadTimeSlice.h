#pragma once

#include <sys/types.h>

#include <chrono>

// Asks the kernel for time slices of iSlice for the calling thread, keeping its policy and
// nice value. Normal threads only; kernels before 6.12 have no such setting. The result
// says whether the kernel took it.
bool RequestThreadTimeSlice(std::chrono::nanoseconds iSlice);

// The time slice the kernel gives thread iThread of this system (0: the calling one): zero
// for a real-time thread, and where the kernel has no such setting.
std::chrono::nanoseconds ThreadTimeSlice(pid_t iThread);
