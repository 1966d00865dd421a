#pragma once

#include "Classes/FreeTestPort.h"
#include "Classes/SQL/SQLConnection.h"
#include "RequiredOnCI.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

// A PostgreSQL server of the test program's own: a new cluster in a temporary folder,
// listening on a free port of 127.0.0.1, stopped and removed when the program ends. The
// server refuses to run as root, so a root test run (as in CI) starts it as the user
// "postgres" that Debian's package creates, through runuser.
class TPGTestServer {
public:
    // The one server of this test program, started on first use; check SkipReason().
    static TPGTestServer& Shared() {
        static TPGTestServer server;
        return server;
    }
    ~TPGTestServer() {
        if (fRunning)
            Run(fBin + "/pg_ctl", {"-D", fDir + "/data", "-m", "immediate", "-w", "stop"});
        if (!fDir.isEmpty())
            QDir(fDir).removeRecursively();
    }
    TPGTestServer(const TPGTestServer&) = delete;
    TPGTestServer& operator=(const TPGTestServer&) = delete;

    // Empty when the server runs; otherwise why it could not be started.
    const QString& SkipReason() const { return fSkipReason; }

    // A connection string of the "PG" driver to database iDatabase as user iUser.
    QString ConnectionString(const QString& iDatabase = "postgres", const QString& iUser = "ondalis") const {
        return QString("DriverID=PG;Server=127.0.0.1;Port=%1;Database=\"%2\";User_name=\"%3\"")
            .arg(fPort)
            .arg(iDatabase, iUser);
    }
    int Port() const { return fPort; }

    // Stops the server at once (every connection breaks), for tests of a server that goes
    // away; Start brings it back on the same port with its databases.
    bool Stop() {
        fRunning = !Run(fBin + "/pg_ctl", {"-D", fDir + "/data", "-m", "immediate", "-w", "stop"});
        return !fRunning;
    }
    bool Start() {
        fRunning = Run(fBin + "/pg_ctl",
                       {"-D", fDir + "/data", "-l", fDir + "/server.log", "-o", Options(), "-w", "start"});
        return fRunning;
    }

    // A new empty database (plain lower-case names only) owned by the superuser "ondalis".
    QString CreateDatabase(const QString& iName) {
        if (!QRegularExpression("^[a-z][a-z0-9_]*$").match(iName).hasMatch())
            throw std::invalid_argument("database name");
        const ISQLConnectionPtr admin = CreateSQLConnection(ConnectionString());
        admin->PrepareStatement("DROP DATABASE IF EXISTS " + iName)->ExecuteUpdatePrepared();
        admin->PrepareStatement("CREATE DATABASE " + iName + " ENCODING 'UTF8' TEMPLATE template0")
            ->ExecuteUpdatePrepared();
        return iName;
    }

private:
    TPGTestServer() {
        const QStringList bins =
            QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& version : bins)
            if (QFile::exists("/usr/lib/postgresql/" + version + "/bin/initdb"))
                fBin = "/usr/lib/postgresql/" + version + "/bin";
        if (fBin.isEmpty()) {
            fSkipReason = "PostgreSQL's server programs are not installed (package postgresql)";
            return;
        }
        QByteArray pattern = QDir::tempPath().toUtf8() + "/ondalis-pg-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            fSkipReason = "no temporary folder";
            return;
        }
        fDir = QString::fromUtf8(pattern);
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user || chown(pattern.constData(), user->pw_uid, user->pw_gid) != 0) {
                fSkipReason = "running as root without a user \"postgres\" to run the server";
                return;
            }
            fAsUser = "postgres";
        }
        QString output;
        if (!Run(fBin + "/initdb",
                 {"-D", fDir + "/data", "-A", "trust", "-U", "ondalis", "-E", "UTF8", "--no-locale"},
                 &output)) {
            fSkipReason = "initdb failed: " + output;
            return;
        }
        // A free port may be taken by another program between the look-up and the server's
        // bind, which then exits at once: with every test program of a run starting servers,
        // that happens. Another free port is tried then.
        for (int attempt = 1; attempt <= 5 && !fRunning; ++attempt) {
            fPort = FreePort();
            fRunning = Run(fBin + "/pg_ctl",
                           {"-D", fDir + "/data", "-l", fDir + "/server.log", "-o", Options(), "-w", "start"},
                           &output);
        }
        if (!fRunning) {
            QFile log(fDir + "/server.log");
            const QString tail =
                log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
            fSkipReason = "the server did not start: " + output + "\nserver log:\n" + tail;
        }
    }

    QString Options() const {
        return QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(fPort).arg(fDir);
    }

    static int FreePort() { return FreeTestPort(); }

    bool Run(const QString& iProgram, QStringList iArguments, QString* oOutput = nullptr) const {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!fAsUser.isEmpty()) {
            iArguments = QStringList{"-u", fAsUser, "--", iProgram} + iArguments;
            process.start("runuser", iArguments);
        } else {
            process.start(iProgram, iArguments);
        }
        const bool finished = process.waitForFinished(120000);
        if (oOutput)
            *oOutput = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString fBin;
    QString fDir;
    QString fAsUser;
    int fPort = 0;
    bool fRunning = false;
    QString fSkipReason;
};

// Leaves a test that needs the server when it does not run: skipped on a developer's
// machine, failed where CI is set (RequiredOnCI.h).
#define ONDALIS_REQUIRE_PG_SERVER()                                                                          \
    do {                                                                                                     \
        if (!TPGTestServer::Shared().SkipReason().isEmpty())                                                 \
            SKIP_OR_FAIL_ON_CI("the PostgreSQL test server does not start: " +                               \
                               TPGTestServer::Shared().SkipReason().toStdString());                          \
    } while (false)
