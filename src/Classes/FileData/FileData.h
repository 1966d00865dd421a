#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Mutex.h"

#include <chrono>
#include <cstdint>
#include <memory>

// The bytes of one file as the audio decoders read them: random access, the size, how far
// a file that is still arriving has arrived, and a wait for a position to arrive. Every
// method may be called from any thread.
class IFileData : public virtual IInterface {
public:
    // The size in bytes; -1 while a download does not know it yet.
    virtual std::int64_t GetSize() = 0;
    // How many bytes from the start are present; the size for complete data.
    virtual std::int64_t GetDownloadPosition() = 0;
    // Returns when the bytes before iPosition are present or the data is complete; raises
    // the failure of data that could not be fetched.
    virtual void WaitForPosition(std::int64_t iPosition) = 0;
    // Copies up to iCount bytes from iOffset and returns how many were copied.
    virtual int Read(std::int64_t iOffset, void* iBuffer, int iCount) = 0;
    // True while the data is still arriving.
    virtual bool IsIncomplete() = 0;
    // Waits at most iTimeout until the data no longer arrives (it is complete, or its
    // fetch failed); false when the time ran out first.
    virtual bool WaitForCompletion(std::chrono::milliseconds iTimeout) = 0;
};
using IFileDataPtr = std::shared_ptr<IFileData>;

// File data that grows at its end while others read it.
class IWritableFileData : public virtual IFileData {
public:
    // Adds iCount bytes at the end; returns how many were added.
    virtual int Append(const void* iBuffer, int iCount) = 0;
};
using IWritableFileDataPtr = std::shared_ptr<IWritableFileData>;

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequential stream over file data, for the decoders' file callbacks.
class IStream : public virtual IInterface {
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) = 0;
    virtual int Read(void* iBuffer, int iCount) = 0;
    virtual std::int64_t GetSize() = 0;
};
using IStreamPtr = std::shared_ptr<IStream>;

// The stream adapter over one file data, with a read position of its own. Its lock is
// separate from the file data's, so a reader waiting for a download does not hold up
// the download.
class TFileDataStream final : public IStream {
public:
    explicit TFileDataStream(IFileDataPtr iStreamData);

    void Lock() override { fMutex->Lock(); }
    void Unlock() override { fMutex->Unlock(); }
    // Clamped to 0 .. the data's size at this moment (only to 0 while the size is unknown).
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override;
    // Waits until the bytes have arrived, then reads at the position and advances it.
    int Read(void* iBuffer, int iCount) override;
    std::int64_t GetSize() override { return fStreamData->GetSize(); }

private:
    IFileDataPtr fStreamData;
    IMutexPtr fMutex = TMutex::New();
    std::int64_t fPosition = 0;
};
