#pragma once

#include <QDir>
#include <QString>

// Removes a conversion's temporary folder when it goes, whatever became of the upload.
class TTemporaryFolder {
public:
    TTemporaryFolder() = default;
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    ~TTemporaryFolder() {
        if (!fPath.isEmpty())
            QDir(fPath).removeRecursively();
    }
    void Set(const QString& iPath) { fPath = iPath; }

private:
    QString fPath;
};
