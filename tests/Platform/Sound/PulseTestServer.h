#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio server for one test: a null sink "ondalis_test_sink" (its monitor
// records what is played on it) and a socket in a folder of its own, so that it neither
// needs nor disturbs a session server.
class TPulseTestServer {
public:
    TPulseTestServer();
    ~TPulseTestServer();
    // Empty when the server runs; otherwise why it does not (the test then skips).
    const QString& Failure() const { return fFailure; }
    // The server address to pass to the Pulse backend.
    const QString& Address() const { return fAddress; }
    static QString Sink() { return QStringLiteral("ondalis_test_sink"); }

private:
    QTemporaryDir fDir;
    QProcess fProcess;
    QString fAddress;
    QString fFailure;
};
