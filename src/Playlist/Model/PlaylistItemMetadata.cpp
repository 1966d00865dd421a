/*
 * Keeps the per-entry values of a playlist, such as offset, status flags, start times and
 * calculated durations, behind locks and detects when they really changed. Readers take a read
 * lock and setters an update lock around the plain field access. DoBeginUpdate stores a snapshot
 * of the values, and DoEndUpdate compares against it and adds cdMDStatus to fChanged if something
 * differs.
 */
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <algorithm>
#include <cmath>

// The tolerance scales with the smaller magnitude and never drops below 1e-12, so rounding noise
// from a recalculation doesn't count as a change. Near 45000 it is 4.5e-8; against 0 it is the
// 1e-12 floor.
bool MetadataValuesDiffer(double iA, double iB) {
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(iA), std::fabs(iB)));
    return std::fabs(iA - iB) > tolerance;
}

namespace {

template <std::size_t N>
bool AnyDiffers(const std::array<double, N>& iA, const std::array<double, N>& iB) {
    for (std::size_t i = 0; i < N; ++i)
        if (MetadataValuesDiffer(iA[i], iB[i]))
            return true;
    return false;
}

} // namespace

// ---- TPersistentPlaylistItemMetadata -----------------------------------------------------

TPersistentPlaylistItemMetadata::TPersistentPlaylistItemMetadata(IInstanceDataPtr iInstance)
    : TPersistentListItemMetadata(std::move(iInstance)) {}

TPersistentPlaylistItemMetadata::TPersistentPlaylistItemMetadata(IInstanceDataPtr iInstance,
                                                                 TPersistentList* iOwner)
    : TPersistentListItemMetadata(std::move(iInstance), iOwner) {}

// ---- TPlaylistItemMetadata ---------------------------------------------------------------

TPlaylistItemMetadata::TPlaylistItemMetadata(IInstanceDataPtr iInstance)
    : TPersistentPlaylistItemMetadata(std::move(iInstance)) {}

TPlaylistItemMetadata::TPlaylistItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner)
    : TPersistentPlaylistItemMetadata(std::move(iInstance), iOwner) {}

void TPlaylistItemMetadata::SetOffset(TTimeValue iValue) {
    TUpdateLocker lock(*this);
    fOffset = iValue;
}

void TPlaylistItemMetadata::SetStatusFlags(TPlaylistItemStatusFlags iValue) {
    TUpdateLocker lock(*this);
    fStatusFlags = iValue;
}

TDateTime TPlaylistItemMetadata::GetStartTime(TStartTimeType iType) {
    TReadLocker lock(*this);
    return DoGetStartTime(iType);
}

void TPlaylistItemMetadata::SetStartTime(TStartTimeType iType, TDateTime iValue) {
    TUpdateLocker lock(*this);
    DoSetStartTime(iType, iValue);
}

TTimeValue TPlaylistItemMetadata::GetCalculatedDuration(TCalculatedDurationType iType) {
    TReadLocker lock(*this);
    return DoGetCalculatedDuration(iType);
}

void TPlaylistItemMetadata::SetCalculatedDuration(TCalculatedDurationType iType, TTimeValue iValue) {
    TUpdateLocker lock(*this);
    DoSetCalculatedDuration(iType, iValue);
}

void TPlaylistItemMetadata::DoBeginUpdate() {
    TPersistentPlaylistItemMetadata::DoBeginUpdate();
    fLastOffset = fOffset;
    fLastStatusFlags = fStatusFlags;
    fLastStartTimes = fStartTimes;
    fLastCalculatedDurations = fCalculatedDurations;
}

// Only the net result counts: a value that is changed and restored before this comparison doesn't
// set cdMDStatus. The flag is added with |= so that bits already in fChanged survive.
void TPlaylistItemMetadata::DoEndUpdate() {
    TPersistentPlaylistItemMetadata::DoEndUpdate();
    if (MetadataValuesDiffer(fOffset, fLastOffset) || fStatusFlags != fLastStatusFlags ||
        AnyDiffers(fStartTimes, fLastStartTimes) ||
        AnyDiffers(fCalculatedDurations, fLastCalculatedDurations))
        fChanged |= cdMDStatus;
}

// Of the fields compared in DoEndUpdate, only the sttStarted time is taken over here; the others
// keep the target's values. A source of another class gets the inherited assignment alone.
void TPlaylistItemMetadata::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TPersistentPlaylistItemMetadata::AssignFields(iSource, iCopy);
    if (auto* source = dynamic_cast<TPlaylistItemMetadata*>(&iSource)) {
        TReadLocker lock(*source);
        DoSetStartTime(TStartTimeType::sttStarted, source->DoGetStartTime(TStartTimeType::sttStarted));
    }
}
