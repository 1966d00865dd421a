#include "Classes/Instance/SingleInstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

TSingleInstanceLock::TSingleInstanceLock(const QString& iRootFolder, const QString& iInstanceName) {
    // Without XDG_RUNTIME_DIR Qt would warn and invent a folder of its own.
    QString folder;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The root folder is any path: a hash keeps the name short and free of separators.
    const QByteArray key = (QDir::cleanPath(iRootFolder) + QLatin1Char('\n') + iInstanceName).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    fFilename = QDir(folder).filePath(QStringLiteral("ondalis-%1.lock").arg(hash));
    fLock = std::make_unique<QLockFile>(fFilename);
    // A running instance holds its lock for its whole life; it never goes stale.
    fLock->setStaleLockTime(0);
}

TSingleInstanceLock::~TSingleInstanceLock() = default;

bool TSingleInstanceLock::TryLock() {
    return fLock->tryLock(0);
}
