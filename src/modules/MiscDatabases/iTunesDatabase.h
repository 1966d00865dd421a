#pragma once

#include "DB/Access/BaseDatabase.h"

#include <map>
#include <vector>

class IiTunesDatabase : public virtual IDatabase {
public:
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetSubstPathFrom() = 0;
    virtual void SetSubstPathFrom(const QString& iValue) = 0;
    virtual QString GetSubstPathTo() = 0;
    virtual void SetSubstPathTo(const QString& iValue) = 0;
    virtual QString GetPlaylistPattern() = 0;
    virtual void SetPlaylistPattern(const QString& iValue) = 0;
};
using IiTunesDatabasePtr = std::shared_ptr<IiTunesDatabase>;

// A music player's library file (an XML property list) as a browser database: its tracks by
// playlist, artist, album, song and genre, a search over names and artists, and hourly
// playlists, the library's playlist whose name is the pattern expanded for the hour.
//
// Track locations become paths of this computer: "file://" URLs of absolute paths, with a
// library written on another system's drive ("/C:/Music/...") read as that drive's path,
// and an optional prefix replaced, so that a library kept elsewhere can point into a folder
// here. Every connect reads the file into fresh maps, which replace the old ones at once.
class TiTunesDatabase : public TBaseDatabase, public virtual IiTunesDatabase {
    ONDALIS_OBJECT(TiTunesDatabase, TBaseDatabase, ClassIDAttribute("iTunes"),
                   ClassDescriptionAttribute("iTunes"))
    ONDALIS_PERSISTENT_FIELDS(TiTunesDatabase, PersistentString(&TiTunesDatabase::fFilename, "MusicLibrary"),
                              PersistentString(&TiTunesDatabase::fSubstPathFrom, "SubstPathFrom"),
                              PersistentString(&TiTunesDatabase::fSubstPathTo, "SubstPathTo"),
                              PersistentString(&TiTunesDatabase::fPlaylistPattern, "PlaylistPattern",
                                               cDefaultPlaylistPattern))
public:
    static constexpr const char* cDefaultPlaylistPattern = "VELMAR CORAVEL-%Y-%M-%D-%h";

    struct TTrack {
        qint32 TrackID = 0;
        QString Name;
        QString Artist;
        QString Album;
        qint32 DiscNumber = 0;
        qint32 TrackNumber = 0;
        qint64 TotalTime = 0;
        QString Filename;
        QString Genre;
    };
    struct TPlaylistRecord {
        qint32 PlaylistID = 0;
        QString Name;
        std::vector<qint32> Tracks;
    };

    explicit TiTunesDatabase(IInstanceDataPtr iInstance);

    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override { SetLocked(fFilename, iValue); }
    QString GetSubstPathFrom() override { return GetLocked(fSubstPathFrom); }
    void SetSubstPathFrom(const QString& iValue) override { SetLocked(fSubstPathFrom, iValue); }
    QString GetSubstPathTo() override { return GetLocked(fSubstPathTo); }
    void SetSubstPathTo(const QString& iValue) override { SetLocked(fSubstPathTo, iValue); }
    QString GetPlaylistPattern() override { return GetLocked(fPlaylistPattern); }
    void SetPlaylistPattern(const QString& iValue) override { SetLocked(fPlaylistPattern, iValue); }
    QString GetUniqueID() override;

    // The local path of a track's location, with the prefix iFrom replaced by iTo; empty
    // for a location that is no file URL.
    static QString LocationToFilename(const QString& iLocation, const QString& iFrom, const QString& iTo);

protected:
    void DoConnect() override;
    void DoDisconnect() override;
    void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                            const TDatabaseNodeData& iParentData) override;
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override;
    IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                            const IPlaylistPtr& iResultPlaylist) override;
    IPlaylistPtr DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    IPlaylistPtr DoGetPlaylistByID(const QString& iID) override;

private:
    QString fFilename;
    QString fSubstPathFrom;
    QString fSubstPathTo;
    QString fPlaylistPattern = QString::fromLatin1(cDefaultPlaylistPattern);
    std::map<qint32, TTrack> fTrackList;
    std::map<qint32, TPlaylistRecord> fPlaylists;
};
