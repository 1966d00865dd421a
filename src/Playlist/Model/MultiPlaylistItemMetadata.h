#pragma once

#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Types.h"

// Where an entry of a multi-playlist sounds: its place on the time line, its region and
// the nesting depth it came from.
class IMultiPlaylistItemMetadata : public virtual IPersistentListItemMetadata {
public:
    // 0 for the items of the list laid out, one more per opened container.
    virtual qint32 GetLevel() = 0;
    virtual void SetLevel(qint32 iValue) = 0;
    // 0 is the common programme.
    virtual qint32 GetRegion() = 0;
    virtual void SetRegion(qint32 iValue) = 0;
    // Kept for callers; the layout never sets it.
    virtual bool GetExpanded() = 0;
    virtual void SetExpanded(bool iValue) = 0;
    // The time of the item's file position 0 on the time line.
    virtual TTimeValue GetOffset() = 0;
    virtual void SetOffset(TTimeValue iValue) = 0;
};
using IMultiPlaylistItemMetadataPtr = std::shared_ptr<IMultiPlaylistItemMetadata>;

class TMultiPlaylistItemMetadata : public TPersistentListItemMetadata,
                                   public virtual IMultiPlaylistItemMetadata {
    ONDALIS_OBJECT(TMultiPlaylistItemMetadata, TPersistentListItemMetadata)
    ONDALIS_PERSISTENT_FIELDS(TMultiPlaylistItemMetadata,
                              PersistentInteger(&TMultiPlaylistItemMetadata::fLevel, "Level", 0, 0),
                              PersistentInteger(&TMultiPlaylistItemMetadata::fRegion, "Region", 0, 0),
                              PersistentOnOff(&TMultiPlaylistItemMetadata::fExpanded, "Expanded", false, 0),
                              PersistentTimeValue(&TMultiPlaylistItemMetadata::fOffset, "Offset", 0, 0))
public:
    using TPersistentListItemMetadata::TPersistentListItemMetadata;

    qint32 GetLevel() override { return GetLocked(fLevel); }
    void SetLevel(qint32 iValue) override { SetLocked(fLevel, iValue); }
    qint32 GetRegion() override { return GetLocked(fRegion); }
    void SetRegion(qint32 iValue) override { SetLocked(fRegion, iValue); }
    bool GetExpanded() override { return GetLocked(fExpanded); }
    void SetExpanded(bool iValue) override { SetLocked(fExpanded, iValue); }
    TTimeValue GetOffset() override { return GetLocked(fOffset); }
    void SetOffset(TTimeValue iValue) override { SetLocked(fOffset, iValue); }

    // For the multi-playlist that lays out a new entry under its update: no announcement.
    void Place(TTimeValue iOffset, qint32 iRegion, qint32 iLevel) {
        fOffset = iOffset;
        fRegion = iRegion;
        fLevel = iLevel;
    }

protected:
    qint32 fLevel = 0;
    qint32 fRegion = 0;
    bool fExpanded = false;
    TTimeValue fOffset = 0;
};
