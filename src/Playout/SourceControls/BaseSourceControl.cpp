/*
 * Runs an item's audio source as a state machine that is stopped, playing, fading, paused or at
 * its end. Calls that change playback take the control's update lock, drive fSource and then move
 * fState; reports from the source and changes of the item arrive later through DoProcessMessage
 * and use the same helpers. Fades take their length from FadeLength, and ends go through
 * ReportEnd, which either rewinds the control or leaves it at its end. Derived kinds hook in
 * through DoStarted and DoStopped.
 */
#include "Playout/SourceControls/BaseSourceControl.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"

#include <algorithm>

namespace {

using TOption = TSourceControlOption;
using TState = TSourceControlState;

const QString cSourceControlChange = QStringLiteral("SOURCECONTROL_CHANGE");

} // namespace

TBaseSourceControl::TBaseSourceControl(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                       const IPlaybackDevicePtr& iDevice,
                                       const IPlaybackDeviceListPtr& iRegionDevices)
    : TUpdateObject(std::move(iInstance)), fItem(std::move(iItem)) {
    // Its owner's lock (a playlist in playback's) comes before it.
    CurrentMutex()->SetRank(TLockRank::lrSourceControl);
    fChangeMessage = cSourceControlChange;
    // iItem was moved into fItem above, so the member is what is checked and used from here on.
    Check(fItem != nullptr, "Assertion failure");
    fSource = fItem->BuildSource(iDevice, iRegionDevices);
    Check(fSource != nullptr, "Assertion failure");
    // Levels are optional: if the source does not implement ILevelInfo the cast gives null, and
    // the level methods then answer 0 channels and false.
    fSourceLevelInfo = std::dynamic_pointer_cast<ILevelInfo>(fSource);
    fIsCueable = fItem->IsCueable();
    // A source that is not cueable is neither rewound nor measured: fDuration stays 0, GetPosition
    // answers 0, and SetPosition and EndMon do nothing.
    if (fIsCueable) {
        fSource->Reset(HookMode());
        fDuration = fSource->GetDuration();
        fItem->SetDuration(fDuration);
    }
    fEOFWarningCueDataItem = CreateObject<TEOFWarningCueDataItem>(fInstance);
}

void TBaseSourceControl::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    // Observing starts before the item's settings are read, so a change the item reports in
    // between still arrives as a message and is applied then.
    fMessageQueue->BeginObserve(fItem);
    fMessageQueue->BeginObserve(fSource);
    TUpdateLocker lock(*this);
    UpdateSourceSettings();
}

void TBaseSourceControl::BeforeDestruction() {
    {
        // DoStopped lets a derived kind undo its DoStarted when the control goes while it sounds.
        // After MarkDeleting, DoProcessMessage drops whatever still arrives, so no handler touches
        // the source released below.
        TUpdateLocker lock(*this);
        if (fState == TState::scsPlaying || fState == TState::scsFading)
            DoStopped();
        MarkDeleting();
    }
    if (fMessageQueue) {
        fMessageQueue->EndObserve(fItem);
        fMessageQueue->EndObserve(fSource);
    }
    TUpdateObject::BeforeDestruction();
    // The source is not stopped: it ends when its last reference goes.
    fSourceLevelInfo.reset();
    fSource.reset();
}

void TBaseSourceControl::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

// Asks the source itself, not fState, so the answer can run ahead of the state while an end
// message is still waiting.
bool TBaseSourceControl::IsPlaying() {
    return fSource->GetIsPlaying();
}

TTimeValue TBaseSourceControl::GetPosition() {
    if (!fIsCueable)
        return 0;
    TReadLocker lock(*this);
    return fSource->GetPosition();
}

void TBaseSourceControl::SetPosition(TTimeValue iValue) {
    if (!fIsCueable)
        return;
    TUpdateLocker lock(*this);
    fSource->SetPosition(iValue);
    // Play accepts a stopped or paused control but not one at its end, so a seek turns an ended
    // control into a paused one that can start again.
    if (fState == TState::scsEOF)
        SetState(TState::scsPaused);
}

void TBaseSourceControl::SetOptions(TSourceControlOptions iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fOptions)
        return;
    const TSourceControlOptions old = fOptions;
    // Stored before the steps below, because HookMode and ArmAutoFade read fOptions.
    fOptions = iValue;
    fChanged |= cdAll;
    const auto changed = [&](TOption iOption) { return old.Contains(iOption) != iValue.Contains(iOption); };
    if (changed(TOption::scoHookMode) && fState == TState::scsStopped && fSource->IsCueable())
        fSource->Reset(HookMode());
    // Starts from the source's present options and alters those whose counterpart changed here, so
    // its other options keep their values.
    TAudioSourceOptions sourceOptions = fSource->GetOptions();
    const auto follow = [&](TAudioSourceOption iOption, bool iOn) {
        if (iOn)
            sourceOptions.Include(iOption);
        else
            sourceOptions.Exclude(iOption);
    };
    if (changed(TOption::scoLogging))
        follow(TAudioSourceOption::asoLogging, iValue.Contains(TOption::scoLogging));
    if (changed(TOption::scoWorkActionLists))
        follow(TAudioSourceOption::asoWorkActionLists, iValue.Contains(TOption::scoWorkActionLists));
    // Hook mode plays no loop, so the source's own looping follows both.
    if (changed(TOption::scoLoop) || changed(TOption::scoHookMode))
        follow(TAudioSourceOption::asoLoop, iValue.Contains(TOption::scoLoop) && !HookMode());
    fSource->SetOptions(sourceOptions);
    // Hook mode picks the marker, scoAutoFadeOut switches the fade and scoLoop affects its length,
    // so the armed fade is worked out again.
    ArmAutoFade();
}

void TBaseSourceControl::SetVolume(float iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fVolume)
        return;
    fVolume = iValue;
    // A running fade keeps its own volume; the stored one returns at a loop restart or at
    // the end marker.
    if (fState != TState::scsFading)
        fSource->SetVolume(fVolume);
    fChanged |= 1;
}

void TBaseSourceControl::SetEOFWarning(TTimeValue iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fEOFWarning)
        return;
    fEOFWarning = iValue;
    UpdateSourceSettings();
}

void TBaseSourceControl::SetFadeDuration(TTimeValue iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fFadeDuration)
        return;
    fFadeDuration = iValue;
    fChanged |= cdAll;
    ArmAutoFade();
}

// Seconds since the last Play, from millisecond ticks: started at 5000 and now 12500 gives 7.5. A
// loop restart does not reset the start tick, so the passes add up, while resuming after a pause
// counts from zero.
TTimeValue TBaseSourceControl::GetPlaybackDuration() {
    const qint64 start = GetStartTickCount();
    return TTimeValue(TickCount64() - start) / 1000.0;
}

void TBaseSourceControl::Play() {
    TUpdateLocker lock(*this);
    if (fState != TState::scsStopped && fState != TState::scsPaused)
        return;
    fStartTime = fInstance->FakeNow();
    // Read before the source starts, while it still stands where playback will begin.
    if (fIsCueable)
        fStartPosition = fSource->GetPosition();
    fAfterStartNext = false;
    ArmAutoFade();
    fSource->Start();
    // Set before DoStarted and the state change, so that whoever reacts to either finds the start
    // tick of this run and not of the one before.
    fStartTickCount = TickCount64();
    DoStarted();
    SetState(TState::scsPlaying);
}

void TBaseSourceControl::Pause() {
    TUpdateLocker lock(*this);
    if (fState != TState::scsPlaying && fState != TState::scsFading)
        return;
    fSource->Pause();
    // A pause counts as a stop for derived kinds, and the Play that resumes it as a new start.
    DoStopped();
    SetState(TState::scsPaused);
}

void TBaseSourceControl::Stop() {
    TUpdateLocker lock(*this);
    if (fState == TState::scsStopped)
        return;
    {
        // Held over both calls, so that no other user of the source's lock comes between the stop
        // and the rewind.
        TUpdateLocker sourceLock(*fSource);
        if (fSource->GetIsPlaying())
            fSource->Stop();
        if (fIsCueable)
            fSource->Reset(HookMode());
    }
    // A paused control had its DoStopped in Pause, so it is not called a second time here.
    if (fState == TState::scsPlaying || fState == TState::scsFading)
        DoStopped();
    SetState(TState::scsStopped);
}

void TBaseSourceControl::FadeOut() {
    TUpdateLocker lock(*this);
    StartFade(false);
}

void TBaseSourceControl::EndMon(TTimeValue iDuration) {
    if (!fIsCueable)
        return;
    // A negative iDuration selects the instance's default. With an effective end at 180 and a
    // duration of 10, playback moves to 170; with an end at 5 it is held at 0.
    const TTimeValue before = iDuration >= 0 ? iDuration : fInstance->GetEndMonDuration();
    const TTimeValue position = std::max<TTimeValue>(0, fItem->GetEffectivePlaybackEnd() - before);
    TUpdateLocker lock(*this);
    TUpdateLocker sourceLock(*fSource);
    fSource->SetPosition(position);
    // An ended control is moved off its end first, as a seek does, so that the monitor
    // really sounds instead of reporting playing over silence.
    if (fState == TState::scsEOF)
        SetState(TState::scsPaused);
    // Play takes this control's update lock again, so the lock has to allow nesting. The position
    // is already set, so Play records it as the start position.
    if (!fSource->GetIsPlaying())
        Play();
    // Matters for a source that was already sounding: a control that was fading returns to
    // playing.
    SetState(TState::scsPlaying);
}

int TBaseSourceControl::GetLevelChannelCount() {
    return fSourceLevelInfo ? fSourceLevelInfo->GetLevelChannelCount() : 0;
}

bool TBaseSourceControl::GetLevels(TLevelArray& oLevels) {
    return fSourceLevelInfo ? fSourceLevelInfo->GetLevels(oLevels) : false;
}

void TBaseSourceControl::UpdateSourceSettings() {
    if (!fIsCueable)
        return;
    // What the source is given is read from the item first: the item's lock is not held
    // while the source (whose lock comes before the item's) is called.
    const TTimeValue outro = fItem->GetCuePosition(TCuePositionType::ptOutro);
    const bool fromOutro = fInstance->GetOptions().Contains(TGlobalOption::goOutroEOFWarning) && outro > 0;
    // With fEOFWarning 10, an effective end at 180 puts the warning at 170; if the outro option is
    // on and the outro lies at 165, it moves to 155. A warning longer than the item is held at 0.
    const TTimeValue warning =
        std::max<TTimeValue>(0, (fromOutro ? outro : fItem->GetEffectivePlaybackEnd()) - fEOFWarning);
    fEOFWarningCueDataItem->SetPosition(warning);
    // The points are gathered in a new list, so the warning point never enters the item's own cue
    // data.
    const auto cueData = CreateObject<TCueData>(fInstance);
    if (const ICueDataPtr own = fItem->GetCueData()) {
        TReadLocker itemLock(*own);
        for (int i = 0; i < own->GetCount(); ++i)
            cueData->Add(own->GetItem(i));
    }
    if (fEOFWarning > 0)
        cueData->Add(fEOFWarningCueDataItem);
    const double amplification = fItem->GetAmplification();
    const double tempo = fItem->GetTempo();
    const double pitch = fItem->GetPitch();
    const IEnvelopePtr envelope = fItem->GetVolumeEnvelope();

    fSource->SetCueData(cueData);
    // The source is rewound just when stopped; in other states a changed item must not make
    // playback jump.
    if (fState == TState::scsStopped)
        fSource->Reset(HookMode());
    fSource->SetAmplification(float(amplification));
    if (fSource->IsCueable()) {
        fSource->SetTempo(float(tempo));
        fSource->SetPitch(float(pitch));
        fSource->SetVolumeEnvelope(envelope);
    }
    ArmAutoFade();
}

TTimeValue TBaseSourceControl::FadeLength(bool iAutomatic, TTimeValue iPosition) {
    // The item's own fade length wins, then the control's, then the instance's default; zero or
    // less means not set.
    TTimeValue length = fItem->GetFadeDuration();
    if (length <= 0)
        length = fFadeDuration > 0 ? fFadeDuration : fInstance->GetDefaultFadeDuration();
    if (fIsCueable && !fOptions.Contains(TOption::scoLoop)) {
        // A fade cannot outlast the material: 5 seconds wanted at position 197 of 200 become 3.
        length = std::min(length, fDuration - iPosition);
        if (iAutomatic) {
            const TTimeValue hookOut = fItem->GetCuePosition(TCuePositionType::ptHookOut);
            const TTimeValue cueOut = fItem->GetCuePosition(TCuePositionType::ptCueOut);
            // In hook mode the fade is stretched or shortened to end exactly at the hook-out
            // point. Otherwise, with a 3 second fade starting at 180 and cue-out at 190,
            // goFadeOutToCueOut gives 10 and its absence leaves 3; cue-out at 182 gives 2 either
            // way.
            if (HookMode() && hookOut > iPosition)
                length = hookOut - iPosition;
            else if (cueOut > iPosition) {
                if (fInstance->GetOptions().Contains(TGlobalOption::goFadeOutToCueOut))
                    length = cueOut - iPosition;
                else
                    length = std::min(length, cueOut - iPosition);
            }
        }
    }
    return std::max<TTimeValue>(0, length);
}

void TBaseSourceControl::ArmAutoFade() {
    if (!fIsCueable)
        return;
    const TCuePositionType marker = HookMode() ? TCuePositionType::ptHookFade : TCuePositionType::ptFadeOut;
    const TTimeValue at = fItem->GetCuePosition(marker);
    // FadeLength never goes below 0, so -1 can stand for no automatic fade, when the option is off
    // or the marker is not set.
    fSource->SetAutoFadeOut(marker,
                            fOptions.Contains(TOption::scoAutoFadeOut) && at > 0 ? FadeLength(true, at) : -1);
}

void TBaseSourceControl::StartFade(bool iAutomatic) {
    // A control that is already fading is left alone, so a marker passed during a fade does not
    // start a second one.
    if (fState != TState::scsPlaying)
        return;
    fSource->FadeOut(FadeLength(iAutomatic, fIsCueable ? fSource->GetPosition() : 0));
    SetState(TState::scsFading);
    SendMessage(cSourceControlFade);
}

// The end message goes out first, while the start tick still belongs to this run. With
// scoAutoRewind, Stop then halts and rewinds the source; otherwise iPauseSource tells whether the
// source may still be running and needs halting.
void TBaseSourceControl::ReportEnd(bool iPauseSource) {
    SendMessageWithData(cSourceControlEOF, {GetPlaybackDuration()});
    if (fOptions.Contains(TOption::scoAutoRewind)) {
        Stop();
        return;
    }
    if (iPauseSource)
        fSource->Pause();
    SetState(TState::scsEOF);
}

void TBaseSourceControl::RestartLoop() {
    const TTimeValue loopIn = fItem->GetCuePosition(TCuePositionType::ptLoopIn);
    if (loopIn > 0)
        fSource->SetPosition(loopIn);
    else
        fSource->Reset(HookMode());
    // A fade may have left the source at a lower volume, so the stored one is put back before the
    // next pass.
    fSource->SetVolume(fVolume);
    fSource->Start();
}

// A source with this capability handles its loop itself, and the control then does not restart it.
bool TBaseSourceControl::LoopsByItself() {
    return fSource->GetCapabilities().Contains(TAudioSourceCapability::ascLoop);
}

void TBaseSourceControl::HandleSourceEOF() {
    // The report comes through the queue and may arrive after a pause or stop; it must not end a
    // control that no longer runs.
    if (fState != TState::scsPlaying && fState != TState::scsFading)
        return;
    if (fIsCueable && fOptions.Contains(TOption::scoLoop) && !HookMode() && !LoopsByItself())
        RestartLoop();
    else
        ReportEnd(false);
}

// A fade can finish before the material does, so the source is paused and not left running
// unheard.
void TBaseSourceControl::HandleEndOfFade() {
    if (fState == TState::scsPlaying || fState == TState::scsFading)
        ReportEnd(true);
}

// Hook markers act just in hook mode, and the loop, fade-out and cue-out markers just outside it.
// The fade cases need no check of running because StartFade makes its own.
void TBaseSourceControl::HandleMarker(TCuePositionType iType) {
    const bool running = fState == TState::scsPlaying || fState == TState::scsFading;
    switch (iType) {
    case TCuePositionType::ptHookFade:
        if (fOptions.Contains(TOption::scoAutoFadeOut) && HookMode())
            StartFade(true);
        break;
    case TCuePositionType::ptHookOut:
        if (running && fOptions.Contains(TOption::scoAutoCueOut) && HookMode()) {
            ReportEnd(true);
            fSource->SetVolume(fVolume);
        }
        break;
    case TCuePositionType::ptLoopOut:
        if (fOptions.Contains(TOption::scoLoop) && !HookMode() && !LoopsByItself())
            RestartLoop();
        break;
    case TCuePositionType::ptStartNext:
        SendMessage(cSourceControlStartNext);
        // Stays set until the next Play; TSourceLiquidator reads it to decide whether a fade-out
        // still applies.
        fAfterStartNext = true;
        fChanged |= cdAll;
        break;
    case TCuePositionType::ptFadeOut:
        if (fOptions.Contains(TOption::scoAutoFadeOut) && !HookMode())
            StartFade(true);
        break;
    case TCuePositionType::ptCueOut:
        if (running && fOptions.Contains(TOption::scoAutoCueOut) && !HookMode()) {
            // Comes before the choice below, so a cue-out reached during a fade leaves the stored
            // volume on the source whether it loops or ends.
            fSource->SetVolume(fVolume);
            if (fIsCueable && fOptions.Contains(TOption::scoLoop) && !LoopsByItself())
                RestartLoop();
            else
                ReportEnd(true);
        }
        break;
    default:
        break;
    }
}

void TBaseSourceControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    if (IsDeleting())
        return;
    // A change of the item may move markers or alter the fade, so the settings are passed on as a
    // whole without looking at what changed.
    if (iMessage->GetSender() == fItem->GetObjectID()) {
        UpdateSourceSettings();
        fChanged |= cdAll;
        return;
    }
    if (iMessage->GetSender() != fSource->GetObjectID())
        return;
    const QString& type = iMessage->GetMessageType();
    if (type == cAudioSourceEOF)
        HandleSourceEOF();
    else if (type == cAudioSourceEndOfFade)
        HandleEndOfFade();
    else if (type == cAudioSourceMarker)
        HandleMarker(TCuePositionType(iMessage->GetData(0).toInt()));
    else if (type == cAudioSourceCueDataEOFWarning)
        SendMessage(cSourceControlEOFWarning);
}

// Setting the state it already has leaves fChanged untouched, so callers need not compare first.
void TBaseSourceControl::SetState(TSourceControlState iValue) {
    if (fState == iValue)
        return;
    fState = iValue;
    fChanged |= cdAll;
}
