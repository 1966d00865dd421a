// A new station's first day in the windows, on the program's own module list and a fresh root
// folder: the local database is made in its dialog, a folder of MP3, Ogg, FLAC and WAV files is
// imported into it at the first try, searched in the database window, and an hour generated
// from a new template that fills from the folder "Unsorted"; a play log file and
// an HTTP GET log are added on the settings page "Logging" and set up in their dialogs.

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"
#include "DB/GUI/Templates/DBAdminTemplatesForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "DB/Schema/DBMaintenance.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"
#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"
#include "Playlist/Model/Playlist.h"

#include "Classes/FileData/LoopbackHTTPServer.h"
#include "Classes/LogFixtures.h"
#include "GUI/GUITestSupport.h"
#include "Platform/Sound/SoundFixtures.h"
#include "ProgramRun.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FirstDayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fTemp.isValid());
        fRoot = fTemp.filePath(QStringLiteral("root"));
        ASSERT_TRUE(QDir().mkpath(fRoot));
    }
    // The program's instance on the root folder, for the steps that need no playout window.
    void Start() {
        fInstance =
            CreateInstanceData<TOndalisInstance>(fRoot, QString(), QString(), QString(), ProgramModules());
        fInstance->Initialize();
    }
    void TearDown() override {
        if (!fInstance)
            return;
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(ProcessEventsUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return end->Wait(std::chrono::milliseconds(20));
        })) << "something still holds the instance";
    }
    // What a step shows, for the one who looks at the day (ONDALIS_WALK_SHOTS names a folder).
    static void Shot(QWidget& iWindow, const QString& iName) {
        const QString folder = qEnvironmentVariable("ONDALIS_WALK_SHOTS");
        if (!folder.isEmpty())
            iWindow.grab().save(QDir(folder).filePath(iName + QStringLiteral(".png")));
    }
    // Four minutes of a signal as WAV (8 kHz mono: a small file), and the same encoded as MP3,
    // Ogg and FLAC: four songs that fill an hour when repeated.
    QStringList MakeMusic() {
        const QString folder = fTemp.filePath(QStringLiteral("music"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString wav = folder + QStringLiteral("/Delta - Four.wav");
        WriteFile(wav, WavBytes(TestSignal(8000 * 240, 1, 8000), 1, 8000));
        const QStringList files{folder + QStringLiteral("/Alpha - One.mp3"),
                                folder + QStringLiteral("/Bravo - Two.ogg"),
                                folder + QStringLiteral("/Charlie - Three.flac"), wav};
        EXPECT_TRUE(Encode(wav, files[0], {"-c:a", "libmp3lame", "-b:a", "16k"}));
        EXPECT_TRUE(Encode(wav, files[1], {"-c:a", "libvorbis"}));
        EXPECT_TRUE(Encode(wav, files[2], {"-c:a", "flac"}));
        return files;
    }
    static TDBImportFilesForm* ShownImportWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TDBImportFilesForm*>(window); form && form->isVisible())
                return form;
        return nullptr;
    }

    QTemporaryDir fTemp;
    QString fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};

TEST_F(FirstDayTest, ALocalDatabaseIsMadeInItsDialogFilledAtTheFirstTryAndSearched) {
    Start();
    const QStringList music = MakeMusic();

    // The database: "Create new database..." in the dialog of a new local connection.
    const auto connection = CreateObject<TDBConnectionLite>(IInstanceDataPtr(fInstance));
    const QString file = QDir(fRoot).filePath(QStringLiteral("station.kxdb"));
    QStringList messages;
    {
        const std::unique_ptr<TDBLiteConfigForm> dialog(
            CreateInstanceForm<TDBLiteConfigForm>(nullptr, fInstance, nullptr, IInterfacePtr(connection)));
        dialog->show();
        TModalScript script({[&](QWidget* iWindow) { TypeIntoFileDialog(iWindow, file); },
                             [&](QWidget* iWindow) {
                                 auto* message = dynamic_cast<TMessageForm*>(iWindow);
                                 ASSERT_NE(message, nullptr);
                                 messages << message->Message->text();
                                 Shot(*message, QStringLiteral("1-database-made"));
                                 message->GetButtons().front()->click();
                             }});
        dialog->btnCreateDatabase->click();
        ASSERT_EQ(script.Done(), 2u);
        Shot(*dialog, QStringLiteral("2-database-dialog"));
        dialog->GetOkButton()->click();
    }
    EXPECT_EQ(messages, QStringList{"Setup completed successfully."});
    ASSERT_EQ(connection->GetFilename(), file);
    fInstance->GetDatabases()->Add(connection);
    connection->SetActiveSync();

    // The folder's files into the library, from the database window.
    TDBMainForm window(fInstance, connection);
    window.resize(1200, 800);
    window.show();
    // Nothing should need an answer on the way; what asks is noted and answered.
    QStringList asked;
    const auto note = [&](QWidget* iWindow) {
        if (auto* message = dynamic_cast<TMessageForm*>(iWindow)) {
            asked << message->Message->text();
            message->GetButtons().front()->click();
        }
    };
    TModalScript questions({note, note, note});
    window.ImportFilesIntoFolder(music, QString());
    TDBImportFilesForm* import = ShownImportWindow();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->cbStorage->currentText(), "Default") << "a storage to import into";
    Shot(*import, QStringLiteral("3-import"));
    import->StartStopClicked();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !import->IsRunning(); }, 60000));
    EXPECT_TRUE(import->GetDidAddSomething());
    EXPECT_EQ(asked, QStringList());
    Shot(*import, QStringLiteral("4-imported"));
    QStringList stored = QDir(QDir(fRoot).filePath(QStringLiteral("station audio"))).entryList(QDir::Files);
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"Alpha - One.mp3", "Bravo - Two.ogg", "Charlie - Three.flac",
                                   "Delta - Four.wav"}));
    import->close();

    // Found by a word of its title.
    window.Search(QStringLiteral("Three"));
    QStringList found;
    const QAbstractItemModel& rows = *window.fLibraryItemTreeView->model();
    ASSERT_TRUE(ProcessEventsUntil([&] {
        found.clear();
        for (int i = 0; i < rows.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << rows.index(i, c).data().toString();
            found << cells.join(QLatin1Char('|'));
        }
        return !found.isEmpty();
    }));
    ASSERT_EQ(found.size(), 1) << found.join(" / ").toStdString();
    EXPECT_TRUE(found.front().contains("Three")) << found.front().toStdString();
    Shot(window, QStringLiteral("5-searched"));

    // A new hour template as the template list makes it, its editor closed with OK.
    {
        const std::unique_ptr<TDBAdminTemplatesForm> templates(
            CreateInstanceForm<TDBAdminTemplatesForm>(&window, fInstance, connection));
        TModalScript editor({[&](QWidget* iWindow) {
            auto* form = dynamic_cast<TDBAdminTemplateEditForm*>(iWindow);
            ASSERT_NE(form, nullptr);
            Shot(*form, QStringLiteral("6-new-template"));
            form->btnOk->click();
        }});
        templates->NewTemplate(TTemplateListKind::tlkHour);
        ASSERT_EQ(editor.Done(), 1u);
    }
    // Generated into the hour shown in the Playlist tab, without a music template.
    window.pcMain->setCurrentWidget(window.tsPlaylist);
    window.FillGenerateMenu();
    QAction* noMusic = nullptr;
    for (QMenu* sub : window.mnuGenerate->findChildren<QMenu*>())
        for (QAction* action : sub->actions())
            if (action->text() == QLatin1String("No music"))
                noMusic = action;
    ASSERT_NE(noMusic, nullptr) << "the new template is not in the Generate menu";
    noMusic->trigger();
    // The hour is made on the window's own thread.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window.IsGenerating(); }, 60000));
    const IPlaylistPtr hour = window.GetPlaylistContent().at(0);
    QStringList titles;
    for (int i = 0; i < hour->GetCount(); ++i)
        titles << hour->GetItem(i)->GetTitle();
    // Between the template's markers, four-minute songs up to the next hour.
    ASSERT_GE(titles.size(), 17) << titles.join(", ").toStdString();
    EXPECT_EQ(titles.front(), "Start of hour");
    EXPECT_EQ(titles.back(), "End of hour");
    EXPECT_EQ(hour->GetErrorCount(), 0) << titles.join(", ").toStdString();
    for (const QString& title : titles.mid(1, titles.size() - 2))
        EXPECT_TRUE(QStringList({"One", "Two", "Three", "Four"}).contains(title)) << title.toStdString();
    // The tab shows it once the list's change message arrives.
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return window.fPlaylistTreeView->model()->rowCount() == titles.size(); }));
    Shot(window, QStringLiteral("7-hour-generated"));
    window.acSave->trigger();
    EXPECT_FALSE(window.PlaylistModified());
    EXPECT_TRUE(window.close());
}

// The play log of a new station: a file and a web server that is told each song by GET,
// both set up in their dialogs from "Add" of the logging page, the web server's address
// typed with its query as the server's documentation gives it.
TEST_F(FirstDayTest, APlayLogFileAndAnHTTPGetLogAreSetUpInTheirDialogsAndLogASong) {
    Start();
    TLoopbackHTTPServer server(
        [](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& ioConnection) {
            ioConnection.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
        });
    const std::unique_ptr<TLogInterfacesConfigPageForm> page(
        CreateInstanceForm<TLogInterfacesConfigPageForm>(nullptr, fInstance, true));
    page->resize(700, 400);
    page->show();
    const auto classes = fInstance->GetFactory().GetClasses<ILogInterface>();
    const auto indexOf = [&](const QString& iClassID) {
        for (std::size_t i = 0; i < classes.size(); ++i)
            if (classes[i]->GetClassID() == iClassID)
                return int(i);
        return -1;
    };
    const QString plays = fTemp.filePath(QStringLiteral("plays.log"));
    const QString url = server.URL("/nowplaying?song=%b&artist=%a");
    QStringList movedRows;
    bool noteShown = false;
    TModalScript script({[&](QWidget* iWindow) {
                             auto* form = dynamic_cast<TFileLogInterfaceConfigForm*>(iWindow);
                             ASSERT_NE(form, nullptr) << "the file's dialog";
                             form->GetFilenameEdit()->setText(plays);
                             form->GetStartFormatEdit()->setText("%a - %b");
                             Shot(*form, QStringLiteral("8-play-log-file"));
                             form->GetOkButton()->click();
                         },
                         [&](QWidget* iWindow) {
                             auto* form = dynamic_cast<THTTPLogInterfaceConfigForm*>(iWindow);
                             ASSERT_NE(form, nullptr) << "the HTTP log's dialog";
                             form->GetBaseURLEdit()->setText(url);
                             form->GetOkButton()->click();
                             noteShown = form->GetQueryMovedNote()->isVisible();
                             const QTableWidget* rows = form->GetParametersEditor();
                             for (int i = 0; i < rows->rowCount(); ++i)
                                 if (rows->item(i, 0))
                                     movedRows << rows->item(i, 0)->text() + "=" + rows->item(i, 1)->text();
                             Shot(*form, QStringLiteral("9-http-get-log"));
                             form->GetOkButton()->click();
                         }});
    page->AddObjectOfClass(indexOf("File"));
    page->AddObjectOfClass(indexOf("HTTPGET"));
    ASSERT_EQ(script.Done(), 2u) << "a dialog did not open";
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(movedRows, (QStringList{"song=%b", "artist=%a"}));
    const ILogInterfaceListPtr list = fInstance->GetLogger()->GetLogInterfaces();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetCaption(), "Log file (" + plays + ")");
    EXPECT_EQ(list->GetItem(1)->GetCaption(), "HTTP GET - " + server.URL("/nowplaying"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 2; }));
    Shot(*page, QStringLiteral("10-logging-page"));
    page->SavePermanently();
    const IConfigurationPtr config = fInstance->GetConfig();
    EXPECT_EQ(config->ReadString("logging", "LogInterface0", "Filename", ""), plays);
    EXPECT_EQ(config->ReadString("logging", "LogInterface1", "Type", ""), "HTTPGET");

    // A song on air reaches both.
    fInstance->SetOnAir(true);
    list->SetActive(true);
    fInstance->GetLogger()->StartLog(MakeItem(fInstance, "Blue", TPlaylistItemType::pitMusic, "Band"),
                                     "NOAUDIO", 0, "u1");
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests().front().TargetBytes(), "/nowplaying?song=Blue&artist=Band");
    ASSERT_TRUE(SyncLogger(fInstance->GetLogger()));
    EXPECT_EQ(ReadLogFile(plays), "Band - Blue\r\n");
    list->SetActive(false);
}

// The playout of the first day, as scripts/run.sh starts it: the new database joins the
// program's list while it runs, a song found by the browser panel's "Database Search" is
// dragged into the playlist.
TEST_F(FirstDayTest, ASongFoundInTheBrowserPanelIsDraggedIntoThePlaylist) {
    const QString song = MakeMusic().at(2);
    QStringList inPlaylist;
    const auto onAir = [&](TAutoMainForm& iForm) {
        const IInstanceDataPtr instance = iForm.GetInstance();
        const QString file = QDir(fRoot).filePath(QStringLiteral("station.kxdb"));
        const auto connection = CreateObject<TDBConnectionLite>(instance);
        connection->SetFilename(file);
        connection->SetDatabaseID(SetupDatabaseFile(file));
        instance->GetDatabases()->Add(connection);
        connection->SetActiveSync();
        {
            TDBMainForm window(instance, connection);
            window.ImportFilesIntoFolder({song}, QString());
            TDBImportFilesForm* import = ShownImportWindow();
            ASSERT_NE(import, nullptr);
            import->StartStopClicked();
            ASSERT_TRUE(ProcessEventsUntil([&] { return !import->IsRunning(); }, 60000));
            import->close();
        }

        TBaseBrowserHostForm* host = iForm.GetBrowserForm();
        ASSERT_NE(host, nullptr);
        const QStringList kinds = [&] {
            QStringList captions;
            for (QAction* action : host->GetAddMenu()->actions())
                captions << action->text();
            return captions;
        }();
        for (QAction* action : host->GetAddMenu()->actions())
            if (action->text() == QLatin1String("Database Search"))
                action->trigger();
        ASSERT_EQ(host->GetCount(), 1) << kinds.join(", ").toStdString();
        auto* search = dynamic_cast<TDatabaseSearchBrowserForm*>(host->GetBrowser(0));
        ASSERT_NE(search, nullptr);
        search->cbRequest->setEditText(QStringLiteral("Three"));
        search->StartSearch();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return search->GetPlaylist()->GetCount() == 1 && !search->IsSearching(); }));
        Shot(iForm, QStringLiteral("11-found-in-the-playout"));

        // The found row, dragged onto the playlist.
        search->GetVirtualTree()->selectAll();
        const std::unique_ptr<QMimeData> drag = CreatePlaylistMimeData(search->GetSelection());
        QWidget* target = iForm.GetPlaybackForm(0)->GetTreeView()->viewport();
        const QPoint point(10, 10);
        QDragEnterEvent enter(point, Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
        const auto playlist = std::dynamic_pointer_cast<IPlaylist>(iForm.GetEngine()->GetPlaybackControl(0));
        ASSERT_NE(playlist, nullptr);
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetCount() > 0; }));
        for (int i = 0; i < playlist->GetCount(); ++i)
            inPlaylist << playlist->GetItem(i)->GetTitle() + " @ " + playlist->GetItem(i)->GetDatabaseID();
        // The row shows once the list's change message arrives.
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return iForm.GetPlaybackForm(0)->GetTreeView()->model()->rowCount() == 1; }));
        Shot(iForm, QStringLiteral("12-dragged-into-the-playlist"));
    };
    QStringList questions;
    bool shown = false;
    EXPECT_EQ(RunProgram(fRoot, onAir, questions, shown), 0);
    EXPECT_TRUE(shown) << "the playout window came up";
    EXPECT_EQ(inPlaylist, QStringList{"Three @ 1"});
}

} // namespace
