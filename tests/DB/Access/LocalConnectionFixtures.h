/*
 * Gives tests a real SQLite database in a temporary folder and a connection whose requests can be
 * read and made to fail. TRecording sits on top of a connection class, notes each request, refuses
 * it if asked to and otherwise passes it on. LiteConnectionFixture creates the database through a
 * plain SQL connection, closes that, and then connects a recording connection to the same file. A
 * derived fixture has to call the base SetUp before it uses the connection, and to let go of
 * whatever holds the connection or the instance before the base TearDown.
 */
#pragma once

#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Backend/ItemBackendFixtures.h"

#include "Playlist/Items/ErrorPlaylistItem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

// One request as it passed through a connection: method, path and the upload document's
// JSON ("-" for none).
struct TPassedRequest {
    QString Method;
    QString URL;
    QString Document;
    // The parameters joined with "&", as in "attribute=Recorded&prefix=2015-"; empty when there
    // are none.
    QString Parameters;
    // Leaves the parameters out, so requests that differ only in them read the same.
    QString Text() const { return Method + QLatin1Char(' ') + URL; }
};

// Records every request that passes through the connection, before the backend answers it.
template <class TBase>
class TRecording : public TBase {
public:
    using TBase::TBase;

    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override {
        {
            std::lock_guard lock(fLock);
            // Noted before the check below, so a refused request is in the list too.
            fRequests.push_back({iMethod, iURL, iUploadDocument ? iUploadDocument->AsJSon(false, false) : "-",
                                 iParameters ? iParameters->Join("&") : QString()});
            // Compares method and path; parameters and document play no part.
            if (fFail == iMethod + QLatin1Char(' ') + iURL)
                throw EMessage(QStringLiteral("the database refuses"));
        }
        // Called after the lock is released: the mutex is not recursive, and holding it here would
        // block every other request and reader until the answer is there.
        return TBase::ProcessRequest(iMethod, iURL, iUploadDocument, iParameters, iProgressIndicator);
    }
    // Requests answered in chunks have no method or document of their own and are noted as GET
    // with "-".
    void ProcessRequestInChunks(const QString& iURL, const IStringsPtr& iParameters,
                                const TAnswerChunks& iChunks,
                                const TDBRequestInterruptPtr& iInterrupt) override {
        {
            std::lock_guard lock(fLock);
            fRequests.push_back(
                {QStringLiteral("GET"), iURL, "-", iParameters ? iParameters->Join("&") : QString()});
            if (fFail == QStringLiteral("GET ") + iURL)
                throw EMessage(QStringLiteral("the database refuses"));
        }
        TBase::ProcessRequestInChunks(iURL, iParameters, iChunks, iInterrupt);
    }
    // Answers a copy made under the lock, so a test can walk through it while other threads still
    // send requests.
    std::vector<TPassedRequest> Requests() {
        std::lock_guard lock(fLock);
        return fRequests;
    }
    // Must not take the lock itself, as Requests does so and a second lock on the same thread
    // would hang.
    QStringList RequestTexts() {
        QStringList result;
        for (const TPassedRequest& request : Requests())
            result << request.Text();
        return result;
    }
    // Forgets the requests but not the one set to fail.
    void ClearRequests() {
        std::lock_guard lock(fLock);
        fRequests.clear();
    }
    // "METHOD path" of a request that fails from now on.
    void FailRequest(const QString& iRequest) {
        // One request can fail at a time; a new one replaces the last.
        std::lock_guard lock(fLock);
        fFail = iRequest;
    }

private:
    // Guards both the request list and the request to fail.
    std::mutex fLock;
    std::vector<TPassedRequest> fRequests;
    QString fFail;
};

class TRecordingLite : public TRecording<TDBConnectionLite> {
    ONDALIS_OBJECT(TRecordingLite, TDBConnectionLite)
public:
    using TRecording<TDBConnectionLite>::TRecording;
};

// An instance that knows the item classes a database holds, with regions up to "Region 3".
inline std::shared_ptr<TInstanceData> MakeDBItemInstance(const QString& iRootFolder = QString()) {
    auto config = std::make_shared<TTestConfiguration>();
    for (int r = 1; r <= 3; ++r)
        config->Set("Ondalis", "Regions", QString("Item%1").arg(r), QString("Region %1").arg(r));
    auto instance = MakeTestInstance(config, iRootFolder);
    IFactory& factory = instance->GetFactory();
    for (const TInstanceObjectClass* itemClass :
         {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType(),
          &TContainerPlaylistItem::ClassType(), &TRegionContainerPlaylistItem::ClassType(),
          &TErrorPlaylistItem::ClassType()})
        factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    // Cue data is registered under its own interface, so it cannot join the loop above.
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    return instance;
}

// A database file with one storage (ID 1, "Music") in the folder "storage" of a temporary
// folder, a folder 12 "Jingles", and a connected SQLite connection to it that records its
// requests.
class LiteConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fStorage = fDir.filePath("storage");
        ASSERT_TRUE(QDir().mkpath(fStorage));
        // Lies beside the storage folder, not in it, so StorageFiles does not list the database.
        fFilename = fDir.filePath("music.kxdb");
        {
            // The block closes this connection before the one under test opens the file.
            const ISQLConnectionPtr sql =
                TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
            fDatabaseID = SetupDatabase(sql, TDBDialect::ddLite);
            const auto insert = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                      "defaultLocation) VALUES (1, 'Music', '', :location)");
            // Bound as a parameter, so the path needs no quoting.
            insert->SetStringByName("location", fStorage);
            insert->ExecuteUpdatePrepared();
            sql->PrepareStatement("INSERT INTO folders (idx, parent, name) VALUES (12, NULL, 'Jingles')")
                ->ExecuteUpdatePrepared();
        }
        fConnection = NewConnection();
        // Tests send requests as soon as SetUp returns, so the connection has to stand by then.
        fConnection->SetActiveSync();
    }
    void TearDown() override {
        // TearDown also runs when an assertion ended SetUp early, and then there may be no
        // connection.
        if (fConnection)
            fConnection->SetActive(false);
        fConnection.reset();
        ReleaseInstance(fInstance);
    }
    // Answers a connection to the same file that is not active yet; the caller connects it and
    // disconnects it again.
    std::shared_ptr<TRecordingLite> NewConnection() {
        auto connection = CreateObject<TRecordingLite>(fInstance);
        connection->SetFilename(fFilename);
        connection->SetDatabaseID(fDatabaseID);
        return connection;
    }
    // A file item not linked to any database, of a file outside the storage.
    std::shared_ptr<TFilePlaylistItem> LooseFileItem(const QString& iTitle, const QString& iFilename) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(iFilename);
        item->SetDuration(120);
        return item;
    }
    // A file of some bytes in the temporary folder, outside the storage.
    QString SourceFile(const QByteArray& iBytes = "audio bytes") {
        const QString name = fDir.filePath("source.bin");
        QFile file(name);
        // ASSERT_TRUE would not compile here, as it returns without a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
        return name;
    }
    // The names below the storage folder, recursively, relative to it, sorted.
    QStringList StorageFiles() {
        QStringList result;
        // Hidden files count as well, so leftovers whose names begin with a dot show up.
        QDirIterator it(fStorage, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            result << QDir(fStorage).relativeFilePath(it.next());
        // The iterator promises no order; sorting makes the list comparable.
        result.sort();
        return result;
    }
    // Every file below the temporary folder, recursively, relative to it, sorted.
    QStringList AllFiles() {
        QStringList result;
        // Starts one level higher than StorageFiles, so the database file is in the list.
        QDirIterator it(fDir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            result << QDir(fDir.path()).relativeFilePath(it.next());
        result.sort();
        return result;
    }
    // Reads through a connection of its own, so it sees what was committed to the file and adds
    // nothing to the recorded requests.
    QStringList ItemRows() {
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
        return TableRows(sql, "items", {"idx", "title", "filename", "storage"});
    }

    // Has to stay above fInstance, whose initializer uses its path. Members are destroyed in
    // reverse order, so the folder is removed after everything declared below it.
    QTemporaryDir fDir;
    QString fStorage;
    QString fFilename;
    QString fDatabaseID;
    // Made when the fixture is constructed, so a derived SetUp can prepare it before calling the
    // base.
    std::shared_ptr<TInstanceData> fInstance = MakeDBItemInstance(fDir.path());
    std::shared_ptr<TRecordingLite> fConnection;
};
