// The windows of the run modes "dbserver" and "dbimporter" on a SQLite database of their
// own: the server's settings, users and log, and the importer's status, folders and folder
// dialog; and the settings of a studio's connection to such a server.

#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "modules/DBClient/DBClientDatabase.h"
#include "modules/DBClient/DBClientDatabaseConfigForm.h"
#include "modules/DBImporter/DBImporterFolderConfigForm.h"
#include "modules/DBImporter/DBImporterMainForm.h"
#include "modules/DBImporter/DBImporterModule.h"
#include "modules/DBServer/DBServerMainForm.h"
#include "modules/DBServer/DBServerModule.h"
#include "modules/DBServer/DBServerUser.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Builds a SQLite database in a folder of its own, opens the server and importer windows on one
// shared connection to it, and passes each window to iSave again after every change of tab. The
// modules live in a separate instance, but the configuration is the caller's, so the server and
// importer blocks erase their windows' categories when they are done. The modules are initialised
// before the first window is made and finalised after the connection is switched off. The result
// is the sum of what the iSave calls returned.
int DatabaseModesScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const QString folder = iInstance->GetRootFolder() + QStringLiteral("dbmodes");
    // The rows below use the fixed keys 1 and 12, so a database left by an earlier run would get
    // them a second time. Removing the folder first lets each run start from an empty file.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/storage"));
    QDir().mkpath(folder + QStringLiteral("/drop"));
    const QString filename = folder + QStringLiteral("/music.kxdb");
    // Declared outside the block because both the windows' connection and the client at the end
    // need the ID. The block itself drops the setup connection before the second connection opens
    // the same file.
    QString id;
    {
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
        id = SetupDatabase(sql, TDBDialect::ddLite);
        // The path is bound as a parameter, so a quote character in the root folder cannot break
        // the statement.
        const auto storage = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                   "defaultLocation) VALUES (1, 'Music', '', :location)");
        storage->SetStringByName("location", folder + QStringLiteral("/storage"));
        storage->ExecuteUpdatePrepared();
        // A NULL parent puts the folder at the top level. The importer's drop folder refers to
        // this row by its key, 12, and to the storage by its key, 1.
        sql->PrepareStatement("INSERT INTO folders (idx, parent, name) VALUES (12, NULL, 'Incoming')")
            ->ExecuteUpdatePrepared();
    }
    // Keeps the two modules out of the caller's module list.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    std::vector<std::shared_ptr<TBaseModule>> modules{CreateObject<TDBServerModule>(instance),
                                                      CreateObject<TDBImporterModule>(instance)};
    for (const auto& module : modules) {
        instance->GetModules()->Add(module);
        module->Initialize();
    }
    // The file name and the ID that SetupDatabase() returned are set before the connection is
    // activated.
    const auto connection = CreateObject<TDBConnectionLite>(instance);
    connection->SetFilename(filename);
    connection->SetDatabaseID(id);
    connection->SetActiveSync();
    int failures = 0;
    {
        auto server = std::make_unique<TDBServerMainForm>(instance, connection);
        for (const auto& [login, level] :
             {std::pair{"studio-a", TDBUserLevel::ulStudio}, std::pair{"manager", TDBUserLevel::ulManager}}) {
            const auto user = CreateObject<TDBServerUser>(instance);
            user->SetLogin(QString::fromLatin1(login));
            user->SetDescription(QStringLiteral("Studio"));
            user->SetUserLevel(level);
            server->GetSlot()->GetUsers()->Add(user);
        }
        // The counter fills the last digit of the minute, so the three lines are stamped 14:00:00,
        // 14:01:00 and 14:02:00.
        for (int i = 0; i < 3; ++i)
            server->GetSlot()->AddLog(QStringLiteral("127.0.0.1 - \"studio-a\" [29/Dec/2026:14:0%1:00 +0000] "
                                                     "\"GET /db/items/ HTTP/1.1\" 200 - \"-\" \"Ondalis\"")
                                          .arg(i));
        server->show();
        failures += iSave({server.get()});
        // The first picture took the tab that the window opened on; tabs 1 and 2 follow in the
        // same window.
        server->GetPages()->setCurrentIndex(1);
        failures += iSave({server.get()});
        server->GetPages()->setCurrentIndex(2);
        failures += iSave({server.get()});
        instance->GetConfig()->EraseCategory(TDBServerMainForm::cCategory);
    }
    {
        auto importer = std::make_unique<TDBImporterMainForm>(instance, connection);
        const auto drop = CreateObject<TDBImporterFolder>(instance);
        drop->SetFolder(folder + QStringLiteral("/drop"));
        // Storage and folder are given as the text of the keys inserted above; other values would
        // point at rows that this database does not have.
        drop->SetDBStorage(QStringLiteral("1"));
        drop->SetDBFolder(QStringLiteral("12"));
        importer->GetFolders()->Add(drop);
        importer->AddLogLine(QStringLiteral("/srv/drop/song.mp3: discovered, 4194304 bytes"), true);
        importer->AddLogLine(QStringLiteral("/srv/drop/song.mp3: done, ID: 17"), true);
        importer->show();
        failures += iSave({importer.get()});
        importer->GetPages()->setCurrentIndex(1);
        failures += iSave({importer.get()});
        importer->GetPages()->setCurrentIndex(2);
        failures += iSave({importer.get()});
        {
            // The dialog's data is the connection as IDBConnection*.
            const IDBConnectionPtr database = connection;
            // The form takes its data as void*, which loses the type. A pointer to the concrete
            // class may hold another address than its interface part, so the conversion to
            // IDBConnectionPtr has to come before the cast. The shared pointer is declared before
            // the dialog and therefore outlives it.
            const std::unique_ptr<TDBImporterFolderConfigForm> dialog(
                CreateInstanceForm<TDBImporterFolderConfigForm>(
                    nullptr, instance, static_cast<void*>(database.get()), IInterfacePtr(drop)));
            dialog->show();
            failures += iSave({dialog.get()});
        }
        // The window is destroyed before its category is erased, so settings that it might write
        // while closing are removed too.
        importer.reset();
        instance->GetConfig()->EraseCategory(cDBImporterCategory);
    }
    {
        // Only the fields of the client are filled in and the scene does not activate it. It
        // carries the ID of the database made above.
        const auto client = CreateObject<TDBClientDatabase>(instance);
        client->SetHost(QStringLiteral("studio-db.local"));
        client->SetPort(9840);
        client->SetUseSSL(true);
        client->SetDatabaseID(id);
        client->SetUser(QStringLiteral("studio-a"));
        const std::unique_ptr<TDBClientDatabaseConfigForm> dialog(
            CreateInstanceForm<TDBClientDatabaseConfigForm>(nullptr, instance, nullptr,
                                                            IInterfacePtr(client)));
        dialog->show();
        failures += iSave({dialog.get()});
    }
    // By now the windows have left their blocks, so none of them still uses the connection.
    connection->SetActive(false);
    for (const auto& module : modules)
        module->Finalize();
    return failures;
}
