/*
 * Stores appended bytes in a list of equally sized chunks and reads them back by offset. Append
 * fills the last chunk before adding another, so each chunk but the last is full and an offset
 * maps to its chunk by plain division. One mutex guards the list and fSize together.
 */
#include "Classes/FileData/MemoryFileData.h"

#include <algorithm>
#include <cstring>

std::int64_t TMemoryFileData::GetSize() {
    TMutexLocker lock(*fMutex);
    return fSize;
}

int TMemoryFileData::GetChunkCount() {
    TMutexLocker lock(*fMutex);
    return int(fChunks.size());
}

int TMemoryFileData::Append(const void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    const char* source = static_cast<const char*>(iBuffer);
    std::int64_t remaining = std::max(iCount, 0);
    while (remaining > 0) {
        // True when there is no chunk yet (0 == 0) or the last one is full. The new memory stays
        // uninitialised, since Read stops at fSize.
        if (std::int64_t(fChunks.size()) * cChunkSize == fSize)
            fChunks.push_back(std::make_unique_for_overwrite<char[]>(cChunkSize));
        const std::int64_t inChunk = fSize % cChunkSize;
        // With fSize at 1,048,570, appending 10 bytes puts 6 into this chunk and 4 into the next.
        const std::int64_t count = std::min(remaining, cChunkSize - inChunk);
        std::memcpy(fChunks.back().get() + inChunk, source, std::size_t(count));
        source += count;
        fSize += count;
        remaining -= count;
    }
    return std::max(iCount, 0);
}

int TMemoryFileData::Read(std::int64_t iOffset, void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    if (iOffset < 0 || iOffset >= fSize || iCount <= 0)
        return 0;
    std::int64_t remaining = std::min<std::int64_t>(iCount, fSize - iOffset);
    char* target = static_cast<char*>(iBuffer);
    int total = 0;
    while (remaining > 0) {
        const std::int64_t chunk = iOffset / cChunkSize;
        const std::int64_t inChunk = iOffset % cChunkSize;
        const std::int64_t count = std::min(remaining, cChunkSize - inChunk);
        std::memcpy(target, fChunks[std::size_t(chunk)].get() + inChunk, std::size_t(count));
        target += count;
        iOffset += count;
        remaining -= count;
        total += int(count);
    }
    return total;
}
