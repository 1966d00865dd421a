#pragma once

#include "DB/Scheduling/DBCampaignPosition.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Storage/PersistentStorage.h"

#include <bitset>

// The booking of one database item as a spot: its place and priority in the block, an
// optional reminder played after the block's spots, a validity window, the stations and
// regions it runs on and the week grid of weekday x hour x block cells it is booked in.
// A plain value owned by its user, for one thread at a time.
class TDBCampaign {
public:
    static constexpr int cMaxBlocks = 128;

    // Enabled, on no station and in no region, with no cell booked.
    TDBCampaign();

    QString Item;
    QString Description;
    TDBCampaignPosition Position = TDBCampaignPosition::cpAnywhere;
    // Smaller values come first.
    int Priority = 0;
    // Database item ID; empty for none.
    QString Reminder;
    // 0: no limit. The campaign runs from NotBefore on and only before NotAfter.
    TDateTime NotBefore = 0;
    TDateTime NotAfter = 0;
    bool Enabled = true;
    // Station IDs.
    IStringsPtr Stations;
    // Region numbers 1 to 255.
    TByteSet Regions;

    // Weekday 1 (Monday) to 7, hour 0 to 23, block 1 to 128; ERangeError outside.
    bool GetEntry(int iWeekday, int iHour, int iBlock) const;
    void SetEntry(int iWeekday, int iHour, int iBlock, bool iValue);
    // False outside the ranges.
    bool HasEntry(int iWeekday, int iHour, int iBlock) const;

    // The item ID only with iWithItem (the item's own list leaves it out).
    IPersistentObjectPtr Save(bool iWithItem) const;
    // The object describes the whole campaign: what it leaves out is cleared or default.
    // ERangeError for a number beyond 32 bits.
    void Load(const IPersistentObjectPtr& iSource);

private:
    static bool InRange(int iWeekday, int iHour, int iBlock);
    static std::size_t Cell(int iWeekday, int iHour, int iBlock);

    std::bitset<std::size_t(7) * 24 * cMaxBlocks> fEntries;
};
