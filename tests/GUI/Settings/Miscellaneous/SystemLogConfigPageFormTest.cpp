/*
 * Checks the page that picks the system log file and the message categories written to it. Opening
 * the page reads the "SystemLogFile" section, the browse button goes through a replaceable file
 * chooser, and saving stores the filename together with an "on" or "off" for each category.
 */
#include "GUI/Settings/Miscellaneous/SystemLogConfigPageForm.h"

#include "GUI/Settings/ConfigPageFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

using SystemLogConfigPageFormTest = ConfigPageFixture<TSystemLogConfigPageForm>;

TEST_F(SystemLogConfigPageFormTest, WithoutAStoredSectionEveryCategoryIsTicked) {
    TSystemLogConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\System Log");
    EXPECT_TRUE(page.GetFilenameEdit()->text().isEmpty());
    QStringList captions;
    // Captions are gathered in row order, and the next test addresses the categories by these row
    // numbers: 0 is Information and 5 is Debug.
    for (int i = 0; i < page.GetCategoriesList()->count(); ++i) {
        captions << page.GetCategoriesList()->item(i)->text();
        EXPECT_EQ(page.GetCategoriesList()->item(i)->checkState(), Qt::Checked) << i;
    }
    EXPECT_EQ(captions,
              QStringList({"Information", "Error", "Warning", "Status", "Playlist", "Debug", "Unknown"}));
    EXPECT_EQ(page.findChild<QTabWidget*>()->tabText(0), "System Log File");
    EXPECT_NE(FindChildWithText<QLabel>(
                  &page, "Hint: Additional system log files can be configured in the \"Logging\" section."),
              nullptr);
}

TEST_F(SystemLogConfigPageFormTest, TheChosenFileAndTheTickedCategoriesAreStored) {
    fConfig->Set(cMainCategory, "SystemLogFile", "Filename", "/var/log/old.log");
    // The one category stored here. The others have no entry and must still count as ticked, so a
    // missing key means "on".
    fConfig->Set(cMainCategory, "SystemLogFile", "Debug", "off");
    TSystemLogConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetFilenameEdit()->text(), "/var/log/old.log");
    EXPECT_EQ(page.GetCategoriesList()->item(5)->checkState(), Qt::Unchecked);

    QString title;
    QString start;
    // Replaces the modal file dialog and records what it would have been given. The start path is
    // the name currently in the edit, not a fixed folder.
    page.SetFileChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        title = iTitle;
        start = iStart;
        return QStringLiteral("/tmp/station/system.log");
    });
    page.GetBrowseButton()->click();
    EXPECT_EQ(title, "Select File");
    EXPECT_EQ(start, "/var/log/old.log");
    EXPECT_EQ(page.GetFilenameEdit()->text(), "/tmp/station/system.log");
    // A cancelled dialog keeps the name.
    page.SetFileChooser([](QWidget*, const QString&, const QString&) { return QString(); });
    page.GetBrowseButton()->click();
    EXPECT_EQ(page.GetFilenameEdit()->text(), "/tmp/station/system.log");

    // Row 0 has the caption "Information" but is stored under the key "Info", so the captions
    // cannot be used as keys.
    page.GetCategoriesList()->item(0)->setCheckState(Qt::Unchecked);
    page.Save();
    page.SavePermanently();
    EXPECT_EQ(Stored(cMainCategory, "SystemLogFile", "Filename"), "/tmp/station/system.log");
    const std::pair<const char*, const char*> stored[] = {
        {"Info", "off"},    {"Error", "on"},  {"Warning", "on"}, {"Status", "on"},
        {"Playlist", "on"}, {"Debug", "off"}, {"Unknown", "on"}};
    // Debug was read as "off" and not touched, so its "off" proves that the loaded state is
    // written back. The categories without an entry are now stored explicitly as "on".
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Stored(cMainCategory, "SystemLogFile", key), value) << key;
}

} // namespace
