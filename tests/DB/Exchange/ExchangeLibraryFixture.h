/*
 * Builds a small library for each exchange test and supplies the helpers that move data through
 * it. SetUp() creates the database with plain SQL, then opens it through the program's own
 * connection class and adds four items, whose IDs land in fOne to fJingle. Tests call Export(), or
 * craft input with Write() and feed it to Import(); Read(), Lines() and Snapshot() turn the
 * outcome into values to compare. The tests repeat the items' texts and times in their
 * expectations, so a change here means changes there.
 */
#pragma once

#include "DB/Access/LocalConnectionFixtures.h"

#include "DB/Access/LineBasedDBExporter.h"
#include "DB/Access/LineBasedDBImporter.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/PGTestServer.h"

#include <QFile>
#include <QTemporaryDir>

// A library of fixture items on a real database, a SQLite file or a PostgreSQL database of
// the test server, with one storage (ID 1) in the folder "storage" of a temporary folder:
// three file items and one dummy, each with an external ID, cue positions on the files,
// attributes of which one ("Mood") only the second item has, and texts with commas,
// quotes, tabs and a line break.
class ExchangeLibraryFixture : public ::testing::TestWithParam<TDBDialect> {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp() early and the test body is skipped, but TearDown() still
        // runs, with fConnection possibly null.
        ASSERT_TRUE(fDir.isValid());
        fStorage = fDir.filePath("storage");
        ASSERT_TRUE(QDir().mkpath(fStorage));
        ISQLConnectionPtr sql;
        QString database;
        if (GetParam() == TDBDialect::ddProPG) {
            ONDALIS_REQUIRE_PG_SERVER();
            // Counts over all tests of the process, so that each gets a database of its own:
            // exchange_1, exchange_2 and so on.
            static int sDatabases = 0;
            database = TPGTestServer::Shared().CreateDatabase(QString("exchange_%1").arg(++sDatabases));
            sql = CreateSQLConnection(TPGTestServer::Shared().ConnectionString(database));
        } else {
            sql = TDBConnectionLite::CreateConnection(fDir.filePath("music.kxdb"), QString(), QString());
        }
        const QString databaseID = SetupDatabase(sql, GetParam());
        // The storage goes in before the items, whose files lie in its folder. The path is bound
        // as a parameter, so a quote in it cannot break the statement.
        const auto insert = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                  "defaultLocation) VALUES (1, 'Music', '', :location)");
        insert->SetStringByName("location", fStorage);
        insert->ExecuteUpdatePrepared();
        sql.reset();
        if (GetParam() == TDBDialect::ddProPG) {
            const auto pg = CreateObject<TDBConnectionProPG>(fInstance);
            pg->SetHost(QString("127.0.0.1:%1").arg(TPGTestServer::Shared().Port()));
            pg->SetDatabase(database);
            pg->SetUser("ondalis");
            fConnection = pg;
        } else {
            const auto lite = CreateObject<TDBConnectionLite>(fInstance);
            lite->SetFilename(fDir.filePath("music.kxdb"));
            fConnection = lite;
        }
        fConnection->SetDatabaseID(databaseID);
        std::dynamic_pointer_cast<TBaseDatabase>(fConnection)->SetActiveSync();

        fOne = AddFile("rock/one.mp3", "One", "Ann", "EXT-1", 185.5,
                       {{TCuePositionType::ptCueIn, 1.5},
                        {TCuePositionType::ptRamp1, 12.25},
                        {TCuePositionType::ptStartNext, 179.5},
                        {TCuePositionType::ptFadeOut, 180}},
                       {"Album=First", "Genre=Rock", "Year=1999"}, "live, \"unplugged\"\twith a tab");
        fTwo = AddFile("pop/two.mp3", "Two words", "Bob", "EXT-2", 200, {{TCuePositionType::ptCueIn, 0.125}},
                       {"Mood=calm"}, "");
        fThree = AddFile("pop/three.mp3", "Three", "Cy", "EXT-3", 90.25, {}, {"Album=Third", "Genre=Pop"},
                         "plain");
        auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        dummy->SetTitle("Station ID");
        // A bare line feed: tests that split a CSV file at CR LF keep this item in one piece.
        dummy->SetComment("first line\nsecond line");
        dummy->SetExternalID("EXT-J");
        dummy->GetAttributes()->SetValue("Genre", "Jingle");
        fJingle = fConnection->SavePlaylistItemEx(dummy, {TDBSaveOption::soAddItem}, "")->GetDatabaseID();
    }
    void TearDown() override {
        // The cast of a null pointer gives null, which covers a SetUp() that stopped early. The
        // connection is let go before the instance it was created with is released.
        if (const auto database = std::dynamic_pointer_cast<TBaseDatabase>(fConnection))
            database->SetActive(false);
        fConnection.reset();
        ReleaseInstance(fInstance);
    }

    // Stores a file item and returns the ID that the database gave it. No audio file is written:
    // iPath is just appended to the storage folder, and the duration and cue points come from the
    // arguments.
    QString AddFile(const QString& iPath, const QString& iTitle, const QString& iArtist,
                    const QString& iExternalID, TTimeValue iDuration,
                    std::initializer_list<std::pair<TCuePositionType, TTimeValue>> iCues,
                    std::initializer_list<const char*> iAttributes, const QString& iComment) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(fStorage + "/" + iPath);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetExternalID(iExternalID);
        item->SetComment(iComment);
        item->SetEndType("Fade");
        item->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            item->SetCuePosition(type, position);
        for (const char* attribute : iAttributes)
            item->GetAttributes()->Add(attribute);
        return fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, "")->GetDatabaseID();
    }
    IPlaylistItemPtr Load(const QString& iID) { return fConnection->CreatePlaylistItem(iID); }
    // For file items only: the result of AsFile() is used unchecked, and the jingle is no file.
    QString FileOf(const QString& iID) { return Load(iID)->AsFile()->GetFilename(); }
    IStringsPtr IDs(std::initializer_list<QString> iIDs) {
        const IStringsPtr result = std::make_shared<TStringsAdapter>();
        for (const QString& id : iIDs)
            result->Add(id);
        return result;
    }
    IStringsPtr FileIDs() { return IDs({fOne, fTwo, fThree}); }
    IStringsPtr AllIDs() { return IDs({fOne, fTwo, fThree, fJingle}); }

    // Every item of the database as it is stored, in the database's order.
    QStringList Snapshot() {
        // Each item is loaded by its ID and written as JSON, so two snapshots compare by value and
        // show a change in any field that Save() writes.
        QStringList result;
        const IPersistentArrayPtr items =
            fConnection->ProcessRequest("GET", "/items/", nullptr, nullptr, nullptr)->AsArray();
        for (int i = 0; i < items->GetCount(); ++i) {
            const QString id = items->GetItem(i)->AsObject()->FindString("_id", QString());
            result << Load(id)->Save(0)->AsJSon(false, false);
        }
        return result;
    }

    template <class TExporter>
    QString Export(const IStringsPtr& iIDs, const QString& iName) {
        const QString filename = fDir.filePath(iName);
        CreateObject<TExporter>(fInstance)->ExportIDs(fConnection, iIDs, filename, nullptr);
        return filename;
    }
    template <class TImporter>
    void Import(const QString& iFilename, std::vector<IPlaylistItemPtr>& oAdded,
                std::vector<IPlaylistItemPtr>& oModified) {
        // The lists are not cleared here, so a test that reuses them has to do it between imports.
        CreateObject<TImporter>(fInstance)->ImportFile(fConnection, iFilename, nullptr, oAdded, oModified);
    }
    QString Write(const QString& iName, const QByteArray& iBytes) {
        const QString filename = fDir.filePath(iName);
        // Opened without the text flag, the file gets the bytes as given, CR LF included, and
        // replaces one of the same name. It is closed on return, before an importer opens it.
        QFile file(filename);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
        return filename;
    }
    QByteArray Read(const QString& iFilename) {
        QFile file(iFilename);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << iFilename.toStdString();
        return file.readAll();
    }
    // The lines of a file written in the system's code page with CR LF, the last one ended too.
    QStringList Lines(const QString& iFilename) {
        QString text = QString::fromLatin1(Read(iFilename));
        EXPECT_TRUE(text.isEmpty() || text.endsWith("\r\n"));
        // Without this the split would add an empty entry after the last CR LF, and a file of two
        // lines would give three.
        text.chop(2);
        return text.isEmpty() ? QStringList() : text.split("\r\n");
    }

    // Declared before fInstance, whose initializer uses the folder's path. Members are destroyed
    // in reverse order, so the folder goes last.
    QTemporaryDir fDir;
    QString fStorage;
    std::shared_ptr<TInstanceData> fInstance = MakeDBItemInstance(fDir.path());
    IDBConnectionPtr fConnection;
    QString fOne, fTwo, fThree, fJingle;
};

// Becomes the end of the test's name, where GoogleTest takes no blanks or hyphens. Inline because
// several test files include this header.
inline std::string DialectName(const ::testing::TestParamInfo<TDBDialect>& iInfo) {
    return iInfo.param == TDBDialect::ddProPG ? "PostgreSQL" : "SQLite";
}
