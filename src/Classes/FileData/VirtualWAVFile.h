#pragma once

#include "Classes/Audio/SampleFormat.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <cstdint>

// The 84-byte RF64 header of a virtual WAV file. The 32-bit sizes of the RF64 and data
// chunks are always 0xFFFFFFFF; the real sizes are in the ds64 chunk, whose table is a
// single zero word after a table length of 0 (32 bytes in all).
#pragma pack(push, 1)
struct TRiffChunk {
    char chunkID[4];
    std::uint32_t chunkSize;
    char riffType[4];
};
struct TDataSize64Chunk {
    char chunkID[4];
    std::uint32_t chunkSize;
    std::uint32_t riffSizeLow;
    std::uint32_t riffSizeHigh;
    std::uint32_t dataSizeLow;
    std::uint32_t dataSizeHigh;
    std::uint32_t sampleCountLow;
    std::uint32_t sampleCountHigh;
    std::uint32_t tableLength;
    std::uint32_t table;
};
struct TWaveFormat {
    std::uint16_t formatType;
    std::uint16_t channelCount;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t blockAlignment;
    std::uint16_t bitsPerSample;
};
struct TFmtChunk {
    char chunkID[4];
    std::uint32_t chunkSize;
    TWaveFormat WaveFormat;
};
struct TDataChunk {
    char chunkID[4];
    std::uint32_t chunkSize;
};
struct TVirtualWAVHeader64 {
    TRiffChunk RF64Chunk;
    TDataSize64Chunk DataSizeChunk;
    TFmtChunk FmtChunk;
    TDataChunk DataChunk;
};
#pragma pack(pop)
static_assert(sizeof(TVirtualWAVHeader64) == 84);

// File data that presents raw samples as a WAV file, nothing written to disk: a
// synthesised header, built once from the sample data's size at creation, in front of
// the samples. The header keeps that size while sample data that still grows goes on
// growing; GetSize follows the samples.
class TBaseVirtualWAVFile : public TUpdateObject, public IFileData {
    ONDALIS_OBJECT(TBaseVirtualWAVFile, TUpdateObject)
public:
    static constexpr int cHeaderSize = int(sizeof(TVirtualWAVHeader64));

    TBaseVirtualWAVFile(IInstanceDataPtr iInstance, int iSampleRate, int iChannelCount,
                        TSampleFormat iSampleFormat);

    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override { return GetSize(); }
    // The file is complete whatever its sample data reports.
    void WaitForPosition(std::int64_t) override {}
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override;
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }

    const TVirtualWAVHeader64& GetHeader() const { return fHeader64; }

protected:
    void AfterConstruction() override;
    virtual std::int64_t GetSampleDataSize() = 0;
    // Copies up to iCount sample bytes from iOffset (counted from the first sample).
    virtual int ReadSampleData(void* iBuffer, int iCount, std::int64_t iOffset) = 0;

    int fSampleRate;
    int fChannelCount;
    TSampleFormat fSampleFormat;
    TVirtualWAVHeader64 fHeader64{};
    int fHeaderSize = cHeaderSize;
    const void* fHeaderData = &fHeader64;

private:
    void BuildHeader();
};

// A virtual WAV file over sample data held by other file data.
class TVirtualWAVFile : public TBaseVirtualWAVFile {
    ONDALIS_OBJECT(TVirtualWAVFile, TBaseVirtualWAVFile)
public:
    TVirtualWAVFile(IInstanceDataPtr iInstance, int iSampleRate, int iChannelCount, TSampleFormat iSampleFormat,
                    IFileDataPtr iSampleData);

protected:
    std::int64_t GetSampleDataSize() override { return fSampleData->GetSize(); }
    int ReadSampleData(void* iBuffer, int iCount, std::int64_t iOffset) override {
        return fSampleData->Read(iOffset, iBuffer, iCount);
    }

private:
    IFileDataPtr fSampleData;
};

// Silence of a given duration as a 16-bit stereo 44.1 kHz WAV file, without storing a
// sample. The sample bytes are the duration times 176,400, cut down to whole frames.
class TSilenceFileData : public TBaseVirtualWAVFile {
    ONDALIS_OBJECT(TSilenceFileData, TBaseVirtualWAVFile)
public:
    TSilenceFileData(IInstanceDataPtr iInstance, TTimeValue iDuration);

protected:
    std::int64_t GetSampleDataSize() override { return fSampleDataSize; }
    int ReadSampleData(void* iBuffer, int iCount, std::int64_t iOffset) override;

private:
    TTimeValue fDuration;
    std::int64_t fSampleDataSize;
};
