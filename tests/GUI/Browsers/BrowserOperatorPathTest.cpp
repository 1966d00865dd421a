// The way of an operator on a fresh root folder, through the program's own module list and
// the on-air window it shows: a folder of three MP3s in the folder browser, one row dragged
// into the playlist, one inserted from the browser and one through the toolbar's Insert, the
// playlist saved as a file, the program started again and the file opened.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "GUI/Forms/ProgressForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

struct TStartedProgram {
    std::shared_ptr<TOndalisInstance> Instance;
    std::unique_ptr<TAutoMainForm> Window;

    explicit TStartedProgram(const QString& iRoot) {
        Instance =
            CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
        Instance->Initialize();
        Instance->GetRemoteController()->SetActive(true);
        Window.reset(CreateInstanceForm<TAutoMainForm>(nullptr, Instance));
        Window->resize(1280, 800);
        Window->show();
    }
    // Ends as the program does: the instance's last reference may go on one of its own
    // threads, whose end must be over before the test program exits.
    ~TStartedProgram() {
        Window.reset();
        // The progress windows of the loads and saves go with the GUI's deferred deletion, as
        // in the program's own event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Instance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = Instance->GetEnd();
        Instance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    IActivePlaylistPtr Playlist() const { return Window->GetPlaybackForm(0)->GetTreeView()->GetPlaylist(); }
    QStringList Rows() const {
        QStringList rows;
        const IActivePlaylistPtr playlist = Playlist();
        for (int i = 0; i < playlist->GetCount(); ++i) {
            const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(playlist->GetItem(i));
            rows << (file ? QFileInfo(file->GetFilename()).fileName() : QStringLiteral("?"));
        }
        return rows;
    }
    QAction* MenuItem(QMenu* iMenu, const QString& iText) const {
        for (QAction* action : iMenu->actions())
            if (action->text() == iText)
                return action;
        return nullptr;
    }
};

// The file dialog answered with iPath, as the operator would pick it.
TModalScript::TStep ChooseInDialog(const QString& iPath) {
    return [iPath](QWidget* iDialog) {
        auto* dialog = qobject_cast<QFileDialog*>(iDialog);
        ASSERT_NE(dialog, nullptr);
        if (dialog->fileMode() == QFileDialog::Directory)
            dialog->setDirectory(iPath);
        else
            dialog->selectFile(iPath);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

void Drop(QWidget* iTarget, const QMimeData& iData) {
    const QPointF point(10, 5);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(iTarget, &enter);
    QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(iTarget, &move);
    QDropEvent drop(point, Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(iTarget, &drop);
}

// With ONDALIS_STEP_SHOTS set to a folder, each step of the way is saved there as a picture
// of the window, to be looked at as the operator would see it.
void StepShot(const TStartedProgram& iProgram, const char* iStep) {
    const QString folder = qEnvironmentVariable("ONDALIS_STEP_SHOTS");
    if (folder.isEmpty())
        return;
    // The view shows the playlist's rows once it has taken its change messages.
    const QAbstractItemModel* rows = iProgram.Window->GetPlaybackForm(0)->GetTreeView()->model();
    EXPECT_TRUE(ProcessEventsUntil([&] { return rows->rowCount() == iProgram.Rows().size(); }));
    QDir().mkpath(folder);
    EXPECT_TRUE(iProgram.Window->grab().save(
        QDir(folder).filePath(QLatin1String(iStep) + QStringLiteral(".png")), "PNG"));
}

// Counts the looks at the screen, while it watches, that found a progress window shown.
class TProgressWatch {
public:
    TProgressWatch() {
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (ProgressShown())
                ++fSeen;
        });
        fTimer.start();
    }
    int Seen() const { return fSeen; }
    static bool ProgressShown() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<TProgressForm*>(window) && window->isVisible())
                return true;
        return false;
    }

private:
    QTimer fTimer;
    int fSeen = 0;
};

TEST(BrowserOperatorPathTest, FilesFoundInTheFolderBrowserGoIntoThePlaylistAndComeBackFromItsFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    const QString music = root.path() + "/music";
    ASSERT_TRUE(QDir(root.path()).mkpath("music"));
    const QStringList names{"1 Morning.mp3", "2 News.mp3", "3 Jingle.mp3"};
    const QString wav = root.path() + "/tone.wav";
    WriteFile(wav, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
    for (const QString& name : names)
        ASSERT_TRUE(Encode(wav, music + "/" + name, {"-c:a", "libmp3lame", "-b:a", "64k"}));
    const QString saved = root.path() + "/show.kxp";
    const QStringList expected{names[2], names[0], names[1]};
    {
        TStartedProgram program(root.path() + "/");
        TBaseBrowserHostForm* host = program.Window->GetBrowserForm();
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(host->isVisible());
        // The operator adds a folder through the Add menu.
        const int before = host->GetCount();
        {
            TModalScript answers({ChooseInDialog(music)});
            program.MenuItem(host->GetAddMenu(), "Folder")->trigger();
        }
        ASSERT_EQ(host->GetCount(), before + 1);
        auto* browser = dynamic_cast<TDirectoryBrowserForm*>(host->GetBrowser(before));
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] { return browser->IsLoaded(); }));
        auto* list = static_cast<QTreeView*>(browser->GetVirtualTree());
        ASSERT_EQ(list->model()->rowCount({}), 3);
        // The durations come as the reader determines them.
        EXPECT_TRUE(ProcessEventsUntil([&] { return browser->DurationText(2) == "00:01"; }));
        StepShot(program, "1-folder-added");

        // Row 1 dragged onto the playlist, row 2 by a double click in the browser.
        list->setCurrentIndex(list->model()->index(0, 0));
        const std::unique_ptr<QMimeData> dragged = browser->CreateDragData();
        ASSERT_NE(dragged, nullptr);
        TPlaybackTreeView* view = program.Window->GetPlaybackForm(0)->GetTreeView();
        Drop(view->viewport(), *dragged);
        ASSERT_TRUE(ProcessEventsUntil([&] { return program.Rows().size() == 1; }));
        StepShot(program, "2-row-dragged");
        list->setCurrentIndex(list->model()->index(1, 0));
        // The view takes a double click as the second press on the row it was pressed on.
        const QPoint row2 = list->visualRect(list->currentIndex()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2);
        ASSERT_TRUE(ProcessEventsUntil([&] { return program.Rows().size() == 2; }));
        StepShot(program, "3-row-double-clicked");
        // Row 3 through the toolbar's Insert, with the playlist in focus.
        program.Window->activateWindow();
        view->setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return view->hasFocus(); }));
        QToolButton* insert = program.Window->FindToolButton("tbInsert");
        ASSERT_NE(insert, nullptr);
        ASSERT_TRUE(insert->isEnabled());
        {
            // The file is read in a progress window that goes when it is done.
            TProgressWatch progress;
            TModalScript answers({ChooseInDialog(music + "/" + names[2])});
            insert->defaultAction()->trigger();
            EXPECT_GT(progress.Seen(), 0);
            EXPECT_FALSE(TProgressWatch::ProgressShown());
        }
        ASSERT_TRUE(ProcessEventsUntil([&] { return program.Rows().size() == 3; }));
        // The toolbar's Insert goes before the playlist's focused row, the first.
        EXPECT_EQ(program.Rows(), expected);
        StepShot(program, "4-file-inserted");

        TProgressWatch progress;
        TModalScript answers({ChooseInDialog(saved)});
        program.MenuItem(program.Window->GetSaveMenu(), "Save playlist...")->trigger();
        ASSERT_TRUE(QFileInfo::exists(saved));
        EXPECT_GT(progress.Seen(), 0);
        EXPECT_FALSE(TProgressWatch::ProgressShown());
    }
    // Started again, the playlist file brings the same rows back.
    TStartedProgram program(root.path() + "/");
    ASSERT_TRUE(program.Rows().isEmpty());
    TProgressWatch progress;
    TModalScript answers({ChooseInDialog(saved)});
    program.MenuItem(program.Window->GetOpenMenu(), "Open playlist...")->trigger();
    EXPECT_GT(progress.Seen(), 0);
    EXPECT_FALSE(TProgressWatch::ProgressShown());
    ASSERT_TRUE(ProcessEventsUntil([&] { return program.Rows().size() == 3; }));
    EXPECT_EQ(program.Rows(), expected);
    StepShot(program, "5-reopened");
}

} // namespace
