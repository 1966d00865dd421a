#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Types.h"

class ICueDataItem;
using ICueDataItemPtr = std::shared_ptr<ICueDataItem>;

// A marker at a free position inside an item's audio.
class ICueDataItem : public virtual IPersistentListItem {
public:
    // The class description ("Track Marker").
    virtual QString GetDescription() = 0;
    virtual TTimeValue GetPosition() = 0;
    // Stored exactly, not rounded.
    virtual void SetPosition(TTimeValue iValue) = 0;
    // What the marker stands for, in one line.
    virtual QString GetParameters() = 0;
};

// A piece inside a longer recording, typically read from a CUE sheet.
class ITrackCueDataItem : public virtual ICueDataItem {
public:
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
};
using ITrackCueDataItemPtr = std::shared_ptr<ITrackCueDataItem>;

// The run-time marker that an audio source reports when playback reaches it.
class IEOFWarningCueDataItem : public virtual ICueDataItem {};

// The markers of an item, in the order they were added.
class ICueData : public virtual IPersistentList {
public:
    virtual ICueDataItemPtr GetItem(int iIndex) = 0;
    // Replaces the markers by the audio tracks of a CUE sheet file, in one update. A file
    // that cannot be read raises and leaves the markers as they were.
    virtual void LoadFromCueSheet(const QString& iFilename) = 0;
};

class TBaseCueDataItem : public TPersistentListItem, public virtual ICueDataItem {
    ONDALIS_OBJECT(TBaseCueDataItem, TPersistentListItem, PersistentXMLNodeNameAttribute("CueDataItem"))
    ONDALIS_PERSISTENT_FIELDS(TBaseCueDataItem,
                              PersistentTimeValue(&TBaseCueDataItem::fPosition, "Position").AsXMLAttribute())
public:
    explicit TBaseCueDataItem(IInstanceDataPtr iInstance) : TBaseCueDataItem(std::move(iInstance), 0) {}
    TBaseCueDataItem(IInstanceDataPtr iInstance, TTimeValue iPosition);

    static QString ClassTypeDescription(const TInstanceObjectClass&) {
        return QStringLiteral("Cue data item");
    }

    QString GetDescription() override { return GetObjectClassDescription(); }
    TTimeValue GetPosition() override { return GetLocked(fPosition); }
    void SetPosition(TTimeValue iValue) override { SetLocked(fPosition, iValue); }
    QString GetParameters() override;

protected:
    void AfterConstruction() override;
    virtual QString DoGetParameters() { return QString(); }

private:
    TTimeValue fPosition = 0;
    // The position given at creation, applied once the declared defaults are in place.
    TTimeValue fStartPosition;
};

class TTrackCueDataItem : public TBaseCueDataItem, public virtual ITrackCueDataItem {
    ONDALIS_OBJECT(TTrackCueDataItem, TBaseCueDataItem, ClassIDAttribute("Track"),
                   ClassDescriptionAttribute("Track Marker"))
    ONDALIS_PERSISTENT_FIELDS(TTrackCueDataItem, PersistentString(&TTrackCueDataItem::fTitle, "Title"),
                              PersistentString(&TTrackCueDataItem::fArtist, "Artist"),
                              PersistentString(&TTrackCueDataItem::fFilename, "Filename"),
                              PersistentString(&TTrackCueDataItem::fDatabaseID, "DatabaseID"))
public:
    using TBaseCueDataItem::TBaseCueDataItem;

    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLocked(fTitle, iValue); }
    QString GetArtist() override { return GetLocked(fArtist); }
    void SetArtist(const QString& iValue) override { SetLocked(fArtist, iValue); }
    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override { SetLocked(fFilename, iValue); }
    QString GetDatabaseID() override { return GetLocked(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override { SetLocked(fDatabaseID, iValue); }

protected:
    // Artist and title joined by " - ", or whichever of them is set.
    QString DoGetParameters() override;

private:
    QString fTitle;
    QString fArtist;
    QString fFilename;
    QString fDatabaseID;
};

class TEOFWarningCueDataItem : public TBaseCueDataItem, public virtual IEOFWarningCueDataItem {
    ONDALIS_OBJECT(TEOFWarningCueDataItem, TBaseCueDataItem)
public:
    using TBaseCueDataItem::TBaseCueDataItem;
};

class TCueData : public TPersistentList, public virtual ICueData {
    ONDALIS_OBJECT(TCueData, TPersistentList, PersistentXMLNodeNameAttribute("CueData"),
                   PersistentListGUIDsAttribute::Of<ICueData, ICueDataItem>())
public:
    explicit TCueData(IInstanceDataPtr iInstance) : TCueData(std::move(iInstance), false) {}
    TCueData(IInstanceDataPtr iInstance, bool iOwnsObjects)
        : TPersistentList(std::move(iInstance), iOwnsObjects) {}

    ICueDataItemPtr GetItem(int iIndex) override;
    void LoadFromCueSheet(const QString& iFilename) override;

protected:
    // Entries of class "Marker" are cue positions of older files, which the item reads
    // itself: the list leaves them out.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;
};

// What owns an embedded cue data list: told of each change of the list's content.
class ICueDataOwner {
public:
    virtual void CueDataChange() = 0;

protected:
    ~ICueDataOwner() = default;
};

// The cue data of one cueable item: it shares the item's lock and tells the item of
// every change, a changed marker included.
class TEmbeddedCueData : public TCueData {
    ONDALIS_OBJECT(TEmbeddedCueData, TCueData)
public:
    explicit TEmbeddedCueData(IInstanceDataPtr iInstance)
        : TEmbeddedCueData(std::move(iInstance), nullptr, nullptr) {}
    // iOwner is not counted: the owner holds the list, and lets go of it with ReleaseOwner
    // when it is destroyed.
    TEmbeddedCueData(IInstanceDataPtr iInstance, ICueDataOwner* iOwner, const IMutexPtr& iOwnerLock);

    IBaseListPtr CreateEmpty() override;
    void ReleaseOwner();

protected:
    void SendChangeNotification() override;
    void HandleItemChange(std::uint32_t iDetails, TObjectID iID) override;

private:
    ICueDataOwner* fOwner;
};

// The lines of a CUE sheet: the header naming the audio file, and one block per track.
QString CueSheetFileLine(const QString& iAudioFilename);
QStringList CueSheetTrackLines(int iNumber, const QString& iTitle, const QString& iPerformer,
                               TTimeValue iStartTime);
