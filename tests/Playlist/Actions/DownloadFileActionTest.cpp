#include "Playlist/Actions/DownloadFileAction.h"

#include "Classes/FileData/LoopbackHTTPServer.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

namespace {

// One step of a test and of the server's handler after another.
class TGate {
public:
    void Open() {
        std::lock_guard lock(fLock);
        fOpen = true;
        fChanged.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(10), [&] { return fOpen; });
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    bool fOpen = false;
};

class DownloadFileActionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    std::shared_ptr<IDownloadFileAction> Make(const QString& iURL, const QString& iLocal) {
        auto action = CreateObject<TDownloadFileAction>(fInstance);
        action->SetURL(iURL);
        action->SetLocalFilename(iLocal);
        return action;
    }
    static QByteArray Read(const QString& iPath) {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& iPath, const QByteArray& iData) {
        QFile file(iPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iData);
    }
    QStringList Files() const { return QDir(fDir.path()).entryList(QDir::Files); }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

} // namespace

TEST_F(DownloadFileActionTest, TheFileAppearsOnlyOnceTheWholeBodyHasArrived) {
    const QByteArray body(100000, 'x');
    TGate halfSent, resume;
    TLoopbackHTTPServer server(
        [&](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& c) {
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
            c.Send(body.left(body.size() / 2));
            halfSent.Open();
            if (resume.Wait())
                c.Send(body.mid(body.size() / 2));
        });
    const QString local = fDir.filePath("news.mp3");
    Write(local, "old");
    auto action = Make(server.URL("/news.mp3"), local);
    auto running = std::async(std::launch::async, [&] { action->Execute(0, 0); });
    ASSERT_TRUE(halfSent.Wait());
    EXPECT_EQ(Read(local), "old") << "half a body is not the file";
    resume.Open();
    running.get();
    EXPECT_EQ(Read(local), body);
    EXPECT_EQ(Files(), QStringList{"news.mp3"}) << "no temporary file stays behind";
}

TEST_F(DownloadFileActionTest, AFailedTransferKeepsTheOldFile) {
    TLoopbackHTTPServer server(
        [](const TLoopbackHTTPServer::TRequest& r, TLoopbackHTTPServer::TConnection& c) {
            if (r.Path == "/missing")
                c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            else // the connection breaks half way
                c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(500, 'y'));
        });
    const QString local = fDir.filePath("news.mp3");
    Write(local, "old");
    for (const char* path : {"/missing", "/broken"}) {
        EXPECT_THROW(Make(server.URL(path), local)->Execute(0, 0), EMessage) << path;
        EXPECT_EQ(Read(local), "old") << path;
        EXPECT_EQ(Files(), QStringList{"news.mp3"}) << path;
    }
    const QString fresh = fDir.filePath("fresh.mp3");
    EXPECT_THROW(Make(server.URL("/missing"), fresh)->Execute(0, 0), EMessage);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(DownloadFileActionTest, TheActionsLoginReplacesTheURLsAndIsNeverLogged) {
    std::mutex lock;
    QByteArray authorization;
    TLoopbackHTTPServer server(
        [&](const TLoopbackHTTPServer::TRequest& r, TLoopbackHTTPServer::TConnection& c) {
            const qsizetype at = r.Head.indexOf("Authorization: ");
            if (at < 0) {
                c.Send("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic "
                       "realm=\"files\"\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            {
                std::lock_guard guard(lock);
                authorization = QByteArray(r.Head.mid(at + 15).split('\r').front().constData());
            }
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        });
    TLogWatcher log(fInstance);
    const QString local = fDir.filePath("a.bin");
    // A scheme in capitals is the same scheme.
    auto action = Make(QStringLiteral("HTTP://old:oldpw@127.0.0.1:%1/a.bin").arg(server.Port()), local);
    action->SetUser("studio");
    action->SetPassword("s3cret");
    action->Execute(0, 0);
    EXPECT_EQ(Read(local), "ok");
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(authorization, "Basic " + QByteArray("studio:s3cret").toBase64());
    }
    QStringList lines;
    for (const IBaseMessagePtr& m : log.SettledLines())
        if (m->GetData(0).toInt() == int(TLogCategory::lcInfo))
            lines << m->GetData(1).toString();
    const QString shown = QStringLiteral("http://127.0.0.1:%1/a.bin").arg(server.Port());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Downloading %1 to %2").arg(shown, local),
                                  QStringLiteral("Download of %1 finished").arg(shown)}));
    EXPECT_FALSE(action->GetCaption().contains("oldpw"));
}

TEST_F(DownloadFileActionTest, RefusesWhatItCannotFetchBeforeAnyTransfer) {
    TLoopbackHTTPServer server([](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    const std::pair<QString, QString> cases[] = {
        {server.URL("/a.bin"), QString()},
        {QStringLiteral("Gopher://127.0.0.1/a.bin"), fDir.filePath("a.bin")},
        {QStringLiteral("file:///etc/passwd"), fDir.filePath("a.bin")},
    };
    const QString messages[] = {"No local filename was specified.", "Protocol not supported: Gopher",
                                "Protocol not supported: file"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        try {
            Make(cases[i].first, cases[i].second)->Execute(0, 0);
            ADD_FAILURE() << cases[i].first.toStdString();
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), messages[i]);
        }
    }
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_TRUE(Files().isEmpty());
}
