#pragma once

#include "DB/Access/DBConnection.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Storage/PersistentStorage.h"

#include <array>

// One sub-playlist of the database: number = position in the table (0 is the main playlist).
struct TDBSubPlaylist {
    QString Name;
    QString Group;
    int TargetDuration = 3600;
};
inline constexpr int cDBSubPlaylistCount = 65;

// The values of the database's configuration that its administrator edits, as the
// configuration dialog shows them.
struct TDBAdminSettings {
    int TrackSeparation = 3;
    int TrackSeparationPenalty = 2;
    int ArtistSeparation = 2;
    int ArtistSeparationPenalty = 1;
    int TitleSeparation = 3;
    int TitleSeparationPenalty = 1;
    bool Dummy = false;
    // Each group an array of artist names.
    IPersistentArrayPtr ArtistGroups;
    QString ArchivedFilenamesAttribute;
    bool AutoCreateErrorItem = false;
    QString AutoCreateErrorItemFolder;
};

// What the configuration dialog of a database reads and writes: its configuration values,
// sub-playlists, stations and the two lists of standard attributes. Station changes go to
// the database at once; the rest only by Save.
class TDBAdminConfig {
public:
    TDBAdminConfig(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection);

    // Reads everything the dialog shows.
    void Load();

    QString LookupConfig(const QString& iName, const QString& iDefault) const;
    bool IsWritable() const { return fWritable; }
    TDBAdminSettings& Settings() { return fSettings; }

    std::array<TDBSubPlaylist, cDBSubPlaylistCount>& SubPlaylists() { return fSubPlaylists; }
    void SetSubPlaylistsChanged() { fSubPlaylistsChanged = true; }
    // The number of the first named sub-playlist after an unnamed one; -1 without a gap.
    int SubPlaylistGap() const;
    // The named sub-playlists in number order, as the database takes them.
    IPersistentArrayPtr SubPlaylistsDocument() const;

    // Lines "ID=name".
    IStringsPtr GetStations() const { return fStations; }
    // Sends the new name unless it is the station's name already; true when it sent one.
    bool RenameStation(int iIndex, const QString& iName);
    // Adds "New station"; returns its line's index.
    int AddStation();
    void RemoveStation(int iIndex);
    bool CanRemoveStation() const { return fWritable && fStations->GetCount() > 1; }

    IStandardAttributeListPtr StandardAttributes() const { return fStandardAttributes; }
    IStandardAttributeListPtr PlaylistAttributes() const { return fPlaylistAttributes; }
    void SetStoragesChanged() { fStoragesChanged = true; }

    // Writes what OK writes: the sub-playlists when they changed (raising "You must specify
    // a name for sub-playlist %d" for a gap, before anything is written), then, for an
    // administrator, the configuration values. True when running instances must restart.
    bool Save();

private:
    struct TAttributeText {
        QString Stored;
        // The list's own text right after loading; it differs from Stored when the stored
        // text could not be read, or only in its formatting.
        QString Loaded;
        bool Readable = true;
    };
    void LoadAttributes(const QString& iName, const IStandardAttributeListPtr& iList, TAttributeText& oText);
    bool SaveAttributes(const QString& iName, const IStandardAttributeListPtr& iList,
                        const TAttributeText& iText);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fConnection;
    IStringsPtr fConfig;
    bool fWritable = false;
    TDBAdminSettings fSettings;
    std::array<TDBSubPlaylist, cDBSubPlaylistCount> fSubPlaylists;
    IStringsPtr fStations;
    IStandardAttributeListPtr fStandardAttributes;
    IStandardAttributeListPtr fPlaylistAttributes;
    TAttributeText fStandardText;
    TAttributeText fPlaylistText;
    bool fStoragesChanged = false;
    bool fStationsChanged = false;
    bool fSubPlaylistsChanged = false;
};
