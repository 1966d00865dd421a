/*
 * Sets up a complete importer around a temporary folder for each test and takes it down again.
 * SetUp builds from the bottom up: folders, instance, prepared database, active connection, folder
 * settings and last the monitor that uses them; TearDown releases them from the top down and waits
 * for the instance to end. A test writes files with WriteWav, moves the clock and scans with Pass,
 * then compares TakeLog, FilesBelow and FolderTitles with what it expects. The clock and the log
 * are the state shared with the monitor's callbacks.
 */
#pragma once

#include "app/ModuleOrder.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Backend/ItemBackendFixtures.h"
#include "modules/DBImporter/DBImporterMonitor.h"
#include "RequiredOnCI.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/PGTestServer.h"
#include "Classes/TestSupport.h"
#include "Platform/Sound/Sinks/WavHeader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

// The test parameter: SetUp and SQL() branch on it, the rest of the fixture is the same for both
// values.
enum class TImporterBackend { ibLite, ibPG };

// The program's instance with its module list, a database (a SQLite file or a PostgreSQL
// database of the test server) with storage 1 in the folder "storage" and folder 12
// "Incoming", a monitored folder "watched" and the monitor on it, whose clock the test moves.
class ImporterFixture : public ::testing::TestWithParam<TImporterBackend> {
protected:
    // A failed ASSERT leaves SetUp at once. gtest then skips the test body but still runs
    // TearDown, which therefore has to cope with fields that are still null.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fStorage = fDir.filePath("storage");
        fWatched = fDir.filePath("watched");
        fTemp = fDir.filePath("temp");
        for (const QString& path : {fStorage, fWatched, fTemp, fDir.filePath("root/config")})
            ASSERT_TRUE(QDir().mkpath(path));
        fInstance = CreateInstanceData<TOndalisInstance>(fDir.filePath("root"), QString(), QString(),
                                                         QString(), ProgramModules());
        fInstance->Initialize();
        if (GetParam() == TImporterBackend::ibPG) {
            ONDALIS_REQUIRE_PG_SERVER();
            TPGTestServer& server = TPGTestServer::Shared();
            // The server is shared by the tests of the process, so the counter gives each SetUp a
            // database name of its own: importer_1, importer_2 and so on.
            static int databases = 0;
            const QString database = server.CreateDatabase(QString("importer_%1").arg(++databases));
            const ISQLConnectionPtr sql = CreateSQLConnection(server.ConnectionString(database));
            const QString id = PrepareDatabase(sql, TDBDialect::ddProPG);
            auto connection = CreateObject<TDBConnectionProPG>(fInstance);
            connection->SetHost(QString("127.0.0.1:%1").arg(server.Port()));
            connection->SetDatabase(database);
            connection->SetDatabaseID(id);
            connection->SetUser("ondalis");
            connection->SetActiveSync();
            fConnection = connection;
        } else {
            const QString filename = fDir.filePath("music.kxdb");
            QString id;
            {
                // The inner scope drops this handle before the connection object below opens the
                // same file; only the ID is carried out of it.
                const ISQLConnectionPtr sql =
                    TDBConnectionLite::CreateConnection(filename, QString(), QString());
                id = PrepareDatabase(sql, TDBDialect::ddLite);
            }
            auto connection = CreateObject<TDBConnectionLite>(fInstance);
            connection->SetFilename(filename);
            connection->SetDatabaseID(id);
            connection->SetActiveSync();
            fConnection = connection;
        }
        fFolders = CreateObject<TDBImporterFolderList>(fInstance);
        // The list gets this same pointer, and tests change settings through fFolder after SetUp,
        // for example the storage between two passes.
        fFolder = CreateObject<TDBImporterFolder>(fInstance);
        fFolder->SetFolder(fWatched);
        fFolder->SetDBStorage("1");
        fFolder->SetDBFolder("12");
        // Reading tags and sidecars is the file import's own business, tested there.
        fFolder->SetImportTasks({TFileImportTask::fitDuration});
        fFolders->Add(fFolder);
        // Both lambdas capture the fixture, so the monitor must not outlive it. The log callback
        // takes the lock, the clock reads fNow at each call, and the second callback stays empty.
        fMonitor = std::make_unique<TDBImporterMonitor>(
            fInstance, fConnection, fFolders,
            TDBImporterMonitor::TCallbacks{[this](const QString& iLine) {
                                               std::lock_guard lock(fLogLock);
                                               fLog << iLine;
                                           },
                                           nullptr},
            fTemp, [this] { return fNow.load(); });
    }
    void TearDown() override {
        // The monitor goes first because it was built on the connection, the folder list and the
        // callbacks into this fixture.
        fMonitor.reset();
        fFolders.reset();
        fFolder.reset();
        if (auto active = std::dynamic_pointer_cast<IConfigObject>(fConnection))
            active->SetActive(false);
        fConnection.reset();
        // Null when SetUp stopped before creating the instance.
        if (fInstance) {
            fInstance->Finalize();
            // The end object has to be fetched while the instance pointer still exists; it is what
            // remains to wait on after the reset. A reference left in a field or a test makes the
            // wait run out after 30 seconds.
            const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
            fInstance.reset();
            EXPECT_TRUE(end->Wait(std::chrono::seconds(30))) << "something still holds the instance";
        }
    }

    // Needs fStorage to be set already. The fixed numbers 12 and 1 are the ones SetUp gives to the
    // folder settings, and the returned ID goes to the connection object.
    QString PrepareDatabase(const ISQLConnectionPtr& iSQL, TDBDialect iDialect) {
        const QString id = SetupDatabase(iSQL, iDialect);
        iSQL->PrepareStatement("INSERT INTO folders (idx, parent, name) VALUES (12, NULL, 'Incoming')")
            ->ExecuteUpdatePrepared();
        const auto insert = iSQL->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                   "defaultLocation) VALUES (1, 'Music', '', :location)");
        // Bound as a parameter, so a quote in the temporary path cannot break the statement.
        insert->SetStringByName("location", fStorage);
        insert->ExecuteUpdatePrepared();
        return id;
    }
    // Opens a further connection to the test's database, separate from fConnection.
    ISQLConnectionPtr SQL() {
        if (GetParam() == TImporterBackend::ibPG) {
            const auto pg = std::dynamic_pointer_cast<TDBConnectionProPG>(fConnection);
            return CreateSQLConnection(TPGTestServer::Shared().ConnectionString(pg->GetDatabase()));
        }
        return TDBConnectionLite::CreateConnection(fDir.filePath("music.kxdb"), QString(), QString());
    }

    // A WAV file of silence, 44100 Hz stereo 16 bit, in the monitored folder.
    QString WriteWav(const QString& iName, double iSeconds) {
        // The cast cuts to whole frames before the factor 4 (two channels of two bytes): 0.5 s
        // gives 22050 frames and 88200 bytes.
        const auto bytes = static_cast<std::uint64_t>(iSeconds * 44100) * 4;
        QByteArray wav = TWavHeader::Build(false, 2, 44100, bytes);
        wav.append(QByteArray(qsizetype(bytes), '\0'));
        const QString path = fWatched + "/" + iName;
        // An existing file of that name is replaced. The file is closed on return, so the next
        // pass sees its full size. A name like "sub/deep.wav" needs its subfolder to exist.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wav);
        return path;
    }
    // Takes an absolute time in milliseconds, not a step: Pass(100000) followed by Pass(110000)
    // lets ten seconds go by without waiting.
    void Pass(std::uint64_t iAtMs) {
        fNow = iAtMs;
        fMonitor->RunPass();
    }
    // Empties the log as well, so each call returns just the lines added since the previous one.
    QStringList TakeLog() {
        std::lock_guard lock(fLogLock);
        QStringList result = fLog;
        fLog.clear();
        return result;
    }
    // The lines of the log that contain iText.
    QStringList LogWith(const QStringList& iLog, const QString& iText) { return iLog.filter(iText); }
    // Gives paths relative to iFolder, including hidden files and those in subfolders; empty
    // folders do not show. Sorted, as the iterator promises no order.
    static QStringList FilesBelow(const QString& iFolder) {
        QStringList result;
        QDirIterator it(iFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            result << QDir(iFolder).relativeFilePath(it.next());
        result.sort();
        return result;
    }
    // Equal titles are kept, so the size of the result is the number of items in the folder.
    QStringList FolderTitles(const QString& iFolder = "12") {
        QStringList titles;
        const IPlaylistPtr content = fConnection->GetFolderContent(iFolder);
        for (int i = 0; i < content->GetCount(); ++i)
            titles << content->GetItem(i)->GetTitle();
        titles.sort();
        return titles;
    }

    // Declared first and so destroyed last: the files are removed after the other fields are gone.
    QTemporaryDir fDir;
    QString fStorage, fWatched, fTemp;
    std::shared_ptr<TOndalisInstance> fInstance;
    IDBConnectionPtr fConnection;
    std::shared_ptr<TDBImporterFolderList> fFolders;
    std::shared_ptr<TDBImporterFolder> fFolder;
    // The fields below are destroyed before this one, yet its callbacks use them; the reset in
    // TearDown ends the monitor while they still exist.
    std::unique_ptr<TDBImporterMonitor> fMonitor;
    // In milliseconds. Atomic, as the log has its lock, so that clock and log may be used from a
    // thread other than the test's.
    std::atomic<std::uint64_t> fNow{100000};
    std::mutex fLogLock;
    QStringList fLog;
};
