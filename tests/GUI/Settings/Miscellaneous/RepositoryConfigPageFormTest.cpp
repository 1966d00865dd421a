/*
 * Tests the page that assigns a file to each hook role, from the Repository section through the
 * row edits and the file dialog back to the section. Every row has its own edit and ellipsis
 * button, reached by row number. SavePermanently rewrites the section in row order, and
 * GetRepositoryFileName must then return the same paths.
 */
#include "GUI/Settings/Miscellaneous/RepositoryConfigPageForm.h"

#include "Classes/Config/RepositoryItem.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using RepositoryConfigPageFormTest = ConfigPageFixture<TRepositoryConfigPageForm>;

TEST_F(RepositoryConfigPageFormTest, EachRoleShowsItsStoredFileUnderItsCaption) {
    // Only the middle role has a file, so a value shown in the wrong row would be noticed.
    fConfig->Set(cMainCategory, "Repository", "HookSweeper", "/jingles/sweep.mp3");
    TRepositoryConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\File Repository");
    QTableWidget* grid = page.GetGrid();
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "File Repository");
    // A wrong row count ends the test here, before the loop fetches cells and edits by row number.
    ASSERT_EQ(grid->rowCount(), 3);
    const std::pair<const char*, const char*> rows[] = {
        {"Hook Opener", ""}, {"Hook Sweeper", "/jingles/sweep.mp3"}, {"Hook Closer", ""}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(grid->item(row, 0)->text(), rows[row].first);
        EXPECT_FALSE(grid->item(row, 0)->flags() & Qt::ItemIsEditable) << row;
        EXPECT_EQ(page.GetValueEdit(row)->text(), rows[row].second);
        EXPECT_EQ(page.GetEllipsisButton(row)->text(), "...");
    }
}

TEST_F(RepositoryConfigPageFormTest, TheRowsAreWrittenInOrderWithClearedOnesKeptAsEmptyKeys) {
    fConfig->Set(cMainCategory, "Repository", "HookOpener", "/jingles/open.mp3");
    fConfig->Set(cMainCategory, "Repository", "HookCloser", "/jingles/close.mp3");
    // This key belongs to no row. The section must hold exactly the three row keys after the save,
    // so it has to disappear.
    fConfig->Set(cMainCategory, "Repository", "Stale", "x");
    TRepositoryConfigPageForm& page = OpenPage();

    QString title;
    QString start;
    // Replaces the file dialog and records what the page passes to it. The space in the returned
    // path must come through to the store unchanged.
    page.SetFileChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        title = iTitle;
        start = iStart;
        return QStringLiteral("/jingles/new open.mp3");
    });
    page.GetEllipsisButton(0)->click();
    EXPECT_EQ(title, "Select File");
    EXPECT_EQ(start, "/jingles/open.mp3");
    EXPECT_EQ(page.GetValueEdit(0)->text(), "/jingles/new open.mp3");
    // An empty result stands for a cancelled dialog and must leave the edit as it was.
    page.SetFileChooser([](QWidget*, const QString&, const QString&) { return QString(); });
    page.GetEllipsisButton(0)->click();
    EXPECT_EQ(page.GetValueEdit(0)->text(), "/jingles/new open.mp3");
    page.GetValueEdit(1)->setText("/jingles/sweep.mp3");
    page.GetValueEdit(2)->clear();

    page.SavePermanently();
    // Reading the section line by line checks order and completeness, which single keys cannot
    // show: HookSweeper had no entry before the save, yet must stand between the two that had one.
    const IConfigValuesPtr section = fConfig->ReadSectionValues(cMainCategory, "Repository");
    QStringList lines;
    for (int i = 0; i < section->GetCount(); ++i)
        lines << section->GetItem(i);
    EXPECT_EQ(lines, QStringList({"HookOpener=/jingles/new open.mp3", "HookSweeper=/jingles/sweep.mp3",
                                  "HookCloser="}));
    // An empty value, not "absent", shows that clearing the edit kept the key.
    EXPECT_EQ(Stored(cMainCategory, "Repository", "HookCloser"), "");
    // What the hook containers read.
    EXPECT_EQ(GetRepositoryFileName(*fConfig, TRepositoryItem::riHookOpener), "/jingles/new open.mp3");
    EXPECT_EQ(GetRepositoryFileName(*fConfig, TRepositoryItem::riHookSweeper), "/jingles/sweep.mp3");
    EXPECT_EQ(GetRepositoryFileName(*fConfig, TRepositoryItem::riHookCloser), "");
}

} // namespace
