/*
 * Finds the front cover embedded in a local MP3, MP2 or M4A file and keeps it in an SQLite cache
 * in the instance's root folder. ExtractArtwork asks the cache first and accepts a row only if it
 * was last used no earlier than the file was modified; otherwise it reads the file, by way of
 * TagLib for ID3v2 or by walking the atoms of an MP4 file, and stores the result. Each use renews
 * a row's timestamp, and rows left unused for too long are deleted when a service is created.
 * Errors while loading are logged and do not reach the caller as exceptions.
 */
#include "modules/CoreGUI/AlbumArtService.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Playlist/Cues/InlineData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

namespace {

// Atom names from the outside in, separated by dots. FindMP4Atom relies on each name having
// exactly four characters.
const QString cCoverPath = QStringLiteral("moov.udta.meta.ilst.covr.data");

// The MP4 data type of a PNG cover; 13 is JPEG, and any other type is taken for JPEG too.
constexpr std::uint32_t cMP4TypePNG = 14;

bool IsLocalFile(const QString& iFilename) {
    if (iFilename.isEmpty())
        return false;
    for (const char* prefix : {"http:", "https:", "ftp:", "ram:", "dbserver:"})
        if (iFilename.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return false;
    return true;
}

// The file's modification time (of the target of a link); 0, the earliest date, when it cannot
// be read, so that a cached picture of a file that is gone is still used.
TDateTime FileDate(const QString& iFilename) {
    const QFileInfo info(iFilename);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    return modified.isValid() ? QDateTimeToDateTime(modified) : TDateTime(0);
}

// Takes the bytes by value because QBuffer wants a non-const array to work on; the caller's array
// stays intact. The buffer exists only during this call, so the stream can't be read later.
IInlineDataPtr InlineDataOf(const IInstanceDataPtr& iInstance, QByteArray iBytes) {
    auto data = CreateObject<TInlineData>(iInstance);
    QBuffer buffer(&iBytes);
    buffer.open(QIODevice::ReadOnly);
    data->LoadFromStream(buffer);
    return data;
}

} // namespace

// Searches the atoms from the current position for the first name in iPath and descends until the
// last one is found. Returns that atom's size including its 8-byte header, with the device placed
// at its content, or 0 if the search fails. For "moov.udta", a 32-byte "ftyp" at position 0 is
// skipped by seeking to 32; "moov" then matches, and the search goes on inside it for "udta".
std::int64_t FindMP4Atom(QIODevice& ioDevice, const QByteArray& iPath, std::int64_t iLimit) {
    std::int64_t consumed = 0;
    for (;;) {
        const std::int64_t start = ioDevice.pos();
        char header[8];
        if (ioDevice.read(header, 8) != 8)
            return 0;
        const std::int64_t size = qFromBigEndian<quint32>(header);
        const QByteArray type(header + 4, 4);
        // A "meta" atom has four bytes of version and flags before its children. Without this step
        // the next header would be read four bytes too early. Skipping a sibling is not affected,
        // since that seek counts from start.
        if (type == "meta") {
            char versionAndFlags[4];
            if (ioDevice.read(versionAndFlags, 4) != 4)
                return 0;
        }
        if (iPath == type)
            return size;
        // Drops the four letters and the dot. The result is final: once a matching parent has been
        // entered, its later siblings are not tried. Each descent shortens the path, which bounds
        // the recursion.
        if (iPath.startsWith(type + '.'))
            return FindMP4Atom(ioDevice, iPath.mid(5), size);
        // Sizes 0 (to the end of the file) and 1 (a 64-bit size follows) end the search too.
        if (size < 8 || !ioDevice.seek(start + size))
            return 0;
        // Grows by at least 8 in each round, so the loop ends even if no name matches.
        consumed += size;
        if (consumed >= iLimit)
            return 0;
    }
}

// Sets the outputs only when it returns true. A missing or cut-off picture is false, an oversized
// one an exception, which ExtractArtwork logs.
bool ReadMP4Cover(QIODevice& ioDevice, QString& oMimeType, QByteArray& oData) {
    if (!ioDevice.seek(0))
        return false;
    const std::int64_t size = FindMP4Atom(ioDevice, cCoverPath.toLatin1(), ioDevice.size());
    if (size <= 0)
        return false;
    char typeAndLocale[8];
    if (ioDevice.read(typeAndLocale, 8) != 8)
        return false;
    // Header, type and locale come before the picture.
    const std::int64_t length = size - 16;
    if (length <= 0)
        return false;
    // Checked before anything is read, so a size field can't demand more memory than the limit.
    if (length > TAlbumArtService::cMaxPictureSize)
        throw Exception(QStringLiteral("Cover picture of %1 bytes is larger than %2 bytes")
                            .arg(length)
                            .arg(TAlbumArtService::cMaxPictureSize));
    // A size beyond the end of the file is a short read: no picture, and nothing allocated.
    if (length > ioDevice.size() - ioDevice.pos())
        return false;
    QByteArray data = ioDevice.read(length);
    if (data.size() != length)
        return false;
    // Only the first four of the eight bytes are converted; the locale is ignored.
    const std::uint32_t type = qFromBigEndian<quint32>(typeAndLocale);
    oMimeType = type == cMP4TypePNG ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    oData = std::move(data);
    return true;
}

// Returns false if there is no ID3v2 tag or no front cover in it, and throws if the file can't be
// read or a limit is exceeded. Pictures of other types, such as a back cover, are passed over.
bool ReadID3v2Cover(const QString& iFilename, QString& oMimeType, QByteArray& oData) {
    {
        // The tag's own size, before the tag reader takes that much into memory.
        QFile file(iFilename);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot open file: %1").arg(file.errorString()));
        const QByteArray header = file.read(10);
        if (header.size() == 10 && header.startsWith("ID3")) {
            // The tag size is stored in four bytes of seven bits each. The bytes 0, 0, 2, 1 give 2
            // * 128 + 1 = 257; the largest possible size is 2^28 - 1.
            const auto byte = [&](int iIndex) { return std::int64_t(std::uint8_t(header[iIndex]) & 0x7F); };
            const std::int64_t size = (byte(6) << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9);
            if (size > TAlbumArtService::cMaxID3v2TagSize)
                throw Exception(QStringLiteral("ID3v2 tag of %1 bytes is larger than %2 bytes")
                                    .arg(size)
                                    .arg(TAlbumArtService::cMaxID3v2TagSize));
        }
    }
    // The false skips the analysis of the audio properties, which are not needed for a picture.
    TagLib::MPEG::File file(QFile::encodeName(iFilename).constData(), false);
    if (!file.isValid())
        throw Exception(QStringLiteral("Cannot read the tags"));
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(false);
    if (!tag)
        return false;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        // A frame listed as APIC need not have been parsed as a picture, so the cast may give
        // null.
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (!picture || picture->type() != TagLib::ID3v2::AttachedPictureFrame::FrontCover)
            continue;
        const TagLib::ByteVector bytes = picture->picture();
        if (bytes.isEmpty())
            return false;
        if (std::int64_t(bytes.size()) > TAlbumArtService::cMaxPictureSize)
            throw Exception(QStringLiteral("Cover picture of %1 bytes is larger than %2 bytes")
                                .arg(bytes.size())
                                .arg(TAlbumArtService::cMaxPictureSize));
        // Copies the bytes, as the TagLib data does not outlive this function.
        oData = QByteArray(bytes.data(), int(bytes.size()));
        oMimeType = QString::fromStdWString(picture->mimeType().toWString());
        return true;
    }
    return false;
}

// Pruning needs fInstance, which the base class has received by then.
TAlbumArtService::TAlbumArtService(IInstanceDataPtr iInstance) : TInstanceObject(std::move(iInstance)) {
    Prune();
}

QString TAlbumArtService::GetCacheFilename() {
    return QDir(fInstance->GetRootFolder()).filePath(QStringLiteral("AlbumArt.db"));
}

// Opens a new connection on each call and creates table and index if needed, so a deleted cache
// file simply starts again empty.
std::shared_ptr<ISQLConnection> TAlbumArtService::OpenCache() {
    QString path = GetCacheFilename();
    // A root folder with ";" or a quote of its own must not end the value early.
    if (path.contains(QLatin1Char(';')) || path.contains(QLatin1Char('"')))
        path = QuoteConnectionStringValue(path);
    // Synchronous=off trades durability for speed: what a crash loses can be read from the music
    // files again.
    ISQLConnectionPtr connection =
        CreateSQLConnection(QStringLiteral("Database=") + path +
                            QStringLiteral(";Synchronous=off;SharedCache=False;LockingMode=Normal;"
                                           "DateTimeFormat=String;DriverID=SQLite"));
    for (const char* statement :
         {"CREATE TABLE IF NOT EXISTS albumart (filename VARCHAR NOT NULL PRIMARY KEY, mimetype VARCHAR NOT "
          "NULL, lastaccess TIMESTAMP NOT NULL, data BLOB)",
          "CREATE INDEX IF NOT EXISTS albumart_lastaccess_idx ON albumart(lastaccess)"})
        connection->PrepareStatement(QString::fromLatin1(statement))->ExecuteUpdatePrepared();
    return connection;
}

// The cutoff is a bare day in UTC, without a time. A failure is logged as a warning and the old
// rows stay until a later attempt.
void TAlbumArtService::Prune() {
    try {
        // The lifetime is the service's own constant, the one value not bound.
        OpenCache()
            ->PrepareStatement(
                QStringLiteral("DELETE FROM albumart WHERE lastaccess < date('now', '-%1 days')")
                    .arg(cCacheLifetimeDays))
            ->ExecuteUpdatePrepared();
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning, QStringLiteral("Error pruning album art cache: %1").arg(e.Message()));
    }
}

void TAlbumArtService::LogError(const QString& iFilename, const QString& iMessage) {
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcWarning,
        QStringLiteral("Error loading album art for %1: %2").arg(iFilename, iMessage));
    SaveBugReportInDebugMode(fInstance);
}

bool TAlbumArtService::ExtractArtwork(const QString& iFilename, QString& oMimeType, IInlineDataPtr& oData) {
    oMimeType.clear();
    oData.reset();
    if (!IsLocalFile(iFilename))
        return false;
    // Only these formats' covers are read, so only they are ever in the cache.
    const QString extension = QFileInfo(iFilename).suffix().toLower();
    const bool id3v2 = extension == QLatin1String("mp3") || extension == QLatin1String("mp2");
    if (!id3v2 && extension != QLatin1String("m4a"))
        return false;
    bool found = false;
    try {
        const TDateTime fileDate = FileDate(iFilename);
        const ISQLConnectionPtr cache = OpenCache();
        const ISQLPreparedStatementPtr select = cache->PrepareStatement(QStringLiteral(
            "SELECT mimetype, data FROM albumart WHERE filename=:filename AND lastaccess >= :lastaccess"));
        // The name is compared as it was passed in, so two spellings of one path get a row each.
        select->SetStringByName(QStringLiteral("filename"), iFilename);
        select->SetTimestampByName(QStringLiteral("lastaccess"), fileDate);
        const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
        if (rows->Next()) {
            oMimeType = rows->GetString(1);
            oData = InlineDataOf(fInstance, rows->GetBinaryStream(2));
            // Set before the timestamp is renewed: if that update fails, the error is logged and
            // the caller still gets the picture.
            found = true;
            const ISQLPreparedStatementPtr touch = cache->PrepareStatement(
                QStringLiteral("UPDATE albumart SET lastaccess=:lastaccess WHERE filename=:filename"));
            touch->SetTimestampByName(QStringLiteral("lastaccess"), fInstance->FakeNow());
            touch->SetStringByName(QStringLiteral("filename"), iFilename);
            touch->ExecuteUpdatePrepared();
            return true;
        }
        // Filled instead of the outputs, which thus stay empty if reading throws halfway.
        QString mimeType;
        QByteArray picture;
        if (id3v2) {
            found = ReadID3v2Cover(iFilename, mimeType, picture);
        } else {
            QFile file(iFilename);
            if (!file.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Cannot open file: %1").arg(file.errorString()));
            found = ReadMP4Cover(file, mimeType, picture);
        }
        // The absence of a cover is not stored, so such a file is read again on every call.
        if (!found)
            return false;
        oMimeType = mimeType;
        oData = InlineDataOf(fInstance, picture);
        // A row for this file may exist already, left by an older version of the file: with the
        // file changed at 12:00 and the row last used at 11:00, the query above finds nothing. A
        // plain INSERT would then fail on the primary key.
        const ISQLPreparedStatementPtr insert = cache->PrepareStatement(
            QStringLiteral("INSERT OR REPLACE INTO albumart (filename, mimetype, lastaccess, data) VALUES "
                           "(:filename, :mimetype, :lastaccess, :data)"));
        insert->SetStringByName(QStringLiteral("filename"), iFilename);
        insert->SetStringByName(QStringLiteral("mimetype"), mimeType);
        insert->SetTimestampByName(QStringLiteral("lastaccess"), fInstance->FakeNow());
        insert->SetBinaryStreamByName(QStringLiteral("data"), picture);
        insert->ExecuteUpdatePrepared();
        return true;
    } catch (const Exception& e) {
        LogError(iFilename, e.Message());
    } catch (const std::exception& e) {
        LogError(iFilename, QString::fromLocal8Bit(e.what()));
    }
    // Reached only after an exception. A failed insert comes here with found already true, so the
    // picture is returned although it was not cached.
    if (!found) {
        oMimeType.clear();
        oData.reset();
    }
    return found;
}
