#pragma once

#include "Classes/FileData/FileData.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/InstanceObject.h"

#include <QFile>

#include <memory>

// A local file for the decoders, read from the file itself or, with a cache, from a copy
// that a thread makes in memory or in a temporary file while reads are served from the
// file. The size is the file's size when it was opened, for the object's whole life; a
// copy whose length differs from it (the file changed meanwhile) is discarded.
class TCachedFileData final : public TMutexInstanceObject, public IFileData {
    ONDALIS_OBJECT(TCachedFileData, TMutexInstanceObject)
public:
    // Raises EMessage with the system's reason when the file cannot be opened. With
    // iLockStream the file carries a shared lock while it is read (advisory: programs that
    // take an exclusive lock before writing wait for it, others are not stopped).
    TCachedFileData(IInstanceDataPtr iInstance, QString iFilename, bool iCache, bool iMemory, bool iLockStream);
    ~TCachedFileData() override;

    std::int64_t GetSize() override { return fOrigStreamSize; }
    std::int64_t GetDownloadPosition() override { return fOrigStreamSize; }
    void WaitForPosition(std::int64_t) override {}
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override;
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }

    // True once reads come from the complete copy.
    bool IsReadingFromCache();
    bool IsCached() const { return fCache; }
    // The file of a cache on disk; empty for none or a cache in memory.
    const QString& GetTempFilename() const { return fTempFilename; }

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void CacheFile();

    QString fFilename;
    std::unique_ptr<QFile> fOrigStream;
    std::int64_t fOrigStreamSize = 0;
    bool fLockStream;
    bool fCache;
    std::unique_ptr<TSimpleThread> fCacheThread;
    QString fTempFilename; // empty for a cache in memory
    IFileDataPtr fCurrentStream;
    bool fReadingFromCache = false;
};
