/*
 * Runs uploads, deletes and connection attempts against a local database with a storage folder on
 * disk, and checks both sides of each result. A test compares what a call returns or throws with
 * the bytes and file names in the storage and with the rows in the database, so a half-finished
 * operation shows up as a mismatch. Calls that must be refused are turned into message strings,
 * with the folder or the rows compared before and after. The last test closes the fixture's
 * connection first, because it edits the database directly.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Routines/NumberTexts.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class LocalUploadTest : public LiteConnectionFixture {
protected:
    // The item and the upload each get their own SourceFile call with the same bytes, so the item
    // describes what is really stored. The "1" passed on comes back as the last field of the
    // database row. Errors are not caught here and end the calling test unless Refusal wraps the
    // call.
    IFilePlaylistItemPtr Upload(const QString& iName,
                                TDBOverwritePolicy iPolicy = TDBOverwritePolicy::opRename,
                                const QByteArray& iBytes = "audio bytes",
                                const QString& iReplaceID = QString()) {
        const auto item = LooseFileItem("Upload", SourceFile(iBytes));
        return fConnection->UploadFile(SourceFile(iBytes), item, "1", iName, "", iReplaceID, iPolicy,
                                       nullptr);
    }
    // Turns a thrown Exception into its message so that refusals can be compared as text. An
    // upload that succeeds yields "no error" and leaves its file and row behind, which later
    // checks in the same test would see.
    QString Refusal(const QString& iName, TDBOverwritePolicy iPolicy = TDBOverwritePolicy::opRename,
                    const QString& iReplaceID = QString()) {
        try {
            Upload(iName, iPolicy, "audio bytes", iReplaceID);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    }
};

TEST_F(LocalUploadTest, ANameWithBackslashesLandsInTheSubfolderOfTheStorage) {
    const IFilePlaylistItemPtr stored = Upload("Music\\a.mp3");
    EXPECT_EQ(stored->GetFilename(), fStorage + "/Music/a.mp3");
    EXPECT_EQ(ReadLogFile(fStorage + "/Music/a.mp3"), "audio bytes");
    // Comparing the whole list, rather than looking for one name, also catches stray files left by
    // the upload.
    EXPECT_EQ(StorageFiles(), QStringList{"Music/a.mp3"});
    const QStringList rows = ItemRows();
    ASSERT_EQ(rows.size(), 1);
    // The row holds the path relative to the storage, with forward slashes, while the returned
    // item carries the absolute one.
    EXPECT_EQ(rows[0], stored->GetDatabaseID() + "|Upload|Music/a.mp3|1");
}

TEST_F(LocalUploadTest, ATargetThatTriesToLeaveTheStorageIsRefusedAndWritesNothing) {
    // A folder beside the storage that a link inside it points to, and a link to nowhere.
    const QString outside = fDir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(), (fStorage + "/link").toLocal8Bit().constData()),
              0);
    ASSERT_EQ(::symlink((fDir.filePath("gone")).toLocal8Bit().constData(),
                        (fStorage + "/dangling").toLocal8Bit().constData()),
              0);
    // This link is itself the upload target. Its own path lies inside the storage, but writing
    // through it would create x.mp3 in the outside folder.
    ASSERT_EQ(::symlink((outside + "/x.mp3").toLocal8Bit().constData(),
                        (fStorage + "/x.mp3").toLocal8Bit().constData()),
              0);
    // Upload calls SourceFile for every case, so the file is created before the snapshot and does
    // not count as a change afterwards.
    SourceFile();
    const QStringList before = AllFiles();
    const QString outsideMessage = "is outside storage location " + fStorage + "/";

    struct TCase {
        QString Name;
        QString Expected;
    };
    // Nine names lead out of the storage, by climbing, by an absolute or drive path, or through a
    // link; "pop/../../x.mp3" goes down one level and up two. The others hold a control character
    // or no file name at all. The null character is added as a QChar because a plain literal would
    // end there.
    const std::vector<TCase> cases = {
        {"../../x.mp3", outsideMessage},
        {"..\\..\\x.mp3", outsideMessage},
        {"pop/../../x.mp3", outsideMessage},
        {"/etc/x.mp3", outsideMessage},
        {"C:\\x.mp3", outsideMessage},
        {"link/x.mp3", outsideMessage},
        {"link/deeper/x.mp3", outsideMessage},
        {"dangling/x.mp3", outsideMessage},
        {"x.mp3", outsideMessage},
        {QString("a") + QChar(0) + ".mp3", "Invalid character in file name"},
        {"a\nb.mp3", "Invalid character in file name"},
        {"a\x1b.mp3", "Invalid character in file name"},
        {"", "Filename was not specified"},
        {"./", "Filename was not specified"},
    };
    // Each of the 14 names runs under all three policies, 42 refusals in total, so no policy may
    // bypass the path check. The second Refusal call is evaluated only when the expectation fails,
    // to print the actual message.
    for (const TCase& c : cases)
        for (TDBOverwritePolicy policy :
             {TDBOverwritePolicy::opRename, TDBOverwritePolicy::opReplace, TDBOverwritePolicy::opSkip})
            EXPECT_TRUE(Refusal(c.Name, policy).contains(c.Expected))
                << c.Name.toStdString() << ": " << Refusal(c.Name, policy).toStdString();
    EXPECT_EQ(AllFiles(), before);
    EXPECT_TRUE(ItemRows().isEmpty());
    // "pop/../../x.mp3" would land here, directly beside the storage, and the two links to the
    // outside folder would put x.mp3 there.
    EXPECT_FALSE(QFileInfo::exists(fDir.filePath("x.mp3")));
    EXPECT_FALSE(QFileInfo::exists(outside + "/x.mp3"));
}

TEST_F(LocalUploadTest, AFileTheDatabaseHoldsIsRenamedSkippedOrReplacedByPolicy) {
    const IFilePlaylistItemPtr first = Upload("a.mp3", TDBOverwritePolicy::opRename, "first");

    // Known to the database: a new name, past the names taken on disk too.
    const IFilePlaylistItemPtr second = Upload("a.mp3", TDBOverwritePolicy::opRename, "second");
    EXPECT_EQ(second->GetFilename(), fStorage + "/a (1).mp3");
    // An empty file that exists on disk without a database row, to show that renaming looks at
    // both.
    QFile taken(fStorage + "/a (2).mp3");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // "a (1).mp3" is known now, "a (2).mp3" exists on disk.
    const IFilePlaylistItemPtr third = Upload("a (1).mp3", TDBOverwritePolicy::opRename, "third");
    // The requested name is taken whole: an existing "(1)" is not counted up but gets a suffix of
    // its own.
    EXPECT_EQ(third->GetFilename(), fStorage + "/a (1) (1).mp3");
    const IFilePlaylistItemPtr fourth = Upload("a.mp3", TDBOverwritePolicy::opRename, "fourth");
    // For "a.mp3", number 1 is in the database and number 2 is on disk, so the first free one is
    // 3.
    EXPECT_EQ(fourth->GetFilename(), fStorage + "/a (3).mp3");
    EXPECT_EQ(ReadLogFile(fStorage + "/a.mp3"), "first");

    const QStringList filesBefore = StorageFiles();
    const QStringList rowsBefore = ItemRows();
    EXPECT_EQ(
        Refusal("a.mp3", TDBOverwritePolicy::opSkip),
        QString("File already exists in database: %1/a.mp3 (ID %2)").arg(fStorage, first->GetDatabaseID()));
    EXPECT_EQ(StorageFiles(), filesBefore);
    EXPECT_EQ(ItemRows(), rowsBefore);

    // The replacement differs from the stored item in title, duration and cue, which shows what a
    // replace takes over: duration and cue change, while the database ID and the old title
    // "Upload" stay.
    const auto replacement = LooseFileItem("New take", SourceFile("replaced"));
    replacement->SetDuration(99);
    replacement->SetCuePosition(TCuePositionType::ptCueIn, 1.5);
    const IFilePlaylistItemPtr replaced = fConnection->UploadFile(
        SourceFile("replaced"), replacement, "1", "a.mp3", "", "", TDBOverwritePolicy::opReplace, nullptr);
    EXPECT_EQ(replaced->GetDatabaseID(), first->GetDatabaseID());
    EXPECT_EQ(replaced->GetTitle(), "Upload");
    EXPECT_EQ(replaced->GetDuration(), 99);
    EXPECT_EQ(replaced->GetCuePosition(TCuePositionType::ptCueIn), 1.5);
    EXPECT_EQ(ReadLogFile(fStorage + "/a.mp3"), "replaced");
    EXPECT_EQ(ItemRows().size(), rowsBefore.size());
    // Reading the item again by its ID shows that the new duration was saved, not just set on the
    // returned object.
    EXPECT_EQ(fConnection->CreatePlaylistItem(first->GetDatabaseID())->GetDuration(), 99);
}

TEST_F(LocalUploadTest, AFailedSaveLeavesNoFileAndAFailedReplaceByIDWritesNothing) {
    // The save of the row is made to fail, so the upload has to end without b.mp3 in the storage.
    fConnection->FailRequest("POST /items/");
    EXPECT_EQ(Refusal("b.mp3"), "the database refuses");
    EXPECT_EQ(StorageFiles(), QStringList{});
    fConnection->FailRequest(QString());

    // A normal file item is no valid target for replacing by ID; the dummy saved below is one,
    // which leaves the policy as the only reason for the second refusal.
    const IFilePlaylistItemPtr song = Upload("song.mp3");
    EXPECT_EQ(Refusal("other.mp3", TDBOverwritePolicy::opRename, song->GetDatabaseID()),
              "In \"replace ID\" mode, target must by a Dummy or Error item.");
    const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
    dummy->SetTitle("Placeholder");
    const IPlaylistItemPtr placeholder =
        fConnection->SavePlaylistItemEx(dummy, {TDBSaveOption::soAddItem}, "");
    EXPECT_EQ(Refusal("other.mp3", TDBOverwritePolicy::opSkip, placeholder->GetDatabaseID()),
              "In \"replace ID\" mode, only the \"rename\" policy is currently supported.");
    EXPECT_EQ(StorageFiles(), QStringList{"song.mp3"});

    // Replacing by ID keeps the placeholder's ID but still applies the rename rule to the file:
    // song.mp3 is taken, so it becomes "song (1).mp3". The stored item changes its class from
    // dummy to file.
    const IFilePlaylistItemPtr filled =
        Upload("song.mp3", TDBOverwritePolicy::opRename, "filled", placeholder->GetDatabaseID());
    EXPECT_EQ(filled->GetDatabaseID(), placeholder->GetDatabaseID());
    EXPECT_EQ(filled->GetFilename(), fStorage + "/song (1).mp3");
    EXPECT_EQ(fConnection->CreatePlaylistItem(placeholder->GetDatabaseID())->GetObjectClassID(),
              TFilePlaylistItem::ClassType().GetClassID());
}

TEST_F(LocalUploadTest, AnUploadReadsTheGivenLengthOfAStream) {
    QByteArray bytes("0123456789");
    // QBuffer works on the byte array it points to, so the array must outlive it.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    buffer.seek(2);
    const auto item = LooseFileItem("Part", "");
    // Reading starts at the current position: from offset 2, four bytes give "2345".
    fConnection->UploadFileFromStream(buffer, 4, item, "1", "part.mp3", "", "", TDBOverwritePolicy::opRename,
                                      nullptr);
    EXPECT_EQ(ReadLogFile(fStorage + "/part.mp3"), "2345");
    // A length of 0 means the whole stream from its beginning, although the position was moved
    // before.
    fConnection->UploadFileFromStream(buffer, 0, item, "1", "whole.mp3", "", "", TDBOverwritePolicy::opRename,
                                      nullptr);
    EXPECT_EQ(ReadLogFile(fStorage + "/whole.mp3"), "0123456789");
}

TEST_F(LocalUploadTest, DeletingAStorageFileRefusesURLsAndFilesOutsideEveryStorage) {
    const IFilePlaylistItemPtr stored = Upload("del.mp3");
    const QString outside = SourceFile("keep");
    const auto refusal = [&](const QString& iName) {
        try {
            fConnection->DeleteFile(iName);
        } catch (const Exception& e) {
            return e.Message();
        }
        // Both returns of the lambda must deduce the same type, so the literal is wrapped in a
        // QString.
        return QString("no error");
    };
    EXPECT_EQ(refusal("http://host/del.mp3"),
              "The file http://host/del.mp3 cannot be deleted because it is not a local file.");
    EXPECT_EQ(
        refusal(outside),
        QString("The file %1 cannot be deleted because it is not located in one of the registered storages.")
            .arg(outside));
    // As text this path begins with the storage folder, but it resolves to its parent, so
    // comparing prefixes alone would accept it.
    EXPECT_TRUE(
        refusal(fStorage + "/../source.bin").contains("not located in one of the registered storages"));
    EXPECT_EQ(ReadLogFile(outside), "keep");
    EXPECT_EQ(refusal(stored->GetFilename()), "no error");
    EXPECT_FALSE(QFileInfo::exists(stored->GetFilename()));
}

TEST_F(LocalUploadTest, ADatabaseOfAnotherSchemaVersionNeverConnects) {
    fConnection->SetActive(false);
    struct TCase {
        QString Version;
        QString Message;
    };
    // One version below and one above the needed 23, since the advice differs: an older database
    // is to be upgraded, a newer one needs newer software.
    const std::vector<TCase> cases = {
        {"22", "Invalid schema version (found 22, need 23). Please upgrade your database."},
        {"24",
         "Invalid schema version (found 24, need 23). Please upgrade the VELMAR CORAVEL software on this "
         "computer."},
    };
    for (const TCase& c : cases) {
        {
            // The version is changed through a separate SQL connection, whose scope ends before
            // the connection under test is created.
            const ISQLConnectionPtr sql =
                TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
            const auto update =
                sql->PrepareStatement("UPDATE config SET value = :v WHERE name = 'schemaversion'");
            update->SetStringByName("v", c.Version);
            update->ExecuteUpdatePrepared();
        }
        const auto connection = NewConnection();
        try {
            connection->SetActiveSync();
            // Records the failure without leaving the test, so the state check below still runs.
            ADD_FAILURE() << "connected";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(connection->GetState(), TDatabaseState::dsDisconnected);
        connection->SetActive(false);
    }
}

} // namespace
