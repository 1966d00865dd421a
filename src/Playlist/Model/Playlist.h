#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <QMultiHash>
#include <QSet>

#include <unordered_map>
#include <vector>

// Change bits of a playlist besides the list's own cdBLContent.
inline constexpr std::uint32_t cdPLBacktiming = 0x2;

ONDALIS_ENUM(TBacktimingOption, "bto", (btoWaitHard, btoWaitSoft, btoLiveRemaining), ())
using TBacktimingOptions = TEnumSet<TBacktimingOption>;

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// An ordered list of playlist items, one metadata record per entry, whose start times are
// recalculated at the end of every update that changed something. Computed values are
// those of the last timing pass.
class IPlaylist : public virtual IPersistentList {
public:
    virtual IPlaylistItemPtr GetItem(int iIndex) = 0;
    virtual IPlaylistItemMetadataPtr GetMetadata(int iIndex) = 0;
    // Of the first entry that holds iItem, or null.
    virtual IPlaylistItemMetadataPtr GetMetadataOfItem(const IPlaylistItemPtr& iItem) = 0;
    // The History entries at the top, up to the first entry in another state.
    virtual int GetHistoryCount() = 0;
    virtual TTimeValue GetDuration() = 0;
    virtual TTimeValue GetEffectiveDuration() = 0;
    virtual TTimeValue GetActiveDuration() = 0;
    // Insert the items made of files and folders at iIndex; each returns the number of
    // entries inserted.
    virtual int InsertFile(int iIndex, const QString& iFilename, TFileImportTasks iTasks) = 0;
    virtual int InsertDirectory(int iIndex, const QString& iDirectory, TFileImportTasks iTasks) = 0;
    virtual int InsertFiles(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks) = 0;
    virtual int InsertFilesEx(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks,
                              const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // Error texts go to iMessages (when given) and the indicator; returns their number.
    // A cancel raises EAbort.
    virtual int ErrorCheck(const IStringsPtr& iMessages, const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // Makes the last entry that starts no later than iTime the first one.
    virtual void SkipToTime(TDateTime iTime) = 0;
    // The item after the first entry that holds iItem; null for the last and for strangers.
    virtual IPlaylistItemPtr GetNext(const IPlaylistItemPtr& iItem) = 0;
    virtual TDateTime GetStartTime(int iIndex, TStartTimeType iType) = 0;
    virtual TDateTime GetBaseTime() = 0;
    virtual void SetBaseTime(TDateTime iValue) = 0;
    virtual TDateTime GetBacktimingBaseTime() = 0;
    // -1 when unknown.
    virtual TDateTime GetEndTime() = 0;
    virtual int GetErrorCount() = 0;
    virtual int GetUnderrunCount() = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual qint32 GetTag() = 0;
    virtual void SetTag(qint32 iValue) = 0;
    virtual int GetRemainingCount() = 0;
    virtual TByteSet GetRegions(std::uint8_t iDefault) = 0;
    // LoadFromFileEx without a reference database or progress indicator.
    virtual void LoadFromFileWithFilter(const QString& iFilename, const QString& iFilter) = 0;
    // Through the playlist storage whose class ID is iFilter or, with an empty filter,
    // the one that takes the file's extension.
    virtual void LoadFromFileEx(const QString& iFilename, const QString& iFilter,
                                const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) = 0;
    virtual void SaveToFileWithFilter(const QString& iFilename, const QString& iFilter) = 0;
    // Moves entries that overflow a fixed time behind it.
    virtual void BalanceFixTimes() = 0;
};

class TPlaylist : public TPersistentList, public virtual IPlaylist {
    ONDALIS_OBJECT(TPlaylist, TPersistentList, PersistentXMLNodeNameAttribute("Playlist"),
                   PersistentListGUIDsAttribute::Of<IPlaylist, IPlaylistItem>())
    ONDALIS_PERSISTENT_FIELDS(TPlaylist,
                              PersistentString(&TPlaylist::fTitle, "Title", "", 0).AsXMLAttribute(),
                              PersistentDateTime(&TPlaylist::fBaseTime, "BaseTime", 0, 0).AsXMLAttribute(),
                              PersistentInteger(&TPlaylist::fTag, "Tag", 0, 0).AsXMLAttribute())
public:
    explicit TPlaylist(IInstanceDataPtr iInstance);
    TPlaylist(IInstanceDataPtr iInstance, bool iOwnsObjects);

    IPlaylistItemPtr GetItem(int iIndex) override;
    IPlaylistItemMetadataPtr GetMetadata(int iIndex) override;
    IPlaylistItemMetadataPtr GetMetadataOfItem(const IPlaylistItemPtr& iItem) override;
    int GetHistoryCount() override;
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    TTimeValue GetEffectiveDuration() override { return GetLocked(fEffectiveDuration); }
    TTimeValue GetActiveDuration() override { return GetLocked(fActiveDuration); }
    int InsertFile(int iIndex, const QString& iFilename, TFileImportTasks iTasks) override;
    int InsertDirectory(int iIndex, const QString& iDirectory, TFileImportTasks iTasks) override;
    int InsertFiles(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks) override;
    int InsertFilesEx(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
    int ErrorCheck(const IStringsPtr& iMessages, const IProgressIndicatorPtr& iProgressIndicator) override;
    void SkipToTime(TDateTime iTime) override;
    IPlaylistItemPtr GetNext(const IPlaylistItemPtr& iItem) override;
    TDateTime GetStartTime(int iIndex, TStartTimeType iType) override;
    TDateTime GetBaseTime() override { return GetLocked(fBaseTime); }
    void SetBaseTime(TDateTime iValue) override { SetLocked(fBaseTime, iValue); }
    TDateTime GetBacktimingBaseTime() override { return GetLocked(fBacktimingBaseTime); }
    TDateTime GetEndTime() override { return GetLocked(fEndTime); }
    int GetErrorCount() override { return GetLocked(fErrorCount); }
    int GetUnderrunCount() override { return GetLocked(fUnderrunCount); }
    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLocked(fTitle, iValue); }
    qint32 GetTag() override { return GetLocked(fTag); }
    void SetTag(qint32 iValue) override { SetLocked(fTag, iValue); }
    int GetRemainingCount() override { return GetLocked(fRemainingCount); }
    TByteSet GetRegions(std::uint8_t iDefault) override;
    void LoadFromFileWithFilter(const QString& iFilename, const QString& iFilter) override;
    void LoadFromFileEx(const QString& iFilename, const QString& iFilter,
                        const IDatabasePtr& iReferenceDatabase,
                        const IProgressIndicatorPtr& iProgressIndicator) override;
    void SaveToFileWithFilter(const QString& iFilename, const QString& iFilter) override;
    void BalanceFixTimes() override;
    // Through the storage that takes the file's extension.
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    // The playlist document itself, as the storage of ".kxp" files reads and writes it.
    void LoadFromXMLFile(const QString& iFilename);
    void SaveToXMLFile(const QString& iFilename);

    // Anywhere in the list.
    int GetTotalHistoryCount();
    IPlaylistItemMetadataPtr GetPlaylistItemMetadata(int iIndex) { return GetMetadata(iIndex); }
    // A new empty, non-owning TPlaylist, whatever the class of this one.
    IBaseListPtr CreateEmpty() override;
    QString GetClipboardFormatName() override { return QStringLiteral("Ondalis Playlist"); }

    // The calculated start nearest to iReference of the time of day of iTime, and of the
    // minutes and seconds of iTime.
    static TDateTime NearestDailyTime(TDateTime iReference, TDateTime iTime);
    static TDateTime NearestHourlyTime(TDateTime iReference, TDateTime iTime);

protected:
    // Entry access for callers that hold the lock.
    IPlaylistItemPtr DoGetPlaylistItem(int iIndex) const;
    IPlaylistItemMetadataPtr DoGetPlaylistItemMetadata(int iIndex) const;

    void IncUpdateState() override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;
    void HandleMetadataChange(std::uint32_t iDetails, TObjectID iID) override;
    void DoItemLoaded(const IPersistentListItemPtr& iItem,
                      const IPersistentListItemMetadataPtr& iMetadata) override;
    QString GetClassNameFromXML(const ISXMLNodePtr& iNode) override;
    void TranslateClassName(QString& ioClassName) override;

    // The timing hooks that the playback control fills with what its players report.
    virtual void DoGetPlaybackInfo(int iIndex, bool& oActive, TTimeValue& oPosition,
                                   TTimeValue& oStartPosition, TDateTime& oStartTime);
    virtual void CalculateTimes(TDateTime iBaseTime);
    virtual TBacktimingOptions DoGetBacktimingOptions() { return {TBacktimingOption::btoWaitHard}; }
    virtual TDateTime DoGetBaseTime() { return fBaseTime; }
    virtual bool DoIsItemExcluded(const IPlaylistItemPtr& iItem) { return false; }

    QString fTitle;
    TDateTime fBaseTime = 0;
    qint32 fTag = 0;
    TTimeValue fDuration = 0;
    TTimeValue fActiveDuration = 0;
    TTimeValue fEffectiveDuration = 0;
    TDateTime fBacktimingBaseTime = 0;
    TDateTime fEndTime = 0;
    qint32 fRemainingCount = 0;
    TDateTime fFixedTime = -1;
    IPlaylistItemPtr fFixedTimeItem;
    qint32 fErrorCount = 0;
    qint32 fUnderrunCount = 0;

    // An entry's item and metadata record as the classes that the timing pass reads, and
    // whether it is an error entry. Found once when the entry comes in: the casts cost more
    // than the rest of the pass, which needs them for every entry after every change.
    struct TEntryKind {
        IPlaylistItem* Item = nullptr;
        TPlaylistItemMetadata* Metadata = nullptr;
        bool Error = false;
    };
    TEntryKind EntryKind(const TEntry& iEntry) const;

private:
    static TEntryKind FindEntryKind(const TEntry& iEntry);
    void EnsureUniqueID(const IPlaylistItemMetadataPtr& iMetadata);
    // Files the record under the ID it holds now.
    void IndexUniqueID(const IInterface* iKey, IPlaylistItemMetadata& iMetadata);
    void UnindexUniqueID(const IInterface* iKey);

    // By metadata record: every entry gets a record of its own when it is inserted.
    std::unordered_map<const IInterface*, TEntryKind> fEntryKinds;
    // The records by unique ID, so that an entry coming in is checked against the others
    // without reading every one of them (a load of n entries would cost n² reads). Each
    // record is filed under the ID it had when last seen: a change of the ID is announced
    // with cdMDGeneral and filed again then, and a lookup reads the records it finds once
    // more, so a record filed under an old ID never counts.
    struct TIndexedID {
        IPlaylistItemMetadata* Metadata = nullptr;
        QString ID;
        TObjectID ObjectID = 0;
    };
    std::unordered_map<const IInterface*, TIndexedID> fIndexedIDs;
    QMultiHash<QString, const IInterface*> fRecordsByID;
    std::unordered_map<TObjectID, const IInterface*> fRecordsByObjectID;
    // The canonical paths of the folders whose insertion is under way, under the lock.
    QSet<QString> fInsertingFolders;
    static constexpr int cMaxFolderDepth = 64;
};

// A playlist without timing, for short-lived work lists.
class TTemporaryPlaylist : public TPlaylist {
    ONDALIS_OBJECT(TTemporaryPlaylist, TPlaylist)
public:
    using TPlaylist::TPlaylist;

protected:
    void CalculateTimes(TDateTime) override {}
};

// The content of containers: cueable items only.
class TOnlyCueablePlaylist : public TPlaylist {
    ONDALIS_OBJECT(TOnlyCueablePlaylist, TPlaylist)
public:
    using TPlaylist::TPlaylist;

protected:
    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
};
