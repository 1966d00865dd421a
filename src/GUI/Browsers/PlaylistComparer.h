#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <cstdint>

// How an entry of a comparison stands: in both playlists, only in the new (right) one, only
// in the old (left) one, or in both but out of the common order.
ONDALIS_ENUM(TCompareStatus, "cs", (csNormal, csAdded, csDeleted, csMoved), ())
ONDALIS_ENUM(TCompareFlag, "cd", (cdModified), ())
using TCompareFlags = TEnumSet<TCompareFlag>;

// One entry of a comparison: the items of both sides, their metadata in their playlists,
// the entry's status and the hash by which it was matched.
class IPlaylistComparerItemMetadata : public virtual IPlaylistItemMetadata {
public:
    virtual IPlaylistItemPtr GetLeftItem() = 0;
    virtual void SetLeftItem(const IPlaylistItemPtr& iValue) = 0;
    virtual IPlaylistItemPtr GetRightItem() = 0;
    virtual void SetRightItem(const IPlaylistItemPtr& iValue) = 0;
    virtual IPlaylistItemMetadataPtr GetLeftMetadata() = 0;
    virtual void SetLeftMetadata(const IPlaylistItemMetadataPtr& iValue) = 0;
    virtual IPlaylistItemMetadataPtr GetRightMetadata() = 0;
    virtual void SetRightMetadata(const IPlaylistItemMetadataPtr& iValue) = 0;
    virtual TCompareStatus GetCompareStatus() = 0;
    virtual void SetCompareStatus(TCompareStatus iValue) = 0;
    virtual TCompareFlags GetCompareFlags() = 0;
    virtual void SetCompareFlags(TCompareFlags iValue) = 0;
    virtual std::uint32_t GetCompareHash() = 0;
    virtual void SetCompareHash(std::uint32_t iValue) = 0;
};
using IPlaylistComparerItemMetadataPtr = std::shared_ptr<IPlaylistComparerItemMetadata>;

class TPlaylistComparerItemMetadata final : public TPlaylistItemMetadata,
                                            public virtual IPlaylistComparerItemMetadata {
    ONDALIS_OBJECT(TPlaylistComparerItemMetadata, TPlaylistItemMetadata)
public:
    using TPlaylistItemMetadata::TPlaylistItemMetadata;

    IPlaylistItemPtr GetLeftItem() override { return GetLocked(fLeftItem); }
    void SetLeftItem(const IPlaylistItemPtr& iValue) override { SetLocked(fLeftItem, iValue); }
    IPlaylistItemPtr GetRightItem() override { return GetLocked(fRightItem); }
    void SetRightItem(const IPlaylistItemPtr& iValue) override { SetLocked(fRightItem, iValue); }
    IPlaylistItemMetadataPtr GetLeftMetadata() override { return GetLocked(fLeftMetadata); }
    void SetLeftMetadata(const IPlaylistItemMetadataPtr& iValue) override {
        SetLocked(fLeftMetadata, iValue);
    }
    IPlaylistItemMetadataPtr GetRightMetadata() override { return GetLocked(fRightMetadata); }
    void SetRightMetadata(const IPlaylistItemMetadataPtr& iValue) override {
        SetLocked(fRightMetadata, iValue);
    }
    TCompareStatus GetCompareStatus() override { return GetLocked(fCompareStatus); }
    void SetCompareStatus(TCompareStatus iValue) override { SetLocked(fCompareStatus, iValue); }
    TCompareFlags GetCompareFlags() override { return GetLocked(fCompareFlags); }
    void SetCompareFlags(TCompareFlags iValue) override { SetLocked(fCompareFlags, iValue); }
    std::uint32_t GetCompareHash() override { return GetLocked(fCompareHash); }
    void SetCompareHash(std::uint32_t iValue) override { SetLocked(fCompareHash, iValue); }

protected:
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

private:
    IPlaylistItemPtr fLeftItem;
    IPlaylistItemPtr fRightItem;
    IPlaylistItemMetadataPtr fLeftMetadata;
    IPlaylistItemMetadataPtr fRightMetadata;
    TCompareStatus fCompareStatus = TCompareStatus::csNormal;
    TCompareFlags fCompareFlags;
    std::uint32_t fCompareHash = 0;
};

// The comparison of an old (left) and a new (right) playlist as a playlist of its own: the
// items of both sides in one merged order, each entry marked. Items are the same when their
// summaries are; the common part is the longest common subsequence of both sides.
class IPlaylistComparer : public virtual IPlaylist {
public:
    // Replaces the content by the comparison; both playlists are only read.
    virtual void Compare(const IPlaylistPtr& iLeft, const IPlaylistPtr& iRight) = 0;
};
using IPlaylistComparerPtr = std::shared_ptr<IPlaylistComparer>;

class TPlaylistComparer final : public TPlaylist, public virtual IPlaylistComparer {
    ONDALIS_OBJECT(TPlaylistComparer, TPlaylist)
public:
    explicit TPlaylistComparer(IInstanceDataPtr iInstance);

    void Compare(const IPlaylistPtr& iLeft, const IPlaylistPtr& iRight) override;
    IPlaylistComparerItemMetadataPtr DoGetPlaylistComparerItemMetadata(int iIndex);
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;

    // The CRC-32 of the item's summary in UTF-16 little-endian; 0 for an empty summary.
    static std::uint32_t GetItemHash(const IPlaylistItemPtr& iItem);
};
