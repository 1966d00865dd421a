#include "DB/GUI/Templates/DBAdminMusicTemplateEditForm.h"
#include "DB/GUI/Templates/MusicTemplateListPages.h"
#include "DB/GUI/Templates/MusicTemplateTreeViews.h"
#include "TemplateEditorFixtures.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <memory>

namespace {

class MusicTemplateEditorTest : public TemplateEditorFixture {
protected:
    std::unique_ptr<TDBAdminMusicTemplateEditForm> Editor(const IDBMusicTemplatePtr& iTemplate, bool iIsNew) {
        return std::unique_ptr<TDBAdminMusicTemplateEditForm>(
            CreateInstanceForm<TDBAdminMusicTemplateEditForm>(nullptr, fInstance, fConnection, iIsNew,
                                                              iTemplate));
    }
    int FolderLine(TDBAdminMusicTemplateEditForm& iEditor, const QString& iFolderID) {
        for (int i = 0; i < iEditor.lbFolders->count(); ++i)
            if (iEditor.lbFolders->item(i)->data(Qt::UserRole).toString() == iFolderID)
                return i;
        return -1;
    }
};

TEST(MusicImportFilenameFormatTest, FileStyleGivesThePatternWithTheKeptExtension) {
    struct TCase {
        TPlaylistImportStyle Style;
        QString Current;
        QString DefaultExtension;
        QString Expected;
    };
    for (const TCase& c : std::vector<TCase>{
             {TPlaylistImportStyle::isBlock, "%Y-%M-%D-%h.m3u", "kxp", "%Y-%M-%D-%h-%2B.m3u"},
             {TPlaylistImportStyle::isDay, "", "m3u", "%Y-%M-%D.m3u"},
             {TPlaylistImportStyle::isHour, "", "", "%Y-%M-%D-%h"},
             {TPlaylistImportStyle::isDay, "name-without-extension", "m3u", "%Y-%M-%D"},
             {TPlaylistImportStyle::isHour, "dir.v2/file", "m3u", "%Y-%M-%D-%h"},
         })
        EXPECT_EQ(MusicImportFilenameFormat(c.Style, c.Current, c.DefaultExtension), c.Expected)
            << c.Current.toStdString();
    EXPECT_EQ(ChangeFileExtension("%Y-%M-%D-%h.m3u", ".csv"), "%Y-%M-%D-%h.csv");
}

TEST_F(MusicTemplateEditorTest, NewTemplateOpensOnTheHourFileOfTheM3UFormat) {
    const auto musicTemplate = CreateObject<TDBMusicTemplate>(fInstance);
    auto editor = Editor(musicTemplate, true);
    EXPECT_EQ(editor->pcPages->currentIndex(), 0);
    EXPECT_EQ(editor->cbFileFormat->currentText(),
              editor->cbFileFormat->itemText(editor->cbFileFormat->currentIndex()));
    EXPECT_TRUE(editor->cbFileFormat->currentText().contains("M3U"))
        << editor->cbFileFormat->currentText().toStdString();
    EXPECT_EQ(editor->cbImportStyle->currentIndex(), int(TPlaylistImportStyle::isHour));
    EXPECT_FALSE(editor->cbHourSplitMode->isEnabled());
    EXPECT_TRUE(editor->cbBlockSplitMode->isEnabled());
    EXPECT_EQ(editor->edFilenameFormat->text(), "%Y-%M-%D-%h.m3u");

    editor->cbImportStyle->setCurrentIndex(int(TPlaylistImportStyle::isBlock));
    EXPECT_EQ(editor->edFilenameFormat->text(), "%Y-%M-%D-%h-%2B.m3u");
    EXPECT_FALSE(editor->cbBlockSplitMode->isEnabled());
    editor->edFilenameFormat->clear();
    editor->cbImportStyle->setCurrentIndex(int(TPlaylistImportStyle::isDay));
    EXPECT_EQ(editor->edFilenameFormat->text(), "%Y-%M-%D.m3u");
    editor->OkClicked();
    EXPECT_EQ(musicTemplate->GetField("FilenameFormat").toString(), "%Y-%M-%D.m3u");
    EXPECT_EQ(musicTemplate->GetField("ImportStyle").toInt(), int(TPlaylistImportStyle::isDay));
}

TEST_F(MusicTemplateEditorTest, BlocksAreWorkedOnInCopiesAndRulesInTheTemplate) {
    const auto musicTemplate = CreateObject<TDBMusicTemplate>(fInstance);
    {
        auto editor = Editor(musicTemplate, false);
        EXPECT_EQ(editor->pcPages->currentIndex(), 1);
        editor->tcBlocks->setCurrentIndex(2);
        const int jingles = FolderLine(*editor, "12");
        ASSERT_GE(jingles, 0);
        EXPECT_EQ(editor->lbFolders->item(jingles)->text(), "Jingles");
        editor->AddFolderOfLine(jingles);
        editor->AddFolderOfLine(jingles);
        // A drop before the second entry puts the new one between the two.
        TDBMusicBlockTreeView& view = *editor->GetBlockPage()->GetBlockView();
        ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().Root()->Children.size() == 2; }));
        editor->GetBlockPage()->InsertFolderEntry("missing", view.GetTreeModel().Root()->Children[1].get(),
                                                  TDropMode::dmAbove);
        ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().Root()->Children.size() == 3; }));
        EXPECT_EQ(view.CellText(*view.GetTreeModel().Root()->Children[1], 1), "?");
        EXPECT_EQ(view.CellText(*view.GetTreeModel().Root()->Children[2], 1), "Jingles");
        musicTemplate->GetTransitionRules()->Add(CreateObject<TDBTransitionRule>(fInstance));
        editor->btnCancel->click();
    }
    EXPECT_EQ(musicTemplate->GetBlockConfig(3)->GetCount(), 0);
    EXPECT_EQ(musicTemplate->GetTransitionRules()->GetCount(), 1)
        << "rules are edited in the template itself";

    auto editor = Editor(musicTemplate, false);
    editor->tcBlocks->setCurrentIndex(2);
    editor->AddFolderOfLine(FolderLine(*editor, "12"));
    editor->OkClicked();
    ASSERT_EQ(musicTemplate->GetBlockConfig(3)->GetCount(), 1);
    EXPECT_EQ(musicTemplate->GetBlockConfig(3)->GetItem(0)->GetField("Folder").toString(), "12");
    EXPECT_EQ(musicTemplate->GetBlockConfig(1)->GetCount(), 0);
}

} // namespace
