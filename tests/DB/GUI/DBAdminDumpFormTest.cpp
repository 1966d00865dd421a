/*
 * Copies the fixture's database into a new file through the dump dialog, and compares the copy
 * with the source by plain SQL. One dialog is used for all attempts: no file name, the open
 * database's own file, a "No" to the question, and finally a real copy. Every message is answered
 * by a script and its text kept in fMessages, which is cleared between attempts so that the
 * indexes start at 0 again.
 */
#include "DB/GUI/Admin/DBAdminDumpForm.h"
#include "DBGUIFixtures.h"

#include "Classes/SQL/SQLConnection.h"
#include "DB/SQLTestSupport.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DBAdminDumpFormTest : public DBGUIFixture {
protected:
    // Builds a script step that presses the given button and keeps the message's text.
    TModalScript::TStep Answer(int iButton) { return AnswerMessage(iButton, fMessages); }
    QStringList fMessages;
};

TEST_F(DBAdminDumpFormTest, ClonesIntoAFileWhatIsTickedAndRefusesTheOpenFile) {
    const ISQLConnectionPtr source = TDBConnectionLite::CreateConnection(fFilename, QString(), QString());
    RunTestScript(source, "copy_rows.sql");
    TDBAdminDumpForm form(nullptr, fInstance, fConnection);
    EXPECT_TRUE(form.rbSQLite->isChecked());
    EXPECT_FALSE(form.cbChangeDatabaseID->isChecked());
    EXPECT_EQ(form.edDatabaseID->text().size(), 38);

    // Without a file name nothing starts; the open database's own file is refused.
    {
        // Two messages are expected: the question, answered with "Yes", and then the refusal,
        // which is why its text is read at index 1.
        TModalScript script({Answer(0), Answer(0)});
        form.btnOk->click();
    }
    EXPECT_EQ(fMessages.value(1), "Please select an output file first.");
    fMessages.clear();
    form.edFilename->setText(fFilename);
    {
        TModalScript script({Answer(0), Answer(0)});
        form.btnOk->click();
    }
    ASSERT_EQ(fMessages.size(), 2);
    EXPECT_TRUE(fMessages[1].endsWith("is the database that is copied. Please choose another file."))
        << fMessages[1].toStdString();
    EXPECT_EQ(form.result(), 0);
    // The log row is still there, so the refused attempt did not touch the open database.
    EXPECT_EQ(QueryColumn(source, "SELECT COUNT(*) FROM playlistlog"), QStringList{"1"});

    // "No" leaves everything; "Yes" copies without the history and under a new ID.
    const QString target = fDir.filePath("clone.kxdb");
    form.edFilename->setText(target);
    form.cbIncludeHistory->setChecked(false);
    form.cbChangeDatabaseID->setChecked(true);
    fMessages.clear();
    {
        // Button 1 is "No". A single message appears, no file is created and the dialog can be
        // used again.
        TModalScript script({Answer(1)});
        form.btnOk->click();
    }
    EXPECT_FALSE(QFile::exists(target));
    fMessages.clear();
    {
        TModalScript script({Answer(0), Answer(0)});
        form.btnOk->click();
        EXPECT_EQ(script.Done(), 2u);
    }
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const ISQLConnectionPtr copy = TDBConnectionLite::CreateConnection(target, QString(), QString());
    qint64 rows = 0;
    // The expected number is added up from the finished copy, table by table; with tables of 3 and
    // 4 rows the message would have to say 7. It thus holds for whatever the fixture contains.
    for (const QString& table : SQLiteTables(copy))
        rows += QueryColumn(copy, "SELECT COUNT(*) FROM " + table).value(0).toLongLong();
    ASSERT_EQ(fMessages.size(), 2);
    EXPECT_EQ(fMessages[1], QString("Dump successful, %1 rows exported").arg(rows));
    // The source has one row in this table, so 0 shows that the history was left out while its
    // table was still created.
    EXPECT_EQ(QueryColumn(copy, "SELECT COUNT(*) FROM playlistlog"), QStringList{"0"});
    EXPECT_EQ(QueryColumn(copy, "SELECT COUNT(*) FROM items"),
              QueryColumn(source, "SELECT COUNT(*) FROM items"));
    // The copy carries the ID shown in the dialog's field.
    EXPECT_EQ(QueryColumn(copy, "SELECT value FROM config WHERE name='dbid'"),
              QStringList{form.edDatabaseID->text()});
}

} // namespace
