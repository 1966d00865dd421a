/*
 * Tests the database main window together with the rules and helpers around it: which controls a
 * user level enables, which remote edit commands are accepted, how large progress counts fit a
 * bar, and which files count as inside a storage. The first tests call these rules directly, while
 * the later ones run a real form against a local database prepared by the fixture. That form is
 * built on first use, so a test can add items or set the user level before the window exists.
 * Modal questions are answered by a script set up before the call that raises them, and work that
 * finishes later is awaited by processing events.
 */
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBMainProgressIndicator.h"
#include "DB/GUI/DBMainWindowClass.h"
#include "DB/GUI/DBSyncForm.h"
#include "DB/GUI/StorageFiles.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DBGUIFixtures.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/DatabaseList.h"
#include "GUI/Editors/EditPlaylistItemForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

using namespace DBBrowserNode;

// The context starts with connection, entries, folder node and focus all in favour, so a control
// reported as disabled in the loop can only be due to the level.
TEST(DBMainActionStatesTest, UserLevelsGateThePlaylistAndLibraryControls) {
    TDBMainActionContext context;
    context.Connected = true;
    context.SubPlaylistHasEntries = true;
    context.TreeNodeType = cFolder;
    context.TreeHasFocus = true;
    struct TCase {
        TDBUserLevel Level;
        bool Playlist; // Save, Clear, Insert, Generate, Import, Edit Attributes
        bool Folders;  // New Folder, Delete Folder
        bool Items;    // New Item, Synchronize
    };
    // Each row keeps the rights of the row before it: ulDJ gains the playlist, ulFolderManager the
    // folders and ulManager the items, while ulStudio adds nothing to ulReadOnly and ulAdmin
    // nothing to ulManager.
    for (const TCase& c :
         {TCase{TDBUserLevel::ulReadOnly, false, false, false},
          TCase{TDBUserLevel::ulStudio, false, false, false}, TCase{TDBUserLevel::ulDJ, true, false, false},
          TCase{TDBUserLevel::ulFolderManager, true, true, false},
          TCase{TDBUserLevel::ulManager, true, true, true}, TCase{TDBUserLevel::ulAdmin, true, true, true}}) {
        context.Level = c.Level;
        const TDBMainActionStates s = ComputeDBMainActionStates(context);
        // The six passes share the same expectations, so the level's key in the message tells
        // which row failed.
        const std::string level = TEnum<TDBUserLevel>::ToKey(c.Level).toStdString();
        for (bool state : {s.Save, s.Clear, s.Insert, s.Generate, s.Import, s.EditAttributes})
            EXPECT_EQ(state, c.Playlist) << level;
        EXPECT_EQ(s.NewFolder, c.Folders) << level;
        EXPECT_EQ(s.DeleteFolder, c.Folders) << level;
        EXPECT_EQ(s.NewItem, c.Items) << level;
        EXPECT_EQ(s.Synchronize, c.Items) << level;
        // Looking around stays open to every level.
        EXPECT_TRUE(s.Navigate && s.PlaylistExport && s.LibraryControls) << level;
    }
    // Disconnected, nothing is offered; a folder with subfolders is not deleted; Clear
    // needs entries.
    context.Level = TDBUserLevel::ulAdmin;
    // The same context is changed step by step from here. Save must stay enabled with subfolders
    // and without entries, which shows that these two conditions block only the actions they
    // concern.
    context.TreeNodeHasSubfolders = true;
    context.SubPlaylistHasEntries = false;
    TDBMainActionStates s = ComputeDBMainActionStates(context);
    EXPECT_FALSE(s.DeleteFolder);
    EXPECT_FALSE(s.Clear);
    EXPECT_TRUE(s.Save);
    // Even the admin level gives nothing without a connection; Save, enabled just above, has to
    // turn off.
    context.Connected = false;
    s = ComputeDBMainActionStates(context);
    EXPECT_FALSE(s.Save || s.NewFolder || s.Navigate || s.LibraryControls || s.Listen);
}

TEST(DBMainFormCommandTest, OnlyAPlainIDAfterTheExactPrefixIsAnEditCommand) {
    // The rejected texts differ from a valid command in one respect each, such as lower case, a
    // second word, a missing ID or a leading space. Dots are allowed within an ID, as in
    // "abc-1_2.x", but an ID of dots alone is refused, as are slashes, question marks and percent
    // signs.
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {"DB EDIT 5", QString("5")},     {"DB EDIT abc-1_2.x", QString("abc-1_2.x")},
        {"db edit 5", std::nullopt},     {"DB EDIT 5 6", std::nullopt},
        {"DB EDIT ", std::nullopt},      {" DB EDIT 5", std::nullopt},
        {"DB EDIT ..", std::nullopt},    {"DB EDIT ../../config", std::nullopt},
        {"DB EDIT 5?x=1", std::nullopt}, {"DB EDIT a%2Fb", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TDBMainForm::ParseEditCommand(text), expected) << text.toStdString();
}

TEST(DBMainProgressTest, LargeCountsAreScaledIntoTheBar) {
    QProgressBar bar;
    QLabel status;
    TDBMainProgressIndicator progress(nullptr, &bar, &status);
    // Held as a 64-bit value so that the multiplications by 2 and 3 below don't overflow int.
    constexpr std::int64_t cIntMax = std::numeric_limits<int>::max();
    // QProgressBar counts in int, so the maximum of 6442450941 must be divided. With factor 4 the
    // bar ends at 1610612735, and the position 4294967294 is shown as 1073741823, both rounded
    // down.
    progress.SetMax(3 * cIntMax);
    EXPECT_EQ(progress.GetFactor(), 4);
    EXPECT_EQ(bar.maximum(), int(3 * cIntMax / 4));
    progress.SetPosition(2 * cIntMax);
    EXPECT_EQ(bar.value(), int(2 * cIntMax / 4));
    // Counts that fit an int keep factor 1, and so does zero. This also proves that the factor
    // falls back from 4 when a smaller maximum follows. The last value, 2147483646, stays in force
    // for the status text checked below.
    for (std::int64_t max : {std::int64_t(0), std::int64_t(100), cIntMax - 1}) {
        progress.SetMax(max);
        EXPECT_EQ(progress.GetFactor(), 1) << max;
        EXPECT_EQ(bar.maximum(), int(max));
    }
    // The status text comes back when the operation ends.
    progress.SetStatusText("3 items");
    // The text set just before is the one that has to return after StopProgress. The item text
    // then shows position 0, although the bar was moved earlier in this test.
    progress.StartProgress();
    progress.SetCurrentItem("One");
    EXPECT_EQ(status.text(), "(0/2147483646) One");
    // Cancel only raises a flag that the running operation can ask for; StopProgress clears it, so
    // the next operation doesn't begin as canceled.
    progress.Cancel();
    EXPECT_TRUE(progress.WasCanceled());
    progress.StopProgress();
    EXPECT_FALSE(progress.WasCanceled());
    EXPECT_EQ(status.text(), "3 items");
}

TEST(StorageFilesTest, OnlyNamesThatStayInsideAStorageCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString storage = dir.filePath("Music");
    ASSERT_TRUE(QDir().mkpath(storage + "/sub"));
    // Shares its first letters with the storage, so comparing names as plain text without a
    // separator would wrongly accept "Music2/f.mp3".
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Music2")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("outside")));
    // A link within the storage that leads out of it. The name "escape/e.mp3" looks inside, and
    // only resolving the link shows that it is not.
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), storage + "/escape"));
    const QStringList folders{storage};
    // None of the named files is created, so the answer can't depend on the file existing. Going
    // up and staying inside is accepted ("sub/../c.mp3"), the storage folder itself is not, and
    // letter case has to match.
    const std::vector<std::pair<QString, bool>> cases{
        {storage + "/a.mp3", true},
        {storage + "/sub/b.mp3", true},
        {storage + "/sub/../c.mp3", true},
        {storage + "/../outside/d.mp3", false},
        {storage + "/escape/e.mp3", false},
        {dir.filePath("Music2/f.mp3"), false},
        {dir.filePath("music/a.mp3"), false},
        {dir.filePath("MUSIC/a.mp3"), false},
        {storage, false},
        {storage + "/", false},
        {"http://host/Music/a.mp3", false},
        {"dbserver:a.mp3", false},
        {"", false},
    };
    for (const auto& [name, inside] : cases)
        EXPECT_EQ(IsFileInsideFolders(name, folders), inside) << name.toStdString();
}

// A connection whose deletion also names files that are not the deleted items', as a
// remote server could: a file beside the storage and one reached by climbing out of it.
class TNamingLite : public TLevelLite {
    ONDALIS_OBJECT(TNamingLite, TLevelLite)
public:
    using TLevelLite::TLevelLite;
    // The inherited deletion runs first and reports the names of the deleted items' files; the
    // extra names are appended to that same list, so the caller can't tell them apart.
    void DeleteItemsByID(const IStringsPtr& iIDs, IStringsPtr& oFilenames) override {
        TLevelLite::DeleteItemsByID(iIDs, oFilenames);
        for (const QString& name : fExtraNames)
            oFilenames->Add(name);
    }
    // Empty unless a test fills it, in which case deletions report just what the base class
    // reports.
    QStringList fExtraNames;
};

// Replaces the connection of the base fixture by the naming one and owns the form under test.
class DBMainFormTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        // The first connection is closed before another one is opened on the same file and
        // database ID.
        fConnection->SetActive(false);
        fNamingConnection = CreateObject<TNamingLite>(fInstance);
        fNamingConnection->SetFilename(fFilename);
        fNamingConnection->SetDatabaseID(fDatabaseID);
        fNamingConnection->SetActiveSync();
        // Both inherited pointers now lead to one object, so a level granted through
        // fLevelConnection applies to the connection that the form receives as fConnection.
        fLevelConnection = fNamingConnection;
        fConnection = fNamingConnection;
    }
    void TearDown() override {
        // The form works on the connection, so it has to go before the connection is released and
        // the base fixture is taken down.
        fForm.reset();
        fNamingConnection.reset();
        DBGUIFixture::TearDown();
    }
    // Builds the window on the first call and returns the same one afterwards. After fForm.reset()
    // the next call builds a new window, which is how tests look at a changed level or at restored
    // settings.
    TDBMainForm& Form() {
        if (!fForm)
            fForm = std::make_unique<TDBMainForm>(fInstance, fConnection);
        return *fForm;
    }
    // Selects the top-level rows of the item view and focuses the first. The view must already
    // hold at least one row, because front() on an empty vector is undefined.
    void SelectAllItems() {
        TDBItemTreeView& items = *Form().fLibraryItemTreeView;
        std::vector<TListTreeNode*> nodes;
        for (const auto& child : items.GetTreeModel().Root()->Children)
            nodes.push_back(child.get());
        items.SelectNodes(nodes, false);
        items.SetFocusedNode(nodes.front());
    }
    std::unique_ptr<TDBMainForm> fForm;
    std::shared_ptr<TNamingLite> fNamingConnection;
};

TEST_F(DBMainFormTest, AtStudioLevelThePlaylistCannotBeChanged) {
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulStudio);
    TDBMainForm& form = Form();
    form.UpdateActions();
    for (QAction* action : {form.acSave, form.acClear, form.acInsert, form.acGenerate, form.acImport,
                            form.acEditAttributes, form.acNewFolder})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(form.btnNewItem->isEnabled());
    // Moving on and exporting don't change the playlist, so they stay available at this level.
    EXPECT_TRUE(form.acNext->isEnabled());
    EXPECT_TRUE(form.acPlaylistExport->isEnabled());
    // The window is dropped before the level is raised, so the second half checks a form that has
    // known only the DJ level.
    fForm.reset();
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulDJ);
    Form().UpdateActions();
    for (QAction* action :
         {fForm->acSave, fForm->acInsert, fForm->acGenerate, fForm->acImport, fForm->acEditAttributes})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(DBMainFormTest, ASecondEditCommandBringsTheOpenEditorForward) {
    const QString id = AddFileItem("One");
    const QString other = AddFileItem("Two");
    TDBMainForm& form = Form();
    const auto remote = fInstance->GetRemoteController();
    remote->ExecuteCommand("DB EDIT " + id);
    // The command given to the remote controller takes effect through the event loop, so the
    // editor has to be awaited rather than expected at once.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetItemEditors().size() == 1; }));
    remote->ExecuteCommand("DB EDIT " + id);
    remote->ExecuteCommand("DB EDIT " + other);
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetItemEditors().size() == 2; }));
    // The commands are handled in their order: the repeated one came before the other's, so
    // had it opened an editor there would be three now.
    const auto editors = form.GetItemEditors();
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0]->GetItem()->GetDatabaseID(), id);
    EXPECT_EQ(editors[1]->GetItem()->GetDatabaseID(), other);
    // Below the manager level the editor only shows.
    EXPECT_TRUE(editors[0]->IsReadOnly() == (fConnection->GetUserLevel() < TDBUserLevel::ulManager));
    // A closed editor leaves the list, and the next command opens a new one.
    delete editors[0];
    EXPECT_EQ(form.GetItemEditors().size(), 1u);
    // Called on the form directly, the command is done when the call returns, and no events need
    // processing.
    form.ExecuteCommand("DB EDIT " + id);
    EXPECT_EQ(form.GetItemEditors().size(), 2u);
    // An ID that is not plain never reaches a request.
    fLevelConnection->ClearRequests();
    EXPECT_FALSE(form.ExecuteCommand("DB EDIT ../folders"));
    EXPECT_TRUE(Passed().isEmpty()) << Passed().join('\n').toStdString();
}

TEST_F(DBMainFormTest, DeletingItemsDeletesOnlyTheirFilesInsideTheStorages) {
    // Added without a folder, so both items appear under the Unsorted node that is selected below.
    const QString inside1 = AddFileItem("Inside one", "");
    const QString inside2 = AddFileItem("Inside two", "");
    const QString outsideName = fDir.filePath("outside.mp3");
    // Begins with the storage's path as text but resolves to a file beside it.
    const QString climbingName = fStorage + "/../climbing.mp3";
    // The files really exist on disk; otherwise their survival at the end would prove nothing.
    for (const QString& name : {outsideName, climbingName}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    fNamingConnection->fExtraNames = {outsideName, climbingName, "http://127.0.0.1:9/stream.mp3"};
    TDBMainForm& form = Form();
    TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
    // The node is expanded before its children are looked up, and making the found node current is
    // what fills the item view.
    tree.ExpandNode(tree.FolderRoot());
    TListTreeNode* unsorted = tree.FindChild(tree.FolderRoot(), cUnsorted, "Unsorted");
    ASSERT_NE(unsorted, nullptr);
    tree.setCurrentIndex(tree.GetTreeModel().IndexOf(unsorted));
    ASSERT_EQ(form.fLibraryItemTreeView->GetTreeModel().Root()->Children.size(), 2u);
    SelectAllItems();
    QStringList messages;
    // "Delete ... from database?" Yes; then the first file's question: Yes to All.
    TModalScript script({AnswerMessage(0, messages), AnswerMessage(1, messages)});
    form.DeleteSelectedItems();
    // Two answers are enough for two files: Yes to All at the first file covers the second, and
    // the extra names raise no question of their own.
    EXPECT_EQ(script.Done(), 2u) << messages.join('\n').toStdString();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Delete selected items from database? This cannot be undone.");
    EXPECT_TRUE(messages[1].startsWith("Delete file \"" + fStorage)) << messages[1].toStdString();
    EXPECT_TRUE(StorageFiles().isEmpty()) << StorageFiles().join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(outsideName)) << "a file outside the storages is never deleted";
    EXPECT_TRUE(QFile::exists(climbingName));
    EXPECT_TRUE(form.fLibraryItemTreeView->GetTreeModel().Root()->Children.empty());
    // Creating an item from an ID that is no longer in the database throws, which shows that the
    // records went along with the files.
    EXPECT_THROW(fConnection->CreatePlaylistItem(inside1), std::exception);
    EXPECT_THROW(fConnection->CreatePlaylistItem(inside2), std::exception);
}

TEST_F(DBMainFormTest, NoToAllKeepsEveryFileAndRemoveFromFolderKeepsTheItems) {
    const QString a = AddFileItem("A");
    const QString b = AddFileItem("B");
    TDBMainForm& form = Form();
    TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
    tree.ExpandNode(tree.FolderRoot());
    TListTreeNode* folder = tree.FindFolderNode(tree.FolderRoot(), "12");
    ASSERT_NE(folder, nullptr);
    tree.setCurrentIndex(tree.GetTreeModel().IndexOf(folder));
    SelectAllItems();
    QStringList messages;
    {
        // The second button of the first question only takes the items out of folder 12. No file
        // question follows, hence a single answer, and the inner block ends this script before the
        // next one is set up.
        TModalScript script({AnswerMessage(1, messages)});
        fLevelConnection->ClearRequests();
        form.DeleteSelectedItems();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_TRUE(FolderItems("12").isEmpty());
    EXPECT_NO_THROW(fConnection->CreatePlaylistItem(a));
    EXPECT_EQ(StorageFiles().size(), 2);
    ASSERT_NE(Passed().filter("/delete/folders/12/items/").size(), 0) << Passed().join('\n').toStdString();

    // The first half emptied the folder, so the items are put back. This goes past the form, which
    // is why the view has to be reloaded before selecting.
    for (const QString& id : {a, b})
        fConnection->AddItemToFolder(id, "12");
    form.fLibraryItemTreeView->Reload();
    SelectAllItems();
    messages.clear();
    // Delete from database; at the first file: No to All.
    TModalScript script({AnswerMessage(0, messages), AnswerMessage(3, messages)});
    form.DeleteSelectedItems();
    EXPECT_EQ(script.Done(), 2u) << messages.join('\n').toStdString();
    EXPECT_EQ(StorageFiles().size(), 2) << "No to All keeps all files";
    // Refusing the file deletion doesn't hold back the database deletion: the item is gone while
    // its file remains.
    EXPECT_THROW(fConnection->CreatePlaylistItem(a), std::exception);
}

TEST_F(DBMainFormTest, TheSearchBoxQueriesTheTickedFieldsAndAnEmptyViewExportsNothing) {
    const QString one = AddFileItem("Morning One");
    AddFileItem("Evening Two");
    TDBMainForm& form = Form();
    TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
    tree.ExpandNode(tree.FolderRoot());
    tree.setCurrentIndex(tree.GetTreeModel().IndexOf(tree.FindFolderNode(tree.FolderRoot(), "12")));
    // An empty view: the message, and no file dialog after it.
    form.fLibraryItemTreeView->SetURL(QString());
    QStringList messages;
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.ExportCurrentView();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(messages, QStringList{"There are no items in the current view."});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Leaves Title as the only ticked field, so the request can be checked for exactly that field.
    for (QAction* field : form.mnuSearchFields->actions())
        field->setChecked(field->data().toInt() == int(TDatabaseSearchField::dbsfTitle));
    fLevelConnection->ClearRequests();
    form.Search("Morning");
    EXPECT_EQ(tree.FocusedNode(), nullptr) << "the tree lets go of its node";
    const QStringList passed = Passed().filter("/search");
    // One search must cause one request; an extra query, for instance one per field, would fail
    // here.
    ASSERT_EQ(passed.size(), 1) << Passed().join('\n').toStdString();
    EXPECT_TRUE(passed[0].contains("term=Morning")) << passed[0].toStdString();
    EXPECT_TRUE(passed[0].contains("fields=Title")) << passed[0].toStdString();
    const auto& rows = form.fLibraryItemTreeView->GetTreeModel().Root()->Children;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(form.fLibraryItemTreeView->GetDatabaseID(rows[0].get()), one);
    form.UpdateStatusText();
    EXPECT_EQ(form.GetStatusText(), "1 items");
    // A column hidden from the View menu stays hidden in the next window on this database.
    QAction* artist = form.mnuLibraryColumns->actions().at(3);
    // Columns are addressed by position, and this makes sure that menu entry 3 is Artist before
    // the header's section 3 is judged by it.
    ASSERT_EQ(artist->text(), "Artist");
    artist->trigger();
    EXPECT_TRUE(form.fLibraryItemTreeView->header()->isSectionHidden(3));
    // The check marks in the menu are compared after UpdateActions, which brings them in line with
    // the header.
    form.UpdateActions();
    EXPECT_FALSE(artist->isChecked());
    fForm.reset();
    EXPECT_TRUE(Form().fLibraryItemTreeView->header()->isSectionHidden(3));
    // The neighbouring column serves as a counter-check: only the chosen column is remembered as
    // hidden, not the whole header.
    EXPECT_FALSE(Form().fLibraryItemTreeView->header()->isSectionHidden(2));
    // With one station there is no station choice.
    EXPECT_FALSE(fForm->tsStations->isVisibleTo(fForm.get()));
    EXPECT_FALSE(fForm->mnuStation->menuAction()->isVisible());
}

TEST_F(DBMainFormTest, AFileReplacedByAPlaceholderLeavesTheStorageAndKeepsTheItem) {
    const QString id = AddFileItem("Voice");
    ASSERT_EQ(StorageFiles().size(), 1);
    TDBMainForm& form = Form();
    QStringList messages;
    {
        // No copy; and then "Really delete ... without a copy?" No: nothing changes.
        TModalScript script({AnswerMessage(1, messages), AnswerMessage(1, messages)});
        EXPECT_FALSE(form.ReplaceFileByDummy(fConnection->CreatePlaylistItem(id)));
        EXPECT_EQ(script.Done(), 2u);
    }
    EXPECT_EQ(StorageFiles().size(), 1);
    // A failed cast means that the item is still an ordinary one, so declining left the database
    // as untouched as the file.
    EXPECT_EQ(std::dynamic_pointer_cast<IDummyPlaylistItem>(fConnection->CreatePlaylistItem(id)), nullptr);
    messages.clear();
    // Again no copy, but this time the final question is confirmed, so the replacement goes ahead.
    TModalScript script({AnswerMessage(1, messages), AnswerMessage(0, messages)});
    EXPECT_TRUE(form.ReplaceFileByDummy(fConnection->CreatePlaylistItem(id)));
    EXPECT_EQ(script.Done(), 2u);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("Really delete " + fStorage)) << messages[1].toStdString();
    EXPECT_TRUE(StorageFiles().isEmpty());
    // Read anew from the database, so the check sees what was stored and not the object handed to
    // the form. The title has to survive the change of type.
    const IPlaylistItemPtr replaced = fConnection->CreatePlaylistItem(id);
    EXPECT_NE(std::dynamic_pointer_cast<IDummyPlaylistItem>(replaced), nullptr);
    EXPECT_EQ(replaced->GetTitle(), "Voice");
}

TEST_F(DBMainFormTest, TheRunModeOpensTheWindowOnTheLoggedInConnectionUntilItCloses) {
    AddFileItem("One");
    // Run is given only the instance, so the open connection is put into the instance's list of
    // databases beforehand.
    fInstance->GetDatabases()->Add(fConnection);
    QString seen;
    QTimer poll;
    // Run doesn't return while the window is open, so the window has to be inspected and closed
    // from within its event loop. The timer looks every 20 ms until a visible main form turns up,
    // notes its title and current tab, and closes it, which lets Run end.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TDBMainForm*>(window); form && form->isVisible()) {
                seen = form->windowTitle() + " | " + form->pcMain->tabText(form->pcMain->currentIndex());
                form->close();
                // The close may delete other windows of the list.
                return;
            }
    });
    poll.start(20);
    TDBMainWindowClass().Run(fInstance, nullptr);
    poll.stop();
    // Takes the connection out of the instance's list again, so that the list doesn't hold on to
    // it after the test.
    fInstance->GetDatabases()->Clear();
    EXPECT_TRUE(seen.startsWith("CORAVEL DB - ")) << seen.toStdString();
    EXPECT_TRUE(seen.endsWith(" | Library")) << seen.toStdString();
    EXPECT_NE(fConnection->GetState(), TDatabaseState::dsConnected) << "the mode lets its connection go";
}

TEST_F(DBMainFormTest, ImportAndSynchronizationWindowsAreTrackedUntilTheyClose) {
    const QString source = fDir.filePath("new.mp3");
    {
        // The inner block closes the file, so its bytes are written out before the import window
        // gets to see it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    TDBMainForm& form = Form();
    form.ImportFilesIntoFolder({source}, "12");
    ASSERT_EQ(form.GetImportFilesForms().size(), 1u);
    EXPECT_TRUE(form.GetImportFilesForms()[0]->isVisible());
    form.GetImportFilesForms()[0]->close();
    // A closed window leaves the list only once events have been processed, so an immediate check
    // could still find it.
    EXPECT_TRUE(ProcessEventsUntil([&] { return form.GetImportFilesForms().empty(); }));

    // One window per storage: asking again shows the open one.
    form.SynchronizeStorage("1");
    form.SynchronizeStorage("1");
    ASSERT_EQ(form.GetSyncForms().size(), 1u);
    // Watches the window without owning it, as the form's list drops it after closing.
    QPointer<TDBSyncForm> sync = form.GetSyncForms()[0].data();
    // Waits for the running comparison to finish, so that the window is closed while idle and not
    // in the middle of its work.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !sync->IsBusy(); }));
    sync->close();
    EXPECT_TRUE(ProcessEventsUntil([&] { return form.GetSyncForms().empty(); }));
}

} // namespace
