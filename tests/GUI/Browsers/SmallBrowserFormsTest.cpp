/*
 * Exercises the small browser pages: playlist file, recycle bin, comment viewer, clock and LED
 * clock. Some are created alone, others inside a host form, which stores its pages as XML and
 * builds them again from it. Time comes from a clock function set on the instance plus a
 * correction in seconds, so the expected texts are fixed. Changes to a list reach its view through
 * the event loop, hence the waits before rows are read or selected.
 */
#include "GUI/Browsers/PlaylistFileBrowserForm.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/ClockBrowserForm.h"
#include "GUI/Browsers/CommentViewerBrowserForm.h"
#include "GUI/Browsers/LEDClockBrowserForm.h"
#include "GUI/Browsers/RecycleBinBrowserForm.h"
#include "GUI/Controls/LEDClock.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include "BrowserFixtures.h"

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

class SmallBrowsersTest : public TBrowserFixture {
protected:
    // A playlist file of dummies with the titles.
    QString SavePlaylist(const QString& iName, const QStringList& iTitles) {
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& title : iTitles) {
            const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(title);
            // Each comment is derived from its title, so a test can tell whose comment is shown:
            // "First" carries "First comment".
            item->SetComment(title + " comment");
            playlist->Add(item);
        }
        const QString file = fFolder.path() + "/" + iName;
        // Saving under a name already used replaces the file, which the reload test relies on to
        // change the list behind an open page.
        playlist->SaveToFile(file);
        return file;
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
};

TEST_F(SmallBrowsersTest, APlaylistFileBrowserReloadsItsFileFromTheDesktopAndOnRefresh) {
    const QString file = SavePlaylist("show.kxp", {"One", "Two"});
    std::unique_ptr<TBaseBrowserHostForm> host(CreateInstanceForm<TNewBrowserHostForm>(nullptr, fInstance));
    host->AddBrowser(CreateInstanceForm<TPlaylistFileBrowserForm>(nullptr, fInstance, QString(), file));
    const ISXMLDocumentPtr document = CreateXMLDoc();
    document->SetDocumentElement(document->CreateElement("Desktop"));
    host->SaveDesktopContents(document, document->GetDocumentElement(), false);
    EXPECT_TRUE(document->GetXML(false).contains("<PlaylistFileBrowser Filename=\"" + file + "\"/>"));

    std::unique_ptr<TBaseBrowserHostForm> other(CreateInstanceForm<TNewBrowserHostForm>(nullptr, fInstance));
    // The document goes through its text form, so the second host gets nothing but what was
    // written out.
    other->LoadDesktopContents(CreateXMLDocFromXML(document->GetXML(false))->GetDocumentElement());
    // The page is reached through its host, and the cast also shows that the XML element was
    // turned into the right kind of page.
    auto* browser = dynamic_cast<TPlaylistFileBrowserForm*>(other->GetBrowser(0));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetCaption(), "Playlist");
    EXPECT_EQ(Titles(browser->GetPlaylist()), (QStringList{"One", "Two"}));
    EXPECT_EQ(browser->GetTreeView()->GetColumnSection(), "PlaylstFileBrowser");

    SavePlaylist("show.kxp", {"Three"});
    // RefreshActive works on the active page, so the page is made active first.
    other->SetIndex(0);
    other->RefreshActive();
    EXPECT_EQ(Titles(browser->GetPlaylist()), QStringList{"Three"});
    // The selection is a copy of the rows, not the rows themselves.
    // The view follows the list's change.
    ASSERT_TRUE(ProcessEventsUntil([&] { return browser->GetTreeView()->model()->rowCount() == 1; }));
    // Selecting needs the new row in the view, so this comes after the wait.
    browser->GetTreeView()->selectAll();
    const IPlaylistPtr selection = browser->GetSelection();
    ASSERT_EQ(Titles(selection), QStringList{"Three"});
    EXPECT_NE(selection->GetItem(0), browser->GetPlaylist()->GetItem(0));
}

TEST_F(SmallBrowsersTest, APlaylistFileThatCannotBeReadLeavesAnEmptyPageAndRaisesOnRefresh) {
    std::unique_ptr<TPlaylistFileBrowserForm> browser(CreateInstanceForm<TPlaylistFileBrowserForm>(
        nullptr, fInstance, QString(), fFolder.path() + "/missing.kxp"));
    // Creating the page with a missing file does not throw; the same failure is passed on when a
    // reload is asked for.
    EXPECT_EQ(browser->GetPlaylist()->GetCount(), 0);
    EXPECT_ANY_THROW(browser->Reload());
}

TEST_F(SmallBrowsersTest, TheRecycleBinShowsWhenEachRemovedItemStartedAndADashWithoutMetadata) {
    // The bin is put on the instance before the page is created, because the page is handed no
    // playlist of its own and gets it from there.
    fInstance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance));
    const IRecycleBinPlaylistPtr bin = fInstance->GetRecycleBin();
    const auto started = CreateObject<TDummyPlaylistItem>(fInstance);
    started->SetTitle("Started");
    const int index = bin->Add(started);
    bin->GetMetadata(index)->SetStartTime(TStartTimeType::sttStarted,
                                          EncodeDateTime(QDate(2026, 12, 28), QTime(9, 5, 7)));
    std::unique_ptr<TRecycleBinBrowserForm> browser(
        CreateInstanceForm<TRecycleBinBrowserForm>(nullptr, fInstance, QString()));
    TTextPlaylistTreeView* view = browser->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 1; }));
    EXPECT_EQ(view->model()->index(0, TTextPlaylistTreeView::colTime).data().toString(), "09:05:07");
    // An item removed later comes on top.
    const auto later = CreateObject<TDummyPlaylistItem>(fInstance);
    bin->Insert(0, later);
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 2; }));
    // Null metadata gives -2 although the item has a start time in the bin: the handler goes by
    // its second argument and does not look the item up.
    EXPECT_EQ(view->OnGetTimeValue(started, nullptr), -2);
    EXPECT_FALSE(view->isColumnHidden(TTextPlaylistTreeView::colTime));
    EXPECT_TRUE(view->isColumnHidden(TTextPlaylistTreeView::colArtist));
    EXPECT_FALSE(view->GetOptions().Contains(TTextPlaylistTreeViewOption::poEditItem));
    // The page goes while its bin is still on the instance; the bin is taken away afterwards.
    browser.reset();
    fInstance->SetRecycleBin(nullptr);
}

TEST_F(SmallBrowsersTest, TheCommentViewerShowsTheFirstDroppedItemsCommentAndKeepsItForNone) {
    std::unique_ptr<TCommentViewerBrowserForm> browser(
        CreateInstanceForm<TCommentViewerBrowserForm>(nullptr, fInstance, QString()));
    const IPlaylistPtr items = CreateObject<TPlaylist>(fInstance);
    items->LoadFromFile(SavePlaylist("two.kxp", {"First", "Second"}));
    browser->ShowItems(items);
    EXPECT_EQ(browser->GetMemo()->toPlainText(), "First comment");
    browser->ShowItems(CreateObject<TPlaylist>(fInstance));
    EXPECT_EQ(browser->GetMemo()->toPlainText(), "First comment");
}

TEST_F(SmallBrowsersTest, TheClockShowsTheInstancesTimeWithItsOffsetAtEachTick) {
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 28), QTime(23, 59, 58)); });
    std::unique_ptr<TClockBrowserForm> browser(
        CreateInstanceForm<TClockBrowserForm>(nullptr, fInstance, QString()));
    // Either a 24-hour or a 12-hour display is accepted, and comparing the beginning leaves room
    // for a suffix.
    EXPECT_TRUE(browser->GetTimeText().startsWith("23:59:58") ||
                browser->GetTimeText().startsWith("11:59:58"))
        << qPrintable(browser->GetTimeText());
    fInstance->SetTimeCorrection(3);
    // The step is called directly instead of waiting for the timer: 23:59:58 plus 3 seconds passes
    // midnight to 00:00:01, or 12:00:01 on a 12-hour display.
    browser->TimerStep();
    EXPECT_TRUE(browser->GetTimeText().startsWith("00:00:01") ||
                browser->GetTimeText().startsWith("12:00:01"))
        << qPrintable(browser->GetTimeText());
}

TEST_F(SmallBrowsersTest, AStoredLEDClockPageComesBackWithItsClockFillingThePageAtTheInstancesTime) {
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 28), QTime(10, 15, 42)); });
    std::unique_ptr<TBaseBrowserHostForm> host(CreateInstanceForm<TNewBrowserHostForm>(nullptr, fInstance));
    host->LoadFromXML(CreateXMLDocFromXML("<Browsers><LEDClockBrowser Caption=\"Studio\"/></Browsers>")
                          ->GetDocumentElement());
    ASSERT_EQ(host->GetCount(), 1);
    auto* browser = dynamic_cast<TLEDClockBrowserForm*>(host->GetBrowser(0));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetCaption(), "Studio");
    host->resize(400, 300);
    host->show();
    // The clock's size is compared with the page's, so the layout must have been applied by then;
    // showing the window and waiting for it brings that about.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    TLEDClock* clock = browser->GetClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->parentWidget(), browser);
    EXPECT_EQ(clock->size(), browser->size());
    clock->TimerTick();
    EXPECT_EQ(clock->GetLastSecond(), 42);
    fInstance->SetTimeCorrection(3);
    clock->TimerTick();
    // 10:15:42 with a correction of 3 seconds gives second 45 at the next tick.
    EXPECT_EQ(clock->GetLastSecond(), 45);
}

} // namespace
