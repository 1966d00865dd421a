/*
 * Starts an nginx process for the life of one object and stops it in the destructor. The
 * constructor does everything in order: it writes the served file and the configuration under the
 * given folder, launches nginx in the foreground and polls the port until a connection succeeds.
 * Each step that fails leaves a text in fError and returns, so an empty Error() is the sign that
 * URL() can be used. The folder has to outlive the object, since nginx serves from it and keeps
 * its pid file and log there.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// nginx (Debian's package) serving one small file from a folder of its own on 127.0.0.1,
// with a configuration written there: what a server's speed on keep-alive connections is
// measured beside. Stopped when it goes.
class TNginxPeer {
public:
    // Serves iContent as /small.txt from iFolder on iPort; check Error().
    TNginxPeer(const QString& iFolder, int iPort, const QByteArray& iContent) : fPort(iPort) {
        // With search paths given, findExecutable looks only in them and not in PATH, which for an
        // ordinary user often lacks /usr/sbin.
        if (QStandardPaths::findExecutable(QStringLiteral("nginx"), {"/usr/sbin", "/usr/bin"}).isEmpty()) {
            fError = QStringLiteral("nginx is not installed (scripts/setup-deps.sh installs it)");
            return;
        }
        // Both folders must exist before nginx starts: www is its root, and under temp it creates
        // only the last level (temp/body and so on) itself.
        QDir(iFolder).mkpath(QStringLiteral("www"));
        QDir(iFolder).mkpath(QStringLiteral("temp"));
        QFile file(iFolder + QStringLiteral("/www/small.txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(iContent) != iContent.size()) {
            fError = QStringLiteral("cannot write the file it serves");
            return;
        }
        // Closing flushes QFile's buffer, so the whole body is on disk before nginx can be asked
        // for it.
        file.close();
        // Its workers run as root only when it is started as root; the folder is ours alone.
        const QString user = geteuid() == 0 ? QStringLiteral("user root;\n") : QString();
        const QString temp = iFolder + QStringLiteral("/temp");
        const QString configuration = user + QStringLiteral("worker_processes auto;\n"
                                                            "pid %1/nginx.pid;\n"
                                                            "error_log %1/error.log;\n"
                                                            "events { worker_connections 4096; }\n"
                                                            "http {\n"
                                                            "  access_log off;\n"
                                                            "  default_type text/plain;\n"
                                                            "  keepalive_requests 1000000;\n"
                                                            "  client_body_temp_path %2/body;\n"
                                                            "  proxy_temp_path %2/proxy;\n"
                                                            "  fastcgi_temp_path %2/fastcgi;\n"
                                                            "  uwsgi_temp_path %2/uwsgi;\n"
                                                            "  scgi_temp_path %2/scgi;\n"
                                                            "  server {\n"
                                                            "    listen 127.0.0.1:%3;\n"
                                                            "    root %1/www;\n"
                                                            "  }\n"
                                                            "}\n")
                                                 .arg(iFolder, temp)
                                                 .arg(iPort);
        QFile config(iFolder + QStringLiteral("/nginx.conf"));
        if (!config.open(QIODevice::WriteOnly) || config.write(configuration.toUtf8()) < 0) {
            fError = QStringLiteral("cannot write its configuration");
            return;
        }
        config.close();
        // Merged, so that the readAll() in the error text below also holds what nginx writes to
        // stderr.
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        // "daemon off;" keeps the master process as the direct child. A daemon would detach, and
        // fProcess could then neither watch nor stop it. -e names the log for messages that come
        // before the configuration is read.
        fProcess.start(QStandardPaths::findExecutable(QStringLiteral("nginx"), {"/usr/sbin", "/usr/bin"}),
                       {QStringLiteral("-p"), iFolder, QStringLiteral("-e"),
                        iFolder + QStringLiteral("/error.log"), QStringLiteral("-c"),
                        iFolder + QStringLiteral("/nginx.conf"), QStringLiteral("-g"),
                        QStringLiteral("daemon off;")});
        // Up once its port takes a connection; a start that failed ends the process.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Tries every 50 ms for at most 20 s. Returning from inside the loop is the success path
        // and leaves fError empty.
        while (std::chrono::steady_clock::now() < end && fProcess.state() != QProcess::NotRunning) {
            if (Answers(iPort))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        QFile log(iFolder + QStringLiteral("/error.log"));
        fError =
            QStringLiteral("nginx did not start: ") + QString::fromLocal8Bit(fProcess.readAll()) +
            (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString());
    }
    // Also runs after a constructor that returned early; then no process was started and there is
    // nothing to stop.
    ~TNginxPeer() {
        if (fProcess.state() == QProcess::NotRunning)
            return;
        // SIGTERM: its fast shutdown, the workers with it.
        fProcess.terminate();
        // Ten seconds for an orderly end, then SIGKILL. The second wait lets the killed process be
        // reaped before fProcess is destroyed.
        if (!fProcess.waitForFinished(10000)) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }
    // The object owns a running process, so it must not be copied.
    TNginxPeer(const TNginxPeer&) = delete;
    TNginxPeer& operator=(const TNginxPeer&) = delete;

    const QString& Error() const { return fError; }
    QString URL() const { return QStringLiteral("http://127.0.0.1:%1/small.txt").arg(fPort); }

private:
    // Makes a plain TCP connection to loopback and closes it again without sending a request.
    // While nothing listens, loopback refuses at once, so the caller's loop is paced by its sleep.
    static bool Answers(int iPort) {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(iPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected =
            ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return connected;
    }

    int fPort;
    QString fError;
    QProcess fProcess;
};
