/*
 * Operates the event list window as a user would: running, creating, deleting, sorting, loading
 * and saving events. The fixture shares one event list between the tests and the form, and the
 * fixture's actions write to a journal when they run, so a test can tell what was executed and
 * with which arguments. Changes to the list reach the view only when events are processed, so row
 * counts are awaited before the model is read. Modal windows are answered by scripts created
 * before the call that opens them, and a script's Done count tells how many windows really came.
 */
#include "GUI/Editors/EditEventListForm.h"

#include "Classes/Object/Factory.h"
#include "GUI/Editors/EditEventForm.h"
#include "GUI/Editors/EventListView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/EventList.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Presses the button of a message window with the caption iCaption, after noting its text.
TModalScript::TStep Press(const QString& iCaption, QString* oText = nullptr) {
    // The caption is copied into the step, but oText is kept as a plain pointer, so the string
    // must outlive the script. The text is read before the click because the click may close the
    // window. A window that is no message window leaves the string as it was.
    return [iCaption, oText](QWidget* iWindow) {
        if (oText)
            if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
                *oText = message->Message->text();
        if (auto* button = FindChildWithText<QPushButton>(iWindow, iCaption))
            button->click();
    };
}

class EditEventListFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFixtureActions(fInstance->GetFactory());
        // The journal is reached through a static pointer, so it has to be set for each test and
        // cleared in TearDown, before the fixture that holds the journal is destroyed.
        TJournalAction::sJournal = &fJournal;
    }
    void TearDown() override {
        // The form shows the list and the list belongs to the instance, so they are released in
        // that order before the instance is finalized.
        fForm.reset();
        TJournalAction::sJournal = nullptr;
        fList.reset();
        fInstance->Finalize();
    }

    // Adds an enabled event with a single action; what the action is called shows up again in the
    // journal when the event runs.
    IEventListItemPtr AddEvent(const QString& iDescription, const QString& iActionTitle) {
        IEventListItemPtr event = CreateObject<TEventListItem>(fInstance);
        event->SetDescription(iDescription);
        auto action = CreateObject<TJournalAction>(fInstance);
        action->SetTitle(iActionTitle);
        event->GetActions()->Add(action);
        fList->Add(event);
        return event;
    }
    TEditEventListForm& Open() {
        // The 2 is the default playlist of this form, and it returns as the first number of the
        // journal entry when an event is run.
        fForm.reset(CreateInstanceForm<TEditEventListForm>(nullptr, fInstance, fList, 2));
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return fForm->GetListView()->GetTreeModel().rowCount() == fList->GetCount(); }));
        return *fForm;
    }
    void SelectAll() {
        // The selection is made by code, so the enabled state of the actions is refreshed
        // explicitly before a test looks at it.
        fForm->GetListView()->selectAll();
        fForm->UpdateActions();
    }

    TActionJournal fJournal;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    IEventListPtr fList = CreateObject<TEventList>(fInstance);
    std::unique_ptr<TEditEventListForm> fForm;
    QTemporaryDir fDir;
};

TEST_F(EditEventListFormTest, RunExecutesOnlyTheFirstSelectedEventWithTheDefaultPlaylist) {
    AddEvent(QStringLiteral("first"), QStringLiteral("one"));
    AddEvent(QStringLiteral("second"), QStringLiteral("two"));
    TEditEventListForm& form = Open();
    EXPECT_FALSE(form.GetRunAction()->isEnabled());
    SelectAll();
    ASSERT_TRUE(form.GetRunAction()->isEnabled());
    QString question;
    TModalScript script({Press(QStringLiteral("No"), &question)});
    form.RunClicked();
    EXPECT_EQ(question, "Run event 'first'?");
    // After "No" the journal must be empty, so the entry found later can come only from the
    // confirmed run.
    EXPECT_TRUE(fJournal.Take().isEmpty());

    TModalScript yes({Press(QStringLiteral("Yes"))});
    form.RunClicked();
    // A journal entry is the action's title followed by the two arguments of the execution: here
    // "one" on playlist 2 with 0. Both events are selected, yet there is no entry for "two".
    EXPECT_EQ(fJournal.Take(), QStringList{"one 2 0"});
}

TEST_F(EditEventListFormTest, NewAndDeleteAskFirstAndTheBoxSwitchesAnEvent) {
    TEditEventListForm& form = Open();
    {
        // Nothing to clear: no question.
        TModalScript none({Press(QStringLiteral("Yes"))});
        form.NewClicked();
        // Pending events are processed while the script is still there, so that a question opened
        // with a delay would be counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(none.Done(), 0u);
    }
    const IEventListItemPtr first = AddEvent(QStringLiteral("first"), QStringLiteral("one"));
    AddEvent(QStringLiteral("second"), QStringLiteral("two"));
    const IEventListItemPtr third = AddEvent(QStringLiteral("third"), QStringLiteral("three"));
    // These events were added while the window was already open, so the view has to catch up
    // before its nodes can be looked up.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetListView()->GetTreeModel().rowCount() == 3; }));
    {
        TModalScript no({Press(QStringLiteral("No"))});
        form.NewClicked();
        EXPECT_EQ(fList->GetCount(), 3);
    }
    // Unticking the box disables the event; no editor opens.
    TListTreeModel& model = form.GetListView()->GetTreeModel();
    // The model finds a row through the node of the event, which keeps this independent of the
    // current sorting.
    const QModelIndex firstRow = model.IndexOf(form.GetListView()->GetNodeOfListItem(first));
    ASSERT_TRUE(model.setData(firstRow, int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_FALSE(first->GetEnabled());

    QCoreApplication::processEvents();
    // The selection leaves out the second event and so has a gap. The flags only add rows and
    // never clear, which lets both calls build one selection.
    for (const IEventListItemPtr& event : {first, third})
        form.GetListView()->selectionModel()->select(
            model.IndexOf(form.GetListView()->GetNodeOfListItem(event)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form.UpdateActions();
    {
        TModalScript yes({Press(QStringLiteral("Yes"))});
        form.DeleteClicked();
        // Two events are deleted after a single question, which takes the list from three events
        // to one.
        EXPECT_EQ(yes.Done(), 1u);
    }
    EXPECT_EQ(fList->GetCount(), 1);
    {
        TModalScript yes({Press(QStringLiteral("Yes"))});
        form.NewClicked();
    }
    EXPECT_EQ(fList->GetCount(), 0);
}

// Rows without a time come first in the time columns; texts go in natural order.
TEST_F(EditEventListFormTest, TheColumnsShowAndSortByTheirOwnOrder) {
    // The columns are next execution, last execution, description and actions, counted from 0. The
    // three events differ in what they lack: one has run before, one never ran, and one is
    // disabled and has no action title.
    const IEventListItemPtr ran = AddEvent(QStringLiteral("Event 10"), QStringLiteral("one"));
    ran->SetLastExecution(EncodeDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    const IEventListItemPtr never = AddEvent(QStringLiteral("Event 9"), QStringLiteral("two"));
    const IEventListItemPtr off = AddEvent(QStringLiteral("event 11"), QString());
    off->SetEnabled(false);
    TEditEventListForm& form = Open();
    TEventListView& view = *form.GetListView();
    TListTreeModel& model = view.GetTreeModel();
    const auto rows = [&](int iColumn) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, iColumn).data().toString();
        return texts;
    };
    // Initially by the next execution: the disabled event has none.
    EXPECT_EQ(view.GetSortColumn(), 0);
    EXPECT_EQ(rows(2).first(), "event 11");
    EXPECT_EQ(rows(0).first(), "");
    EXPECT_FALSE(rows(0).last().isEmpty());
    // Two events have no last execution and stand first with empty texts; the only one that ran
    // comes last.
    view.SetSort(1, Qt::AscendingOrder);
    const QStringList lastRuns = rows(1);
    EXPECT_EQ(lastRuns.last(), FormatDateTime(QStringLiteral("ddddd, tt"), ran->GetLastExecution()));
    EXPECT_EQ(lastRuns.first(), "");
    EXPECT_EQ(rows(2).last(), "Event 10");
    view.SetSort(2, Qt::AscendingOrder);
    // Natural order compares the numbers as numbers and ignores case: 9, 10, 11. Plain text order
    // would put "Event 10" before "Event 9".
    EXPECT_EQ(rows(2), (QStringList{"Event 9", "Event 10", "event 11"}));
    // An action without a title shows its caption.
    EXPECT_EQ(rows(3), (QStringList{"two", "one", "Journal "}));
    view.SetSort(2, Qt::DescendingOrder);
    EXPECT_EQ(rows(2), (QStringList{"event 11", "Event 10", "Event 9"}));
    // After the descending sort the disabled "event 11" is in row 0, so the check boxes must have
    // moved with their events.
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

TEST_F(EditEventListFormTest, AFileThatFailsToLoadLeavesTheListAsItWas) {
    const IEventListItemPtr kept = AddEvent(QStringLiteral("kept"), QStringLiteral("one"));
    // A file whose second event holds a number no pattern can hold.
    const IEventListPtr other = CreateObject<TEventList>(fInstance);
    // Both events are valid at first. Only the second is spoilt later, so a loader that added
    // events one by one would leave "new one" behind in the list.
    for (const char* description : {"new one", "new two"}) {
        auto event = CreateObject<TEventListItem>(fInstance);
        event->SetDescription(QString::fromUtf8(description));
        event->SetHour(QStringLiteral("7"));
        other->Add(event);
    }
    const QString good = fDir.filePath(QStringLiteral("good.kxe"));
    other->SaveToFile(good);
    const QString path = fDir.filePath(QStringLiteral("broken.kxe"));
    other->SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const int second = text.lastIndexOf(QStringLiteral("<Hour>7</Hour>"));
    // A failed search gives -1, and the replacement below must not run with that position.
    ASSERT_GT(second, 0) << text.toStdString();
    // 14 is the length of "<Hour>7</Hour>". The tag of the last event is replaced as a whole, and
    // the first event keeps its valid hour.
    text.replace(second, 14, QStringLiteral("<Hour>300</Hour>"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    TEditEventListForm& form = Open();
    QString message;
    {
        TModalScript ok({Press(QStringLiteral("OK"), &message)});
        form.LoadFile(path);
    }
    EXPECT_TRUE(message.startsWith("Error loading event list: ")) << message.toStdString();
    ASSERT_EQ(fList->GetCount(), 1);
    // The comparison is by object, so reloading or copying the old event would not pass.
    EXPECT_EQ(fList->GetItem(0), kept);

    // A file that loads replaces the events.
    {
        TModalScript none({Press(QStringLiteral("OK"), &message)});
        form.LoadFile(good);
        QCoreApplication::processEvents();
        EXPECT_EQ(none.Done(), 0u) << message.toStdString();
    }
    ASSERT_EQ(fList->GetCount(), 2);
    EXPECT_EQ(fList->GetItem(0)->GetDescription(), "new one");
    EXPECT_EQ(fList->GetItem(1)->GetHour(), "7");

    {
        // The target folder does not exist. The failure has to arrive as a message window and not
        // as an exception.
        TModalScript ok({Press(QStringLiteral("OK"), &message)});
        form.SaveFile(fDir.filePath(QStringLiteral("no folder/list.kxe")));
    }
    EXPECT_TRUE(message.startsWith("Error writing event list: ")) << message.toStdString();
}

// The scheduler as the operator uses it: Add, edit in the event editor, Save through the
// file dialog; the saved file, loaded afresh, runs the event's actions.
TEST_F(EditEventListFormTest, AnEventListIsMadeThroughTheWindowsSavedAndRunsFromItsFile) {
    // The list starts empty, so the counts that follow show exactly what the editor has added.
    TEditEventListForm& form = Open();
    {
        TModalScript cancel({[](QWidget* iWindow) {
            if (auto* editor = dynamic_cast<TEditEventForm*>(iWindow))
                editor->btnCancel->click();
        }});
        form.AddClicked();
        EXPECT_EQ(cancel.Done(), 1u);
    }
    // A cancelled editor must not leave the new, unfinished event in the list.
    EXPECT_EQ(fList->GetCount(), 0);
    {
        TModalScript edit({[this](QWidget* iWindow) {
            auto* editor = dynamic_cast<TEditEventForm*>(iWindow);
            // Inside the lambda this assertion leaves only the step, not the test.
            ASSERT_NE(editor, nullptr);
            editor->edDescription->setText(QStringLiteral("Top of the hour"));
            editor->rbEachHour->setChecked(true);
            editor->edEachMinute->setText(QStringLiteral("0"));
            editor->edEachSecond->setText(QStringLiteral("0"));
            editor->cbRunInAutomation->setChecked(true);
            // The action is put straight into the editor's list, so no window for choosing or
            // editing actions has to be scripted.
            auto action = CreateObject<TJournalAction>(fInstance);
            action->SetTitle(QStringLiteral("jingle"));
            editor->GetActionForm()->GetActionList()->Add(action);
            editor->btnOK->click();
        }});
        form.AddClicked();
        EXPECT_EQ(edit.Done(), 1u);
    }
    ASSERT_EQ(fList->GetCount(), 1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetListView()->GetTreeModel().rowCount() == 1; }));
    EXPECT_EQ(form.GetListView()->GetTreeModel().index(0, 3).data().toString(), "jingle");
    EXPECT_FALSE(form.GetListView()->GetTreeModel().index(0, 0).data().toString().isEmpty());

    const QString path = fDir.filePath(QStringLiteral("station.kxe"));
    {
        TModalScript save({[&](QWidget* iWindow) { TypeIntoFileDialog(iWindow, path); }});
        form.SaveClicked();
        EXPECT_EQ(save.Done(), 1u);
    }
    ASSERT_TRUE(QFile::exists(path));

    // A second list filled from the file shares nothing with the window's list, so what it holds
    // must have been saved.
    const IEventListPtr loaded = CreateObject<TEventList>(fInstance);
    loaded->LoadFromFile(path);
    ASSERT_EQ(loaded->GetCount(), 1);
    const IEventListItemPtr event = loaded->GetItem(0);
    EXPECT_EQ(event->GetDescription(), "Top of the hour");
    EXPECT_EQ(event->GetHour(), "0-23");
    EXPECT_TRUE(event->GetRunInAutomation());
    // Due within the hour.
    EXPECT_GT(event->GetNextExecution(), 0);
    // The event is due at every full hour, so the wait is at most 3600 seconds and the limit
    // allows one more. At 14:20:10, for example, the next run at 15:00:00 is 2390 seconds away.
    EXPECT_LE(event->GetNextExecution() - QDateTimeToDateTime(QDateTime::currentDateTime()),
              SecondsToDays(3601));
    event->GetActions()->Execute(1, 0);
    EXPECT_EQ(fJournal.Take(), QStringList{"jingle 1 0"});
}

} // namespace
