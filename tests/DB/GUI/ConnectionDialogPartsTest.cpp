/*
 * Checks three building blocks of the connection dialogs: the single-item picker, the combo box
 * that edits a tree cell in place, and the database page with its custom caption. An edit link
 * goes through PrepareEdit, which takes the cell's text, then BeginEdit, and ends by writing the
 * cell or leaving it alone. The first two parts run on plain Qt objects, while the caption test
 * needs the fixture's connection.
 */
#include "DB/GUI/BaseDatabaseConfigForm.h"
#include "DB/GUI/ComboBoxEditLink.h"
#include "DB/GUI/SelectSingleItemForm.h"
#include "DBGUIFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

TEST(SelectSingleItemFormTest, OKGoesWithASelectionAndADoubleClickPicks) {
    TSelectSingleItemForm form;
    form.SetItems(StringsOf({"1=Main", "2=News", "3=Night"}));
    EXPECT_EQ(form.lbItems->item(1)->text(), "2=News");
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.SetItemIndex(1);
    EXPECT_EQ(form.GetItemIndex(), 1);
    EXPECT_TRUE(form.btnOk->isEnabled());
    // Row 7 is beyond the three items, so the selection is dropped instead of staying on row 1,
    // and OK is disabled with it.
    form.SetItemIndex(7);
    EXPECT_EQ(form.GetItemIndex(), -1);
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.SetItemIndex(2);
    // The signal is emitted directly, which stands in for a real double click on a list that is
    // not on screen.
    Q_EMIT form.lbItems->itemDoubleClicked(form.lbItems->item(2));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

class ComboBoxEditLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fModel.appendRow({new QStandardItem("Genre"), new QStandardItem("Rock")});
        fView.setModel(&fModel);
        fView.resize(400, 200);
        fView.show();
    }
    // Built anew on each call, as a QModelIndex should not be kept across changes of the model.
    QModelIndex Cell() { return fModel.index(0, 1); }

    // Declared before the view so that it is destroyed after it; the view refers to the model
    // until its own end.
    QStandardItemModel fModel;
    QTreeView fView;
};

TEST_F(ComboBoxEditLinkTest, EnterWritesTheTextIntoTheCellAndEscapeLeavesIt) {
    TComboBoxEditLink link(StringsOf({"Pop", "Jazz"}));
    ASSERT_TRUE(link.PrepareEdit(&fView, Cell()));
    EXPECT_EQ(link.ComboBox()->currentText(), "Rock");
    // "Rock" is not among the entries. It appears as edit text without being added, so the count
    // stays 2.
    EXPECT_EQ(link.ComboBox()->count(), 2);
    EXPECT_EQ(link.ComboBox()->maxVisibleItems(), 24);
    ASSERT_TRUE(link.BeginEdit());
    EXPECT_TRUE(link.IsEditing());
    link.ComboBox()->setEditText("Blues");
    QTest::keyClick(link.ComboBox(), Qt::Key_Escape);
    EXPECT_FALSE(link.IsEditing());
    EXPECT_EQ(Cell().data().toString(), "Rock");
    // Editing can start again after Escape without another PrepareEdit; the link still knows its
    // cell.
    link.BeginEdit();
    // Free text is accepted here, although it matches no entry.
    link.ComboBox()->setEditText("Jazz Fusion");
    QTest::keyClick(link.ComboBox()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(link.IsEditing());
    EXPECT_EQ(Cell().data().toString(), "Jazz Fusion");
    link.SetBounds(QRect(5, 6, 70, 20));
    EXPECT_EQ(link.GetBounds(), QRect(5, 6, 70, 20));
}

TEST_F(ComboBoxEditLinkTest, TheListBoundKindSelectsTheCellsEntryOrNone) {
    TComboListBoxEditLink link(StringsOf({"Pop", "Rock"}));
    ASSERT_TRUE(link.PrepareEdit(&fView, Cell()));
    EXPECT_FALSE(link.ComboBox()->isEditable());
    EXPECT_EQ(link.ComboBox()->currentIndex(), 1);
    // PrepareEdit reads the cell again: "Rock" was entry 1, but "Other" is not in the list and
    // yields -1.
    fModel.setData(Cell(), "Other");
    ASSERT_TRUE(link.PrepareEdit(&fView, Cell()));
    EXPECT_EQ(link.ComboBox()->currentIndex(), -1);
    link.BeginEdit();
    link.ComboBox()->setCurrentIndex(0);
    // Ending the edit from code writes the chosen entry, just as Return does for the editable
    // kind.
    link.EndEdit();
    EXPECT_EQ(Cell().data().toString(), "Pop");
    // An invalid index is refused, so there is no cell to edit.
    EXPECT_FALSE(link.PrepareEdit(&fView, QModelIndex()));
}

} // namespace

namespace {

class BaseDatabaseConfigFormTest : public DBGUIFixture {};

TEST_F(BaseDatabaseConfigFormTest, TheCustomCaptionIsLoadedAndSavedOnTheAdvancedPage) {
    fConnection->SetCustomCaption("Studio A");
    std::unique_ptr<TBaseDatabaseConfigForm> form(
        CreateInstanceForm<TBaseDatabaseConfigForm>(nullptr, fInstance, nullptr, fConnection));
    EXPECT_EQ(form->GetPages()->tabText(form->GetPages()->indexOf(form->GetAdvancedPage())), "Advanced");
    EXPECT_EQ(form->edCustomCaption->text(), "Studio A");
    form->edCustomCaption->setText("Studio B");
    form->GetOkButton()->click();
    EXPECT_EQ(fConnection->GetCustomCaption(), "Studio B");
    // The custom caption also takes the place of the connection's general caption.
    EXPECT_EQ(fConnection->GetCaption(), "Studio B");
    EXPECT_GT(TBaseConfigForm::SupportsObject(TBaseDatabaseConfigForm::FormClass(), fConnection), 0);
}

} // namespace
