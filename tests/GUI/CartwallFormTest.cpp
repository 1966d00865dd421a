#include "GUI/CartwallForm.h"
#include "GUI/CartwallPageForm.h"

#include "Classes/Instance/RemoteController.h"
#include "GUITestSupport.h"
#include "Playout/CartwallFixtures.h"

#include <QTabWidget>

#include <memory>

namespace {

class CartwallFormTest : public CartwallFixture {
protected:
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
    void TearDown() override {
        fForm.reset();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TCartwallForm> fForm;
};

} // namespace

TEST_F(CartwallFormTest, ResizeVerticallyGivesEachRowItsHeight) {
    MakeWindow(3, 2, 1);
    fForm->ResizeVertically();
    EXPECT_EQ(fForm->height(), 265);
}

TEST_F(CartwallFormTest, NextAndPreviousPageWrapAround) {
    MakeWindow(3, 2, 3);
    QTabWidget* tabs = fForm->GetTabs();
    ASSERT_EQ(tabs->count(), 3);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(2));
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
    fControl->GetPages()->GetItem(1)->SetFilename(QStringLiteral("/pages/jingles.kcp"));
    fForm->GetTabs()->setCurrentIndex(2);
    fForm->OpenPage(QStringLiteral("/pages/jingles.kcp"));
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    // The names are compared exactly: another spelling is another file, which must exist.
    EXPECT_ANY_THROW(fForm->OpenPage(QStringLiteral("/pages/Jingles.kcp")));
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
}

TEST_F(CartwallFormTest, TabsFollowThePageList) {
    MakeWindow(3, 2, 2);
    const auto second = fControl->GetPages()->GetItem(1);
    second->SetCaption(QStringLiteral("Jingles"));
    fControl->GetPages()->Add(fControl->CreatePage());
    fControl->GetPages()->Remove(fControl->GetPages()->GetItem(0));
    Settle();
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return fForm->GetTabs()->count() == 2 && fForm->GetTabs()->tabText(0) == QStringLiteral("*Jingles");
    })) << fForm->GetTabs()->count()
        << " " << fForm->GetTabs()->tabText(0).toStdString();
    EXPECT_EQ(fForm->PageForm(0)->GetPageControl(), second);
    // A renamed page is a modified one.
    EXPECT_EQ(fForm->GetTabs()->tabText(0), QStringLiteral("*Jingles"));
    EXPECT_EQ(fForm->GetTabs()->tabText(1), QStringLiteral("(Untitled)"));
}
