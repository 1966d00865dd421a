/*
 * Opens the browser settings page on a test configuration, edits its widgets and checks the keys
 * that saving leaves behind. Values go into fConfig before OpenPage, the page shows them, and
 * SavePermanently writes them back, where Stored, ReadBrowserOptions and ReadQuickFolders pick
 * them up. The option tests address rows by number, so the order of cOptions has to match the
 * order of the page's list. The folder test swaps the folder dialog for a lambda so that clicks on
 * the add button need no user.
 */
#include "GUI/Settings/GUI/BrowserConfigPageForm.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/BrowserOption.h"
#include "GUI/Browsers/QuickFolders.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using BrowserConfigPageFormTest = ConfigPageFixture<TBrowserConfigPageForm>;

// Compares a whole list in one expectation, so a failure prints the texts and their order.
QStringList Texts(const QListWidget* iList) {
    QStringList texts;
    for (int i = 0; i < iList->count(); ++i)
        texts << iList->item(i)->text();
    return texts;
}

// Row i of this table describes row i of the page's options list: the key it is stored under, its
// caption and its state when nothing is stored. A new option has to be inserted at the same
// position here, and the row numbers used in the tests below shift with it.
const struct {
    const char* Key;
    const char* Caption;
    bool Default;
} cOptions[] = {
    {"SeparateWindow", "Use a separate window for the browser", false},
    {"VisibleAtStartup", "Visible at startup", true},
    {"AlwaysOnTop", "Separate browser window is always on top", false},
    {"ToolbarButton", "Show Browser button in toolbar", false},
    {"SaveWithDesktop", "Save within desktop files (.kxd)", true},
    {"SaveWithTemplate", "Save within desktop templates (.kxt)", true},
    {"KeepOpen", "Keep open when starting a new desktop", true},
    {"AlwaysShowRecycleBin", "Always show Recycle Bin", true},
    {"OldStyle", "Show panes as tabs", false},
    {"ResizablePanes", "Allow stack of panes to be minimized", false},
    {"FileDuration", "Show file durations (may be slow)", true},
    {"DirectoryAutoUpdate", "Auto update folder contents", true},
    {"DirectoryReadOnly", "Folder browsers are read only", true},
    {"DisableExplorerColors", "Disable Windows Explorer colors", false},
    {"SearchHistory", "Keep search history", true},
    {"SearchAutoComplete", "Enable autocompletion for search history", true},
};

TEST_F(BrowserConfigPageFormTest, AFreshRootShowsTheDefaultOptionsAndNoExtensionsOrFolders) {
    TBrowserConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "GUI\\Browser");
    const QListWidget* list = page.GetOptionsList();
    // Stops the test on a wrong count, because item(i) gives null for a row that does not exist
    // and the loop would dereference it.
    ASSERT_EQ(list->count(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(list->item(i)->text(), cOptions[i].Caption);
        EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, cOptions[i].Default) << cOptions[i].Key;
    }
    EXPECT_EQ(page.GetExtensionsEdit()->text(), "");
    EXPECT_EQ(page.GetFoldersList()->count(), 0);
    // Saving without an edit still writes the defaults out, so every key of the table is then
    // present as "on" or "off".
    page.SavePermanently();
    for (const auto& option : cOptions)
        EXPECT_EQ(Stored("gui", "Browser", option.Key), option.Default ? "on" : "off") << option.Key;
    EXPECT_EQ(Stored(cMainCategory, "Options", "ExtraFileExtensions"), "");
    // An empty folder list must not create a section of its own.
    EXPECT_FALSE(fConfig->SectionExists("gui", "HotDirs"));
}

TEST_F(BrowserConfigPageFormTest, WritesTheEditedOptionsAndExtensionsWhereTheBrowsersAndTheFactoryReadThem) {
    fConfig->Set("gui", "Browser", "SeparateWindow", "on");
    fConfig->Set("gui", "Browser", "FileDuration", "off");
    fConfig->Set(cMainCategory, "Options", "ExtraFileExtensions", "mod");
    TBrowserConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetOptionsList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(page.GetOptionsList()->item(10)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page.GetExtensionsEdit()->text(), "mod");

    // Rows 8 and 1 are OldStyle and VisibleAtStartup. Both are moved away from their defaults, so
    // an option that was not written would show up in the comparison.
    page.GetOptionsList()->item(8)->setCheckState(Qt::Checked);
    page.GetOptionsList()->item(1)->setCheckState(Qt::Unchecked);
    page.GetExtensionsEdit()->setText("mod xm");
    page.SavePermanently();
    // The expected set starts from the defaults and takes four changes: two that were stored
    // before the page opened and two that were ticked on it. This also shows that saving keeps
    // stored values the user did not touch.
    TBrowserOptions expected = cDefaultBrowserOptions;
    expected.Include(TBrowserOption::boSeparateWindow);
    expected.Exclude(TBrowserOption::boFileDuration);
    expected.Include(TBrowserOption::boOldStyle);
    expected.Exclude(TBrowserOption::boVisibleAtStartup);
    EXPECT_EQ(ReadBrowserOptions(fInstance), expected);
    EXPECT_EQ(Stored(cMainCategory, "Options", "ExtraFileExtensions"), "mod xm");

    // The next instance's factory knows the extensions.
    auto next = MakeTestInstance(fConfig);
    // The new instance shares fConfig with the page, so the extensions reach its factory through
    // the configuration alone.
    const IStringsPtr known = next->GetFactory().GetAudioFileExtensions();
    QStringList extensions;
    for (int i = 0; i < known->GetCount(); ++i)
        extensions << known->GetItem(i);
    EXPECT_TRUE(extensions.contains("mod") && extensions.contains("xm"))
        << extensions.join(' ').toStdString();
    // The fixture does not know this second instance, so the test finalizes it itself. The check
    // above is an EXPECT, which lets a failing test still get here.
    next->Finalize();
}

TEST_F(BrowserConfigPageFormTest, QuickFoldersStopAtTheFirstEmptyItemAndAShortenedListLeavesNoneBehind) {
    // Item4 is left out on purpose. Reading ends at that gap, so the folder under Item5 is never
    // shown.
    for (const auto& [key, folder] :
         {std::pair{"Item0", "/srv/a"}, std::pair{"Item1", "/srv/b"}, std::pair{"Item2", "/srv/c"},
          std::pair{"Item3", "/srv/d"}, std::pair{"Item5", "/srv/after-a-gap"}})
        fConfig->Set("gui", "HotDirs", key, folder);
    TBrowserConfigPageForm& page = OpenPage();
    QListWidget* folders = page.GetFoldersList();
    EXPECT_EQ(Texts(folders), QStringList({"/srv/a", "/srv/b", "/srv/c", "/srv/d"}));

    QStringList titles;
    QString answer;
    // The lambda captures titles and answer by reference, so changing answer later changes what
    // the next click on the add button gets. While answer is still empty the click counts as
    // cancelled.
    page.SetFolderChooser([&](QWidget*, const QString& iTitle, const QString&) {
        titles << iTitle;
        return answer;
    });
    folders->setCurrentRow(0);
    page.GetRemoveButton()->click();
    // The rows have moved up after the first removal: b, c, d remain, so row 1 is now c and b and
    // d are left.
    folders->setCurrentRow(1);
    page.GetRemoveButton()->click();
    EXPECT_EQ(Texts(folders), QStringList({"/srv/b", "/srv/d"}));
    page.GetAddButton()->click(); // cancelled
    EXPECT_EQ(folders->count(), 2);
    page.SavePermanently();
    EXPECT_EQ(ReadQuickFolders(*fConfig), QStringList({"/srv/b", "/srv/d"}));
    // Two folders now fill Item0 and Item1. The old Item2 and Item3 must go, or they would come
    // back on the next read, and Item5 goes too although the page never showed it.
    for (const char* gone : {"Item2", "Item3", "Item5"})
        EXPECT_EQ(Stored("gui", "HotDirs", gone), "absent") << gone;

    answer = "/srv/new";
    page.GetAddButton()->click();
    // Two titles for two clicks: the cancelled one asked for a folder as well.
    EXPECT_EQ(titles, QStringList({"Add folder", "Add folder"}));
    EXPECT_EQ(Texts(folders), QStringList({"/srv/b", "/srv/d", "/srv/new"}));
    page.SavePermanently();
    EXPECT_EQ(ReadQuickFolders(*fConfig), QStringList({"/srv/b", "/srv/d", "/srv/new"}));
}

} // namespace
