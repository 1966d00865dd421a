/*
 * Runs one library channel as an audio source and turns the library's callbacks into source
 * events. Callbacks do not touch the source: they use fCallbackInfo and the gain, which are shared
 * by pointer and read atomically, and post messages that DoProcessMessage handles. A subclass
 * opens the channel, AfterConstruction publishes the message handle and prepares the channel, and
 * BeforeDestruction withdraws the handle before the channel is let go. The fade-out state is kept
 * in fEndOfFadeOutSync, which is 0 when no sync waits for a fade's end.
 */
#include "modules/BassAudio/Sources/BassSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/BassLevelMeter.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "modules/BassAudio/Sources/BassEffects.h"

#include <QUrl>

#include <algorithm>

namespace {

// A network address without its user information, for the log.
QString LoggedLocation(const QString& iLocation) {
    if (GetLocationKind(iLocation) != TLocationKind::lkURL)
        return iLocation;
    return QUrl(iLocation).toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

// Delegates so that a single cue data object reaches both the base class and fBassCueData. The
// instance is copied, not moved, because it is used twice in the same call.
TBaseBassSource::TBaseBassSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                 QString iPlaybackDeviceID)
    : TBaseBassSource(iInstance, std::move(iItem), std::move(iPlaybackDeviceID),
                      CreateObject<TBassCueData>(iInstance)) {}

// The base is initialised before the members, so it takes its copy of iCueData before the pointer
// is moved into fBassCueData.
TBaseBassSource::TBaseBassSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                 QString iPlaybackDeviceID, std::shared_ptr<TBassCueData> iCueData)
    : TBaseAudioSource(iInstance, std::move(iItem), std::move(iPlaybackDeviceID), iCueData),
      fManager(GetBassManager(iInstance)), fCallbackInfo(std::make_shared<TBassCallbackInfo>()),
      fAmplificationGain(std::make_shared<std::atomic<float>>(1.0f)), fBassCueData(std::move(iCueData)) {
    fCallbackInfo->Instance = iInstance;
}

void TBaseBassSource::AfterConstruction() {
    TBaseAudioSource::AfterConstruction();
    // Stored before PrepareChannel installs the first syncs, so that their callbacks already have
    // a handle to post to.
    fCallbackInfo->MessageHandle.store(GetMessageHandle(), std::memory_order_release);
    TUpdateLocker lock(*this);
    PrepareChannel();
}

void TBaseBassSource::BeforeDestruction() {
    TBaseAudioSource::BeforeDestruction();
    // Withdrawn first, so that callbacks still running during the teardown find no handle; the cue
    // data then lets go of the channel before it is stopped and released.
    fCallbackInfo->MessageHandle.store(0, std::memory_order_release);
    TUpdateLocker lock(*this);
    fBassCueData->Clear();
    fBassCueData->SetChannel(nullptr);
    if (fChannel && fOutput)
        fOutput->Stop(fChannel);
    fChannel.reset();
}

TSoundChannelPtr TBaseBassSource::GetChannel() {
    return GetLocked(fChannel);
}

void TBaseBassSource::OpenFailed(const QString& iLocation, const ESoundError& iError) {
    fOpenError = BassErrorCode(iError.Code());
    const QString location = LoggedLocation(iLocation);
    QString reason = iError.Message();
    // The library's message may quote the location as it was opened; without this the user
    // information cut from the location would still reach the log.
    reason.replace(iLocation, location);
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                      Translate("Error opening %1: %2").arg(location, reason));
}

void TBaseBassSource::PrepareChannel() {
    // -1 stands in when there is no channel but no opening error was recorded either.
    if (!fChannel)
        throw EBassAudio(BassErrorText(fOpenError != 0 ? fOpenError : -1));
    fChannelInfo = fChannel->Info();
    fAmplificationGain->store(DBToLinear(fAmplification), std::memory_order_relaxed);
    // The effect shares the gain by pointer, so later changes of amplification just store a new
    // value and need no new effect. The value is stored beforehand so that the first samples
    // already get it.
    fAmplificationFX = BassCheck(QStringLiteral("BASS_ChannelSetFX"),
                                 [&] { return fChannel->SetDsp(GainEffect(fAmplificationGain), 0); });
    fStallSync = SetCheckedSync(TSyncType::stStall, 0, StallSyncProc(fCallbackInfo));
    DoCuePositionsChanged();
}

void TBaseBassSource::ChannelPlay() {
    if (fOutput)
        fOutput->Play(fChannel);
}

void TBaseBassSource::ChannelPause() {
    if (fOutput)
        fOutput->Pause(fChannel);
}

void TBaseBassSource::ChannelStop() {
    if (fOutput)
        fOutput->Stop(fChannel);
}

TSyncId TBaseBassSource::SetCheckedSync(TSyncType iType, std::uint32_t iOptions, TSyncProc iProc) {
    try {
        return fChannel->SetSync(iType, 0, iOptions, std::move(iProc));
    } catch (const ESoundError& error) {
        throw EBassAudio(
            QStringLiteral("BASS_ChannelSetSync: error %1").arg(BassErrorText(BassErrorCode(error.Code()))));
    }
}

void TBaseBassSource::TrySetPosition(std::uint64_t iFrame) {
    try {
        fChannel->SetPosition(iFrame);
    } catch (const ESoundError&) {
    }
}

// A negative duration disarms the fade and is stored as -1. The marker is stored before the
// seconds, so a thread that reads the new seconds with acquire also sees its marker. A source
// already playing is past BeginRun, so the sync for the fade's end is set here.
void TBaseBassSource::SetAutoFadeOut(TCuePositionType iMarker, TTimeValue iDuration) {
    TUpdateLocker lock(*this);
    fCallbackInfo->AutoFadeMarker.store(int(iMarker), std::memory_order_release);
    fCallbackInfo->AutoFadeSeconds.store(iDuration < 0 ? -1.0 : double(iDuration), std::memory_order_release);
    if (fIsPlaying && iDuration >= 0 && fEndOfFadeOutSync == 0)
        fEndOfFadeOutSync = SetCheckedSync(TSyncType::stSlide, 0, EndOfFadeSyncProc(fCallbackInfo));
}

// The sync survives a pause, hence the check for 0: resuming must not set a second one.
void TBaseBassSource::BeginRun() {
    fCallbackInfo->Fade.store(TBassCallbackInfo::cNoFade, std::memory_order_release);
    if (fCallbackInfo->AutoFadeSeconds.load(std::memory_order_acquire) >= 0 && fEndOfFadeOutSync == 0)
        fEndOfFadeOutSync = SetCheckedSync(TSyncType::stSlide, 0, EndOfFadeSyncProc(fCallbackInfo));
}

// The volume is set again because an earlier fade may have slid it to 0. BeginRun comes before
// playing, as an armed fade can start as soon as the channel is rendered.
void TBaseBassSource::DoStart() {
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(fVolume));
    BeginRun();
    ChannelPlay();
}

void TBaseBassSource::DoPause() {
    ChannelPause();
}

void TBaseBassSource::DoStop() {
    // Silences a channel that plays on fOutput before its volume is restored below; otherwise the
    // end of a fade-out could jump back to full level.
    ChannelStop();
    // A fade that is cut short neither ends as a fade nor leaves the volume where it was;
    // setting the volume ends the slide.
    if (fEndOfFadeOutSync != 0) {
        fChannel->RemoveSync(fEndOfFadeOutSync);
        fEndOfFadeOutSync = 0;
    }
    fCallbackInfo->Fade.store(TBassCallbackInfo::cNoFade, std::memory_order_release);
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(fVolume));
    TrySetPosition(0);
}

// Replaces a running fade, unless that is the armed fade from the marker, which goes on with its
// own timing.
void TBaseBassSource::DoFadeOut(TTimeValue iDuration) {
    // The armed fade began at its marker's sample: the FadeOut that the marker's message
    // brings keeps it, and its end is told by the sync made when the run began.
    if (fCallbackInfo->Fade.load(std::memory_order_acquire) == TBassCallbackInfo::cFadeAtMarker &&
        fEndOfFadeOutSync != 0)
        return;
    fCallbackInfo->Fade.store(TBassCallbackInfo::cFadeByCall, std::memory_order_release);
    if (fEndOfFadeOutSync != 0)
        fChannel->RemoveSync(fEndOfFadeOutSync);
    // Cleared separately because SetCheckedSync can throw, and the member must not keep the id of
    // a removed sync.
    fEndOfFadeOutSync = 0;
    fEndOfFadeOutSync = SetCheckedSync(TSyncType::stSlide, 0, EndOfFadeSyncProc(fCallbackInfo));
    // A fade of no time still takes a frame: a slide must run for its end to be told.
    const double seconds = std::max(double(qint64(iDuration * 1000)) / 1000.0, 1.0 / fChannelInfo.SampleRate);
    // Started after the sync is in place, so that even a very short slide has its end told. The
    // duration is cut to whole milliseconds, 1.2345 s becoming 1.234 s, and 0 becomes one frame,
    // about 0.000023 s at 44100 Hz.
    fChannel->SlideAttribute(TSoundAttribute::saVolume, 0, seconds);
}

void TBaseBassSource::DoSetVolume(float iValue) {
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(iValue));
}

// Relaxed order is enough, since the gain is a single value on which no other data depends. Audio
// decoded ahead still has the old gain, so the buffer is refreshed.
void TBaseBassSource::DoSetAmplification(float iValue) {
    fAmplificationGain->store(DBToLinear(iValue), std::memory_order_relaxed);
    RefreshChannelBuffer();
}

bool TBaseBassSource::GetLevels(TLevelArray& oLevels) {
    TReadLocker lock(*this);
    return fChannel && GetChannelLevels(fChannel, fMixed ? MixerChannel() : nullptr, oLevels, fVolume);
}

// Brings library events, posted as messages, into the source's own handling; fade and cue messages
// carry the id of the sync that fired.
void TBaseBassSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseAudioSource::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == cBassMarkerSync) {
        QueueMessage(cAudioSourceMarker, {iMessage->GetData(0).toInt()});
    } else if (type == cBassEOF) {
        DoEOF();
    } else if (type == cBassEndOfFade) {
        // The end of a fade that Stop cut short or a later fade replaced is no end of fade.
        const TSyncId sync = iMessage->GetData(0).value<TSyncId>();
        // A message can still be queued when its sync is removed: if Stop took away sync 7, the
        // member is 0 and a late 7 is dropped, as it is when a new fade holds sync 9.
        if (sync == 0 || sync != fEndOfFadeOutSync)
            return;
        // Removed and cleared before DoEndOfFade, so that whatever it triggers, such as a stop or
        // a new fade, finds no old sync.
        fChannel->RemoveSync(fEndOfFadeOutSync);
        fEndOfFadeOutSync = 0;
        DoEndOfFade();
    } else if (type == cBassCueSync) {
        CueItemReached(fBassCueData->FindItem(iMessage->GetData(0).value<TSyncId>()));
    } else if (type == cBassStall) {
        // The library reports both the stall, with 0, and the resumption; just the stall is
        // logged.
        if (iMessage->GetData(0).toLongLong() == 0)
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                Translate("%1: playback stalled, no audio data").arg(fItem->GetSummary()));
    }
}
