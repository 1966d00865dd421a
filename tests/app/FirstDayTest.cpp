// A new station's first day in the windows, on the program's own module list and a fresh root
// folder: the local database is made in its dialog, a folder of MP3, Ogg, FLAC and WAV files is
// imported into it at the first try and searched in the database window.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "GUI/Forms/MessageDialog.h"

#include "GUI/GUITestSupport.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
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

} // namespace
