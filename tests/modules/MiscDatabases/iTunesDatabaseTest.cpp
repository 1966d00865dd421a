/*
 * Writes small iTunes library files into a temporary folder and checks what a TiTunesDatabase
 * makes of them: local file names, tree order, hourly playlists, searches and reconnects. Library
 * turns track records and playlists into the XML bytes, WriteLibrary stores them under fLibrary,
 * and the fixture points the database at that file without connecting it. The tests connect with
 * SetActiveSync before they ask for anything, so settings made in the constructor are in place
 * when the file is read.
 */
#include "modules/MiscDatabases/iTunesDatabase.h"
#include "modules/MiscDatabases/MiscDatabasesModule.h"
#include "modules/ModuleTestSupport.h"
#include "modules/RecordingDatabaseTree.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One track of a generated library. Genre comes last and has a default, so an initialiser may stop
// after Location.
struct TFixtureTrack {
    int ID;
    QString Name;
    QString Artist;
    QString Album;
    // Zero in Disc or Number means that the library gets no such key at all, which is how a track
    // without a number is made.
    int Disc;
    int Number;
    QString Location;
    QString Genre = QStringLiteral("Pop");
};

// The ampersand has to be replaced first: the other way round "<" would become "&lt;" and then
// "&amp;lt;". The text is taken by value because replace() changes it in place.
QString Escaped(QString iText) {
    return iText.replace('&', "&amp;").replace('<', "&lt;");
}

// A library file as the music player writes it: a property list of tracks and playlists.
QByteArray Library(const std::vector<TFixtureTrack>& iTracks,
                   const std::vector<std::pair<QString, std::vector<int>>>& iPlaylists) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                  "<plist version=\"1.0\"><dict><key>Major Version</key><integer>1</integer>"
                  "<key>Tracks</key><dict>";
    for (const TFixtureTrack& track : iTracks) {
        // The one arg() fills both places, so the key of the entry and its Track ID are the same
        // number. The playlists refer to tracks by it.
        xml += QStringLiteral("<key>%1</key><dict><key>Track ID</key><integer>%1</integer>").arg(track.ID);
        xml += "<key>Name</key><string>" + Escaped(track.Name) + "</string>";
        xml += "<key>Artist</key><string>" + Escaped(track.Artist) + "</string>";
        xml += "<key>Album</key><string>" + Escaped(track.Album) + "</string>";
        xml += "<key>Genre</key><string>" + Escaped(track.Genre) + "</string>";
        if (track.Disc > 0)
            xml += QStringLiteral("<key>Disc Number</key><integer>%1</integer>").arg(track.Disc);
        if (track.Number > 0)
            xml += QStringLiteral("<key>Track Number</key><integer>%1</integer>").arg(track.Number);
        // The time is in milliseconds and differs for each ID: track 2 gets 180002, which the
        // tests expect back as 180.002 seconds.
        xml += QStringLiteral("<key>Total Time</key><integer>%1</integer>").arg(180000 + track.ID);
        xml += "<key>Location</key><string>" + Escaped(track.Location) + "</string></dict>";
    }
    xml += "</dict><key>Playlists</key><array>";
    // Playlist IDs are counted up before use, so the first is 1001, well apart from the track IDs
    // 1 to 9.
    int id = 1000;
    for (const auto& [name, tracks] : iPlaylists) {
        xml += QStringLiteral(
                   "<dict><key>Name</key><string>%1</string><key>Playlist ID</key><integer>%2</integer>"
                   "<key>Playlist Items</key><array>")
                   .arg(Escaped(name))
                   .arg(++id);
        // The items are written in the order given, and IDs are not checked against the tracks. A
        // playlist can therefore name a track that the database leaves out.
        for (const int track : tracks)
            xml += QStringLiteral("<dict><key>Track ID</key><integer>%1</integer></dict>").arg(track);
        xml += "</array></dict>";
    }
    xml += "</array></dict></plist>\n";
    return xml.toUtf8();
}

// Holds an instance with only the MiscDatabases module and a configured but unconnected database.
// The audio files named in the library do not exist; the tests compare their paths as text.
class iTunesDatabaseTest : public ::testing::Test {
protected:
    iTunesDatabaseTest() {
        fInstance = InstanceWithModule<TMiscDatabasesModule>(fRoot.path(), "MiscDatabases");
        fLibrary = fRoot.path() + "/iTunes Music Library.xml";
        // Band's tracks stand out of album order, "Ten" before "One", so the album order the tests
        // expect cannot come from the order in the file. Track 4 is on disc 2, track 5 has no
        // number, track 7 is no file, and tracks 8 and 9 spell their artist differently.
        const std::vector<TFixtureTrack> tracks{
            {1, "Ten", "Band", "Album", 1, 10, "file://localhost/Users/dj/Music/Band/10%20Ten.mp3"},
            {2, "One", "Band", "Album", 1, 1, "file://localhost/Users/dj/Music/Band/01%20One.mp3"},
            {3, "Two", "Band", "Album", 1, 2, "file:///Users/dj/Music/Band/02%20Two.mp3"},
            {4, "Bonus", "Band", "Album", 2, 1, "file:///Users/dj/Music/Band/2-01%20Bonus.mp3"},
            {5, "Intro", "Band", "Album", 1, 0, "file:///Users/dj/Music/Band/Intro.mp3"},
            {6, "Elsewhere", "Band", "Album", 1, 3, "file://localhost/C:/Music/a%20b.mp3"},
            {7, "Stream", "Radio", "", 0, 0, "http://example.org/stream.mp3"},
            {8, "Waterloo", "ABBA", "Hits", 0, 0, "file:///srv/music/%C3%A9t%C3%A9.mp3", "Rock"},
            {9, "SOS", "Abba", "Hits", 0, 0, "file:///srv/music/sos.mp3", "Rock"},
        };
        // "Favourites" includes the stream, track 7, which has to drop out. The two hourly names
        // differ in case as well as in the hour, so only the first can match exactly.
        WriteLibrary(Library(tracks, {{"Favourites", {2, 7, 9}},
                                      {"VELMAR CORAVEL-2016-03-21-14", {3, 1}},
                                      {"velmar coravel-2016-03-21-15", {2}}}));
        fDatabase = CreateObject<TiTunesDatabase>(fInstance);
        fDatabase->SetFilename(fLibrary);
        // Track 1 shows the substitution: "/Users/dj/Music/Band/10 Ten.mp3" becomes "music/Band/10
        // Ten.mp3" under the root folder. Tracks 8 and 9 lie under "/srv/music" and keep their
        // paths.
        fDatabase->SetSubstPathFrom("/Users/dj/Music");
        fDatabase->SetSubstPathTo(fRoot.path() + "/music");
    }
    // The tree and the database are let go before the instance is finalized. The end object has to
    // be fetched before fInstance is reset, since there is no instance to ask afterwards; the wait
    // for it is limited to ten seconds.
    ~iTunesDatabaseTest() override {
        fTree.Clear();
        fDatabase->SetActive(false);
        fDatabase.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    // Opening with WriteOnly empties an existing file, so a second call replaces the library. The
    // file is closed when the function returns, so a connect after the call reads complete bytes.
    // A failed open ends only this helper, not the test that called it.
    void WriteLibrary(const QByteArray& iBytes) {
        QFile file(fLibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
    }
    // An item of another kind gives a text that matches no path, so the test reports a difference
    // and does not call through a null pointer. An unknown ID still throws.
    QString FilenameOf(const QString& iID) {
        const auto item = std::dynamic_pointer_cast<IFilePlaylistItem>(fDatabase->CreatePlaylistItem(iID));
        return item ? item->GetFilename() : QString("(no file item)");
    }
    // The titles stay in playlist order, unsorted, so comparing them checks the order too.
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList result;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            result << iPlaylist->GetItem(i)->GetTitle();
        return result;
    }

    // Declared first and so destroyed last: the folder is still there while the other members go.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    QString fLibrary;
    std::shared_ptr<TiTunesDatabase> fDatabase;
    TRecordingDatabaseTree fTree;
};

// Locations become absolute paths of this computer, the prefix is replaced, and a location
// that is no file is left out of the library and of its playlists.
TEST_F(iTunesDatabaseTest, LocationsBecomeLocalPathsWithTheSubstitution) {
    fDatabase->SetActiveSync();
    const QString music = fRoot.path() + "/music";
    const std::vector<std::pair<QString, QString>> cases{
        {"1", music + "/Band/10 Ten.mp3"},              // file://localhost/ keeps its leading "/"
        {"3", music + "/Band/02 Two.mp3"},              // file:///
        {"6", "C:/Music/a b.mp3"},                      // another system's drive, not substituted
        {"8", QString::fromUtf8("/srv/music/été.mp3")}, // UTF-8 escapes
    };
    for (const auto& [id, filename] : cases)
        EXPECT_EQ(FilenameOf(id), filename) << id.toStdString();
    // Track 7 has an http location, so its ID is unknown to the database although the file lists
    // it.
    EXPECT_THROW(fDatabase->CreatePlaylistItem("7"), std::exception);
    const IPlaylistItemPtr item = fDatabase->CreatePlaylistItem("2");
    EXPECT_EQ(item->GetTitle(), "One");
    EXPECT_EQ(item->GetArtist(), "Band");
    EXPECT_DOUBLE_EQ(item->GetDuration(), 180.002);
    EXPECT_EQ(item->GetDatabase(), "iTunes:" + fLibrary);
    EXPECT_EQ(item->GetDatabaseID(), "2");
    // Calls the conversion alone, with a prefix written in backslashes while the location has
    // forward slashes. The two still match, and "C:/Music" is replaced by "/srv/library".
    EXPECT_EQ(TiTunesDatabase::LocationToFilename("file://localhost/C:/Music/a%20b.mp3", "C:\\Music",
                                                  "/srv/library"),
              "/srv/library/a b.mp3");
}

// The album lists disc 1 by number (a track without a number first, with its bare name), then
// disc 2; artists that differ in case are one node, under which only the exact spelling is.
TEST_F(iTunesDatabaseTest, AlbumsAreInDiscNumberAndNameOrder) {
    fDatabase->SetActiveSync();
    const TDatabaseTreeNode root = fTree.AddRoot(fDatabase);
    EXPECT_EQ(fTree.Captions(root), (QStringList{"Playlists", "Artists", "Albums", "Songs", "Genres"}));
    // Numbers sort as numbers, so 10 follows 3 and not 1. "1 - Bonus" comes last because the disc
    // counts before the number. "Elsewhere" is listed although its file is on another drive.
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Albums", "Album"})),
              (QStringList{"Intro", "1 - One", "2 - Two", "3 - Elsewhere", "10 - Ten", "1 - Bonus"}));
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists", "Band"})), (QStringList{"All", "Album"}));
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists", "Band", "Album"})),
              (QStringList{"Intro", "1 - One", "2 - Two", "3 - Elsewhere", "10 - Ten", "1 - Bonus"}));
    // "Radio" is missing because its only track is the stream that was left out.
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists"})), (QStringList{"All", "ABBA", "Band"}));
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists", "ABBA", "All"})), QStringList{"Waterloo"});
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Genres", "Rock", "ABBA", "Hits"})), QStringList{"Waterloo"});
    // Playlist entries show the artist as well and keep the playlist's order: tracks 2 and 9
    // remain of 2, 7 and 9.
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Playlists", "Favourites"})),
              (QStringList{"Band - One", "Abba - SOS"}));
    const TDatabaseTreeNode song = fTree.Path(root, {"Songs", "Ten"});
    // Stops the test here, so that Data is not asked for node 0.
    ASSERT_NE(song, 0u);
    EXPECT_DOUBLE_EQ(fTree.Data(song).Duration, 180.001);
    EXPECT_EQ(fTree.Data(song).Data, "1");
}

// The hour's playlist is the one whose name is the pattern expanded for the slot, exactly:
// one differing in case is not taken, and an hour without one gives an empty playlist.
TEST_F(iTunesDatabaseTest, TheHourlyPlaylistIsFoundByItsPattern) {
    fDatabase->SetActiveSync();
    // The playlist for 14 o'clock holds tracks 3 and 1, and they come back in that order, not by
    // track number.
    const IPlaylistPtr hour = fDatabase->GetPlaylist(EncodeDateTime(QDate(2016, 3, 21), QTime(14, 0)), 0);
    EXPECT_EQ(Titles(hour), (QStringList{"Two", "Ten"}));
    EXPECT_EQ(fDatabase->GetPlaylist(EncodeDateTime(QDate(2016, 3, 21), QTime(15, 0)), 0)->GetCount(), 0);
    // The new pattern applies to the next call without a reconnect. "Favour" and "ites" already
    // make up the whole name, so %g adds nothing to it for this slot.
    fDatabase->SetPlaylistPattern("Favour%gites");
    EXPECT_EQ(Titles(fDatabase->GetPlaylist(EncodeDateTime(QDate(2016, 3, 21), QTime(15, 0)), 0)),
              (QStringList{"One", "SOS"}));
    // An unknown ID throws, whereas an hour without a playlist gives an empty one.
    EXPECT_THROW(fDatabase->GetPlaylistByID("77"), std::exception);
    const IPlaylistPtr found = CreateObject<TPlaylist>(fInstance, false);
    // Neither title contains "abba", so both tracks are found by their artist, whatever its case.
    fDatabase->SearchItems("abba", {}, found);
    EXPECT_EQ(Titles(found), (QStringList{"Waterloo", "SOS"}));
}

// Each connect reads the file into fresh maps: a library read again after it changed holds
// its new tracks only, with no duplicates of the old ones.
TEST_F(iTunesDatabaseTest, AReconnectReadsTheLibraryAfresh) {
    fDatabase->SetActiveSync();
    // The new track reuses ID 1, which was "Ten" before, so an entry left from the first read
    // would show up in the search below.
    WriteLibrary(Library({{1, "Only", "Solo", "Single", 1, 1, "file:///srv/only.mp3"}}, {}));
    // Going inactive first makes the next SetActiveSync a new connect that reads the changed file.
    fDatabase->SetActive(false);
    fDatabase->SetActiveSync();
    const IPlaylistPtr found = CreateObject<TPlaylist>(fInstance, false);
    fDatabase->SearchItems("", {}, found);
    EXPECT_EQ(Titles(found), QStringList{"Only"});
    // This is well-formed XML whose root is no plist, so the connect has to fail on the content.
    // The reason can still be read from the database after the exception.
    WriteLibrary("<?xml version=\"1.0\"?><dict/>");
    fDatabase->SetActive(false);
    EXPECT_THROW(fDatabase->SetActiveSync(), std::exception);
    EXPECT_EQ(fDatabase->GetErrorMessage(), "Not a property list file");
}

} // namespace
