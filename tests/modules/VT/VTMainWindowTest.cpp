// The playout's own window on the program's module list, as a new user meets voice tracking:
// two songs in the playlist, the first selected, the "VT" button, a take recorded from the
// JACK capture ports with the recorder's buttons, SAVE, and the playlist played in automation
// across both new transitions.

#include "modules/VT/VTFixture.h"

#include "Classes/Interfaces/Playout/AutomationControlInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Routines/SystemRoutines.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <QElapsedTimer>

#include <map>
#include <set>

namespace {

using VTMainWindowTest = VTFixture;

// The titles of the items that the playlist's players play or fade right now.
std::set<QString> Sounding(const IPlaybackControlPtr& iControl) {
    std::set<QString> titles;
    for (int i = 0; i < iControl->GetPlayerCount(); ++i) {
        const IPlayerControlPtr player = iControl->GetPlayer(i);
        const TPlayerState state = player->GetState();
        if ((state == TPlayerState::psPlaying || state == TPlayerState::psFading) && player->GetItem())
            titles.insert(player->GetItem()->GetTitle());
    }
    return titles;
}

void Click(QWidget* iWindow, const char* iName) {
    auto* button = iWindow->findChild<QPushButton*>(QString::fromLatin1(iName));
    ASSERT_NE(button, nullptr) << iName;
    ASSERT_TRUE(button->isEnabled()) << iName;
    button->click();
}

TEST_F(VTMainWindowTest, AVoiceTrackRecordedBetweenTwoItemsPlaysAcrossBothTransitions) {
    std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
    window->resize(1280, 800);
    window->show();
    const IPlaybackControlPtr control = window->GetEngine()->GetPlaybackControl(0);
    const auto playlist = std::dynamic_pointer_cast<IPlaylist>(control);
    ASSERT_NE(playlist, nullptr);
    playlist->Add(fA);
    playlist->Add(fB);
    TPlaybackTreeView& view = *window->GetPlaybackForm(0)->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().rowCount() == 2; }));
    window->activateWindow();
    view.setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->GetFocusedPlaylistView() == &view; }));
    view.selectionModel()->select(view.GetTreeModel().IndexOf(view.NodeOfItem(fA)),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QToolButton* vt = window->FindToolButton("tbVoiceTracking");
    ASSERT_NE(vt, nullptr);
    QAction* action = window->FindAction("acVoiceTracking");
    ASSERT_TRUE(action->isVisible());
    ASSERT_TRUE(action->isEnabled()) << "a playlist view has the focus";
    EXPECT_EQ(vt->defaultAction(), action);
    StepShot(window.get(), "vt-1-playout");

    // The presenter's take: the recording starts A's last seconds, A is stopped, the talk
    // goes on, B is started, and the recording stops; then SAVE.
    TModalScript script({[&](QWidget* iWindow) {
        Step(iWindow, [&] {
            auto* recorder = dynamic_cast<TVTRecorderForm*>(iWindow);
            ASSERT_NE(recorder, nullptr);
            ASSERT_TRUE(recorder->IsRecordDeviceAcquired());
            StepShot(iWindow, "vt-2-recorder");
            Click(iWindow, "btnRecordStart");
            ASSERT_TRUE(PlayOn(*recorder, TVTSlot::slotA, 0.5));
            Click(iWindow, "btnStopA");
            ASSERT_TRUE(ProcessEventsUntil([&] {
                return recorder->PeakBuffer().Peaks().size() > 0 &&
                       double(GetTickCount64Fallback() - recorder->RecordStartTime()) > 1000;
            }));
            Click(iWindow, "btnStartB");
            ASSERT_TRUE(PlayOn(*recorder, TVTSlot::slotB, 0.3));
            Click(iWindow, "btnRecordStop");
            StepShot(iWindow, "vt-3-take");
            recorder->TitleEdit()->setText("Link");
            Click(iWindow, "btnSave");
        });
    }});
    vt->click();
    ASSERT_EQ(script.Done(), 1u);
    ASSERT_EQ(playlist->GetCount(), 3);
    const IPlaylistItemPtr voice = playlist->GetItem(1);
    EXPECT_EQ(voice->GetTitle(), "Link");
    EXPECT_EQ(voice->GetItemType(), TPlaylistItemType::pitVoice);
    EXPECT_TRUE(QFile::exists(voice->AsFile()->GetFilename()));
    EXPECT_EQ(playlist->GetItem(2), fB);
    const double aStartNext = fA->GetCuePosition(TCuePositionType::ptStartNext);
    const double aCueOut = fA->GetCuePosition(TCuePositionType::ptCueOut);
    EXPECT_GT(aCueOut, aStartNext + 0.4) << "A ends where it was stopped, after the voice began";
    EXPECT_GT(voice->GetCuePosition(TCuePositionType::ptStartNext), 0.9) << "B follows where it was started";
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().rowCount() == 3; }));
    StepShot(window.get(), "vt-4-playlist");

    // Automation from the control bar, as the operator starts it: A, then the voice over A's
    // end, then B over the voice's end.
    TPlaybackForm& playbackForm = *window->GetPlaybackForm(0);
    playbackForm.GetButton(TControlBarButton::cbbAuto)->click();
    const auto automation = std::dynamic_pointer_cast<IAutomationControl>(control);
    ASSERT_NE(automation, nullptr);
    playbackForm.GetButton(TControlBarButton::cbbPlay)->click();
    // When each item began to sound: the voice at A's start-next, before A's cue-out (where
    // A's sound then ends, on its own), and B at the voice's start-next.
    std::map<QString, double> began;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            for (const QString& title : Sounding(control))
                began.try_emplace(title, double(clock.elapsed()) / 1000);
            return began.count("Second") > 0;
        },
        30000));
    ASSERT_EQ(began.size(), 3u);
    const double voiceStartNext = voice->GetCuePosition(TCuePositionType::ptStartNext);
    EXPECT_NEAR(began["Link"] - began["First"], aStartNext, 0.25) << "the voice comes in over A's end";
    EXPECT_NEAR(began["Second"] - began["Link"], voiceStartNext, 0.25) << "B comes in over the voice's end";
    StepShot(window.get(), "vt-5-playing");
    automation->AutomationStop();
    window.reset();
}

} // namespace
