#pragma once

#include "Classes/FileData/FileData.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/InstanceObject.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class THTTPClient;
struct THTTPResponseInfo;

// The state of an HTTP download.
ONDALIS_ENUM(TCacheState, "cs", (csInitializing, csDownloading, csReady, csError), ())

// File data downloaded over HTTP or HTTPS by a thread of its own while readers read what
// has arrived. A body of known length within the memory limit is kept in memory; a chunked
// body, one above the limit and one whose length the server does not tell go to a
// temporary file, which goes with the file data.
class TCachedHTTPFileData final : public TMutexInstanceObject, public IFileData {
    ONDALIS_OBJECT(TCachedHTTPFileData, TMutexInstanceObject)
public:
    // The download starts once the object is made; CreateObject returns when its thread
    // runs and raises the download's error when it failed before that.
    // iCAFile: a certificate that HTTPS trusts besides the system's store, or empty.
    TCachedHTTPFileData(IInstanceDataPtr iInstance, QString iURL, std::int64_t iMemoryLimit,
                        QString iCAFile = QString());
    ~TCachedHTTPFileData() override;

    // -1 until the download is complete; raises the download's error.
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    // Waits without a time-out until the bytes have arrived or the download has ended;
    // raises the download's error.
    void WaitForPosition(std::int64_t iPosition) override;
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override;
    bool IsIncomplete() override;
    bool WaitForCompletion(std::chrono::milliseconds iTimeout) override;

    TCacheState GetState();

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void Download();
    void DataReceived(const THTTPResponseInfo& iResponse, const char* iData, std::size_t iCount);
    [[noreturn]] void RaiseError();
    // Wakes the waiters once the state or the bytes received have changed under the lock.
    void AnnounceProgress();
    // Returns once iDone, asked under the lock, is true; waits without the lock between
    // two changes, so that the download thread can append meanwhile.
    void WaitForProgress(const std::function<bool()>& iDone);

    QString fURL;
    TCacheState fState = TCacheState::csInitializing;
    std::unique_ptr<TSimpleThread> fDownloadThread;
    IWritableFileDataPtr fData;
    std::int64_t fDownloadedSize = 0;
    QString fErrorMessage;
    THTTPClient* fHTTP2 = nullptr; // the running thread's client, under the lock
    std::int64_t fMemoryLimit;
    const QString fCAFile;
    std::atomic<bool> fDestroying{false};
    // Told, under the lock, when the download has ended.
    std::condition_variable_any fEnded;
    // Taken before the lock by a waiter, so that no change is announced between its look
    // at the state and its wait.
    std::mutex fProgressLock;
    std::condition_variable fProgress;
};
