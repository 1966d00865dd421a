/*
 * Keeps a list of sources in step with the inherited silence clock, so that one timed item can
 * drive several of them. Start, pause, stop, fade, volume, options and position reach the base
 * class first and are then repeated on the list; DoEOF and DoEndOfFade work the other way round.
 * Both lists are const after construction, so the loops over them take no lock of their own.
 */
#include "modules/BassAudio/Sources/SlaveAudioSource.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Object/Exceptions.h"

#include <algorithm>

namespace {

// Keeps the order of iSlaves but drops sources without ILevelInfo, so the result can be shorter
// and its indexes need not match fSlaveSources: of three slaves whose second has no levels, two
// entries remain.
std::vector<ILevelInfoPtr> LevelInfos(const std::vector<IAudioSourcePtr>& iSlaves) {
    std::vector<ILevelInfoPtr> result;
    for (const IAudioSourcePtr& slave : iSlaves)
        if (auto levels = std::dynamic_pointer_cast<ILevelInfo>(slave))
            result.push_back(std::move(levels));
    return result;
}

// Hands its argument back so that the check can run inside the initializer list, before a slave is
// dereferenced. An empty list passes.
const std::vector<IAudioSourcePtr>& Checked(const std::vector<IAudioSourcePtr>& iSlaves) {
    for (const IAudioSourcePtr& slave : iSlaves)
        Check(slave != nullptr, "Assertion failure");
    return iSlaves;
}

} // namespace

// fSlavePlaysItem reads both fItem and fSlaveSources, so it has to stay declared after the list in
// the class. Items are compared by pointer: an equal copy of the item does not count.
TSlaveAudioSource::TSlaveAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                     QString iPlaybackDeviceID, TTimeValue iDuration,
                                     std::vector<IAudioSourcePtr> iSlaves, IDelayClockPtr iClock)
    : TSilenceAudioSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID), iDuration,
                          std::move(iClock)),
      fSlaveSources(Checked(iSlaves)), fSlaveSourcesLevelInfo(LevelInfos(iSlaves)),
      fSlavePlaysItem(
          std::any_of(fSlaveSources.begin(), fSlaveSources.end(),
                      [this](const IAudioSourcePtr& iSlave) { return iSlave->GetItem() == fItem; })) {}

// Only the first slave matters for titles, because DoGetDynamicTitle asks that one alone.
TAudioSourceCapabilities TSlaveAudioSource::GetCapabilities() {
    TReadLocker lock(*this);
    TAudioSourceCapabilities result{TAudioSourceCapability::ascCueable};
    if (!fSlaveSources.empty() &&
        fSlaveSources.front()->GetCapabilities().Contains(TAudioSourceCapability::ascDynamicTitle))
        result.Include(TAudioSourceCapability::ascDynamicTitle);
    return result;
}

bool TSlaveAudioSource::CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                                        const IPlaybackDeviceListPtr& iRegionDevices) {
    TReadLocker lock(*this);
    return std::all_of(fSlaveSources.begin(), fSlaveSources.end(), [&](const IAudioSourcePtr& iSlave) {
        return iSlave->CanChangeDevice(iDevice, iRegionDevices);
    });
}

void TSlaveAudioSource::ChangeDevice(const IPlaybackDevicePtr& iDevice,
                                     const IPlaybackDeviceListPtr& iRegionDevices) {
    Check(iDevice != nullptr, "Assertion failure");
    {
        // The lock covers just the ID and is released before the slaves move, so their device
        // change does not run under it.
        TUpdateLocker lock(*this);
        fPlaybackDeviceID = iDevice->GetID();
    }
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->ChangeDevice(iDevice, iRegionDevices);
}

int TSlaveAudioSource::GetLevelChannelCount() {
    int count = 0;
    for (const ILevelInfoPtr& levels : fSlaveSourcesLevelInfo)
        count += levels->GetLevelChannelCount();
    return count;
}

// Follows the order in which GetLevelChannelCount adds up: a stereo slave and then a mono one fill
// indexes 0 to 1 and 2. A slave that returns false contributes no entries, and without slaves the
// result is true with an empty array.
bool TSlaveAudioSource::GetLevels(TLevelArray& oLevels) {
    oLevels.clear();
    TLevelArray slave;
    for (const ILevelInfoPtr& levels : fSlaveSourcesLevelInfo)
        if (levels->GetLevels(slave))
            oLevels.insert(oLevels.end(), slave.begin(), slave.end());
    return true;
}

void TSlaveAudioSource::DoStart() {
    TSilenceAudioSource::DoStart();
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->Start();
}

void TSlaveAudioSource::DoPause() {
    TSilenceAudioSource::DoPause();
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->Pause();
}

void TSlaveAudioSource::DoStop() {
    TSilenceAudioSource::DoStop();
    StopSlaves();
}

void TSlaveAudioSource::StopSlaves() {
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->Stop();
}

void TSlaveAudioSource::DoFadeOut(TTimeValue iDuration) {
    TSilenceAudioSource::DoFadeOut(iDuration);
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->FadeOut(iDuration);
}

void TSlaveAudioSource::DoSetVolume(float iValue) {
    TSilenceAudioSource::DoSetVolume(iValue);
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->SetVolume(iValue);
}

void TSlaveAudioSource::DoSetOptions(TAudioSourceOptions iValue) {
    TSilenceAudioSource::DoSetOptions(iValue);
    // The base class has already received the full options, so looping is left to the clock.
    // iValue is a copy; the caller's options keep the flag.
    iValue.Exclude(TAudioSourceOption::asoLoop);
    for (const IAudioSourcePtr& slave : fSlaveSources)
        slave->SetOptions(iValue);
}

void TSlaveAudioSource::DoSetPosition(TTimeValue iValue) {
    TSilenceAudioSource::DoSetPosition(iValue);
    // A slave that cannot be cued plays on from where it is, while the clock and the other slaves
    // jump.
    for (const IAudioSourcePtr& slave : fSlaveSources)
        if (slave->IsCueable())
            slave->SetPosition(iValue);
}

void TSlaveAudioSource::DoEOF() {
    StopSlaves();
    TSilenceAudioSource::DoEOF();
}

void TSlaveAudioSource::DoEndOfFade() {
    StopSlaves();
    TSilenceAudioSource::DoEndOfFade();
}

QString TSlaveAudioSource::DoGetDynamicTitle() {
    // GetCapabilities offers the dynamic title only when there is a first slave, so a caller that
    // respects it does not fail here.
    Check(!fSlaveSources.empty(), "Assertion failure");
    return fSlaveSources.front()->GetDynamicTitle();
}
