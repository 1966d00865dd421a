#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Types.h"

#include <vector>

using TTimeValueArray = std::vector<TTimeValue>;
using TSingleArray = std::vector<float>;

class IEnvelopePoint;
using IEnvelopePointPtr = std::shared_ptr<IEnvelopePoint>;

// One point of a volume envelope: a level in dB at a position of the item's audio.
class IEnvelopePoint : public virtual IPersistentListItem {
public:
    virtual TTimeValue GetPosition() = 0;
    virtual void SetPosition(TTimeValue iValue) = 0;
    // dB; 0 leaves the level unchanged.
    virtual float GetValue() = 0;
    virtual void SetValue(float iValue) = 0;
    // A free label, by which a tool finds and removes the points it added.
    virtual QString GetTag() = 0;
    virtual void SetTag(const QString& iValue) = 0;
};

// The level of an item along its audio, interpolated between points. The points stay in
// the order they were added; a sorted view of them is rebuilt after every update that
// changed the envelope, so readers on audio threads find it ready.
class IEnvelope : public virtual IPersistentList {
public:
    virtual IEnvelopePointPtr AddPoint(TTimeValue iPosition, float iValue, const QString& iTag) = 0;
    // Of the index-th point by position; ERangeError outside the points.
    virtual TTimeValue GetPosition(int iIndex) = 0;
    virtual float GetValue(int iIndex) = 0;
    // Both sorted arrays, taken together.
    virtual void GetSortedPoints(TTimeValueArray& oPositions, TSingleArray& oValues) = 0;
    // The level in dB at iPosition of audio that lasts iDuration, interpolated linearly
    // in gain between the neighbouring points.
    virtual float GetValueAtPosition(TTimeValue iPosition, TTimeValue iDuration) = 0;
    // The index-th point in the order they were added.
    virtual IEnvelopePointPtr GetItem(int iIndex) = 0;
    // Removes every point whose tag is iTag (case-sensitive), in one update.
    virtual void RemoveByTag(const QString& iTag) = 0;
    // A new envelope with the points of both, each raised by the other's level at its
    // position: levels add in dB.
    virtual IEnvelopePtr Merge(const IEnvelopePtr& iOther, TTimeValue iDuration) = 0;
};

class TEnvelopePoint : public TPersistentListItem, public virtual IEnvelopePoint {
    ONDALIS_OBJECT(TEnvelopePoint, TPersistentListItem, PersistentXMLNodeNameAttribute("EnvelopePoint"))
    ONDALIS_PERSISTENT_FIELDS(TEnvelopePoint,
                              PersistentTimeValue(&TEnvelopePoint::fPosition, "Position").AsXMLAttribute(),
                              PersistentFloat(&TEnvelopePoint::fValue, "Value").AsXMLAttribute(),
                              PersistentString(&TEnvelopePoint::fTag, "Tag").AsXMLAttribute())
public:
    using TPersistentListItem::TPersistentListItem;

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    TTimeValue GetPosition() override { return GetLocked(fPosition); }
    void SetPosition(TTimeValue iValue) override { SetLocked(fPosition, iValue); }
    float GetValue() override { return float(GetLocked(fValue)); }
    void SetValue(float iValue) override { SetLocked(fValue, double(iValue)); }
    QString GetTag() override { return GetLocked(fTag); }
    void SetTag(const QString& iValue) override { SetLocked(fTag, iValue); }

private:
    TTimeValue fPosition = 0;
    double fValue = 0;
    QString fTag;
};

class TEnvelope : public TPersistentList, public virtual IEnvelope {
    ONDALIS_OBJECT(TEnvelope, TPersistentList, PersistentXMLNodeNameAttribute("VolumeEnvelope"),
                   PersistentListGUIDsAttribute::Of<IEnvelope, IEnvelopePoint>())
public:
    explicit TEnvelope(IInstanceDataPtr iInstance) : TEnvelope(std::move(iInstance), 0, 0) {}
    // iBegin and iEnd are the levels before the first and after the last point.
    TEnvelope(IInstanceDataPtr iInstance, float iBegin, float iEnd);

    IEnvelopePointPtr AddPoint(TTimeValue iPosition, float iValue, const QString& iTag) override;
    TTimeValue GetPosition(int iIndex) override;
    float GetValue(int iIndex) override;
    void GetSortedPoints(TTimeValueArray& oPositions, TSingleArray& oValues) override;
    float GetValueAtPosition(TTimeValue iPosition, TTimeValue iDuration) override;
    IEnvelopePointPtr GetItem(int iIndex) override;
    void RemoveByTag(const QString& iTag) override;
    IEnvelopePtr Merge(const IEnvelopePtr& iOther, TTimeValue iDuration) override;

protected:
    void IncUpdateState() override;
    // A change of any point changes the whole envelope; no message per point.
    void HandleItemChange(std::uint32_t iDetails, TObjectID iID) override;
    // Every stored entry is a point, whatever its element or class.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;

private:
    IEnvelopePointPtr NewPoint();
    IEnvelopePointPtr PointAt(int iIndex);

    float fBegin = 0;
    float fEnd = 0;
    TTimeValueArray fSortedPositions;
    TSingleArray fSortedValues;
};
