/*
 * Gives decoders a sequential view of random-access file data by keeping a position under the
 * stream's own mutex.
 */
#include "Classes/FileData/FileData.h"

#include "Classes/Object/Exceptions.h"

#include <algorithm>

TFileDataStream::TFileDataStream(IFileDataPtr iStreamData) : fStreamData(std::move(iStreamData)) {
    Check(fStreamData != nullptr, "A file data stream needs file data");
}

std::int64_t TFileDataStream::Seek(std::int64_t iOffset, TSeekOrigin iOrigin) {
    TMutexLocker lock(*fMutex);
    std::int64_t position = iOffset;
    if (iOrigin == TSeekOrigin::soCurrent)
        position = fPosition + iOffset;
    else if (iOrigin == TSeekOrigin::soEnd)
        position = fStreamData->GetSize() + iOffset;
    const std::int64_t size = fStreamData->GetSize();
    // With 100 bytes of data and position 90, moving by 20 gives 110 and ends at 100; moving by
    // -95 ends at 0.
    position = std::max<std::int64_t>(position, 0);
    if (size >= 0)
        position = std::min(position, size);
    fPosition = position;
    return fPosition;
}

int TFileDataStream::Read(void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    if (iCount <= 0)
        return 0;
    fStreamData->WaitForPosition(fPosition + iCount);
    const int count = fStreamData->Read(fPosition, iBuffer, iCount);
    // Near the end fewer bytes may come back than asked for, so the position advances by what was
    // really copied.
    if (count > 0)
        fPosition += count;
    return count;
}
