/*
 * Adapts a Qt stream to the file data interface and provides a file that removes itself on
 * destruction. Read and Append share the stream's single position, so each seeks and transfers
 * under the same mutex.
 */
#include "Classes/FileData/StreamFileData.h"

#include "Classes/Object/Exceptions.h"

#include <algorithm>

TTempFileStream::TTempFileStream(const QString& iFilename) : QFile(iFilename) {
    if (!open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw EMessage(QStringLiteral("Cannot create file \"%1\": %2").arg(iFilename, errorString()));
}

TTempFileStream::TTempFileStream(const QString& iFilename, TOpenExisting) : QFile(iFilename) {
    if (!open(QIODevice::ReadOnly))
        throw EMessage(QStringLiteral("Cannot open file \"%1\": %2").arg(iFilename, errorString()));
}

TTempFileStream::~TTempFileStream() {
    close();
    remove();
}

TStreamFileData::TStreamFileData(QIODevice* iStream, bool iOwned) : fStream(iStream), fOwned(iOwned) {
    Check(fStream != nullptr, "Stream file data needs a stream");
}

TStreamFileData::~TStreamFileData() {
    if (fOwned)
        delete fStream;
}

std::int64_t TStreamFileData::GetSize() {
    TMutexLocker lock(*fMutex);
    return fStream->size();
}

int TStreamFileData::Read(std::int64_t iOffset, void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    if (iCount <= 0 || iOffset < 0 || !fStream->seek(iOffset))
        return 0;
    // A stream error (-1) is reported as 0 bytes, just like the end of the data.
    return int(std::max<qint64>(fStream->read(static_cast<char*>(iBuffer), iCount), 0));
}

int TStreamFileData::Append(const void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    // Seeks to the end each time, because a Read in between may have moved the position. A short
    // write returns the smaller count.
    if (iCount <= 0 || !fStream->seek(fStream->size()))
        return 0;
    return int(std::max<qint64>(fStream->write(static_cast<const char*>(iBuffer), iCount), 0));
}
