#pragma once

// Connections on an encoder whose player input plays a tone, on a driven "NOAUDIO" output
// that the test renders (faster than real time, or paced), and the servers and listeners
// the connections talk to: a real icecast2 on a free port of 127.0.0.1 with a configuration
// of its own in the test's temporary folder, and plain HTTP readers of a stream.

#include "Classes/FreeTestPort.h"
#include "Classes/Lists/ConfigStringList.h"
#include "EncoderFixture.h"
#include "RequiredOnCI.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

// A port of 127.0.0.1 that nothing listens on now.
inline int FreePort() {
    return FreeTestPort();
}

// Sends one HTTP GET to 127.0.0.1 and reads the answer in a thread of its own until it
// is stopped or the server closes; counts what came.
class TStreamReader {
public:
    TStreamReader(int iPort, const QByteArray& iPath) {
        fThread = std::thread([this, iPort, iPath] {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(std::uint16_t(iPort));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            timeval timeout{0, 200000};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                const QByteArray request = "GET " + iPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
                if (send(fd, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL) ==
                    request.size()) {
                    char buffer[16384];
                    while (!fStop.load()) {
                        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                        if (n == 0)
                            break;
                        if (n > 0)
                            fReceived.fetch_add(std::size_t(n));
                    }
                }
            }
            close(fd);
            fEnded.store(true);
        });
    }
    ~TStreamReader() {
        fStop.store(true);
        fThread.join();
    }
    std::size_t Received() const { return fReceived.load(); }
    bool Ended() const { return fEnded.load(); }

private:
    std::atomic<bool> fStop{false};
    std::atomic<bool> fEnded{false};
    std::atomic<std::size_t> fReceived{0};
    std::thread fThread;
};

// icecast2 on 127.0.0.1 with the source password "sourcepw" and the administrator
// "admin"/"adminpw". As root it drops to nobody, which must reach its log folder.
class TIcecastServer {
public:
    explicit TIcecastServer(const QString& iFolder) : fFolder(iFolder) {}
    ~TIcecastServer() { Stop(); }

    bool Start(int iPort) {
        fPort = iPort;
        const QString logs = fFolder + QStringLiteral("/icecast-logs");
        QDir().mkpath(logs);
        QFile::setPermissions(fFolder, QFile::permissions(fFolder) | QFile::ExeOther | QFile::ReadOther);
        QFile::setPermissions(logs, QFileDevice::Permissions(0x7777));
        const bool root = geteuid() == 0;
        const QString config =
            QStringLiteral(
                "<icecast><limits><clients>20</clients><sources>4</sources><queue-size>1048576</queue-size>"
                "<client-timeout>30</client-timeout><header-timeout>15</header-timeout>"
                "<source-timeout>10</source-timeout><burst-size>65536</burst-size></limits>"
                "<authentication><source-password>sourcepw</source-password><admin-user>admin</admin-user>"
                "<admin-password>adminpw</admin-password></authentication>"
                "<hostname>127.0.0.1</hostname>"
                "<listen-socket><port>%1</port><bind-address>127.0.0.1</bind-address></listen-socket>"
                "<fileserve>1</fileserve>"
                "<paths><basedir>/usr/share/icecast2</basedir><logdir>%2</logdir>"
                "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></"
                "paths>"
                "<logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</"
                "loglevel>"
                "</logging><security><chroot>0</chroot>%3</security></icecast>")
                .arg(iPort)
                .arg(logs, root ? QStringLiteral(
                                      "<changeowner><user>nobody</user><group>nogroup</group></changeowner>")
                                : QString());
        const QString file = fFolder + QStringLiteral("/icecast.xml");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(config.toUtf8()) < 0)
            return false;
        out.close();
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther);
        fProcess = std::make_unique<QProcess>();
        fProcess->setProcessChannelMode(QProcess::MergedChannels);
        fProcess->start(QStringLiteral("icecast2"), {QStringLiteral("-c"), file});
        if (!fProcess->waitForStarted(10000))
            return false;
        // Ready once it answers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fProcess->state() != QProcess::Running)
                return false;
            if (Accepts())
                return true;
            fProcess->waitForFinished(50);
        }
        return false;
    }
    void Stop() {
        if (!fProcess)
            return;
        fProcess->terminate();
        if (!fProcess->waitForFinished(10000)) {
            fProcess->kill();
            fProcess->waitForFinished(10000);
        }
        fProcess.reset();
    }
    QString Output() { return fProcess ? QString::fromLocal8Bit(fProcess->readAll()) : QString(); }
    // What the server printed and its error log: why it does not take a connection.
    QString Report() {
        QFile errors(fFolder + QStringLiteral("/icecast-logs/error.log"));
        const QString log = errors.open(QIODevice::ReadOnly)
                                ? QString::fromLocal8Bit(errors.readAll().right(4000))
                                : QStringLiteral("(no error log)");
        return QStringLiteral("icecast %1; its output: %2; its error log: %3")
            .arg(fProcess && fProcess->state() == QProcess::Running ? QStringLiteral("runs")
                                                                    : QStringLiteral("does not run"),
                 Output(), log);
    }
    int Port() const { return fPort; }

private:
    bool Accepts() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(fPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A connect to a port of the ephemeral range that nothing listens on yet can meet
        // itself (the kernel picks the same port as its own end): that is not the server.
        sockaddr_in own{};
        socklen_t length = sizeof own;
        if (ok && getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) == 0 &&
            own.sin_port == address.sin_port)
            ok = false;
        close(fd);
        return ok;
    }

    QString fFolder;
    int fPort = 0;
    std::unique_ptr<QProcess> fProcess;
};

class StreamingFixture : public EncoderFixture {
protected:
    // The encoder with a tone of amplitude 0.5 on its player input.
    void MakeEncoder() {
        Make(1, 2);
        fEncoder->SetLocalOutputEnabled(false);
        AddTone(PlayerInput(TEncoderInput::eiPlayer), {0.5f, 0.5f});
    }
    static IConfigValuesPtr Values(const std::map<QString, QString>& iValues) {
        auto values = std::make_shared<TConfigStringList>();
        for (const auto& [key, value] : iValues)
            values->WriteString(key, value);
        return values;
    }
    template <class T>
    std::shared_ptr<T> AddConnection(const std::map<QString, QString>& iValues) {
        auto connection = CreateObject<T>(fInstance);
        connection->SetConfig(Values(iValues));
        fEncoder->GetConnections()->Add(connection);
        return connection;
    }
    // Renders steps of iStep frames (0.1 s) until iDone or iSeconds of real time passed; with
    // iSpeed > 0 the audio runs at that many times real time, else as fast as it renders.
    bool RenderUntil(const std::function<bool()>& iDone, double iSeconds = 30, double iSpeed = 0,
                     std::size_t iStep = cPass) {
        using TClock = std::chrono::steady_clock;
        const auto start = TClock::now();
        const auto deadline = start + std::chrono::duration<double>(iSeconds);
        double rendered = 0;
        while (TClock::now() < deadline) {
            if (iDone())
                return true;
            if (fRoom && !fRoom(double(iStep) / cRate)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Render(iStep);
            fRenderedFrames += iStep;
            rendered += double(iStep) / cRate;
            if (iSpeed > 0)
                std::this_thread::sleep_until(start + std::chrono::duration<double>(rendered / iSpeed));
        }
        return iDone();
    }
    // Each line the system log got since the watcher began, with its text.
    static bool Logged(TLogWatcher& iLog, const QString& iText) {
        for (const IBaseMessagePtr& line : iLog.fLines.Messages())
            if (line->GetData(1).toString().contains(iText))
                return true;
        return false;
    }
    static QStringList LogTexts(TLogWatcher& iLog) {
        QStringList texts;
        for (const IBaseMessagePtr& line : iLog.fLines.Messages())
            texts << line->GetData(1).toString();
        return texts;
    }

    std::uint64_t fRenderedFrames = 0;
    // Set, whether the encoder's feed has room for a pass of iSeconds: each pass waits for it,
    // so that an encoder program that a busy machine slows makes the render slower instead of
    // dropping samples.
    std::function<bool(double iSeconds)> fRoom;
};
