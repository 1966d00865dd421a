/*
 * Downloads a URL in a thread and lets readers use the data while it arrives. DataReceived appends
 * each block to fData and raises fDownloadedSize; Read waits until the count covers its range,
 * then copies from fData. State, data and count are guarded by fMutex. Progress is signalled
 * through fProgress with its own lock, and the end of the download also through fEnded. Where both
 * locks are needed, fProgressLock is taken before fMutex.
 */
#include "Classes/FileData/CachedHTTPFileData.h"

#include "Classes/FileData/CurlTransfer.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/FileData/StreamFileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/DebugTrace.h"

TCachedHTTPFileData::TCachedHTTPFileData(IInstanceDataPtr iInstance, QString iURL, std::int64_t iMemoryLimit,
                                         QString iCAFile)
    : TMutexInstanceObject(std::move(iInstance)), fURL(std::move(iURL)), fMemoryLimit(iMemoryLimit),
      fCAFile(std::move(iCAFile)) {}

TCachedHTTPFileData::~TCachedHTTPFileData() = default;

void TCachedHTTPFileData::AfterConstruction() {
    inherited::AfterConstruction();
    fDownloadThread = std::make_unique<TSimpleThread>(
        false, [this] { Download(); },
        QStringLiteral("DownloadThread %1").arg(URLWithoutPassword(fURL)));
    // Waits for the transfer to be set up, not for data. An error known by then is raised from
    // here; a later one comes out of GetSize, WaitForPosition or Read.
    WaitForProgress([this] { return fState != TCacheState::csInitializing; });
    TMutexLocker lock(*fMutex);
    if (fState == TCacheState::csError)
        RaiseError();
}

void TCachedHTTPFileData::BeforeDestruction() {
    // Set before looking at fHTTP2. If the client is not there yet, Download finds the flag after
    // attaching it and aborts by itself, so neither order misses the cancellation.
    fDestroying.store(true, std::memory_order_release);
    {
        TMutexLocker lock(*fMutex);
        if (fHTTP2)
            fHTTP2->Abort();
    }
    // fData is released only after the thread has ended, since the thread appends to it.
    if (fDownloadThread)
        fDownloadThread->TerminateAndWait();
    fDownloadThread.reset();
    fData.reset();
    inherited::BeforeDestruction();
}

void TCachedHTTPFileData::Download() {
    if (fDestroying.load(std::memory_order_acquire))
        return;
    try {
        THTTPClient http(fInstance, true, THTTPClient::cDefaultReadTimeout);
        http.SetCAFile(fCAFile);
        {
            TMutexLocker lock(*fMutex);
            fHTTP2 = &http;
            fState = TCacheState::csDownloading;
        }
        AnnounceProgress();
        // Declared after http and so destroyed before it, also on an exception: fHTTP2 never
        // points to a dead client, and Abort under the lock finds a live one.
        struct TDetach {
            TCachedHTTPFileData& fOwner;
            ~TDetach() {
                TMutexLocker lock(*fOwner.fMutex);
                fOwner.fHTTP2 = nullptr;
            }
        } detach{*this};
        if (fDestroying.load(std::memory_order_acquire))
            http.Abort();
        http.Get(fURL, [this](const THTTPResponseInfo& iResponse, const char* iData, std::size_t iCount) {
            DataReceived(iResponse, iData, iCount);
        });
        {
            TMutexLocker lock(*fMutex);
            // A body without data may leave fData unset; GetSize relies on it being there in
            // csReady.
            if (!fData)
                fData = std::make_shared<TMemoryFileData>();
            fState = TCacheState::csReady;
            fEnded.notify_all();
        }
    } catch (const std::exception& error) {
        TMutexLocker lock(*fMutex);
        fErrorMessage = ExceptionMessage(error);
        fState = TCacheState::csError;
        fEnded.notify_all();
    }
    AnnounceProgress();
}

void TCachedHTTPFileData::DataReceived(const THTTPResponseInfo& iResponse, const char* iData, std::size_t iCount) {
    if (fDestroying.load(std::memory_order_acquire))
        throw EMessage(QStringLiteral("The download was cancelled"));
    {
        TMutexLocker lock(*fMutex);
        // Decided once, at the first block. With a limit of 1000000, a length of 1000000 goes to
        // memory; 1000001, an unknown length or a chunked body goes to a temporary file.
        if (!fData) {
            // A body of unknown length may be of any length: it must not grow memory without bound.
            const bool inMemory =
                !iResponse.Chunked && iResponse.ContentLength >= 0 && iResponse.ContentLength <= fMemoryLimit;
            if (inMemory)
                fData = std::make_shared<TMemoryFileData>();
            else
                fData = std::make_shared<TStreamFileData>(
                    new TTempFileStream(fInstance->GetTempFilename(QStringLiteral(".tmp"))), true);
        }
        if (fData->Append(iData, int(iCount)) != int(iCount))
            throw EMessage(QStringLiteral("Cannot store the downloaded data"));
        fDownloadedSize += std::int64_t(iCount);
        TraceFmt("DataReceived, Count=%d, DownloadSize=%lld", int(iCount),
                 static_cast<long long>(fDownloadedSize));
    }
    AnnounceProgress();
}

// Call without holding fMutex: a waiter holds fProgressLock while it takes fMutex, and the
// opposite order could deadlock. The empty locked block lets a waiter that has just found its
// condition false reach the wait, so that the notification is not lost.
void TCachedHTTPFileData::AnnounceProgress() {
    { std::lock_guard guard(fProgressLock); }
    fProgress.notify_all();
}

void TCachedHTTPFileData::WaitForProgress(const std::function<bool()>& iDone) {
    std::unique_lock guard(fProgressLock);
    for (;;) {
        {
            // iDone runs under fMutex, which is released again before the wait so that the
            // download can go on.
            TMutexLocker lock(*fMutex);
            if (iDone())
                return;
        }
        fProgress.wait(guard);
    }
}

void TCachedHTTPFileData::RaiseError() {
    throw EMessage(fErrorMessage);
}

TCacheState TCachedHTTPFileData::GetState() {
    TMutexLocker lock(*fMutex);
    return fState;
}

std::int64_t TCachedHTTPFileData::GetSize() {
    TMutexLocker lock(*fMutex);
    if (fState == TCacheState::csError)
        RaiseError();
    // -1 stands for a size not yet known, as the download is still running.
    return fState == TCacheState::csReady ? fData->GetSize() : -1;
}

std::int64_t TCachedHTTPFileData::GetDownloadPosition() {
    TMutexLocker lock(*fMutex);
    return fDownloadedSize;
}

bool TCachedHTTPFileData::IsIncomplete() {
    TMutexLocker lock(*fMutex);
    return fState == TCacheState::csInitializing || fState == TCacheState::csDownloading;
}

bool TCachedHTTPFileData::WaitForCompletion(std::chrono::milliseconds iTimeout) {
    // The object's lock as the condition's lock.
    struct TLockable {
        IMutex& fMutex;
        void lock() { fMutex.Lock(); }
        void unlock() { fMutex.Unlock(); }
    } lockable{*fMutex};
    std::unique_lock lock(lockable);
    // A failed download counts as completed too; false means only that the time ran out. The wait
    // releases the object's lock meanwhile, and Download changes the state under that lock.
    return fEnded.wait_for(lock, iTimeout, [this] {
        return fState != TCacheState::csInitializing && fState != TCacheState::csDownloading;
    });
}

void TCachedHTTPFileData::WaitForPosition(std::int64_t iPosition) {
    WaitForProgress([&] {
        // With 4096 bytes there, position 5000 waits until a block brings the count to 5000 or
        // more. The end of the download or an error also ends the wait, so a position past the end
        // does not block for ever.
        if (fState != TCacheState::csDownloading || fDownloadedSize >= iPosition)
            return true;
        TraceFmt("Wait for position: %lld", static_cast<long long>(iPosition));
        return false;
    });
    TMutexLocker lock(*fMutex);
    if (fState == TCacheState::csError)
        RaiseError();
}

int TCachedHTTPFileData::Read(std::int64_t iOffset, void* iBuffer, int iCount) {
    WaitForPosition(iOffset + iCount);
    TMutexLocker lock(*fMutex);
    // Checked again because the download may have failed between the wait and this lock.
    if (fState == TCacheState::csError)
        RaiseError();
    return fData ? fData->Read(iOffset, iBuffer, iCount) : 0;
}
