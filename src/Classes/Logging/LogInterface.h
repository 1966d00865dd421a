#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Storage/ConfigObject.h"

#include <functional>
#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// The change bit of a log interface's filters.
inline constexpr std::uint32_t cdLogInterfaceFilter = 1;

// One configured output of the play log and the system log.
class ILogInterface : public virtual IConfigObject {
public:
    virtual TPlaylistItemTypes GetIncludeItemTypes() = 0;
    virtual void SetIncludeItemTypes(TPlaylistItemTypes iValue) = 0;
    // The regions whose playbacks are logged; 0 is the common region.
    virtual TByteSet GetRegions() = 0;
    virtual void SetRegions(const TByteSet& iValue) = 0;
    virtual void StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) = 0;
    virtual void StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                         TTimeValue iDuration) = 0;
    virtual void SystemLog(TLogCategory iCategory, const QString& iMessage) = 0;
};
using ILogInterfacePtr = std::shared_ptr<ILogInterface>;

// The base of every log interface: it works only while enabled and active, filters item
// records by item type and region, and hands each record with the item's context (the
// item and the items still to come after it) to the class's own output. The output runs
// inside the object's update, so a configuration change waits for a record being written.
class TBaseLogInterface : public TConfigObject, public virtual ILogInterface {
    ONDALIS_OBJECT(TBaseLogInterface, TConfigObject, PersistentXMLNodeNameAttribute("LogInterface"))
    ONDALIS_PERSISTENT_FIELDS(TBaseLogInterface,
                              PersistentEnumSetList(&TBaseLogInterface::fIncludeItemTypes, "IncludeItemTypes",
                                                    "All"))
public:
    explicit TBaseLogInterface(const IInstanceDataPtr& iInstance);

    static QString ClassTypeDescription(const TInstanceObjectClass&);

    TPlaylistItemTypes GetIncludeItemTypes() override;
    void SetIncludeItemTypes(TPlaylistItemTypes iValue) override;
    TByteSet GetRegions() override;
    void SetRegions(const TByteSet& iValue) override;
    void StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) override;
    void StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                 TTimeValue iDuration) override;
    void SystemLog(TLogCategory iCategory, const QString& iMessage) override;

protected:
    // iItems: the item first, then the upcoming items of the included types.
    virtual void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                            const QString& iUniqueID) {}
    virtual void DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                           const QString& iUniqueID) {}
    virtual void DoSystemLog(TLogCategory iCategory, const QString& iMessage) {}

    // "Regions" is written only when it differs from the common region alone.
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    bool IsWorking() const { return fEnabled && fActive; }

    TPlaylistItemTypes fIncludeItemTypes;
    TByteSet fRegions;

private:
    // Runs iOutput inside the update when the object works and logs the item.
    void LogItem(const IPlaylistItemPtr& iItem, quint8 iRegion,
                 const std::function<void(const std::vector<IPlaylistItemPtr>&)>& iOutput);
};
