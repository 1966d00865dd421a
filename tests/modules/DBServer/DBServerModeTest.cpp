/*
 * Runs the program's "dbserver" main window class on a real instance and checks how it comes to a
 * database and how it ends. A test first calls StartWithDatabases, which creates the SQLite files,
 * writes config/database.ini and initializes the instance from it. It then sets up a timer or a
 * modal script to answer the windows, because RunServerMode gives control back only when the mode
 * has ended. Afterwards the databases must be disconnected, and TearDown checks that nothing holds
 * the instance any longer.
 */
#include "app/ModuleOrder.h"
#include "modules/DBServer/DBServerMainForm.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/DBLoginForm.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A root folder whose configuration names the SQLite databases of the files given (made
// here, each a new database) under the program's module list.
class DBServerModeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fRoot.isValid()); }
    // The end object is fetched before fInstance is reset, since it cannot be reached through that
    // pointer afterwards. Wait then gives other holders up to ten seconds to let go. A test that
    // stopped before the instance was made has nothing to finalize.
    void TearDown() override {
        if (!fInstance)
            return;
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    // For {"music", "archive"} this writes the sections [Database0] and [Database1] for music.kxdb
    // and archive.kxdb in the root folder, each with the ID that SetupDatabase returned for that
    // file.
    void StartWithDatabases(const QStringList& iNames) {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        QByteArray ini;
        for (int i = 0; i < iNames.size(); ++i) {
            const QString filename = fRoot.filePath(iNames[i] + ".kxdb");
            const QString id = SetupDatabase(
                TDBConnectionLite::CreateConnection(filename, QString(), QString()), TDBDialect::ddLite);
            // Filename and ID are filled in by one arg call: with a call for each, a "%1" inside
            // the path would be taken for a place marker by the next one.
            ini += QString("[Database%1]\r\nType=OndalisDBLite\r\nFilename=%2\r\nDatabaseID=%3\r\n")
                       .arg(i)
                       .arg(filename, id)
                       .toUtf8();
        }
        QFile file(fRoot.filePath("config/database.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        // Closing flushes the text, so the instance started below reads a complete configuration.
        file.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        ASSERT_EQ(fInstance->GetDatabases()->GetCount(), iNames.size());
    }
    bool RunServerMode() {
        return RunMainWindowClass(fInstance, QStringLiteral("dbserver"),
                                  fInstance->GetFactory().CreateStrings());
    }

    // Declared before fInstance and so destroyed after it: the folder outlasts the fixture's
    // reference to the instance.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};

// With one database the server window serves it at once; closing the window (confirmed)
// ends the mode and lets the database go.
TEST_F(DBServerModeTest, TheOnlyDatabaseIsServedAtOnceUntilTheWindowIsClosed) {
    StartWithDatabases({"music"});
    bool shown = false;
    QTimer watch;
    // The mode occupies this thread, so the window has to be closed from a timer that fires in its
    // event loop. While a modal dialog is open the tick does nothing.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<TDBServerMainForm*>(window) && window->isVisible() && !shown &&
                !QApplication::activeModalWidget()) {
                // Set before close(), so that no later tick closes the window a second time.
                shown = true;
                window->close();
                // The close may delete other windows of the list.
                return;
            }
    });
    watch.start(10);
    // Made before the mode starts, because the question appears while RunServerMode is still
    // running. Clicking the first button is the consent that lets the window close.
    TModalScript confirm({[](QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->GetFormText().contains("Exit database server?"));
        message->GetButtons().front()->click();
    }});
    EXPECT_TRUE(RunServerMode());
    watch.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(confirm.Done(), 1u);
    EXPECT_EQ(fInstance->GetDatabases()->GetItem(0)->GetState(), TDatabaseState::dsDisconnected);
}

// With several the login dialog lets the operator choose; cancelling it ends the mode with
// no window and no database connected.
TEST_F(DBServerModeTest, SeveralDatabasesAreOfferedInTheLoginAndCancellingStartsNothing) {
    StartWithDatabases({"music", "archive"});
    QStringList offered;
    TModalScript login({[&](QWidget* iWindow) {
        auto* form = dynamic_cast<TDBLoginForm*>(iWindow);
        ASSERT_NE(form, nullptr);
        // The texts are copied out before Cancel is clicked, while the dialog is certain to exist.
        for (int i = 0; i < form->lbDatabases->count(); ++i)
            offered << form->lbDatabases->item(i)->text();
        form->btnCancel->click();
    }});
    // Cancelling does not count as a failure: the mode still returns true.
    EXPECT_TRUE(RunServerMode());
    EXPECT_EQ(login.Done(), 1u);
    EXPECT_EQ(offered.size(), 2) << offered.join(", ").toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fInstance->GetDatabases()->GetItem(i)->GetState(), TDatabaseState::dsDisconnected);
    // A server window that exists but is hidden would pass; only a visible one fails.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TDBServerMainForm*>(window) && window->isVisible());
}

} // namespace
