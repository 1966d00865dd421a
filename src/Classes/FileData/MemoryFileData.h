#pragma once

#include "Classes/FileData/FileData.h"

#include <memory>
#include <vector>

// File data held in memory, in chunks of 1 MiB: growing never moves or copies what is
// already stored and never needs one large block.
class TMemoryFileData final : public IWritableFileData {
public:
    static constexpr std::int64_t cChunkSize = 1048576;

    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override { return GetSize(); }
    void WaitForPosition(std::int64_t) override {}
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override;
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }
    // Always adds all iCount bytes.
    int Append(const void* iBuffer, int iCount) override;

    int GetChunkCount();

private:
    std::vector<std::unique_ptr<char[]>> fChunks;
    std::int64_t fSize = 0;
    IMutexPtr fMutex = TMutex::New();
};
