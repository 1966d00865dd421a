/*
 * Tests the form that edits a list of actions: its load and save commands, the titles in its tree,
 * and the dialog that edits the list inside an action. The form works directly on the list given
 * to SetActionList, so the tests change one side and read the other. The tree's rows may follow
 * the list later, which is why events are processed until the row count fits. The dialog differs:
 * it edits a copy and hands it over on OK.
 */
#include "GUI/Settings/Actions/EditActionListForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/ActionListActionConfigForm.h"
#include "GUI/Settings/Actions/ActionListTreeView.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ActionListAction.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EditActionListFormTest : public ::testing::Test {
protected:
    // The action classes have to be registered before a form opens, since the classes it offers
    // for adding come from this factory.
    void SetUp() override { RegisterFixtureActions(fInstance->GetFactory()); }
    void TearDown() override {
        // The form was created with the instance, so it is deleted before the instance is
        // finalized.
        fForm.reset();
        fInstance->Finalize();
    }

    IActionPtr Journal(const QString& iTitle) {
        auto action = CreateObject<TJournalAction>(fInstance);
        action->SetTitle(iTitle);
        return action;
    }
    TEditActionListForm& Open() {
        // The new form is built before reset deletes the previous one. A reference from an earlier
        // call is dead after that.
        fForm.reset(CreateInstanceForm<TEditActionListForm>(nullptr, fInstance));
        return *fForm;
    }
    static QByteArray Read(const QString& iPath) {
        QFile file(iPath);
        // A file that can't be opened reads as empty, the same as a file without content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TEditActionListForm> fForm;
    QTemporaryDir fDir;
};

TEST_F(EditActionListFormTest, WithoutAListNothingLoadsOrSavesAndThePageHasNoPath) {
    TEditActionListForm& form = Open();
    EXPECT_FALSE(form.GetLoadAction()->isEnabled());
    EXPECT_FALSE(form.GetSaveAction()->isEnabled());
    // Closes a window if one opens and counts it, so Done staying at 0 shows that neither call
    // brought up a file dialog.
    TModalScript never({[](QWidget* iWindow) { iWindow->close(); }});
    // Called directly, because a disabled QAction does not trigger: this reaches the handlers' own
    // handling of a missing list.
    form.LoadClicked();
    form.SaveClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(never.Done(), 0u);
    EXPECT_THROW(form.GetPath(), Exception);
    // The add classes are the registered actions, in the factory's order.
    ASSERT_EQ(form.GetAddClasses().size(), 3u);
    EXPECT_EQ(form.GetAddClasses()[0]->GetClassID(), "Journal");

    form.SetActionList(CreateObject<TActionList>(fInstance));
    EXPECT_TRUE(form.GetLoadAction()->isEnabled());
    EXPECT_TRUE(form.GetSaveAction()->isEnabled());
    EXPECT_FALSE(form.GetActionTreeView()->header()->isVisible());
}

TEST_F(EditActionListFormTest, ARowShowsTheTitleOrTheCaptionAndEditingSetsTheTitle) {
    const IActionListPtr list = CreateObject<TActionList>(fInstance);
    list->Add(Journal(QString()));
    TEditActionListForm& form = Open();
    form.SetActionList(list);
    TListTreeModel& model = form.GetActionTreeView()->GetTreeModel();
    // Must hold before the index is taken: without a row, index(0, 0) would be invalid and the
    // checks below would read nothing.
    ASSERT_TRUE(ProcessEventsUntil([&] { return model.rowCount() == 1; }));
    const QModelIndex row = model.index(0, 0);
    // The caption ends in a space. The edit below has to pass exactly this text to count as
    // unchanged.
    EXPECT_EQ(row.data().toString(), "Journal ");
    ASSERT_TRUE(model.flags(row).testFlag(Qt::ItemIsEditable));
    // Leaving the caption as it stands gives the action no title.
    model.setData(row, QStringLiteral("Journal "), Qt::EditRole);
    EXPECT_EQ(list->GetItem(0)->GetTitle(), "");
    model.setData(row, QStringLiteral("Station ID"), Qt::EditRole);
    EXPECT_EQ(list->GetItem(0)->GetTitle(), "Station ID");
    EXPECT_EQ(model.index(0, 0).data().toString(), "Station ID");
    // An empty text removes the title, and the row goes back to the caption.
    model.setData(row, QString(), Qt::EditRole);
    EXPECT_EQ(list->GetItem(0)->GetTitle(), "");
    EXPECT_EQ(model.index(0, 0).data().toString(), "Journal ");
}

TEST_F(EditActionListFormTest, ALoadedActionListFileIsSavedAgainByteForByte) {
    const IActionListPtr original = CreateObject<TActionList>(fInstance);
    original->Add(Journal(QStringLiteral("one")));
    // The special characters test that a title survives writing and reading unaltered, and the
    // word "two" marks where the file is cut off further down.
    original->Add(Journal(QStringLiteral("two & <three>")));
    const QString first = fDir.filePath(QStringLiteral("first.kxa"));
    original->SaveToFile(first);

    const IActionListPtr list = CreateObject<TActionList>(fInstance);
    TEditActionListForm& form = Open();
    form.SetActionList(list);
    const auto choose = [](const QString& iPath) {
        // The path is captured by value, as the handler runs after choose has returned.
        return [iPath](QWidget* iWindow) { TypeIntoFileDialog(iWindow, iPath); };
    };
    {
        TModalScript load({choose(first)});
        form.LoadClicked();
        ASSERT_EQ(load.Done(), 1u);
    }
    // The list is complete as soon as LoadClicked returns; only the tree's rows are waited for.
    ASSERT_EQ(list->GetCount(), 2);
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetActionTreeView()->GetTreeModel().rowCount() == 2; }));
    const QString second = fDir.filePath(QStringLiteral("second"));
    {
        TModalScript save({choose(second)});
        form.SaveClicked();
        ASSERT_EQ(save.Done(), 1u);
    }
    // The default extension is added to a name without one.
    EXPECT_EQ(Read(second + QStringLiteral(".kxa")), Read(first));
    // Two unreadable files would also compare equal, as both read as empty, so this makes the
    // comparison above count.
    EXPECT_FALSE(Read(first).isEmpty());

    // A file that breaks off after its first action reaches the caller and changes nothing.
    const QString broken = fDir.filePath(QStringLiteral("broken.kxa"));
    {
        // The block closes the file, which writes out its buffer before the dialog loads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = Read(first);
        // Keeps the bytes up to, but not including, the first "two", so the data ends inside the
        // second action's title.
        file.write(bytes.left(bytes.indexOf("two")));
    }
    // The file holds "one" here, so a load that replaced the first action before it failed would
    // show.
    list->GetItem(0)->SetTitle(QStringLiteral("edited"));
    {
        TModalScript load({choose(broken)});
        EXPECT_ANY_THROW(form.LoadClicked());
    }
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetTitle(), "edited");
    EXPECT_EQ(list->GetItem(1)->GetTitle(), "two & <three>");
}

TEST_F(EditActionListFormTest, TheActionListActionsDialogEditsACopyUntilSaved) {
    const auto action = CreateObject<TActionListAction>(fInstance);
    action->GetActionList()->Add(Journal(QStringLiteral("kept")));
    const std::unique_ptr<TActionListActionConfigForm> dialog(
        CreateInstanceForm<TActionListActionConfigForm>(nullptr, fInstance, nullptr, action));
    ASSERT_EQ(dialog->GetEditedList()->GetCount(), 1);
    dialog->GetEditedList()->Add(Journal(QStringLiteral("added")));
    // Cancel drops the copy with its two actions, and the action's own list still has one.
    dialog->GetCancelButton()->click();
    EXPECT_EQ(action->GetActionList()->GetCount(), 1);

    const std::unique_ptr<TActionListActionConfigForm> saved(
        CreateInstanceForm<TActionListActionConfigForm>(nullptr, fInstance, nullptr, action));
    // This dialog starts again from the action's list, so one kept and one added action make two.
    saved->GetEditedList()->Add(Journal(QStringLiteral("added")));
    saved->GetOkButton()->click();
    ASSERT_EQ(action->GetActionList()->GetCount(), 2);
    EXPECT_EQ(action->GetActionList()->GetItem(1)->GetTitle(), "added");
    // Saving copies as well: the action holds its own object, so later changes to the dialog's
    // item don't reach it.
    EXPECT_NE(action->GetActionList()->GetItem(1), saved->GetEditedList()->GetItem(1));
}

} // namespace
