/*
 * Serves TagLib's reads from an item's file data. One position is shared by the methods: seek sets
 * it and readBlock advances it by what it delivered.
 */
#include "modules/BassAudio/Files/TagLibFileDataStream.h"

#include <algorithm>

TTagLibFileDataStream::TTagLibFileDataStream(IFileDataPtr iData, const QString& iName)
    : fData(std::move(iData)), fName(iName.toLocal8Bit()) {}

TagLib::ByteVector TTagLibFileDataStream::readBlock(unsigned long iLength) {
    const std::int64_t size = fData->GetSize();
    // Near the end the request shrinks to what is left: of 1000 bytes, 200 asked at 900 give 100,
    // and a position past the end gives 0.
    const std::int64_t count = std::clamp<std::int64_t>(size - fPosition, 0, std::int64_t(iLength));
    // A download still under way has the bytes once they have come.
    fData->WaitForPosition(fPosition + count);
    TagLib::ByteVector block(static_cast<unsigned int>(count), 0);
    int done = 0;
    while (done < count) {
        const int got = fData->Read(fPosition + done, block.data() + done, int(count - done));
        if (got <= 0)
            break;
        done += got;
    }
    // After a short read the block keeps only the bytes that came, not the zeros it was filled
    // with.
    block.resize(static_cast<unsigned int>(done));
    fPosition += done;
    return block;
}

void TTagLibFileDataStream::seek(long iOffset, Position iPosition) {
    const std::int64_t base = iPosition == Beginning ? 0
                              : iPosition == Current ? fPosition
                                                     : fData->GetSize();
    fPosition = std::max<std::int64_t>(0, base + iOffset);
}
