/*
 * Runs the configuration import on real folders in a temporary directory, from one installation,
 * 5.1, into the instance's own, 6.0, beside it. Some checks call the functions that decide what is
 * copied, BuildImportCopyList() and DataFolderRelativeName(), directly; the others press the
 * page's buttons and answer the modal windows through Import(). The outcome is then read in three
 * places: the recorded windows, the files below fRoot and the number of Imported signals in fSpy.
 * Source files and obstacles in the target have to be on disk before the list is built or the
 * import starts.
 */
#include "GUI/Settings/ConfigUtility/UpgradeConfigPage.h"

#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ConfigUtility/InstallationImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using testing::HasSubstr;

namespace {

const QString cSuccess =
    QStringLiteral("Configuration files have been imported successfully. Please restart this "
                   "application in order to review the new configuration.");
// Also the answer for a source folder that does not exist; Imported is not emitted with it.
const QString cNothingFound = QStringLiteral("Did not find any configuration files in the source folder.");

// A window as it was when its step ran. Text stays empty for a window that is no TMessageForm.
struct TShown {
    QString Title;
    QString Text;
};

// One step on a modal window: the button to press, and what happens before it is pressed.
struct TAnswer {
    QString Button;
    // May be empty. It lets a test act at the moment of a question, for example remove an obstacle
    // before "Retry" is pressed.
    std::function<void()> Before;
};

// Creates missing folders and replaces what an existing file held. The file is opened without text
// mode, so \r\n reaches the disk as written, and the end of the function closes it, so the
// contents are there for the caller.
void WriteFile(const QString& iPath, const QByteArray& iContents) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iPath).path()));
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iContents);
}

// nullopt tells a missing file from an empty one, which gives an empty array. Folders count as
// missing, and links are followed to their targets.
std::optional<QByteArray> ReadFile(const QString& iPath) {
    QFile file(iPath);
    if (!QFileInfo(iPath).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The target need not exist, which is how a dangling link is made. A name already taken at iLink
// makes the call fail.
void Link(const QString& iTarget, const QString& iLink) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iLink).path()));
    ASSERT_TRUE(QFile::link(iTarget, iLink)) << iLink.toStdString();
}

// An instance whose root folder is one of the installations in the common data folder, so
// that the list has the instance's own folder to leave out; the source is another one.
class UpgradeConfigPageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fTemp.isValid());
        ASSERT_TRUE(QDir().mkpath(fRoot + "config"));
        ASSERT_TRUE(QDir().mkpath(fSource));
        // The second path lies outside fRoot, so nothing written there shows among the files that
        // a test counts in the target.
        fConfig = std::make_shared<TIniFileConfiguration>(fRoot + "config", fTemp.path() + "/keys/test.key");
        fInstance = CreateInstanceData<TInstanceData>(fConfig, fRoot);
        // The page gets fCommon as the common data folder, so its list shows only installations
        // made here.
        fPage = std::make_unique<TUpgradeConfigPage>(nullptr, fInstance, fCommon);
        fSpy = std::make_unique<QSignalSpy>(fPage.get(), &TUpgradeConfigPage::Imported);
    }
    // Takes down in the reverse order of SetUp(), as the spy watches the page and the page works
    // on the instance.
    void TearDown() override {
        fSpy.reset();
        fPage.reset();
        fInstance->Finalize();
    }

    // Clicks "Import configuration" with iSource in the field and answers the windows that
    // open in turn; any further window is closed with Esc and shows in the result.
    std::vector<TShown> Import(const QString& iSource, std::vector<TAnswer> iAnswers) {
        fPage->GetSourceEdit()->setText(iSource);
        std::vector<TShown> shown;
        // Copies title and text at once, because the window may be gone when Import() returns.
        const auto record = [&shown](QWidget* iWindow) {
            auto* form = dynamic_cast<TMessageForm*>(iWindow);
            shown.push_back({iWindow->windowTitle(), form ? form->Message->text() : QString()});
        };
        std::vector<TModalScript::TStep> steps;
        for (TAnswer& answer : iAnswers)
            steps.push_back([record, answer = std::move(answer)](QWidget* iWindow) {
                // Recorded before anything else, since Before and the click can change or close
                // the window.
                record(iWindow);
                if (answer.Before)
                    answer.Before();
                QPushButton* button = FindChildWithText<QPushButton>(iWindow, answer.Button);
                ASSERT_NE(button, nullptr) << answer.Button.toStdString();
                button->click();
            });
        // Spare steps for windows the test did not name: they turn up as extra entries and fail
        // the check of the size instead of blocking the run. With no answers at all, the
        // confirmation itself is closed this way and is the one entry.
        for (int i = 0; i < 8; ++i)
            steps.push_back([record](QWidget* iWindow) {
                record(iWindow);
                QTest::keyClick(iWindow, Qt::Key_Escape);
            });
        TModalScript script(std::move(steps));
        EXPECT_TRUE(fPage->GetImportButton()->isEnabled());
        // The import with all its windows runs inside click(), so shown is complete when it
        // returns.
        fPage->GetImportButton()->click();
        return shown;
    }
    // Made for a confirmation followed by one message. If a warning comes in between, "OK" answers
    // the warning, the closing message falls to a spare Esc step, and the result has three
    // entries.
    std::vector<TShown> ImportWithYes(const QString& iSource) {
        return Import(iSource, {{"Yes", {}}, {"OK", {}}});
    }

    // Replaces the whole list, so one call has to hold all the sections a test needs.
    void WriteDatabaseList(const QByteArray& iSections) {
        WriteFile(fSource + "config/database.ini", iSections);
    }

    // The initializers of the paths below use fTemp, so it has to be declared before them. fBase,
    // fRoot and fSource end in a slash and names are simply appended; fCommon does not.
    QTemporaryDir fTemp;
    const QString fCommon = fTemp.path() + "/common";
    const QString fBase = fCommon + "/VELMAR CORAVEL/";
    const QString fRoot = fBase + "6.0/";
    const QString fSource = fBase + "5.1/";
    std::shared_ptr<TIniFileConfiguration> fConfig;
    std::shared_ptr<TInstanceData> fInstance;
    std::unique_ptr<TUpgradeConfigPage> fPage;
    std::unique_ptr<QSignalSpy> fSpy;
};

} // namespace

TEST_F(UpgradeConfigPageTest, ListsTheOtherInstallationsOnceAndFillsTheSourceFromTheList) {
    // Of the three folders made here only "5.1 backup" begins with a number and gets a row, beside
    // the fixture's 5.1. The instance's own 6.0 is left out.
    ASSERT_TRUE(QDir().mkpath(fBase + "5.1 backup"));
    ASSERT_TRUE(QDir().mkpath(fBase + "test"));
    ASSERT_TRUE(QDir().mkpath(fBase + "v4.2"));
    fPage->PageShown();
    QTreeWidget* list = fPage->GetVersionList();
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "Version");
    EXPECT_EQ(list->headerItem()->text(1), "Data Folder");
    // A map makes the comparison independent of the order of the rows. It would merge two rows of
    // the same version, which the row count of 2 further down would bring out.
    std::map<QString, QString> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows[list->topLevelItem(i)->text(0)] = list->topLevelItem(i)->text(1);
    const std::map<QString, QString> expected{{"5.1", fBase + "5.1"}, {"5.1 backup", fBase + "5.1 backup"}};
    EXPECT_EQ(rows, expected);

    // Shown again, the page keeps its list.
    ASSERT_TRUE(QDir().mkpath(fBase + "7.0"));
    fPage->PageShown();
    EXPECT_EQ(list->topLevelItemCount(), 2);

    // The button follows the source field: off while it is empty, on with text from the list or
    // from typing. The folder is not looked up for this, as "/typed" shows.
    EXPECT_FALSE(fPage->GetImportButton()->isEnabled());
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(fPage->GetSourceEdit()->text(), list->topLevelItem(0)->text(1));
    EXPECT_TRUE(fPage->GetImportButton()->isEnabled());
    fPage->GetSourceEdit()->clear();
    EXPECT_FALSE(fPage->GetImportButton()->isEnabled());
    fPage->GetSourceEdit()->setText("/typed");
    EXPECT_TRUE(fPage->GetImportButton()->isEnabled());

    // Without the folder of the installations the list stays empty.
    TUpgradeConfigPage elsewhere(nullptr, fInstance, fTemp.path() + "/nothing");
    elsewhere.PageShown();
    EXPECT_EQ(elsewhere.GetVersionList()->topLevelItemCount(), 0);
}

TEST_F(UpgradeConfigPageTest, TheFolderBrowserStartsAtTheFieldAndFillsIt) {
    std::vector<QString> asked;
    QString answer = "/chosen";
    // Takes the place of the folder dialog. answer is captured by reference, so changing it below
    // changes what the next click gets.
    fPage->SetFolderChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        asked.push_back(iTitle + "|" + iStart);
        return answer;
    });
    fPage->GetSourceEdit()->setText("/start");
    fPage->GetBrowseButton()->click();
    EXPECT_EQ(fPage->GetSourceEdit()->text(), "/chosen");
    // An empty answer is what a cancelled folder dialog gives; the field has to keep its text
    // then.
    answer.clear();
    fPage->GetBrowseButton()->click();
    EXPECT_EQ(fPage->GetSourceEdit()->text(), "/chosen");
    // The second start is "/chosen": the browser opens at what the field holds at that moment and
    // not at its first value.
    EXPECT_EQ(asked, (std::vector<QString>{"Source folder|/start", "Source folder|/chosen"}));
    EXPECT_TRUE(fPage->GetImportButton()->isEnabled());
}

TEST_F(UpgradeConfigPageTest, CopiesTheConfigurationTheDesktopTemplateAndTheDefaultPlaylists) {
    // The names probe the rule for the top level: "standard", a number and .kxp or .kxe, or
    // exactly standard.kxt. So standard12.kxe is taken and standardX.kxp is not. Subfolders are
    // left out except for config, which is taken with everything below it.
    WriteFile(fSource + "standard1.kxp", "playlist 1");
    WriteFile(fSource + "standard12.kxe", "events 12");
    WriteFile(fSource + "standard.kxt", "template");
    // This is a second file only where the file system tells names apart by case, and the test
    // counts on that.
    WriteFile(fSource + "Standard.kxt", "other case");
    WriteFile(fSource + "standardX.kxp", "no number");
    WriteFile(fSource + "notes.txt", "notes");
    WriteFile(fSource + "playlists/standard1.kxp", "in a subfolder");
    // The folder's name begins with "standard3.kxp", so a match that did not cover the whole name
    // would take it.
    WriteFile(fSource + "standard3.kxpdir/standard3.kxp", "in a folder that looks like a playlist");
    WriteFile(fSource + "config/gui.ini", "[Main]\r\nKey=theirs\r\n");
    WriteFile(fSource + "config/sub/deep.ini", "deep");
    // An existing target is replaced.
    WriteFile(fRoot + "standard.kxt", "our template");
    // A change the store holds in memory only would be written over the import later.
    fConfig->WriteString("gui", "Main", "Key", "ours");

    const TImportCopyList list = BuildImportCopyList(fSource, fRoot);
    EXPECT_THAT(list.Entries, testing::UnorderedElementsAre("standard1.kxp", "standard12.kxe", "standard.kxt",
                                                            "config/gui.ini", "config/sub/deep.ini"));
    // Breadth first: the top level before the configuration folder, and that before its subfolder.
    EXPECT_LT(list.Entries.indexOf("standard.kxt"), list.Entries.indexOf("config/gui.ini"));
    // indexOf() gives -1 for a missing entry, which would pass as "before"; the check of the
    // entries above rules that out.
    EXPECT_LT(list.Entries.indexOf("config/gui.ini"), list.Entries.indexOf("config/sub/deep.ini"));
    EXPECT_TRUE(list.Refused.isEmpty());

    const std::vector<TShown> shown = ImportWithYes(fSource);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Title, "Confirmation");
    EXPECT_EQ(shown[0].Text, "Are you sure that you want to import the configuration from " + fSource +
                                 "? This will overwrite the current configuration.");
    EXPECT_EQ(shown[1].Text, cSuccess);
    EXPECT_EQ(fSpy->count(), 1);

    EXPECT_EQ(ReadFile(fRoot + "standard1.kxp"), QByteArray("playlist 1"));
    EXPECT_EQ(ReadFile(fRoot + "standard12.kxe"), QByteArray("events 12"));
    EXPECT_EQ(ReadFile(fRoot + "standard.kxt"), QByteArray("template"));
    EXPECT_EQ(ReadFile(fRoot + "config/sub/deep.ini"), QByteArray("deep"));
    for (const char* absent : {"Standard.kxt", "standardX.kxp", "notes.txt", "playlists", "standard3.kxpdir"})
        EXPECT_FALSE(QFileInfo::exists(fRoot + absent)) << absent;
    // Asked of the store and not of the file: if the import had not dropped the "ours" held in
    // memory, it would still come back here.
    EXPECT_EQ(fConfig->ReadString("gui", "Main", "Key", "absent"), "theirs");
    // Nothing is left of the temporary files the copies went through.
    EXPECT_EQ(QDir(fRoot).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(UpgradeConfigPageTest, CopiesTheLocalDatabasesThatTheDatabaseListNamesUpToTheFirstSectionWithoutType) {
    // Sections are read from Database0 upwards until one has no Type. Database4 is missing, so
    // Database5 is not reached and late.kxdb stays behind. Database1 lies outside the data folder
    // and Database2 is of another type; both are passed over without counting as refused.
    WriteDatabaseList("[Database0]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\music.kxdb\r\n"
                      "[Database1]\r\nType=OndalisDBLite\r\nFilename=" +
                      QFile::encodeName(fTemp.path()) +
                      "/elsewhere.kxdb\r\n"
                      "[Database2]\r\nType=PostgreSQL\r\nFilename=$DATAFOLDER\\db\\server.kxdb\r\n"
                      "[Database3]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER/config/local.kxdb\r\n"
                      "[Database5]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\late.kxdb\r\n");
    WriteFile(fSource + "db/music.kxdb", "music");
    WriteFile(fSource + "db/server.kxdb", "server");
    WriteFile(fSource + "db/late.kxdb", "late");
    WriteFile(fSource + "config/local.kxdb", "local");
    WriteFile(fTemp.path() + "/elsewhere.kxdb", "elsewhere");

    const TImportCopyList list = BuildImportCopyList(fSource, fRoot);
    // config/local.kxdb is listed twice, once from the walk through the configuration folder and
    // once for Database3. Databases are added after the walk, so the repeated entry is the last
    // one, and copying it again leaves the same contents.
    EXPECT_THAT(list.Entries, testing::UnorderedElementsAre("config/database.ini", "config/local.kxdb",
                                                            "db/music.kxdb", "config/local.kxdb"));
    EXPECT_EQ(list.Entries.last(), "config/local.kxdb");
    EXPECT_TRUE(list.Refused.isEmpty());

    const std::vector<TShown> shown = ImportWithYes(fSource);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Text, cSuccess);
    EXPECT_EQ(ReadFile(fRoot + "db/music.kxdb"), QByteArray("music"));
    EXPECT_EQ(ReadFile(fRoot + "config/local.kxdb"), QByteArray("local"));
    EXPECT_FALSE(QFileInfo::exists(fRoot + "db/server.kxdb"));
    EXPECT_FALSE(QFileInfo::exists(fRoot + "db/late.kxdb"));
}

TEST_F(UpgradeConfigPageTest, StoredDatabaseNamesBecomeRelativePathsOrAreRefused) {
    // There are three outcomes: a relative path with forward slashes, an empty string for a name
    // that is not below $DATAFOLDER and is passed over, and EImportRefused for one that begins
    // there but is no plain path below it.
    struct TCase {
        const char* Stored;
        const char* Relative; // nullptr: refused
    };
    // In the third row the backslashes become slashes, and the "." and the empty segment drop out,
    // which leaves db/music.kxdb. A ".." is refused even where the path would end inside again, as
    // in db\..\music.kxdb. The placeholder counts only in capitals and with a separator after it,
    // so $datafolder and $DATAFOLDERdb are ordinary names outside the data folder.
    const TCase cases[] = {
        {"$DATAFOLDER\\db\\music.kxdb", "db/music.kxdb"},
        {"$DATAFOLDER/db/music.kxdb", "db/music.kxdb"},
        {"$DATAFOLDER\\.\\db\\\\music.kxdb", "db/music.kxdb"},
        {"C:\\Data\\music.kxdb", ""},
        {"/srv/music.kxdb", ""},
        {"$datafolder\\db\\music.kxdb", ""},
        {"$DATAFOLDERdb\\music.kxdb", ""},
        {"$DATAFOLDER\\..\\x", nullptr},
        {"$DATAFOLDER\\db\\..\\..\\x", nullptr},
        {"$DATAFOLDER\\db\\..\\music.kxdb", nullptr},
        {"$DATAFOLDER\\/etc/passwd", nullptr},
        {"$DATAFOLDER\\C:\\x", nullptr},
        {"$DATAFOLDER\\", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        // Tests the pointer and not the text: "" expects an empty result, nullptr an exception.
        if (c.Relative) {
            EXPECT_EQ(DataFolderRelativeName(c.Stored), QString::fromLatin1(c.Relative));
        } else {
            try {
                DataFolderRelativeName(c.Stored);
                ADD_FAILURE() << "not refused";
            } catch (const EImportRefused& e) {
                // The message has to quote the name as it is stored, so that it can be found in
                // the database list.
                EXPECT_THAT(e.Message().toStdString(), HasSubstr(c.Stored));
            }
        }
    }
}

TEST_F(UpgradeConfigPageTest, PathsThatLeaveTheSourceOrTheTargetAreRefusedWithAMessage) {
    const QString outside = fTemp.path() + "/outside/";
    WriteFile(outside + "x", "secret");
    WriteFile(outside + "linked.kxdb", "linked");
    WriteFile(outside + "config/stolen.ini", "stolen");
    // A folder whose name differs from the source's in case only is another folder.
    const QString otherCase = fBase + "5.1-Case/";
    const QString sourceCase = fBase + "5.1-case/";
    WriteFile(otherCase + "db/music.kxdb", "other case");
    // By its name casedb lies in the source, but it leads to 5.1-Case. A comparison of the
    // resolved paths that ignored case would take it for inside.
    Link(otherCase + "db", sourceCase + "casedb");
    WriteFile(sourceCase + "standard.kxt", "template");
    WriteFile(sourceCase + "db/inside.kxdb", "inside");
    // A link that stays within the source is allowed; what it points to is copied.
    Link(sourceCase + "db/inside.kxdb", sourceCase + "db/inner-link.kxdb");
    // The next three links lead out of the source, as a database, as a folder below config and as
    // a single configuration file. Their names look ordinary, so only resolving the links shows
    // it.
    Link(outside + "linked.kxdb", sourceCase + "db/linked.kxdb");
    Link(outside + "config", sourceCase + "config/sub");
    Link(outside + "x", sourceCase + "config/x.ini");
    // A folder with the name of a database: the path is fine, but there is no file to copy, so it
    // is refused too.
    ASSERT_TRUE(QDir().mkpath(sourceCase + "db/folder.kxdb"));
    // The instance's own folder for databases leads out of its root.
    const QString ourOutside = fTemp.path() + "/our-outside/";
    ASSERT_TRUE(QDir().mkpath(ourOutside));
    // Here it is the target that leads out: tdb/t.kxdb is a plain file in the source, but writing
    // it below fRoot would put it into our-outside.
    Link(ourOutside, fRoot + "tdb");
    WriteFile(sourceCase + "tdb/t.kxdb", "through our link");
    // A write would follow a link to a file that is not there yet.
    WriteFile(sourceCase + "standard2.kxp", "through a dangling link");
    // exists() follows links and reports a dangling one as missing, so the target has to be
    // checked for being a link as well.
    Link(ourOutside + "made.kxp", fRoot + "standard2.kxp");
    // The numbers run from 0 without a gap, so each section is read. 0 and 1 are refused by their
    // names, 2, 3 and 5 by where a link leads, and 4 for being a folder. Only 6 passes.
    WriteFile(sourceCase + "config/database.ini",
              "[Database0]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\..\\x\r\n"
              "[Database1]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\..\\outside\\x\r\n"
              "[Database2]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\linked.kxdb\r\n"
              "[Database3]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\casedb\\music.kxdb\r\n"
              "[Database4]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\folder.kxdb\r\n"
              "[Database5]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\tdb\\t.kxdb\r\n"
              "[Database6]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\inner-link.kxdb\r\n");

    const TImportCopyList list = BuildImportCopyList(sourceCase, fRoot);
    EXPECT_THAT(list.Entries,
                testing::UnorderedElementsAre("standard.kxt", "config/database.ini", "db/inner-link.kxdb"));
    const QString refused = list.Refused.join('\n');
    for (const char* name :
         {"$DATAFOLDER\\..\\x", "$DATAFOLDER\\..\\outside\\x", "db/linked.kxdb", "casedb/music.kxdb",
          "db/folder.kxdb", "tdb/t.kxdb", "config/sub", "config/x.ini", "standard2.kxp"})
        EXPECT_THAT(refused.toStdString(), HasSubstr(name));
    // Six databases, config/sub, config/x.ini and standard2.kxp make 9. The linked folder counts
    // once, and stolen.ini behind it gets no entry of its own.
    EXPECT_EQ(list.Refused.size(), 9);

    const std::vector<TShown> shown = ImportWithYes(sourceCase);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].Title, "Warning");
    EXPECT_THAT(shown[1].Text.toStdString(),
                HasSubstr("$DATAFOLDER\\..\\x is not imported: it leads out of the source"));
    EXPECT_THAT(shown[1].Text.toStdString(),
                HasSubstr("tdb/t.kxdb is not imported: it leads out of the target"));
    EXPECT_EQ(shown[2].Text, cSuccess);
    EXPECT_EQ(ReadFile(fRoot + "db/inner-link.kxdb"), QByteArray("inside"));
    // isFile() follows links, so isSymLink() has to be asked too: the copy must be a file of its
    // own and not a link back into the source.
    EXPECT_TRUE(QFileInfo(fRoot + "db/inner-link.kxdb").isFile() &&
                !QFileInfo(fRoot + "db/inner-link.kxdb").isSymLink());
    for (const char* absent : {"db/linked.kxdb", "casedb", "db/folder.kxdb", "config/sub", "config/x.ini"})
        EXPECT_FALSE(QFileInfo::exists(fRoot + absent)) << absent;
    // Neither t.kxdb, by way of tdb, nor made.kxp, by way of the dangling link, was written here.
    EXPECT_TRUE(QDir(ourOutside).isEmpty());
    EXPECT_EQ(ReadFile(outside + "x"), QByteArray("secret"));
    // This is where $DATAFOLDER\..\x would have ended in the target: 6.0/../x is x in fBase.
    EXPECT_FALSE(QFileInfo::exists(fBase + "x"));
}

TEST_F(UpgradeConfigPageTest, NoAtTheConfirmationAndAnEmptySourceChangeNothing) {
    WriteFile(fSource + "config/gui.ini", "[Main]\r\nKey=theirs\r\n");
    WriteFile(fRoot + "config/gui.ini", "[Main]\r\nKey=ours\r\n");
    // The confirmation is the only window: after "No" neither a copy nor a closing message
    // follows.
    const std::vector<TShown> declined = Import(fSource, {{"No", {}}});
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(ReadFile(fRoot + "config/gui.ini"), QByteArray("[Main]\r\nKey=ours\r\n"));
    EXPECT_EQ(fSpy->count(), 0);

    // Esc at the confirmation is "No" as well, its default.
    EXPECT_EQ(Import(fSource, {}).size(), 1u);
    EXPECT_EQ(ReadFile(fRoot + "config/gui.ini"), QByteArray("[Main]\r\nKey=ours\r\n"));

    const QString empty = fBase + "5.0/";
    WriteFile(empty + "playlists/standard1.kxp", "not at the top level");
    // A source with nothing to copy and one that is missing get the same message. The playlist in
    // the subfolder does not count as something to copy.
    for (const QString& source : {empty, fBase + "missing"}) {
        SCOPED_TRACE(source.toStdString());
        const std::vector<TShown> shown = ImportWithYes(source);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].Text, cNothingFound);
    }
    // Covers all four imports of this test: two declined and two that found nothing.
    EXPECT_EQ(fSpy->count(), 0);
    EXPECT_EQ(ReadFile(fRoot + "config/gui.ini"), QByteArray("[Main]\r\nKey=ours\r\n"));
}

TEST_F(UpgradeConfigPageTest, AFailedCopyIsSkippedRetriedOrAbortsTheImport) {
    // The top level comes before the configuration folder, the databases after it.
    WriteFile(fSource + "standard.kxt", "template");
    WriteFile(fSource + "config/gui.ini", "[Main]\r\nKey=theirs\r\n");
    WriteDatabaseList("[Database0]\r\nType=OndalisDBLite\r\nFilename=$DATAFOLDER\\db\\music.kxdb\r\n");
    WriteFile(fSource + "db/music.kxdb", "music");
    const QString blocked = fRoot + "config/gui.ini";

    struct TCase {
        const char* Answer;
        // Cancel in the progress window ends the import as Abort does.
        bool CancelFirst;
        bool Completes;
    };
    // "Skip" stands here twice: alone it lets the import go on to its end, but after Cancel in the
    // progress window the same answer ends it.
    const TCase cases[] = {
        {"Abort", false, false}, {"Skip", false, true}, {"Retry", false, true}, {"Skip", true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Answer) + (c.CancelFirst ? " after Cancel" : ""));
        QDir(fRoot + "db").removeRecursively();
        QFile::remove(fRoot + "standard.kxt");
        // Clears what the round before copied, so that files found later come from this round.
        // After "Retry" a file is in this place and is removed; after the other answers it is the
        // folder, which remove() leaves and mkpath() accepts.
        QFile::remove(blocked);
        // A folder in the place of the file fails its copy.
        ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
        // The spy counts over all rounds, so each round compares with the number it started from.
        const int before = fSpy->count();
        const bool retry = QString::fromLatin1(c.Answer) == "Retry";
        QString progressTitle;
        int progressMax = 0;
        // Runs while the error question is open, when the progress window can be found among the
        // top-level windows. Its title and maximum are copied out for the checks after Import().
        const auto atTheQuestion = [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TProgressForm*>(window)) {
                    progressTitle = form->windowTitle();
                    progressMax = form->GetProgressBar()->maximum();
                    if (c.CancelFirst)
                        form->GetCancelButton()->click();
                }
            // The folder has to go before "Retry" is pressed, or the second attempt would fail
            // like the first.
            if (retry)
                QDir(blocked).removeRecursively();
        };
        std::vector<TAnswer> answers{{"Yes", {}}, {c.Answer, atTheQuestion}};
        // Only an import that reaches its end shows a closing message, which makes three windows
        // instead of two.
        if (c.Completes)
            answers.push_back({"OK", {}});
        const std::vector<TShown> shown = Import(fSource, answers);
        ASSERT_EQ(shown.size(), c.Completes ? 3u : 2u);
        EXPECT_EQ(progressTitle, "Copying files...");
        // The four entries are standard.kxt, config/gui.ini, config/database.ini and
        // db/music.kxdb.
        EXPECT_EQ(progressMax, 4);
        EXPECT_EQ(shown[1].Title, "Error");
        EXPECT_THAT(
            shown[1].Text.toStdString(),
            HasSubstr(("Error copying " + fSource + "config/gui.ini to " + blocked + ": ").toStdString()));
        // standard.kxt was copied before the failure and stays even after "Abort", as nothing is
        // rolled back. The database comes after the failing file, so it is there only if the
        // import went on.
        EXPECT_EQ(ReadFile(fRoot + "standard.kxt"), QByteArray("template"));
        EXPECT_EQ(QFileInfo::exists(fRoot + "db/music.kxdb"), c.Completes);
        EXPECT_EQ(fSpy->count(), before + (c.Completes ? 1 : 0));
        if (c.Completes) {
            EXPECT_EQ(shown[2].Text, cSuccess);
        }
        // Only "Retry" leaves a file here; in the other rounds the folder still blocks the place.
        EXPECT_EQ(QFileInfo(blocked).isFile(), retry);
    }
}
