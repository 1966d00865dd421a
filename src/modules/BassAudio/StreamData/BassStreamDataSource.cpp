/*
 * Plays arriving audio through a channel that PrepareChannel starts at volume 0 and that runs on
 * from there. Starting the source raises the volume, pausing or stopping it lowers the volume to 0
 * again, and fIsActive remembers which of the two holds. Time-outs and titles reach
 * DoProcessMessage through the message queue, because PrepareChannel makes that queue an observer
 * of the stream data.
 */
#include "modules/BassAudio/StreamData/BassStreamDataSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "modules/BassAudio/Sources/BassEffects.h"

namespace {

const QString cLogCurrentTitle = QStringLiteral("TBaseBassStreamDataSource.LogCurrentTitle");

} // namespace

TBaseBassStreamDataSource::TBaseBassStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                                     QString iPlaybackDeviceID,
                                                     IBassStreamDataPtr iStreamData, TTimeValue iDelay)
    : TBaseBassSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID)),
      fStreamData(std::move(iStreamData)), fDelay(iDelay) {
    Check(fStreamData != nullptr, "Assertion failure");
}

TAudioSourceCapabilities TBaseBassStreamDataSource::GetCapabilities() {
    return fStreamData->HasDynamicTitle() ? TAudioSourceCapabilities{TAudioSourceCapability::ascDynamicTitle}
                                          : TAudioSourceCapabilities{};
}

QString TBaseBassStreamDataSource::DoGetDynamicTitle() {
    return fStreamData->GetDynamicTitle();
}

// The volume goes to 0 before ChannelPlay, otherwise the stream would be heard before DoStart. A
// delay of 0 or less installs no effect; a delay of 2 seconds at 48000 Hz asks for 96000 frames.
void TBaseBassStreamDataSource::PrepareChannel() {
    TBaseBassSource::PrepareChannel();
    fMessageQueue->BeginObserve(fStreamData);
    fEOFSync = SetCheckedSync(TSyncType::stEnd, 0, EOFSyncProc(fCallbackInfo));
    fChannel->SetAttribute(TSoundAttribute::saVolume, 0);
    ChannelPlay();
    if (fDelay > 0) {
        const std::uint64_t frames = fChannel->SecondsToFrames(fDelay);
        BassCheck(QStringLiteral("BASS_ChannelSetFX"),
                  [&] { return fChannel->SetDsp(DelayEffect(fChannelInfo.Channels, frames), 0); });
    }
}

// A time-out may have been reported while the source was muted, and it is not reported again until
// a full read or a reset. ResetTimeout therefore comes first, so that a stream still silent after
// the start can end the source.
void TBaseBassStreamDataSource::DoStart() {
    if (fIsActive)
        return;
    fStreamData->ResetTimeout();
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(fVolume));
    DoPlugIn();
    fIsActive = true;
    // The stream is read ahead of its start: a title that came before the start goes to the
    // play log once the start has, not never.
    fLoggedTitle.clear();
    // Posted rather than logged here: LogTitle drops a title unless fIsPlaying is set, and this
    // method does not set it.
    fInstance->GetMessageDispatcher().PostMessage(fMessageQueue->GetHandle(),
                                                  TBaseMessage::Create(GetObjectID(), cLogCurrentTitle));
}

// The test of fIsActive pairs each DoUnplug with one DoPlugIn, so a stop that follows a pause does
// not unplug twice.
void TBaseBassStreamDataSource::Mute() {
    if (!fIsActive)
        return;
    fChannel->SetAttribute(TSoundAttribute::saVolume, 0);
    DoUnplug();
    fIsActive = false;
}

void TBaseBassStreamDataSource::DoPause() {
    Mute();
}

void TBaseBassStreamDataSource::DoStop() {
    Mute();
}

void TBaseBassStreamDataSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseBassSource::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (iMessage->GetSender() == GetObjectID()) {
        if (type == cLogCurrentTitle)
            LogTitle(fStreamData->GetDynamicTitle());
        return;
    }
    if (iMessage->GetSender() != fStreamData->GetObjectID())
        return;
    if (type == cStreamDataTimeout)
        DoEOF();
    else if (type == cStreamDataSongTitle)
        LogTitle(iMessage->GetData(0).toString());
}

// Only the title logged last is compared: A, A, B, A gives the entries A, B, A. This also absorbs
// a title that arrives both from the stream data and from the message DoStart posts.
void TBaseBassStreamDataSource::LogTitle(const QString& iTitle) {
    TUpdateLocker lock(*this);
    if (!fIsPlaying || !Logs() || iTitle.isEmpty() || iTitle == fLoggedTitle)
        return;
    fLoggedTitle = iTitle;
    fInstance->GetLogger()->CurrentTitleLog(fItem, fPlaybackDeviceID, fRegion, fPlaybackUniqueID, iTitle);
}

// The lock is released at the end of the inner block, before the base class tears down. Mute does
// nothing if fIsActive is already false.
void TBaseBassStreamDataSource::BeforeDestruction() {
    {
        TUpdateLocker lock(*this);
        if (fIsActive)
            Stop();
        Mute();
    }
    TBaseBassSource::BeforeDestruction();
}
