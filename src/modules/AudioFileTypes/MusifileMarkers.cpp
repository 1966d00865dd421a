/*
 * Follows a chain of little-endian headers from the start of a file to its list of markers.
 * ReadMusifileData checks the first header, then the Digas header behind it, whose trailer field
 * gives the place of the trailer, and the trailer's musi_offset leads to the marker block. A
 * header that does not match ends the walk early, and the flags set so far tell how far it came.
 * The reads go through ReadAt, which raises when a range leaves the file, so a file that has the
 * first tags but is cut short raises too.
 */
#include "modules/AudioFileTypes/MusifileMarkers.h"

#include "Classes/Object/Exceptions.h"

#include <QByteArray>

namespace {

constexpr qint64 cMusifileHeaderBytes = 36;
constexpr std::uint32_t cMusi = 0x6973754D; // "Musi", little-endian
constexpr std::uint32_t cFile = 0x656C6946; // "File"
constexpr qint64 cDigasHeaderBytes = 90;
constexpr qint64 cTrailerBytes = 98;
constexpr qint64 cMarkerBytes = 76;
// The marker block before its markers: the k values, two blocks of 520 bytes, then 2 + 4 + 2.
constexpr qint64 cSkippedBlockBytes = 2 * 520 + 2 + 4 + 2;

std::uint16_t U16(const QByteArray& iBytes, qint64 iAt) {
    // Each byte is made unsigned before it is widened: where char is signed, a byte from 0x80 up
    // would otherwise set all the higher bits. Bytes 4D 75 give 0x754D.
    return std::uint16_t(std::uint8_t(iBytes[iAt]) | (std::uint8_t(iBytes[iAt + 1]) << 8));
}

std::uint32_t U32(const QByteArray& iBytes, qint64 iAt) {
    return std::uint32_t(U16(iBytes, iAt)) | (std::uint32_t(U16(iBytes, iAt + 2)) << 16);
}

// Exactly iCount bytes at iOffset, which must lie inside the file.
QByteArray ReadAt(QIODevice& iFile, qint64 iOffset, qint64 iCount, const char* iWhat) {
    const qint64 size = iFile.size();
    // iOffset is known to lie within the file when size - iOffset is formed, so the difference is
    // not negative and no sum of offset and count can overflow.
    if (iOffset < 0 || iCount < 0 || iOffset > size || iCount > size - iOffset)
        throw EMessage(
            QStringLiteral("The %1 at byte %2 (%3 bytes) lies beyond the end of the file (%4 bytes)")
                .arg(QLatin1String(iWhat))
                .arg(iOffset)
                .arg(iCount)
                .arg(size));
    if (!iFile.seek(iOffset))
        throw EMessage(
            QStringLiteral("Cannot read the %1: %2").arg(QLatin1String(iWhat), iFile.errorString()));
    QByteArray bytes = iFile.read(iCount);
    if (bytes.size() != iCount)
        throw EMessage(
            QStringLiteral("Cannot read the %1: %2").arg(QLatin1String(iWhat), iFile.errorString()));
    return bytes;
}

} // namespace

TMusifileData ReadMusifileData(QIODevice& iFile) {
    TMusifileData data;
    if (iFile.size() < cMusifileHeaderBytes)
        return data;
    const QByteArray header = ReadAt(iFile, 0, cMusifileHeaderBytes, "MusiFile header");
    TMusifileHeader musi;
    musi.tag1 = U32(header, 0);
    musi.tag2 = U32(header, 4);
    data.HeaderFound = musi.tag1 == cMusi && musi.tag2 == cFile;
    if (!data.HeaderFound)
        return data;
    const QByteArray digasBytes = ReadAt(iFile, cMusifileHeaderBytes, cDigasHeaderBytes, "Digas header");
    TDigasHeader digas;
    qsizetype length = 0;
    // The name takes up to 16 UTF-16 units and needs no closing zero when it fills them all.
    while (length < 16 && U16(digasBytes, length * 2) != 0)
        ++length;
    QString identText;
    for (qsizetype i = 0; i < length; ++i)
        identText.append(QChar(U16(digasBytes, i * 2)));
    digas.ident = identText;
    digas.content = U16(digasBytes, 32);
    digas.trailer = U32(digasBytes, 34);
    data.DigasHeaderFound = digas.ident == QStringLiteral("Digas Ver  1.00");
    if (!data.DigasHeaderFound)
        return data;
    data.HasMusiData = (digas.content & 1) != 0;
    if (!data.HasMusiData)
        return data;
    const QByteArray trailerBytes = ReadAt(iFile, digas.trailer, cTrailerBytes, "Digas trailer");
    TDigasTrailer trailer;
    trailer.separator = U16(trailerBytes, 0);
    trailer.musi_offset = U32(trailerBytes, 90);
    trailer.musi_length = U32(trailerBytes, 94);
    if (trailer.separator != 0)
        return data;
    const qint64 at = trailer.musi_offset;
    const std::uint16_t k = U16(ReadAt(iFile, at, 2, "marker block"), 0);
    // With k = 10 the count lies 2 + 20 + 1048 = 1070 bytes after the start of the block.
    const qint64 countAt = at + 2 + 2 * qint64(k) + cSkippedBlockBytes;
    const std::uint16_t n = U16(ReadAt(iFile, countAt, 2, "marker count"), 0);
    // n has 16 bits, so at most 65535 * 76 bytes, just under 5 million, are read; n = 0 reads
    // nothing and leaves Markers empty.
    const QByteArray records = ReadAt(iFile, countAt + 2, cMarkerBytes * n, "markers");
    data.Markers.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        data.Markers.push_back({U32(records, i * cMarkerBytes), U16(records, i * cMarkerBytes + 6)});
    return data;
}
