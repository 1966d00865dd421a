#pragma once

#include <cstdint>
#include <functional>

// User file procedures: how data that the program holds itself (files being downloaded,
// database blobs) reaches the decoders. All four run on the stream's decoder thread.
struct TSoundFileProcs {
    std::function<void()> Close;                              // the stream is done with the data
    std::function<int64_t()> Length;                          // total bytes, or -1 when unknown
    std::function<int64_t(void* oBuffer, int64_t iBytes)> Read; // bytes read; 0 at the end, < 0 on error
    std::function<bool(int64_t iOffset)> Seek;                // to iOffset from the start; false when impossible
};
