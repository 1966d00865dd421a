#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second run with the same instance name and root folder from starting: a lock
// file in the user's runtime folder (the temporary folder when there is none), named
// after the two. The lock of a process that died is taken over.
class TSingleInstanceLock {
public:
    TSingleInstanceLock(const QString& iRootFolder, const QString& iInstanceName);
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    // False when another live process holds the lock.
    bool TryLock();
    QString GetFilename() const { return fFilename; }

private:
    QString fFilename;
    std::unique_ptr<QLockFile> fLock;
};
