/*
 * Checks the adapters that let a sound decoder read from the program's own data: StreamFileProcs
 * turns a byte stream into read, seek, length and close procedures, and StreamDataProc turns a
 * source of samples into a procedure that fills floats. A WAV file built in memory, whose samples
 * tell their frame number, goes through a whole decoder and through the bare procedures. Small
 * test streams underneath record the seeks, throw on access or run out of bytes, so the tests see
 * both what is asked of a stream and how its failures come back.
 */
#include "modules/BassAudio/Files/BassFileProcs.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Object/Exceptions.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Sinks/WavHeader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A stream over other data that notes where it was asked to seek.
class TRecordingStream final : public IStream {
public:
    explicit TRecordingStream(IStreamPtr iStream) : fStream(std::move(iStream)) {}
    void Lock() override { fStream->Lock(); }
    void Unlock() override { fStream->Unlock(); }
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override {
        // The offset is kept without its origin, so the test that reads the list takes the entries
        // as positions from the start of the file.
        fSeeks.push_back(iOffset);
        return fStream->Seek(iOffset, iOrigin);
    }
    int Read(void* iBuffer, int iCount) override { return fStream->Read(iBuffer, iCount); }
    std::int64_t GetSize() override { return fStream->GetSize(); }
    std::vector<std::int64_t> fSeeks;

private:
    IStreamPtr fStream;
};

// The data of a download that broke off: every access fails.
class TFailingStream final : public IStream {
public:
    void Lock() override {}
    void Unlock() override {}
    std::int64_t Seek(std::int64_t, TSeekOrigin) override {
        throw Exception(QStringLiteral("download failed"));
    }
    int Read(void*, int) override { throw Exception(QStringLiteral("download failed")); }
    std::int64_t GetSize() override { throw Exception(QStringLiteral("download failed")); }
};

constexpr int cFrames = 20000;
constexpr int cHeaderBytes = 44;

// A 16-bit stereo WAV file in memory whose frame n holds n and -n (modulo 30000).
IFileDataPtr WavFileData() {
    std::vector<int16_t> samples;
    // With 20000 frames the modulo never takes effect; it keeps the values within 16 bits should
    // cFrames grow past 32767.
    for (int n = 0; n < cFrames; ++n) {
        samples.push_back(int16_t(n % 30000));
        samples.push_back(int16_t(-(n % 30000)));
    }
    const int dataBytes = int(samples.size() * sizeof(int16_t));
    auto data = std::make_shared<TMemoryFileData>();
    const QByteArray header = TWavHeader::Build(false, 2, 44100, uint64_t(dataBytes));
    // A fatal ASSERT cannot stand here, as it needs a function that returns void. The tests count
    // on the 44 bytes for their file offsets.
    EXPECT_EQ(header.size(), cHeaderBytes);
    data->Append(header.constData(), int(header.size()));
    data->Append(samples.data(), dataBytes);
    return data;
}

TEST(BassFileProcs, ADecoderReadsFileDataAndAByteSeekLandsOnAFrame) {
    auto stream = std::make_shared<TRecordingStream>(std::make_shared<TFileDataStream>(WavFileData()));
    const TDecodeStreamPtr decoder = TDecodeStream::CreateUser(StreamFileProcs(stream));
    EXPECT_EQ(decoder->Length(), cFrames);

    // A byte position in the middle of frame 1234 of the decoded floats.
    const uint64_t bytes = 1234 * uint64_t(decoder->FrameBytes()) + 5;
    // The division must round down: with 8 bytes to a stereo float frame, byte 1234 * 8 + 5 = 9877
    // still belongs to frame 1234.
    const uint64_t frame = decoder->BytesToFrames(bytes);
    EXPECT_EQ(frame, 1234u);
    // Drops the seeks made while the decoder was opened, which may go anywhere in the header; the
    // check below is about those for the new position.
    stream->fSeeks.clear();
    decoder->SetPosition(frame);
    float samples[4];
    ASSERT_EQ(decoder->GetData(samples, 2), 2u);
    EXPECT_EQ(samples[0], FromPcm16(1234));
    EXPECT_EQ(samples[1], FromPcm16(-1234));
    EXPECT_EQ(samples[2], FromPcm16(1235));
    ASSERT_FALSE(stream->fSeeks.empty()) << "the decoder seeks through the procedures";
    // A frame of the file is two 16-bit samples, 4 bytes, counted from the end of the header:
    // frame 1234 starts at 44 + 4936 = 4980.
    for (std::int64_t offset : stream->fSeeks)
        EXPECT_EQ((offset - cHeaderBytes) % 4, 0)
            << "a seek to byte " << offset << " splits a frame of the file";
}

TEST(BassFileProcs, TheProceduresAnswerFromTheStream) {
    const IFileDataPtr data = WavFileData();
    const TSoundFileProcs procs = StreamFileProcs(std::make_shared<TFileDataStream>(data));
    const std::int64_t size = cHeaderBytes + cFrames * 4;
    EXPECT_EQ(procs.Length(), size);
    EXPECT_TRUE(procs.Seek(cHeaderBytes + 8));
    int16_t frame[2];
    EXPECT_EQ(procs.Read(frame, 4), 4);
    // Eight bytes past the header are two frames, so the read starts at frame 2, whose left sample
    // is 2.
    EXPECT_EQ(frame[0], 2);
    EXPECT_FALSE(procs.Seek(size + 1)) << "the stream stops at its end";
    // The refused seek has still moved the stream. From byte 56, where the last read ended, 4
    // bytes would come back; 0 means it now stands at the end.
    EXPECT_EQ(procs.Read(frame, 4), 0);
    procs.Close();
    EXPECT_TRUE(procs.Seek(0)) << "closing leaves the stream to its owner";
}

TEST(BassFileProcs, AFailureOfTheDataIsAnErrorOfTheProceduresNotAnException) {
    const TSoundFileProcs procs = StreamFileProcs(std::make_shared<TFailingStream>());
    char buffer[16];
    // A failure is -1, which keeps it apart from the 0 of a read at the end.
    EXPECT_EQ(procs.Read(buffer, 16), -1);
    EXPECT_FALSE(procs.Seek(0));
    EXPECT_EQ(procs.Length(), -1);
    // Opening a decoder does throw, but the sound error of the decoder and not the exception of
    // the stream.
    EXPECT_THROW(TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFailingStream>())), ESoundError);
}

// Stream data with a fixed supply of bytes.
class TFakeStreamData final : public IBassStreamData {
public:
    TFakeStreamData(TSampleFormat iFormat, const void* iData, size_t iBytes)
        : fFormat(iFormat), fData(static_cast<const char*>(iData), static_cast<const char*>(iData) + iBytes) {
    }
    void AddObserver(TMessageHandle) override {}
    void RemoveObserver(TMessageHandle) override {}
    TObjectID GetObjectID() const override { return 1; }
    int GetSamplerate() override { return 44100; }
    int GetChannelCount() override { return 2; }
    TSampleFormat GetSampleFormat() override { return fFormat; }
    // Says 0 even while bytes are left, so the procedure under test has to go by what GetData
    // delivers.
    std::uint32_t GetDataAvailable() override { return 0; }
    std::uint32_t GetData(void* iBuffer, std::uint32_t iCount) override {
        // fRead never passes the size, so the subtraction cannot wrap; once all is read, the count
        // is 0.
        const size_t n = std::min<size_t>(iCount, fData.size() - fRead);
        std::memcpy(iBuffer, fData.data() + fRead, n);
        fRead += n;
        return std::uint32_t(n);
    }
    bool HasDynamicTitle() override { return false; }
    QString GetDynamicTitle() override { return {}; }
    void ResetTimeout() override {}

private:
    TSampleFormat fFormat;
    std::vector<char> fData;
    size_t fRead = 0;
};

TEST(BassFileProcs, TheStreamProcedurePullsStreamDataAsFloats) {
    // 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1.0, while 32767
    // stays just below 1.
    const int16_t pcm[] = {16384, -8192, 32767, -32768, 1, 2};
    const float floats[] = {0.1f, -0.2f, 0.3f, -0.4f};
    struct TCase {
        TSampleFormat Format;
        const void* Data;
        size_t Bytes;
        std::vector<float> Expected;
    };
    // Whole frames only: the 16-bit data ends in the middle of its third frame.
    for (const TCase& c :
         {TCase{TSampleFormat::sf16bit, pcm, 5 * sizeof(int16_t), {0.5f, -0.25f, 32767.0f / 32768, -1.0f}},
          TCase{TSampleFormat::sfFloat, floats, sizeof(floats), {0.1f, -0.2f, 0.3f, -0.4f}}}) {
        auto data = std::make_shared<TFakeStreamData>(c.Format, c.Data, c.Bytes);
        TStreamProc proc = StreamDataProc(data);
        std::vector<float> buffer(8, 7.0f);
        bool ended = false;
        // Four frames are asked for and two come: 10 bytes of 16-bit stereo hold two frames of 4
        // bytes and half a third, 16 bytes of floats hold two frames of 8.
        ASSERT_EQ(proc(buffer.data(), 4, ended), 2u);
        // Running short is not the end of the stream: more data may arrive later.
        EXPECT_FALSE(ended);
        EXPECT_EQ(std::vector<float>(buffer.begin(), buffer.begin() + 4), c.Expected);
    }
}

} // namespace
