// The playout's own window on the program's module list: what its Insert menu offers, and
// the database window it opens beside itself for a database of its list.

#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "DB/Access/DBConnectionLite.h"
#include "GUI/Browsers/DatabaseBrowserFixtures.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test starts with an initialized instance on its own temporary root folder whose database
// list holds one connected database, captioned "Music". The fixture keeps its own pointer to that
// connection, so tests can look up its window and switch it off directly.
class MainWindowDatabasesProgramTest : public ::testing::Test {
protected:
    QTemporaryDir fRoot;
    std::shared_ptr<TBassAudioModule> fAudio;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<TDBConnectionLite> fConnection;

    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        // The settings file is in place before the instance is created on this root, so the
        // instance finds it from its first access on.
        WriteFile(fRoot.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
        const QString storage = fRoot.path() + "/storage";
        ASSERT_TRUE(QDir().mkpath(storage));
        const QString filename = fRoot.path() + "/music.kxdb";
        // NewLiteDatabase creates the file and returns its ID; the connection below gets the same
        // ID, so the two match.
        const QString databaseID = NewLiteDatabase(filename, storage);
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(fAudio));
        fInstance->Initialize();
        fConnection = CreateObject<TDBConnectionLite>(fInstance);
        fConnection->SetFilename(filename);
        fConnection->SetDatabaseID(databaseID);
        fConnection->SetCustomCaption("Music");
        fInstance->GetDatabases()->Add(fConnection);
        // Connecting comes last, once file name, ID and caption are set and the connection is in
        // the list. The synchronous call means a test body can count on the database without
        // waiting for it.
        fConnection->SetActiveSync();
    }
    void TearDown() override {
        // gtest calls TearDown even when an ASSERT ended SetUp early, so both the connection and
        // the instance may still be null here.
        if (fConnection)
            fConnection->SetActive(false);
        fConnection.reset();
        if (!fInstance)
            return;
        // The fixture's own reference went above; clearing the list drops the one it holds. Both
        // lists are emptied while the instance is still running, before EndProgram takes it down.
        fInstance->GetDatabases()->Clear();
        fInstance->GetRecycleBin()->Clear();
        fAudio.reset();
        EndProgram(fInstance);
    }
    // Separators become "-", so one list comparison checks the captions, their order and the
    // grouping.
    static QStringList Texts(QMenu* iMenu) {
        QStringList texts;
        for (QAction* action : iMenu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Searches all widgets of the application by object name instead of asking the main window, so
    // a second window would be counted even if FindDBMainForm returned only one. Hidden windows
    // count too.
    static std::vector<QMainWindow*> DatabaseWindows() {
        std::vector<QMainWindow*> windows;
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QLatin1String("DBMainForm"))
                windows.push_back(qobject_cast<QMainWindow*>(widget));
        return windows;
    }
};

TEST_F(MainWindowDatabasesProgramTest, TheDatabaseButtonOpensOneWindowPerDatabaseAndItGoesWithTheDatabase) {
    std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
    window->resize(1280, 800);
    window->show();
    QAction* database = window->FindAction("acDatabase");
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->isVisible());
    ASSERT_EQ(window->GetActiveDatabases().size(), 1u);
    QToolButton* button = window->FindToolButton("tbDatabase");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->menu(), nullptr) << "one database: a plain button";

    database->trigger();
    // The lookup goes by connection, and the result is used further down to prove that this very
    // window is destroyed.
    QWidget* opened = window->FindDBMainForm(fConnection);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(ProcessEventsUntil([&] { return opened->isVisible(); }));
    EXPECT_TRUE(opened->windowTitle().contains("Music")) << opened->windowTitle().toStdString();
    StepShot(window.get(), "1-playout-with-database-button");
    StepShot(opened, "2-database-window");
    database->trigger();
    EXPECT_EQ(DatabaseWindows().size(), 1u) << "the open window is brought forward, not made again";

    // A second database that is not connected: the button gets its menu, and its window is
    // refused with the reason.
    auto other = CreateObject<TDBConnectionLite>(fInstance);
    // In a folder that does not exist: it can never connect.
    other->SetFilename(fRoot.path() + "/missing/other.kxdb");
    other->SetCustomCaption("Other");
    fInstance->GetDatabases()->Add(other);
    // The main window learns of the new list entry through the event loop, so the count is polled.
    // It becomes 2 although the second database never connects: "active" here does not mean
    // connected.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->GetActiveDatabases().size() == 2; }));
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(Texts(button->menu()), QStringList({"Music", "Other"}));
    QString refusal;
    {
        // The script has to exist before the trigger, because the trigger returns only after the
        // modal dialog has closed; the step runs while it is open.
        TModalScript answers({[&](QWidget* iDialog) {
            // The message may sit in any of the dialog's labels, so all their texts are joined and
            // searched afterwards.
            for (QLabel* label : iDialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    refusal += label->text();
            // The step gets a plain QWidget, which has no reject(); calling the slot by name
            // avoids a cast to the dialog's type.
            QMetaObject::invokeMethod(iDialog, "reject");
        }});
        button->menu()->actions().at(1)->trigger();
    }
    EXPECT_TRUE(refusal.contains("The database is not connected.")) << refusal.toStdString();
    EXPECT_EQ(window->FindDBMainForm(other), nullptr);

    // A database switched off takes its window with it.
    QPointer<QWidget> guard(opened);
    // The QPointer turns null when the window is destroyed, while the raw pointer "opened" would
    // dangle. A window that was merely hidden would leave the guard set and fail the test.
    fConnection->SetEnabled(false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->GetActiveDatabases().size() == 1; }));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(DatabaseWindows().empty());
    // The main window goes before the second database is removed, so it no longer has to follow
    // that change of the list.
    window.reset();
    fInstance->GetDatabases()->Remove(other);
}

TEST_F(MainWindowDatabasesProgramTest, TheInsertMenuOffersTheFileEntriesAndEveryInsertableClass) {
    std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
    window->show();
    QMenu* insert = window->FindToolButton("tbInsert")->menu();
    ASSERT_NE(insert, nullptr);
    const QStringList texts = Texts(insert);
    // Five fixed entries, the separator among them, plus at least one class entry after it make
    // six.
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 5), QStringList({"File(s)...", "File on HTTP/FTP server...", "Playlist...",
                                            "Files as Container...", "-"}));
    EXPECT_TRUE(texts.contains("Stream")) << texts.join(", ").toStdString();
    EXPECT_TRUE(window->FindAction("acInsertContainer")->isVisible()) << "the program has the advanced core";

    // A new stream asks for its address, then its dialog; OK puts it into the playlist.
    TPlaybackTreeView& view = *window->GetPlaybackForm(0)->GetTreeView();
    window->activateWindow();
    view.setFocus();
    // The menu acts on the playlist view that has the focus, and the focus change arrives through
    // events, so the test waits for it before triggering.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->GetFocusedPlaylistView() == &view; }));
    // The entry is found by its caption, since its position among the classes after the separator
    // is not fixed here.
    QAction* stream = nullptr;
    for (QAction* action : insert->actions())
        if (action->text() == QLatin1String("Stream"))
            stream = action;
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isEnabled());
    bool edited = false;
    {
        // The two steps answer the two dialogs in the order they open: first the address question,
        // then the item editor. An ASSERT in a step leaves only that step, not the test.
        TModalScript answers({[](QWidget* iDialog) {
                                  auto* question = qobject_cast<QInputDialog*>(iDialog);
                                  ASSERT_NE(question, nullptr);
                                  EXPECT_EQ(question->labelText(), QStringLiteral("Enter URL"));
                                  question->setTextValue("http://127.0.0.1:9/live");
                                  question->accept();
                              },
                              [&](QWidget* iDialog) {
                                  // Stays false if the second dialog is of another type or never
                                  // opens, which the check after the block reports.
                                  edited = dynamic_cast<TEditPlaylistItemForm*>(iDialog) != nullptr;
                                  QMetaObject::invokeMethod(iDialog, "accept");
                              }});
        stream->trigger();
    }
    EXPECT_TRUE(edited);
    const IActivePlaylistPtr playlist = view.GetPlaylist();
    ASSERT_EQ(playlist->GetCount(), 1);
    const auto item = std::dynamic_pointer_cast<IStreamPlaylistItem>(playlist->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetURL(), QStringLiteral("http://127.0.0.1:9/live"));

    // Cancelling the address inserts nothing.
    {
        // One step is enough here: after the rejected question no editor is expected. The count
        // then stays at the 1 from the first insertion.
        TModalScript answers({[](QWidget* iDialog) { QMetaObject::invokeMethod(iDialog, "reject"); }});
        stream->trigger();
    }
    EXPECT_EQ(playlist->GetCount(), 1);
}

} // namespace
