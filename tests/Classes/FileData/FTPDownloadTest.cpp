#include "Classes/FileData/FTPDownload.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "FileDataReading.h"
#include "PythonServer.h"
#include "RequiredOnCI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;

// An FTP server on 127.0.0.1 (pyftpdlib) that serves a folder to "anonymous" with any
// password and to "user" with "pw", writes every login attempt to a log, and holds logins
// back while a hold file exists.
const char* const cFTPServerScript = R"(
import os, sys, time
from pyftpdlib.authorizers import DummyAuthorizer, AuthenticationFailed
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, log, hold = sys.argv[1], sys.argv[2], sys.argv[3]
class Authorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        with open(log, 'a') as f:
            f.write(username + ':' + password + '\n')
        while os.path.exists(hold):
            time.sleep(0.01)
        if username != 'anonymous':
            DummyAuthorizer.validate_authentication(self, username, password, handler)
authorizer = Authorizer()
authorizer.add_anonymous(root)
authorizer.add_user('user', 'pw', root, perm='elr')
handler = FTPHandler
handler.authorizer = authorizer
handler.permit_foreign_addresses = False
server = FTPServer(('127.0.0.1', 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

class FTPDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Root()));
        ASSERT_TRUE(QDir().mkpath(fDir.filePath(QStringLiteral("tmp"))));
        fInstance->SetTempFolder(fDir.filePath(QStringLiteral("tmp")));
        fSong = QByteArray(200000, 0);
        for (qsizetype i = 0; i < fSong.size(); ++i)
            fSong[i] = char((i * 31 + 7) % 256); // every byte value, CR and LF included
        WriteFile(Root() + QStringLiteral("/song.bin"), fSong);
        if (!fServer.Start(fDir.filePath(QStringLiteral("server.py")), cFTPServerScript,
                           {Root(), LogPath(), HoldPath()}))
            SKIP_OR_FAIL_ON_CI("the FTP test server (python3-pyftpdlib) does not start: " +
                               fServer.Error().toStdString());
        fPort = fServer.Port();
    }
    static void WriteFile(const QString& iPath, const QByteArray& iBytes) {
        QFile file(iPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
    }
    static QByteArray ReadFile(const QString& iPath) {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Root() const { return fDir.filePath(QStringLiteral("root")); }
    QString LogPath() const { return fDir.filePath(QStringLiteral("logins.txt")); }
    QString HoldPath() const { return fDir.filePath(QStringLiteral("hold")); }
    QStringList Logins() const {
        return QString::fromUtf8(ReadFile(LogPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString URL(const char* iPath) const { return QStringLiteral("ftp://127.0.0.1:%1%2").arg(fPort, iPath); }

    QTemporaryDir fDir;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    TPythonServer fServer;
    QString fPort;
    QByteArray fSong;
};

} // namespace

TEST(FTPDefaultPassword, IsReadThroughThePasswordFunctionsOfTheStore) {
    auto config = std::make_shared<TTestConfiguration>();
    auto instance = MakeTestInstance(config);
    EXPECT_EQ(FTPDefaultPassword(instance), "guestuser@guestuser");
    config->WritePassword("Ondalis", "FileManagement", "FTPDefaultPassword", "studio@example.org");
    EXPECT_EQ(FTPDefaultPassword(instance), "studio@example.org");
    // The older forms: Base64 with its prefix, and the password as it stands.
    config->Set("Ondalis", "FileManagement", "FTPDefaultPassword", "base64:b2xkQGV4YW1wbGUub3Jn");
    EXPECT_EQ(FTPDefaultPassword(instance), "old@example.org");
    config->Set("Ondalis", "FileManagement", "FTPDefaultPassword", "plain@example.org");
    EXPECT_EQ(FTPDefaultPassword(instance), "plain@example.org");
}

TEST_F(FTPDownloadTest, AnonymousLoginUsesTheConfiguredDefaultPassword) {
    const QString dest = fDir.filePath(QStringLiteral("a.bin"));
    FTPDownloadFile(fInstance, QStringLiteral("127.0.0.1"), fPort, QStringLiteral("/song.bin"), dest, QString(),
                    QString());
    EXPECT_EQ(ReadFile(dest), fSong) << "binary transfer, byte for byte";
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("FileManagement"), QStringLiteral("FTPDefaultPassword"),
                 QStringLiteral("studio@example.org"));
    FTPDownloadFile(fInstance, QStringLiteral("127.0.0.1"), fPort, QStringLiteral("song.bin"), dest, QString(),
                    QString());
    FTPDownloadFile(fInstance, QStringLiteral("127.0.0.1"), fPort, QStringLiteral("song.bin"), dest,
                    QStringLiteral("user"), QStringLiteral("pw"));
    EXPECT_EQ(Logins(), (QStringList{QStringLiteral("anonymous:guestuser@guestuser"),
                                     QStringLiteral("anonymous:studio@example.org"), QStringLiteral("user:pw")}));
}

TEST_F(FTPDownloadTest, AFailedTransferKeepsTheOldFile) {
    const QString dest = fDir.filePath(QStringLiteral("keep.bin"));
    struct TCase {
        const char* Source;
        const char* User;
        const char* Password;
    };
    const TCase cases[] = {{"/missing.bin", "", ""}, {"/song.bin", "user", "wrong"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Source + std::string(" as ") + c.User);
        WriteFile(dest, "the old contents");
        EXPECT_NE(ErrorOf([&] {
                      FTPDownloadFile(fInstance, QStringLiteral("127.0.0.1"), fPort, QString::fromLatin1(c.Source),
                                      dest, QString::fromLatin1(c.User), QString::fromLatin1(c.Password));
                  }),
                  QStringLiteral("(no error)"));
        EXPECT_EQ(ReadFile(dest), QByteArray("the old contents"));
        EXPECT_EQ(QDir(fDir.path()).entryList({QStringLiteral("keep.bin*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("keep.bin")})
            << "no partial file left beside it";
    }
}

TEST_F(FTPDownloadTest, TheFileManagerServesFTPFromATemporaryFileThatGoesWithIt) {
    auto manager = CreateObject<TFileManager>(IInstanceDataPtr(fInstance));
    const QDir temp(fDir.filePath(QStringLiteral("tmp")));
    {
        IFileDataPtr data = manager->CreateFileDataForFile(
            QStringLiteral("ftp://user:pw@127.0.0.1:%1/song.bin").arg(fPort));
        EXPECT_FALSE(data->IsIncomplete());
        EXPECT_EQ(ReadAll(*data), fSong);
        EXPECT_EQ(temp.entryList(QDir::Files).size(), 1);
    }
    EXPECT_TRUE(temp.entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Logins(), QStringList{QStringLiteral("user:pw")});
    EXPECT_NE(ErrorOf([&] { manager->CreateFileDataForFile(URL("/missing.bin")); }), QStringLiteral("(no error)"));
}

TEST_F(FTPDownloadTest, ADownloadHoldsUpOnlyTheRequestsForItsOwnName) {
    auto manager = CreateObject<TFileManager>(IInstanceDataPtr(fInstance));
    WriteFile(HoldPath(), "");
    const QString url = URL("/song.bin");
    auto first = std::async(std::launch::async, [&] { return manager->CreateFileDataForFile(url); });
    ASSERT_TRUE(WaitUntil([&] { return !Logins().isEmpty(); }));
    auto second = std::async(std::launch::async, [&] { return manager->CreateFileDataForFile(url); });

    // While the download waits at the server, a local file opens.
    const QString local = fDir.filePath(QStringLiteral("local.bin"));
    WriteFile(local, "local");
    EXPECT_EQ(manager->CreateFileDataForFile(local)->GetSize(), 5);
    EXPECT_EQ(first.wait_for(0ms), std::future_status::timeout);
    EXPECT_EQ(second.wait_for(0ms), std::future_status::timeout);

    QFile::remove(HoldPath());
    IFileDataPtr firstData = first.get();
    IFileDataPtr secondData = second.get();
    EXPECT_EQ(std::dynamic_pointer_cast<TFileManagerFileData>(firstData)->GetChildFileData(), secondData);
    EXPECT_EQ(ReadAll(*secondData), fSong);
    EXPECT_EQ(Logins().size(), 1) << "one download for both";
}
