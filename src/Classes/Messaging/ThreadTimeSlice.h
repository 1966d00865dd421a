#pragma once

#include <chrono>

// Asks the kernel for time slices of iSlice for the calling thread, keeping its policy and
// nice value. Normal threads only; kernels before 6.12 have no such setting. The result
// says whether the kernel took it.
bool RequestThreadTimeSlice(std::chrono::nanoseconds iSlice);
