#include "DB/GUI/Templates/DBAdminMusicTemplateEditForm.h"
#include "DB/GUI/Templates/DBMusicBlockConfigItemConfigForm.h"
#include "DB/GUI/Templates/DBTransitionRuleConfigForm.h"
#include "DB/GUI/Templates/MusicTemplateListPages.h"
#include "DB/GUI/Templates/MusicTemplateTreeViews.h"
#include "TemplateEditorFixtures.h"

#include "Classes/Instance/StandardAttribute.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBSelectItemForm.h"
#include "DB/GUI/TreeViews/DBSelectItemTreeView.h"

#include <QAction>
#include <QRadioButton>

#include <memory>

namespace {

class MusicBlockEntryAndRulePagesTest : public TemplateEditorFixture {
protected:
    void SetUp() override {
        TemplateEditorFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IConfigFormAdapter>(
            TDBMusicBlockConfigItemConfigForm::FormClass().CreateAdapter(), 0);
        factory.RegisterClass<IConfigFormAdapter>(TDBTransitionRuleConfigForm::FormClass().CreateAdapter(),
                                                  0);
        fEntryData = {fConnection, fConnection->GetFolders(true)};
        fRuleData = {fConnection, fEntryData.Folders};
    }
    void TearDown() override {
        fEntryData = {};
        fRuleData = {};
        TemplateEditorFixture::TearDown();
    }
    std::unique_ptr<TDBMusicBlockConfigItemConfigForm> EntryPage(const IDBMusicBlockConfigItemPtr& iEntry) {
        return std::unique_ptr<TDBMusicBlockConfigItemConfigForm>(
            CreateInstanceForm<TDBMusicBlockConfigItemConfigForm>(nullptr, fInstance, &fEntryData, iEntry));
    }
    std::unique_ptr<TDBTransitionRuleConfigForm> RulePage(const IDBTransitionRulePtr& iRule) {
        return std::unique_ptr<TDBTransitionRuleConfigForm>(
            CreateInstanceForm<TDBTransitionRuleConfigForm>(nullptr, fInstance, &fRuleData, iRule));
    }
    IDBMusicBlockConfigItemPtr NewEntry() { return CreateObject<TDBMusicBlockConfigItem>(fInstance); }
    // Picks the first item that a search for iTerm finds in the select-item dialog.
    static TModalScript::TStep PickFound(const QString& iTerm) {
        return [iTerm](QWidget* iWindow) {
            auto* form = dynamic_cast<TDBSelectItemForm*>(iWindow);
            ASSERT_NE(form, nullptr);
            form->SearchEdit()->setText(iTerm);
            form->Search();
            auto* view = form->TreeView();
            ASSERT_FALSE(view->GetTreeModel().Root()->Children.empty());
            const QModelIndex first =
                view->GetTreeModel().IndexOf(view->GetTreeModel().Root()->Children[0].get());
            view->setCurrentIndex(first);
            Q_EMIT view->doubleClicked(first);
        };
    }
    int Row(const QTableWidget& iGrid, const QString& iName) {
        for (int row = 0; row < iGrid.rowCount(); ++row)
            if (iGrid.item(row, 0)->text() == iName)
                return row;
        return -1;
    }

    TEditDBMusicBlockConfigData fEntryData;
    TEditDBTransitionRuleListConfigData fRuleData;
};

TEST_F(MusicBlockEntryAndRulePagesTest, EntryWithAFolderNotListedStoresTheFolderShownOnOk) {
    const auto entry = NewEntry();
    entry->SetField("Folder", "999");
    entry->SetField("Recursive", true);
    entry->SetField("ItemType", int(TPlaylistItemType::pitJingle));
    entry->GetAttributes()->SetValue("Mood", "calm");
    auto page = EntryPage(entry);
    EXPECT_EQ(page->windowTitle(), "Configure Music Block Item");
    ASSERT_EQ(page->cbFolder->count(), fEntryData.Folders->GetCount());
    EXPECT_EQ(page->cbFolder->currentIndex(), page->cbFolder->count() - 1) << "the fallback entry";
    EXPECT_TRUE(page->rbFolder->isChecked());
    EXPECT_TRUE(page->cbRecursive->isChecked());
    EXPECT_EQ(page->cbTypeFilter->currentText(),
              TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType::pitJingle));
    // A filter of a name that is no standard attribute keeps its row.
    const int mood = Row(*page->sgAttributes, "Mood");
    ASSERT_GE(mood, 0);
    EXPECT_EQ(page->sgAttributes->item(mood, 1)->text(), "calm");
    page->sgAttributes->SetFilter(mood, QString());
    page->cbRecursive->setChecked(false);
    page->GetOkButton()->click();
    EXPECT_EQ(entry->GetField("Folder").toString(), page->cbFolder->currentData().toString());
    EXPECT_NE(entry->GetField("Folder").toString(), "999");
    EXPECT_FALSE(entry->GetField("Recursive").toBool());
    EXPECT_EQ(entry->GetField("ItemType").toInt(), int(TPlaylistItemType::pitJingle));
    EXPECT_EQ(entry->GetAttributes()->GetCount(), 0);
}

TEST_F(MusicBlockEntryAndRulePagesTest, ChosenItemIsKeptWhenTheFolderModeIsAccepted) {
    const QString song = AddFileItem("Summer Song");
    const QString opener = AddFileItem("Opener Sting");
    const auto entry = NewEntry();
    entry->SetField("Folder", "12");
    entry->SetField("Closer", opener);
    auto page = EntryPage(entry);
    EXPECT_EQ(page->cbFolder->currentData().toString(), "12");
    EXPECT_EQ(page->edCloser->text(), opener + ": Opener Sting");
    {
        TModalScript script({PickFound("Summer"), PickFound("Opener")});
        page->edItemClick();
        EXPECT_TRUE(page->rbSpecificItem->isChecked());
        page->edOpenerClick();
        EXPECT_EQ(script.Done(), 2u);
    }
    EXPECT_EQ(page->edItem->text(), song + ": Summer Song");
    EXPECT_TRUE(page->rbSpecificItem->isChecked()) << "an opener leaves the source alone";
    page->edCloser->RightButton()->trigger();
    EXPECT_TRUE(page->edCloser->text().isEmpty());
    // Choosing a folder goes back to the folder pick.
    Q_EMIT page->cbFolder->activated(page->cbFolder->currentIndex());
    EXPECT_TRUE(page->rbFolder->isChecked());
    page->GetOkButton()->click();
    EXPECT_EQ(entry->GetField("Mode").toInt(), int(TDBMusicBlockConfigItemMode::bcimFolder));
    EXPECT_EQ(entry->GetField("Item").toString(), song);
    EXPECT_EQ(entry->GetField("Opener").toString(), opener);
    EXPECT_EQ(entry->GetField("Closer").toString(), QString());

    page = EntryPage(entry);
    page->rbSpecificItem->setChecked(true);
    page->GetOkButton()->click();
    EXPECT_EQ(entry->GetField("Mode").toInt(), int(TDBMusicBlockConfigItemMode::bcimSpecificItem));
}

TEST_F(MusicBlockEntryAndRulePagesTest, FilterValuesComeFromTheDatabaseAndAFailingRequestOpensNoEditor) {
    const QString file = fStorage + "/tagged.mp3";
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    bytes.write("bytes");
    bytes.close();
    auto item = LooseFileItem("Tagged", file);
    item->GetAttributes()->SetValue("Mood", "warm");
    Save(item, "12");
    const auto entry = NewEntry();
    entry->GetAttributes()->SetValue("Mood", "calm");
    auto page = EntryPage(entry);
    const int mood = Row(*page->sgAttributes, "Mood");
    ASSERT_GE(mood, 0);
    EXPECT_EQ(page->sgAttributes->FilterChoices(mood), QStringList({"warm"}));

    fConnection->SetActive(false);
    QStringList messages;
    {
        TModalScript script({AnswerMessage(0, messages)});
        page->sgAttributes->edit(page->sgAttributes->model()->index(mood, 1));
        ASSERT_TRUE(ProcessEventsUntil([&] { return script.Done() == 1; }));
    }
    EXPECT_EQ(page->sgAttributes->indexWidget(page->sgAttributes->model()->index(mood, 1)), nullptr);
    EXPECT_EQ(messages.size(), 1);
    page->GetOkButton()->click();
    EXPECT_EQ(entry->GetAttributes()->GetValue("Mood"), "calm");
}

TEST_F(MusicBlockEntryAndRulePagesTest, RuleKeepsTypedNamesAndItsFolderWhenNoneIsChosen) {
    const auto tempo = CreateObject<TStandardAttribute>(fInstance);
    tempo->SetName("Tempo");
    tempo->GetValues()->Add("fast");
    tempo->GetValues()->Add("slow");
    fConnection->GetStandardAttributes()->Add(tempo);
    const auto rule = CreateObject<TDBTransitionRule>(fInstance);
    rule->SetField("MusicItemCount", 3);
    rule->SetField("Item1AttributeName", "Energy");
    rule->SetField("Item1AttributeValue", "high");
    rule->SetField("Item2AttributeName", "Tempo");
    rule->SetField("Folder", "12");
    auto page = RulePage(rule);
    EXPECT_EQ(page->windowTitle(), "Configure Transition");
    EXPECT_EQ(page->udMusicItemCount->value(), 3);
    EXPECT_EQ(page->cbFolder->currentData().toString(), "12");
    EXPECT_EQ(page->cbItem1AttributeName->currentText(), "Energy") << "the list filled after loading";
    EXPECT_GE(page->cbItem1AttributeName->findText("Tempo"), 0);
    EXPECT_EQ(page->cbItem1AttributeValue->currentText(), "high");
    page->FillValueList(*page->cbItem1AttributeName, *page->cbItem1AttributeValue);
    EXPECT_EQ(page->cbItem1AttributeValue->count(), 0);
    EXPECT_EQ(page->cbItem1AttributeValue->currentText(), "high");
    page->cbItem2AttributeValue->showPopup();
    EXPECT_EQ(page->cbItem2AttributeValue->count(), 2);
    page->cbItem2AttributeValue->hidePopup();
    page->cbItem2AttributeValue->setEditText("slow");
    page->udMusicItemCount->setValue(5);
    page->cbFolder->setCurrentIndex(-1);
    page->cbRecursive->setChecked(true);
    page->GetOkButton()->click();
    EXPECT_EQ(rule->GetField("Folder").toString(), "12") << "no folder chosen leaves the rule's";
    EXPECT_EQ(rule->GetField("MusicItemCount").toInt(), 5);
    EXPECT_TRUE(rule->GetField("Recursive").toBool());
    EXPECT_EQ(rule->GetField("Item1AttributeName").toString(), "Energy");
    EXPECT_EQ(rule->GetField("Item2AttributeName").toString(), "Tempo");
    EXPECT_EQ(rule->GetField("Item2AttributeValue").toString(), "slow");
}

TEST_F(MusicBlockEntryAndRulePagesTest, TheEditorsBlockPageOpensTheEntryWithItsFolders) {
    const auto musicTemplate = CreateObject<TDBMusicTemplate>(fInstance);
    const auto entry = NewEntry();
    entry->SetField("Folder", "12");
    musicTemplate->GetBlockConfig(1)->Add(entry);
    std::unique_ptr<TDBAdminMusicTemplateEditForm> editor(CreateInstanceForm<TDBAdminMusicTemplateEditForm>(
        nullptr, fInstance, fConnection, false, musicTemplate));
    TDBMusicBlockTreeView& view = *editor->GetBlockPage()->GetBlockView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().Root()->Children.size() == 1; }));
    view.setCurrentIndex(view.GetTreeModel().IndexOf(view.GetTreeModel().Root()->Children[0].get()));
    int folders = -1;
    {
        TModalScript script({[&](QWidget* iWindow) {
            auto* page = dynamic_cast<TDBMusicBlockConfigItemConfigForm*>(iWindow);
            ASSERT_NE(page, nullptr);
            folders = page->cbFolder->count();
            page->cbRecursive->setChecked(true);
            page->GetOkButton()->click();
        }});
        editor->GetBlockPage()->ConfigureFocusedItem();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(folders, fEntryData.Folders->GetCount());
    EXPECT_FALSE(entry->GetField("Recursive").toBool()) << "the editor works on a copy until OK";
    editor->OkClicked();
    EXPECT_TRUE(musicTemplate->GetBlockConfig(1)->GetItem(0)->GetField("Recursive").toBool());
}

} // namespace
