/*
 * Loads an iTunes library file into two maps, tracks and playlists by ID, and serves them as a
 * browser database. DoConnect parses the file into local maps and swaps them in at the end; the
 * tree, the search and the playlist methods read from those maps. Tree nodes carry in their data
 * string what is needed to fill their next level: a track or playlist ID, a name, or several names
 * packed by Parts. Items for playback are made in DoCreatePlaylistItem, which the search and the
 * playlists also go through.
 */
#include "modules/MiscDatabases/iTunesDatabase.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentPList.h"
#include "DB/Access/DatabaseSearchHandler.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

using TTrack = TiTunesDatabase::TTrack;

// The node type tells DoFillDatabaseTree how to read the node's data. An artist, album or genre
// node holds that one name; cAlbumOfArtist, cArtistOfGenre, cAlbumOfGenre and cAllOfGenreArtist
// hold two packed names, and cAlbumOfGenreArtist holds three. Whoever adds a node and the case
// that opens it must agree on the number and order of the names.
enum : std::uint8_t {
    cArtists = 129,
    cArtist = 130,
    cAlbums = 131,
    cAlbum = 132,
    cSongs = 133,
    cAllOfArtist = 134,
    cAlbumOfArtist = 135,
    cGenres = 136,
    cGenre = 137,
    cAllOfGenre = 138,
    cArtistOfGenre = 139,
    cAlbumOfGenreArtist = 140,
    cAllOfGenreArtist = 141,
    cSongsOfGenre = 142,
    cAlbumOfGenre = 143,
};

constexpr TDatabaseTreeNodeType Node(std::uint8_t iType) {
    return TDatabaseTreeNodeType(iType);
}

// Used as a map order, this makes spellings that differ only in case one key.
struct TCaseLess {
    bool operator()(const QString& iLeft, const QString& iRight) const {
        return QString::compare(iLeft, iRight, Qt::CaseInsensitive) < 0;
    }
};

// Packs several names into the single data string a node can carry. SplitParts is the reverse, so
// both have to use the same list format: the names "Rock" and "Live" packed here come back as
// parts[0] and parts[1].
QString Parts(const QStringList& iValues) {
    const auto strings = std::make_shared<TStringsAdapter>();
    for (const QString& value : iValues)
        strings->Add(value);
    return strings->GetCommaText();
}

QStringList SplitParts(const QString& iText) {
    const auto strings = std::make_shared<TStringsAdapter>();
    strings->SetCommaText(iText);
    QStringList result;
    for (int i = 0; i < strings->GetCount(); ++i)
        result << strings->GetItem(i);
    return result;
}

// A prefix as the user typed it, with either kind of separator.
QString NormalisedPrefix(const QString& iPrefix) {
    QString result = iPrefix;
    // Paths in the library use "/", so a prefix typed as "D:\Music" could not match before it
    // becomes "D:/Music".
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

// This comparison is case-sensitive, unlike the sorting of the artist, album and genre names.
bool ByName(const TTrack* iLeft, const TTrack* iRight) {
    return iLeft->Name < iRight->Name;
}

// Album order: disc, then track, then name. Disc 1 track 12 comes before disc 2 track 1, and a
// missing number, which is read as 0, sorts to the front.
bool ByNumber(const TTrack* iLeft, const TTrack* iRight) {
    if (iLeft->DiscNumber != iRight->DiscNumber)
        return iLeft->DiscNumber < iRight->DiscNumber;
    if (iLeft->TrackNumber != iRight->TrackNumber)
        return iLeft->TrackNumber < iRight->TrackNumber;
    return iLeft->Name < iRight->Name;
}

} // namespace

// Starts with the library in the user's music folder if that file exists; otherwise the file name
// is left as it is. The test for an empty folder prevents a lookup of "/iTunes/..." at the root of
// the file system.
TiTunesDatabase::TiTunesDatabase(IInstanceDataPtr iInstance) : TBaseDatabase(std::move(iInstance)) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString library = music + QStringLiteral("/iTunes/iTunes Music Library.xml");
    if (!music.isEmpty() && QFileInfo::exists(library))
        fFilename = library;
}

// The file name is part of the ID, so items from two libraries can be told apart, and choosing
// another file changes the ID.
QString TiTunesDatabase::GetUniqueID() {
    return QStringLiteral("iTunes:") + GetLocked(fFilename);
}

// Turns a track's location into a local file name, or into an empty string when it is not a file
// location. Once the scheme and host are cut off, "/C:/My%20Music/a.mp3" is decoded to "/C:/My
// Music/a.mp3" and loses its first slash. With the prefixes "C:\My Music" and "/mnt/music" the
// result is "/mnt/music/a.mp3".
QString TiTunesDatabase::LocationToFilename(const QString& iLocation, const QString& iFrom,
                                            const QString& iTo) {
    // Decoding comes first so that the prefix is compared with real characters, a space and not
    // "%20".
    const QString decoded = QUrl::fromPercentEncoding(iLocation.toUtf8());
    QString path;
    // The host part goes, the path's own "/" stays.
    if (decoded.startsWith(QLatin1String("file://localhost/")))
        path = decoded.mid(16);
    else if (decoded.startsWith(QLatin1String("file://")))
        path = decoded.mid(7);
    else
        return QString();
    // A library written on a system with drive letters: "/C:/Music/..." is "C:/Music/...".
    static const QRegularExpression drive(QStringLiteral("^/[A-Za-z]:/"));
    if (drive.match(path).hasMatch())
        path = path.mid(1);
    const QString from = NormalisedPrefix(iFrom);
    // The replacement is purely textual and case-sensitive. Both prefixes should end with a
    // separator or both without one, or the joined path has a separator too many or too few. An
    // empty first prefix turns the replacement off.
    if (!from.isEmpty() && path.startsWith(from))
        path = NormalisedPrefix(iTo) + path.mid(from.size());
    return path;
}

// Everything is built in local variables, so an exception from a bad file leaves the maps of the
// database untouched.
void TiTunesDatabase::DoConnect() {
    QString filename;
    QString from;
    QString to;
    {
        // The settings are copied in a scope of their own; the lock is released before the file is
        // loaded, which can take long for a large library.
        TReadLocker lock(*this);
        filename = fFilename;
        from = fSubstPathFrom;
        to = fSubstPathTo;
    }
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    document->LoadFromFile(filename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    if (!root || root->GetNodeName() != QLatin1String("plist"))
        throw Exception(QStringLiteral("Not a property list file"));
    const ISXMLNodeListPtr children = root->GetChildNodes();
    if (!children || children->GetCount() == 0)
        throw Exception(QStringLiteral("Property list is empty"));
    // Only the first child of the root is converted; it is expected to be the dictionary with the
    // tracks and playlists.
    const IPersistentStoragePtr tree = PListNodeToPersistent(children->GetItem(0));
    // If there is no such dictionary, both blocks below are skipped and the database connects with
    // empty maps.
    const IPersistentObjectPtr top = tree ? tree->AsObject() : nullptr;

    std::map<qint32, TTrack> tracks;
    std::map<qint32, TPlaylistRecord> playlists;
    IPersistentObjectPtr trackDictionary;
    if (top && top->FindObject(QStringLiteral("Tracks"), trackDictionary)) {
        const IPersistentArrayPtr values = trackDictionary->GetValues();
        for (int i = 0; i < values->GetCount(); ++i) {
            const IPersistentObjectPtr value = values->GetItem(i)->AsObject();
            if (!value)
                continue;
            TTrack track;
            track.Filename =
                LocationToFilename(value->FindString(QStringLiteral("Location"), QString()), from, to);
            // A track without a file location, such as a network stream, is left out here, and so
            // it is missing from the playlists as well.
            if (track.Filename.isEmpty())
                continue;
            // A missing number is read as 0 and a missing text as empty. Tracks without an ID
            // therefore all get the ID 0, and the first of them is the one kept.
            track.TrackID = qint32(value->FindInteger(QStringLiteral("Track ID"), 0));
            track.Name = value->FindString(QStringLiteral("Name"), QString());
            track.Artist = value->FindString(QStringLiteral("Artist"), QString());
            track.Album = value->FindString(QStringLiteral("Album"), QString());
            track.DiscNumber = qint32(value->FindInteger(QStringLiteral("Disc Number"), 0));
            track.TrackNumber = qint32(value->FindInteger(QStringLiteral("Track Number"), 0));
            // The library gives milliseconds; the value is divided by 1000 wherever it is handed
            // out, so 215000 becomes 215 seconds.
            track.TotalTime = qint64(value->FindNumber(QStringLiteral("Total Time"), 0));
            track.Genre = value->FindString(QStringLiteral("Genre"), QString());
            // emplace does not overwrite: the first track with an ID stays and a later one is
            // logged and dropped.
            if (!tracks.emplace(track.TrackID, track).second)
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcWarning,
                    Translate("iTunes: duplicate track ID: %1").arg(QString::number(track.TrackID)));
        }
    }
    // The playlists have to be read after the tracks, because their entries are checked against
    // the finished track map.
    IPersistentArrayPtr playlistArray;
    if (top && top->FindArray(QStringLiteral("Playlists"), playlistArray)) {
        for (int i = 0; i < playlistArray->GetCount(); ++i) {
            const IPersistentObjectPtr value = playlistArray->GetItem(i)->AsObject();
            if (!value)
                continue;
            TPlaylistRecord playlist;
            playlist.PlaylistID = qint32(value->FindInteger(QStringLiteral("Playlist ID"), 0));
            playlist.Name = value->FindString(QStringLiteral("Name"), QString());
            IPersistentArrayPtr items;
            if (value->FindArray(QStringLiteral("Playlist Items"), items))
                for (int t = 0; t < items->GetCount(); ++t) {
                    const IPersistentObjectPtr item = items->GetItem(t)->AsObject();
                    const qint32 id = item ? qint32(item->FindInteger(QStringLiteral("Track ID"), 0)) : 0;
                    // Keeps only IDs of loaded tracks. The tree relies on this when it looks up
                    // playlist tracks with at(), which throws on an unknown ID. Order and repeated
                    // tracks are preserved.
                    if (item && tracks.count(id))
                        playlist.Tracks.push_back(id);
                }
            if (!playlists.emplace(playlist.PlaylistID, playlist).second)
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcWarning,
                    Translate("iTunes: duplicate playlist ID: %1").arg(QString::number(playlist.PlaylistID)));
        }
    }
    // Both maps are replaced under one lock, so no reader holding it sees playlists that refer to
    // the tracks of another load.
    TUpdateLocker lock(*this);
    fTrackList = std::move(tracks);
    fPlaylists = std::move(playlists);
}

void TiTunesDatabase::DoDisconnect() {
    fTrackList.clear();
    fPlaylists.clear();
}

// Adds one level of the tree below iParent. The helpers select tracks, reduce them to distinct
// names or add them as items; the switch combines them according to the parent's type.
void TiTunesDatabase::DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                         const TDatabaseNodeData& iParentData) {
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    const auto add = [&](std::uint8_t iType, const QString& iCaption, const QString& iData) {
        iTree->AddNode(iParent, self, Node(iType), iCaption, true, 0, iData, QString(), 0);
    };
    // The result points into fTrackList and is valid only while that map is unchanged. It comes in
    // order of track ID.
    const auto select = [&](const std::function<bool(const TTrack&)>& iBelongs) {
        std::vector<const TTrack*> result;
        for (const auto& entry : fTrackList)
            if (iBelongs(entry.second))
                result.push_back(&entry.second);
        return result;
    };
    // The list is taken by value, so sorting does not touch the caller's. By number, track 7 is
    // shown as "7 - Name"; without a track number the name stands alone. The stable sort leaves
    // equal tracks in ID order.
    const auto items = [&](std::vector<const TTrack*> iTracks, bool iByNumber) {
        std::stable_sort(iTracks.begin(), iTracks.end(), iByNumber ? ByNumber : ByName);
        for (const TTrack* track : iTracks) {
            const QString caption = iByNumber && track->TrackNumber > 0
                                        ? QStringLiteral("%1 - %2").arg(track->TrackNumber).arg(track->Name)
                                        : track->Name;
            iTree->AddNode(iParent, self, TDatabaseTreeNodeType::ntItem, caption, false,
                           double(track->TotalTime) / 1000, QString::number(track->TrackID), QString(), 0);
        }
    };
    // The distinct values of a field among the tracks, sorted without case, first spelling met.
    const auto distinct = [](const std::vector<const TTrack*>& iTracks, QString TTrack::*iField) {
        // Empty values are skipped, so a track without an album gets no album node and is reached
        // through the "All" nodes.
        std::map<QString, QString, TCaseLess> values;
        for (const TTrack* track : iTracks)
            if (!(track->*iField).isEmpty())
                values.emplace(track->*iField, track->*iField);
        QStringList result;
        for (const auto& value : values)
            result << value.second;
        return result;
    };
    const auto all = [](const TTrack&) { return true; };
    // The data is split for every node, but parts is meaningful only for types with packed names.
    // Types with a single name use data as it stands.
    const QStringList parts = SplitParts(iParentData.Data);
    const QString& data = iParentData.Data;

    switch (std::uint8_t(iParentData.NodeType)) {
    case std::uint8_t(TDatabaseTreeNodeType::ntRoot):
        iTree->AddNode(iParent, self, TDatabaseTreeNodeType::ntPlaylistRoot, Translate("Playlists"), true, 0,
                       QString(), QString(), 0);
        add(cArtists, Translate("Artists"), QString());
        add(cAlbums, Translate("Albums"), QString());
        add(cSongs, Translate("Songs"), QString());
        add(cGenres, Translate("Genres"), QString());
        break;
    case std::uint8_t(TDatabaseTreeNodeType::ntPlaylistRoot):
        // The map is ordered by its key, so playlists appear by ID and not by name.
        for (const auto& [id, playlist] : fPlaylists)
            iTree->AddNode(iParent, self, TDatabaseTreeNodeType::ntPlaylist, playlist.Name, true, 0,
                           QString::number(id), QString(), 0);
        break;
    case std::uint8_t(TDatabaseTreeNodeType::ntPlaylist): {
        // Data that is not a number becomes 0; if no playlist has the ID, the node simply stays
        // empty.
        const auto playlist = fPlaylists.find(qint32(data.toInt()));
        if (playlist == fPlaylists.end())
            break;
        for (const qint32 id : playlist->second.Tracks) {
            const TTrack& track = fTrackList.at(id);
            iTree->AddNode(iParent, self, TDatabaseTreeNodeType::ntItem,
                           QStringLiteral("%1 - %2").arg(track.Artist, track.Name), false,
                           double(track.TotalTime) / 1000, QString::number(id), QString(), 0);
        }
        break;
    }
    case cArtists:
        // "All" reuses the type of the "Songs" node, so opening it lists the whole library without
        // a case of its own.
        add(cSongs, Translate("All"), QString());
        for (const QString& artist : distinct(select(all), &TTrack::Artist))
            add(cArtist, artist, artist);
        break;
    case cArtist:
        add(cAllOfArtist, Translate("All"), data);
        // The album node carries the artist too, because an album title alone would also select
        // albums of the same title by others.
        for (const QString& album :
             distinct(select([&](const TTrack& t) { return t.Artist == data; }), &TTrack::Album))
            add(cAlbumOfArtist, album, Parts({data, album}));
        break;
    case cAlbums:
        add(cSongs, Translate("All"), QString());
        for (const QString& album : distinct(select(all), &TTrack::Album))
            add(cAlbum, album, album);
        break;
    case cAlbum:
        items(select([&](const TTrack& t) { return t.Album == data; }), true);
        break;
    case cSongs:
        items(select(all), false);
        break;
    case cAllOfArtist:
        items(select([&](const TTrack& t) { return t.Artist == data; }), false);
        break;
    case cAlbumOfArtist:
        // The number of parts is checked before they are indexed; data with another count leaves
        // the node empty.
        if (parts.size() == 2)
            items(select([&](const TTrack& t) { return t.Artist == parts[0] && t.Album == parts[1]; }), true);
        break;
    case cGenres:
        // Here "All" opens the artist list of the whole library, with no restriction to a genre.
        add(cArtists, Translate("All"), QString());
        for (const QString& genre : distinct(select(all), &TTrack::Genre))
            add(cGenre, genre, genre);
        break;
    case cGenre:
        add(cAllOfGenre, Translate("All"), data);
        for (const QString& artist :
             distinct(select([&](const TTrack& t) { return t.Genre == data; }), &TTrack::Artist))
            add(cArtistOfGenre, artist, Parts({data, artist}));
        break;
    case cAllOfGenre:
        // "All" below a genre lists that genre's albums, preceded by a further "All" that leads to
        // its songs.
        add(cSongsOfGenre, Translate("All"), data);
        for (const QString& album :
             distinct(select([&](const TTrack& t) { return t.Genre == data; }), &TTrack::Album))
            add(cAlbumOfGenre, album, Parts({data, album}));
        break;
    case cArtistOfGenre:
        if (parts.size() != 2)
            break;
        // The genre and artist are already packed in data, so the string is passed on unchanged
        // and cAllOfGenreArtist splits it the same way.
        add(cAllOfGenreArtist, Translate("All"), data);
        for (const QString& album :
             distinct(select([&](const TTrack& t) { return t.Genre == parts[0] && t.Artist == parts[1]; }),
                      &TTrack::Album))
            add(cAlbumOfGenreArtist, album, Parts({parts[0], parts[1], album}));
        break;
    case cAlbumOfGenreArtist:
        // The order is genre, artist, album, as packed by the cArtistOfGenre case.
        if (parts.size() == 3)
            items(select([&](const TTrack& t) {
                      return t.Genre == parts[0] && t.Artist == parts[1] && t.Album == parts[2];
                  }),
                  true);
        break;
    case cAllOfGenreArtist:
        if (parts.size() == 2)
            items(select([&](const TTrack& t) { return t.Genre == parts[0] && t.Artist == parts[1]; }), true);
        break;
    case cSongsOfGenre:
        items(select([&](const TTrack& t) { return t.Genre == data; }), false);
        break;
    case cAlbumOfGenre:
        if (parts.size() == 2)
            items(select([&](const TTrack& t) { return t.Genre == parts[0] && t.Album == parts[1]; }), true);
        break;
    default:
        break;
    }
}

// Makes a playable item from a track ID. Text that is no integer raises EConvertError, while a
// number without a track raises "Invalid id".
IPlaylistItemPtr TiTunesDatabase::DoCreatePlaylistItem(const QString& iID) {
    bool ok = false;
    const qint32 id = iID.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(iID));
    const auto found = fTrackList.find(id);
    if (found == fTrackList.end())
        throw Exception(QStringLiteral("Invalid id: %1").arg(iID));
    const TTrack& track = found->second;
    const TFileImportTasks tasks{TFileImportTask::fitTags,           TFileImportTask::fitNativeTags,
                                 TFileImportTask::fitDuration,       TFileImportTask::fitAutoCue,
                                 TFileImportTask::fitNormalize,      TFileImportTask::fitDatabaseLookup,
                                 TFileImportTask::fitUnpackPlaylists};
    const IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, track.Filename, tasks);
    // Set after the item is created, so that the library's title, artist and duration replace what
    // it holds at that point.
    item->SetTitle(track.Name);
    item->SetArtist(track.Artist);
    item->SetDuration(double(track.TotalTime) / 1000);
    // The database's unique ID and the track ID together let the item be traced back to this
    // track.
    item->SetDatabase(GetUniqueID());
    item->SetDatabaseID(iID);
    return item;
}

IDatabaseSearchHandlerPtr TiTunesDatabase::DoSearchItems(const QString& iSearchText, TDatabaseSearchFields,
                                                         const IPlaylistPtr& iResultPlaylist) {
    // One update of the result: its timing pass runs once, not once per item found.
    TUpdateLocker adding(*iResultPlaylist);
    // Searches track names and artists without regard to case; album and genre are not looked at,
    // and the requested fields are ignored. Empty text returns every track, in order of ID.
    for (const auto& [id, track] : fTrackList)
        if (iSearchText.isEmpty() || track.Name.contains(iSearchText, Qt::CaseInsensitive) ||
            track.Artist.contains(iSearchText, Qt::CaseInsensitive))
            iResultPlaylist->Add(DoCreatePlaylistItem(QString::number(id)));
    return CreateObject<TSyncDatabaseSearchHandler>(fInstance);
}

// Builds a new playlist with fresh items on every call, in the library's order; a track listed
// twice gives two items. An ID that is no number and one that is unknown raise the same exception.
IPlaylistPtr TiTunesDatabase::DoGetPlaylistByID(const QString& iID) {
    bool ok = false;
    const qint32 id = iID.toInt(&ok);
    const auto found = ok ? fPlaylists.find(id) : fPlaylists.end();
    if (found == fPlaylists.end())
        throw Exception(QStringLiteral("Invalid playlist id: %1").arg(iID));
    auto result = CreateObject<TPlaylist>(fInstance, false);
    for (const qint32 track : found->second.Tracks)
        result->Add(DoCreatePlaylistItem(QString::number(track)));
    return result;
}

// Finds a playlist by name for a time slot. The pattern is expanded with the slot's time, so one
// pattern can name different playlists over the day.
IPlaylistPtr TiTunesDatabase::DoGetPlaylist(TDateTime iSlot, int) {
    auto result = CreateObject<TPlaylist>(fInstance, false);
    const QString name = ExpandVariables(fPlaylistPattern, fInstance, nullptr, QString(), iSlot, 0);
    // The name must match exactly, including case. If several playlists share it, the one with the
    // lowest ID is taken; if none has it, the result is an empty playlist and not an exception.
    for (const auto& [id, playlist] : fPlaylists)
        if (playlist.Name == name) {
            result->Assign(DoGetPlaylistByID(QString::number(id)));
            break;
        }
    return result;
}
