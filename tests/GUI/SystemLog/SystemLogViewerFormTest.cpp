#include "GUI/SystemLog/SystemLogViewerForm.h"

#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/TestInstance.h"
#include "GUI/GUITestSupport.h"
#include "GUI/SystemLog/SystemLogTreeView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

using C = TLogCategory;

class SystemLogViewerFormTest : public ::testing::Test {
protected:
    void Log(TLogCategory iCategory, const QString& iMessage) {
        fInstance->GetLogger()->SystemLog(iCategory, iMessage, true);
    }
    void Flush() { std::dynamic_pointer_cast<TLogger>(fInstance->GetLogger())->Flush(); }
    int LogCount() { return fInstance->GetLogger()->GetEntries()->GetCount(); }
    TSystemLogViewerForm& Open() {
        Flush();
        fForm.reset(CreateInstanceForm<TSystemLogViewerForm>(nullptr, fInstance));
        return *fForm;
    }
    TSystemLogTreeView& View() { return *fForm->GetTreeView(); }
    int Rows() { return int(View().GetTreeModel().Root()->Children.size()); }
    bool WaitForRows(int iCount) {
        return ProcessEventsUntil([&] { return Rows() == iCount; });
    }
    // The texts of a column of the rows shown, top to bottom.
    QStringList ShownTexts(int iColumn) {
        QStringList result;
        const auto& model = View().GetTreeModel();
        for (int row = 0; row < model.rowCount(); ++row)
            if (!View().isRowHidden(row, {}))
                result << model.data(model.index(row, iColumn)).toString();
        return result;
    }

    // The messages of all rows, shown or not, top to bottom.
    QStringList RowTexts() {
        QStringList result;
        const auto& model = View().GetTreeModel();
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.data(model.index(row, TSystemLogTreeView::colMessage)).toString();
        return result;
    }
    int RowOf(const QString& iMessage) { return int(RowTexts().indexOf(iMessage)); }
    // Takes the entries of these messages out of the log, as its limit does with the oldest.
    void DeleteEntries(const QStringList& iMessages) {
        const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
        TUpdateObject::TUpdateLocker lock(*entries);
        for (int index = entries->GetCount(); index-- > 0;)
            if (iMessages.contains(entries->GetItem(index)->GetMessage()))
                entries->Delete(index);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TSystemLogViewerForm> fForm;
};

TEST_F(SystemLogViewerFormTest, ANewViewerHidesPlaylistAndDebugEntriesUntilTheyAreTickedInFilter) {
    for (int i = 0; i < EnumCount<TLogCategory>(); ++i)
        Log(TLogCategory(i), TEnum<TLogCategory>::ToCaption(TLogCategory(i)) + QStringLiteral(" line"));
    TSystemLogViewerForm& form = Open();
    ASSERT_EQ(Rows(), LogCount());
    EXPECT_EQ(View().GetFilter(),
              (TLogCategories{C::lcInfo, C::lcError, C::lcWarning, C::lcStatus, C::lcUnknown}));
    QStringList shown = ShownTexts(TSystemLogTreeView::colMessage);
    EXPECT_FALSE(shown.contains("Playlist line"));
    EXPECT_FALSE(shown.contains("Debug line"));
    EXPECT_TRUE(shown.contains("Error line"));
    EXPECT_TRUE(shown.contains("Unknown line"));

    QMenu* menu = form.GetFilterMenu();
    ASSERT_EQ(menu->actions().size(), 7);
    Q_EMIT menu->aboutToShow();
    QStringList captions;
    QList<bool> checked;
    for (QAction* item : menu->actions()) {
        captions << item->text();
        checked << item->isChecked();
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
    }
    EXPECT_EQ(captions,
              (QStringList{"Information", "Error", "Warning", "Status", "Playlist", "Debug", "Unknown"}));
    EXPECT_EQ(checked, (QList<bool>{true, true, true, true, false, false, true}));
    menu->actions().at(5)->trigger();
    menu->actions().at(1)->trigger();
    shown = ShownTexts(TSystemLogTreeView::colMessage);
    EXPECT_TRUE(shown.contains("Debug line"));
    EXPECT_FALSE(shown.contains("Error line"));
    EXPECT_FALSE(shown.contains("Playlist line"));
    // A line that arrives later gets its visibility when its row is added.
    Log(C::lcError, "late error");
    Log(C::lcDebug, "late debug");
    Flush();
    ASSERT_TRUE(WaitForRows(LogCount()));
    shown = ShownTexts(TSystemLogTreeView::colMessage);
    EXPECT_TRUE(shown.contains("late debug"));
    EXPECT_FALSE(shown.contains("late error"));
}

TEST_F(SystemLogViewerFormTest, NewestComeFirstInSerialOrderAndTheMessagesSortNaturally) {
    for (const char* text : {"item 10", "Item 2", "item 1"})
        Log(C::lcInfo, text);
    Open();
    const QStringList messages = ShownTexts(TSystemLogTreeView::colMessage);
    // The three lines are made within the same second or two: the serials order them.
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages.mid(0, 3), (QStringList{"item 1", "Item 2", "item 10"}));
    QHeaderView* header = View().header();
    EXPECT_EQ(header->sortIndicatorSection(), int(TSystemLogTreeView::colTime));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(View().GetTreeModel().headerData(0, Qt::Horizontal).toString(), "Time");
    EXPECT_EQ(View().GetTreeModel().headerData(1, Qt::Horizontal).toString(), "Message");
    // 136 pixels, or more where the system's date and time formats need more: the time of a
    // row is never cut off.
    EXPECT_GE(header->sectionSize(0), 136);
    const QString shownTime = ShownTexts(TSystemLogTreeView::colTime).constFirst();
    EXPECT_GE(header->sectionSize(0),
              View().fontMetrics().horizontalAdvance(shownTime) + View().iconSize().width())
        << shownTime.toStdString();
    EXPECT_EQ(header->sectionSize(1), 400);

    Q_EMIT header->sectionClicked(TSystemLogTreeView::colMessage);
    QStringList ascending = ShownTexts(TSystemLogTreeView::colMessage);
    ascending.removeIf([](const QString& iText) { return !iText.startsWith("item", Qt::CaseInsensitive); });
    EXPECT_EQ(ascending, (QStringList{"item 1", "Item 2", "item 10"}));
    Q_EMIT header->sectionClicked(TSystemLogTreeView::colMessage);
    QStringList descending = ShownTexts(TSystemLogTreeView::colMessage);
    descending.removeIf([](const QString& iText) { return !iText.startsWith("item", Qt::CaseInsensitive); });
    EXPECT_EQ(descending, (QStringList{"item 10", "Item 2", "item 1"}));
}

// A batch changes only the rows it concerns: the new ones go in at their sorted places and
// the old ones leave, whatever the sort column and direction, while the selected row stays
// selected; the rows are never sorted all over again.
TEST_F(SystemLogViewerFormTest, ABatchPutsItsRowsInPlaceWithoutSortingAllOfThem) {
    // Without the lines of the instance's start.
    Flush();
    fInstance->GetLogger()->GetEntries()->Clear();
    for (const char* text : {"b 1", "d 1", "f 1", "h 1"})
        Log(C::lcInfo, text);
    Open();
    ASSERT_EQ(RowTexts(), (QStringList{"h 1", "f 1", "d 1", "b 1"}));
    int layoutChanges = 0;
    const QObject counting; // the connection ends with the counter, before the form does
    QObject::connect(&View().GetTreeModel(), &QAbstractItemModel::layoutChanged, &counting,
                     [&] { ++layoutChanges; });
    const auto& model = View().GetTreeModel();
    View().selectionModel()->select(model.index(RowOf("d 1"), 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto selected = [&] {
        QStringList result;
        for (const QModelIndex& index : View().selectionModel()->selectedRows(TSystemLogTreeView::colMessage))
            result << model.data(index).toString();
        return result;
    };

    // Newest first: the batch goes on top, in the order of the log.
    Log(C::lcInfo, "a 1");
    Log(C::lcDebug, "e 1");
    Flush();
    ASSERT_TRUE(WaitForRows(6));
    EXPECT_EQ(RowTexts(), (QStringList{"e 1", "a 1", "h 1", "f 1", "d 1", "b 1"}));
    EXPECT_TRUE(View().isRowHidden(RowOf("e 1"), {}));
    EXPECT_FALSE(View().isRowHidden(RowOf("a 1"), {}));
    EXPECT_EQ(layoutChanges, 0);
    EXPECT_EQ(selected(), QStringList{"d 1"});

    // By message: new rows between the old ones, after those they tie with (case ignored),
    // ties among themselves in the order of the log; the oldest and a middle entry leave.
    Q_EMIT View().header()->sectionClicked(TSystemLogTreeView::colMessage);
    ASSERT_EQ(RowTexts(), (QStringList{"a 1", "b 1", "d 1", "e 1", "f 1", "h 1"}));
    layoutChanges = 0;
    for (const char* text : {"i 1", "c 1", "D 1", "C 1", "g 1"})
        Log(C::lcInfo, text);
    Flush();
    DeleteEntries({"b 1", "f 1"});
    const QStringList ascending = {"a 1", "c 1", "C 1", "d 1", "D 1", "e 1", "g 1", "h 1", "i 1"};
    EXPECT_TRUE(ProcessEventsUntil([&] { return RowTexts() == ascending; }))
        << RowTexts().join(", ").toStdString();
    EXPECT_EQ(layoutChanges, 0);
    EXPECT_EQ(selected(), QStringList{"d 1"});
    EXPECT_TRUE(View().isRowHidden(RowOf("e 1"), {}));

    Q_EMIT View().header()->sectionClicked(TSystemLogTreeView::colMessage);
    ASSERT_EQ(RowTexts().constFirst(), "i 1");
    layoutChanges = 0;
    Log(C::lcInfo, "h 2");
    Log(C::lcInfo, "a 0");
    Flush();
    DeleteEntries({"g 1"});
    const QStringList descending = {"i 1", "h 2", "h 1", "e 1", "d 1", "D 1", "c 1", "C 1", "a 1", "a 0"};
    EXPECT_TRUE(ProcessEventsUntil([&] { return RowTexts() == descending; }))
        << RowTexts().join(", ").toStdString();
    EXPECT_EQ(layoutChanges, 0);
    // A sort of all rows would leave them where they are.
    View().SetSort(TSystemLogTreeView::colMessage, Qt::DescendingOrder);
    EXPECT_EQ(RowTexts(), descending);
}

TEST_F(SystemLogViewerFormTest, CopyingThreeSelectedRowsPutsThreeLinesOnTheClipboard) {
    Log(C::lcError, "disk full");
    Log(C::lcWarning, "late reply");
    Log(C::lcStatus, "ready");
    Log(C::lcInfo, "not selected");
    Open();
    QAction* copy = View().GetCopyAction();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copy");
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(View().GetDefaultPopupMenu()->actions().constFirst(), copy);
    EXPECT_TRUE(View().GetDefaultPopupMenu()->actions().at(1)->isSeparator());
    Q_EMIT View().GetDefaultPopupMenu()->aboutToShow();
    EXPECT_FALSE(copy->isEnabled());

    // Newest first: rows 1 to 3 are the status, warning and error lines.
    const auto& model = View().GetTreeModel();
    for (int row = 1; row <= 3; ++row)
        View().selectionModel()->select(model.index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Q_EMIT View().GetDefaultPopupMenu()->aboutToShow();
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();

    const QString text = QApplication::clipboard()->text();
    ASSERT_TRUE(text.endsWith("\r\n")) << text.toStdString();
    const QStringList lines = text.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    const QStringList messages = {"disk full", "late reply", "ready"};
    const QStringList categories = {"Error", "Warning", "Status"};
    for (int i = 0; i < 3; ++i) {
        const QString time = model.data(model.index(3 - i, 0)).toString();
        EXPECT_EQ(lines[i], time + " " + categories[i].leftJustified(12) + " " + messages[i]);
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QString::fromLatin1(data->data("text/plain;charset=ISO-8859-1")), text);
}

TEST_F(SystemLogViewerFormTest, ClearAsksFirstAndOnYesEmptiesTheLogAndTheView) {
    Log(C::lcInfo, "one");
    Log(C::lcError, "two");
    TSystemLogViewerForm& form = Open();
    const int before = LogCount();
    TModalScript script({
        [](QWidget* iWindow) {
            EXPECT_NE(FindChildWithText<QLabel>(iWindow, "Are you sure you want to clear the system log?"),
                      nullptr);
            FindChildWithText<QPushButton>(iWindow, "No")->click();
        },
        [](QWidget* iWindow) { FindChildWithText<QPushButton>(iWindow, "Yes")->click(); },
    });
    EXPECT_EQ(form.GetClearButton()->text(), "Clear");
    form.GetClearButton()->click();
    EXPECT_EQ(LogCount(), before);
    form.GetClearButton()->click();
    EXPECT_EQ(script.Done(), 2u);
    EXPECT_EQ(LogCount(), 0);
    EXPECT_TRUE(WaitForRows(0));
}

TEST_F(SystemLogViewerFormTest, TheCloseButtonIsThereOnlyWhenTheWindowIsModal) {
    std::dynamic_pointer_cast<TInstanceData>(fInstance)->SetName("Studio 2");
    TSystemLogViewerForm& form = Open();
    EXPECT_EQ(form.GetFilterButton()->text(), "Filter");
    form.show();
    EXPECT_EQ(form.windowTitle(), "System Log - Studio 2");
    EXPECT_FALSE(form.GetBottomPanel()->isVisible());
    form.hide();
    bool panelShown = false;
    TModalScript script({[&](QWidget* iWindow) {
        panelShown = form.GetBottomPanel()->isVisible();
        static_cast<TSystemLogViewerForm*>(iWindow)->GetCloseButton()->click();
    }});
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(form.GetCloseButton()->text(), "Close");
}

TEST_F(SystemLogViewerFormTest, LinesFromAnotherThreadArriveInBatchesNotOneRowPassPerLine) {
    Open();
    fForm->show();
    const int start = View().GetSyncCount();
    int layoutChanges = 0;
    int resets = 0;
    // The counters' connections end with this test's body: the form outlives it, and its view
    // resets the model when it goes, which would count into a variable already gone.
    const QObject counting;
    QObject::connect(&View().GetTreeModel(), &QAbstractItemModel::layoutChanged, &counting,
                     [&] { ++layoutChanges; });
    QObject::connect(&View().GetTreeModel(), &QAbstractItemModel::modelReset, &counting, [&] { ++resets; });
    constexpr int cLines = 2000;
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < cLines; ++i) {
            Log(C::lcInfo, QStringLiteral("line %1").arg(i));
            if (i % 10 == 9)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        done = true;
    });
    // The GUI thread keeps running its events meanwhile. Caught up is the newest line on top,
    // not only as many rows as the log: under a sanitizer the view had as many rows with
    // "line 1989" on top, its last pass still to come.
    const QString newest = QStringLiteral("line %1").arg(cLines - 1);
    const auto caughtUp = [&] {
        if (LogCount() != Rows())
            return false;
        const QStringList shown = ShownTexts(TSystemLogTreeView::colMessage);
        return !shown.isEmpty() && shown.constFirst() == newest;
    };
    const bool whileWriting = ProcessEventsUntil([&] { return done && caughtUp(); }, 60000);
    writer.join();
    Flush();
    ASSERT_TRUE(whileWriting || ProcessEventsUntil(caughtUp));
    EXPECT_EQ(ShownTexts(TSystemLogTreeView::colMessage).constFirst(), newest);
    const int passes = View().GetSyncCount() - start;
    EXPECT_GE(passes, 1);
    EXPECT_LT(passes, cLines / 10) << passes;
    EXPECT_LT(layoutChanges, cLines / 10) << layoutChanges;
    EXPECT_EQ(resets, 0);
}

} // namespace
