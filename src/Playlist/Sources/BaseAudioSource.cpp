/*
 * Runs the playback life of a source: public calls take the lock, check the state and pass the
 * real work to the virtual Do operations. Start opens a play log entry and runs the item's start
 * actions; Pause, Stop, DoEOF and DoEndOfFade each clear fIsPlaying, call the matching Do
 * operation and close the entry through LogStop. Track markers reached meanwhile get entries of
 * their own, one open at a time. Events are collected by QueueMessage and leave in
 * SendChangeNotification, after the change message.
 */
#include "Playlist/Sources/BaseAudioSource.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/TextRoutines.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

namespace {

std::uint64_t Ticks() {
    return std::uint64_t(TickCount64());
}

// Ticks are milliseconds, so a start at 10000 read at 11500 gives 1.5 seconds.
TTimeValue SecondsSince(std::uint64_t iTicks) {
    return TTimeValue(Ticks() - iTicks) / 1000.0;
}

} // namespace

// The instance is passed on as a copy, not moved, because CreateObject reads it in the same
// argument list and the order of evaluation there is not fixed.
TBaseAudioSource::TBaseAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                   QString iPlaybackDeviceID)
    : TBaseAudioSource(iInstance, std::move(iItem), std::move(iPlaybackDeviceID),
                       CreateObject<TCueData>(iInstance)) {}

TBaseAudioSource::TBaseAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                   QString iPlaybackDeviceID, std::shared_ptr<TCueData> iCueData)
    : TUpdateObject(std::move(iInstance)), fItem(std::move(iItem)),
      fPlaybackDeviceID(std::move(iPlaybackDeviceID)), fCueData(std::move(iCueData)) {
    // The fields are tested, not the parameters, which have been moved from and are empty by now.
    Check(fItem != nullptr && fCueData != nullptr, "Assertion failure");
    fCueData->SetSharedLock(fMutex);
}

// Both objects report to the source's own queue, which must exist before BeginObserve is called.
// DoProcessMessage picks out the item's messages by their sender.
void TBaseAudioSource::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    fMessageQueue->BeginObserve(fCueData);
    fMessageQueue->BeginObserve(fItem);
}

void TBaseAudioSource::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

quint8 TBaseAudioSource::GetRegion() {
    return GetLocked(fRegion);
}

void TBaseAudioSource::SetRegion(quint8 iValue) {
    SetLocked(fRegion, iValue);
}

TAudioSourceOptions TBaseAudioSource::GetOptions() {
    return GetLocked(fOptions);
}

// Unlike the float settings, the new value is stored by DoSetOptions itself, so an override has to
// store it or call the base, or the options stay as they were.
void TBaseAudioSource::SetOptions(TAudioSourceOptions iValue) {
    TUpdateLocker lock(*this);
    if (iValue != fOptions)
        DoSetOptions(iValue);
}

float TBaseAudioSource::GetAmplification() {
    return GetLocked(fAmplification);
}

void TBaseAudioSource::SetAmplification(float iValue) {
    ChangeSetting(fAmplification, iValue, &TBaseAudioSource::DoSetAmplification);
}

float TBaseAudioSource::GetVolume() {
    return GetLocked(fVolume);
}

void TBaseAudioSource::SetVolume(float iValue) {
    ChangeSetting(fVolume, iValue, &TBaseAudioSource::DoSetVolume);
}

float TBaseAudioSource::GetTempo() {
    return GetLocked(fTempo);
}

void TBaseAudioSource::SetTempo(float iValue) {
    ChangeSetting(fTempo, iValue, &TBaseAudioSource::DoSetTempo);
}

float TBaseAudioSource::GetPitch() {
    return GetLocked(fPitch);
}

void TBaseAudioSource::SetPitch(float iValue) {
    ChangeSetting(fPitch, iValue, &TBaseAudioSource::DoSetPitch);
}

// The field is stored first, so the Do operation already sees the new value in it. The call
// through the member pointer is still virtual and reaches a subclass's override. An equal value
// applies nothing: the settings begin at 0, so SetVolume(0) on a new source never reaches
// DoSetVolume.
void TBaseAudioSource::ChangeSetting(float& ioField, float iValue, void (TBaseAudioSource::*iApply)(float)) {
    TUpdateLocker lock(*this);
    if (iValue == ioField)
        return;
    ioField = iValue;
    (this->*iApply)(iValue);
}

bool TBaseAudioSource::GetIsPlaying() {
    return GetLocked(fIsPlaying);
}

// Both sides must agree: the source's options have to ask for logging and the item must not forbid
// it. No lock is taken here, so the caller has to hold one.
bool TBaseAudioSource::Logs() {
    return fOptions.Contains(TAudioSourceOption::asoLogging) &&
           !fItem->GetOptions().Contains(TPlaylistItemOption::pioNoLogging);
}

// Does nothing on a source already playing. fIsPlaying is set only after DoStart returns, so a
// start that raises leaves the source stopped and opens no log entry.
void TBaseAudioSource::Start() {
    TUpdateLocker lock(*this);
    if (fIsPlaying)
        return;
    // Each start gets a fresh ID, which LogStop passes again so that the stop belongs to this
    // start.
    fPlaybackUniqueID = NewGUIDString();
    const bool reports = ReportsOwnPlayback();
    // The item is told before the audio starts, and on the source's logging option alone: an item
    // with pioNoLogging is still notified, though Logs() keeps it out of the play log.
    if (reports && fOptions.Contains(TAudioSourceOption::asoLogging))
        if (const auto notify = std::dynamic_pointer_cast<INotifyItemStarted>(fItem))
            notify->ItemStarted(std::dynamic_pointer_cast<IAudioSource>(shared_from_this()));
    DoStart();
    fIsPlaying = true;
    // Taken after DoStart, so the time spent starting does not count towards the logged length.
    fStartTime = Ticks();
    if (reports && Logs())
        fInstance->GetLogger()->StartLog(fItem, fPlaybackDeviceID, fRegion, fPlaybackUniqueID);
    if (reports && fOptions.Contains(TAudioSourceOption::asoWorkActionLists))
        if (const IActionListPtr actions = fItem->GetStartActions())
            actions->ExecuteAsync(0, 0);
}

// A pause closes the play log entry just as a stop does, and runs the item's stop actions. Playing
// on goes through Start, which opens a second entry with a new ID and a start time of its own.
void TBaseAudioSource::Pause() {
    TUpdateLocker lock(*this);
    if (!fIsPlaying)
        return;
    fIsPlaying = false;
    DoPause();
    LogStop();
}

void TBaseAudioSource::Stop() {
    TUpdateLocker lock(*this);
    if (!fIsPlaying)
        return;
    // Cleared before DoStop, so a DoEOF or DoEndOfFade reached from inside it only queues its
    // message and does not stop and log a second time.
    fIsPlaying = false;
    DoStop();
    LogStop();
}

void TBaseAudioSource::LogStop() {
    // Comes before the ReportsOwnPlayback test because marker entries are opened whatever that
    // answers, and an open one must end with the playback.
    StopTrackMarkerLog();
    if (!ReportsOwnPlayback())
        return;
    if (Logs())
        fInstance->GetLogger()->StopLog(fItem, fPlaybackDeviceID, fRegion, fPlaybackUniqueID,
                                        SecondsSince(fStartTime));
    if (fOptions.Contains(TAudioSourceOption::asoWorkActionLists))
        if (const IActionListPtr actions = fItem->GetStopActions())
            actions->ExecuteAsync(0, 0);
}

// An item held here means that its StartLog was made, so the stop is logged without asking Logs()
// again. With no marker open it does nothing, which lets LogStop and CueItemReached call it
// freely.
void TBaseAudioSource::StopTrackMarkerLog() {
    if (!fCurrentTrackMarkerItem)
        return;
    const IFilePlaylistItemPtr item = std::move(fCurrentTrackMarkerItem);
    fCurrentTrackMarkerItem = nullptr;
    fInstance->GetLogger()->StopLog(item, fPlaybackDeviceID, fRegion, fCurrentTrackMarkerItemPlaybackUniqueID,
                                    SecondsSince(fCurrentTrackMarkerItemStartTS));
}

// A stopped source ignores the fade, so no end-of-fade message follows.
void TBaseAudioSource::FadeOut(TTimeValue iDuration) {
    TUpdateLocker lock(*this);
    if (fIsPlaying)
        DoFadeOut(iDuration);
}

void TBaseAudioSource::Reset(bool iHookMode) {
    TUpdateLocker lock(*this);
    DoReset(iHookMode);
}

// An item that is not cueable is left alone. For a cueable one the subclass must override
// DoSetPosition, since the base version raises.
void TBaseAudioSource::DoReset(bool iHookMode) {
    if (fItem->IsCueable())
        DoSetPosition(
            fItem->GetCuePosition(iHookMode ? TCuePositionType::ptHookIn : TCuePositionType::ptCueIn));
}

bool TBaseAudioSource::CanChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) {
    return false;
}

// Goes with CanChangeDevice, which answers false here; a subclass that can change its device
// overrides both.
void TBaseAudioSource::ChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) {
    throw Exception(QStringLiteral("ChangeDevice: not supported"));
}

// The values are synchronised into the existing object, which is never replaced, so its shared
// lock and the observation begun in AfterConstruction stay in force.
void TBaseAudioSource::SetCueData(const ICueDataPtr& iValue) {
    TUpdateLocker lock(*this);
    fCueData->Sync(iValue, true);
}

TTimeValue TBaseAudioSource::GetDuration() {
    TReadLocker lock(*this);
    return DoGetDuration();
}

TTimeValue TBaseAudioSource::GetPosition() {
    TReadLocker lock(*this);
    return DoGetPosition();
}

void TBaseAudioSource::SetPosition(TTimeValue iValue) {
    TUpdateLocker lock(*this);
    DoSetPosition(iValue);
}

void TBaseAudioSource::SetVolumeEnvelope(const IEnvelopePtr& iValue) {
    TUpdateLocker lock(*this);
    DoSetVolumeEnvelope(iValue);
}

QString TBaseAudioSource::GetDynamicTitle() {
    TReadLocker lock(*this);
    return DoGetDynamicTitle();
}

// This and the two position operations raise by default, in line with GetCapabilities, which
// reports nothing and so makes IsCueable false. A subclass that reports ascCueable has to supply
// all three.
TTimeValue TBaseAudioSource::DoGetDuration() {
    throw Exception(QStringLiteral("Source is not cueable"));
}

TTimeValue TBaseAudioSource::DoGetPosition() {
    throw Exception(QStringLiteral("Source is not cueable"));
}

void TBaseAudioSource::DoSetPosition(TTimeValue) {
    throw Exception(QStringLiteral("Source is not cueable"));
}

QString TBaseAudioSource::DoGetDynamicTitle() {
    throw Exception(QStringLiteral("Source does not support dynamic titles."));
}

// The source is stopped and its log entry closed before the message is queued, so observers that
// hear of the end find it no longer playing.
void TBaseAudioSource::DoEOF() {
    if (fIsPlaying) {
        fIsPlaying = false;
        DoStop();
        LogStop();
    }
    QueueMessage(cAudioSourceEOF);
}

void TBaseAudioSource::DoEndOfFade() {
    if (fIsPlaying) {
        fIsPlaying = false;
        DoStop();
        LogStop();
    }
    QueueMessage(cAudioSourceEndOfFade);
}

// The EOF warning is handled before Logs() is asked, so it goes out even when logging is off.
void TBaseAudioSource::CueItemReached(const ICueDataItemPtr& iCueItem) {
    if (IsDeleting() || !iCueItem)
        return;
    if (std::dynamic_pointer_cast<IEOFWarningCueDataItem>(iCueItem)) {
        QueueMessage(cAudioSourceCueDataEOFWarning);
        return;
    }
    const auto marker = std::dynamic_pointer_cast<ITrackCueDataItem>(iCueItem);
    if (!marker || !Logs())
        return;
    // A new marker ends the one before it: with markers reached at ticks 10000 and 190000, the
    // first is logged with 180 seconds. The last one is closed by LogStop.
    StopTrackMarkerLog();
    fCurrentTrackMarkerItem = CreateTrackMarkerItem(marker);
    fCurrentTrackMarkerItemStartTS = Ticks();
    fCurrentTrackMarkerItemPlaybackUniqueID = NewGUIDString();
    fInstance->GetLogger()->StartLog(fCurrentTrackMarkerItem, fPlaybackDeviceID, fRegion,
                                     fCurrentTrackMarkerItemPlaybackUniqueID);
}

// Type and options come from the source's item, not the marker, so the entry is classed like the
// item that is playing.
IFilePlaylistItemPtr TBaseAudioSource::CreateTrackMarkerItem(const ITrackCueDataItemPtr& iMarker) {
    // A file item made without import tasks: the file name, then what the marker and the
    // source's own item tell.
    IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, iMarker->GetFilename(), {});
    TUpdateLocker lock(*item);
    item->SetFilename(iMarker->GetFilename());
    item->SetTitle(iMarker->GetTitle());
    item->SetArtist(iMarker->GetArtist());
    item->SetDatabaseID(iMarker->GetDatabaseID());
    item->SetItemType(fItem->GetItemType());
    item->SetOptions(fItem->GetOptions());
    return item;
}

void TBaseAudioSource::QueueMessage(const QString& iMessageType, const TVariantArray& iData) {
    TUpdateLocker lock(*this);
    fPendingMessages.push_back(TBaseMessage::Create(fObjectID, iMessageType, iData));
}

void TBaseAudioSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    if (iMessage->GetSender() == fItem->GetObjectID())
        DoCuePositionsChanged();
}

void TBaseAudioSource::SendChangeNotification() {
    TUpdateObject::SendChangeNotification();
    // Taken first: an observer's direct handler may queue again.
    std::vector<IBaseMessagePtr> pending;
    // Swapping empties the queue before the loop, so a message queued by an observer cannot
    // disturb the iteration and waits for the next notification.
    pending.swap(fPendingMessages);
    for (const IBaseMessagePtr& message : pending)
        SendMessageToObservers(message);
}
