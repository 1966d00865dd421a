/*
 * Keeps volume points in the order they were added and answers level queries from a second,
 * position-sorted pair of arrays. Changes run under an update lock; when an update that changed
 * something ends, IncUpdateState rebuilds both arrays, and a changed point marks the whole
 * envelope for the same rebuild. GetPosition, GetValue and GetValueAtPosition read the arrays,
 * while GetItem, RemoveByTag and Merge's loops go through the list, so one index can mean
 * different points in the two views.
 */
#include "Playlist/Cues/Envelope.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Object/Exceptions.h"

TEnvelope::TEnvelope(IInstanceDataPtr iInstance, float iBegin, float iEnd)
    : TPersistentList(std::move(iInstance)), fBegin(iBegin), fEnd(iEnd) {
    fChangeMessage = QStringLiteral("ENVELOPE_CHANGE");
}

IEnvelopePointPtr TEnvelope::NewPoint() {
    return CreateObject<TEnvelopePoint>(fInstance, fMutex);
}

IPersistentListItemPtr TEnvelope::CreateItem(const std::vector<IFactoryClassPtr>&, const QString&) {
    return NewPoint();
}

IEnvelopePointPtr TEnvelope::AddPoint(TTimeValue iPosition, float iValue, const QString& iTag) {
    // One update spans creation to insertion, so the arrays are rebuilt once, with the point's
    // position, value and tag already set.
    TUpdateLocker lock(*this);
    IEnvelopePointPtr point = NewPoint();
    point->SetPosition(iPosition);
    point->SetValue(iValue);
    point->SetTag(iTag);
    Add(point);
    return point;
}

// Takes no lock itself, so callers hold one. An entry that is null or not an envelope point raises
// here instead of reaching the caller as null.
IEnvelopePointPtr TEnvelope::PointAt(int iIndex) {
    auto point = std::dynamic_pointer_cast<IEnvelopePoint>(EntryAt(iIndex).Item);
    if (!point)
        throw EIntfCastError();
    return point;
}

IEnvelopePointPtr TEnvelope::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return PointAt(iIndex);
}

TTimeValue TEnvelope::GetPosition(int iIndex) {
    TReadLocker lock(*this);
    CheckListIndex(iIndex, int(fSortedPositions.size()));
    return fSortedPositions[std::size_t(iIndex)];
}

float TEnvelope::GetValue(int iIndex) {
    TReadLocker lock(*this);
    CheckListIndex(iIndex, int(fSortedValues.size()));
    return fSortedValues[std::size_t(iIndex)];
}

void TEnvelope::GetSortedPoints(TTimeValueArray& oPositions, TSingleArray& oValues) {
    TReadLocker lock(*this);
    oPositions = fSortedPositions;
    oValues = fSortedValues;
}

void TEnvelope::IncUpdateState() {
    TPersistentList::IncUpdateState();
    // Selection by smallest position keeps points of equal position in list order.
    const int count = GetCount();
    fSortedPositions.assign(std::size_t(count), 0);
    fSortedValues.assign(std::size_t(count), 0);
    std::vector<IEnvelopePointPtr> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.push_back(PointAt(i));
    // Each round picks the smallest position not yet taken, and the strict comparison lets the
    // earlier of two equals win: positions 5, 2, 5 come out as 2, the first 5, the second 5. The
    // work grows with the square of the count.
    std::vector<bool> taken(std::size_t(count), false);
    for (std::size_t out = 0; out < std::size_t(count); ++out) {
        std::size_t best = 0;
        bool found = false;
        for (std::size_t i = 0; i < std::size_t(count); ++i)
            if (!taken[i] && (!found || points[i]->GetPosition() < points[best]->GetPosition())) {
                best = i;
                found = true;
            }
        taken[best] = true;
        fSortedPositions[out] = points[best]->GetPosition();
        fSortedValues[out] = points[best]->GetValue();
    }
}

void TEnvelope::HandleItemChange(std::uint32_t, TObjectID) {
    TUpdateLocker lock(*this);
    fChanged = cdAll;
}

float TEnvelope::GetValueAtPosition(TTimeValue iPosition, TTimeValue iDuration) {
    TReadLocker lock(*this);
    // A position past the end is read at the end: 12 s into 10 s of audio counts as 10 s.
    const TTimeValue position = iPosition > iDuration ? iDuration : iPosition;
    TTimeValue previousPosition = 0;
    float previousValue = fBegin;
    int previous = -1;
    const int count = int(fSortedPositions.size());
    for (int i = 0; i < count; ++i) {
        const TTimeValue p = fSortedPositions[std::size_t(i)];
        if (p == position)
            return fSortedValues[std::size_t(i)];
        if (p > position)
            break;
        previous = i;
        previousPosition = p;
        previousValue = fSortedValues[std::size_t(i)];
    }
    TTimeValue nextPosition = iDuration;
    float nextValue = fEnd;
    // With points at 2, 5 and 9 and position 6, previous stops at 1 and next is 2. Ahead of the
    // first point previous is still -1, so the ramp runs from fBegin at 0 to point 0; past the
    // last point it runs to fEnd at iDuration.
    if (const int next = previous + 1; next < count) {
        nextPosition = fSortedPositions[std::size_t(next)];
        nextValue = fSortedValues[std::size_t(next)];
    }
    const float previousGain = DBToLinear(previousValue);
    const float nextGain = DBToLinear(nextValue);
    // Over the real span, however short: a fixed divisor would make short ramps jump
    // to their end level at their last point.
    const TTimeValue span = nextPosition - previousPosition;
    // Reached when no point lies before the position and the next one is at 0 or less, such as a
    // duration of 0 without points, which returns fBegin. It also keeps a zero span out of the
    // division below.
    if (span <= 0)
        return previousValue;
    // From gain 1 at 0 s to gain 0.5 at 10 s, position 5 s gives 5 * -0.5 / 10 + 1 = 0.75.
    const float gain = float((position - previousPosition) * (nextGain - previousGain) / span + previousGain);
    return LinearToDB(gain);
}

void TEnvelope::RemoveByTag(const QString& iTag) {
    TUpdateLocker lock(*this);
    // Runs backwards because deleting entry i shifts only the entries after it, which have been
    // checked already.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (PointAt(i)->GetTag() == iTag)
            Delete(i);
}

IEnvelopePtr TEnvelope::Merge(const IEnvelopePtr& iOther, TTimeValue iDuration) {
    TReadLocker lock(*this);
    const auto result = CreateObject<TEnvelope>(fInstance, fBegin, fEnd);
    // Held across both loops, so the result's arrays are built once, when this lock closes on
    // return.
    TUpdateLocker resultUpdate(*result);
    for (int i = 0; i < GetCount(); ++i) {
        const IEnvelopePointPtr point = PointAt(i);
        result->AddPoint(point->GetPosition(),
                         point->GetValue() + iOther->GetValueAtPosition(point->GetPosition(), iDuration),
                         point->GetTag());
    }
    TReadLocker otherLock(*iOther);
    // Points at the same position in both envelopes both stay: -6 dB and -3 dB at 2 s give two
    // points of -9 dB there.
    for (int i = 0; i < iOther->GetCount(); ++i) {
        const IEnvelopePointPtr point = iOther->GetItem(i);
        result->AddPoint(point->GetPosition(),
                         point->GetValue() + GetValueAtPosition(point->GetPosition(), iDuration),
                         point->GetTag());
    }
    return result;
}
