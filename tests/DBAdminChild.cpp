// The child of the schema's kill tests: upgrades the SQLite file <source> ("upgrade") or
// copies it to <target> ("copy"), and is killed while it works. Prints "ready" once the
// file is open and "done" should the work end first.

#include "DB/Schema/DBSchema.h"

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString source = QString::fromLocal8Bit(argv[3]);
    QDir(folder).mkpath(QStringLiteral("config"));
    const auto config = std::make_shared<TIniFileConfiguration>(folder + QStringLiteral("/config"),
                                                                folder + QStringLiteral("/child.key"));
    const auto instance = CreateInstanceData<TInstanceData>(config, folder);
    const ISQLConnectionPtr connection =
        CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=%1;OpenMode=ReadWrite")
                                .arg(QuoteConnectionStringValue(source)));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (mode == QLatin1String("upgrade"))
        UpgradeDatabase(connection, TDBDialect::ddLite, instance);
    else if (mode == QLatin1String("copy") && argc == 5)
        CopyDatabaseToFile(connection, QString::fromLocal8Bit(argv[4]));
    else
        return 2;
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
