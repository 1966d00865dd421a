#pragma once

#include "Classes/FileData/FileData.h"

#include <QFile>
#include <QIODevice>

// A file that deletes itself after closing when it is destroyed: the store of a download
// or a cache copy lives exactly as long as the file data that reads it.
class TTempFileStream final : public QFile {
public:
    // Creates (or truncates) the file for reading and writing; raises EMessage when it
    // cannot.
    explicit TTempFileStream(const QString& iFilename);
    // Wraps a file that already exists, for reading; raises EMessage when it cannot be opened.
    struct TOpenExisting {};
    TTempFileStream(const QString& iFilename, TOpenExisting);
    ~TTempFileStream() override;
};

// File data over a platform stream (a file or a buffer), owned or not.
class TStreamFileData final : public IWritableFileData {
public:
    // With iOwned the stream is freed with the file data.
    TStreamFileData(QIODevice* iStream, bool iOwned);
    ~TStreamFileData() override;
    TStreamFileData(const TStreamFileData&) = delete;
    TStreamFileData& operator=(const TStreamFileData&) = delete;

    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override { return GetSize(); }
    void WaitForPosition(std::int64_t) override {}
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override;
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }
    int Append(const void* iBuffer, int iCount) override;

private:
    QIODevice* fStream;
    bool fOwned;
    IMutexPtr fMutex = TMutex::New();
};
