#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// A test server written in Python, started from its source text. The script prints the
// port it listens on as its first line; the server is killed when this object goes.
class TPythonServer {
public:
    // False (with the reason in Error()) when the server does not come up.
    bool Start(const QString& iScriptPath, const QByteArray& iScript, const QStringList& iArguments) {
        QFile file(iScriptPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(iScript) != iScript.size()) {
            fError = file.errorString();
            return false;
        }
        file.close();
        // Debian's interpreter, which sees Debian's Python packages whatever else is on the PATH.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                   : QStringLiteral("python3");
        fProcess.start(python, QStringList{iScriptPath} + iArguments);
        if (!fProcess.waitForReadyRead(10000)) {
            fProcess.kill();
            fProcess.waitForFinished();
            fError = QString::fromUtf8(fProcess.readAllStandardError());
            return false;
        }
        fPort = QString::fromLatin1(fProcess.readLine().trimmed());
        return true;
    }
    ~TPythonServer() {
        fProcess.kill();
        fProcess.waitForFinished();
    }
    const QString& Port() const { return fPort; }
    const QString& Error() const { return fError; }

private:
    QProcess fProcess;
    QString fPort;
    QString fError;
};
