#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/Scheduling/DBSelectPlaylistForm.h"
#include "DBGUIFixtures.h"

#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/TimeZoneScope.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>

#include <atomic>
#include <chrono>
#include <semaphore>

namespace {

// Sunday, 20 December 2026.
const QDate cDay(2026, 12, 20);

class DBMainFormPlaylistTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        RegisterDBTemplateItemClasses(fInstance->GetFactory());
        SetNow(EncodeDateTime(cDay, QTime(7, 25, 13)));
    }
    void TearDown() override {
        fForm.reset();
        DBGUIFixture::TearDown();
    }
    void SetNow(TDateTime iNow) {
        fInstance->SetClock([iNow] { return iNow; });
    }
    TDBMainForm& Form() {
        if (!fForm)
            fForm = std::make_unique<TDBMainForm>(fInstance, fConnection);
        return *fForm;
    }
    IPlaylistPtr Shown() { return Form().GetPlaylistContent().at(std::size_t(Form().GetSubPlaylist())); }
    void AddEntry(const QString& iTitle) {
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        Shown()->Add(item);
    }
    QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList result;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            result << iPlaylist->GetItem(i)->GetTitle();
        return result;
    }
    TDateTime Slot(int iHour, int iDays = 0) { return EncodeDateTime(cDay.addDays(iDays), QTime(iHour, 0)); }
    void AddSubPlaylist(const QString& iName, int iSeconds) {
        auto list = std::make_shared<TPersistentArray>();
        list->AddObject()->SetString("Name", "Master")->SetNumber("TargetDuration", 3600);
        list->AddObject()->SetString("Name", iName)->SetNumber("TargetDuration", iSeconds);
        fConnection->ProcessRequest("PUT", "/subplaylists/", list, nullptr, nullptr);
    }
    QString Post(const QString& iPath, const IPersistentStoragePtr& iDocument) {
        return fConnection->ProcessRequest("POST", iPath, iDocument, nullptr, nullptr)
            ->AsObject()
            ->FindString("_id", QString());
    }
    // An hour template "Songs" of one song: without a music template it makes an error entry.
    QString PostSongsTemplate() {
        auto hour = CreateObject<TDBTemplate>(fInstance);
        hour->SetName("Songs");
        hour->Add(CreateObject<TMusicOneSongDBTemplateItem>(fInstance));
        return Post("/hourtemplates/", hour->Save(0));
    }
    // "No music" of the menu's first template, the menu filled as it is shown.
    QAction* NoMusicEntry() {
        Form().FillGenerateMenu();
        QMenu* first = Form().mnuGenerate->actions().at(4)->menu<QMenu*>();
        return first ? first->actions().at(0) : nullptr;
    }
    // The hour is made on the window's thread; its answer is applied by the event loop.
    bool Generated() {
        return ProcessEventsUntil([this] { return !Form().IsGenerating(); });
    }
    // The window's generations stop in their read of the hour template until the test lets
    // each go.
    void HoldTemplateReads(const QString& iTemplate) {
        fLevelConnection->OnRequest = [this,
                                       held = "GET /hourtemplates/" + iTemplate](const QString& iRequest) {
            if (iRequest != held)
                return;
            ++fHeldReads;
            fInRead.release();
            // Bounded, so that a failing test ends instead of hanging in the window's end.
            fLetGoInTime = fLetGo.try_acquire_for(std::chrono::seconds(30));
        };
    }
    // The GUI thread handles its events meanwhile: the window stays usable.
    bool WaitForTheRead() {
        return ProcessEventsUntil([this] { return fInRead.try_acquire(); });
    }

    std::unique_ptr<TDBMainForm> fForm;
    std::atomic<int> fHeldReads = 0;
    std::atomic<bool> fLetGoInTime = false;
    std::counting_semaphore<8> fInRead{0};
    std::counting_semaphore<8> fLetGo{0};
};

TEST_F(DBMainFormPlaylistTest, AnEditIsSavedDroppedOrKeptAsTheUserAnswers) {
    TDBMainForm& form = Form();
    // The window opens on the hour it is now, with one playlist and so no tabs.
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(7));
    EXPECT_TRUE(fLevelConnection->RequestTexts().contains("GET /playlists/2026/12/20/07/0"))
        << Passed().join('\n').toStdString();
    ASSERT_EQ(form.GetPlaylistContent().size(), 1u);
    EXPECT_TRUE(form.tcSubPlaylists->isHidden());
    EXPECT_FALSE(form.PlaylistModified());

    QStringList messages;
    AddEntry("Edited");
    {
        // Cancel: the window stays on the hour, with the edit.
        TModalScript script({AnswerMessage(2, messages)});
        form.acNext->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(messages, QStringList{"Playlist has been modified. Save it?"});
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(7));
    EXPECT_EQ(Titles(Shown()), QStringList{"Edited"});
    {
        // No: on to the next hour, and the edit is gone.
        TModalScript script({AnswerMessage(1, messages)});
        fLevelConnection->ClearRequests();
        form.acNext->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(8));
    EXPECT_TRUE(Passed().filter("PUT ").isEmpty()) << Passed().join('\n').toStdString();
    form.acPrevious->trigger();
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(7));
    EXPECT_TRUE(Titles(Shown()).isEmpty());

    // An edit undone by hand still counts once it was seen.
    AddEntry("Undone");
    EXPECT_TRUE(form.PlaylistModified());
    Shown()->Delete(0);
    EXPECT_TRUE(form.PlaylistModified());
    AddEntry("Kept");
    {
        // Yes: saved, then on.
        TModalScript script({AnswerMessage(0, messages)});
        fLevelConnection->ClearRequests();
        form.acNext->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(8));
    EXPECT_EQ(Passed().filter("PUT /playlists/2026/12/20/07/0").size(), 2)
        << Passed().join('\n').toStdString();
    // The hour reached by Next is the hour the list shows: choosing it again loads nothing.
    fLevelConnection->ClearRequests();
    form.SlotControlsChanged();
    EXPECT_TRUE(Passed().filter("/playlists/").isEmpty()) << Passed().join('\n').toStdString();
    form.acPrevious->trigger();
    EXPECT_EQ(Titles(Shown()), QStringList{"Kept"});
    EXPECT_FALSE(form.PlaylistModified());
    // A save that fails does not let the window move on: the edit would be lost.
    AddEntry("Second");
    fLevelConnection->FailRequest("PUT /playlists/2026/12/20/07/0");
    {
        TModalScript script({AnswerMessage(0, messages), AnswerMessage(0, messages)});
        form.acNext->trigger();
        EXPECT_EQ(script.Done(), 2u);
    }
    EXPECT_TRUE(messages.last().contains("the database refuses")) << messages.last().toStdString();
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(7));
    EXPECT_EQ(Titles(Shown()), (QStringList{"Kept", "Second"}));
    fLevelConnection->FailRequest(QString());
}

TEST_F(DBMainFormPlaylistTest, SaveWritesEverySubPlaylistAndTheAttributes) {
    AddSubPlaylist("News", 600);
    TDBMainForm& form = Form();
    ASSERT_EQ(form.GetPlaylistContent().size(), 2u);
    ASSERT_FALSE(form.tcSubPlaylists->isHidden());
    ASSERT_EQ(form.tcSubPlaylists->count(), 2);
    EXPECT_EQ(form.tcSubPlaylists->tabText(1), "News");
    form.tcSubPlaylists->setCurrentIndex(1);
    EXPECT_EQ(form.GetSubPlaylist(), 1);
    AddEntry("Headlines");
    form.GetPlaylistAttributes()->SetValue("Presenter", "Ann");
    fLevelConnection->ClearRequests();
    form.acSave->trigger();
    const QStringList puts = Passed().filter("PUT ");
    ASSERT_EQ(puts.size(), 3) << Passed().join('\n').toStdString();
    EXPECT_TRUE(puts[0].startsWith("PUT /playlists/2026/12/20/07/0 ")) << puts[0].toStdString();
    EXPECT_TRUE(puts[1].startsWith("PUT /playlists/2026/12/20/07/1 ")) << puts[1].toStdString();
    EXPECT_TRUE(puts[1].contains("Headlines")) << puts[1].toStdString();
    EXPECT_EQ(puts[2], "PUT /playlists/2026/12/20/07/0/attributes {\"Presenter\":\"Ann\"}");
    EXPECT_FALSE(form.PlaylistModified());

    // Loaded again: the hour's sub-playlist and attributes are there; only the main
    // playlist takes the slot as its start.
    fForm.reset();
    TDBMainForm& again = Form();
    EXPECT_EQ(Titles(again.GetPlaylistContent()[1]), QStringList{"Headlines"});
    EXPECT_EQ(again.GetPlaylistContent()[0]->GetBaseTime(), Slot(7));
    EXPECT_NE(again.GetPlaylistContent()[1]->GetBaseTime(), Slot(7));
    EXPECT_EQ(again.edPlaylistAttributes->text(), "Presenter: Ann");
    EXPECT_FALSE(again.PlaylistModified());
    // Clear empties only the shown sub-playlist, unsaved.
    again.UpdateActions();
    EXPECT_FALSE(again.acClear->isEnabled()) << "the main playlist is empty";
    again.tcSubPlaylists->setCurrentIndex(1);
    again.UpdateActions();
    again.acClear->trigger();
    EXPECT_EQ(again.GetPlaylistContent()[0]->GetCount(), 0);
    EXPECT_EQ(again.GetPlaylistContent()[1]->GetCount(), 0);
    EXPECT_TRUE(again.PlaylistModified());
}

// A sub-playlist that cannot be read for the hour is left empty, not with the hour before's
// entries, and the next save does not write it: the stored hour stays as it was.
TEST_F(DBMainFormPlaylistTest, ASubPlaylistThatFailsToLoadIsNeitherShownFromTheHourBeforeNorSaved) {
    AddSubPlaylist("News", 600);
    TDBMainForm& form = Form();
    form.tcSubPlaylists->setCurrentIndex(1);
    AddEntry("Seven o'clock news");
    form.acSave->trigger();
    QStringList messages;
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.acNext->trigger();
    }
    AddEntry("Eight o'clock news");
    form.tcSubPlaylists->setCurrentIndex(0);
    AddEntry("Eight o'clock song");
    form.acSave->trigger();
    form.acPrevious->trigger();
    ASSERT_EQ(Titles(form.GetPlaylistContent()[1]), QStringList{"Seven o'clock news"});

    fLevelConnection->FailRequest("GET /playlists/2026/12/20/08/1");
    {
        TModalScript script({AnswerMessage(0, messages)});
        form.acNext->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_TRUE(messages.last().contains("the database refuses")) << messages.last().toStdString();
    fLevelConnection->FailRequest(QString());
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(8));
    EXPECT_EQ(Titles(form.GetPlaylistContent()[0]), QStringList{"Eight o'clock song"});
    EXPECT_TRUE(Titles(form.GetPlaylistContent()[1]).isEmpty()) << "not the hour before's news";
    EXPECT_TRUE(form.edPlaylistAttributes->text().isEmpty());

    fLevelConnection->ClearRequests();
    form.tcSubPlaylists->setCurrentIndex(0);
    AddEntry("Another song");
    form.acSave->trigger();
    EXPECT_EQ(Passed().filter("/attributes").size(), 0) << "the hour's attributes were not read either";
    EXPECT_EQ(Passed().filter("PUT /playlists/2026/12/20/08/1").size(), 0)
        << Passed().join('\n').toStdString();
    EXPECT_EQ(Passed().filter("PUT /playlists/2026/12/20/08/0 ").size(), 1)
        << Passed().join('\n').toStdString();
    EXPECT_EQ(Titles(fConnection->GetPlaylistEx(Slot(8), fConnection->GetStation(), 1)),
              QStringList{"Eight o'clock news"});
}

TEST_F(DBMainFormPlaylistTest, NextFromElevenAtNightLandsExactlyOnMidnightAndTheShownSlotStays) {
    SetNow(EncodeDateTime(QDate(2026, 12, 31), QTime(23, 10)));
    TDBMainForm& form = Form();
    ASSERT_EQ(form.GetPlaylistSlot(), EncodeDateTime(QDate(2026, 12, 31), QTime(23, 0)));
    fLevelConnection->ClearRequests();
    form.acNext->trigger();
    EXPECT_EQ(form.GetPlaylistSlot(), EncodeDateTime(QDate(2027, 1, 1)));
    EXPECT_TRUE(fLevelConnection->RequestTexts().contains("GET /playlists/2027/01/01/00/0"))
        << Passed().join('\n').toStdString();
    EXPECT_EQ(form.dtpPlaylistDate->date(), QDate(2027, 1, 1));
    EXPECT_EQ(form.cbPlaylistHour->currentIndex(), 0);

    // The slot already shown, chosen again while modified: no question, nothing loaded.
    AddEntry("Edited");
    QStringList messages;
    TModalScript script({AnswerMessage(2, messages)});
    fLevelConnection->ClearRequests();
    form.SlotControlsChanged();
    form.GoToSlot(false, form.GetPlaylistSlot());
    EXPECT_EQ(script.Done(), 0u);
    EXPECT_TRUE(Passed().filter("/playlists/").isEmpty()) << Passed().join('\n').toStdString();
    EXPECT_EQ(Titles(Shown()), QStringList{"Edited"});
    // Another hour from the hour list asks; Cancel leaves list and hour as they were.
    form.cbPlaylistHour->setCurrentIndex(5);
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(form.GetPlaylistSlot(), EncodeDateTime(QDate(2027, 1, 1)));
    EXPECT_EQ(form.cbPlaylistHour->currentIndex(), 0);
}

TEST_F(DBMainFormPlaylistTest, NextAndPreviousStepThroughEachHourOfTheChangeoverNightsOnce) {
    TTimeZoneScope zone("Europe/Berlin");
    // The clocks go from 02:00 to 03:00 on 29 March 2026 and back from 03:00 to 02:00 on
    // 25 October; the hours of the database are those of the wall clock.
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        fForm.reset();
        SetNow(EncodeDateTime(day, QTime(0, 25)));
        TDBMainForm& form = Form();
        QStringList forward;
        for (int hour = 0; hour <= 24; ++hour) {
            forward << FormatDateTime("yyyy-mm-dd hh:nn", form.GetPlaylistSlot());
            EXPECT_EQ(form.cbPlaylistHour->currentIndex(), hour % 24);
            form.acNext->trigger();
        }
        QStringList expected;
        for (int hour = 0; hour < 24; ++hour)
            expected << day.toString("yyyy-MM-dd ") +
                            QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
        expected << day.addDays(1).toString("yyyy-MM-dd 00:00");
        EXPECT_EQ(forward, expected);
        QStringList back;
        for (int hour = 0; hour <= 24; ++hour) {
            form.acPrevious->trigger();
            back.prepend(FormatDateTime("yyyy-mm-dd hh:nn", form.GetPlaylistSlot()));
        }
        EXPECT_EQ(back, expected);
    }
}

TEST_F(DBMainFormPlaylistTest, TheGenerateMenuOffersTheTemplatesAndNoMusicPassesNoMusicTemplate) {
    TDBMainForm& form = Form();
    form.FillGenerateMenu();
    QList<QAction*> entries = form.mnuGenerate->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0], form.acMiniScheduler);
    EXPECT_EQ(entries[4]->text(), "No templates available");
    EXPECT_FALSE(entries[4]->isEnabled());

    // An hour of one song, and two music templates of which the second is assigned.
    PostSongsTemplate();
    QStringList musicIDs;
    for (const char* name : {"Pop", "Rock"}) {
        auto music = CreateObject<TDBMusicTemplate>(fInstance);
        music->SetField("Name", QString(name));
        musicIDs << Post("/musictemplates/", music->Save(0));
    }
    auto assignment = std::make_shared<TPersistentArray>();
    // The slot is a Sunday at 7.
    assignment->AddObject()->SetNumber("Day", 7)->SetNumber("Hour", 7)->SetString("Template", musicIDs[1]);
    fConnection->ProcessRequest("PUT", "/musictemplateassignments/0", assignment, nullptr, nullptr);

    fLevelConnection->ClearRequests();
    form.FillGenerateMenu();
    entries = form.mnuGenerate->actions();
    ASSERT_EQ(entries.size(), 5);
    QMenu* songs = entries[4]->menu<QMenu*>();
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(entries[4]->text(), "Songs");
    EXPECT_FALSE(entries[4]->font().bold()) << "no hour template is assigned";
    const QList<QAction*> music = songs->actions();
    ASSERT_EQ(music.size(), 4);
    EXPECT_EQ(music[0]->text(), "No music");
    EXPECT_TRUE(music[1]->isSeparator());
    EXPECT_EQ(music[2]->text(), "Pop");
    EXPECT_EQ(music[3]->text(), "Rock");
    EXPECT_FALSE(music[0]->font().bold());
    EXPECT_FALSE(music[2]->font().bold());
    EXPECT_TRUE(music[3]->font().bold());
    const QStringList assignmentRequests = Passed().filter("templateassignments/0 [");
    ASSERT_EQ(assignmentRequests.size(), 2) << Passed().join('\n').toStdString();
    EXPECT_TRUE(assignmentRequests[0].contains("day=7&hour=7")) << assignmentRequests[0].toStdString();

    // Any message of the generation is answered "No" where it asks, else with its only button.
    QStringList messages;
    const auto answer = [&messages](QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        messages << message->Message->text();
        message->GetButtons().at(message->GetButtons().size() > 1 ? 1 : 0)->click();
    };
    TModalScript script(std::vector<TModalScript::TStep>(8, answer));
    // No music: the song position has no music template to pick from.
    fLevelConnection->ClearRequests();
    music[0]->trigger();
    ASSERT_TRUE(Generated());
    EXPECT_TRUE(Passed().filter(QRegularExpression("GET /musictemplates/\\d")).isEmpty())
        << Passed().join('\n').toStdString();
    ASSERT_EQ(Shown()->GetCount(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<IErrorPlaylistItem>(Shown()->GetItem(0)), nullptr);
    EXPECT_EQ(Shown()->GetItem(0)->GetTitle(), "No music template was specified");
    EXPECT_EQ(Shown()->GetBaseTime(), Slot(7));
    EXPECT_TRUE(Passed().filter("PUT ").isEmpty()) << "the generated hour is not saved";
    // A music template chosen is the one the generator reads; the unsaved hour is asked about.
    const qsizetype before = messages.size();
    music[3]->trigger();
    ASSERT_TRUE(Generated());
    ASSERT_GT(messages.size(), before);
    EXPECT_EQ(messages[before], "Playlist has been modified. Save it?");
    EXPECT_EQ(Passed().filter("GET /musictemplates/" + musicIDs[1]).size(), 1)
        << Passed().join('\n').toStdString();
}

TEST_F(DBMainFormPlaylistTest, AGeneratedHourArrivesWhileTheWindowStaysUsableAndOneRunsAtATime) {
    const QString songs = PostSongsTemplate();
    TDBMainForm& form = Form();
    HoldTemplateReads(songs);
    QAction* noMusic = NoMusicEntry();
    ASSERT_NE(noMusic, nullptr);
    noMusic->trigger();
    ASSERT_TRUE(WaitForTheRead());
    EXPECT_TRUE(form.IsGenerating());
    EXPECT_EQ(Shown()->GetCount(), 0) << "the hour shown stays until the answer arrives";
    // The menu shown again offers no template, and a request that comes anyway is refused.
    ASSERT_NE(NoMusicEntry(), nullptr);
    EXPECT_FALSE(form.mnuGenerate->actions().at(4)->isEnabled());
    form.GeneratePlaylistFromMenu(0, -1);
    fLetGo.release();
    ASSERT_TRUE(Generated());
    ASSERT_EQ(Shown()->GetCount(), 1);
    EXPECT_EQ(Shown()->GetItem(0)->GetTitle(), "No music template was specified");
    EXPECT_EQ(Shown()->GetBaseTime(), Slot(7));
    EXPECT_EQ(fHeldReads, 1) << "the second request was refused";
    EXPECT_TRUE(NoMusicEntry()->isEnabled());

    // An error of the generation reaches the operator as a message; the hour shown stays.
    fLevelConnection->OnRequest = nullptr;
    fLevelConnection->FailRequest("GET /hourtemplates/" + songs);
    Shown()->Clear();
    QStringList messages;
    TModalScript script({AnswerMessage(0, messages)});
    NoMusicEntry()->trigger();
    ASSERT_TRUE(Generated());
    ASSERT_TRUE(ProcessEventsUntil([&] { return script.Done() == 1; }));
    EXPECT_EQ(messages, QStringList{"the database refuses"});
    EXPECT_EQ(Shown()->GetCount(), 0);
}

// The hour's lists are the same for every hour: an answer that arrives after the window
// moved on would land on the hour shown then.
TEST_F(DBMainFormPlaylistTest, AGeneratedHourDoesNotLandOnAnHourShownAfterItWasAskedFor) {
    const QString songs = PostSongsTemplate();
    const struct {
        const char* Name;
        std::function<void(TDBMainForm&)> Move;
        TDateTime Shown;
    } cases[] = {
        {"the next hour", [](TDBMainForm& iForm) { iForm.acNext->trigger(); }, Slot(8)},
        {"the same hour read again", [this](TDBMainForm& iForm) { iForm.GoToSlot(true, Slot(7)); }, Slot(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fForm.reset();
        TDBMainForm& form = Form();
        HoldTemplateReads(songs);
        NoMusicEntry()->trigger();
        ASSERT_TRUE(WaitForTheRead());
        c.Move(form);
        EXPECT_EQ(form.GetPlaylistSlot(), c.Shown);
        EXPECT_FALSE(form.IsGenerating());
        // The next generation's read comes once the first's answer has been posted: the
        // event loop has it then.
        NoMusicEntry()->trigger();
        fLetGo.release();
        ASSERT_TRUE(WaitForTheRead());
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown()->GetCount(), 0);
        fLetGo.release();
        ASSERT_TRUE(Generated());
        ASSERT_EQ(Shown()->GetCount(), 1) << "the generation asked for on the hour shown lands";
        EXPECT_EQ(Shown()->GetBaseTime(), c.Shown);
    }
}

TEST_F(DBMainFormPlaylistTest, AWindowDestroyedDuringAGenerationWaitsForItAndDropsItsAnswer) {
    const QString songs = PostSongsTemplate();
    TDBMainForm& form = Form();
    HoldTemplateReads(songs);
    NoMusicEntry()->trigger();
    ASSERT_TRUE(WaitForTheRead());
    // The read goes on only once the window's end has begun: the end lets go of the answers'
    // receiver (the window's newest) first.
    const auto receivers = form.findChildren<TQueuedCallReceiver*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(receivers.isEmpty());
    QObject::connect(receivers.back(), &QObject::destroyed, [this] { fLetGo.release(); });
    fForm.reset();
    EXPECT_TRUE(fLetGoInTime);
    // Whatever was posted for the window goes with it.
    QCoreApplication::processEvents();
}

// Go To... opens the calendar on the hour shown; its choice is loaded, and a cancel reads
// the hour shown again (the calendar may have deleted it).
TEST_F(DBMainFormPlaylistTest, GoToLoadsTheHourChosenInTheCalendar) {
    TDBMainForm& form = Form();
    QDateTime opened;
    {
        TModalScript script({[&](QWidget* iDialog) {
            auto* calendar = dynamic_cast<TDBSelectPlaylistForm*>(iDialog);
            ASSERT_NE(calendar, nullptr);
            opened = calendar->GetSelectedSlot();
            // Monday of the week shown, 09:00.
            calendar->vstGrid->setCurrentCell(9, 1);
            QMetaObject::invokeMethod(calendar, "accept");
        }});
        form.acGoTo->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(QDateTimeToDateTime(opened), Slot(7));
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(9, -6));
    fLevelConnection->ClearRequests();
    {
        TModalScript script({[](QWidget* iDialog) { QMetaObject::invokeMethod(iDialog, "reject"); }});
        form.acGoTo->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(form.GetPlaylistSlot(), Slot(9, -6));
    EXPECT_TRUE(Passed().contains("GET /playlists/2026/12/14/09/0")) << Passed().join('\n').toStdString();
}

} // namespace
