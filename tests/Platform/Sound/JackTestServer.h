#pragma once

#include "Platform/Sound/Devices/JackClient.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

// jackd with its dummy driver (48 kHz, periods of 256 frames, iPlayback physical playback and
// iCapture capture ports) under a server name of its own, for one test; Failure() tells why
// none could start here.
class TJackTestServer {
public:
    explicit TJackTestServer(int iPlayback = 2, int iCapture = 2) : fPlayback(iPlayback), fCapture(iCapture) {
        fName = QStringLiteral("ondalis_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++fCount);
        Start();
    }
    ~TJackTestServer() { Stop(); }
    // Starts the server again under its name after Stop.
    void Start() {
        const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
        if (jackd.isEmpty()) {
            fFailure = QStringLiteral("jackd is not installed");
            return;
        }
        // JACK keeps a small table of the servers that run on the machine at once: where other
        // tests hold every place, this server waits for one, with a generous bound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!TryStart(jackd) && fProcess.state() != QProcess::Running &&
               fFailure.contains(QStringLiteral("Failed to open server")) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Ends the server as its operator would, so that it shuts its clients down.
    void Stop() {
        if (fProcess.state() == QProcess::Running) {
            fProcess.terminate();
            if (!fProcess.waitForFinished(5000)) {
                fProcess.kill();
                fProcess.waitForFinished();
            }
        }
    }
    const QString& Name() const { return fName; }
    const QString& Failure() const { return fFailure; }
    // Connects two ports by their full names ("client:port"). The JACK tools wait on the server:
    // one that no longer answers must fail the test, not hold it until the runner kills it.
    // A tool's client is refused now and then on a busy machine as the program's are: a tool
    // that failed runs again for a few seconds.
    bool Connect(const QString& iFrom, const QString& iTo) const {
        return Retried([&](QProcess& ioTool) {
            ioTool.start(QStringLiteral("jack_connect"), {QStringLiteral("-s"), fName, iFrom, iTo});
        });
    }
    // Every line of "jack_lsp -c": a port of the server, and under it, indented, the ports it
    // is connected to.
    std::map<QString, QStringList> Connections() const {
        QProcess lsp;
        Retried(
            [&](QProcess& ioTool) {
                ioTool.start(QStringLiteral("jack_lsp"), {QStringLiteral("-s"), fName, QStringLiteral("-c")});
            },
            &lsp);
        std::map<QString, QStringList> ports;
        QString port;
        for (const QString& line :
             QString::fromUtf8(lsp.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char(' ')))
                ports[port] << line.trimmed();
            else
                ports[port = line];
        }
        return ports;
    }

private:
    // Runs the tool that iStart starts (in oLast when given, which keeps the last run's output)
    // until it succeeds, for five seconds at most.
    static bool Retried(const std::function<void(QProcess&)>& iStart, QProcess* oLast = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            QProcess own;
            QProcess& tool = oLast ? *oLast : own;
            iStart(tool);
            if (Finish(tool) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Waits for a JACK tool with a generous bound; false (the tool killed) when it did not end.
    static bool Finish(QProcess& ioTool) {
        if (ioTool.waitForFinished(60000))
            return true;
        ioTool.kill();
        ioTool.waitForFinished();
        return false;
    }
    // One try: true once the server answers with all its physical ports, which its driver
    // registers after the server first lets clients in; else fFailure says why.
    bool TryStart(const QString& iJackd) {
        fFailure.clear();
        // A server tells its clients of every new client and waits for each to answer, by
        // default half a second, then refuses the new one: on a busy machine a client's thread
        // may take longer to be scheduled, hence the bound of four seconds (below the
        // watchdog's five of a real-time server).
        fProcess.start(iJackd, {QStringLiteral("-n"), fName, QStringLiteral("-t"), QStringLiteral("4000"),
                                QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                                QStringLiteral("48000"), QStringLiteral("-p"), QStringLiteral("256"),
                                QStringLiteral("-P"), QString::number(fPlayback), QStringLiteral("-C"),
                                QString::number(fCapture)});
        if (!fProcess.waitForStarted(5000)) {
            fFailure = QStringLiteral("jackd could not start");
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (fProcess.state() == QProcess::Running && std::chrono::steady_clock::now() < deadline) {
            try {
                { TJackClient probe(QStringLiteral("probe"), fName, false, 1); }
                if (TJackClient::PhysicalPorts(fName, false).size() == std::size_t(fPlayback) &&
                    TJackClient::PhysicalPorts(fName, true).size() == std::size_t(fCapture))
                    return true;
            } catch (const ESoundError&) {
                // Not answering yet.
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        fProcess.kill();
        fProcess.waitForFinished();
        fFailure = QStringLiteral("no JACK server could start here: ") +
                   QString::fromLocal8Bit(fProcess.readAllStandardError());
        return false;
    }

    static inline int fCount = 0;
    const int fPlayback;
    const int fCapture;
    QProcess fProcess;
    QString fName;
    QString fFailure;
};
