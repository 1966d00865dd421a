#include "DB/GUI/DBAdminConfigForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/EditStandardAttributesForm.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class DBAdminConfigFormTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        fInstance->GetFactory().RegisterClass<IStandardAttribute>(
            TStandardAttribute::ClassType().CreateAdapter(), 0);
    }
    std::unique_ptr<TDBAdminConfigForm> Form() {
        return std::unique_ptr<TDBAdminConfigForm>(
            CreateInstanceForm<TDBAdminConfigForm>(nullptr, fInstance, fConnection));
    }
    static void PressFirst(QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        message->GetButtons().at(0)->click();
    }
};

TEST_F(DBAdminConfigFormTest, AGapInTheSubPlaylistsKeepsTheDialogOpenOnTheirPage) {
    auto form = Form();
    form->show();
    EXPECT_EQ(form->seSeparation[0]->value(), 3);
    EXPECT_FALSE(form->btnRemoveStation->isEnabled()) << "the last station stays";
    form->tvSubPlaylists->item(0, 1)->setText("Main");
    form->tvSubPlaylists->item(2, 1)->setText("Ads");
    EXPECT_EQ(form->tvSubPlaylists->item(2, 3)->text(), "01:00:00");
    fLevelConnection->ClearRequests();
    TModalScript script({PressFirst});
    EXPECT_FALSE(form->Apply());
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(form->pcPages->currentIndex(), 2);
    EXPECT_TRUE(Passed().isEmpty());

    form->tvSubPlaylists->item(1, 1)->setText("News");
    form->tvSubPlaylists->item(1, 3)->setText("30:00");
    EXPECT_EQ(form->GetConfig().SubPlaylists()[1].TargetDuration, 1800);
    TModalScript restart({PressFirst});
    EXPECT_TRUE(form->Apply());
    EXPECT_EQ(restart.Done(), 1u) << "changed sub-playlists ask for a restart";
}

TEST_F(DBAdminConfigFormTest, BelowTheAdministratorNothingCanBeChangedOrWritten) {
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulManager);
    auto form = Form();
    EXPECT_FALSE(form->btnAddStation->isEnabled());
    EXPECT_FALSE(form->btnAddStorage->isEnabled());
    EXPECT_FALSE(form->seSeparation[0]->isEnabled());
    EXPECT_FALSE(form->btnAddGroup->isEnabled());
    EXPECT_EQ(form->tvStations->editTriggers(), QAbstractItemView::NoEditTriggers);
    fLevelConnection->ClearRequests();
    EXPECT_TRUE(form->Apply());
    EXPECT_TRUE(Passed().isEmpty());
}

} // namespace
