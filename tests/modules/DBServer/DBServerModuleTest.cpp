/*
 * Starts an instance with the program's module list on a temporary configuration of one DBClient
 * database and follows that entry through the program. The modules must have registered their
 * classes with the factory, the entry must have become a client connection with its own settings
 * dialog, and the database list must turn "dbserver:" names of its ID into HTTP addresses. Finally
 * the instance is finalized and must be let go by everyone.
 */
#include "app/ModuleOrder.h"
#include "DB/Access/DBServerProtocol.h"
#include "modules/DBClient/DBClientDatabase.h"
#include "modules/DBClient/DBClientDatabaseConfigForm.h"
#include "modules/DBServer/DBServerUser.h"
#include "modules/ModuleTestSupport.h"

#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestSupport.h"
#include "GUI/Forms/ConfigFormAdapter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's start-up with its module list, on a root folder whose configuration holds
// a client connection: both modules and their classes are there, and the file manager
// hands "dbserver:" names of that database to it.
TEST(DBServerModule, TheProgramsModulesRegisterTheClientAndTheServerUsersAndResolveServerFiles) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    {
        // The file has a block of its own so that its destructor closes and flushes it before the
        // instance reads the folder.
        QFile file(temp.path() + "/config/database.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Nothing below needs an answer from this address. Host, port and ID come back in the port
        // check and in the resolved URLs.
        file.write("[Database0]\r\nType=DBClient\r\nHost=127.0.0.1\r\nPort=1\r\nDatabaseID=main\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // What is obtained from the instance stays inside this block, so that client, dialog, file
        // manager and resolver are released before the wait for the instance's end.
        QStringList modules;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            modules << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(modules.contains("DBClient")) << modules.join(' ').toStdString();
        ASSERT_TRUE(modules.contains("DBServer")) << modules.join(' ').toStdString();
        // The names were gathered in list order from 0, so a position in them is also the module's
        // index. The assertions above rule out -1.
        EXPECT_EQ(instance->GetModules()->GetItem(modules.indexOf("DBClient"))->GetDescription(),
                  "CORAVEL DB (Internet Client)");
        IFactory& factory = instance->GetFactory();
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IDatabase>()).contains("DBClient"));
        // The whole list is compared here, so a second registered user class would fail the test,
        // while the other checks only look for one entry among others.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IDBServerUser>()), QStringList{"TDBServerUser"});
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IMainWindowClass>()).contains("dbserver"));
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IMainWindowClass>()).contains("dbimporter"));

        ASSERT_EQ(instance->GetDatabases()->GetCount(), 1);
        const auto client =
            std::dynamic_pointer_cast<IDBClientConnection>(instance->GetDatabases()->GetItem(0));
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->GetPort(), 1);
        // Its settings are edited in the server dialog, not in a base one.
        const IConfigFormAdapterPtr dialogs = FindConfigFormAdapter(instance, client);
        ASSERT_NE(dialogs, nullptr);
        // Created without a parent widget, so the unique_ptr is its only owner and deletes it at
        // the end of the block.
        const std::unique_ptr<QWidget> dialog(
            dialogs->CreateEmbeddedConfigForm(nullptr, instance, client, nullptr));
        EXPECT_NE(dynamic_cast<TDBClientDatabaseConfigForm*>(dialog.get()), nullptr);
        const IFileManagerPtr files = instance->GetFileManager();
        // The only configured ID is "main", so "other" matches no database and the error quotes
        // the name unchanged.
        EXPECT_EQ(ErrorOf([&] { files->CreateFileDataForFile("dbserver:other:1:a.mp3"); }),
                  "Cannot resolve URL: dbserver:other:1:a.mp3");
        // What the file manager asks the database list for a name of that database.
        const auto resolver = std::dynamic_pointer_cast<IDBUrlResolver>(instance->GetDatabases());
        ASSERT_NE(resolver, nullptr);
        QString resolved, server, ca;
        // The name splits into the database ID main, the number 1 and a path. The number goes into
        // "/db/files/1/", and the backslash becomes a slash before the path is encoded.
        ASSERT_TRUE(resolver->ResolveDBUrl("dbserver:main:1:Music\\a.mp3", resolved, server, ca));
        EXPECT_EQ(resolved, "http://127.0.0.1:1/db/files/1/" + DBEncodeStoragePath("Music/a.mp3"));
        EXPECT_EQ(server, "http://127.0.0.1:1/db");
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
