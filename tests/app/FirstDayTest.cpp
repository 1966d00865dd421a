// A new station's first day in the windows, on the program's own module list and a fresh root
// folder: the local database is made in its dialog, a folder of MP3, Ogg, FLAC and WAV files is
// imported into it at the first try and searched in the database window; a play log file and
// an HTTP GET log are added on the settings page "Logging" and set up in their dialogs.

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"
#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"

#include "Classes/FileData/LoopbackHTTPServer.h"
#include "Classes/LogFixtures.h"
#include "GUI/GUITestSupport.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FirstDayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fTemp.isValid());
        fRoot = fTemp.filePath(QStringLiteral("root"));
        ASSERT_TRUE(QDir().mkpath(fRoot));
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
    // A second of a signal as WAV, and the same encoded as MP3, Ogg and FLAC.
    QStringList MakeMusic() {
        const QString folder = fTemp.filePath(QStringLiteral("music"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString wav = folder + QStringLiteral("/Delta - Four.wav");
        WriteFile(wav, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
        const QStringList files{folder + QStringLiteral("/Alpha - One.mp3"),
                                folder + QStringLiteral("/Bravo - Two.ogg"),
                                folder + QStringLiteral("/Charlie - Three.flac"), wav};
        EXPECT_TRUE(Encode(wav, files[0], {"-c:a", "libmp3lame", "-b:a", "128k"}));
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
    window.ImportFilesIntoFolder(music, QString());
    TDBImportFilesForm* import = ShownImportWindow();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->cbStorage->currentText(), "Default") << "a storage to import into";
    Shot(*import, QStringLiteral("3-import"));
    import->StartStopClicked();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !import->IsRunning(); }, 60000));
    EXPECT_TRUE(import->GetDidAddSomething());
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
    EXPECT_TRUE(window.close());
}

// The play log of a new station: a file and a web server that is told each song by GET,
// both set up in their dialogs from "Add" of the logging page, the web server's address
// typed with its query as the server's documentation gives it.
TEST_F(FirstDayTest, APlayLogFileAndAnHTTPGetLogAreSetUpInTheirDialogsAndLogASong) {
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
                             Shot(*form, QStringLiteral("6-play-log-file"));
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
                             Shot(*form, QStringLiteral("7-http-get-log"));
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
    Shot(*page, QStringLiteral("8-logging-page"));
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
    EXPECT_EQ(ReadFileBytes(plays), "Band - Blue\r\n");
    list->SetActive(false);
}

} // namespace
