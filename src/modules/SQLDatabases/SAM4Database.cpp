/*
 * Reads songs from the table "songlist" through the open connection of the base class.
 * DoCreatePlaylistItem is the centre: it makes an item from a song's ID, and the search and the
 * reverse lookup select just IDs and pass them to it. The tree grows one level per call, from the
 * root to "Artists", to one artist, to that artist's songs, whose nodes carry the ID as their
 * data.
 */
#include "modules/SQLDatabases/SAM4Database.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DatabaseSearchHandler.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

namespace {

// Node types of this database's own. DoFillDatabaseTree gives them to the nodes it adds and finds
// them again in iParentData when such a node is to be filled.
constexpr auto cArtistsNode = TDatabaseTreeNodeType(129);
constexpr auto cArtistNode = TDatabaseTreeNodeType(130);

} // namespace

TDatabaseCapabilities TSAM4Database::GetCapabilities() {
    TDatabaseCapabilities result = TBaseConfigurableZeosDatabase::GetCapabilities();
    // Announces DoReverseLookup, so the two belong together.
    result.Include(TDatabaseCapability::dcReverseLookup);
    return result;
}

void TSAM4Database::ApplyCrossfadeText(const IPlaylistItemPtr& iItem, const QString& iText) {
    // Static, so the patterns are built once, at the first call. A new mark needs just a new entry
    // here.
    static const std::pair<QRegularExpression, TCuePositionType> marks[] = {
        {QRegularExpression(QStringLiteral("c=(\\d+)")), TCuePositionType::ptCueIn},
        {QRegularExpression(QStringLiteral("i=(\\d+)")), TCuePositionType::ptRamp1},
        {QRegularExpression(QStringLiteral("f=(\\d+)")), TCuePositionType::ptFadeOut}};
    for (const auto& [pattern, type] : marks) {
        // The patterns are not anchored, so a mark may stand anywhere: "c=1500;f=215000" sets the
        // cue in to 1.5 and the fade out to 215 seconds, and leaves ramp 1 alone.
        const QRegularExpressionMatch match = pattern.match(iText);
        if (match.hasMatch())
            iItem->SetCuePosition(type, match.captured(1).toDouble() / 1000);
    }
}

IPlaylistItemPtr TSAM4Database::DoCreatePlaylistItem(const QString& iID) {
    bool ok = false;
    // Empty text, letters or a number too large for an int are refused before any SQL is run.
    const int id = iID.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(iID));
    const ISQLPreparedStatementPtr statement = fConnection->PrepareStatement(
        QStringLiteral("SELECT artist, title, filename, duration, info, xfade FROM songlist WHERE ID=:ID"));
    statement->SetIntByName(QStringLiteral("ID"), id);
    const ISQLResultSetPtr row = statement->ExecuteQueryPrepared();
    if (!row->Next())
        throw Exception(QStringLiteral("Invalid id: %1").arg(iID));
    // The item is made from the file first, so that the table's values below replace what the file
    // gave. The column numbers follow the order of the SELECT from 1, with the filename as 3; a
    // change there must be made here too.
    const IPlaylistItemPtr item = CreatePlaylistItemFromFile(fInstance, row->GetString(3), {}, nullptr);
    item->SetArtist(row->GetString(1));
    item->SetTitle(row->GetString(2));
    // The table has milliseconds: 183500 becomes 183.5. The conversion to double comes before the
    // division, which would otherwise cut the fraction.
    item->SetDuration(double(row->GetInt(4)) / 1000);
    item->SetComment(row->GetString(5));
    ApplyCrossfadeText(item, row->GetString(6));
    return item;
}

// The fields argument has no name as it is not used: artist and title are searched whatever the
// caller asks for.
IDatabaseSearchHandlerPtr TSAM4Database::DoSearchItems(const QString& iSearchText, TDatabaseSearchFields,
                                                       const IPlaylistPtr& iResultPlaylist) {
    const ISQLPreparedStatementPtr statement = fConnection->PrepareStatement(QStringLiteral(
        "SELECT ID FROM songlist WHERE artist LIKE :term OR title LIKE :term ORDER BY title, artist"));
    // Finds the text anywhere in a column: "abba" is bound as "%abba%". One call serves both
    // places of :term. Empty text gives "%%", which matches every artist or title that is not
    // NULL.
    statement->SetStringByName(QStringLiteral("term"), QLatin1Char('%') + iSearchText + QLatin1Char('%'));
    const ISQLResultSetPtr rows = statement->ExecuteQueryPrepared();
    // One update of the result: its timing pass runs once, not once per item found.
    TUpdateLocker adding(*iResultPlaylist);
    // Each hit runs a further query for its full row while this result set is still being read.
    while (rows->Next())
        iResultPlaylist->Add(DoCreatePlaylistItem(rows->GetString(1)));
    // The playlist is already filled when the handler is returned.
    return CreateObject<TSyncDatabaseSearchHandler>(fInstance);
}

void TSAM4Database::DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                       const TDatabaseNodeData& iParentData) {
    switch (std::uint8_t(iParentData.NodeType)) {
    case std::uint8_t(TDatabaseTreeNodeType::ntRoot):
        iTree->AddNode(iParent, std::dynamic_pointer_cast<IDatabase>(shared_from_this()), cArtistsNode,
                       Translate("Artists"), true, 0, QString(), QString(), 0);
        break;
    case std::uint8_t(cArtistsNode):
        // Column 0, the artist, is the caption; -1 means no duration, and the nodes expect
        // children.
        AddNodesFromQuery(iTree, iParent,
                          QStringLiteral("SELECT DISTINCT artist FROM songlist ORDER BY artist"), {},
                          cArtistNode, QStringLiteral("%1"), {0}, QString(), {}, -1, true);
        break;
    case std::uint8_t(cArtistNode):
        // The parent's caption is bound as the artist, so the level above must show the bare name,
        // or no song would match. The title is column 1 and the ID column 0, both counted from 0,
        // while the duration's 3 counts from 1. The SQL itself turns the milliseconds into
        // seconds.
        AddNodesFromQuery(
            iTree, iParent,
            QStringLiteral(
                "SELECT ID, title, duration/1000 FROM songlist WHERE artist=:artist ORDER BY title"),
            {QVariant(iParentData.Caption)}, TDatabaseTreeNodeType::ntItem, QStringLiteral("%1"), {1},
            QStringLiteral("%1"), {0}, 3, false);
        break;
    default:
        break;
    }
}

IPlaylistItemPtr TSAM4Database::DoReverseLookup(const QString& iFilename) {
    const ISQLPreparedStatementPtr statement =
        fConnection->PrepareStatement(QStringLiteral("SELECT ID FROM songlist WHERE filename=:filename"));
    statement->SetStringByName(QStringLiteral("filename"), iFilename);
    const ISQLResultSetPtr row = statement->ExecuteQueryPrepared();
    // An unknown file gives null, not an exception as an unknown ID does. If several songs share
    // the filename, the first row counts.
    if (!row->Next())
        return nullptr;
    return DoCreatePlaylistItem(row->GetString(1));
}
