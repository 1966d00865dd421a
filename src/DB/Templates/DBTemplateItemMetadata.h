#pragma once

#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <array>

ONDALIS_ENUM(TDBTemplateItemDurationType, "tidt", (tidtOffset, tidtDuration, tidtUnderrun), ())
ONDALIS_ENUM(TDBTemplateItemStatusFlag, "tisf", (tisfFixedStart, tisfOverflow, tisfInfinite), ())
using TDBTemplateItemStatusFlags = TEnumSet<TDBTemplateItemStatusFlag>;

// The change bit of a position's calculated values.
inline constexpr std::uint32_t cdTMDStatus = 0x40;

// What the timing pass of an hour template computes for one position; never stored.
class IDBTemplateItemMetadata : public virtual IPersistentListItemMetadata {
public:
    // Seconds: the offset from the start of the hour (-1: the position has no place), the
    // planned length, the gap left free before it.
    virtual TTimeValue GetCalculatedDuration(TDBTemplateItemDurationType iType) = 0;
    virtual void SetCalculatedDuration(TDBTemplateItemDurationType iType, TTimeValue iValue) = 0;
    virtual TDBTemplateItemStatusFlags GetStatusFlags() = 0;
    virtual void SetStatusFlags(TDBTemplateItemStatusFlags iValue) = 0;
};
using IDBTemplateItemMetadataPtr = std::shared_ptr<IDBTemplateItemMetadata>;

// Setting a value announces nothing by itself: the end of the record's outermost update
// compares with the values at its beginning, so a whole timing pass sends at most one
// change per position.
class TDBTemplateItemMetadata : public TPersistentListItemMetadata, public virtual IDBTemplateItemMetadata {
    ONDALIS_OBJECT(TDBTemplateItemMetadata, TPersistentListItemMetadata)
public:
    using TDurations = std::array<TTimeValue, EnumCountOf(TDBTemplateItemDurationType{})>;

    using TPersistentListItemMetadata::TPersistentListItemMetadata;

    TTimeValue GetCalculatedDuration(TDBTemplateItemDurationType iType) override;
    void SetCalculatedDuration(TDBTemplateItemDurationType iType, TTimeValue iValue) override;
    TDBTemplateItemStatusFlags GetStatusFlags() override { return GetLocked(fStatusFlags); }
    void SetStatusFlags(TDBTemplateItemStatusFlags iValue) override;

    // For the timing pass, which holds an update of the record.
    TTimeValue& Duration(TDBTemplateItemDurationType iType) { return fDurations[static_cast<int>(iType)]; }
    TDBTemplateItemStatusFlags& StatusFlags() { return fStatusFlags; }

protected:
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    TDurations fDurations{};
    TDBTemplateItemStatusFlags fStatusFlags;
    TDurations fLastDurations{};
    TDBTemplateItemStatusFlags fLastStatusFlags;
};
