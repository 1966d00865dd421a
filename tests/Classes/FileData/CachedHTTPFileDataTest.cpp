#include "Classes/FileData/CachedHTTPFileData.h"
#include "Classes/FileData/CurlTransfer.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "FileDataReading.h"
#include "LoopbackHTTPServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;

namespace {

using TServer = TLoopbackHTTPServer;

// The user agent with the four version numbers that the build gives the program (as
// ONDALIS_PROJECT_VERSION to this test; a missing build number is 0).
QString ProgramUserAgentOfTheBuild() {
    QStringList parts = QStringLiteral(ONDALIS_PROJECT_VERSION).split(u'.');
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return QStringLiteral("Mozilla/5.0 (compatible; VELMAR CORAVEL/%1)").arg(parts.join(u'.'));
}

QByteArray Body(int iCount) {
    QByteArray body(iCount, 0);
    for (int i = 0; i < iCount; ++i)
        body[i] = char((i * 13 + 5) % 256);
    return body;
}

QByteArray Chunked(const QByteArray& iBody, int iChunk) {
    QByteArray out;
    for (qsizetype at = 0; at < iBody.size(); at += iChunk) {
        const QByteArray part = iBody.mid(at, iChunk);
        out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

QByteArray Fixed(const QByteArray& iBody) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(iBody.size()) +
           "\r\nConnection: close\r\n\r\n" + iBody;
}

class CachedHTTPFileDataTest : public testing::Test {
protected:
    void SetUp() override { fInstance->SetTempFolder(fTemp.path()); }
    // The temporary files that downloads hold right now.
    QStringList TempFiles() const {
        return QDir(fTemp.path()).entryList({QStringLiteral("Ondalis-*.tmp")}, QDir::Files);
    }
    std::shared_ptr<TCachedHTTPFileData> Download(const QString& iURL, std::int64_t iMemoryLimit) {
        return CreateObject<TCachedHTTPFileData>(IInstanceDataPtr(fInstance), iURL, iMemoryLimit);
    }

    QTemporaryDir fTemp;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    const QByteArray fBody = Body(50000);
    TServer fServer{[this](const TServer::TRequest& iRequest, TServer::TConnection& iConnection) {
        if (iRequest.Path == "/fixed")
            iConnection.Send(Fixed(fBody));
        else if (iRequest.Path == "/chunked")
            iConnection.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(fBody, 7000));
        else if (iRequest.Path == "/unbounded") // neither a length nor chunks: the body ends with the connection
            iConnection.Send("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n" + fBody);
        else if (iRequest.Path == "/empty")
            iConnection.Send(Fixed(QByteArray()));
        else
            iConnection.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot here.");
    }};
};

} // namespace

TEST_F(CachedHTTPFileDataTest, BodiesGoToMemoryOnlyWithAKnownLengthWithinTheLimit) {
    struct TCase {
        const char* Path;
        std::int64_t MemoryLimit;
        bool InTempFile;
    };
    const TCase cases[] = {
        {"/fixed", 100000, false},
        {"/fixed", 50000, false},
        {"/fixed", 49999, true},
        {"/fixed", 0, true},
        {"/chunked", 100000, true},
        {"/unbounded", 100000, true},
        {"/unbounded", 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " limit " + std::to_string(c.MemoryLimit));
        {
            auto data = Download(fServer.URL(c.Path), c.MemoryLimit);
            EXPECT_EQ(ReadAll(*data), fBody);
            EXPECT_EQ(data->GetSize(), fBody.size());
            EXPECT_EQ(data->GetDownloadPosition(), fBody.size());
            EXPECT_FALSE(data->IsIncomplete());
            EXPECT_EQ(data->GetState(), TCacheState::csReady);
            EXPECT_EQ(TempFiles().size(), c.InTempFile ? 1 : 0);
        }
        EXPECT_TRUE(TempFiles().isEmpty()) << "the temporary store goes with the file data";
    }
}

TEST_F(CachedHTTPFileDataTest, AnEmptyBodyIsCompleteWithSizeZero) {
    auto data = Download(fServer.URL("/empty"), 0);
    data->WaitForPosition(1);
    EXPECT_EQ(data->GetSize(), 0);
    EXPECT_FALSE(data->IsIncomplete());
    char byte = 0;
    EXPECT_EQ(data->Read(0, &byte, 1), 0);
}

// A failure that comes before the constructor sees the download run raises from the
// constructor; a later one from every access.
TEST_F(CachedHTTPFileDataTest, AFailedRequestRaisesTheStatusLine) {
    const QString expected = QStringLiteral("HTTP/1.1 404 Not Found");
    std::shared_ptr<TCachedHTTPFileData> data;
    const QString construction = ErrorOf([&] { data = Download(fServer.URL("/nothing-here"), 0); });
    if (!data) {
        EXPECT_EQ(construction, expected);
        return;
    }
    EXPECT_EQ(ErrorOf([&] { data->WaitForPosition(1); }), expected);
    EXPECT_EQ(ErrorOf([&] { data->GetSize(); }), expected);
    char byte = 0;
    EXPECT_EQ(ErrorOf([&] { data->Read(0, &byte, 1); }), expected);
    EXPECT_FALSE(data->IsIncomplete());
    EXPECT_TRUE(data->WaitForCompletion(0ms)) << "a failed download has ended";
    EXPECT_EQ(data->GetDownloadPosition(), 0) << "the error page is not data";
}

TEST_F(CachedHTTPFileDataTest, AConnectionThatCannotBeMadeFailsTheDownload) {
    QString url;
    {
        TServer closed([](const TServer::TRequest&, TServer::TConnection&) {});
        url = closed.URL("/gone");
    }
    std::shared_ptr<TCachedHTTPFileData> data;
    QString error = ErrorOf([&] { data = Download(url, 0); });
    if (data)
        error = ErrorOf([&] { data->WaitForPosition(1); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to connect to 127.0.0.1"))) << error.toStdString();
}

TEST_F(CachedHTTPFileDataTest, SizeIsUnknownWhileTheBodyArrivesAndReadersGetWhatHasArrived) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const QByteArray body = Body(20000);
    TServer server([&](const TServer::TRequest&, TServer::TConnection& iConnection) {
        iConnection.Send("HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n" + body.left(8000));
        released.wait();
        iConnection.Send(body.mid(8000));
    });
    auto data = Download(server.URL("/slow"), 100000);
    // A read of what has arrived returns before the rest comes.
    QByteArray first(8000, 0);
    ASSERT_EQ(data->Read(0, first.data(), 8000), 8000);
    EXPECT_EQ(first, body.left(8000));
    EXPECT_EQ(data->GetSize(), -1);
    EXPECT_EQ(data->GetDownloadPosition(), 8000);
    EXPECT_TRUE(data->IsIncomplete());
    EXPECT_FALSE(data->WaitForCompletion(20ms)) << "the server holds the rest back";
    release.set_value();
    EXPECT_TRUE(data->WaitForCompletion(10s));
    EXPECT_EQ(ReadAll(*data), body);
    EXPECT_EQ(data->GetSize(), 20000);
    EXPECT_FALSE(data->IsIncomplete());
}

TEST_F(CachedHTTPFileDataTest, DestroyingARunningDownloadEndsItAtTheNextBlock) {
    std::atomic<int> blocksSent{0};
    std::atomic<bool> clientLeft{false};
    const QByteArray block = Body(4096);
    TServer server([&](const TServer::TRequest&, TServer::TConnection& iConnection) {
        // A body far longer than the test waits for.
        iConnection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n");
        while (iConnection.Send(block) && iConnection.Pause(5))
            ++blocksSent;
        clientLeft = true;
    });
    {
        auto data = Download(server.URL("/endless"), 0);
        data->WaitForPosition(40960);
        EXPECT_TRUE(data->IsIncomplete());
    }
    EXPECT_TRUE(WaitUntil([&] { return clientLeft.load(); }))
        << "the connection was closed by the client after " << blocksSent << " blocks";
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(CachedHTTPFileDataTest, RequestsCarryTheUserAgentAndAnswerChallengesWithTheURLsCredentials) {
    TServer server([](const TServer::TRequest& iRequest, TServer::TConnection& iConnection) {
        // "user:secret" in Base64
        if (iRequest.Head.contains("Authorization: Basic dXNlcjpzZWNyZXQ="))
            iConnection.Send(Fixed("welcome"));
        else
            iConnection.Send("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"test\"\r\n"
                             "Content-Length: 6\r\n\r\ndenied");
    });
    auto data = Download(QStringLiteral("http://user:secret@127.0.0.1:%1/private").arg(server.Port()), 1000);
    EXPECT_EQ(ReadAll(*data), QByteArray("welcome"));
    EXPECT_TRUE(
        server.LastRequestHead().contains("User-Agent: " + ProgramUserAgentOfTheBuild().toUtf8() + "\r\n"))
        << server.LastRequestHead().toStdString();
    EXPECT_FALSE(server.LastRequestHead().contains("secret@"));
}

TEST(HTTPClient, ReadTimeoutComesFromTheConfigurationWithTheCallersDefault) {
    auto config = std::make_shared<TTestConfiguration>();
    auto instance = MakeTestInstance(config);
    EXPECT_EQ(THTTPClient(instance, false, 4321).GetReadTimeout(), 4321);
    EXPECT_EQ(THTTPClient(nullptr, false, 4321).GetReadTimeout(), 4321);
    config->Set(QStringLiteral("Ondalis"), QStringLiteral("Options"), QStringLiteral("HTTPTimeout"),
                QStringLiteral("2500"));
    EXPECT_EQ(THTTPClient(instance, false, 4321).GetReadTimeout(), 2500);
    EXPECT_TRUE(THTTPClient(instance, false).GetUserAgent().isEmpty());
    EXPECT_EQ(THTTPClient(instance, true).GetUserAgent(), ProgramUserAgentOfTheBuild());
}

TEST(HTTPClient, AddressesAreShownWithoutTheirPassword) {
    struct TCase {
        const char* URL;
        const char* Shown;
    };
    const TCase cases[] = {
        {"http://user:s%40cret@example.org:8000/a.mp3", "http://user@example.org:8000/a.mp3"},
        {"ftp://anonymous:guest@ftp.example.org/x", "ftp://anonymous@ftp.example.org/x"},
        {"https://example.org/a.mp3?k=v", "https://example.org/a.mp3?k=v"},
        {"/music/a.mp3", "/music/a.mp3"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(URLWithoutPassword(QString::fromLatin1(c.URL)), QString::fromLatin1(c.Shown)) << c.URL;
}
