/*
 * Serves reads from a local file at once and, if asked, moves them to a copy made by a background
 * thread. Read goes through fCurrentStream, which first wraps the original file and is replaced by
 * the copy under fMutex when CacheFile has finished. If copying fails or is stopped, the original
 * simply stays in use.
 */
#include "Classes/FileData/CachedFileData.h"

#include "Classes/FileData/StreamFileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

#include <QBuffer>
#include <QFileInfo>

#include <sys/file.h>

namespace {
constexpr qint64 cCacheBlockSize = 16384;
} // namespace

TCachedFileData::TCachedFileData(IInstanceDataPtr iInstance, QString iFilename, bool iCache, bool iMemory,
                                 bool iLockStream)
    : TMutexInstanceObject(std::move(iInstance)), fFilename(std::move(iFilename)), fLockStream(iLockStream),
      fCache(iCache) {
    fOrigStream = std::make_unique<QFile>(fFilename);
    if (!fOrigStream->open(QIODevice::ReadOnly))
        throw EMessage(QStringLiteral("Cannot open file \"%1\": %2").arg(fFilename, fOrigStream->errorString()));
    // LOCK_NB makes this fail at once instead of waiting for a writer to finish.
    if (fLockStream && ::flock(fOrigStream->handle(), LOCK_SH | LOCK_NB) != 0)
        throw EMessage(QStringLiteral("Cannot open file \"%1\": it is being written").arg(fFilename));
    fOrigStreamSize = fOrigStream->size();
    fCurrentStream = std::make_shared<TStreamFileData>(fOrigStream.get(), false);
    // The name is settled before the thread exists; CacheFile takes an empty name as the sign to
    // copy into memory.
    if (fCache && !iMemory) {
        const QString suffix = QFileInfo(fFilename).suffix();
        fTempFilename = fInstance->GetTempFilename(suffix.isEmpty() ? QStringLiteral(".tmp") : QLatin1Char('.') + suffix);
    }
}

TCachedFileData::~TCachedFileData() = default;

void TCachedFileData::AfterConstruction() {
    inherited::AfterConstruction();
    if (!fCache)
        return;
    // Started only once held: the thread asks it whether it is told to stop.
    fCacheThread = std::make_unique<TSimpleThread>(true, [this] { CacheFile(); },
                                                   QStringLiteral("CacheThread %1").arg(fFilename));
    fCacheThread->Start();
}

void TCachedFileData::BeforeDestruction() {
    // The thread uses fMutex, the logger and fCacheThread itself, so it must have ended before
    // anything is released. The current stream goes before fOrigStream because it may still point
    // to that file.
    if (fCacheThread)
        fCacheThread->TerminateAndWait();
    fCacheThread.reset();
    fCurrentStream.reset(); // the cache, and with it the temporary file
    fOrigStream.reset();
    inherited::BeforeDestruction();
}

void TCachedFileData::CacheFile() {
    try {
        // A handle of its own, so that copying does not move the position of the file that Read is
        // using.
        QFile source(fFilename);
        if (!source.open(QIODevice::ReadOnly))
            throw EMessage(source.errorString());
        std::unique_ptr<QIODevice> cache;
        if (fTempFilename.isEmpty()) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->buffer().reserve(qsizetype(fOrigStreamSize));
            buffer->open(QIODevice::ReadWrite);
            cache = std::move(buffer);
        } else {
            cache = std::make_unique<TTempFileStream>(fTempFilename);
        }
        std::int64_t count = 0;
        QByteArray block(cCacheBlockSize, 0);
        // A file of 40000 bytes arrives as 16384, 16384 and 7232; the next read gives 0 and ends
        // the loop.
        while (!fCacheThread->Terminated()) {
            const qint64 n = source.read(block.data(), cCacheBlockSize);
            if (n < 0)
                throw EMessage(source.errorString());
            if (n == 0)
                break;
            if (cache->write(block.constData(), n) != n)
                throw EMessage(cache->errorString());
            count += n;
        }
        // A copy cut short by termination, or of another length than GetSize reports, is freed
        // here and reads stay with the file.
        if (fCacheThread->Terminated() || count != fOrigStreamSize)
            return;
        // Read holds the same lock, so a read runs wholly on the old stream or wholly on the new
        // one.
        TMutexLocker lock(*fMutex);
        fCurrentStream = std::make_shared<TStreamFileData>(cache.release(), true);
        fReadingFromCache = true;
        // The flock lasts as long as this handle is open, so a locked file stays open even though
        // reads no longer need it.
        if (!fLockStream)
            fOrigStream->close();
    } catch (const std::exception& error) {
        // Not passed on: caching is optional, and reads continue from the original.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          Translate("Error caching %1: %2").arg(fFilename, ExceptionMessage(error)));
    }
}

bool TCachedFileData::IsReadingFromCache() {
    TMutexLocker lock(*fMutex);
    return fReadingFromCache;
}

int TCachedFileData::Read(std::int64_t iOffset, void* iBuffer, int iCount) {
    TMutexLocker lock(*fMutex);
    // There is no stream any more once BeforeDestruction has run; that reads as 0 bytes.
    return fCurrentStream ? fCurrentStream->Read(iOffset, iBuffer, iCount) : 0;
}
