/*
 * Tests the hour template editor at three places: the dialog of a single position, the page that
 * lists a template's positions, and the dialog that names a template. Position dialogs load an
 * item's values into their controls and write them back on OK, so those tests open a new dialog to
 * start from the stored state. The page's view follows changes to the template with a delay, which
 * is why Rows waits for the expected number of rows before reading them. Tests that check the
 * refusal at a lower user level change the level last.
 */
#include "DB/GUI/Templates/BaseDBTemplateItemConfigForm.h"
#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"
#include "DB/GUI/Templates/DBTemplateTreeView.h"
#include "DB/GUI/Templates/EditDBTemplateForm.h"
#include "TemplateEditorFixtures.h"

#include "DB/GUI/ButtonedEdit.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <memory>

namespace {

class HourTemplateEditorTest : public TemplateEditorFixture {
protected:
    // The position's dialog, loaded, as the editor opens it.
    std::unique_ptr<TBaseDBTemplateItemConfigForm> ItemDialog(const IDBTemplateItemPtr& iItem) {
        // The dialog is given a pointer to fEditData, so that member has to outlive it; the tests
        // keep their dialogs in local variables, which are gone before TearDown clears it.
        fEditData.Database = fConnection;
        return std::unique_ptr<TBaseDBTemplateItemConfigForm>(
            CreateInstanceForm<TBaseDBTemplateItemConfigForm>(nullptr, fInstance, &fEditData, iItem));
    }
    IDBTemplateItemPtr Position(const QString& iClassID, double iSeconds,
                                TTiming iTiming = TTiming::timNormal, double iFixSeconds = 0) {
        const auto item = NewItem<IDBTemplateItem>(iClassID);
        item->SetDuration(iSeconds);
        item->SetInfinite(false);
        item->SetTiming(iTiming);
        // Durations stay in seconds, but the fix time is a fraction of a day: 1800 seconds become
        // 1800 / 86400, which is 0:30.
        item->SetFixTime(iFixSeconds / 86400);
        return item;
    }
    // The rows of the view as "number|time|duration|type", waiting until the view shows iCount.
    QStringList Rows(TDBTemplateTreeView& iView, int iCount) {
        // An expectation and not an assertion: after a timeout the rows are still collected, and
        // the caller's comparison shows what the view held.
        EXPECT_TRUE(ProcessEventsUntil([&] { return iView.RowCount() == iCount; })) << iView.RowCount();
        QStringList result;
        for (int row = 0; row < iView.RowCount(); ++row) {
            const TListTreeNode& node = *iView.NodeAt(row);
            QStringList cells;
            for (const auto column :
                 {TDBTemplateTreeViewColumn::colNumber, TDBTemplateTreeViewColumn::colTime,
                  TDBTemplateTreeViewColumn::colDuration, TDBTemplateTreeViewColumn::colType})
                cells << iView.CellText(node, column);
            result << cells.join("|");
        }
        return result;
    }

    void TearDown() override {
        fEditData = {};
        TemplateEditorFixture::TearDown();
    }

    TEditDBTemplateData fEditData;
};

TEST_F(HourTemplateEditorTest, RestrictionGridSavesTheHoursOfTheWeekItShows) {
    const auto item = NewItem<IDBTemplateItem>("Random");
    {
        // Unchanged, an empty restriction saves every hour of the week as used.
        auto dialog = ItemDialog(item);
        dialog->GetOkButton()->click();
        EXPECT_EQ(item->GetHourRestrictions(), QString(168, '1'));
    }
    {
        auto dialog = ItemDialog(item);
        // The arguments are hour, column and modifiers; column 0 is the hour itself and the days
        // are columns 1 to 7. Shift allows that hour on the seven days and forbids all other
        // hours, which leaves 7 ones, at positions day * 24 + 7.
        dialog->RestrictionCellClicked(7, 0, Qt::ShiftModifier);
        dialog->GetOkButton()->click();
        const QString text = item->GetHourRestrictions();
        ASSERT_EQ(text.size(), 168);
        EXPECT_EQ(text.count('1'), 7);
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(text[day * 24 + 7], '1') << day;
    }
    // A short text forbids only its own cells that are not "1"; a click on the hour then
    // allows that hour on every day, a second click forbids it, and the header of a day
    // switches the whole day.
    item->SetHourRestrictions(QString(24, '1') + "110x11");
    auto dialog = ItemDialog(item);
    // Position 24 + 2 holds "0" and 24 + 3 holds "x", so both are forbidden. The text is 30
    // characters long, so position 24 + 6 lies past its end and counts as allowed.
    EXPECT_FALSE(dialog->GetRestrictionHours()[1][2]);
    EXPECT_FALSE(dialog->GetRestrictionHours()[1][3]);
    EXPECT_TRUE(dialog->GetRestrictionHours()[1][6]);
    // Hour 2 is forbidden on one day and allowed on the others. A mixed row is switched to allowed
    // first; a row allowed throughout is then switched to forbidden.
    dialog->RestrictionCellClicked(2, 0, {});
    EXPECT_TRUE(dialog->GetRestrictionHours()[1][2]);
    dialog->RestrictionCellClicked(2, 0, {});
    for (int day = 0; day < 7; ++day)
        EXPECT_FALSE(dialog->GetRestrictionHours()[std::size_t(day)][2]) << day;
    dialog->RestrictionHeaderClicked(3);
    dialog->RestrictionCellClicked(5, 3, {});
    dialog->GetCancelButton()->click();
    EXPECT_EQ(item->GetHourRestrictions(), QString(24, '1') + "110x11") << "Cancel writes nothing";
    dialog = ItemDialog(item);
    // Header 0 switches the whole week by the same rule: some cells are forbidden, so this click
    // allows all 168, and in the next dialog, where all are allowed, it forbids them.
    dialog->RestrictionHeaderClicked(0);
    dialog->GetOkButton()->click();
    EXPECT_EQ(item->GetHourRestrictions(), QString(168, '1'));
    dialog = ItemDialog(item);
    dialog->RestrictionHeaderClicked(0);
    dialog->GetOkButton()->click();
    EXPECT_EQ(item->GetHourRestrictions(), QString(168, '0'));
}

TEST_F(HourTemplateEditorTest, TimesAreEditedAsTimesOfDay) {
    const auto item = NewItem<IDBTemplateItem>("Random");
    item->SetFixTime(-300.0 / 86400);
    item->SetDuration(25 * 3600);
    item->SetFixTimeFrame(0);
    item->SetOpener("0");
    auto dialog = ItemDialog(item);
    // The controls hold a time of day, so the sign of -300 seconds moves to the check box and 25
    // hours wrap to 1:00. OK then stores what the controls show, here 3600 seconds and an empty
    // opener, and a time frame that is no number becomes 0.
    EXPECT_EQ(dialog->dtFixTime->time(), QTime(0, 5, 0));
    EXPECT_TRUE(dialog->cbBeforeTopOfHour->isChecked());
    EXPECT_EQ(dialog->dtDuration->time(), QTime(1, 0, 0));
    EXPECT_TRUE(dialog->edOpener->text().isEmpty());
    dialog->edTimeFrame->setText("abc");
    dialog->GetOkButton()->click();
    EXPECT_DOUBLE_EQ(item->GetFixTime() * 86400, -300);
    EXPECT_DOUBLE_EQ(item->GetDuration(), 3600);
    EXPECT_EQ(item->GetFixTimeFrame(), 0);
    EXPECT_EQ(item->GetOpener(), QString());
}

TEST_F(HourTemplateEditorTest, GapBeforeAFixedPositionIsARedRowOfItsLength) {
    const IDBTemplatePtr hourTemplate = NewHourTemplate("Morning");
    const auto fixed = Position("Random", 600, TTiming::timHard, 1800);
    hourTemplate->Add(fixed);
    hourTemplate->Add(Position("Random", 120));
    auto* page = CreateInstanceForm<TEditDBTemplateForm>(nullptr, fInstance, fConnection);
    std::unique_ptr<TEditDBTemplateForm> owner(page);
    page->SetList(hourTemplate);
    TDBTemplateTreeView& view = *page->GetTemplateView();
    // The hard position starts at 0:30 with nothing before it, so a row without a number fills
    // those 1800 seconds. The next position follows at 1800 + 600 = 2400 seconds, 0:40.
    EXPECT_EQ(Rows(view, 3),
              QStringList({"|00:00:00|00:30:00|Underrun", "1|00:30:00|00:10:00|Random item from folder",
                           "2|00:40:00|00:02:00|Random item from folder"}));
    // Heights follow the duration at one pixel for ten seconds: 1800 give 180 and 600 give 60. The
    // row of 120 seconds gets 24 and not 12, so short rows are not scaled down that far.
    EXPECT_EQ(view.RowHeight(*view.NodeAt(0)), 180);
    EXPECT_EQ(view.RowColor(*view.NodeAt(0)), QColor(Qt::red));
    EXPECT_EQ(view.RowHeight(*view.NodeAt(1)), 60);
    EXPECT_EQ(view.RowHeight(*view.NodeAt(2)), 24);

    hourTemplate->Remove(fixed);
    EXPECT_EQ(Rows(view, 1), QStringList({"1|00:00:00|00:02:00|Random item from folder"}));
}

TEST_F(HourTemplateEditorTest, KindButtonDroppedBetweenPositionsBecomesTheNextNumber) {
    const IDBTemplatePtr hourTemplate = NewHourTemplate("Morning");
    for (int i = 0; i < 4; ++i)
        hourTemplate->Add(Position("Random", 180));
    std::unique_ptr<TEditDBTemplateForm> page(
        CreateInstanceForm<TEditDBTemplateForm>(nullptr, fInstance, fConnection));
    page->SetList(hourTemplate);
    TDBTemplateTreeView& view = *page->GetTemplateView();
    ASSERT_EQ(Rows(view, 4).size(), 4);
    int dummy = -1;
    for (std::size_t i = 0; i < page->GetClassButtons().size(); ++i)
        if (page->GetClassButtons()[i]->text() == "Dummy")
            dummy = int(i);
    ASSERT_GE(dummy, 0);

    // The drop mark between positions 2 and 3: above the third row.
    page->InsertItemOfClass(dummy, view.NodeAt(2), TDropMode::dmAbove);
    const QStringList rows = Rows(view, 5);
    // Two positions of 180 seconds lie before it, hence 0:06.
    EXPECT_EQ(rows[2], "3|00:06:00|00:00:00|Dummy");
    EXPECT_TRUE(std::dynamic_pointer_cast<IDummyDBTemplateItem>(hourTemplate->GetItem(2)));
    // Without a target row the new position goes to the end, as number 6.
    page->InsertItemOfClass(dummy, nullptr, TDropMode::dmNowhere);
    EXPECT_TRUE(Rows(view, 6).last().startsWith("6|"));

    // Below a manager nothing is added.
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulDJ);
    page->InsertItemOfClass(dummy, nullptr, TDropMode::dmNowhere);
    EXPECT_EQ(hourTemplate->GetCount(), 6);
}

TEST_F(HourTemplateEditorTest, CellChoiceStoresTheFolderOrSubPlaylistChosen) {
    RegisterSubPlaylistDBTemplateItemClasses(fInstance->GetFactory());
    const IDBTemplatePtr hourTemplate = NewHourTemplate("Morning");
    const auto random = NewItem<IBaseRandomDBTemplateItem>("Random");
    random->SetFolder("gone");
    const auto next = NewItem<ISubPlaylistDBTemplateItem>("NextFromSubPlaylist");
    next->SetSubPlaylist(0);
    hourTemplate->Add(random);
    hourTemplate->Add(next);
    hourTemplate->Add(NewItem<IDBTemplateItem>("Dummy"));
    std::unique_ptr<TEditDBTemplateForm> page(
        CreateInstanceForm<TEditDBTemplateForm>(nullptr, fInstance, fConnection));
    page->SetList(hourTemplate);
    TDBTemplateTreeView& view = *page->GetTemplateView();
    ASSERT_EQ(Rows(view, 3).size(), 3);
    EXPECT_EQ(view.CellText(*view.NodeAt(0), TDBTemplateTreeViewColumn::colFolderCategory), "?");

    ASSERT_TRUE(view.BeginCellEdit(view.NodeAt(0)));
    // The choice is looked up by its stored ID and not by its name: "12" goes into the item,
    // "Jingles" is what the view shows.
    const int jingles = view.CellEditor()->findData("12");
    ASSERT_GE(jingles, 0);
    view.CellEditor()->setCurrentIndex(jingles);
    view.EndCellEdit();
    EXPECT_EQ(random->GetFolder(), "12");
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return view.CellText(*view.NodeAt(0), TDBTemplateTreeViewColumn::colFolderCategory) == "Jingles";
    }));

    // No entry chosen leaves the sub-playlist as it was, never -1.
    ASSERT_TRUE(view.BeginCellEdit(view.NodeAt(1)));
    view.CellEditor()->setCurrentIndex(-1);
    view.EndCellEdit();
    EXPECT_EQ(next->GetSubPlaylist(), 0);
    EXPECT_FALSE(view.BeginCellEdit(view.NodeAt(2))) << "a dummy has no choice in place";
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulDJ);
    EXPECT_FALSE(view.BeginCellEdit(view.NodeAt(0)));
}

TEST_F(HourTemplateEditorTest, DialogRefusesAnEmptyName) {
    const IDBTemplatePtr hourTemplate = NewHourTemplate("Morning");
    std::unique_ptr<TDBAdminTemplateEditForm> dialog(
        CreateInstanceForm<TDBAdminTemplateEditForm>(nullptr, fInstance, fConnection, false, hourTemplate));
    EXPECT_EQ(dialog->windowTitle(), "Edit Hour Template - Morning");
    dialog->edName->clear();
    QString message;
    // The message is modal, so its answer must be in place before OkClicked is called. There is
    // one answer, for the empty name; the later OK with a valid name needs none.
    TModalScript script({[&](QWidget* iWindow) {
        if (auto* box = dynamic_cast<TMessageForm*>(iWindow)) {
            message = box->Message->text();
            box->GetButtons().front()->click();
        }
    }});
    dialog->OkClicked();
    EXPECT_EQ(message, "You must enter a name.");
    // A refusal leaves the result at 0 and writes nothing to the template, and a second OK on the
    // same dialog can still accept.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(hourTemplate->GetName(), "Morning");

    dialog->edName->setText("Evening");
    dialog->OkClicked();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(hourTemplate->GetName(), "Evening");
}

} // namespace
