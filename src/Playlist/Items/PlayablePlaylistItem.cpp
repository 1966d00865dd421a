/*
 * Keeps the cue positions of a cueable item and works out from them where the item ends. The
 * getters read the position array under the item's read lock, and the durations are differences
 * between an end and cue-in, never below 0. Saving writes just the positions above 0, to XML or to
 * a storage object, and loading sets the absent ones to 0, so 0 means "not set" throughout. The
 * embedded cue data shares the item's lock and reports its changes through CueDataChange, until
 * the item releases it on destruction.
 */
#include "Playlist/Items/PlayablePlaylistItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/TimeTexts.h"

#include <algorithm>

namespace {

// Saving and loading share this name, in XML and in storage alike, so changing it makes markers
// already saved under it unreadable.
const QString cMarkers = QStringLiteral("Markers");

// The cue position type whose key is exactly iKey.
bool CueTypeOfKey(const QString& iKey, TCuePositionType& oType) {
    // Without a match oType stays untouched, so a caller may use it only after a true result.
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        if (TEnum<TCuePositionType>::ToKey(TCuePositionType(t)) == iKey) {
            oType = TCuePositionType(t);
            return true;
        }
    return false;
}

} // namespace

TCueablePlaylistItem::TCueablePlaylistItem(IInstanceDataPtr iInstance)
    : TPlayablePlaylistItem(std::move(iInstance)) {
    // The list gets a plain pointer to the item, which is why ReleaseOwner has to cut it before
    // the item goes.
    fCueData = CreateObject<TEmbeddedCueData>(fInstance, this, fMutex);
}

TCueablePlaylistItem::~TCueablePlaylistItem() {
    // The list may be held elsewhere: it must not call back into a dead item.
    fCueData->ReleaseOwner();
}

void TCueablePlaylistItem::BeforeDestruction() {
    // Before any part of the item goes: a change of the list that another thread is reporting
    // (its message handler holds the list's lock) calls the item back, and by the time this
    // class's destructor runs, the classes derived from it are gone already. Taking the list's
    // lock here waits for that call to end.
    fCueData->ReleaseOwner();
    TPlayablePlaylistItem::BeforeDestruction();
}

void TCueablePlaylistItem::SetMutex(const IMutexPtr& iValue) {
    TPlayablePlaylistItem::SetMutex(iValue);
    // The list must follow the item to the new lock, or the two would no longer exclude each
    // other. The test covers a call made while there is no list.
    if (fCueData)
        fCueData->SetSharedLock(iValue);
}

void TCueablePlaylistItem::CueDataChange() {
    // A change reported once deletion has begun is dropped.
    if (IsDeleting())
        return;
    TUpdateLocker lock(*this);
    // Or-ing the flag in keeps the details that earlier changes in the same update have set.
    fChanged |= cdPICueData;
}

TTimeValue TCueablePlaylistItem::GetCuePosition(TCuePositionType iType) {
    TReadLocker lock(*this);
    return Position(iType);
}

void TCueablePlaylistItem::SetCuePosition(TCuePositionType iType, TTimeValue iValue) {
    SetFloatField(CuePosition(fCuePosition, iType), iValue, cdPIPositionValue, 0.001);
}

// A position counts only when it is above 0 and not before cue-in, and cue-out only when it also
// lies within the duration. Start-next takes precedence over fade-out, even when it is later. With
// duration 200, cue-in 10, cue-out 190 and fade-out 180 the end is 180; a start-next of 185 makes
// it 185, and one of 195 is held to 190.
TTimeValue TCueablePlaylistItem::GetEffectivePlaybackEnd() {
    TReadLocker lock(*this);
    const double cueIn = Position(TCuePositionType::ptCueIn);
    const double startNext = Position(TCuePositionType::ptStartNext);
    const double fadeOut = Position(TCuePositionType::ptFadeOut);
    const double cueOut = Position(TCuePositionType::ptCueOut);
    double end = fDuration;
    if (cueOut > 0 && cueOut >= cueIn && cueOut < fDuration)
        end = cueOut;
    if (startNext > 0 && startNext >= cueIn)
        return std::min(end, startNext);
    if (fadeOut > 0 && fadeOut >= cueIn)
        end = std::min(end, fadeOut);
    return end;
}

// Unlike the playback end, this one heeds start-next and fade-out only with their global options,
// and compares nothing with cue-in. With duration 200, cue-out 190 and fade-out 180 it gives 190,
// or 180 with goFadeOutEffectiveEnd.
TTimeValue TCueablePlaylistItem::GetEffectiveDisplayEnd() {
    TReadLocker lock(*this);
    const TGlobalOptions options = fInstance->GetOptions();
    const double startNext = Position(TCuePositionType::ptStartNext);
    const double fadeOut = Position(TCuePositionType::ptFadeOut);
    const double cueOut = Position(TCuePositionType::ptCueOut);
    double end = fDuration;
    if (cueOut > 0 && cueOut < fDuration)
        end = cueOut;
    if (options.Contains(TGlobalOption::goStartNextEffectiveEnd) && startNext > 0)
        return std::min(end, startNext);
    if (options.Contains(TGlobalOption::goFadeOutEffectiveEnd) && fadeOut > 0)
        end = std::min(end, fadeOut);
    return end;
}

TTimeValue TCueablePlaylistItem::GetEffectivePlaybackDuration() {
    // The outer lock keeps end and cue-in from the same state. The called method takes the read
    // lock again, so the lock must allow nested reading by one thread.
    TReadLocker lock(*this);
    return std::max(0.0, GetEffectivePlaybackEnd() - Position(TCuePositionType::ptCueIn));
}

TTimeValue TCueablePlaylistItem::GetEffectiveDisplayDuration() {
    TReadLocker lock(*this);
    // The display end may lie before cue-in, as it is not checked against it; the lower bound
    // turns that into 0.
    return std::max(0.0, GetEffectiveDisplayEnd() - Position(TCuePositionType::ptCueIn));
}

// Measured to the end of the fade, whereas the playback duration can already stop where the fade
// begins.
TTimeValue TCueablePlaylistItem::GetHearableDuration() {
    TReadLocker lock(*this);
    return std::max(0.0, GetFadeEnd() - Position(TCuePositionType::ptCueIn));
}

TTimeValue TCueablePlaylistItem::GetFadeEnd() {
    TReadLocker lock(*this);
    return CalculateFadeEnd(fCuePosition, fDuration, fFadeDuration, fInstance->GetDefaultFadeDuration(),
                            fInstance->GetOptions().Contains(TGlobalOption::goFadeOutToCueOut));
}

// ---- persistence -------------------------------------------------------------------------

void TCueablePlaylistItem::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TPlayablePlaylistItem::SaveXMLFields(iNode, iFilter);
    // A set bit in iFilter leaves a part out: the markers are written when pidCueMarkers is
    // absent.
    if ((iFilter & pidCueMarkers) != 0)
        return;
    const bool compat = fInstance->GetOptions().Contains(TGlobalOption::goCompat3x);
    ISXMLNodePtr markers;
    for (int t = 0; t < cCuePositionTypeCount; ++t) {
        const double position = fCuePosition[std::size_t(t)];
        if (position <= 0)
            continue;
        // The parent element is made at the first position above 0, so an item without any gets no
        // empty element.
        if (!markers)
            markers = iNode->AddChild(cMarkers, QString());
        const ISXMLNodePtr marker = markers->AddChild(QStringLiteral("Marker"), QString());
        marker->SetAttribute(QStringLiteral("Type"), TEnum<TCuePositionType>::ToKey(TCuePositionType(t)));
        marker->SetAttribute(QStringLiteral("Position"), TimeValueToStr(compat, position));
    }
}

void TCueablePlaylistItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TPlayablePlaylistItem::LoadXMLFields(iNode);
    const bool compat = fInstance->GetOptions().Contains(TGlobalOption::goCompat3x);
    // Unset positions are not in the file, so without this reset the old values would survive a
    // load.
    fCuePosition.fill(0);
    // Each of a list of elements with a type attribute sets that position.
    const auto readMarkers = [&](const ISXMLNodePtr& iParent, const QString& iElement,
                                 const QString& iClass) {
        const ISXMLNodeListPtr children = iParent->GetChildNodes();
        for (int i = 0; i < children->GetCount(); ++i) {
            const ISXMLNodePtr child = children->GetItem(i);
            // Text and comment nodes, named "#text" and "#comment" in the DOM, are no markers.
            if (child->GetNodeName().startsWith(QLatin1Char('#')))
                continue;
            // With an empty iElement every remaining child is taken as a marker; otherwise both
            // element name and class must match. A marker with an unknown type is skipped below.
            if (!iElement.isEmpty() &&
                (child->GetNodeName() != iElement || child->GetAttribute(QStringLiteral("Class")) != iClass))
                continue;
            TCuePositionType type;
            if (CueTypeOfKey(child->GetAttribute(QStringLiteral("Type")), type))
                CuePosition(fCuePosition, type) =
                    StrToTimeValue(compat, child->GetAttribute(QStringLiteral("Position")), 0);
        }
    };
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        // Three layouts are understood. They all write to the same array, so if a position occurs
        // more than once, the last one in document order stays.
        if (name == cMarkers) {
            readMarkers(child, QString(), QString());
        } else if (name == QStringLiteral("CueData")) {
            readMarkers(child, QStringLiteral("CueDataItem"), QStringLiteral("Marker"));
        } else {
            // Older files: one element per position, named by its key, with "Value" children.
            TCuePositionType type;
            // "Ramp" is read as "Ramp1". Elements of the item's other fields also come through
            // here and are skipped because their names are no position key.
            if (!CueTypeOfKey(name == QStringLiteral("Ramp") ? QStringLiteral("Ramp1") : name, type))
                continue;
            const ISXMLNodeListPtr values = child->GetChildNodes();
            for (int j = 0; j < values->GetCount(); ++j)
                if (values->GetItem(j)->GetNodeName() == QStringLiteral("Value"))
                    CuePosition(fCuePosition, type) =
                        StrToTimeValue(compat, values->GetItem(j)->GetNodeText(), 0);
        }
    }
}

IPersistentObjectPtr TCueablePlaylistItem::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TPlayablePlaylistItem::SaveStorageFields(iFilter);
    if ((iFilter & pidCueMarkers) != 0)
        return result;
    // Here each position is a number under its type's key, and the goCompat3x option, which shapes
    // the XML texts, plays no part.
    IPersistentObjectPtr markers;
    for (int t = 0; t < cCuePositionTypeCount; ++t) {
        const double position = fCuePosition[std::size_t(t)];
        if (position <= 0)
            continue;
        if (!markers)
            markers = result->CreateObject(cMarkers);
        markers->SetNumber(TEnum<TCuePositionType>::ToKey(TCuePositionType(t)), position);
    }
    return result;
}

void TCueablePlaylistItem::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TPlayablePlaylistItem::LoadStorageFields(iSource);
    IPersistentObjectPtr markers;
    // Every position is assigned, found or not: a missing object or a missing key gives 0, so
    // nothing of the previous state remains.
    const bool found = iSource->FindObject(cMarkers, markers);
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        fCuePosition[std::size_t(t)] =
            found ? markers->FindNumber(TEnum<TCuePositionType>::ToKey(TCuePositionType(t)), 0) : 0;
}

void TCueablePlaylistItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TPlayablePlaylistItem::AssignFields(iSource, iCopy);
    // Reading through the interface lets any cueable item be the source, whatever its class. A
    // source that is not cueable leaves the positions as they are.
    auto* source = dynamic_cast<IPlaylistItem*>(&iSource);
    if (source && source->IsCueable())
        for (int t = 0; t < cCuePositionTypeCount; ++t)
            fCuePosition[std::size_t(t)] = source->GetCuePosition(TCuePositionType(t));
}
