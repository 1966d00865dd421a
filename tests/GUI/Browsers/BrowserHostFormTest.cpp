/*
 * Checks how a browser host keeps its pages: the options it reads, its Add menu, the XML it saves
 * and loads, the recycle bin page, and text commands. Tests that need other settings write them to
 * fConfig before they build the host. The host then runs through its public calls, and results are
 * read back as class IDs, the active index or XML text. Inserted items arrive in fInserted through
 * the host's callback, while a TRecordingBrowser notes the commands passed on to it. Both lists
 * grow until a test clears them.
 */
#include "GUI/Browsers/BrowserHostForm.h"

#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/ClockBrowserForm.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "GUI/Browsers/RecycleBinBrowserForm.h"

#include "BrowserFixtures.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

class BrowserHostFormTest : public TBrowserFixture {
protected:
    // Returns the base type whichever presentation is asked for, so a test can pick one at run
    // time and drive both with the same code.
    template <class THost = TNewBrowserHostForm>
    std::unique_ptr<TBaseBrowserHostForm> MakeHost() {
        std::unique_ptr<TBaseBrowserHostForm> host(CreateInstanceForm<THost>(nullptr, fInstance));
        // The callback writes to the fixture, so the host must go before it does; the tests keep
        // their hosts as locals. One item inserted at Next is noted as "Next 1".
        host->SetOnInsert(
            [this](TBaseBrowserHostForm&, const IPlaylistPtr& iItems, TInsertPosition iPosition) {
                fInserted << TEnum<TInsertPosition>::ToKey(iPosition) + QLatin1Char(' ') +
                                 QString::number(iItems->GetCount());
            });
        return host;
    }
    // The browser is made without a parent and handed to the host. The pointer returned is for
    // looking into it; the tests don't delete it.
    TRecordingBrowser* AddRecording(TBaseBrowserHostForm& iHost, const QString& iCaption) {
        auto* browser = CreateInstanceForm<TRecordingBrowser>(nullptr, fInstance, iCaption);
        iHost.AddBrowser(browser);
        return browser;
    }
    // Finds recycle bins by their interface, not their class ID; each match adds 1.
    int RecycleBins(const TBaseBrowserHostForm& iHost) {
        int count = 0;
        for (int i = 0; i < iHost.GetCount(); ++i)
            count += dynamic_cast<IRecycleBinBrowser*>(iHost.GetBrowser(i)) != nullptr;
        return count;
    }
    // Lists the kinds in page order, so a single comparison checks number, kind and order.
    QStringList ClassIDs(const TBaseBrowserHostForm& iHost) {
        QStringList ids;
        for (int i = 0; i < iHost.GetCount(); ++i)
            ids << iHost.GetBrowser(i)->GetClassID();
        return ids;
    }

    QStringList fInserted;
};

TEST_F(BrowserHostFormTest, WithoutAStoredSectionTheOptionsAreTheDefaultMaskAndAKeyChangesItsOwnOption) {
    EXPECT_EQ(ReadBrowserOptions(fInstance).Bits(), 0xDCF2u);
    fConfig->WriteOnOff("gui", "Browser", "OldStyle", true);
    fConfig->WriteOnOff("gui", "Browser", "AlwaysShowRecycleBin", false);
    // Starts from the whole default set and changes just the two options written above, one on and
    // one off, so a key that touched another option would fail the comparison.
    TBrowserOptions expected = cDefaultBrowserOptions;
    expected.Include(TBrowserOption::boOldStyle);
    expected.Exclude(TBrowserOption::boAlwaysShowRecycleBin);
    EXPECT_EQ(ReadBrowserOptions(fInstance), expected);
}

TEST_F(BrowserHostFormTest, TheAddMenuListsTheKindsInOrderWithSeparatorsAndTheHotFolders) {
    fConfig->WriteString("gui", "HotDirs", "Item0", "+" + fFolder.path());
    fConfig->WriteString("gui", "HotDirs", "Item1", "Rock & Roll");
    // Item2 is missing, and reading ends at the first gap, so this entry must not reach the menu.
    fConfig->WriteString("gui", "HotDirs", "Item3", "after a gap: never read");
    const auto host = MakeHost();
    QStringList captions;
    for (QAction* action : host->GetAddMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The hot folders follow the fixed kinds. The leading "+" isn't shown, and "&" is doubled
    // because Qt takes a single one in an action's text as the mnemonic mark.
    EXPECT_EQ(captions, (QStringList{"Folder", "Folder Tree", "Playlist", "-", "Database", "Database Search",
                                     "Database Playlist", "-", "Clock", "LED Clock", "Comment Viewer", "-",
                                     "Recycle Bin", "-", fFolder.path(), "Rock && Roll"}));

    // "+" opens a folder tree at the rest of the entry, anything else a folder list.
    host->AddHotDir(0);
    host->AddHotDir(1);
    EXPECT_EQ(ClassIDs(*host), (QStringList{"DirectoryTreeBrowser", "DirectoryBrowser"}));
    const auto* tree = static_cast<TBaseDirectoryBrowserForm*>(host->GetBrowser(0));
    EXPECT_EQ(tree->GetDirectory(), fFolder.path());
    EXPECT_EQ(tree->GetHintCaption(), fFolder.path() + " (Tree)");
    // The doubled "&" belongs to the menu text alone; the directory keeps the entry as it was
    // written.
    EXPECT_EQ(static_cast<TBaseDirectoryBrowserForm*>(host->GetBrowser(1))->GetDirectory(), "Rock & Roll");
    // The page added last is the active one.
    EXPECT_EQ(host->GetIndex(), 1);
}

TEST_F(BrowserHostFormTest, BrowsersRoundTripThroughTheDesktopElementWithTheirActivePage) {
    const auto host = MakeHost();
    host->AddBrowser(
        CreateInstanceForm<TClockBrowserForm>(nullptr, fInstance, QStringLiteral("Studio clock")));
    // The caption is left empty, so the XML below has no Caption attribute for this page and the
    // loaded page shows its folder path instead.
    host->AddBrowser(
        CreateInstanceForm<TDirectoryBrowserForm>(nullptr, fInstance, QString(), fFolder.path()));
    host->AddRecycleBinBrowser();
    // Picks the middle page, since the last one would also be active without a stored ActivePage.
    host->SetIndex(1);
    const ISXMLDocumentPtr document = CreateXMLDoc();
    const ISXMLNodePtr saved = host->SaveAsXML(document);
    // SaveAsXML only returns the element; it has to become the document's root before GetXML can
    // write it out.
    document->SetDocumentElement(saved);
    const QString xml = document->GetXML(false);
    EXPECT_TRUE(xml.contains("<ClockBrowser Caption=\"Studio clock\"/>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<DirectoryBrowser Directory=\"" + fFolder.path() + "\"/>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<RecycleBinBrowser/>")) << qPrintable(xml);
    EXPECT_EQ(saved->GetAttribute("ActivePage"), "1");

    // The other presentation reads the same element.
    const auto other = MakeHost<TOldBrowserHostForm>();
    other->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(ClassIDs(*other), (QStringList{"ClockBrowser", "DirectoryBrowser", "RecycleBinBrowser"}));
    EXPECT_EQ(other->GetBrowser(0)->GetCaption(), "Studio clock");
    EXPECT_EQ(other->GetBrowser(1)->GetCaption(), fFolder.path());
    EXPECT_EQ(other->GetBrowser(2)->GetCaption(), "Recycle Bin");
    EXPECT_EQ(other->GetIndex(), 1);
}

TEST_F(BrowserHostFormTest,
       AnActivePageOutOfRangeOrInvalidLeavesTheLastLoadedPageActiveAndUnknownKindsAreSkipped) {
    const auto host = MakeHost();
    // With three pages loaded, 7 is too high, -1 too low and x not a number. The same host loads
    // all three desktops, so the IDs below also show that loading replaces the pages.
    for (const char* active : {"7", "-1", "x"}) {
        SCOPED_TRACE(active);
        host->LoadFromXML(CreateXMLDocFromXML(QStringLiteral("<Browsers ActivePage=\"%1\"><ClockBrowser/>"
                                                             "<NoSuchBrowser/><CommentViewerBrowser/>"
                                                             "<ClockBrowser Caption=\"Last\"/></Browsers>")
                                                  .arg(active))
                              ->GetDocumentElement());
        EXPECT_EQ(ClassIDs(*host), (QStringList{"ClockBrowser", "CommentViewerBrowser", "ClockBrowser"}));
        // NoSuchBrowser takes up no index: four elements give three pages, and the last has index
        // 2.
        EXPECT_EQ(host->GetIndex(), 2);
    }
}

// Runs on the default options and carries one host through the steps, each starting from the pages
// the one before left.
TEST_F(BrowserHostFormTest, TheRecycleBinIsAddedOnceHoweverTheDesktopComes) {
    const auto host = MakeHost();
    // A desktop whose browsers hold a recycle bin gets no second one.
    host->LoadDesktopContents(
        CreateXMLDocFromXML("<Desktop><Browsers><ClockBrowser/><RecycleBinBrowser/></Browsers></Desktop>")
            ->GetDocumentElement());
    EXPECT_EQ(ClassIDs(*host), (QStringList{"ClockBrowser", "RecycleBinBrowser"}));
    // One without browsers keeps the pages.
    host->LoadDesktopContents(CreateXMLDocFromXML("<Desktop/>")->GetDocumentElement());
    EXPECT_EQ(ClassIDs(*host), (QStringList{"ClockBrowser", "RecycleBinBrowser"}));
    // A new desktop keeps the pages (KeepOpen) and adds none.
    host->ClearDesktopContents();
    // The second call would show a recycle bin that is added anew with each new desktop.
    host->ClearDesktopContents();
    EXPECT_EQ(RecycleBins(*host), 1);
    // Browsers without one get one at the end.
    host->LoadDesktopContents(
        CreateXMLDocFromXML("<Desktop><Browsers><ClockBrowser/></Browsers></Desktop>")->GetDocumentElement());
    EXPECT_EQ(ClassIDs(*host), (QStringList{"ClockBrowser", "RecycleBinBrowser"}));
}

TEST_F(BrowserHostFormTest, DesktopsAndTemplatesCarryTheBrowsersOnlyByTheirOptions) {
    fConfig->WriteOnOff("gui", "Browser", "SaveWithTemplate", false);
    fConfig->WriteOnOff("gui", "Browser", "KeepOpen", false);
    fConfig->WriteOnOff("gui", "Browser", "AlwaysShowRecycleBin", false);
    const auto host = MakeHost();
    // Gives the host a page, so that an empty result below comes from the option and not from
    // having nothing to save.
    AddRecording(*host, "A");
    for (const bool asTemplate : {true, false}) {
        const ISXMLDocumentPtr document = CreateXMLDoc();
        const ISXMLNodePtr root = document->CreateElement("Desktop");
        host->SaveDesktopContents(document, root, asTemplate);
        // With SaveWithTemplate off a template gets no child element, while a desktop still gets
        // its one browsers element.
        EXPECT_EQ(root->GetChildNodes()->GetCount(), asTemplate ? 0 : 1) << asTemplate;
    }
    // Without KeepOpen a new desktop closes the pages; without the option no recycle bin comes.
    host->ClearDesktopContents();
    EXPECT_EQ(host->GetCount(), 0);
}

TEST_F(BrowserHostFormTest, ACommandTextActsOnceByItsLongestWord) {
    const auto host = MakeHost();
    TRecordingBrowser* browser = AddRecording(*host, "A");
    // Inserted is the expected fInserted entry and Command the expected "key|parameters" entry; an
    // empty text means that nothing is noted.
    struct TCase {
        const char* Text;
        bool Known;
        const char* Inserted;
        const char* Command;
    };
    // The longest command that ends at a word boundary wins, and the rest becomes the parameters:
    // "INSERT NEXT" is InsertNext, but "INSERT NEXTONE" is Insert with the parameter NEXTONE.
    // Extra spaces before the parameter are dropped, and case matters.
    for (const TCase& c :
         {TCase{"BROWSER INSERT NEXT", true, "Next 1", "InsertNext|"},
          TCase{"BROWSER INSERT", true, "Auto 1", "Insert|"},
          TCase{"BROWSER INSERT CURSOR", true, "Cursor 1", "InsertCursor|"},
          TCase{"BROWSER INSERT TOP", true, "Top 1", "InsertTop|"},
          TCase{"BROWSER INSERT BOTTOM", true, "Bottom 1", "InsertBottom|"},
          TCase{"BROWSER INSERT NEXTONE", true, "Auto 1", "Insert|NEXTONE"},
          TCase{"BROWSER SHOW/HIDE", true, "", "ShowHide|"},
          TCase{"BROWSER CURSOR DOWN  3", true, "", "CursorDown|3"},
          TCase{"BROWSER INSERTNEXT", false, "", ""}, TCase{"browser insert", false, "", ""}}) {
        SCOPED_TRACE(c.Text);
        fInserted.clear();
        browser->fCommands.clear();
        EXPECT_EQ(host->ExecuteCommandText(c.Text), c.Known);
        // Looks at the first character, so an empty text becomes an empty list and not a list
        // holding one empty string.
        EXPECT_EQ(fInserted, *c.Inserted ? QStringList{c.Inserted} : QStringList{});
        EXPECT_EQ(browser->fCommands, *c.Command ? QStringList{c.Command} : QStringList{});
    }
    // An empty selection inserts nothing.
    browser->fSelectionSize = 0;
    fInserted.clear();
    host->ExecuteCommandText("BROWSER INSERT");
    EXPECT_TRUE(fInserted.isEmpty());
}

TEST_F(BrowserHostFormTest, NextAndPreviousWrapRoundThePagesInBothPresentations) {
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old);
        const auto host = old ? MakeHost<TOldBrowserHostForm>() : MakeHost<TNewBrowserHostForm>();
        // Without pages the commands still count as known, and the index stays at -1.
        EXPECT_TRUE(host->ExecuteCommandText("BROWSER NEXT"));
        EXPECT_TRUE(host->ExecuteCommandText("BROWSER CURSOR DOWN"));
        EXPECT_EQ(host->GetIndex(), -1);
        for (const char* caption : {"A", "B", "C"})
            AddRecording(*host, caption);
        EXPECT_EQ(host->GetIndex(), 2);
        // Of three pages the last, 2, is active, so next wraps to 0; previous then wraps back to 2
        // and goes on to 1.
        host->ExecuteCommandText("BROWSER NEXT");
        EXPECT_EQ(host->GetIndex(), 0);
        host->ExecuteCommandText("BROWSER PREVIOUS");
        EXPECT_EQ(host->GetIndex(), 2);
        host->ExecuteCommandText("BROWSER PREVIOUS");
        EXPECT_EQ(host->GetIndex(), 1);
        // Closing the active page leaves another active; renaming to nothing restores the default.
        host->RenameBrowser(1, "");
        // The default caption is the class description that TRecordingBrowser declares.
        EXPECT_EQ(host->GetBrowser(1)->GetCaption(), "Recording");
        host->CloseActive();
        EXPECT_EQ(host->GetCount(), 2);
        // Which page follows the closed one is left open; it only has to be a valid one.
        EXPECT_GE(host->GetIndex(), 0);
    }
}

} // namespace
