#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/ResidentMemory.h"
#include "Classes/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bytes of a WAV file of iDataSize bytes of sound, made as they are sent: block iBlock of
// 1 MB (the header first).
constexpr qint64 cBlock = 1024 * 1024;
QByteArray WAVBlock(qint64 iDataSize, qint64 iBlock) {
    static const QByteArray cPattern = [] {
        QByteArray pattern(int(cBlock), Qt::Uninitialized);
        for (int i = 0; i < pattern.size(); ++i)
            pattern[i] = char((i * 131 + i / 4096) & 0xff);
        return pattern;
    }();
    QByteArray block = cPattern;
    // Each block tells its number: one out of place is found.
    const QByteArray number = QByteArray::number(iBlock).rightJustified(8, '0');
    block.replace(4096, number.size(), number);
    if (iBlock == 0) {
        QByteArray header = "RIFF";
        const auto put32 = [&](quint32 iValue) {
            for (int i = 0; i < 4; ++i)
                header += char((iValue >> (8 * i)) & 0xff);
        };
        const auto put16 = [&](quint16 iValue) {
            header += char(iValue & 0xff) + QByteArray(1, char(iValue >> 8));
        };
        put32(quint32(36 + iDataSize));
        header += "WAVEfmt ";
        put32(16);
        put16(1);
        put16(2);
        put32(44100);
        put32(44100 * 4);
        put16(4);
        put16(16);
        header += "data";
        put32(quint32(iDataSize));
        block.replace(0, header.size(), header);
    }
    return block;
}

// A WAV of 1 GB goes up as a form upload and comes down again byte for byte, while the
// process (client and server alike) grows by less than 50 MB: the server writes the body to
// disk as it comes and reads the file from there as it sends it.
TEST(DBServerLargeUpload, AGigabyteWAVUploadsInBoundedMemoryAndDownloadsByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString storage = dir.filePath("storage");
    ASSERT_TRUE(QDir().mkpath(storage));
    QString databaseID;
    auto instance = MakeServerInstance(dir.path());
    auto served = ServeLiteDatabase(instance, dir.path(), storage, databaseID);
    auto slot = StartSlot(instance, served, TDBServerMode::smHTTP, {}, [&](TDBServerSlot& ioSlot) {
        AddServerUser(instance, ioSlot.GetUsers(), "manager", "m-secret", TDBUserLevel::ulManager);
    });
    ASSERT_TRUE(slot->IsRunning()) << slot->GetLog().join("\n").toStdString();
    const QByteArray auth = "Authorization: Basic " + QByteArray("manager:m-secret").toBase64() + "\r\n";

    const qint64 blocks = 1024;
    const qint64 fileSize = blocks * cBlock;
    const qint64 dataSize = fileSize - 44;
    const QByteArray boundary = "ondalis-large-upload-7f3a";
    const QByteArray preamble =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"storage\"\r\n\r\n1\r\n--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"filename\"\r\n\r\nBig.wav\r\n--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"Big.wav\"\r\n"
        "Content-Type: audio/wav\r\n\r\n";
    const QByteArray epilogue = "\r\n--" + boundary + "--\r\n";
    const double before = ResidentMB();
    double highest = before;
    {
        TTestConnection upload;
        ASSERT_TRUE(upload.Connect(slot->GetPort()));
        ASSERT_TRUE(upload.Send(
            "POST /db/files/ HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth +
            "Content-Type: multipart/form-data; boundary=" + boundary + "\r\nContent-Length: " +
            QByteArray::number(preamble.size() + fileSize + epilogue.size()) + "\r\n\r\n" + preamble));
        for (qint64 i = 0; i < blocks; ++i) {
            ASSERT_TRUE(upload.Send(WAVBlock(dataSize, i))) << "block " << i;
            if (i % 64 == 0)
                highest = std::max(highest, ResidentMB());
        }
        ASSERT_TRUE(upload.Send(epilogue));
        // The server answers once the whole gigabyte is stored: under the address sanitizer,
        // with every core busy, that took longer than the 10 s a reply usually gets.
        const QByteArray status = upload.ReadLine(std::chrono::minutes(2));
        EXPECT_TRUE(status.startsWith("HTTP/1.1 200"))
            << status.toStdString() << upload.ReadFor(std::chrono::seconds(1)).toStdString();
        highest = std::max(highest, ResidentMB());
    }
    EXPECT_EQ(QFileInfo(storage + "/Big.wav").size(), fileSize);

    TTestConnection download;
    ASSERT_TRUE(download.Connect(slot->GetPort()));
    ASSERT_TRUE(download.Send("GET /db/files/1/" + QByteArray("Big.wav").toBase64() +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth + "\r\n"));
    const QByteArray head = download.ReadUntil("\r\n\r\n");
    ASSERT_TRUE(head.startsWith("HTTP/1.1 200")) << head.toStdString();
    EXPECT_TRUE(head.contains("Content-Length: " + QByteArray::number(fileSize))) << head.toStdString();
    qint64 received = 0;
    QByteArray pending;
    for (qint64 i = 0; i < blocks; ++i) {
        while (pending.size() < cBlock) {
            const QByteArray more = download.ReadFor(std::chrono::seconds(10));
            if (more.isEmpty())
                break;
            pending += more;
        }
        ASSERT_GE(pending.size(), cBlock) << "block " << i;
        ASSERT_TRUE(pending.left(int(cBlock)) == WAVBlock(dataSize, i)) << "block " << i;
        pending.remove(0, int(cBlock));
        received += cBlock;
        if (i % 64 == 0)
            highest = std::max(highest, ResidentMB());
    }
    EXPECT_EQ(received, fileSize);
    std::cout << "resident " << before << " MB, at most " << highest << " MB\n";
    // Under a sanitizer the process's resident memory says nothing of what the code keeps
    // (freed memory stays in the address sanitizer's quarantine, the thread sanitizer's
    // shadow grows with every page touched): the bound holds in the normal build.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(highest - before, 50.0);
#endif
    StopServer(slot, served);
    ReleaseInstance(instance);
}

} // namespace
