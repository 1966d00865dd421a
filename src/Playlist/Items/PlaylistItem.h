/*
 * Declares the base class of playlist entries together with the icon data object that each entry
 * owns. The field table drives loading, saving and copying of most members, and the accessors go
 * through locked helpers that also take the kind of change. What an entry can do is decided by
 * GetCapabilities, which is empty here; operations that need a playable or cueable entry raise
 * until a derived class overrides them. Attributes, envelope, actions and icon data are created in
 * the constructor and handed out as shared objects, so others can edit them in place. Two free
 * functions convert the fixed time to and from its stored text.
 */
#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Lists/PersistentList.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Cues/InlineData.h"
#include "Playlist/Items/UserDataStringList.h"

#include <atomic>

class TPlaylistItem;

// The icon picture of an item: it shares the item's lock and tells the item when it
// changed.
class TPlaylistItemIconData : public TInlineData {
    ONDALIS_OBJECT(TPlaylistItemIconData, TInlineData)
public:
    // Makes icon data that belongs to no item: it has its own lock, and its changes are reported
    // to no owner.
    explicit TPlaylistItemIconData(IInstanceDataPtr iInstance)
        : TPlaylistItemIconData(std::move(iInstance), nullptr) {}
    // iOwner is not counted: the item holds the icon data and lets go with ReleaseOwner.
    TPlaylistItemIconData(IInstanceDataPtr iInstance, TPlaylistItem* iOwner);
    // Must be called before the item goes away; afterwards changes stay within the icon data.
    void ReleaseOwner();

protected:
    void SendChangeNotification() override;

private:
    // Null when there is no owner or once ReleaseOwner has run, so it is tested before each use.
    TPlaylistItem* fOwner;
};

// The base of every playlist entry: what every entry has, whatever it plays. The
// operations of playable and cueable items raise here.
class TPlaylistItem : public TPersistentListItem, public virtual IPlaylistItem {
    // Each entry of the table names the member, its stored name and, for most kinds, a default,
    // the filter bits and the change bits. fFixTime and fIconData are deliberately handled outside
    // it: they need their own text form, so a change to them has to be carried through the XML and
    // storage methods and AssignFields alike. Stored names are part of the file format; renaming
    // one makes existing files lose that value.
    ONDALIS_OBJECT(TPlaylistItem, TPersistentListItem, PersistentXMLNodeNameAttribute("PlaylistItem"))
    ONDALIS_PERSISTENT_FIELDS(
        TPlaylistItem, PersistentString(&TPlaylistItem::fTitle, "Title", "", pidTitle, cdPIItemData),
        PersistentString(&TPlaylistItem::fArtist, "Artist", "", pidArtist, cdPIItemData),
        PersistentEnum(&TPlaylistItem::fItemType, "Type", "Unknown", pidItemType, cdPIItemData),
        PersistentTimeValue(&TPlaylistItem::fDuration, "Duration", 0, pidDuration, cdPIDuration),
        PersistentString(&TPlaylistItem::fEndType, "EndType", "", pidEndType, cdPIItemData),
        PersistentString(&TPlaylistItem::fComment, "Comment", "", pidComment, cdPIComment),
        PersistentString(&TPlaylistItem::fDatabase, "Database", "", pidDatabaseLink, cdPIItemData),
        PersistentString(&TPlaylistItem::fDatabaseID, "DatabaseID", "", pidDatabaseLink, cdPIItemData),
        PersistentString(&TPlaylistItem::fExternalID, "ExternalID", "", pidExternalID, cdPIItemData),
        PersistentEnum(&TPlaylistItem::fTiming, "Timing", "Normal", pidTiming, cdPIItemData),
        PersistentString(&TPlaylistItem::fIconFilename, "IconFilename", "", pidIcon, cdPIIcon),
        PersistentStringsMap(&TPlaylistItem::fAttributesAdapter, "Attributes", "Item", "Name", "Value", false,
                             pidAttributes, cdPIItemData),
        PersistentSerializable(&TPlaylistItem::fVolumeEnvelope, "VolumeEnvelope", 0, cdPIVolumeEnvelope,
                               true),
        PersistentSerializable(&TPlaylistItem::fStartActions, "StartActions", 0, 0xFFFFFFFF, true),
        PersistentSerializable(&TPlaylistItem::fStopActions, "StopActions", 0, 0xFFFFFFFF, true),
        PersistentEnumSet(&TPlaylistItem::fOptions, "Options", "", "", 0, cdPIItemData),
        PersistentBoolean(&TPlaylistItem::fCustomized, "Customized", false, pidCustomizationFlag, cdPIOther),
        PersistentColor(&TPlaylistItem::fColor, "Color", ColorNone, 0, cdPIColor),
        PersistentInteger(&TPlaylistItem::fFixTimeFrame, "FixTimeFrame", 0, 0))
public:
    explicit TPlaylistItem(IInstanceDataPtr iInstance);
    ~TPlaylistItem() override;

    static QString ClassTypeDescription(const TInstanceObjectClass&);

    // The simple accessors below share one pattern: the getter returns a copy taken under the
    // lock, and the setter writes under the lock and passes the cdPI bits that tell observers
    // which part changed. A new setter needs the same bits as its entry in the field table.
    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLockedWithDetails(fTitle, iValue, cdPIItemData); }
    QString GetArtist() override { return GetLocked(fArtist); }
    void SetArtist(const QString& iValue) override { SetLockedWithDetails(fArtist, iValue, cdPIItemData); }
    QString GetComment() override { return GetLocked(fComment); }
    void SetComment(const QString& iValue) override { SetLockedWithDetails(fComment, iValue, cdPIComment); }
    TPlaylistItemType GetItemType() override { return GetLocked(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override {
        SetLockedWithDetails(fItemType, iValue, cdPIItemData);
    }
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    // Uses the same 0.001 as the refresh in DoErrorCheck, so both writers treat tiny differences
    // alike.
    void SetDuration(TTimeValue iValue) override { SetFloatField(fDuration, iValue, cdPIDuration, 0.001); }
    // An entry without cue points or fades plays from its start to its end, so all these lengths
    // and end positions are the plain duration: with a duration of 180, the end is 180 too. A
    // class with cue points has to override them.
    TTimeValue GetEffectivePlaybackDuration() override { return GetDuration(); }
    TTimeValue GetEffectivePlaybackEnd() override { return GetDuration(); }
    TTimeValue GetEffectiveDisplayDuration() override { return GetDuration(); }
    TTimeValue GetEffectiveDisplayEnd() override { return GetDuration(); }
    TTimeValue GetHearableDuration() override { return GetDuration(); }
    QString GetEndType() override { return GetLocked(fEndType); }
    void SetEndType(const QString& iValue) override { SetLockedWithDetails(fEndType, iValue, cdPIItemData); }
    TColor GetColor() override { return GetLocked(fColor); }
    void SetColor(TColor iValue) override { SetLockedWithDetails(fColor, iValue, cdPIColor); }
    QString GetDatabase() override { return GetLocked(fDatabase); }
    void SetDatabase(const QString& iValue) override {
        SetLockedWithDetails(fDatabase, iValue, cdPIItemData);
    }
    QString GetDatabaseID() override { return GetLocked(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override {
        SetLockedWithDetails(fDatabaseID, iValue, cdPIItemData);
    }
    QString GetExternalID() override { return GetLocked(fExternalID); }
    void SetExternalID(const QString& iValue) override {
        SetLockedWithDetails(fExternalID, iValue, cdPIItemData);
    }
    IStringsPtr GetAttributes() override;
    // IsPlayable and IsCueable follow from this set. A derived class that adds picPlayable or
    // picCueable must also override the matching operations below, or callers that trusted the
    // capability run into an exception.
    TPlaylistItemCapabilities GetCapabilities() override { return {}; }
    TPlaylistItemOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TPlaylistItemOptions iValue) override {
        SetLockedWithDetails(fOptions, iValue, cdPIItemData);
    }
    bool GetCustomized() override { return GetLocked(fCustomized); }
    void SetCustomized(bool iValue) override { SetLockedWithDetails(fCustomized, iValue, cdPIOther); }
    TTiming GetTiming() override { return GetLocked(fTiming); }
    void SetTiming(TTiming iValue) override { SetLockedWithDetails(fTiming, iValue, cdPIItemData); }
    TDateTime GetFixTime() override { return GetLocked(fFixTime); }
    // Does not touch the timing. A time set while the timing is normal or excluded is kept in
    // memory but is left out when the item is saved.
    void SetFixTime(TDateTime iValue) override { SetLocked(fFixTime, iValue); }
    qint32 GetFixTimeFrame() override { return GetLocked(fFixTimeFrame); }
    void SetFixTimeFrame(qint32 iValue) override { SetLocked(fFixTimeFrame, iValue); }
    QString GetFilteredXML(std::uint32_t iFilter) override;
    QString ErrorCheck() override;
    IStringsPtr ConsistencyCheck() override;
    // Hands out the item's own envelope, not a copy. Edits made to it return as ENVELOPE_CHANGE
    // messages and mark the item as changed in DoProcessMessage.
    IEnvelopePtr GetVolumeEnvelope() override { return fVolumeEnvelope; }
    QString GetIconFilename() override { return GetLocked(fIconFilename); }
    void SetIconFilename(const QString& iValue) override {
        SetLockedWithDetails(fIconFilename, iValue, cdPIIcon);
    }
    // The caller shares ownership and may keep the data after the item is gone, which is why the
    // destructor calls ReleaseOwner.
    IInlineDataPtr GetIconData() override { return fIconData; }
    QString GetSummary() override;
    // Goes through the virtual GetCapabilities, so a derived class needs to change only that one.
    bool IsPlayable() override { return GetCapabilities().Contains(TPlaylistItemCapability::picPlayable); }
    bool IsCueable() override { return GetCapabilities().Contains(TPlaylistItemCapability::picCueable); }
    // Derived from AsFile, so the two answers cannot contradict each other.
    bool IsFile() override { return AsFile() != nullptr; }
    // The file item class answers itself.
    IFilePlaylistItemPtr AsFile() override { return nullptr; }
    // The base entry has no regions, not even the default one that the caller offers.
    TByteSet GetRegions(std::uint8_t iDefault) override { return {}; }
    IActionListPtr GetStartActions() override { return fStartActions; }
    IActionListPtr GetStopActions() override { return fStopActions; }

    // The operations of playable items. The bodies need no return value because NotPlayable is
    // marked noreturn.
    TTimeValue GetFadeDuration() override { NotPlayable(); }
    void SetFadeDuration(TTimeValue) override { NotPlayable(); }
    double GetAmplification() override { NotPlayable(); }
    void SetAmplification(double) override { NotPlayable(); }
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) override {
        NotPlayable();
    }

    // The operations of cueable items raise in the same way. Replacing the envelope is one of
    // them, although GetVolumeEnvelope works on every entry.
    TTimeValue GetCuePosition(TCuePositionType) override { NotCueable(); }
    void SetCuePosition(TCuePositionType, TTimeValue) override { NotCueable(); }
    ICueDataPtr GetCueData() override { NotCueable(); }
    double GetPitch() override { NotCueable(); }
    void SetPitch(double) override { NotCueable(); }
    double GetTempo() override { NotCueable(); }
    void SetTempo(double) override { NotCueable(); }
    void SetVolumeEnvelope(const IEnvelopePtr&) override { NotCueable(); }
    TTimeValue GetFadeEnd() override { NotCueable(); }

    // Raises here; entries that can search announce it with the picAutoCue capability, which
    // should be asked first.
    void AutoSearchPosition(TCuePositionType) override;

    // Called by the icon data after each of its changes.
    void IconDataChange();

    // Whether the item was ever put into another item's content or made its filler. One
    // that never was is inside no item, so no item can hold the item within itself.
    bool WasHeldAsContent() const { return fHeldAsContent.load(std::memory_order_acquire); }
    // The mark is one-way, as nothing here sets it back. It takes no lock and reports no change.
    // The release store pairs with the acquire load above, so a thread that sees the mark also
    // sees what was written before it was set.
    void MarkHeldAsContent() { fHeldAsContent.store(true, std::memory_order_release); }

protected:
    // Sets the first title and subscribes to the envelope; BeforeDestruction undoes the
    // subscription, so an override of either has to call the base version.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void SetMutex(const IMutexPtr& iValue) override;
    // Clears attributes, options, envelope, icon and fixed time before it reads. An override has
    // to call it first, or what it set beforehand is lost.
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

    // Called with the read lock held. An override adds one text per problem to ioProblems; the
    // base entry has none to add.
    virtual void DoConsistencyCheck(const IStringsPtr& ioProblems) {}
    // Empty when the item's audio source can be built.
    virtual QString DoErrorCheck();

    [[noreturn]] static void NotPlayable();
    [[noreturn]] static void NotCueable();
    // The item as the devices and the variable expansion take it.
    IPlaylistItemPtr SelfItem() { return std::dynamic_pointer_cast<IPlaylistItem>(shared_from_this()); }
    // The device that a source is built on; raises when there is none (no audio module
    // has made the no-audio output that error checks build on).
    static IPlaybackDevice& TargetDevice(const IPlaybackDevicePtr& iDevice);

    QString fTitle;
    QString fArtist;
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    TTimeValue fDuration = 0;
    QString fEndType;
    QString fComment;
    QString fDatabase;
    QString fDatabaseID;
    QString fExternalID;
    // Also decides whether fFixTime is saved, see HasFixTime.
    TTiming fTiming = TTiming::timNormal;
    QString fIconFilename;
    // A view of fAttributes under the item's lock, through which the field table loads and saves
    // them. SetMutex has to rebuild it, because it is tied to the lock it was made with.
    IStringsPtr fAttributesAdapter;
    IEnvelopePtr fVolumeEnvelope;
    IActionListPtr fStartActions;
    IActionListPtr fStopActions;
    TPlaylistItemOptions fOptions;
    bool fCustomized = false;
    TColor fColor = ColorNone;
    // Batches of edits open and close an update of the item through the callbacks set in the
    // constructor.
    TUserDataStringList fAttributes;
    // Time of day as a fraction of a day: 0.25 is 06:00. Loading always gives a value from 0 up to
    // but not including 1; SetFixTime stores what it is given.
    TDateTime fFixTime = 0;
    qint32 fFixTimeFrame = 0;
    // Held by its concrete class so that the item can call ReleaseOwner and SetSharedLock, which
    // the shared interface pointer need not offer.
    std::shared_ptr<TPlaylistItemIconData> fIconData;

private:
    // False for normal and excluded timing. Takes no lock of its own.
    bool HasFixTime() const { return fTiming == TTiming::timHard || fTiming == TTiming::timSoft; }

    std::atomic<bool> fHeldAsContent{false};
};

// The stored form of a fixed time: "hh:nn:ss" whatever the locale.
QString FixTimeToStr(TDateTime iTime);
// Reads "h:n[:s]" with ":" or ".", else a time in the locale's form; 0 when unreadable.
TDateTime StrToFixTime(const QString& iText);
