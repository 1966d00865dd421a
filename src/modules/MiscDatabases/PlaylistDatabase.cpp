/*
 * Serves a list of playlist entries held in memory as a browsable, searchable database. SetEntries
 * puts a finished list in place and builds the index from ID to position; tree nodes and items
 * handed out carry the ID as text, and EntryIndex turns that text back into a position when an
 * item is created or saved. Items given out are clones, so a change reaches the stored entry only
 * through DoSavePlaylistItem. The tree is filled one level per call, chosen by the parent's node
 * type.
 */
#include "modules/MiscDatabases/PlaylistDatabase.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DatabaseSearchHandler.h"
#include "Playlist/Model/Playlist.h"

#include <map>

namespace {

// DoFillDatabaseTree switches on these as 8-bit numbers, so they have to fit into a byte and
// differ from each other and from the general node types it handles.
constexpr auto cArtistsNode = TDatabaseTreeNodeType(129);
constexpr auto cAllFilesNode = TDatabaseTreeNodeType(130);
constexpr auto cArtistNode = TDatabaseTreeNodeType(131);

// As a map order this also decides what is a duplicate: "ABBA" and "Abba" are one key, and the
// first one inserted stays.
struct TCaseLess {
    bool operator()(const QString& iLeft, const QString& iRight) const {
        return QString::compare(iLeft, iRight, Qt::CaseInsensitive) < 0;
    }
};

// Equal when only the letters a to z differ in case: artists are matched as they are
// written, apart from that.
bool EqualIgnoringASCIICase(const QString& iLeft, const QString& iRight) {
    // With equal lengths established, one index is valid for both strings in the loop.
    if (iLeft.size() != iRight.size())
        return false;
    for (qsizetype i = 0; i < iLeft.size(); ++i) {
        QChar left = iLeft[i];
        QChar right = iRight[i];
        // 'A' is 65 and 'a' is 97, so adding 32 folds the case. Letters outside A to Z are
        // compared unchanged.
        if (left.unicode() >= 'A' && left.unicode() <= 'Z')
            left = QChar(left.unicode() + 32);
        if (right.unicode() >= 'A' && right.unicode() <= 'Z')
            right = QChar(right.unicode() + 32);
        if (left != right)
            return false;
    }
    return true;
}

// This text is also a key: the artist branch compares its parent's caption with it to find the
// entries without an artist.
QString NoArtistCaption() {
    return Translate("(no artist)");
}

} // namespace

// Items and IDs run in parallel: position i in both is the same entry. The index is rebuilt
// whenever the list is replaced, otherwise EntryIndex would return positions of the old list.
void TPlaylistDatabase::SetEntries(TEntries iEntries) {
    fEntries = std::move(iEntries);
    fIndexOfID.clear();
    fIndexOfID.reserve(qsizetype(fEntries.IDs.size()));
    for (std::size_t i = 0; i < fEntries.IDs.size(); ++i)
        fIndexOfID.insert(fEntries.IDs[i], int(i));
}

// Text that is no number and a number that is not in the index end in the same exception.
int TPlaylistDatabase::EntryIndex(const QString& iID) {
    bool ok = false;
    const std::uint64_t id = iID.toULongLong(&ok);
    const auto found = ok ? fIndexOfID.constFind(id) : fIndexOfID.constEnd();
    if (found == fIndexOfID.constEnd())
        throw Exception(QStringLiteral("Invalid id: %1").arg(iID));
    return found.value();
}

// The ID counter is not reset here, so IDs from before the disconnect match no entry loaded
// afterwards.
void TPlaylistDatabase::DoDisconnect() {
    SetEntries({});
}

IPlaylistItemPtr TPlaylistDatabase::DoCreatePlaylistItem(const QString& iID) {
    const int index = EntryIndex(iID);
    // The caller gets a copy it may change freely. The unique ID and entry ID put on it are what
    // lead a later save back to this entry.
    auto item = std::dynamic_pointer_cast<IPlaylistItem>(fEntries.Items[std::size_t(index)]->Clone());
    item->SetDatabase(GetUniqueID());
    item->SetDatabaseID(iID);
    return item;
}

IDatabaseSearchHandlerPtr TPlaylistDatabase::DoSearchItems(const QString& iSearchText, TDatabaseSearchFields,
                                                           const IPlaylistPtr& iResultPlaylist) {
    const auto contains = [&](const QString& iText) {
        return iText.contains(iSearchText, Qt::CaseInsensitive);
    };
    // One update of the result: its timing pass runs once, not once per item found.
    TUpdateLocker adding(*iResultPlaylist);
    for (std::size_t i = 0; i < fEntries.Items.size(); ++i) {
        const IPlaylistItemPtr& entry = fEntries.Items[i];
        // Empty search text matches every entry. The attributes are fetched only when neither
        // title nor artist matches.
        bool match = iSearchText.isEmpty() || contains(entry->GetTitle()) || contains(entry->GetArtist());
        if (!match) {
            const IStringsPtr attributes = entry->GetAttributes();
            for (int a = 0; attributes && !match && a < attributes->GetCount(); ++a)
                match = contains(attributes->GetValueFromIndex(a));
        }
        if (!match)
            continue;
        auto item = std::dynamic_pointer_cast<IPlaylistItem>(entry->Clone());
        item->SetDatabase(GetUniqueID());
        item->SetDatabaseID(QString::number(fEntries.IDs[i]));
        iResultPlaylist->Add(item);
    }
    return CreateObject<TSyncDatabaseSearchHandler>(fInstance);
}

void TPlaylistDatabase::DoSavePlaylistItem(const IPlaylistItemPtr& iItem) {
    const int index = EntryIndex(iItem->GetDatabaseID());
    const IPlaylistItemPtr& entry = fEntries.Items[std::size_t(index)];
    // The ID of a file's entry goes with that file: an item of another file that carries it
    // (from a desktop of another run, say) must not overwrite this one.
    const auto entryFile = std::dynamic_pointer_cast<IFilePlaylistItem>(entry);
    const auto itemFile = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    // An entry that is a file accepts only an item with exactly the same file name; an entry that
    // is no file takes any item carrying its ID.
    if (entryFile && (!itemFile || itemFile->GetFilename() != entryFile->GetFilename()))
        throw Exception(QStringLiteral("Invalid id: %1").arg(iItem->GetDatabaseID()));
    // The entry object is changed in place, so its position, its ID and the index remain valid.
    entry->Assign(iItem);
}

void TPlaylistDatabase::DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                           const TDatabaseNodeData& iParentData) {
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    const std::vector<IPlaylistItemPtr>& entries = fEntries.Items;
    const auto addItem = [&](std::size_t iIndex, const QString& iCaption) {
        iTree->AddNode(iParent, self, TDatabaseTreeNodeType::ntItem, iCaption, false,
                       entries[iIndex]->GetDuration(), QString::number(fEntries.IDs[iIndex]), QString(), 0);
    };
    switch (std::uint8_t(iParentData.NodeType)) {
    case std::uint8_t(TDatabaseTreeNodeType::ntRoot):
        iTree->AddNode(iParent, self, cArtistsNode, Translate("Artists"), true, 0, QString(), QString(), 0);
        iTree->AddNode(iParent, self, cAllFilesNode, Translate("All Files"), true, 0, QString(), QString(),
                       0);
        break;
    case std::uint8_t(cArtistsNode): {
        std::map<QString, bool, TCaseLess> artists;
        for (const IPlaylistItemPtr& entry : entries) {
            const QString artist = entry->GetArtist();
            // The map serves as a sorted set, which gives one node per artist however many entries
            // share the name.
            artists.emplace(artist.isEmpty() ? NoArtistCaption() : artist, true);
        }
        for (const auto& artist : artists)
            iTree->AddNode(iParent, self, cArtistNode, artist.first, true, 0, QString(), QString(), 0);
        break;
    }
    case std::uint8_t(cAllFilesNode): {
        std::map<QString, std::size_t, TCaseLess> captions;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const IPlaylistItemPtr& entry = entries[i];
            // Entries with the same caption apart from case share one node, and it leads to the
            // first of them in list order.
            captions.emplace(TitleArtistCaption(entry->GetTitle(), entry->GetArtist()), i);
        }
        for (const auto& [caption, index] : captions)
            addItem(index, caption);
        break;
    }
    case std::uint8_t(cArtistNode): {
        const bool noArtist = iParentData.Caption == NoArtistCaption();
        std::map<QString, std::size_t, TCaseLess> titles;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const IPlaylistItemPtr& entry = entries[i];
            const QString artist = entry->GetArtist();
            // The parent's caption is all that identifies the artist here, since artist nodes are
            // added without data.
            if (noArtist ? artist.isEmpty() : EqualIgnoringASCIICase(artist, iParentData.Caption))
                titles.emplace(entry->GetTitle(), i);
        }
        for (const auto& [title, index] : titles)
            addItem(index, title);
        break;
    }
    default:
        break;
    }
}
