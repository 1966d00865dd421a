/*
 * Presents raw samples as an RF64 WAV file by putting a header built in memory in front of them.
 * AfterConstruction builds the header once from the descendant's sample size; Read then serves the
 * first 84 bytes from it and passes the rest to ReadSampleData, with the offset counted from the
 * first sample. Descendants supply only the size and the samples, either from other file data or
 * as generated silence.
 */
#include "Classes/FileData/VirtualWAVFile.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copies exactly four characters and no terminating zero, so iText must have at least four.
void SetID(char (&oID)[4], const char* iText) {
    std::memcpy(oID, iText, 4);
}

std::uint32_t LE32(std::uint64_t iValue) {
    return qToLittleEndian(std::uint32_t(iValue));
}

std::uint16_t LE16(unsigned iValue) {
    return qToLittleEndian(std::uint16_t(iValue));
}

} // namespace

TBaseVirtualWAVFile::TBaseVirtualWAVFile(IInstanceDataPtr iInstance, int iSampleRate, int iChannelCount,
                                         TSampleFormat iSampleFormat)
    : TUpdateObject(std::move(iInstance)), fSampleRate(iSampleRate), fChannelCount(iChannelCount),
      fSampleFormat(iSampleFormat) {}

void TBaseVirtualWAVFile::AfterConstruction() {
    inherited::AfterConstruction();
    // The sample data size is a virtual of the descendants, known only once they are built.
    BuildHeader();
}

void TBaseVirtualWAVFile::BuildHeader() {
    TUpdateLocker lock(*this);
    const std::uint64_t dataSize = std::uint64_t(std::max<std::int64_t>(GetSampleDataSize(), 0));
    // The RIFF size leaves out the first 8 bytes (chunk ID and size) of the 84-byte header: 4 for
    // "WAVE", 40 for ds64, 24 for fmt and 8 for the data chunk's head make 76.
    const std::uint64_t riffSize = dataSize + 76;
    const unsigned bytesPerSample = fSampleFormat == TSampleFormat::sfFloat ? 4 : 2;

    TVirtualWAVHeader64& h = fHeader64;
    SetID(h.RF64Chunk.chunkID, "RF64");
    h.RF64Chunk.chunkSize = LE32(0xFFFFFFFF);
    SetID(h.RF64Chunk.riffType, "WAVE");

    SetID(h.DataSizeChunk.chunkID, "ds64");
    h.DataSizeChunk.chunkSize = LE32(32);
    h.DataSizeChunk.riffSizeLow = LE32(riffSize & 0xFFFFFFFF);
    h.DataSizeChunk.riffSizeHigh = LE32(riffSize >> 32);
    // The size is split into two 32-bit halves: 5,000,000,000 bytes give a low word of 705,032,704
    // and a high word of 1.
    h.DataSizeChunk.dataSizeLow = LE32(dataSize & 0xFFFFFFFF);
    h.DataSizeChunk.dataSizeHigh = LE32(dataSize >> 32);
    h.DataSizeChunk.sampleCountLow = 0;
    h.DataSizeChunk.sampleCountHigh = 0;
    h.DataSizeChunk.tableLength = 0;
    h.DataSizeChunk.table = 0;

    SetID(h.FmtChunk.chunkID, "fmt ");
    h.FmtChunk.chunkSize = LE32(16);
    TWaveFormat& f = h.FmtChunk.WaveFormat;
    // In the WAV format 3 marks floating-point samples and 1 integer PCM.
    f.formatType = LE16(fSampleFormat == TSampleFormat::sfFloat ? 3 : 1);
    f.channelCount = LE16(unsigned(fChannelCount));
    f.sampleRate = LE32(std::uint32_t(fSampleRate));
    // For 44,100 Hz, 2 channels and 2 bytes per sample this is 176,400, with a block alignment of
    // 4.
    f.bytesPerSecond = LE32(std::uint64_t(fSampleRate) * std::uint64_t(fChannelCount) * bytesPerSample);
    f.blockAlignment = LE16(unsigned(fChannelCount) * bytesPerSample);
    f.bitsPerSample = LE16(bytesPerSample * 8);

    SetID(h.DataChunk.chunkID, "data");
    h.DataChunk.chunkSize = LE32(0xFFFFFFFF);
}

std::int64_t TBaseVirtualWAVFile::GetSize() {
    TReadLocker lock(*this);
    return GetSampleDataSize() + fHeaderSize;
}

int TBaseVirtualWAVFile::Read(std::int64_t iOffset, void* iBuffer, int iCount) {
    TUpdateLocker lock(*this);
    if (iOffset < 0 || iCount <= 0)
        return 0;
    char* target = static_cast<char*>(iBuffer);
    int result = 0;
    // A read may straddle the border: 10 bytes from offset 80 take 4 from the header, then 6 from
    // sample offset 0.
    if (iOffset < fHeaderSize) {
        const int count = std::min<int>(iCount, int(fHeaderSize - iOffset));
        std::memcpy(target, static_cast<const char*>(fHeaderData) + iOffset, std::size_t(count));
        iOffset += count;
        target += count;
        iCount -= count;
        result += count;
    }
    if (iCount > 0)
        result += std::max(ReadSampleData(target, iCount, iOffset - fHeaderSize), 0);
    return result;
}

TVirtualWAVFile::TVirtualWAVFile(IInstanceDataPtr iInstance, int iSampleRate, int iChannelCount,
                                 TSampleFormat iSampleFormat, IFileDataPtr iSampleData)
    : TBaseVirtualWAVFile(std::move(iInstance), iSampleRate, iChannelCount, iSampleFormat),
      fSampleData(std::move(iSampleData)) {
    Check(fSampleData != nullptr, "A virtual WAV file needs sample data");
}

namespace {
constexpr std::int64_t cSilenceBytesPerSecond = std::int64_t{44100} * 2 * 2;
constexpr std::int64_t cSilenceFrameBytes = std::int64_t{2} * 2;
} // namespace

TSilenceFileData::TSilenceFileData(IInstanceDataPtr iInstance, TTimeValue iDuration)
    : TBaseVirtualWAVFile(std::move(iInstance), 44100, 2, TSampleFormat::sf16bit), fDuration(iDuration) {
    // A partial frame at the end would leave the decoder with half a sample pair.
    const double seconds = iDuration > 0 ? iDuration : 0.0; // also for NaN
    // The cap keeps the conversion to a 64-bit integer in range for huge or infinite durations,
    // and lies below 2^53, where a double still holds whole numbers exactly.
    const double bytes = std::min(std::trunc(seconds * double(cSilenceBytesPerSecond)), 9.0e15);
    // 0.0001 s gives 17.64 bytes, truncated to 17 and cut to 16, which is four whole frames.
    fSampleDataSize = std::int64_t(bytes) / cSilenceFrameBytes * cSilenceFrameBytes;
}

int TSilenceFileData::ReadSampleData(void* iBuffer, int iCount, std::int64_t iOffset) {
    // The whole requested range is cleared, even where the count returned is smaller because the
    // silence ends earlier.
    std::memset(iBuffer, 0, std::size_t(std::max(iCount, 0)));
    if (iOffset < 0 || iOffset >= fSampleDataSize)
        return 0;
    return int(std::min<std::int64_t>(iCount, fSampleDataSize - iOffset));
}
