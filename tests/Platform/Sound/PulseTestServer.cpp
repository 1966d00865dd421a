/*
 * Runs a PulseAudio process for as long as the object lives. The constructor blocks until the
 * server answers at its socket or leaves the reason in fFailure, which callers check first,
 * because fAddress is set before the start and stays set after a failed one.
 */
#include "PulseTestServer.h"

#include "Platform/Sound/Devices/PulseServer.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

#include <thread>

TPulseTestServer::TPulseTestServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        fFailure = QStringLiteral("pulseaudio is not installed");
        return;
    }
    const QString socket = fDir.filePath(QStringLiteral("native"));
    fAddress = QStringLiteral("unix:") + socket;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), fDir.path());
    environment.insert(QStringLiteral("HOME"), fDir.path());
    fProcess.setProcessEnvironment(environment);
    // Without the default script (-n) only the two modules named here load. Staying in the
    // foreground keeps the server the child that fProcess watches and ends, and an idle time of -1
    // keeps it up between clients.
    fProcess.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                             QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                             QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                             QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=") + Sink() +
                                                       QStringLiteral(" rate=44100 channels=2")});
    if (!fProcess.waitForStarted(5000)) {
        fFailure = QStringLiteral("pulseaudio could not start");
        return;
    }
    // Polls up to 100 times, 50 ms apart, since the socket appears some time after the process
    // starts.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (TPulseServer::Available(fAddress))
            return;
        if (fProcess.state() != QProcess::Running)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fFailure = QStringLiteral("no PulseAudio server could start here: ") + QString::fromLocal8Bit(fProcess.readAllStandardError());
}

TPulseTestServer::~TPulseTestServer() {
    // Also covers a process still starting. It ends here, before fDir is destroyed and removes the
    // folder with the socket.
    if (fProcess.state() != QProcess::NotRunning) {
        fProcess.terminate();
        if (!fProcess.waitForFinished(5000)) {
            fProcess.kill();
            fProcess.waitForFinished(2000);
        }
    }
}
