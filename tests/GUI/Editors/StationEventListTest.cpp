// A station's event list as the operator makes it: the scheduler opened on a playlist's live
// event list, an event added through the event editor, the list saved through the save
// dialog as another playlist's own file; the engine runs the event while the window is open,
// and again, for that other playlist, when it starts on the saved file.

#include "GUI/Editors/EditEventForm.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/EventList.h"
#include "Playout/PlaybackEngineFixtures.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class StationEventListTest : public PlaybackEngineFixture {
protected:
    void SetUp() override {
        RegisterFixtureActions(fInstance->GetFactory());
        TJournalAction::sJournal = &fJournal;
        UseEvents();
        for (int i = 0; i < 2; ++i)
            SetPlaylist(i, QStringLiteral("AutoSaveEvents"), QStringLiteral("off"));
    }
    void TearDown() override {
        fForm.reset();
        // The engine's executions are over before the journal goes.
        if (fEngine)
            fEngine->Finalize();
        ReleaseObject(fEngine, fInstance);
        EXPECT_TRUE(WaitForDelivery(fInstance));
        TJournalAction::sJournal = nullptr;
        PlaybackEngineFixture::TearDown();
    }
    // Waits for the journal's first line, which it takes with the rest.
    QString FirstRun() {
        const bool ran = ProcessEventsUntil(
            [&] {
                std::lock_guard lock(fJournal.Lock);
                return !fJournal.Lines.isEmpty();
            },
            20000);
        return ran ? fJournal.Take().first() : QString();
    }

    TActionJournal fJournal;
    std::unique_ptr<TEditEventListForm> fForm;
};

TEST_F(StationEventListTest, AnEventMadeInTheSchedulerRunsInTheEngineAndAgainFromItsSavedFile) {
    Make();
    const IEventListPtr live = Control(0)->GetEventList();
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->GetCount(), 0);
    fForm.reset(CreateInstanceForm<TEditEventListForm>(nullptr, fInstance, live, 0));
    {
        TModalScript edit({[this](QWidget* iWindow) {
            auto* editor = dynamic_cast<TEditEventForm*>(iWindow);
            ASSERT_NE(editor, nullptr);
            editor->edDescription->setText(QStringLiteral("Station ID"));
            // Every second of every hour, so that it falls due at once.
            editor->rbEachHour->setChecked(true);
            editor->edEachMinute->setText(QStringLiteral("0-59"));
            editor->edEachSecond->setText(QStringLiteral("0-59"));
            editor->cbRunInAssist->setChecked(true);
            auto action = CreateObject<TJournalAction>(fInstance);
            action->SetTitle(QStringLiteral("jingle"));
            editor->GetActionForm()->GetActionList()->Add(action);
            editor->btnOK->click();
        }});
        fForm->AddClicked();
        ASSERT_EQ(edit.Done(), 1u);
    }
    ASSERT_EQ(live->GetCount(), 1);
    // The playlist in assist runs it, addressed to itself.
    EXPECT_EQ(FirstRun(), "jingle 0 0");

    const QString path = Path(QStringLiteral("standard1.kxe"));
    {
        TModalScript save({[&](QWidget* iWindow) { TypeIntoFileDialog(iWindow, path); }});
        fForm->SaveClicked();
        ASSERT_EQ(save.Done(), 1u);
    }
    ASSERT_TRUE(QFile::exists(path));

    // The next start: the second playlist's own file is the saved one, the first has none.
    fForm.reset();
    fEngine->Finalize();
    ReleaseObject(fEngine, fInstance);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    fJournal.Take();
    Make();
    EXPECT_EQ(Control(0)->GetEventList()->GetCount(), 0);
    const IEventListPtr loaded = Control(1)->GetEventList();
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetItem(0)->GetDescription(), "Station ID");
    EXPECT_EQ(FirstRun(), "jingle 1 0");
}

} // namespace
