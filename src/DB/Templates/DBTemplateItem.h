#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

// A class colour of the template kinds, 0x00BBGGRR.
constexpr TColor RGBColor(int iRed, int iGreen, int iBlue) {
    return static_cast<TColor>(iRed) | (static_cast<TColor>(iGreen) << 8) |
           (static_cast<TColor>(iBlue) << 16);
}

// The change bit of an hour-template item whose timing changed.
inline constexpr std::uint32_t cdTITiming = 0x20;

ONDALIS_ENUM(TDBTemplateItemOption, "tio", (tioContainerIfMany, tioContainerAlways),
             ("Create a container if more than one item", "Always create a container"))
using TDBTemplateItemOptions = TEnumSet<TDBTemplateItemOption>;

ONDALIS_ENUM(TDBTemplateItemCapability, "tic", (ticTiming, ticOpenerCloser), ())
using TDBTemplateItemCapabilities = TEnumSet<TDBTemplateItemCapability>;

// One position of an hour template: what the generator gives every playlist item it makes
// of the position (timing, fixed time, opener and closer, container), its planned length
// and the hours of the week in which it is used at all.
class IDBTemplateItem : public virtual IPersistentListItem {
public:
    virtual TDBTemplateItemCapabilities GetCapabilities() = 0;
    virtual TTiming GetTiming() = 0;
    virtual void SetTiming(TTiming iValue) = 0;
    // Minutes and seconds past the hour, as a time of day.
    virtual TDateTime GetFixTime() = 0;
    virtual void SetFixTime(TDateTime iValue) = 0;
    // Seconds a soft fixed position may start late.
    virtual qint32 GetFixTimeFrame() = 0;
    virtual void SetFixTimeFrame(qint32 iValue) = 0;
    virtual TTimeValue GetDuration() = 0;
    virtual void SetDuration(TTimeValue iValue) = 0;
    virtual bool GetInfinite() = 0;
    virtual void SetInfinite(bool iValue) = 0;
    // Database item IDs; empty or "0" is none.
    virtual QString GetOpener() = 0;
    virtual void SetOpener(const QString& iValue) = 0;
    virtual QString GetCloser() = 0;
    virtual void SetCloser(const QString& iValue) = 0;
    virtual TDBTemplateItemOptions GetOptions() = 0;
    virtual void SetOptions(TDBTemplateItemOptions iValue) = 0;
    // One character per hour of the week, Monday 0:00 first: "1" used, anything else
    // skipped; hours past the end of the text are used.
    virtual QString GetHourRestrictions() = 0;
    virtual void SetHourRestrictions(const QString& iValue) = 0;
};
using IDBTemplateItemPtr = std::shared_ptr<IDBTemplateItem>;

// The base of every kind of hour-template item; only the kinds are registered.
class TBaseDBTemplateItem : public TPersistentListItem, public virtual IDBTemplateItem {
    ONDALIS_OBJECT(TBaseDBTemplateItem, TPersistentListItem, PersistentXMLNodeNameAttribute("DBTemplateItem"))
    ONDALIS_PERSISTENT_FIELDS(
        TBaseDBTemplateItem,
        PersistentEnum(&TBaseDBTemplateItem::fTiming, "Timing", "Normal", 0, cdTITiming).AsXMLAttribute(),
        PersistentTimeValue(&TBaseDBTemplateItem::fDuration, "Duration", 0).AsXMLAttribute(),
        PersistentBoolean(&TBaseDBTemplateItem::fInfinite, "Infinite").AsXMLAttribute(),
        PersistentTimeValue(&TBaseDBTemplateItem::fExtraDuration, "ExtraDuration", 0).AsXMLAttribute(),
        PersistentString(&TBaseDBTemplateItem::fOpener, "Opener").AsXMLAttribute(),
        PersistentString(&TBaseDBTemplateItem::fCloser, "Closer").AsXMLAttribute(),
        PersistentEnumSet(&TBaseDBTemplateItem::fOptions, "Options", "Option"),
        PersistentTime(&TBaseDBTemplateItem::fFixTime, "FixTime", 0).AsXMLAttribute(),
        PersistentInteger(&TBaseDBTemplateItem::fFixTimeFrame, "FixTimeFrame", 0).AsXMLAttribute(),
        PersistentString(&TBaseDBTemplateItem::fHourRestrictions, "HourRestrictions"))
public:
    using TPersistentListItem::TPersistentListItem;

    static QString ClassTypeDescription(const TInstanceObjectClass&) {
        return QStringLiteral("Hour template item");
    }

    TDBTemplateItemCapabilities GetCapabilities() override {
        return {TDBTemplateItemCapability::ticTiming, TDBTemplateItemCapability::ticOpenerCloser};
    }
    TTiming GetTiming() override { return GetLocked(fTiming); }
    void SetTiming(TTiming iValue) override { SetLockedWithDetails(fTiming, iValue, cdTITiming); }
    TDateTime GetFixTime() override { return GetLocked(fFixTime); }
    void SetFixTime(TDateTime iValue) override { SetLocked(fFixTime, iValue); }
    qint32 GetFixTimeFrame() override { return GetLocked(fFixTimeFrame); }
    void SetFixTimeFrame(qint32 iValue) override { SetLocked(fFixTimeFrame, iValue); }
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    void SetDuration(TTimeValue iValue) override { SetLocked(fDuration, iValue); }
    bool GetInfinite() override { return GetLocked(fInfinite); }
    void SetInfinite(bool iValue) override { SetLocked(fInfinite, iValue); }
    QString GetOpener() override { return GetLocked(fOpener); }
    void SetOpener(const QString& iValue) override { SetLocked(fOpener, iValue); }
    QString GetCloser() override { return GetLocked(fCloser); }
    void SetCloser(const QString& iValue) override { SetLocked(fCloser, iValue); }
    TDBTemplateItemOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TDBTemplateItemOptions iValue) override { SetLocked(fOptions, iValue); }
    QString GetHourRestrictions() override { return GetLocked(fHourRestrictions); }
    void SetHourRestrictions(const QString& iValue) override { SetLocked(fHourRestrictions, iValue); }

protected:
    TTiming fTiming = TTiming::timNormal;
    TTimeValue fDuration = 0;
    bool fInfinite = false;
    TTimeValue fExtraDuration = 0;
    QString fOpener;
    QString fCloser;
    TDBTemplateItemOptions fOptions;
    TDateTime fFixTime = 0;
    qint32 fFixTimeFrame = 0;
    QString fHourRestrictions;
};

// Whether a position with these hour restrictions is used in the hour iHour (0 to 23) of
// the weekday iDayOfWeek (1 Monday to 7 Sunday).
bool HourRestrictionsAllow(const QString& iRestrictions, int iDayOfWeek, int iHour);
// Whether an opener or closer ID names an item: neither empty nor "0".
bool IsTemplateItemIDSet(const QString& iID);
