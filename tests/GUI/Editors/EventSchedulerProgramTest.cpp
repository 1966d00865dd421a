// The event scheduler as the program offers it: its own module list gives each playlist of
// the on-air window a live event list, and the playlist's event box opens the scheduler on it.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Editors/EventListView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "Playlist/Actions/EventList.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each pass checks identity, not equal content: the scheduler must show the same list object that
// the playback control holds.
TEST(EventSchedulerProgramTest, EachPlaylistsEventBoxOpensTheSchedulerOnItsLiveEventList) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    {
        // The window lives in its own scope so that it is destroyed before the instance is
        // finalized and its end awaited below.
        const std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->resize(1280, 800);
        window->show();
        // Without this check a window with no playlists would skip the loop and pass.
        ASSERT_GT(window->PlaybackFormCount(), 0);
        for (int i = 0; i < window->PlaybackFormCount(); ++i) {
            SCOPED_TRACE(i);
            TPlaybackForm* playlist = window->GetPlaybackForm(i);
            const IEventListPtr live = playlist->GetPlaybackControl()->GetEventList();
            ASSERT_NE(live, nullptr);
            EXPECT_TRUE(playlist->GetButton(TControlBarButton::cbbEvent)->isVisibleTo(playlist));
            IEventListPtr shown;
            int defaultPlaylist = -1;
            // The script must exist before the click, because the dialog is modal and ButtonClick
            // returns only once it has closed. The step therefore copies out what it needs and
            // rejects the form, and the checks follow outside.
            TModalScript scheduler({[&](QWidget* iWindow) {
                auto* form = dynamic_cast<TEditEventListForm*>(iWindow);
                ASSERT_NE(form, nullptr);
                shown = form->GetListView()->GetEventList();
                defaultPlaylist = form->GetDefaultPlaylist();
                form->reject();
            }});
            playlist->ButtonClick(TControlBarButton::cbbEvent);
            EXPECT_EQ(scheduler.Done(), 1u);
            EXPECT_EQ(shown, live);
            EXPECT_EQ(defaultPlaylist, i);
        }
    }
    instance->Finalize();
    // The end object is fetched while the instance pointer is still valid. Once that pointer is
    // dropped, the bounded wait fails if another owner keeps the instance alive.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
