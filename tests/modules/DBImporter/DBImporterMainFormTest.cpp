#include "modules/DBImporter/DBImporterMainForm.h"
#include "modules/DBImporter/DBImporterFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Routines/DateTime.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

class ImporterWindowTest : public ImporterFixture {
protected:
    void SetUp() override {
        ImporterFixture::SetUp();
        // The window reads its folders from the configuration, as the program does.
        fInstance->GetConfig()->WriteMultiSectionValues(
            cDBImporterCategory, DBImporterSectionPrefix(fConnection->GetUniqueID()), fFolders->GetConfig());
    }
    std::unique_ptr<TDBImporterMainForm> NewWindow() {
        return std::make_unique<TDBImporterMainForm>(
            fInstance, fConnection, nullptr, [this] { return fNow.load(); }, 20);
    }
};

// The window's monitor imports a file dropped into its folder once its clock says the
// size stayed for ten seconds; log and status show it; the folders and the log file name
// survive the window.
TEST_P(ImporterWindowTest, TheWindowImportsDroppedFilesAndShowsTheirState) {
    const QString logPattern = fDir.filePath("importer-%Y-%M-%D.log");
    {
        auto window = NewWindow();
        ASSERT_EQ(window->GetFolders()->GetCount(), 1);
        window->SetLogFile(logPattern);
        const QString path = WriteWav("dropped.wav", 0.2);
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return window->GetLogView()->toPlainText().contains("discovered"); }));
        fNow += 10000;
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return window->GetLogView()->toPlainText().contains(": done, ID: ");
        })) << window->GetLogView()->toPlainText().toStdString();
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return window->GetStatusView()->topLevelItemCount() == 1 &&
                   window->GetStatusView()->topLevelItem(0)->text(2).startsWith("Done, ID: ");
        }));
        EXPECT_EQ(window->GetStatusView()->topLevelItem(0)->text(1), path);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(FolderTitles().size(), 1);
    }
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    QFile log(fDir.filePath("importer-" + today.toString("yyyy-MM-dd") + ".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the day's log file";
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("dropped.wav: done, ID: "));
    EXPECT_EQ(fInstance->GetConfig()->ReadString("dbimporter", "Options", "Logfile", ""), logPattern);

    auto again = NewWindow();
    ASSERT_EQ(again->GetFolders()->GetCount(), 1);
    EXPECT_EQ(again->GetFolders()->GetItem(0)->GetFolder(), fWatched);
    // The folders page lists them by their paths (its rows follow the list's messages).
    const QAbstractItemModel* folders = again->GetFoldersPage()->GetTreeView()->model();
    ASSERT_TRUE(ProcessEventsUntil([&] { return folders->rowCount() == 1; }));
    EXPECT_EQ(folders->headerData(0, Qt::Horizontal).toString(), "Folder");
    EXPECT_EQ(folders->index(0, 0).data().toString(), fWatched);
    EXPECT_EQ(again->GetLogFileEdit()->text(), logPattern);
}

// The window keeps the last 50 log lines; a log file that cannot be written says so in
// the window only, once per line.
TEST_P(ImporterWindowTest, TheLogKeepsFiftyLinesAndReportsAnUnwritableFile) {
    auto window = NewWindow();
    window->SetLogFile(fDir.filePath("no-such-folder/importer.log"));
    for (int i = 0; i < 30; ++i)
        window->AddLogLine(QString("line %1").arg(i));
    const QStringList lines = window->GetLogView()->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), TDBImporterMainForm::cMaxLogLines);
    EXPECT_TRUE(lines.last().contains("Error writing to log file ")) << lines.last().toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(": line 29"));
    EXPECT_EQ(lines.filter(": line ").size(), 25);
}

// The window works on any connection; the pass tests cover PostgreSQL.
INSTANTIATE_TEST_SUITE_P(SQLite, ImporterWindowTest, ::testing::Values(TImporterBackend::ibLite));

} // namespace
