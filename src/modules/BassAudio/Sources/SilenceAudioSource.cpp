/*
 * Stands in for an audio source without producing sound: a thread of its own derives the position
 * from a clock and raises the cue, fade and end events a real source would. Start and seek only
 * shift fVirtualStartTime and the marks beside it; AdvanceTick, under the object's lock, does the
 * rest at its next step.
 */
#include "modules/BassAudio/Sources/SilenceAudioSource.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Object/Exceptions.h"

#include <cmath>

namespace {

// Milliseconds between two steps of the clock.
constexpr std::uint32_t cClockStep = 5;

// Drops fractions of a millisecond: 1.2345 s gives 1234.
qint64 Milliseconds(TTimeValue iSeconds) {
    return qint64(std::trunc(iSeconds * 1000));
}

} // namespace

TSilenceAudioSource::TSilenceAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                         QString iPlaybackDeviceID, TTimeValue iDuration,
                                         IDelayClockPtr iClock)
    : TBaseAudioSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID)),
      fDuration(iDuration), fClock(iClock ? std::move(iClock) : std::make_shared<TSteadyDelayClock>()) {}

void TSilenceAudioSource::AfterConstruction() {
    TBaseAudioSource::AfterConstruction();
    // The thread's body reads fThread, so the pointer has to be assigned before Start is called.
    fThread = std::make_unique<TSimpleThread>(
        true,
        [this] {
            while (!fThread->Terminated()) {
                AdvanceTick();
                fClock->WaitForEvent(*fThread, cClockStep);
            }
        },
        QStringLiteral("SilenceAudioSource"));
    fThread->Start();
}

void TSilenceAudioSource::BeforeDestruction() {
    // Marked first, so that a step still to come returns at once; the thread is then waited for
    // before the base class and the members it uses are taken down.
    MarkDeleting();
    if (fThread)
        fThread->TerminateAndWait();
    TBaseAudioSource::BeforeDestruction();
}

void TSilenceAudioSource::AdvanceTick() {
    TUpdateLocker lock(*this);
    if (!fIsPlaying || IsDeleting())
        return;
    const qint64 now = fClock->Now();
    // Computed from the clock rather than added up step by step, so late wake-ups cause no drift:
    // start 1000 and now 3500 give 2.5 s.
    fPosition = TTimeValue(now - fVirtualStartTime) / 1000.0;
    if (fLastPosition >= 0) {
        TReadLocker cueLock(*fCueData);
        for (int i = 0; i < fCueData->GetCount(); ++i) {
            const ICueDataItemPtr item = fCueData->GetItem(i);
            const TTimeValue position = item->GetPosition();
            // Open below and closed above, so an entry on the border of two steps is reported
            // once: a cue at 10.005 belongs to the step from 10.000 to 10.005, not to the next.
            if (fLastPosition < position && position <= fPosition)
                CueItemReached(item);
        }
    }
    if (fFadeEnd >= 0 && fFadeEnd < fPosition)
        DoEndOfFade();
    if (fVirtualStartTime + Milliseconds(fDuration) < now) {
        // The last step usually overshoots, so the position is set to the exact length before the
        // end is reported.
        fPosition = fDuration;
        DoEOF();
    }
    fLastPosition = fPosition;
}

void TSilenceAudioSource::DoStart() {
    // Position 2.5 at tick 9000 gives 6500, so the next step goes on from 2.5.
    fVirtualStartTime = fClock->Now() - Milliseconds(fPosition);
    fFadeEnd = -1;
}

void TSilenceAudioSource::DoFadeOut(TTimeValue iDuration) {
    // Only sets a mark that AdvanceTick compares with: a fade of 3 s begun at 8 ends at 11.
    fFadeEnd = fPosition + iDuration;
}

void TSilenceAudioSource::DoSetPosition(TTimeValue iValue) {
    fPosition = iValue;
    // Moved along too, so cues that the jump passes over are not reported.
    fLastPosition = iValue;
    if (fIsPlaying)
        fVirtualStartTime = fClock->Now() - Milliseconds(iValue);
}

bool TSilenceAudioSource::CanChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) {
    return true;
}

void TSilenceAudioSource::ChangeDevice(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) {
    Check(iDevice != nullptr, "Assertion failure");
    TUpdateLocker lock(*this);
    fPlaybackDeviceID = iDevice->GetID();
}

bool TSilenceAudioSource::GetLevels(TLevelArray& oLevels) {
    oLevels.assign(1, 0.0f);
    return true;
}
