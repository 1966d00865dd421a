/*
 * Keeps a campaign's week grid as one flat bit set and turns the whole campaign into a persistent
 * object and back. Every access to the grid goes through one index calculation, and one range test
 * decides which cells exist. Saving writes just the booked cells and leaves out optional values
 * that are not set. Loading clears the lists and the grid first, then takes what it can use:
 * members of the wrong type and numbers out of range are passed over or replaced by a default.
 */
#include "DB/Scheduling/DBCampaign.h"

#include "DB/Scheduling/AdvertisingStorageReading.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"

namespace S = AdvertisingStorage;

namespace {

// A number member that may be missing (-1) or of another type (-1, so out of range).
int CellNumber(const IPersistentObjectPtr& iEntry, const char* iName) {
    // The caller tests the range afterwards, and -1 lies below the lowest weekday, hour and block,
    // so one bad member is enough to drop the whole cell.
    const IPersistentStoragePtr value = iEntry->FindValue(QLatin1String(iName));
    if (!value || value->GetType() != TPersistentType::ptNumber)
        return -1;
    return S::Int32Of(value);
}

// A text of the pattern that names a real moment, else 0.
TDateTime MomentMember(const IPersistentObjectPtr& iObject, const QString& iName) {
    // 0 is also the campaign's "no limit", so a missing or unreadable moment leaves that side of
    // the validity window open.
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    if (!value || value->GetType() != TPersistentType::ptString)
        return 0;
    return ISOToDateTime(value->AsString()->GetValue(), 0);
}

// A missing member gives an empty text, and a value of another type gives its JSON text, so an ID
// stored as a number is still read.
QString TextMember(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    if (!value)
        return QString();
    if (value->GetType() == TPersistentType::ptString)
        return value->AsString()->GetValue();
    return value->AsJSon(false, false);
}

} // namespace

// Save and Load use the list without a null check, so it has to exist from the start.
TDBCampaign::TDBCampaign() : Stations(std::make_shared<TStringsAdapter>()) {}

bool TDBCampaign::InRange(int iWeekday, int iHour, int iBlock) {
    return iWeekday >= 1 && iWeekday <= 7 && iHour >= 0 && iHour <= 23 && iBlock >= 1 && iBlock <= cMaxBlocks;
}

// The bit of a cell: weekdays outermost, then hours, then blocks. Weekday 2, hour 5, block 3 gives
// (1 * 24 + 5) * 128 + 2 = 3714; the last cell, weekday 7, hour 23, block 128, gives 21503, the
// last of the 21504 bits. The range test must come first, since an hour of 24 would otherwise land
// on the next weekday's hour 0.
std::size_t TDBCampaign::Cell(int iWeekday, int iHour, int iBlock) {
    if (!InRange(iWeekday, iHour, iBlock))
        throw ERangeError();
    return (std::size_t(iWeekday - 1) * 24 + std::size_t(iHour)) * cMaxBlocks + std::size_t(iBlock - 1);
}

bool TDBCampaign::GetEntry(int iWeekday, int iHour, int iBlock) const {
    return fEntries.test(Cell(iWeekday, iHour, iBlock));
}

void TDBCampaign::SetEntry(int iWeekday, int iHour, int iBlock, bool iValue) {
    fEntries.set(Cell(iWeekday, iHour, iBlock), iValue);
}

bool TDBCampaign::HasEntry(int iWeekday, int iHour, int iBlock) const {
    // The range test short-circuits, so Cell never throws here.
    return InRange(iWeekday, iHour, iBlock) && fEntries.test(Cell(iWeekday, iHour, iBlock));
}

IPersistentObjectPtr TDBCampaign::Save(bool iWithItem) const {
    auto result = std::make_shared<TPersistentObject>();
    if (iWithItem)
        result->SetString(QStringLiteral("Item"), Item);
    result->SetString(QStringLiteral("Description"), Description);
    result->SetString(QStringLiteral("Position"), TEnum<TDBCampaignPosition>::ToKey(Position));
    result->SetNumber(QStringLiteral("Priority"), Priority);
    if (!Reminder.isEmpty())
        result->SetString(QStringLiteral("Reminder"), Reminder);
    // Left out when 0, because Load reads a missing moment as 0 again.
    if (NotBefore > 0)
        result->SetString(QStringLiteral("NotBefore"), DateTimeToISO(false, NotBefore));
    if (NotAfter > 0)
        result->SetString(QStringLiteral("NotAfter"), DateTimeToISO(false, NotAfter));
    result->SetBoolean(QStringLiteral("Enabled"), Enabled);
    const IPersistentArrayPtr stations = result->CreateArray(QStringLiteral("Stations"));
    for (int i = 0; i < Stations->GetCount(); ++i)
        stations->AddString(Stations->GetItem(i));
    const IPersistentArrayPtr regions = result->CreateArray(QStringLiteral("Regions"));
    // Starts at 1 because region numbers do; bit 0 is never written.
    for (std::size_t r = 1; r < Regions.size(); ++r)
        if (Regions.test(r))
            regions->AddNumber(double(r));
    const IPersistentArrayPtr entries = result->CreateArray(QStringLiteral("Entries"));
    // Runs in the order of the bits, so equal grids give equal arrays whatever order they were
    // booked in.
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour <= 23; ++hour)
            for (int block = 1; block <= cMaxBlocks; ++block)
                if (fEntries.test(Cell(day, hour, block)))
                    entries->AddObject()
                        ->SetNumber(QStringLiteral("Weekday"), day)
                        ->SetNumber(QStringLiteral("Hour"), hour)
                        ->SetNumber(QStringLiteral("Block"), block);
    return result;
}

void TDBCampaign::Load(const IPersistentObjectPtr& iSource) {
    // Everything is reset before the first read, so nothing of an earlier campaign survives in a
    // reused object. An ERangeError further down leaves the campaign partly filled.
    fEntries.reset();
    Stations->Clear();
    Regions.reset();
    Item = TextMember(iSource, QStringLiteral("Item"));
    Description = TextMember(iSource, QStringLiteral("Description"));
    // Set before the key is looked up, because the result of FromKey is not checked.
    Position = TDBCampaignPosition::cpAnywhere;
    TEnum<TDBCampaignPosition>::FromKey(TextMember(iSource, QStringLiteral("Position")), Position);
    Priority = S::Int32(iSource, QStringLiteral("Priority"), 0);
    Reminder = TextMember(iSource, QStringLiteral("Reminder"));
    NotBefore = MomentMember(iSource, QStringLiteral("NotBefore"));
    NotAfter = MomentMember(iSource, QStringLiteral("NotAfter"));
    Enabled = S::Boolean(iSource, QStringLiteral("Enabled"), true);
    if (const IPersistentArrayPtr stations = S::Array(iSource, QStringLiteral("Stations")))
        for (int i = 0; i < stations->GetCount(); ++i) {
            const IPersistentStoragePtr station = stations->GetItem(i);
            // A station that is not a text is kept as its JSON text rather than dropped.
            Stations->Add(station->GetType() == TPersistentType::ptString ? station->AsString()->GetValue()
                                                                          : station->AsJSon(false, false));
        }
    if (const IPersistentArrayPtr regions = S::Array(iSource, QStringLiteral("Regions")))
        for (int i = 0; i < regions->GetCount(); ++i) {
            const IPersistentStoragePtr region = regions->GetItem(i);
            if (region->GetType() != TPersistentType::ptNumber)
                continue;
            // Tested before the bit is set: 0 and 256 are skipped, 1 and 255 are taken.
            if (const int number = S::Int32Of(region); number >= 1 && number <= 255)
                Regions.set(std::size_t(number));
        }
    if (const IPersistentArrayPtr entries = S::Array(iSource, QStringLiteral("Entries")))
        for (int i = 0; i < entries->GetCount(); ++i) {
            const IPersistentStoragePtr entry = entries->GetItem(i);
            if (entry->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr cell = entry->AsObject();
            const int day = CellNumber(cell, "Weekday");
            const int hour = CellNumber(cell, "Hour");
            const int block = CellNumber(cell, "Block");
            // Tests before calling Cell, which would throw and end the load; one bad entry costs
            // only itself. A cell listed twice sets the same bit again.
            if (InRange(day, hour, block))
                fEntries.set(Cell(day, hour, block));
        }
}
