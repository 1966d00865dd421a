/*
 * Tests file data that is appended to and read back by position, held either in memory chunks or
 * in a stream, and the seekable stream laid over it. Known byte patterns are written, then read at
 * chunk borders, at the end and beyond it. Reads are expected to return the number of bytes
 * available, down to 0, instead of failing.
 */
#include "Classes/FileData/FileData.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/FileData/StreamFileData.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Repeats every 251 bytes, which does not divide the chunk size: offset 0 holds 0 and offset
// 1048576 holds 39, so bytes taken from the wrong chunk are noticed.
std::vector<char> Pattern(std::size_t iCount, int iSeed = 0) {
    std::vector<char> bytes(iCount);
    for (std::size_t i = 0; i < iCount; ++i)
        bytes[i] = char((i * 7 + std::size_t(iSeed)) % 251);
    return bytes;
}

} // namespace

TEST(MemoryFileData, GrowsInWholeMebibyteChunksAndReadsAcrossTheirBorder) {
    auto data = std::make_shared<TMemoryFileData>();
    const auto bytes = Pattern(1048576 + 10);
    // Appends of odd sizes so that chunk borders fall inside an append.
    std::size_t written = 0;
    while (written < 1048576) {
        // Ten appends of 99991 bytes and a last one of 48666 fill the first chunk exactly, so the
        // count is still 1 and the next append has to open the second chunk.
        const int count = int(std::min<std::size_t>(99991, 1048576 - written));
        ASSERT_EQ(data->Append(bytes.data() + written, count), count);
        written += std::size_t(count);
    }
    EXPECT_EQ(data->GetSize(), 1048576);
    EXPECT_EQ(data->GetChunkCount(), 1);
    ASSERT_EQ(data->Append(bytes.data() + written, 10), 10);
    EXPECT_EQ(data->GetChunkCount(), 2);
    EXPECT_EQ(data->GetSize(), 1048586);
    EXPECT_EQ(data->GetDownloadPosition(), 1048586);
    EXPECT_FALSE(data->IsIncomplete());

    std::vector<char> buffer(100, 0);
    ASSERT_EQ(data->Read(1048576 - 50, buffer.data(), 100), 60); // cut at the end
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 60, bytes.begin() + (1048576 - 50)));
    // Takes 20 bytes from the first chunk and 5 from the second in one call.
    ASSERT_EQ(data->Read(1048576 - 20, buffer.data(), 25), 25);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 25, bytes.begin() + (1048576 - 20)));
}

TEST(MemoryFileData, ReadsAtOrPastTheEndReturnNothing) {
    auto data = std::make_shared<TMemoryFileData>();
    char byte = 0;
    EXPECT_EQ(data->Read(0, &byte, 1), 0);
    const auto bytes = Pattern(1000);
    data->Append(bytes.data(), 1000);
    EXPECT_EQ(data->Read(1000, &byte, 1), 0);
    EXPECT_EQ(data->Read(5000000, &byte, 1), 0);
    // A negative position counts as having no data, just like one past the end.
    EXPECT_EQ(data->Read(-1, &byte, 1), 0);
    EXPECT_EQ(data->Read(999, &byte, 1), 1);
    EXPECT_EQ(byte, bytes[999]);
}

TEST(StreamFileData, ReadsAndAppendsThroughItsStream) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.tmp"));
    {
        // The second argument hands the stream over to the file data, so the block's end destroys
        // both, and the temporary file with them.
        TStreamFileData data(new TTempFileStream(path), true);
        const auto bytes = Pattern(300);
        EXPECT_EQ(data.Append(bytes.data(), 200), 200);
        std::vector<char> buffer(50);
        EXPECT_EQ(data.Read(100, buffer.data(), 50), 50);
        // An append between reads goes to the end, wherever the last read left the stream.
        EXPECT_EQ(data.Append(bytes.data() + 200, 100), 100);
        EXPECT_EQ(data.GetSize(), 300);
        std::vector<char> all(300);
        // Asks for more than is stored: the read must stop at 300 bytes, which is also all the
        // buffer holds.
        EXPECT_EQ(data.Read(0, all.data(), 400), 300);
        EXPECT_EQ(all, bytes);
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path)) << "the owned temporary file goes with the file data";
}

TEST(FileDataStream, SeeksAreClampedToTheDataAndReadsAdvance) {
    auto data = std::make_shared<TMemoryFileData>();
    const auto bytes = Pattern(1000);
    data->Append(bytes.data(), 1000);
    TFileDataStream stream(data);
    EXPECT_EQ(stream.GetSize(), 1000);
    // Out-of-range targets land on the nearest end, 0 or 1000. The later seeks build on each
    // other: 1000 - 100 = 900 from the end, then 900 - 400 = 500 from there.
    EXPECT_EQ(stream.Seek(-10, TSeekOrigin::soBeginning), 0);
    EXPECT_EQ(stream.Seek(5000, TSeekOrigin::soBeginning), 1000);
    EXPECT_EQ(stream.Seek(-100, TSeekOrigin::soEnd), 900);
    EXPECT_EQ(stream.Seek(-400, TSeekOrigin::soCurrent), 500);
    char buffer[600];
    EXPECT_EQ(stream.Read(buffer, 300), 300);
    EXPECT_TRUE(std::equal(buffer, buffer + 300, bytes.begin() + 500));
    // The previous read moved the position from 500 to 800, so 200 of the 600 bytes remain. The
    // next read finds none and leaves the position at 1000.
    EXPECT_EQ(stream.Read(buffer, 600), 200);
    EXPECT_EQ(stream.Read(buffer, 600), 0);
    EXPECT_EQ(stream.Seek(0, TSeekOrigin::soCurrent), 1000);
}
