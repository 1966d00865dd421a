/*
 * Works through the configuration form of a file database: checking and upgrading the schema,
 * creating a file, opening one and saving its name to the connection. The message boxes are
 * answered by scripted steps that collect the texts in one list, which a test clears before it
 * looks at the next ones. What the form reports is then compared with the files themselves, read
 * over separate connections.
 */
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DBGUIFixtures.h"

#include "Classes/SQL/SQLConnection.h"
#include "DB/SQLTestSupport.h"
#include "GUI/Forms/MessageDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class DBLiteConfigFormTest : public DBGUIFixture {
protected:
    std::unique_ptr<TDBLiteConfigForm> Form() {
        return std::unique_ptr<TDBLiteConfigForm>(
            CreateInstanceForm<TDBLiteConfigForm>(nullptr, fInstance, nullptr, fConnection));
    }
    // iButton is the position of the button in the message, 0 being the first. The text is
    // appended to fMessages, so the order of the messages can be checked too.
    TModalScript::TStep Answer(int iButton) { return AnswerMessage(iButton, fMessages); }
    // A file of schema version 10 beside the fixture's.
    QString OldFile() {
        // The name is the same on every call. A test that wants the old version back has to remove
        // the upgraded file first.
        const QString name = fDir.filePath("old.kxdb");
        RunTestScript(TDBConnectionLite::CreateConnection(name, QString(), QString()), "schema_v10_lite.sql");
        return name;
    }
    QStringList fMessages;
};

// Upgrades a version 10 file once with success and once against a backup that is already there.
TEST_F(DBLiteConfigFormTest, ChecksAndUpgradesTheFileAfterKeepingACopyOfIt) {
    auto form = Form();
    EXPECT_EQ(form->edFilename->text(), fFilename);
    EXPECT_EQ(form->lblUpgradeRequired->text(), "23");
    // The button stays disabled until a check has found an older schema, and it is disabled again
    // after an upgrade.
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());
    EXPECT_FALSE(form->btnConvert->isEnabled());
    form->btnUpgradeCheckClick();
    EXPECT_EQ(form->lblUpgradeCurrent->text(), "23");
    EXPECT_EQ(form->lblUpgradeStatus->text(), "Your database schema is up to date.");
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());

    const QString old = OldFile();
    form->edFilename->setText(old);
    // The check reads the file named in the field, not the one the connection uses: it reports 10
    // here although the fixture's file is at 23.
    form->btnUpgradeCheckClick();
    EXPECT_EQ(form->lblUpgradeCurrent->text(), "10");
    EXPECT_EQ(form->lblUpgradeStatus->text(), "Your database schema needs to be upgraded.");
    ASSERT_TRUE(form->btnUpgradeUpgrade->isEnabled());
    {
        // One step for each message: the question about the copy, the notice of where it was saved
        // and the final success.
        TModalScript script({Answer(0), Answer(0), Answer(0)});
        form->btnUpgradeUpgrade->click();
        EXPECT_EQ(script.Done(), 3u);
    }
    EXPECT_EQ(fMessages, QStringList({"Create a backup copy of the database file before upgrade?",
                                      "Database file backup saved to \"" + old + ".10\".",
                                      "Upgrade completed successfully."}));
    EXPECT_EQ(form->lblUpgradeCurrent->text(), "23");
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());
    EXPECT_EQ(ReadDBSchemaVersion(TDBConnectionLite::CreateConnection(old, QString(), QString())), 23);
    // The copy is named after the version it holds, so old.kxdb at version 10 becomes old.kxdb.10,
    // and it must still be at that version after the upgrade.
    EXPECT_EQ(ReadDBSchemaVersion(TDBConnectionLite::CreateConnection(old + ".10", QString(), QString())),
              10);

    // From the same version again the copy exists: the upgrade does not start.
    QFile::remove(old);
    OldFile();
    // The upgrade disabled the button, so the file has to be checked again before it can be
    // clicked.
    form->btnUpgradeCheckClick();
    fMessages.clear();
    {
        TModalScript script({Answer(0), Answer(0)});
        form->btnUpgradeUpgrade->click();
        EXPECT_EQ(script.Done(), 2u);
    }
    ASSERT_EQ(fMessages.size(), 2);
    EXPECT_EQ(fMessages[1], "Error copying \"" + old + "\" to \"" + old + ".10\". Upgrade canceled.");
    // The error text alone would not show that the file was left unchanged; its version does.
    EXPECT_EQ(ReadDBSchemaVersion(TDBConnectionLite::CreateConnection(old, QString(), QString())), 10);
}

// Follows one form through creating, opening and saving, so each step starts from the name and ID
// the step before left in the fields.
TEST_F(DBLiteConfigFormTest, ANewFileGetsItsIDAndNeverReplacesTheConnectionsOwnFile) {
    auto form = Form();
    const QString name = fDir.filePath("new.kxdb");
    {
        TModalScript script({Answer(0)});
        form->CreateNewDatabase(name);
    }
    EXPECT_EQ(fMessages, QStringList{"Setup completed successfully."});
    EXPECT_EQ(form->edFilename->text(), name);
    const QString id = form->edDatabaseID->text();
    EXPECT_TRUE(id.startsWith('{') && id.size() == 38) << id.toStdString();
    // The ID shown in the form must be the one written to the new file, not one that exists only
    // in the field.
    EXPECT_EQ(QueryColumn(TDBConnectionLite::CreateConnection(name, QString(), QString()),
                          "SELECT value FROM config WHERE name='dbid'"),
              QStringList{id});
    // The connection's file holds the live database.
    EXPECT_THROW(form->CreateNewDatabase(fFilename), EMessage);
    // The exception must come before anything is written: the file still holds the ID it had.
    EXPECT_EQ(QueryColumn(TDBConnectionLite::CreateConnection(fFilename, QString(), QString()),
                          "SELECT value FROM config WHERE name='dbid'"),
              QStringList{fDatabaseID});

    // Opening takes the file's ID; an old file asks for its conversion; saving keeps the file.
    form->OpenExistingDatabase(fFilename);
    EXPECT_EQ(form->edDatabaseID->text(), fDatabaseID);
    // The copy has the same content as the file opened just before without a message, so it is the
    // name ending in .db that brings the warning.
    QFile::copy(fFilename, fDir.filePath("older.db"));
    fMessages.clear();
    {
        TModalScript script({Answer(0)});
        form->OpenExistingDatabase(fDir.filePath("older.db"));
    }
    EXPECT_EQ(fMessages,
              QStringList{"Warning: Please perform a Unicode conversion on the Upgrade tab in order to "
                          "use this database file with this program version."});
    EXPECT_TRUE(form->btnConvert->isEnabled());
    form->edFilename->clear();
    // Without a file name the form cannot be accepted, so a name has to be set again before the
    // click below.
    EXPECT_FALSE(form->GetOkButton()->isEnabled());
    form->edFilename->setText(name);
    form->GetOkButton()->click();
    EXPECT_EQ(fLevelConnection->GetFilename(), name);
    // Only the file name changes. The connection keeps the fixture's ID although the file now
    // named was created with its own.
    EXPECT_EQ(fConnection->GetDatabaseID(), fDatabaseID);
}

TEST_F(DBLiteConfigFormTest, ANameTypedWithoutExtensionMakesADatabaseFile) {
    auto form = Form();
    QStringList filters;
    QStringList proposed;
    {
        // The operator types a name without the extension.
        TModalScript script({[&](QWidget* iDialog) {
                                 // The filters and the proposed name have to be read before the
                                 // name is typed, because typing replaces the selection and
                                 // accepts the dialog.
                                 if (const auto* dialog = qobject_cast<QFileDialog*>(iDialog)) {
                                     filters = dialog->nameFilters();
                                     proposed = dialog->selectedFiles();
                                 }
                                 TypeIntoFileDialog(iDialog, fDir.filePath("morning"));
                             },
                             Answer(0)});
        form->btnCreateDatabase->click();
    }
    EXPECT_EQ(filters, QStringList{"Database Files (*.kxdb)"});
    EXPECT_EQ(proposed, QStringList{QDir(fInstance->GetRootFolder()).filePath("database.kxdb")});
    const QString name = fDir.filePath("morning.kxdb");
    // The extension is added before the file is made, so the field, the file on disk and the
    // conversion check all see morning.kxdb.
    EXPECT_EQ(form->edFilename->text(), name);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(fMessages, QStringList{"Setup completed successfully."});
    EXPECT_FALSE(form->btnConvert->isEnabled()) << "a new file needs no conversion";
}

} // namespace
