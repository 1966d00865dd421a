/*
 * Checks that the page shows the instance's root and config folders read-only and in native
 * notation, and that its two buttons hand the matching folder URLs to a replaceable opener.
 */
#include "GUI/Settings/Advanced/DataFoldersConfigPageForm.h"

#include "GUI/Settings/ConfigPageFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

using DataFoldersConfigPageFormTest = ConfigPageFixture<TDataFoldersConfigPageForm>;

TEST_F(DataFoldersConfigPageFormTest, ShowsTheInstancesFoldersReadOnlyAndOpensThemOnTheDesktop) {
    TDataFoldersConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Advanced\\Data Folders");
    const QString root = fInstance->GetRootFolder();
    // The expected paths below are made by appending to the root, which works only with the
    // separator at its end.
    ASSERT_TRUE(root.endsWith('/'));
    EXPECT_EQ(page.GetRootFolderEdit()->text(), QDir::toNativeSeparators(root));
    EXPECT_EQ(page.GetConfigFolderEdit()->text(), QDir::toNativeSeparators(root + "config/"));
    EXPECT_TRUE(page.GetRootFolderEdit()->isReadOnly());
    EXPECT_TRUE(page.GetConfigFolderEdit()->isReadOnly());

    std::vector<QUrl> opened;
    // Stands in for the desktop, so no file manager starts; true reports success.
    page.SetFolderOpener([&](const QUrl& iFolder) {
        opened.push_back(iFolder);
        return true;
    });
    page.GetExploreRootButton()->click();
    page.GetExploreConfigButton()->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(root));
    // Unlike the text shown, this URL has no trailing slash, and QUrl tells the two apart.
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(root + "config"));
}

} // namespace
