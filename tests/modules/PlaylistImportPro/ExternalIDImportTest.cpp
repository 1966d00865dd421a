/*
 * Imports small schedule files against a SQLite database with two stored items, then checks the
 * resulting list and, for TPI, the tables as well. Write creates the input, Import runs one
 * importer on the fixture's connection, and Entries reduces the list to short marked titles. One
 * test covers five formats that follow the connection's option; the other covers TPI, which can
 * also store an error item in the database.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "modules/PlaylistImportPro/CarmenCommercialPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicGenPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicMasterPlaylistImporter.h"
#include "modules/PlaylistImportPro/PowergoldPlaylistImporter.h"
#include "modules/PlaylistImportPro/TPIPlaylistImporter.h"
#include "modules/PlaylistImportPro/UkimediaPlaylistImporter.h"

#include <gtest/gtest.h>

namespace {

// A real SQLite database whose items carry external IDs that differ from their database
// IDs, so that an import shows which of the two it looked up.
class ExternalIDImportTest : public LiteConnectionFixture {
protected:
    void SetUp() override {
        // The base class has to be set up first, because the loop already saves through its
        // connection.
        LiteConnectionFixture::SetUp();
        for (const char* title : {"Song A", "Song B"}) {
            const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(title);
            // The list of IDs grows with each pass, so Song A gets 9001 and Song B gets 9002.
            item->SetExternalID(QString::number(9000 + fIDs.size() + 1));
            fIDs << fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, "")->GetDatabaseID();
        }
        // The tests use these IDs as literals. A fatal failure here keeps the test body from
        // running on wrong assumptions.
        ASSERT_EQ(fIDs, (QStringList{"1", "2"}));
    }
    QString Write(const QString& iName, const QByteArray& iText) {
        const QString name = fDir.filePath(iName);
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so its bytes are on disk before an
        // importer opens it.
        file.write(iText);
        return name;
    }
    template <class TImporter>
    IPlaylistPtr Import(const QString& iFilename, QStringList* oWarnings = nullptr) {
        // The importer is held in a variable because its warnings are read from it after the load.
        const auto importer = CreateObject<TImporter>(fInstance);
        IPlaylistPtr result = importer->LoadPlaylist(iFilename, fConnection, nullptr);
        if (oWarnings)
            *oWarnings = Lines(importer->GetWarnings());
        return result;
    }
    // The titles, with "!" in front of error items and "?" in front of dummies of errors.
    static QStringList Entries(const IPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            // The interface is asked first, so an error item gets "!" whatever its artist is; only
            // a plain item with the artist "Error" gets "?".
            const QString mark = Supports<IErrorPlaylistItem>(item) ? "!"
                                 : item->GetArtist() == "Error"     ? "?"
                                                                    : "";
            result << mark + item->GetTitle();
        }
        return result;
    }
    QStringList ItemTable() {
        // Reads the table through a connection of its own, and so sees what was really stored in
        // the file.
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
        return TableRows(sql, "items", {"idx", "title", "externalid", "xmltype"});
    }

    QStringList fIDs;
};

TEST_F(ExternalIDImportTest, EveryScheduleFormatLooksItsEntriesUpByExternalIDWhenTheDatabaseUsesThem) {
    fConnection->SetOptions(TDBOptions{TDBOption::dboUseExternalIDs});
    const QString unknown = "Invalid item ID: 9999";
    struct TCase {
        const char* Name;
        std::function<IPlaylistPtr(QStringList&)> Import;
    };
    // All five files name 9002, 9001 and 9999 in that order. It is the reverse of the order in
    // which the items were stored, so a result in storage order would be noticed.
    const std::vector<TCase> cases{
        {"Powergold",
         [&](QStringList& w) {
             return Import<TPowergoldPlaylistImporter>(
                 Write("day.ptm", "06:00:00 9002\r\n06:03:00 9001\r\n06:06:00 9999\r\n"), &w);
         }},
        {"MusicMaster",
         [&](QStringList& w) {
             return Import<TMusicMasterPlaylistImporter>(
                 Write("day.txt", "06:00,9002\n06:03,9001\n06:06,9999\n"), &w);
         }},
        {"MusicGen",
         [&](QStringList& w) {
             return Import<TMusicGenPlaylistImporter>(
                 Write("day.log", "9002 06:00:00\n9001 06:03:00\n9999 06:06:00\n"), &w);
         }},
        {"uki.dispo",
         [&](QStringList& w) {
             return Import<TUkimediaPlaylistImporter>(
                 Write("dispo.txt", "06:00,a,9002,x,y,z\n06:00,a,9001,x,y,z\n06:00,a,9999,x,y,z\n"), &w);
         }},
        {"Carmen",
         [&](QStringList& w) {
             // Here the three IDs stand on one line, as the entries of a single break.
             return Import<TCarmenCommercialPlaylistImporter>(Write("log.rec", "B1=9002;9001;9999\n"), &w);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList warnings;
        const IPlaylistPtr list = c.Import(warnings);
        // The unknown ID does not end the import: it leaves a dummy at its place in the list and
        // one warning with the same text.
        EXPECT_EQ(Entries(list), (QStringList{"Song B", "Song A", "?" + unknown}));
        EXPECT_EQ(list->GetItem(0)->GetDatabaseID(), "2");
        EXPECT_EQ(warnings, QStringList{unknown});
    }
    // Without the option the same numbers are database IDs, which this database has not.
    fConnection->SetOptions(TDBOptions{});
    // Now "2" finds Song B by its database ID, while 9001, which is Song A's external ID, finds
    // nothing.
    EXPECT_EQ(Entries(Import<TMusicMasterPlaylistImporter>(Write("ids.txt", "06:00,2\n06:03,9001\n"))),
              (QStringList{"Song B", "?Invalid item ID: 9001"}));
}

TEST_F(ExternalIDImportTest, TPIExternalLinesFindTheirItemOrLeaveAnErrorItemInTheConfiguredFolder) {
    // TPI names items by external ID on lines of type E whatever the database's option.
    const QString day = Write("day.tpi", "10:00\t\tE\t9002\n10:03\t\tE\t 9777 \n10:06\t\tI\t1\n");
    EXPECT_EQ(Entries(Import<TTPIPlaylistImporter>(day)),
              (QStringList{"Song B", "!Invalid item ID: 9777", "Song A"}));
    EXPECT_EQ(ItemTable().size(), 2) << "without the setting nothing is stored";

    // Both settings live in the database's own configuration: the first turns the storing on, the
    // second names the folder for the new item.
    fConnection->SetConfigValue("AutoCreateErrorItem", "on");
    fConnection->SetConfigValue("AutoCreateErrorItemFolder", "12");
    const IPlaylistPtr list = Import<TTPIPlaylistImporter>(day);
    EXPECT_EQ(Entries(list), (QStringList{"Song B", "!Invalid item ID: 9777", "Song A"}));
    const IPlaylistItemPtr placeholder = list->GetItem(1);
    // IDs 1 and 2 are taken, so the stored error item gets 3. It keeps 9777 as its external ID,
    // which is what a later import can find it by.
    EXPECT_EQ(placeholder->GetDatabaseID(), "3");
    EXPECT_EQ(placeholder->GetExternalID(), "9777");
    EXPECT_TRUE(placeholder->GetComment().startsWith(day + "\r")) << placeholder->GetComment().toStdString();
    EXPECT_EQ(ItemTable().last(), "3|Invalid item ID: 9777|9777|Error");
    const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
    // Folder 12 holds item 3 and nothing else; the two songs were saved without a folder.
    EXPECT_EQ(TableRows(sql, "item_folders", {"folder", "item"}), QStringList{"12|3"});

    // The next import finds the placeholder rather than making another.
    EXPECT_EQ(Import<TTPIPlaylistImporter>(day)->GetItem(1)->GetDatabaseID(), "3");
    // Still the two songs and one error item, so the repeated import added no row.
    EXPECT_EQ(ItemTable().size(), 3);
}

} // namespace
