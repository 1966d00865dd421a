/*
 * Tests the dialog that edits many playlist items at once. Its fields start from what the items
 * share, an apply call changes the dialog's own copies, and OkClicked carries the result to the
 * items. The fixture keeps the items both in a playlist and in the vector the dialog is built
 * from, so items must be added before the dialog is made. Exports are followed through a recording
 * progress indicator that keeps messages and counts steps.
 */
#include "GUI/Editors/MassEditItemForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Keeps the messages a run reports.
class TRecordingProgress : public IProgressIndicator {
public:
    void StartProgress() override {}
    void StopProgress() override {}
    void SetRateMode(TProgressRateMode) override {}
    void SetMax(std::int64_t) override {}
    void SetPosition(std::int64_t) override {}
    void StepIt() override { ++Steps; }
    void SetTitle(const QString& iValue) override { Title = iValue; }
    void SetCurrentItem(const QString& iValue) override { CurrentItem = iValue; }
    void AddMessage(const QString& iValue) override { Messages << iValue; }
    // A run that asked would be told to abort, so an export that must reach its last item cannot
    // depend on this question.
    TSkipRetryAbort SkipRetryAbort(const QString&) override { return TSkipRetryAbort::srtAbort; }
    void Cancel() override {}
    bool WasCanceled() override { return false; }
    IProgressIndicatorPtr CreateSubIndicator() override { return nullptr; }

    QString Title;
    // Starts with text so that the final check for an empty string proves that the export cleared
    // it.
    QString CurrentItem = QStringLiteral("not emptied");
    QStringList Messages;
    int Steps = 0;
};

class MassEditItemFormTest : public testing::Test {
protected:
    void SetUp() override {
        fInstance = MakeTestInstance();
        fPlaylist = CreateObject<TPlaylist>(fInstance);
    }
    // Items and playlist are released before the instance they were created with.
    void TearDown() override {
        fItems.clear();
        fPlaylist.reset();
        ReleaseInstance(fInstance);
    }
    // Puts the item in the playlist and in the vector, in the same order, so fItems[0] is the
    // first one added. The file name is built from the title with an extension that no handler is
    // registered for, which the export test relies on.
    IPlaylistItemPtr Add(const QString& iTitle, const QString& iArtist, TPlaylistItemType iType,
                         const QString& iAttributes = {}) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename("/music/" + iTitle + ".xyz");
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetItemType(iType);
        if (!iAttributes.isEmpty())
            item->GetAttributes()->SetText(iAttributes);
        fPlaylist->Add(item);
        fItems.push_back(item);
        return item;
    }
    // The dialog is given fItems as it stands at the call. The last argument, false, withholds the
    // database export, which the export test checks at its end.
    std::unique_ptr<TMassEditItemForm> Dialog() {
        return std::make_unique<TMassEditItemForm>(nullptr, fInstance, fItems, fPlaylist, false);
    }

    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TPlaylist> fPlaylist;
    std::vector<IPlaylistItemPtr> fItems;
};

// Three items share the artist but differ in title, and in type and attribute for one of them, so
// the initial fields cover both the shared and the mixed case.
TEST_F(MassEditItemFormTest, FieldsShowWhatAllItemsShareAndApplyWritesEveryCopy) {
    using T = TPlaylistItemType;
    Add("One", "Band", T::pitMusic, "Mood=calm");
    Add("Two", "Band", T::pitJingle, "Mood=calm");
    Add("Three", "Band", T::pitMusic);
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->edArtist->text(), "Band");
    EXPECT_EQ(dialog->edTitle->text(), "");
    // Two music items and one jingle have no common type, so the box falls back to its first,
    // unset choice.
    EXPECT_EQ(dialog->cbItemType->currentText(), "(not set)");
    EXPECT_FALSE(dialog->btnOK->isEnabled()) << "nothing applied yet";
    EXPECT_FALSE(dialog->btnApplyAttribute->isEnabled());

    // An attribute on two of three items: the empty value and that value, none shown.
    dialog->cbAttributeName->setCurrentText("Mood");
    EXPECT_TRUE(dialog->btnApplyAttribute->isEnabled());
    QStringList values;
    for (int i = 0; i < dialog->cbAttributeValue->count(); ++i)
        values << dialog->cbAttributeValue->itemText(i);
    EXPECT_EQ(values, (QStringList{"", "calm"}));
    EXPECT_EQ(dialog->cbAttributeValue->currentText(), "");
    dialog->cbAttributeValue->setEditText("lively");
    dialog->ApplyAttribute();
    // The third item had no such attribute, yet a single value remains: applying writes it to
    // copies that lacked the name as well.
    EXPECT_EQ(dialog->AttributeValues("Mood"), QStringList{"lively"});

    // The empty title empties every title; the "(not set)" type goes to every item.
    dialog->ApplyTitle();
    dialog->ApplyType();
    dialog->SetChosenColor(0x00FF00);
    dialog->ApplyColor();
    dialog->udAmplification->setValue(-4);
    dialog->ApplyAmplification();
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    // Title, type, color and amplification have been applied by now, but only to the copies.
    EXPECT_EQ(fItems[0]->GetTitle(), "One") << "the items wait for OK";
    dialog->OkClicked();
    for (const IPlaylistItemPtr& item : fItems) {
        EXPECT_EQ(item->GetTitle(), "");
        // The artist was never applied, so it must come through unchanged.
        EXPECT_EQ(item->GetArtist(), "Band");
        EXPECT_EQ(item->GetItemType(), T::pitUnknown);
        EXPECT_EQ(item->GetAttributes()->GetValue("Mood"), "lively");
        EXPECT_EQ(item->GetColor(), 0x00FF00u);
        EXPECT_DOUBLE_EQ(item->GetAmplification(), -4);
    }
    // Still three after OK: the edited items must not be appended beside the old ones.
    EXPECT_EQ(fPlaylist->GetCount(), 3) << "the items keep their places";
}

// Two dialogs are opened in turn on the same item: the first is rejected after an apply, the
// second is confirmed after a color reset.
TEST_F(MassEditItemFormTest, CancelAfterApplyLeavesTheItemsAndResetColorClearsTheirs) {
    Add("One", "A", TPlaylistItemType::pitMusic)->SetColor(0x0000FF);
    {
        const auto dialog = Dialog();
        dialog->edArtist->setText("Changed");
        dialog->ApplyArtist();
        dialog->reject();
    }
    EXPECT_EQ(fItems[0]->GetArtist(), "A");
    // The first dialog ended with its scope, so this one starts from the item itself, which still
    // has its color 0x0000FF.
    const auto dialog = Dialog();
    dialog->SetChosenColor(0x123456);
    // Resetting only clears the choice and disables its button. The item loses its color through
    // the apply and OK that follow.
    dialog->ResetColor();
    EXPECT_FALSE(dialog->btnResetColor->isEnabled());
    dialog->ApplyColor();
    dialog->OkClicked();
    EXPECT_EQ(fItems[0]->GetColor(), ColorNone);
}

// The stream stands between two files, so the third message shows that the run went on after an
// item it could not export.
TEST_F(MassEditItemFormTest, AnExportReportsEachItemAndAStreamDoesNotStopTheOthers) {
    Add("Song", "A", TPlaylistItemType::pitMusic);
    auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    stream->SetTitle("Radio");
    // Goes into the vector only. The export works on the items the dialog was given, and this one
    // is not in the playlist.
    fItems.push_back(stream);
    Add("Other", "B", TPlaylistItemType::pitMusic);
    const auto dialog = Dialog();
    const auto progress = std::make_shared<TRecordingProgress>();
    dialog->Export(TMassEditExport::meeFileTag, progress);
    // Asserted, since the indexing below would run past the end of a shorter list. Message 0
    // belongs to the first file, 1 to the stream and 2 to the second file.
    ASSERT_EQ(progress->Messages.size(), 3);
    EXPECT_EQ(progress->Messages[1], stream->GetSummary() + ": not a file");
    // No handler knows the files' type.
    EXPECT_TRUE(progress->Messages[0].endsWith(": not supported for this file type"))
        << progress->Messages[0].toStdString();
    EXPECT_TRUE(progress->Messages[2].endsWith(": not supported for this file type"));
    // Items that fail still count as steps, so the progress reaches its end.
    EXPECT_EQ(progress->Steps, 3);
    EXPECT_EQ(progress->CurrentItem, "");

    // A fresh recorder keeps the three messages of the first export out of this count.
    const auto database = std::make_shared<TRecordingProgress>();
    dialog->Export(TMassEditExport::meeDatabase, database);
    ASSERT_EQ(database->Messages.size(), 3);
    EXPECT_TRUE(database->Messages[0].endsWith(": not from a database"));
    EXPECT_FALSE(dialog->btnExportDatabase->isEnabled()) << "the caller allowed no database export";
}

} // namespace
