/*
 * Holds a block of bytes that can be filled from and written to streams, files and Base64 text,
 * together with its MD5 hash. fData is a buffer over fBytes, so both show the same data and fData
 * adds a read and write position. Loading, assigning and clearing have the new bytes ready before
 * they swap them in through ReplaceData, whose change mark makes IncUpdateState recompute the hash
 * as the update ends. GetHash returns that stored text and computes nothing.
 */
#include "Playlist/Cues/InlineData.h"

#include "Classes/Object/Exceptions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

namespace {
constexpr qint64 cHashBlockSize = 4096;

// Reads the rest of iStream; stream errors raise.
QByteArray ReadAll(QIODevice& iStream) {
    QByteArray result;
    char block[cHashBlockSize];
    for (;;) {
        const qint64 count = iStream.read(block, sizeof block);
        if (count < 0)
            throw Exception(QStringLiteral("Stream read error: %1").arg(iStream.errorString()));
        // A count of 0 is the end of the data; only a negative count is an error.
        if (count == 0)
            return result;
        result.append(block, count);
    }
}

void WriteAll(QIODevice& iStream, const QByteArray& iBytes) {
    // A short write counts as a failure too, not only the -1 of a device error.
    if (iStream.write(iBytes) != iBytes.size())
        throw Exception(QStringLiteral("Stream write error: %1").arg(iStream.errorString()));
}
} // namespace

// fBytes is declared before fData and so outlives it, which the buffer's pointer to it relies on.
TInlineData::TInlineData(IInstanceDataPtr iInstance) : TUpdateObject(std::move(iInstance)), fData(&fBytes) {
    fData.open(QIODevice::ReadWrite);
}

void TInlineData::ReplaceData(QByteArray iBytes) {
    // The buffer is closed while the array under it is exchanged. Reopening it in ReadWrite mode
    // keeps the bytes and puts the position at 0.
    fData.close();
    fBytes = std::move(iBytes);
    fData.open(QIODevice::ReadWrite);
    fChanged |= cdAll;
}

void TInlineData::Assign(const IInlineDataPtr& iOther) {
    TUpdateLocker lock(*this);
    // Through a buffer of its own, so that an object assigned to itself keeps its bytes.
    QByteArray bytes;
    QBuffer copy(&bytes);
    copy.open(QIODevice::WriteOnly);
    iOther->WriteToStream(copy);
    copy.close();
    ReplaceData(std::move(bytes));
}

void TInlineData::Clear() {
    TUpdateLocker lock(*this);
    ReplaceData(QByteArray());
}

bool TInlineData::HasData() {
    TReadLocker lock(*this);
    return !fBytes.isEmpty();
}

QString TInlineData::GetBase64String() {
    TReadLocker lock(*this);
    return QString::fromLatin1(fBytes.toBase64());
}

std::int64_t TInlineData::GetSize() {
    TReadLocker lock(*this);
    return fBytes.size();
}

QString TInlineData::GetHash() {
    TReadLocker lock(*this);
    return fHash;
}

QByteArray TInlineData::AsString() {
    TReadLocker lock(*this);
    return fBytes;
}

void TInlineData::SetBase64String(const QString& iValue) {
    TUpdateLocker lock(*this);
    QByteArray valid;
    valid.reserve(iValue.size());
    for (QChar c : iValue) {
        const char16_t u = c.unicode();
        // Comparing the full 16-bit code keeps other letters out: U+0141 cut down to a char would
        // pass as 'A'. Line breaks, spaces and '=' are dropped as well, so "SGk=" becomes "SGk",
        // whose 18 bits decode to the two bytes of "Hi".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
            u == '/')
            valid.append(char(u));
    }
    // Padding is implied by the length; a lone trailing character carries no whole byte.
    ReplaceData(QByteArray::fromBase64(valid));
}

void TInlineData::Write(const void* iBuffer, std::int64_t iCount) {
    TUpdateLocker lock(*this);
    if (iCount <= 0)
        return;
    // fromRawData wraps iBuffer without a copy, so the buffer need only live for this call. The
    // bytes go to the current position of fData, and fBytes grows when they pass its end.
    WriteAll(fData, QByteArray::fromRawData(static_cast<const char*>(iBuffer), qsizetype(iCount)));
}

void TInlineData::WriteToStream(QIODevice& iStream) {
    // An update lock rather than a read lock, because the position of fData moves even though the
    // bytes stay the same.
    TUpdateLocker lock(*this);
    fData.seek(0);
    WriteAll(iStream, fBytes);
    fData.seek(fBytes.size());
}

void TInlineData::SaveToFile(const QString& iFilename) {
    TUpdateLocker lock(*this);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
    WriteToStream(file);
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}

void TInlineData::LoadFromFile(const QString& iFilename) {
    TUpdateLocker lock(*this);
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    LoadFromStream(file);
}

void TInlineData::LoadFromStream(QIODevice& iStream) {
    TUpdateLocker lock(*this);
    // A random-access device is read from its start wherever it stands; a sequential one cannot
    // seek and gives what is left. ReadAll finishes before ReplaceData runs, so a read error keeps
    // the old bytes.
    if (!iStream.isSequential())
        iStream.seek(0);
    ReplaceData(ReadAll(iStream));
}

void TInlineData::LoadFromStreamPersist(IStreamPersist& iObject) {
    TUpdateLocker lock(*this);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    iObject.SaveToStream(buffer);
    buffer.close();
    ReplaceData(std::move(bytes));
}

void TInlineData::IncUpdateState() {
    TUpdateObject::IncUpdateState();
    fData.seek(0);
    QCryptographicHash hash(QCryptographicHash::Md5);
    char block[cHashBlockSize];
    // 10000 bytes pass as blocks of 4096, 4096 and 1808. Empty data skips the loop and still gets
    // a hash of 32 hex digits, not an empty text.
    for (qint64 count; (count = fData.read(block, sizeof block)) > 0;)
        hash.addData(QByteArrayView(block, count));
    fHash = QString::fromLatin1(hash.result().toHex().toUpper());
    fData.seek(0);
}
