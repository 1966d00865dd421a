#include "Classes/FileData/VirtualWAVFile.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/TestInstance.h"
#include "Platform/Sound/Decode/DecodeStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The header of one second of silence, written out byte by byte.
const unsigned char cSilenceOneSecondHeader[84] = {
    'R', 'F', '6', '4', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E',             // RF64
    'd', 's', '6', '4', 0x20, 0x00, 0x00, 0x00,                                 // ds64, 32 bytes
    0x5C, 0xB1, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,                             // riff size 176476
    0x10, 0xB1, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,                             // data size 176400
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                             // sample count
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                             // table length, table
    'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00,                                 // fmt, 16 bytes
    0x01, 0x00, 0x02, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x10, 0xB1, 0x02, 0x00,     // PCM, 2 ch, 44100, 176400
    0x04, 0x00, 0x10, 0x00,                                                     // align 4, 16 bits
    'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF};

std::vector<unsigned char> ReadBytes(IFileData& iData) {
    std::vector<unsigned char> bytes(std::size_t(iData.GetSize()));
    EXPECT_EQ(iData.Read(0, bytes.data(), int(bytes.size())), int(bytes.size()));
    return bytes;
}

} // namespace

TEST(VirtualWAVFile, OneSecondOfSilenceHasTheGoldenHeaderAndSilentSamples) {
    auto silence = CreateObject<TSilenceFileData>(MakeTestInstance(), 1.0);
    EXPECT_EQ(silence->GetSize(), 176484);
    EXPECT_EQ(silence->GetDownloadPosition(), 176484);
    EXPECT_FALSE(silence->IsIncomplete());
    const auto bytes = ReadBytes(*silence);
    EXPECT_EQ(std::memcmp(bytes.data(), cSilenceOneSecondHeader, 84), 0);
    EXPECT_TRUE(std::all_of(bytes.begin() + 84, bytes.end(), [](unsigned char b) { return b == 0; }));

    // A read that starts in the header and ends in the samples.
    std::vector<unsigned char> buffer(100, 0xAA);
    ASSERT_EQ(silence->Read(80, buffer.data(), 100), 100);
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4),
              (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(std::all_of(buffer.begin() + 4, buffer.end(), [](unsigned char b) { return b == 0; }));
    EXPECT_EQ(silence->Read(176484, buffer.data(), 100), 0);
    EXPECT_EQ(silence->Read(176480, buffer.data(), 100), 4);
}

TEST(VirtualWAVFile, SilenceIsAlwaysWholeFrames) {
    struct TCase {
        double Seconds;
        std::int64_t SampleBytes;
    };
    // 176,400 bytes a second; durations whose byte count is not a multiple of 4 are cut
    // down to the last whole frame.
    const TCase cases[] = {{0.0, 0},       {-1.0, 0},      {1.0 / 176400, 0}, {3.0 / 176400, 0},
                           {5.0 / 176400, 4}, {0.5, 88200}, {0.00001, 0},     {0.1234567, 21776},
                           {std::nan(""), 0}};
    auto instance = MakeTestInstance();
    for (const TCase& c : cases) {
        auto silence = CreateObject<TSilenceFileData>(instance, c.Seconds);
        EXPECT_EQ(silence->GetSize(), 84 + c.SampleBytes) << c.Seconds;
        EXPECT_EQ(silence->GetSize() % 4, 0) << c.Seconds;
        const auto& ds64 = silence->GetHeader().DataSizeChunk;
        EXPECT_EQ(ds64.dataSizeLow, std::uint32_t(c.SampleBytes)) << c.Seconds;
        EXPECT_EQ(ds64.riffSizeLow, std::uint32_t(c.SampleBytes + 76)) << c.Seconds;
    }
    auto empty = CreateObject<TSilenceFileData>(instance, 0.0);
    std::vector<char> buffer(200);
    EXPECT_EQ(empty->Read(0, buffer.data(), 200), 84);
}

TEST(VirtualWAVFile, FloatHeaderFollowsTheFormatAndTheFileReportsItselfComplete) {
    auto samples = std::make_shared<TMemoryFileData>();
    std::vector<float> frames(2 * 100, 0.25f);
    samples->Append(frames.data(), int(frames.size() * sizeof(float)));
    auto wav = CreateObject<TVirtualWAVFile>(MakeTestInstance(), 48000, 2, TSampleFormat::sfFloat, samples);
    const TWaveFormat& format = wav->GetHeader().FmtChunk.WaveFormat;
    EXPECT_EQ(format.formatType, 3);
    EXPECT_EQ(format.channelCount, 2);
    EXPECT_EQ(format.sampleRate, 48000u);
    EXPECT_EQ(format.bytesPerSecond, 384000u);
    EXPECT_EQ(format.blockAlignment, 8);
    EXPECT_EQ(format.bitsPerSample, 32);
    EXPECT_EQ(wav->GetHeader().DataSizeChunk.dataSizeLow, 800u);
    EXPECT_EQ(wav->GetSize(), 884);

    // Samples that go on arriving: the header keeps its size, the file grows.
    samples->Append(frames.data(), 80);
    EXPECT_EQ(wav->GetSize(), 964);
    EXPECT_EQ(wav->GetHeader().DataSizeChunk.dataSizeLow, 800u);
    EXPECT_FALSE(wav->IsIncomplete());
}

TEST(VirtualWAVFile, FloatSamplesDecodeBackExactlyThroughTheSoundLayer) {
    constexpr int cChannels = 2;
    constexpr int cFrames = 10000;
    std::vector<float> signal(cFrames * cChannels);
    for (int i = 0; i < cFrames; ++i) {
        signal[std::size_t(i * 2)] = float(std::sin(i * 0.01)) * 0.9f;
        signal[std::size_t(i * 2 + 1)] = float((i % 200) - 100) / 128.0f;
    }
    auto samples = std::make_shared<TMemoryFileData>();
    samples->Append(signal.data(), int(signal.size() * sizeof(float)));
    IFileDataPtr wav =
        CreateObject<TVirtualWAVFile>(MakeTestInstance(), 48000, cChannels, TSampleFormat::sfFloat, samples);

    auto stream = std::make_shared<TFileDataStream>(wav);
    TSoundFileProcs procs;
    procs.Close = [] {};
    procs.Length = [stream] { return stream->GetSize(); };
    procs.Read = [stream](void* oBuffer, int64_t iBytes) { return int64_t(stream->Read(oBuffer, int(iBytes))); };
    procs.Seek = [stream](int64_t iOffset) {
        return stream->Seek(iOffset, TSeekOrigin::soBeginning) == iOffset;
    };
    auto decoder = TDecodeStream::CreateUser(procs);
    EXPECT_EQ(decoder->Info().SampleRate, 48000);
    EXPECT_EQ(decoder->Info().Channels, cChannels);
    EXPECT_EQ(decoder->Length(), cFrames);
    std::vector<float> decoded;
    std::vector<float> block(1024 * cChannels);
    std::size_t n;
    while ((n = decoder->GetData(block.data(), 1024)) > 0)
        decoded.insert(decoded.end(), block.begin(), block.begin() + std::ptrdiff_t(n * cChannels));
    ASSERT_EQ(decoded.size(), signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        ASSERT_EQ(decoded[i], signal[i]) << "sample " << i;
}
