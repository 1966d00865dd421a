/*
 * Filters play and system records for one log output and passes them to the hooks of the derived
 * class. StartLog and StopLog share LogItem, which checks state, item type and region and builds
 * the item list before it calls the hook. SystemLog checks only the state. All three hold the
 * object's update lock while the hook runs.
 */
#include "Classes/Logging/LogInterface.h"

#include "Classes/Instance/ItemAndUpcomingPlaylist.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

namespace {
const QString cRegionsKey = QStringLiteral("Regions");

// Region 0 alone is the default set; the constructor and DoGetConfig both rely on it.
TByteSet CommonRegionOnly() {
    TByteSet result;
    result.set(0);
    return result;
}
} // namespace

TBaseLogInterface::TBaseLogInterface(const IInstanceDataPtr& iInstance)
    : TConfigObject(iInstance), fRegions(CommonRegionOnly()) {}

QString TBaseLogInterface::ClassTypeDescription(const TInstanceObjectClass&) {
    return QStringLiteral("Logging interface");
}

TPlaylistItemTypes TBaseLogInterface::GetIncludeItemTypes() {
    return GetLocked(fIncludeItemTypes);
}

void TBaseLogInterface::SetIncludeItemTypes(TPlaylistItemTypes iValue) {
    SetLockedWithDetails(fIncludeItemTypes, iValue, cdLogInterfaceFilter);
}

TByteSet TBaseLogInterface::GetRegions() {
    return GetLocked(fRegions);
}

void TBaseLogInterface::SetRegions(const TByteSet& iValue) {
    SetLockedWithDetails(fRegions, iValue, cdLogInterfaceFilter);
}

void TBaseLogInterface::LogItem(const IPlaylistItemPtr& iItem, quint8 iRegion,
                                const std::function<void(const std::vector<IPlaylistItemPtr>&)>& iOutput) {
    // Taken before the checks, so the filters cannot change between the test and the output.
    TUpdateLocker lock(*this);
    if (!IsWorking() || !iItem)
        return;
    // Both filters must match: with regions {0}, an item played in region 2 is dropped whatever
    // its type.
    if (!fIncludeItemTypes.Contains(iItem->GetItemType()) || !fRegions.test(iRegion))
        return;
    iOutput(CreateItemAndUpcomingPlaylist(fInstance, iItem, fIncludeItemTypes));
}

void TBaseLogInterface::StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) {
    // Capturing by reference is enough, as LogItem calls the function before it returns.
    LogItem(iItem, iRegion, [&](const std::vector<IPlaylistItemPtr>& iItems) {
        DoStartLog(iItems, iRegion, iUniqueID);
    });
}

void TBaseLogInterface::StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                                TTimeValue iDuration) {
    LogItem(iItem, iRegion, [&](const std::vector<IPlaylistItemPtr>& iItems) {
        // The hook takes the duration before the unique ID, the reverse of StopLog.
        DoStopLog(iItems, iRegion, iDuration, iUniqueID);
    });
}

void TBaseLogInterface::SystemLog(TLogCategory iCategory, const QString& iMessage) {
    TUpdateLocker lock(*this);
    if (IsWorking())
        DoSystemLog(iCategory, iMessage);
}

void TBaseLogInterface::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    if (fRegions != CommonRegionOnly())
        iValues->WriteString(cRegionsKey, ByteSetToText(fRegions));
}

void TBaseLogInterface::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    // The fallback "0" reads back as region 0 alone, matching what DoGetConfig leaves out. Both
    // must change together if the default does.
    fRegions = TextToByteSet(iValues->ReadString(cRegionsKey, QStringLiteral("0")), ByteSetRange(0, 255));
}
