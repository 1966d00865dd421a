/*
 * Tests the settings page that gives each file dialog purpose a start folder, working through the
 * page's grid, its in-place folder editor and the configuration store. Values are seeded in
 * fConfig before the page is opened, so that the page picks them up. FocusRow moves the grid's
 * current cell and runs the event loop until the editor lies over that row. Text typed there
 * reaches the cell when another row is focused, and the store on SavePermanently even if the row
 * is never left.
 */
#include "GUI/Settings/Miscellaneous/DefaultDirectoriesConfigPageForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class DefaultDirectoriesConfigPageFormTest : public ConfigPageFixture<TDefaultDirectoriesConfigPageForm> {
protected:
    // Tests that use the editor need the page on screen, because FocusRow waits for a visible
    // panel and a child of a hidden window does not count as visible. Tests that only read cells
    // can call OpenPage directly.
    TDefaultDirectoriesConfigPageForm& Show() {
        TDefaultDirectoriesConfigPageForm& page = OpenPage();
        page.resize(600, 500);
        page.show();
        return page;
    }
    // Focuses the row as a click would and waits for its editor.
    static QLineEdit* FocusRow(TDefaultDirectoriesConfigPageForm& iPage, int iRow) {
        iPage.GetGrid()->setCurrentCell(iRow, 0);
        // Visibility alone is not enough: after a move from row 14 to row 2 the panel may still
        // sit over row 14. The wait therefore also asks that the panel's centre lies in column 1
        // of the requested row; both rectangles are in viewport coordinates, as the panel is a
        // child of the viewport.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            QWidget* panel = iPage.GetEditLink()->GetPanel();
            QTableWidget* grid = iPage.GetGrid();
            return panel && panel->isVisible() && grid->currentRow() == iRow &&
                   grid->visualItemRect(grid->item(iRow, 1)).contains(panel->geometry().center());
        }));
        return iPage.GetEditLink()->GetEdit();
    }
};

// The order is the grid's row order, not alphabetical, so an index here is a row: 3 is
// CartwallSave, 10 is RunScript and 14 is SelectIcon.
const QStringList cKeys = {"AddDirectoryBrowser", "AddPlaylistBrowser", "CartwallLoad",  "CartwallSave",
                           "ExportDatabase",      "ImportDatabase",     "InsertFiles",   "LoadHourTemplate",
                           "OpenPlaylist",        "OpenDesktop",        "RunScript",     "SaveDesktop",
                           "SaveHourTemplate",    "SavePlaylist",       "SelectIcon",    "SchedulerLoadList",
                           "SchedulerSaveList",   "ArchiveDBFiles",     "ImportCueSheet"};

TEST_F(DefaultDirectoriesConfigPageFormTest, OneRowPerPurposeInOrderWithItsStoredFolder) {
    fConfig->Set("defaultdirectories", "DefaultDirectories", "SavePlaylist", "/lists");
    TDefaultDirectoriesConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Default Directories");
    QTableWidget* grid = page.GetGrid();
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Action");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Directory");
    // Fatal on purpose, since item() returns null for a row that does not exist and the loop
    // dereferences it.
    ASSERT_EQ(grid->rowCount(), 19);
    for (int row = 0; row < 19; ++row) {
        EXPECT_EQ(grid->item(row, 0)->text(), cKeys[row]);
        EXPECT_FALSE(grid->item(row, 0)->flags() & Qt::ItemIsEditable) << row;
        EXPECT_TRUE(grid->item(row, 1)->flags() & Qt::ItemIsEditable) << row;
        EXPECT_EQ(grid->item(row, 1)->text(), cKeys[row] == "SavePlaylist" ? "/lists" : "") << row;
    }
}

TEST_F(DefaultDirectoriesConfigPageFormTest, AFocusedRowOpensItsFolderEditorAndTheDialogFillsIt) {
    TDefaultDirectoriesConfigPageForm& page = Show();
    QLineEdit* edit = FocusRow(page, 14);
    ASSERT_NE(edit, nullptr);
    QPushButton* button = page.GetEditLink()->GetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "...");
    EXPECT_EQ(button->width(), 24);
    EXPECT_EQ(page.GetEditLink()->GetPanel()->parentWidget(), page.GetGrid()->viewport());

    QString title;
    QString start;
    page.SetFolderChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        title = iTitle;
        start = iStart;
        return QStringLiteral("/icons");
    });
    edit->setText("/old icons");
    button->click();
    // The title is the key of the focused row, and the start folder is the text now in the editor,
    // which has not been stored in the cell yet.
    EXPECT_EQ(title, "SelectIcon");
    EXPECT_EQ(start, "/old icons");
    EXPECT_EQ(edit->text(), "/icons");
    // A cancelled dialog keeps the field's text.
    page.SetFolderChooser([](QWidget*, const QString&, const QString&) { return QString(); });
    button->click();
    EXPECT_EQ(edit->text(), "/icons");

    // Moving to another row stores the cell.
    FocusRow(page, 2);
    EXPECT_EQ(page.GetGrid()->item(14, 1)->text(), "/icons");
    EXPECT_EQ(page.GetDirectories()[14], "/icons");
}

TEST_F(DefaultDirectoriesConfigPageFormTest, AFolderStillBeingTypedIsSavedWithAllOtherKeys) {
    fConfig->Set("defaultdirectories", "DefaultDirectories", "RunScript", "/scripts");
    TDefaultDirectoriesConfigPageForm& page = Show();
    FocusRow(page, 3)->setText("/carts/saved");
    // OK without leaving the cell.
    page.SavePermanently();
    // Row 3 has the typed folder and row 10 the seeded one. The other 17 keys must be written too,
    // with an empty value.
    for (int row = 0; row < 19; ++row) {
        const QString expected = row == 3 ? "/carts/saved" : row == 10 ? "/scripts" : "";
        EXPECT_EQ(Stored("defaultdirectories", "DefaultDirectories", cKeys[row]), expected) << row;
    }
    // The file dialogs read the same keys.
    EXPECT_EQ(GetDefaultDirectory(fConfig, TDefaultDirectory::ddCartwallSave, "none"), "/carts/saved");
    EXPECT_EQ(GetDefaultDirectory(fConfig, TDefaultDirectory::ddRunScript, "none"), "/scripts");
    // The key exists with an empty value after the save, so the empty text comes back and not the
    // fallback "none".
    EXPECT_EQ(GetDefaultDirectory(fConfig, TDefaultDirectory::ddImportCueSheet, "none"), "");
}

} // namespace
