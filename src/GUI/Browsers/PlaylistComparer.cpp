/*
 * Builds one list out of two playlists, each entry marked as unchanged, deleted, added or moved.
 * Items are matched by a hash of their summary text: the longest common subsequence of the hashes
 * gives the unchanged entries, and a merge puts the others between them. A second pass then works
 * on the finished list alone and joins an added entry with a deleted one of the same hash into a
 * move.
 */
#include "GUI/Browsers/PlaylistComparer.h"

#include "Classes/Lists/LongestCommonSubsequence.h"

#include <array>
#include <unordered_map>

namespace {

// The CRC-32 of zlib (reflected polynomial 0xEDB88320), started from 0.
std::uint32_t Crc32(const QByteArray& iData) {
    // Built once, on the first call. Each entry is the effect of eight single-bit steps on one
    // byte value: 128 is shifted down to 1 in seven steps, and the eighth turns it into the
    // polynomial itself.
    static const std::array<std::uint32_t, 256> sTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : iData)
        crc = sTable[(crc ^ std::uint8_t(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

void TPlaylistComparerItemMetadata::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TPlaylistItemMetadata::AssignFields(iSource, iCopy);
    // A source of another metadata type makes the cast null and gives only what the base class
    // takes over.
    if (auto* source = dynamic_cast<TPlaylistComparerItemMetadata*>(&iSource)) {
        TUpdateLocker lock(*this);
        fLeftItem = source->GetLeftItem();
        fRightItem = source->GetRightItem();
        fLeftMetadata = source->GetLeftMetadata();
        fRightMetadata = source->GetRightMetadata();
        fCompareStatus = source->GetCompareStatus();
        fCompareFlags = source->GetCompareFlags();
    }
}

TPlaylistComparer::TPlaylistComparer(IInstanceDataPtr iInstance) : TPlaylist(std::move(iInstance), false) {}

// The entries need this metadata type: DoGetPlaylistComparerItemMetadata casts to its interface,
// and Compare uses the result without a null check.
IInterfacePtr TPlaylistComparer::CreateItemMetadata(const IInterfacePtr&) {
    return std::static_pointer_cast<IPlaylistComparerItemMetadata>(
        CreateObject<TPlaylistComparerItemMetadata>(fInstance, this));
}

IPlaylistComparerItemMetadataPtr TPlaylistComparer::DoGetPlaylistComparerItemMetadata(int iIndex) {
    return std::dynamic_pointer_cast<IPlaylistComparerItemMetadata>(GetMetadata(iIndex));
}

// Two items count as the same when their summaries hash alike, whatever else differs between them.
// Items with an empty summary all get 0 and so match one another.
std::uint32_t TPlaylistComparer::GetItemHash(const IPlaylistItemPtr& iItem) {
    const QString summary = iItem->GetSummary();
    if (summary.isEmpty())
        return 0;
    QByteArray bytes;
    bytes.reserve(summary.size() * 2);
    // Each UTF-16 unit goes in low byte first, so the hash doesn't depend on the machine's byte
    // order: "A" gives the bytes 41 00.
    for (const QChar c : summary) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return Crc32(bytes);
}

// Both playlists must be non-null. Earlier results are cleared first, so the same object can
// compare again.
void TPlaylistComparer::Compare(const IPlaylistPtr& iLeft, const IPlaylistPtr& iRight) {
    TUpdateLocker lock(*this);
    Clear();
    int added = 0;
    int deleted = 0;
    {
        // The hashes are later used by index together with the items, so both locks span the
        // hashing and the merge. The move pass needs neither list.
        TReadLocker leftLock(*iLeft);
        TReadLocker rightLock(*iRight);
        std::vector<std::uint32_t> left, right;
        for (int i = 0; i < iLeft->GetCount(); ++i)
            left.push_back(GetItemHash(iLeft->GetItem(i)));
        for (int i = 0; i < iRight->GetCount(); ++i)
            right.push_back(GetItemHash(iRight->GetItem(i)));
        // The subsequence routine compares by identity: each hash value gets one address.
        std::unordered_map<std::uint32_t, int> identities;
        std::vector<int> anchors;
        anchors.reserve(left.size() + right.size());
        auto identity = [&](std::uint32_t iHash) {
            const auto [found, inserted] = identities.try_emplace(iHash, int(identities.size()));
            return found->second;
        };
        std::vector<int> leftIDs, rightIDs;
        for (std::uint32_t hash : left)
            leftIDs.push_back(identity(hash));
        for (std::uint32_t hash : right)
            rightIDs.push_back(identity(hash));
        // Sized only when every identity is known and before the first address is taken, since
        // growing the vector later could move its elements. Left A B C and right A C D get the
        // numbers 0 1 2 and 0 2 3, and equal numbers share an address.
        anchors.resize(identities.size());
        std::vector<const void*> a, b;
        for (int id : leftIDs)
            a.push_back(&anchors[std::size_t(id)]);
        for (int id : rightIDs)
            b.push_back(&anchors[std::size_t(id)]);
        std::vector<std::uint32_t> common;
        // The positions count within the first sequence, hence the lookup in left.
        for (qsizetype position : LongestCommonSubsequencePositions(a, b))
            common.push_back(left[std::size_t(position)]);

        auto append = [&](const IPlaylistItemPtr& iItem, const IPlaylistItemMetadataPtr& iMetadata,
                          const IPlaylistItemPtr& iLeftItem, const IPlaylistItemMetadataPtr& iLeftMetadata,
                          const IPlaylistItemPtr& iRightItem, const IPlaylistItemMetadataPtr& iRightMetadata,
                          TCompareStatus iStatus, std::uint32_t iHash) {
            // The status and both sides are written to the metadata that the new list holds for
            // the entry, fetched back by its index.
            const int index = AddWithMetadata(iItem, iMetadata);
            const IPlaylistComparerItemMetadataPtr entry = DoGetPlaylistComparerItemMetadata(index);
            entry->SetLeftItem(iLeftItem);
            entry->SetLeftMetadata(iLeftMetadata);
            entry->SetRightItem(iRightItem);
            entry->SetRightMetadata(iRightMetadata);
            entry->SetCompareStatus(iStatus);
            entry->SetCompareHash(iHash);
        };
        std::size_t i = 0, j = 0, k = 0;
        // Each pass writes the left items before the next common hash as deleted, then the right
        // ones as added, then the common entry. The extra last pass, with k at common.size(),
        // writes both tails. Left A B C and right B C A have B C in common and give A deleted, B,
        // C, A added.
        for (std::size_t pass = 0; pass <= common.size(); ++pass) {
            while (i < left.size() && (k == common.size() || left[i] != common[k])) {
                const IPlaylistItemPtr item = iLeft->GetItem(int(i));
                const IPlaylistItemMetadataPtr metadata = iLeft->GetMetadata(int(i));
                append(item, metadata, item, metadata, nullptr, nullptr, TCompareStatus::csDeleted, left[i]);
                ++deleted;
                ++i;
            }
            while (j < right.size() && (k == common.size() || right[j] != common[k])) {
                const IPlaylistItemPtr item = iRight->GetItem(int(j));
                const IPlaylistItemMetadataPtr metadata = iRight->GetMetadata(int(j));
                append(item, metadata, nullptr, nullptr, item, metadata, TCompareStatus::csAdded, right[j]);
                ++added;
                ++j;
            }
            // Both loops have stopped at this common hash, so i and j point to the matching pair.
            // The entry shows the right item and keeps both sides.
            if (k < common.size())
                append(iRight->GetItem(int(j)), iRight->GetMetadata(int(j)), iLeft->GetItem(int(i)),
                       iLeft->GetMetadata(int(i)), iRight->GetItem(int(j)), iRight->GetMetadata(int(j)),
                       TCompareStatus::csNormal, common[k]);
            ++i;
            ++j;
            ++k;
        }
    }
    // An added entry whose item was deleted elsewhere has moved: it takes the left side of
    // the first such deleted entry, which goes.
    for (int p = 0; p < GetCount() && added > 0 && deleted > 0;) {
        const IPlaylistComparerItemMetadataPtr entry = DoGetPlaylistComparerItemMetadata(p);
        if (entry->GetCompareStatus() != TCompareStatus::csAdded) {
            ++p;
            continue;
        }
        int match = -1;
        for (int q = 0; q < GetCount(); ++q) {
            if (q == p)
                continue;
            const IPlaylistComparerItemMetadataPtr other = DoGetPlaylistComparerItemMetadata(q);
            if (other->GetCompareHash() == entry->GetCompareHash() &&
                other->GetCompareStatus() == TCompareStatus::csDeleted) {
                // The first match wins and is removed below, so a deleted entry serves one move
                // only: with two added copies and one deleted, the first copy becomes moved and
                // the second stays added.
                match = q;
                break;
            }
        }
        if (match >= 0) {
            const IPlaylistComparerItemMetadataPtr other = DoGetPlaylistComparerItemMetadata(match);
            entry->SetLeftItem(other->GetLeftItem());
            entry->SetLeftMetadata(other->GetLeftMetadata());
            entry->SetCompareStatus(TCompareStatus::csMoved);
            // Deleted only after its left side has been taken over. In the example above, entry 3
            // takes the left side of entry 0, and B, C, A moved remain.
            Delete(match);
            --deleted;
        }
        --added;
        // Removing an entry before p shifts the rest down by one, so p already stands at the next
        // entry; stepping on would skip it.
        if (!(match >= 0 && match < p))
            ++p;
    }
}
