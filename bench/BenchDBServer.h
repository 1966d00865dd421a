/*
 * Creates a PostgreSQL database with its schema, activates the program's connection to it and puts
 * a server slot with one manager account on top, all in the constructor. The destructor switches
 * the slot off before the connection it serves from. ioPG is not kept, so the caller has to keep
 * the test server running for as long as this object lives.
 */
#pragma once

#include "Classes/PGTestServer.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Schema/DBSchema.h"
#include "modules/DBServer/DBServerSlot.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include "Classes/Instance/InstanceData.h"

#include <memory>

// The database server on 127.0.0.1 serving a new database iName of the PostgreSQL test
// server, with the login "studio" / "secret" of a manager. Check the slot's IsRunning().
struct TBenchDBServer {
    // The name CreateDatabase returned; the connection uses this, not iName.
    QString Database;
    QString DatabaseID;
    std::shared_ptr<TDBConnectionProPG> Served;
    std::shared_ptr<TDBServerSlot> Slot;

    TBenchDBServer(const IInstanceDataPtr& iInstance, TPGTestServer& ioPG, const QString& iName)
        : Database(ioPG.CreateDatabase(iName)), Served(CreateObject<TDBConnectionProPG>(iInstance)) {
        // The schema is set up over a separate connection first, because that yields the ID Served
        // is given before it is activated.
        DatabaseID = SetupDatabase(CreateSQLConnection(ioPG.ConnectionString(Database)), TDBDialect::ddProPG);
        Served->SetHost(QStringLiteral("127.0.0.1:%1").arg(ioPG.Port()));
        Served->SetDatabase(Database);
        Served->SetDatabaseID(DatabaseID);
        Served->SetUser(QStringLiteral("ondalis"));
        Served->SetActiveSync();
        Slot = CreateObject<TDBServerSlot>(iInstance, ILocalDBConnectionPtr(Served));
        const auto user = CreateObject<TDBServerUser>(iInstance);
        user->SetLogin(QStringLiteral("studio"));
        user->SetPassword(QStringLiteral("secret"));
        user->SetUserLevel(TDBUserLevel::ulManager);
        Slot->GetUsers()->Add(user);
        Slot->SetPort(FreeLoopbackPort());
        Slot->SetBindAddress(QStringLiteral("127.0.0.1"));
        Slot->SetEnabled(true);
        Slot->SetActive(true);
    }
    ~TBenchDBServer() {
        Slot->SetActive(false);
        Served->SetActive(false);
    }
    TBenchDBServer(const TBenchDBServer&) = delete;
    TBenchDBServer& operator=(const TBenchDBServer&) = delete;
};
