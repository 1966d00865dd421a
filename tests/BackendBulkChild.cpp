// The child of the backend's kill test: deletes the items 1 to <count> of the PostgreSQL
// database named by the connection string in one bulk request, and is killed while it
// runs. Prints "ready" when its backend stands and "done" should the request end first.

#include "DB/Backend/PostgreSQLDBBackend.h"

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString connection = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    QDir(folder).mkpath(QStringLiteral("config"));
    const auto config = std::make_shared<TIniFileConfiguration>(folder + QStringLiteral("/config"),
                                                                folder + QStringLiteral("/child.key"));
    const auto instance = CreateInstanceData<TInstanceData>(config, folder);
    const auto backend = CreateObject<TPostgreSQLDBBackend>(instance, CreateSQLConnection(connection));
    auto ids = std::make_shared<TPersistentArray>();
    for (int id = 1; id <= count; ++id)
        ids->AddString(QString::number(id));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    backend->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/delete/items/"), QStringLiteral("1"),
                            TDBUserLevel::ulAdmin, nullptr, ids, nullptr, nullptr);
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
