/*
 * Drives a cartwall window through remote commands, tab changes, page files and drops, and checks
 * that the window's tabs and the control's page list agree in both directions. The fixture builds
 * the control with its pages first and then the form on top of them. Where a change reaches the
 * form by a command or by the page list, the tests settle or process events before they read the
 * tabs.
 */
#include "GUI/CartwallForm.h"
#include "GUI/CartwallPageForm.h"

#include "Classes/Instance/RemoteController.h"
#include "GUI/Clipboard.h"
#include "GUITestSupport.h"
#include "Playlist/Playlist.h"
#include "Playout/CartwallFixtures.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>

#include <memory>

namespace {

class CartwallFormTest : public CartwallFixture {
protected:
    // The loop starts at 1 because MakeCartwall already provides the first page: iPages = 3 adds
    // two more. The pages exist before the form does, so the form has to build their tabs while it
    // is created.
    void MakeWindow(int iWidth, int iHeight, int iPages) {
        MakeCartwall(iWidth, iHeight);
        for (int i = 1; i < iPages; ++i)
            fControl->GetPages()->Add(fControl->CreatePage());
        fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                      std::static_pointer_cast<ICartwallControl>(fControl)));
    }
    void Command(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        Settle();
        QCoreApplication::processEvents();
    }
    // The form goes first, while the control and the instance it was built on still exist. Events
    // it leaves behind are processed before the base fixture takes those down.
    void TearDown() override {
        fForm.reset();
        QCoreApplication::processEvents();
        CartwallFixture::TearDown();
    }

    std::unique_ptr<TCartwallForm> fForm;
};

} // namespace

TEST_F(CartwallFormTest, ResizeVerticallyGivesEachRowItsHeight) {
    MakeWindow(3, 2, 1);
    fForm->ResizeVertically();
    // Read straight after the call, without processing events, so the new height has to be set
    // synchronously.
    EXPECT_EQ(fForm->height(), 265);
}

TEST_F(CartwallFormTest, NextAndPreviousPageWrapAround) {
    MakeWindow(3, 2, 3);
    QTabWidget* tabs = fForm->GetTabs();
    ASSERT_EQ(tabs->count(), 3);
    // Choosing a tab has to set the control's active page at once; no events are processed before
    // the check.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(2));
    // Index 2 is the last of three, so the next page is 0; going back from 0 leads to 2 again.
    Command(QStringLiteral("CARTWALL NEXT PAGE"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return tabs->currentIndex() == 0; }));
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(0));
    Command(QStringLiteral("CARTWALL PREVIOUS PAGE"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return tabs->currentIndex() == 2; }));
    EXPECT_EQ(fForm->GetActivePageControl(), fControl->GetPages()->GetItem(2));
}

TEST_F(CartwallFormTest, NextPageWithOneTabDoesNothing) {
    MakeWindow(3, 2, 1);
    Command(QStringLiteral("CARTWALL NEXT PAGE"));
    Command(QStringLiteral("CARTWALL PREVIOUS PAGE"));
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 0);
}

TEST_F(CartwallFormTest, OpeningAnOpenPageFileActivatesItsTab) {
    MakeWindow(3, 2, 3);
    // The name is only set on the page and the test writes no such file, so the first OpenPage can
    // succeed only by finding the page that is already open.
    fControl->GetPages()->GetItem(1)->SetFilename(QStringLiteral("/pages/jingles.kcp"));
    fForm->GetTabs()->setCurrentIndex(2);
    fForm->OpenPage(QStringLiteral("/pages/jingles.kcp"));
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    // The names are compared exactly: another spelling is another file, which must exist.
    EXPECT_ANY_THROW(fForm->OpenPage(QStringLiteral("/pages/Jingles.kcp")));
    // The failed opening must not leave an empty tab behind.
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
}

TEST_F(CartwallFormTest, TabsFollowThePageList) {
    MakeWindow(3, 2, 2);
    const auto second = fControl->GetPages()->GetItem(1);
    second->SetCaption(QStringLiteral("Jingles"));
    fControl->GetPages()->Add(fControl->CreatePage());
    fControl->GetPages()->Remove(fControl->GetPages()->GetItem(0));
    Settle();
    // The list goes from two pages to three and back to two, so the count alone would hold before
    // the form has caught up. The caption of the first tab tells the two states apart.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return fForm->GetTabs()->count() == 2 && fForm->GetTabs()->tabText(0) == QStringLiteral("*Jingles");
    })) << fForm->GetTabs()->count()
        << " " << fForm->GetTabs()->tabText(0).toStdString();
    EXPECT_EQ(fForm->PageForm(0)->GetPageControl(), second);
    // A renamed page is a modified one.
    EXPECT_EQ(fForm->GetTabs()->tabText(0), QStringLiteral("*Jingles"));
    // The page that was just added has no name and no change, hence the placeholder without an
    // asterisk.
    EXPECT_EQ(fForm->GetTabs()->tabText(1), QStringLiteral("(Untitled)"));
}

TEST_F(CartwallFormTest, ItemsDroppedBesideThePagesBecomeANewActivePage) {
    MakeWindow(3, 2, 1);
    fForm->resize(570, 400);
    fForm->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->isVisible(); }));
    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(NewItem(QStringLiteral("Sting")));
    QMimeData data;
    data.setData(ClipboardRegisterFormat(cPlaylistClipboardFormatName), playlist->GetXML(true).toUtf8());
    // The toolbar strip at the top is the window's, not a page's.
    const QPoint point(300, 5);
    // The events are sent to the form itself, in the order of a real drag: enter first, then drop.
    // Both carry the same point and data.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fForm.get(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fForm.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    Settle();
    ASSERT_EQ(fControl->GetPages()->GetCount(), 2);
    const ICartwallPageControlPtr added = fControl->GetPages()->GetItem(1);
    EXPECT_EQ(fControl->GetActivePage(), added);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    ASSERT_EQ(added->GetItems()->GetCount(), 1);
    EXPECT_EQ(added->GetItems()->GetItem(0)->GetCaption(), QStringLiteral("Sting"));
}
