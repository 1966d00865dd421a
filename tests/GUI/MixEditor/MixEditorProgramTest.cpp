// The mix editor as the program offers it: its module is in the program's own module list, a
// playlist view of the on-air window opens it on the focused item and the next one, and its
// commands reach it through the remote controller.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MixEditorProgramTest, APlaylistViewOpensTheMixEditorOnTheFocusedTransition) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    instance->GetRemoteController()->SetActive(true);
    EXPECT_NE(FindModule<IMixEditorModule>(instance), nullptr);
    {
        const std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->resize(1280, 800);
        window->show();
        TPlaybackTreeView* view = window->GetPlaybackForm(0)->GetTreeView();
        const IActivePlaylistPtr playlist = view->GetPlaylist();
        for (const char* name : {"A", "B", "C"}) {
            const QString path = root.filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
            WriteFile(path, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(path);
            item->SetTitle(QString::fromLatin1(name));
            item->SetDuration(1);
            playlist->Add(item);
        }
        ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 3; }));
        view->setCurrentIndex(view->model()->index(1, 0));
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("PLAYLIST 1 MIXEDITOR NEXT"));
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window->GetMixEditor() && window->GetMixEditor()->isVisible(); }));
        TMixEditorForm* editor = window->GetMixEditor();
        ASSERT_NE(editor->GetPlaylist(), nullptr);
        ASSERT_EQ(editor->GetPlaylist()->GetCount(), 2);
        // The window edits the playlist's own items.
        EXPECT_EQ(editor->GetPlaylist()->GetItem(0), playlist->GetItem(1));
        EXPECT_EQ(editor->GetPlaylist()->GetItem(1), playlist->GetItem(2));

        const double before = editor->WaveformEditor()->GetResolution();
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("MIXEDITOR ZOOM IN"));
        ASSERT_TRUE(ProcessEventsUntil([&] { return editor->WaveformEditor()->GetResolution() != before; }));
        EXPECT_DOUBLE_EQ(editor->WaveformEditor()->GetResolution(), before * 2);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return end->Wait(std::chrono::milliseconds(20));
    })) << "something still holds the instance";
}

} // namespace
