/*
 * Runs the flat folder list and the folder tree against real files that the tests create in the
 * fixture's folder. Both views fill while events are processed, so a test waits for a loaded state
 * or a row count before it compares rows. Some tests then add or delete files behind an open list,
 * to tell what it read earlier from what is on the disk now.
 */
#include "GUI/Browsers/DirectoryBrowserForm.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

#include "BrowserFixtures.h"

#include <QAbstractItemModel>
#include <QFileSystemModel>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <memory>

namespace {

class DirectoryBrowserFormTest : public TBrowserFixture {
protected:
    std::unique_ptr<TDirectoryBrowserForm> OpenList(const QString& iFolder) {
        std::unique_ptr<TDirectoryBrowserForm> browser(
            CreateInstanceForm<TDirectoryBrowserForm>(nullptr, fInstance, QString(), iFolder));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed wait is
        // recorded here and the test goes on with the browser as it is.
        EXPECT_TRUE(ProcessEventsUntil([&] { return browser->IsLoaded(); }));
        return browser;
    }
    static QStringList Rows(QAbstractItemModel& iModel, const QModelIndex& iParent = {}) {
        QStringList rows;
        for (int i = 0; i < iModel.rowCount(iParent); ++i)
            rows << iModel.index(i, 0, iParent).data().toString();
        return rows;
    }
};

TEST_F(DirectoryBrowserFormTest, TheFolderListShowsTheAudioAndPlaylistFilesOfItsFolderInNameOrder) {
    MakeFile("b10.mp3");
    MakeFile("b9.MP3");
    MakeFile("list.m3u");
    MakeFile("notes.txt");
    MakeFile("sub/inner.mp3");
    const auto browser = OpenList(fFolder.path());
    // Digits compare as a number, 9 before 10; plain text order would put b10.mp3 first. The
    // upper-case extension counts too, and inner.mp3 is left out because the list does not descend
    // into sub.
    EXPECT_EQ(Rows(*browser->GetVirtualTree()->model()), (QStringList{"b9.MP3", "b10.mp3", "list.m3u"}));
    EXPECT_EQ(browser->GetMessage(), "");
    EXPECT_EQ(browser->GetCaption(), fFolder.path());

    // A refresh reads the folder as it is now.
    MakeFile("a.mp3");
    browser->Reload();
    ASSERT_TRUE(ProcessEventsUntil([&] { return browser->IsLoaded(); }));
    EXPECT_EQ(Rows(*browser->GetVirtualTree()->model()),
              (QStringList{"a.mp3", "b9.MP3", "b10.mp3", "list.m3u"}));
}

TEST_F(DirectoryBrowserFormTest, TheFolderTreeShowsSubfoldersAndTakenFilesOnly) {
    MakeFile("song.mp3");
    MakeFile("notes.txt");
    MakeFile("sub/inner.mp3");
    std::unique_ptr<TDirectoryTreeBrowserForm> browser(
        CreateInstanceForm<TDirectoryTreeBrowserForm>(nullptr, fInstance, QString(), fFolder.path()));
    QTreeView* view = browser->GetView();
    // Rows are counted below the view's root index, which stands for the opened folder: song.mp3
    // and sub make 2.
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
    // Give the model the time to list notes.txt too, if it were to show it.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        // The file model reaches 3 with song.mp3, notes.txt and sub. Without this wait, the check
        // below could pass merely because notes.txt had not been read yet.
        return browser->GetFileModel()->rowCount(browser->GetFileModel()->index(fFolder.path())) == 3;
    }));
    QStringList rows = Rows(*view->model(), view->rootIndex());
    // Sorting keeps the order of the tree's rows out of this check.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"song.mp3", "sub"}));
}

TEST_F(DirectoryBrowserFormTest, AFolderThatCannotBeReadSaysSoInTheBrowser) {
    MakeFile("plain.mp3");
    // One path does not exist, the other exists but is a file.
    for (const QString& folder : {fFolder.path() + "/missing", fFolder.path() + "/plain.mp3"}) {
        SCOPED_TRACE(qPrintable(folder));
        const auto list = OpenList(folder);
        EXPECT_EQ(list->GetMessage(), "The folder " + folder + " cannot be read.");
        EXPECT_EQ(list->GetVirtualTree()->model()->rowCount({}), 0);
        std::unique_ptr<TDirectoryTreeBrowserForm> tree(
            CreateInstanceForm<TDirectoryTreeBrowserForm>(nullptr, fInstance, QString(), folder));
        // No events are processed first, so the tree must have its message as soon as it is
        // created.
        EXPECT_EQ(tree->GetMessage(), "The folder " + folder + " cannot be read.");
    }
}

TEST_F(DirectoryBrowserFormTest, AFileThatVanishedAfterTheListingIsNamedAndBecomesNoRow) {
    const QString kept = MakeFile("kept.mp3");
    const QString gone = MakeFile("gone.mp3");
    const auto browser = OpenList(fFolder.path());
    browser->GetVirtualTree()->selectAll();
    // Deleted only after both rows are selected, so the selection still names it.
    ASSERT_TRUE(QFile::remove(gone));
    QStringList inserted;
    browser->SetOnInsert([&](TBaseBrowserForm&, const IPlaylistPtr& iItems, TInsertPosition) {
        for (int i = 0; i < iItems->GetCount(); ++i)
            inserted << std::dynamic_pointer_cast<IFilePlaylistItem>(iItems->GetItem(i))->GetFilename();
    });
    browser->InsertSelection(TInsertPosition::ipAuto);
    EXPECT_EQ(inserted, QStringList{kept});
    EXPECT_EQ(browser->GetMessage(), "File not found: " + gone);
    // What a drag carries is the same.
    EXPECT_NE(browser->CreateDragData(), nullptr);
    ASSERT_TRUE(QFile::remove(kept));
    // With no selected file left on the disk, the result is null, not an empty drag.
    EXPECT_EQ(browser->CreateDragData(), nullptr);
}

} // namespace
