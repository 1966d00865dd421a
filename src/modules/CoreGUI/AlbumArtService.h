#pragma once

#include "Classes/Interfaces/Modules/AlbumArtServiceInterface.h"
#include "Classes/Object/InstanceObject.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>

class ISQLConnection;

// The cover pictures of local audio files: the ID3v2 front cover of MP3 and MP2 files and the
// cover atom of M4A files, kept in "AlbumArt.db" in the root folder so that showing a playlist
// again does not reopen every file. A cached picture counts only while it is newer than its
// file; rows unused for 30 days go when the next service is made. Every call opens its own
// connection, so calls on several threads share nothing.
class TAlbumArtService : public TInstanceObject, public virtual IAlbumArtService {
    ONDALIS_OBJECT(TAlbumArtService, TInstanceObject)
public:
    // Prunes the cache; a failure is logged and the service made all the same.
    explicit TAlbumArtService(IInstanceDataPtr iInstance);

    bool ExtractArtwork(const QString& iFilename, QString& oMimeType, IInlineDataPtr& oData) override;

    // The cache file.
    QString GetCacheFilename();
    // A connection to the cache with its table and index in place.
    std::shared_ptr<ISQLConnection> OpenCache();

    // The largest picture taken from a file: the size a tag claims comes from the file, and a
    // crafted one must not make the reader allocate gigabytes.
    static constexpr std::int64_t cMaxPictureSize = std::int64_t{16} * 1024 * 1024;
    // The largest ID3v2 tag that is read for its picture, for the same reason.
    static constexpr std::int64_t cMaxID3v2TagSize = 2 * cMaxPictureSize;
    // Rows not used for this many days go at the next start.
    static constexpr int cCacheLifetimeDays = 30;

private:
    void Prune();
    void LogError(const QString& iFilename, const QString& iMessage);
};

// The size of the atom at the path ("moov.udta.meta.ilst.covr.data") among the atoms that
// begin at the device's position and take up to iLimit bytes, with the device right after its
// header (and after the version and flags of a "meta" atom); 0 when there is none.
std::int64_t FindMP4Atom(QIODevice& ioDevice, const QByteArray& iPath, std::int64_t iLimit);
// The cover of an M4A file: true with the picture and "image/jpeg" or "image/png". Raises
// Exception when the cover is larger than the service takes.
bool ReadMP4Cover(QIODevice& ioDevice, QString& oMimeType, QByteArray& oData);
// The first front cover (picture type 3) of the file's ID3v2 tag. Raises Exception when the
// tag is larger than the service reads.
bool ReadID3v2Cover(const QString& iFilename, QString& oMimeType, QByteArray& oData);
