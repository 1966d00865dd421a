#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "TemplateEditorFixtures.h"

#include "Classes/Lists/StringsAdapter.h"
#include "DB/GUI/ButtonedEdit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>

#include <memory>

namespace {

class TemplateItemPagesTest : public TemplateEditorFixture {
protected:
    void SetUp() override {
        TemplateEditorFixture::SetUp();
        RegisterSubPlaylistDBTemplateItemClasses(fInstance->GetFactory());
        fEditData.Database = fConnection;
        fEditData.Folders = fConnection->GetFolders(true);
        fEditData.SubPlaylists = std::make_shared<TStringsAdapter>();
        fEditData.SubPlaylists->Add("Main");
        fEditData.SubPlaylists->Add("News");
    }
    void TearDown() override {
        fEditData = {};
        TemplateEditorFixture::TearDown();
    }
    template <class TPage>
    std::unique_ptr<TPage> Page(const IDBTemplateItemPtr& iItem) {
        return std::unique_ptr<TPage>(CreateInstanceForm<TPage>(nullptr, fInstance, &fEditData, iItem));
    }

    TEditDBTemplateData fEditData;
};

TEST_F(TemplateItemPagesTest, RandomPageKeepsFiltersOfAttributesNoLongerStandard) {
    const auto item = NewItem<IBaseRandomDBTemplateItem>("Random");
    item->SetFolder("12");
    item->GetAttributes()->SetValue("Mood", "calm");
    fEditData.ClickedColumn = TDBTemplateTreeViewColumn::colFilters;
    auto page = Page<TRandomDBTemplateItemConfigForm>(item);
    EXPECT_EQ(page->pcPages->currentWidget(), page->tsFilters);
    EXPECT_EQ(page->cbFolder->currentData().toString(), "12");
    int mood = -1;
    for (int row = 0; row < page->sgAttributes->rowCount(); ++row)
        if (page->sgAttributes->item(row, 0)->text() == "Mood")
            mood = row;
    ASSERT_GE(mood, 0);
    EXPECT_EQ(page->sgAttributes->item(mood, 1)->text(), "calm");
    page->cbTypeFilter->setCurrentIndex(int(TPlaylistItemType::pitJingle));
    page->GetOkButton()->click();
    EXPECT_EQ(item->GetAttributes()->GetValue("Mood"), "calm");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitJingle);

    page = Page<TRandomDBTemplateItemConfigForm>(item);
    page->sgAttributes->SetFilter(mood, QString());
    page->cbFolder->setCurrentIndex(-1);
    page->GetOkButton()->click();
    EXPECT_EQ(item->GetAttributes()->GetCount(), 0);
    EXPECT_EQ(item->GetFolder(), "12") << "without a folder chosen the folder stays";
}

TEST_F(TemplateItemPagesTest, SubPlaylistAndAdvertisingChoicesStayWithinTheirLists) {
    const auto next = NewItem<ISubPlaylistDBTemplateItem>("NextFromSubPlaylist");
    next->SetSubPlaylist(1);
    auto page = Page<TBaseSubPlaylistDBTemplateItemConfigForm>(next);
    EXPECT_EQ(page->cbSubPlaylist->currentText(), "News");
    EXPECT_EQ(page->gbTiming->parentWidget(), page->tsGeneral);
    page->cbSubPlaylist->setCurrentIndex(-1);
    page->GetOkButton()->click();
    EXPECT_EQ(next->GetSubPlaylist(), 1) << "no choice keeps the sub-playlist rather than storing -1";

    const auto advertising = CreateObject<TAdvertisingDBTemplateItem>(fInstance);
    advertising->SetField("Block", 9);
    auto adPage = Page<TAdvertisingDBTemplateItemConfigForm>(advertising);
    ASSERT_EQ(adPage->cbBlock->count(), 4) << "the default configuration";
    EXPECT_EQ(adPage->cbBlock->currentIndex(), 3);
    EXPECT_EQ(adPage->cbBlock->currentText(), "4: Block 4");
    adPage->GetOkButton()->click();
    EXPECT_EQ(advertising->GetField("Block").toInt(), 4);
}

TEST_F(TemplateItemPagesTest, StartOfHourShowsItsTitleOnTheDummyPage) {
    const auto marker = NewItem<IDBTemplateItem>("StartOfHour");
    auto page = Page<TDummyDBTemplateItemConfigForm>(marker);
    EXPECT_EQ(page->edTitle->text(), "Start of hour");
    page->edTitle->setText("Top");
    page->GetOkButton()->click();
    EXPECT_EQ(marker->GetField("ItemTitle").toString(), "Top");
}

} // namespace
