/*
 * Sends a whole library out to a file and back in through the main window, using a small
 * tab-separated text format that the fixture registers as an export and an import filter. The
 * importer sorts the lines of a file into changed and new items, the preview form shows both
 * lists, and the choices made there decide what is saved to the database. Later steps of a test
 * build on the titles and files that earlier steps left behind. Every modal window is answered by
 * a script that has to exist before the call that opens the window.
 */
#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/LineBasedDBExporter.h"
#include "DB/Access/LineBasedDBImporter.h"
#include "DB/GUI/DBImportPreviewForm.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Model/Playlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabBar>

namespace {

// One line per item: its database ID, a tab and its title.
class TTabDBExporter : public TLineBasedDBExporter {
    // The extension named here is the one the export test expects to be added to a name typed
    // without it: "library" becomes "library.tab".
    ONDALIS_OBJECT(TTabDBExporter, TLineBasedDBExporter, ClassIDAttribute("Tab"),
                   ClassDescriptionAttribute("Tab list"), SupportsExtensionAttribute("tab"))
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;
    // Returns the line without a line end. Lines() finds the exported lines separated by CR LF.
    QString FormatItemLine(const IDBConnectionPtr&, const IPlaylistItemPtr& iItem) override {
        return iItem->GetDatabaseID() + QLatin1Char('\t') + iItem->GetTitle();
    }
};

// Reads those lines back: an item found by its ID takes the line's title and counts as
// changed when that differs; a line of an unknown ID is a new placeholder of that title.
class TTabDBImporter : public TLineBasedDBImporter {
    ONDALIS_OBJECT(TTabDBImporter, TLineBasedDBImporter, ClassIDAttribute("Tab"),
                   ClassDescriptionAttribute("Tab list"), SupportsExtensionAttribute("tab"))
public:
    using TLineBasedDBImporter::TLineBasedDBImporter;

protected:
    // Sorts one line into at most one of the two lists. A known item whose title is the same goes
    // into neither, so it does not appear in the preview counts. The line "\tNews Jingle" splits
    // into an empty ID and a title, skips the lookup and ends in oNewItems.
    QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                      std::vector<IPlaylistItemPtr>& oNewItems,
                      std::vector<IPlaylistItemPtr>& oModifiedItems) override {
        // value() gives an empty string for a field the line does not have, so a line of just an
        // ID and a title cannot match the "as is" mark in the third field.
        const QStringList fields = iLine.split(QLatin1Char('\t'));
        const QString title = fields.value(1);
        IPlaylistItemPtr item;
        // A filter that trusts its file: the ID as it stands there.
        if (fields.value(2) == QLatin1String("as is")) {
            // No lookup takes place here: the item claims to belong to this connection under
            // whatever ID the line holds, and it is reported as modified without comparing titles.
            item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetDatabase(iConnection->GetUniqueID());
            item->SetDatabaseID(fields.value(0));
            item->SetTitle(title);
            oModifiedItems.push_back(item);
            return title;
        }
        if (!fields.value(0).isEmpty()) {
            // An unknown ID leaves item null, which makes the line a new item below. Any other
            // exception leaves ParseLine.
            try {
                item = iConnection->CreatePlaylistItem(fields.value(0));
            } catch (const EInvalidItem&) {
            }
        }
        if (!item) {
            item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(title);
            oNewItems.push_back(item);
        } else if (item->GetTitle() != title) {
            // This changes the item object only. The stored title stays until the preview is
            // accepted, which the cancelled import below depends on.
            item->SetTitle(title);
            oModifiedItems.push_back(item);
        }
        return title;
    }
};

class DBLibraryTransferTest : public DBGUIFixture {
protected:
    // The base class goes first because the factory is reached through fInstance. Both filters
    // have to be registered before a test triggers the library actions, which look for a filter
    // for the chosen file.
    void SetUp() override {
        DBGUIFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IDBExporter>(TTabDBExporter::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IDBImporter>(TTabDBImporter::ClassType().CreateAdapter(), 0);
    }
    // The form goes before the base class tears down, since it was built on the fixture's instance
    // and connection.
    void TearDown() override {
        fForm.reset();
        // The progress windows that closed themselves go with their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DBGUIFixture::TearDown();
    }
    // Makes the window on the first call and returns the same one afterwards, so a test can add
    // items and write files before the window exists.
    TDBMainForm& Form() {
        if (!fForm)
            fForm = std::make_unique<TDBMainForm>(fInstance, fConnection);
        return *fForm;
    }
    // A file that cannot be opened gives the same empty list as an empty file, so a test that a
    // file is absent has to ask QFile::exists(). Skipping empty parts drops the one after the last
    // CR LF.
    static QStringList Lines(const QString& iFilename) {
        QFile file(iFilename);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Replaces the whole file. ASSERT_TRUE requires a function returning void, and on failure it
    // leaves this function only, not the test that called it.
    static void Write(const QString& iFilename, const QStringList& iLines) {
        QFile file(iFilename);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(iLines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    std::shared_ptr<TDBImportPreviewForm> Preview(int iModified, int iNew) {
        const IPlaylistPtr modified = CreateObject<TPlaylist>(fInstance);
        const IPlaylistPtr added = CreateObject<TPlaylist>(fInstance);
        // The titles are numbered across both lists: Preview(2, 3) puts Item 0 and Item 1 into the
        // modified list and Item 2 to Item 4 into the new one.
        for (int i = 0; i < iModified + iNew; ++i) {
            auto item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(QString("Item %1").arg(i));
            (i < iModified ? modified : added)->Add(item);
        }
        // The shared_ptr takes over the form and destroys it with the last reference, so no test
        // has to close it.
        return std::shared_ptr<TDBImportPreviewForm>(
            CreateInstanceForm<TDBImportPreviewForm>(nullptr, fInstance, fConnection, modified, added));
    }
    std::unique_ptr<TDBMainForm> fForm;
};

// Exports two items, edits the file as another system would, imports it through the menu action
// and then checks the database rather than the form.
TEST_F(DBLibraryTransferTest, TheWholeLibraryExportedAndImportedBackIsSavedAsThePreviewChose) {
    const QString morning = AddFileItem("Morning");
    // The empty second argument keeps this item out of folder 12. At the end that folder holds
    // just Morning and the imported jingle.
    const QString evening = AddFileItem("Evening", "");
    TDBMainForm& form = Form();
    // A name typed without its extension gets the chosen filter's.
    const QString typed = fDir.filePath("library");
    const QString exported = typed + ".tab";
    {
        // The script must be in place first: trigger() returns only after the file dialog has been
        // closed.
        TModalScript script({[&](QWidget* iWindow) { TypeIntoFileDialog(iWindow, typed); }});
        fLevelConnection->ClearRequests();
        form.acExportLibrary->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    // The first matching request must be the bare path, with no item ID or query behind it, which
    // stands for the whole library. If nothing matches, value(0) is an empty string and the check
    // fails without an invalid index.
    EXPECT_EQ(Passed().filter("GET /items/").value(0), "GET /items/");
    QStringList lines = Lines(exported);
    // The order of the exported lines is not part of the test, so both lists are sorted before
    // they are compared.
    lines.sort();
    QStringList expected{evening + "\tEvening", morning + "\tMorning"};
    expected.sort();
    ASSERT_EQ(lines, expected);

    // The station's other system renamed one item and brought a new one.
    Write(exported, {morning + "\tMorning (Remastered)", evening + "\tEvening", "\tNews Jingle"});
    QStringList tabs;
    int shownTab = -1;
    {
        TModalScript script({[&](QWidget* iWindow) { TypeIntoFileDialog(iWindow, exported); },
                             [&](QWidget* iWindow) {
                                 auto* preview = dynamic_cast<TDBImportPreviewForm*>(iWindow);
                                 ASSERT_NE(preview, nullptr);
                                 tabs << preview->tcPlaylist->tabText(0) << preview->tcPlaylist->tabText(1);
                                 shownTab = preview->tcPlaylist->currentIndex();
                                 preview->cbAddNew->setChecked(true);
                                 // The folder is found by the ID kept as the entry's data, so the
                                 // test does not depend on the folder's caption or position.
                                 preview->cbAddFolder->setCurrentIndex(preview->cbAddFolder->findData("12"));
                                 // The row of this list equals the number of the item type, the
                                 // same number GetAddType() returns further down.
                                 preview->cbAddType->setCurrentIndex(int(TPlaylistItemType::pitJingle));
                                 preview->btnOk->click();
                             }});
        form.acImportLibrary->trigger();
        EXPECT_EQ(script.Done(), 2u);
    }
    // Three lines give two counts of one: Morning has a new title, News Jingle has no ID, and
    // Evening is unchanged and therefore in neither list.
    EXPECT_EQ(tabs, (QStringList{"Modified Items (1)", "Unidentified Items (1)"}));
    EXPECT_EQ(shownTab, 0);
    EXPECT_EQ(fConnection->CreatePlaylistItem(morning)->GetTitle(), "Morning (Remastered)");
    EXPECT_EQ(fConnection->CreatePlaylistItem(evening)->GetTitle(), "Evening");
    const QStringList folder = FolderItems("12");
    ASSERT_EQ(folder.size(), 2) << folder.join(' ').toStdString();
    // With two entries, 1 minus Morning's index is the index of the other one: 0 gives 1 and 1
    // gives 0. If Morning is missing the string stays empty and the next assertion stops the test.
    const QString added =
        folder.contains(morning) ? folder.value(1 - int(folder.indexOf(morning))) : QString();
    ASSERT_FALSE(added.isEmpty());
    const IPlaylistItemPtr jingle = fConnection->CreatePlaylistItem(added);
    EXPECT_EQ(jingle->GetTitle(), "News Jingle");
    EXPECT_EQ(jingle->GetItemType(), TPlaylistItemType::pitJingle);

    // The choices stay with the database for the next import.
    const auto next = Preview(0, 0);
    // Adding new items is also the default, so it is the folder and the type that show the choices
    // were stored: without them this form would report "unsorted" and 0.
    EXPECT_TRUE(next->GetAddNew());
    EXPECT_EQ(next->GetAddFolder(), "12");
    EXPECT_EQ(next->GetAddType(), int(TPlaylistItemType::pitJingle));
}

// Runs several imports over one file and then two cancelled exports. The title "One (Live)" saved
// by the first import is what each later step must leave unchanged.
TEST_F(DBLibraryTransferTest, NewItemsAreLeftOutUnlessChosenAndACancelledExportWritesNothing) {
    const QString one = AddFileItem("One");
    AddFileItem("Two");
    const QString filename = fDir.filePath("items.tab");
    Write(filename, {one + "\tOne (Live)", "\tStranger"});
    TDBMainForm& form = Form();
    {
        TModalScript script({[&](QWidget* iWindow) {
            auto* preview = dynamic_cast<TDBImportPreviewForm*>(iWindow);
            ASSERT_NE(preview, nullptr);
            preview->cbAddNew->setChecked(false);
            // Clearing the check box takes effect at once, before OK: folder and type have no
            // meaning when no new item is added.
            EXPECT_FALSE(preview->cbAddFolder->isEnabled());
            EXPECT_FALSE(preview->cbAddType->isEnabled());
            preview->btnOk->click();
        }});
        // Called with an importer and a name, the import opens no file dialog, so the preview is
        // the only window the script has to answer.
        form.ImportLibraryFile(CreateObject<TTabDBImporter>(fInstance), filename);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(fConnection->CreatePlaylistItem(one)->GetTitle(), "One (Live)");
    // These are One and Two. Stranger would have raised this count or the one of the unsorted
    // folder.
    EXPECT_EQ(FolderItems("12").size(), 2);
    EXPECT_EQ(FolderItems("unsorted").size(), 0);
    // Cancel in the preview saves nothing.
    Write(filename, {one + "\tOne (Demo)"});
    {
        TModalScript script({[](QWidget* iWindow) {
            ASSERT_NE(dynamic_cast<TDBImportPreviewForm*>(iWindow), nullptr);
            dynamic_cast<TDBImportPreviewForm*>(iWindow)->btnCancel->click();
        }});
        form.ImportLibraryFile(CreateObject<TTabDBImporter>(fInstance), filename);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(fConnection->CreatePlaylistItem(one)->GetTitle(), "One (Live)");

    // An ID from the file that is no plain ID never reaches a request, and nothing is saved.
    Write(filename, {one + "\tOne (Evil)", "1/../../config\tEvil\tas is"});
    {
        TModalScript script({[](QWidget* iWindow) {
            ASSERT_NE(dynamic_cast<TDBImportPreviewForm*>(iWindow), nullptr);
            dynamic_cast<TDBImportPreviewForm*>(iWindow)->btnOk->click();
        }});
        fLevelConnection->ClearRequests();
        // The first line of the file is a valid change and the preview is accepted, yet no PUT may
        // follow: the unusable ID in the second line has to stop the import before the good item
        // is written.
        EXPECT_THROW(form.ImportLibraryFile(CreateObject<TTabDBImporter>(fInstance), filename),
                     std::exception);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_TRUE(Passed().filter("config").isEmpty()) << Passed().join('\n').toStdString();
    EXPECT_TRUE(Passed().filter("PUT").isEmpty()) << Passed().join('\n').toStdString();
    EXPECT_EQ(fConnection->CreatePlaylistItem(one)->GetTitle(), "One (Live)");
    Write(filename, {one + "\tOne (Demo)"});

    // A cancel after the first item leaves an existing file as it was, and makes none.
    const auto exporter = CreateObject<TTabDBExporter>(fInstance);
    const auto canceled = std::make_shared<TDummyProgressIndicator>();
    // The indicator is cancelled before the export begins, so both exports below end with EAbort
    // and neither gets to finish its file.
    canceled->Cancel();
    EXPECT_THROW(exporter->ExportAll(fConnection, filename, canceled), EAbort);
    // The file says "One (Demo)" while the database says "One (Live)", so a file that had been
    // overwritten would show the other title.
    EXPECT_EQ(Lines(filename), QStringList{one + "\tOne (Demo)"});
    const QString fresh = fDir.filePath("fresh.tab");
    EXPECT_THROW(exporter->ExportAll(fConnection, fresh, canceled), EAbort);
    EXPECT_FALSE(QFile::exists(fresh));
}

// Builds the preview directly from counted lists, without a file or an import, to check the
// opening tab and the defaults.
TEST_F(DBLibraryTransferTest, APreviewOfOnlyNewItemsOpensOnTheirTab) {
    const auto preview = Preview(0, 5);
    EXPECT_EQ(preview->windowTitle(), "Import Preview");
    EXPECT_EQ(preview->tcPlaylist->currentIndex(), 1);
    EXPECT_EQ(preview->tcPlaylist->tabText(1), "Unidentified Items (5)");
    EXPECT_EQ(preview->tcPlaylist->tabText(0), "Modified Items (0)");
    // Both tabs share one tree, which holds the items of the current tab only. The mixed preview
    // below therefore shows 2 items first and 3 after the switch.
    EXPECT_EQ(preview->fTreeView->GetTreeModel().Root()->Children.size(), 5u);
    // The first run's defaults: add them, unsorted, each with its own type.
    EXPECT_TRUE(preview->GetAddNew());
    EXPECT_EQ(preview->GetAddFolder(), "unsorted");
    EXPECT_EQ(preview->GetAddType(), 0);
    const auto mixed = Preview(2, 3);
    // The modified items come first whenever there are some; the second tab opens only when the
    // first would be empty.
    EXPECT_EQ(mixed->tcPlaylist->currentIndex(), 0);
    EXPECT_EQ(mixed->fTreeView->GetTreeModel().Root()->Children.size(), 2u);
    mixed->tcPlaylist->setCurrentIndex(1);
    EXPECT_EQ(mixed->fTreeView->GetTreeModel().Root()->Children.size(), 3u);
}

} // namespace
