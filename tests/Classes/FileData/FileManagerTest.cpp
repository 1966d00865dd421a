/*
 * Checks how a file manager turns a name into file data: local files are read directly or through
 * a copy, HTTP addresses are downloaded, and "dbserver:" names go through a resolver first. The
 * fixture's configuration feeds the instance, which is handed to each manager, so a test sets its
 * options and then creates a manager. Real files in a temporary folder and a loopback server stand
 * behind the requests. Besides the choice of storage, the tests cover sharing between readers,
 * removal of temporary files and the messages of refused names.
 */
#include "Classes/FileData/FileManager.h"
#include "Classes/FileData/CachedFileData.h"
#include "Classes/FileData/CachedHTTPFileData.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "FileDataReading.h"
#include "LoopbackHTTPServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TServer = TLoopbackHTTPServer;

// A database list that resolves every "dbserver:" name to one answer.
class TFixedResolver final : public IDBUrlResolver {
public:
    TFixedResolver(QString iAnswer, QString iServer) : fAnswer(std::move(iAnswer)), fServer(std::move(iServer)) {}
    // Succeeds for whatever name it is given, so an error seen with this resolver comes from what
    // the manager does with the answer. The last output parameter is left untouched.
    bool ResolveDBUrl(const QString&, QString& oResolvedURL, QString& oServerURL, QString&) override {
        oResolvedURL = fAnswer;
        oServerURL = fServer;
        return true;
    }

private:
    QString fAnswer, fServer;
};

// Direct means no copy is made, Memory a copy without a temporary file name, TempFile a copy that
// has one.
enum class TKind { Direct, Memory, TempFile };

class FileManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Cache files get a folder of their own, apart from the source files that MakeFile writes
        // one level up, so a test can check that it is empty.
        ASSERT_TRUE(QDir().mkpath(fTemp.filePath(QStringLiteral("tmp"))));
        fInstance->SetTempFolder(fTemp.filePath(QStringLiteral("tmp")));
    }
    void SetOption(const char* iKey, const char* iValue) {
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("FileManagement"), QString::fromLatin1(iKey),
                     QString::fromLatin1(iValue));
    }
    // Without a resolver, "dbserver:" names cannot be resolved. Each call builds a new manager,
    // which picks up the options set so far.
    std::shared_ptr<TFileManager> Manager(IDBUrlResolverPtr iResolver = nullptr) {
        return CreateObject<TFileManager>(IInstanceDataPtr(fInstance), iResolver);
    }
    QString MakeFile(const char* iName, qint64 iSize) {
        const QString path = fTemp.filePath(QString::fromLatin1(iName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The byte pattern repeats every 253 bytes, which shares no factor with a power of two, so
        // a block copied to an offset wrong by 1024 or 4096 bytes, say, shows up in a comparison.
        // The file is closed, and so flushed, when the function returns.
        QByteArray bytes(iSize, 0);
        for (qint64 i = 0; i < iSize; ++i)
            bytes[i] = char(i % 253);
        file.write(bytes);
        return path;
    }
    // How the file manager chose to serve a local file, once its copy (if any) is done.
    static TKind KindOf(const IFileDataPtr& iData) {
        // Expects the file data given to the first reader of a file, which wraps the real one. A
        // later reader receives the inner file data itself, for which this cast would give null.
        auto registered = std::dynamic_pointer_cast<TFileManagerFileData>(iData);
        auto cached = std::dynamic_pointer_cast<TCachedFileData>(registered->GetChildFileData());
        if (!cached->IsCached())
            return TKind::Direct;
        // The copy may still be running after the file data has been created, so the storage is
        // judged only once reads come from the copy.
        EXPECT_TRUE(WaitUntil([&] { return cached->IsReadingFromCache(); }));
        return cached->GetTempFilename().isEmpty() ? TKind::Memory : TKind::TempFile;
    }

    // Members are destroyed in reverse order, so the folder goes after the instance that uses it.
    // The configuration must precede the instance, whose initialiser takes it.
    QTemporaryDir fTemp;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};

} // namespace

TEST_F(FileManagerTest, SettingsAreReadOnceWithTheirDefaults) {
    auto defaults = Manager();
    EXPECT_TRUE(defaults->GetEnabled());
    EXPECT_EQ(defaults->GetMemoryFileLimit(), 0);
    // Caching of network files is the one option that is on by default, so the second half of the
    // test has to switch it off to see it disappear from the set.
    EXPECT_EQ(defaults->GetOptions(), TFileManagementOptions{TFileManagementOption::fmoCacheNetworkFiles});

    SetOption("Enabled", "off");
    SetOption("MemoryFileLimit", "2048");
    SetOption("CacheNetworkFiles", "off");
    SetOption("CacheAllFiles", "on");
    SetOption("LockFiles", "on");
    auto configured = Manager();
    EXPECT_FALSE(configured->GetEnabled());
    EXPECT_EQ(configured->GetMemoryFileLimit(), 2048);
    EXPECT_EQ(configured->GetOptions(), (TFileManagementOptions{TFileManagementOption::fmoCacheAllFiles,
                                                                TFileManagementOption::fmoLockFiles}));
}

TEST_F(FileManagerTest, LocalFilesAreReadDirectlyCopiedToMemoryOrToATemporaryFile) {
    const QString exact = MakeFile("exact.wav", 1048576);
    const QString larger = MakeFile("larger.wav", 1048577);
    struct TCase {
        const char* MemoryFileLimit;
        const char* CacheAllFiles;
        QString Filename;
        TKind Kind;
    };
    // The memory limit counts in KiB and is inclusive: 1024 admits 1024 * 1024 = 1048576 bytes,
    // and one byte more is read directly. A limit of 0 keeps even the smaller file out of memory.
    // Caching all files sends what exceeds the limit to a temporary file, and a network share is
    // copied under the default options alone.
    const TCase cases[] = {
        {"1024", "off", exact, TKind::Memory},
        {"1024", "off", larger, TKind::Direct},
        {"0", "off", exact, TKind::Direct},
        {"1024", "on", larger, TKind::TempFile},
        // A network share, in the form of two leading slashes (the same file on Linux).
        {"0", "off", QLatin1Char('/') + larger, TKind::TempFile},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filename.toStdString() + " limit " + c.MemoryFileLimit + " all " + c.CacheAllFiles);
        SetOption("MemoryFileLimit", c.MemoryFileLimit);
        SetOption("CacheAllFiles", c.CacheAllFiles);
        QFile original(c.Filename);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Read through Qt alone, so the expected bytes do not depend on the code under test.
        const QByteArray expected = original.readAll();
        {
            // A new manager for each case, because the options have just changed. The inner block
            // ends the life of the file data before the cache folder is inspected.
            IFileDataPtr data = Manager()->CreateFileDataForFile(c.Filename);
            EXPECT_EQ(KindOf(data), c.Kind);
            EXPECT_EQ(data->GetSize(), expected.size());
            QByteArray all(expected.size(), 0);
            EXPECT_EQ(data->Read(0, all.data(), int(all.size())), all.size());
            EXPECT_EQ(all, expected);
        }
        EXPECT_TRUE(QDir(fTemp.filePath(QStringLiteral("tmp"))).isEmpty()) << "a cache file outlived its data";
    }
}

TEST_F(FileManagerTest, FilesOnANetworkFileSystemAreCopiedToATemporaryFile) {
    const QString onShare = MakeFile("mounted.wav", 1000);
    const QString onDisk = MakeFile("local.wav", 1000);
    // Stands for the file system's type, which only a mounted share has.
    const auto networkFileSystem = [&](const QString& iPath) { return iPath == onShare; };
    // The third argument replaces the test for a network file system, so an ordinary local path
    // can play the mounted share.
    auto manager = CreateObject<TFileManager>(IInstanceDataPtr(fInstance), nullptr, networkFileSystem);
    // The returned file data is a temporary that dies with the statement, so no request here finds
    // an earlier one still registered.
    EXPECT_EQ(KindOf(manager->CreateFileDataForFile(onShare)), TKind::TempFile);
    EXPECT_EQ(KindOf(manager->CreateFileDataForFile(onDisk)), TKind::Direct);
    SetOption("CacheNetworkFiles", "off");
    // The changed option needs a new manager, since the settings are read when one is created.
    manager = CreateObject<TFileManager>(IInstanceDataPtr(fInstance), nullptr, networkFileSystem);
    EXPECT_EQ(KindOf(manager->CreateFileDataForFile(onShare)), TKind::Direct);
}

TEST_F(FileManagerTest, NamesThatCannotBeServedRaiseTheirMessages) {
    auto manager = Manager();
    EXPECT_EQ(ErrorOf([&] { manager->CreateFileDataForFile(QString()); }), QStringLiteral("No filename given"));
    EXPECT_EQ(ErrorOf([&] { manager->CreateFileDataForFile(QStringLiteral("RAM:12")); }),
              QStringLiteral("Cannot access RAM data from here."));
    // This manager has no resolver, so the name fails at resolution, before any address exists to
    // be checked.
    EXPECT_EQ(ErrorOf([&] { manager->CreateFileDataForFile(QStringLiteral("dbserver:item/7")); }),
              QStringLiteral("Cannot resolve URL: dbserver:item/7"));
    EXPECT_TRUE(ErrorOf([&] { manager->CreateFileDataForFile(fTemp.filePath(QStringLiteral("missing.mp3"))); })
                    .startsWith(QStringLiteral("Cannot open file")));
    // A failed request leaves nothing registered: the next one tries again.
    const QString later = fTemp.filePath(QStringLiteral("later.mp3"));
    // The same path is asked for twice, first while the file is absent and then after it has been
    // written. Were the failed entry kept, the second request could not report the 10 bytes.
    EXPECT_NE(ErrorOf([&] { manager->CreateFileDataForFile(later); }), QStringLiteral("(no error)"));
    MakeFile("later.mp3", 10);
    EXPECT_EQ(manager->CreateFileDataForFile(later)->GetSize(), 10);
}

TEST_F(FileManagerTest, ReadersOfOneURLShareOneDownloadWhileTheFirstFileDataLives) {
    const QByteArray body(30000, 'x');
    TServer server([&](const TServer::TRequest&, TServer::TConnection& iConnection) {
        iConnection.Send("HTTP/1.1 200 OK\r\nContent-Length: 30000\r\nConnection: close\r\n\r\n" + body);
    });
    auto manager = Manager();
    // The scheme in capitals is the same protocol.
    const QString url = QStringLiteral("HTTP://127.0.0.1:%1/shared.mp3").arg(server.Port());
    // The first reader gets a registering wrapper, while the second gets the wrapped download
    // itself, hence the comparison with the child below.
    IFileDataPtr first = manager->CreateFileDataForFile(url);
    IFileDataPtr second = manager->CreateFileDataForFile(url);
    const IFileDataPtr child = std::dynamic_pointer_cast<TFileManagerFileData>(first)->GetChildFileData();
    EXPECT_TRUE(std::dynamic_pointer_cast<TCachedHTTPFileData>(child));
    EXPECT_EQ(second, child);
    EXPECT_EQ(ReadAll(*second), body);
    EXPECT_EQ(first->GetSize(), 30000);
    EXPECT_EQ(server.RequestCount(), 1);

    // Dropping the wrapper ends the registration even though the second reader still holds the
    // download, so the third request starts a new one.
    first.reset();
    IFileDataPtr third = manager->CreateFileDataForFile(url);
    EXPECT_EQ(ReadAll(*third), body);
    EXPECT_EQ(server.RequestCount(), 2) << "a new download once the first reader's file data is gone";
    // The old child is still held here, so its address cannot have been reused and the inequality
    // really means another object.
    EXPECT_NE(std::dynamic_pointer_cast<TFileManagerFileData>(third)->GetChildFileData(), child);
}

TEST(FileManagerAddress, ADatabaseServerMayOnlyPointAtItself) {
    struct TCase {
        const char* URL;
        bool Accepted;
    };
    const QString server = QStringLiteral("https://db.example.org:8443/db");
    // Scheme, host and port must all match, the first two regardless of case, while path and query
    // are free. Local paths, other schemes and an empty address are refused.
    const TCase cases[] = {
        {"https://db.example.org:8443/files/1.mp3", true},
        {"HTTPS://DB.example.org:8443/files/1.mp3?x=1", true},
        {"http://db.example.org:8443/files/1.mp3", false},  // another scheme
        {"https://db.example.org/files/1.mp3", false},       // another port
        {"https://other.example.org:8443/files/1.mp3", false},
        {"ftp://db.example.org:8443/files/1.mp3", false},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"dbserver:again", false},
        {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TFileManager::IsAddressOfServer(QString::fromLatin1(c.URL), server), c.Accepted) << c.URL;
    EXPECT_TRUE(TFileManager::IsAddressOfServer(QStringLiteral("http://h/x"), QStringLiteral("http://h:80/db")));
}

TEST_F(FileManagerTest, DatabaseServerNamesAreDownloadedOnlyFromTheirServer) {
    TServer server([](const TServer::TRequest&, TServer::TConnection& iConnection) {
        iConnection.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nRIFF");
    });
    const QString db = QStringLiteral("http://127.0.0.1:%1/db").arg(server.Port());
    const QString secret = MakeFile("secret.txt", 4);
    auto good = Manager(std::make_shared<TFixedResolver>(server.URL("/files/1"), db));
    IFileDataPtr data = good->CreateFileDataForFile(QStringLiteral("dbserver:1"));
    EXPECT_EQ(ReadAll(*data), "RIFF");

    // The resolver now answers with a local path. That file exists, so the error stems from the
    // address check and not from a missing file, and it quotes the requested name rather than the
    // resolved path.
    auto local = Manager(std::make_shared<TFixedResolver>(secret, db));
    EXPECT_EQ(ErrorOf([&] { local->CreateFileDataForFile(QStringLiteral("dbserver:2")); }),
              QStringLiteral("The database server gave an address outside itself for dbserver:2"));
}
