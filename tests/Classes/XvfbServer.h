#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

// An X server of the test's own, on a display it picks itself; fDisplay (":N") stays empty
// when there is no Xvfb or it did not start.
class TXvfbServer {
public:
    TXvfbServer() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            return;
        // The server names the free display it took on its standard output.
        fServer.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        if (!fServer.waitForStarted(10000))
            return;
        QByteArray number;
        while (!number.contains('\n') && fServer.waitForReadyRead(10000))
            number += fServer.readAllStandardOutput();
        if (number.contains('\n'))
            fDisplay = ":" + number.trimmed();
    }
    ~TXvfbServer() {
        fServer.terminate();
        fServer.waitForFinished(10000);
    }
    TXvfbServer(const TXvfbServer&) = delete;
    TXvfbServer& operator=(const TXvfbServer&) = delete;

    QByteArray fDisplay;

private:
    QProcess fServer;
};
