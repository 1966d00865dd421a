/*
 * Runs one player: it loads an item into an on-air source control, starts, pauses, fades and stops
 * it, and can play the same item on a second, PFL control. Commands are first resolved against the
 * current state and handed to the owner's handler; the Do... methods carry out the work and move
 * fState. Source controls and build threads answer through the message queue, where
 * DoProcessMessage turns their reports into state changes. Changes gather in fChanged during an
 * update and go out together afterwards. The lock may be shared with a playlist, so positions and
 * levels are read from the control outside it.
 */
#include "Playout/Players/PlayerControl.h"

#include "Playout/Cartwall/VolumeCommand.h"
#include "Playout/SourceControls/OnAirSourceControl.h"
#include "Playout/SourceControls/PFLSourceControl.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/Translation.h"

#include <pthread.h>

#include <algorithm>
#include <optional>

namespace {

using TState = TPlayerState;
using TCommand = TPlayerCommand;
using TOption = TPlayerControlOption;

// Posted by a build thread to its player's own queue, with the build's serial number.
const QString cBuildReady = QStringLiteral("PLAYERCONTROL_BUILDREADY");
const QString cLevelInfoChange = QStringLiteral("LEVELINFO_CHANGE");

TPlayerControlOptions DefaultOptions() {
    return {TOption::poAutoLoad,       TOption::poAutoUnloadSTOP,   TOption::poAutoUnloadEOF,
            TOption::poAutoStopOnEOF,  TOption::poAutoReleasePause, TOption::poUseInAutomation,
            TOption::poHistoryOnClose, TOption::poLogging,          TOption::poIndependentPFLEndMon};
}

// An on-air source control for the item on the devices; raises when there is no device or
// the source cannot be built.
ISourceControlPtr CreateOnAirSourceControl(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem,
                                           const IPlaybackDevicePtr& iDevice,
                                           const IPlaybackDeviceListPtr& iRegionDevices) {
    if (!iDevice)
        throw EMessage(Translate("No playback device"));
    return CreateObject<TOnAirSourceControl>(iInstance, iItem, iDevice, iRegionDevices);
}

void SetOption(TSourceControlOptions& ioOptions, TSourceControlOption iOption, bool iOn) {
    if (iOn)
        ioOptions.Include(iOption);
    else
        ioOptions.Exclude(iOption);
}

// The lockers of the devices that a list holds, one per device.
std::vector<IInterfacePtr> LockersOf(const IPlaybackDeviceListPtr& iDevices) {
    // An absent list yields no lockers. Entries that are not playback devices are skipped, so the
    // result can be shorter than the list, and the read lock keeps count and entries consistent
    // during the loop.
    std::vector<IInterfacePtr> lockers;
    if (!iDevices)
        return lockers;
    TUpdateObject::TReadLocker lock(*iDevices);
    for (int i = 0; i < iDevices->GetCount(); ++i)
        if (const auto device = std::dynamic_pointer_cast<IPlaybackDevice>(iDevices->GetItem(i)))
            lockers.push_back(device->GetLocker());
    return lockers;
}

bool SameDevices(const IPlaybackDevicePtr& iOldDevice, const IPlaybackDeviceListPtr& iOldRegions,
                 const IPlaybackDevicePtr& iNewDevice, const IPlaybackDeviceListPtr& iNewRegions) {
    // The main device is compared by identity, the region lists by content. If one list is
    // missing, they are the same only when both are: no list and an empty list count as a change.
    if (iOldDevice != iNewDevice)
        return false;
    if (!iOldRegions || !iNewRegions)
        return iOldRegions == iNewRegions;
    return iOldRegions->Equals(IAudioDeviceListPtr(iNewRegions));
}

// Moves a source control's source to the devices when they changed and it can move; one that
// cannot keeps playing where it is.
void MoveSourceControl(const ISourceControlPtr& iControl, const IPlaybackDevicePtr& iDevice,
                       const IPlaybackDeviceListPtr& iRegionDevices) {
    // Without a new device the source stays where it is, as does one that refuses the change.
    if (!iControl || !iDevice)
        return;
    const IAudioSourcePtr source = iControl->GetSource();
    if (source && source->CanChangeDevice(iDevice, iRegionDevices))
        source->ChangeDevice(iDevice, iRegionDevices);
}

} // namespace

TPlayerControl::TPlayerControl(IInstanceDataPtr iInstance, int iIndex, IMutexPtr iSharedLock)
    : TUpdateObject(std::move(iInstance), std::move(iSharedLock)), fIndex(iIndex),
      fOptions(DefaultOptions()) {}

TPlayerControl::~TPlayerControl() = default;

// Devices are registered here and not in the constructor, because a virtual call made there would
// not reach the derived class.
void TPlayerControl::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    RegisterDevices();
    // Observing starts before the devices are first read, so a change of the configuration in
    // between still arrives as a message and leads to another UpdateDevices.
    fMessageQueue->BeginObserve(fInstance->GetRemoteController());
    fMessageQueue->BeginObserve(fInstance->GetDeviceConfig());
    TUpdateLocker lock(*this);
    UpdateDevices();
}

void TPlayerControl::BeforeDestruction() {
    MarkDeleting();
    // Waits for builds that are still running too, and does so before this method takes the lock,
    // since that lock may be the whole playlist's.
    JoinBuildThreads(true);
    if (fMessageQueue) {
        fMessageQueue->EndObserve(fInstance->GetRemoteController());
        fMessageQueue->EndObserve(fInstance->GetDeviceConfig());
    }
    {
        TUpdateLocker lock(*this);
        DoClose();
    }
    fInstance->GetDeviceConfig()->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, DoGetDeviceConfigID());
    TUpdateObject::BeforeDestruction();
}

void TPlayerControl::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

// ---- queries ------------------------------------------------------------------------------

void TPlayerControl::SetPFL(bool iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fPFL)
        return;
    // Takes the way of a command, so the owner's handler decides. Without a handler nothing
    // happens, and fPFL may be unchanged on return.
    ExecutePlayerCommand(iValue ? TCommand::pcPFLOn : TCommand::pcPFLOff);
}

TTimeValue TPlayerControl::GetPosition() {
    // The control is asked outside the player's lock: a view never waits here for whoever
    // holds the playlist.
    const ISourceControlPtr control = GetOnAirSourceControl();
    return control ? control->GetPosition() : 0;
}

bool TPlayerControl::GetHookMode() {
    TReadLocker lock(*this);
    // A loaded player shows the option, which the next start will use. In other states the value
    // that DoStart captured counts: switching the option off during playback doesn't change the
    // answer for the running item.
    return fState == TState::psLoaded ? fOptions.Contains(TOption::poHookMode) : fHookMode;
}

QString TPlayerControl::GetDeviceConfigID() {
    TReadLocker lock(*this);
    return DoGetDeviceConfigID();
}

IAudioSourcePtr TPlayerControl::GetSource() {
    const ISourceControlPtr control = GetOnAirSourceControl();
    return control ? control->GetSource() : nullptr;
}

// Creates the control on first use and keeps it for later calls. It never returns null: a missing
// item, a missing device or a failed build raises an error, which lets GetPFLSource use the result
// unchecked.
ISourceControlPtr TPlayerControl::GetPFLSourceControl() {
    TUpdateLocker lock(*this);
    if (fPFLSourceControl)
        return fPFLSourceControl;
    try {
        if (!fItem)
            throw EMessage(Translate("No item"));
        // With poPFLOutputPlayback the on-air output serves for listening, but only while the
        // player itself isn't sounding on it. In psPlaying or psFading the choice falls back to
        // the PFL device.
        const bool onAir = fOptions.Contains(TOption::poPFLOutputPlayback) &&
                           (fState == TState::psLoaded || fState == TState::psEOF ||
                            fState == TState::psPaused || fState == TState::psStopped);
        const IPlaybackDevicePtr device = onAir ? fOnAirDevice : fPFLDevice;
        if (!device)
            throw EMessage(Translate("No playback device"));
        fPFLSourceControl = CreateObject<TPFLSourceControl>(fInstance, fItem, device,
                                                            onAir ? fOnAirRegionDevices : fPFLRegionDevices);
        fMessageQueue->BeginObserve(fPFLSourceControl);
    } catch (const std::exception& e) {
        // Reached with a control when observing it failed. It is dropped again, so that the next
        // call doesn't find a control whose messages never arrive.
        if (fPFLSourceControl)
            fMessageQueue->EndObserve(fPFLSourceControl);
        fPFLSourceControl.reset();
        throw EMessage(Translate("Error opening PFL source: %1").arg(ExceptionMessage(e)));
    }
    fChanged |= cdPCSourceControls;
    return fPFLSourceControl;
}

// Not a plain query: it creates the PFL control when there is none, and raises if that fails.
IAudioSourcePtr TPlayerControl::GetPFLSource() {
    return GetPFLSourceControl()->GetSource();
}

void TPlayerControl::SetOptions(TPlayerControlOptions iValue) {
    SetLockedWithDetails(fOptions, iValue, cdPCSettings);
}

// Tells whether this player still holds the air, as opposed to merely sounding. Once the
// start-next point is passed the answer is false, although the item may go on playing.
bool TPlayerControl::IsActive() {
    TReadLocker lock(*this);
    if (!fOnAirSourceControl)
        return false;
    if (fState == TState::psPlaying)
        return !fOnAirSourceControl->IsAfterStartNext();
    // A fade by the operator gives up the air at once. A fade that belongs to the item keeps it
    // until the start-next point, provided the item has one above 0.
    if (fState != TState::psFading || fWasManualFade || !fItem || !fItem->IsCueable())
        return false;
    return fItem->GetCuePosition(TCuePositionType::ptStartNext) > 0 &&
           !fOnAirSourceControl->IsAfterStartNext();
}

bool TPlayerControl::IsAfterStartNext() {
    const ISourceControlPtr control = GetOnAirSourceControl();
    return control && control->IsAfterStartNext();
}

bool TPlayerControl::IsAfterEOFWarning() {
    ISourceControlPtr control;
    IPlaylistItemPtr item;
    TTimeValue warning = 0;
    {
        // Only the pointers and the warning time are copied under the lock; the control is asked
        // after its release. A running on-air control takes precedence over PFL.
        TReadLocker lock(*this);
        if (fState == TState::psPlaying || fState == TState::psFading)
            control = fOnAirSourceControl;
        else if (fPFL)
            control = fPFLSourceControl;
        item = fItem;
        warning = fEOFWarning;
    }
    if (!control || !item || !item->IsCueable())
        return false;
    // With a display end of 180 and a warning of 10 this turns true just above 170. With a warning
    // of 0 it does so only past the display end.
    return control->GetPosition() > item->GetEffectiveDisplayEnd() - warning;
}

// The control whose levels the player shows. Its levels are read outside the player's lock,
// which is its playlist's: a meter never waits for whoever changes the playlist.
ILevelInfoPtr TPlayerControl::LevelSource() {
    TReadLocker lock(*this);
    // While PFL is on, the PFL control supplies the levels even if the on-air control is playing.
    // Without a control the result is null, which the callers turn into 0 channels and no levels.
    return std::dynamic_pointer_cast<ILevelInfo>(fPFL ? fPFLSourceControl : fOnAirSourceControl);
}

int TPlayerControl::GetLevelChannelCount() {
    const ILevelInfoPtr levels = LevelSource();
    return levels ? levels->GetLevelChannelCount() : 0;
}

bool TPlayerControl::GetLevels(TLevelArray& oLevels) {
    const ILevelInfoPtr levels = LevelSource();
    return levels ? levels->GetLevels(oLevels) : false;
}

// ---- the owner's handlers -----------------------------------------------------------------

void TPlayerControl::SetOnPlayerCommand(TPlayerCommandEvent iValue) {
    TUpdateLocker lock(*this);
    fOnPlayerCommand = std::move(iValue);
}

void TPlayerControl::SetOnCanOpen(TPlayerCanOpenEvent iValue) {
    TUpdateLocker lock(*this);
    fOnCanOpen = std::move(iValue);
}

void TPlayerControl::SetOnOpen(TPlayerOpenEvent iValue) {
    TUpdateLocker lock(*this);
    fOnOpen = std::move(iValue);
}

// Passes the wish to the owner and loads nothing itself; DoOpen is the operation that loads.
// Without a handler the call has no effect.
void TPlayerControl::Open(const IPlaylistItemPtr& iItem, const ISourceControlPtr& iSourceControl) {
    TUpdateLocker lock(*this);
    // A copy: the handler may replace the handlers.
    if (const TPlayerOpenEvent handler = fOnOpen)
        handler(*this, iItem, iSourceControl);
}

// Without a handler ioAccept keeps the value the caller put in, so the caller must set it
// beforehand.
void TPlayerControl::CanOpen(const IPlaylistItemPtr& iItem, bool& ioAccept) {
    TUpdateLocker lock(*this);
    if (const TPlayerCanOpenEvent handler = fOnCanOpen)
        handler(*this, iItem, ioAccept);
}

// Replaces toggles by the plain command that fits the current state, then lets the owner act. The
// lock is held across both steps, so the state can't change between the choice and the handler's
// call.
void TPlayerControl::ExecutePlayerCommand(TPlayerCommand iCommand) {
    TUpdateLocker lock(*this);
    // Copied, because the handler may replace fOnPlayerCommand while it runs.
    const TPlayerCommandEvent handler = fOnPlayerCommand;
    if (!handler)
        return;
    const auto in = [this](std::initializer_list<TState> iStates) {
        return std::find(iStates.begin(), iStates.end(), fState) != iStates.end();
    };
    TCommand command = iCommand;
    switch (iCommand) {
    case TCommand::pcStartPause:
        command = in({TState::psPlaying, TState::psEOF}) ? TCommand::pcPause : TCommand::pcStart;
        break;
    case TCommand::pcPauseStop:
        command = fState == TState::psPlaying ? TCommand::pcPause : TCommand::pcStop;
        break;
    case TCommand::pcStartPauseStop:
        // A paused player starts again here, whereas pcStartStop and pcStartFadeOut below count a
        // paused one as running and end it.
        if (in({TState::psEmpty, TState::psLoaded, TState::psPaused}))
            command = TCommand::pcStart;
        else
            command = fState == TState::psPlaying ? TCommand::pcPause : TCommand::pcStop;
        break;
    case TCommand::pcStartStop:
        command = in({TState::psPlaying, TState::psEOF, TState::psError, TState::psPaused})
                      ? TCommand::pcStop
                      : TCommand::pcStart;
        break;
    case TCommand::pcStartFadeOut:
        command = in({TState::psPlaying, TState::psEOF, TState::psError, TState::psPaused})
                      ? TCommand::pcFadeOut
                      : TCommand::pcStart;
        break;
    case TCommand::pcPFLOnOff:
        command = fPFL ? TCommand::pcPFLOff : TCommand::pcPFLOn;
        break;
    default:
        break;
    }
    handler(*this, command);
}

// ---- elementary operations ----------------------------------------------------------------

void TPlayerControl::DoOpen(const IPlaylistItemPtr& iItem, bool iAsync,
                            const ISourceControlPtr& iPrebufferSourceControl) {
    TUpdateLocker lock(*this);
    // Refuses silently, so a caller learns of it from the state alone. A loaded player has to be
    // closed first, but one in psError can be opened again directly.
    if (fPFL || (fState != TState::psEmpty && fState != TState::psError) || !iItem)
        return;
    JoinBuildThreads(false);
    // Set before any source exists: the item is already visible during loading, and it stays in
    // the player when the load fails.
    fItem = iItem;
    fChanged |= cdPCState;
    // A prebuffered control saves the build if its source can move to this player's device. If it
    // can't, or if the attempt raises, a new control is built below.
    if (iPrebufferSourceControl && fOnAirDevice) {
        try {
            const IAudioSourcePtr source = iPrebufferSourceControl->GetSource();
            if (source && source->CanChangeDevice(fOnAirDevice, fOnAirRegionDevices)) {
                source->ChangeDevice(fOnAirDevice, fOnAirRegionDevices);
                iPrebufferSourceControl->Stop();
                DoInheritSourceControl(iPrebufferSourceControl);
                return;
            }
        } catch (const std::exception&) {
            // Loaded as without a prebuffered control.
        }
    }
    try {
        if (iAsync) {
            // The thread works on this record alone and never on the player, so it needs no player
            // lock and a close doesn't have to wait for it.
            auto build = std::make_shared<TBuild>();
            // Tells this build's message from those of earlier ones. If build 4 was abandoned and
            // build 5 is awaited, the message with 4 is ignored.
            build->Serial = ++fBuildSerial;
            build->Item = iItem;
            build->Device = fOnAirDevice;
            build->RegionDevices = fOnAirRegionDevices;
            fBuild = build;
            // Must precede the thread's start: HandleBuildReady drops a result that arrives in any
            // state but psLoading.
            SetState(TState::psLoading);
            std::thread thread(&TPlayerControl::BuildThreadProc, fInstance, GetMessageHandle(), build);
            fBuildThreads.push_back({build, std::move(thread)});
        } else {
            DoInheritSourceControl(
                CreateOnAirSourceControl(fInstance, iItem, fOnAirDevice, fOnAirRegionDevices));
        }
    } catch (const std::exception& e) {
        // Also reached when the thread can't be started. Without this step the player would stay
        // in psLoading, waiting for a message that nobody sends.
        fBuild.reset();
        fErrorMessage = ExceptionMessage(e);
        SetState(TState::psError);
    }
}

void TPlayerControl::BuildThreadProc(IInstanceDataPtr iInstance, TMessageHandle iCallback,
                                     const std::shared_ptr<TBuild>& iBuild) {
    pthread_setname_np(pthread_self(), "PlayerBuild");
    try {
        iBuild->SourceControl =
            CreateOnAirSourceControl(iInstance, iBuild->Item, iBuild->Device, iBuild->RegionDevices);
        iBuild->Success = true;
        iBuild->Error.clear();
    } catch (const std::exception& e) {
        iBuild->Success = false;
        iBuild->Error = ExceptionMessage(e);
    } catch (...) {
        // An exception leaving a thread's function would terminate the process, hence the handler
        // for types not derived from std::exception as well.
        iBuild->Success = false;
        iBuild->Error = Translate("Unknown error");
    }
    // The inputs are released before the message goes out, so the thread's record no longer holds
    // the item or the devices when the player acts on the result.
    iBuild->Item.reset();
    iBuild->Device.reset();
    iBuild->RegionDevices.reset();
    try {
        iInstance->GetMessageDispatcher().PostMessage(
            iCallback, TBaseMessage::Create(0, cBuildReady, {QVariant::fromValue(iBuild->Serial)}));
    } catch (...) {
        // The dispatcher is shutting down: the player that waited is going too.
    }
    // Last: the player joins only threads that have nothing left to do but return.
    iBuild->Done.store(true, std::memory_order_release);
}

void TPlayerControl::HandleBuildReady(quint64 iSerial) {
    // The message is posted before Done is set, so the thread that sent it may not be ready to be
    // joined yet. In that case it stays in the list until a later open, close or build message
    // collects it.
    JoinBuildThreads(false);
    // The message of a build left behind by a close finds another build, or none, waited for.
    if (fState != TState::psLoading || !fBuild || fBuild->Serial != iSerial)
        return;
    const std::shared_ptr<TBuild> build = std::move(fBuild);
    fBuild.reset();
    if (build->Success) {
        try {
            DoInheritSourceControl(build->SourceControl);
        } catch (const std::exception& e) {
            fErrorMessage = ExceptionMessage(e);
            SetState(TState::psError);
        }
    } else {
        fErrorMessage = build->Error;
        SetState(TState::psError);
    }
    // The entry in fBuildThreads may still refer to this record. Without the reset it would keep
    // the source control alive after the player has let go of it.
    build->SourceControl.reset();
}

// With iAll it blocks until every build has ended. Otherwise it takes only threads that have set
// Done, whose join returns practically at once, and can therefore be called under the lock.
void TPlayerControl::JoinBuildThreads(bool iAll) {
    for (auto it = fBuildThreads.begin(); it != fBuildThreads.end();) {
        if (iAll || it->Build->Done.load(std::memory_order_acquire)) {
            if (it->Thread.joinable())
                it->Thread.join();
            it = fBuildThreads.erase(it);
        } else {
            ++it;
        }
    }
}

void TPlayerControl::DoInheritSourceControl(const ISourceControlPtr& iSourceControl) {
    TUpdateLocker lock(*this);
    if (!iSourceControl)
        return;
    // Messages are observed per control, so the old one is dropped before the pointer to it is
    // overwritten; afterwards it could no longer be named.
    if (fOnAirSourceControl && fOnAirSourceControl != iSourceControl)
        fMessageQueue->EndObserve(fOnAirSourceControl);
    if (fItem)
        fMessageQueue->EndObserve(fItem);
    // The item comes from the control, which keeps the two in agreement whatever fItem held
    // before. Observing the item begins here too, not in DoOpen.
    fItem = iSourceControl->GetItem();
    fOnAirSourceControl = iSourceControl;
    // Volume, fades and options are in place before psLoaded is announced, so a start in response
    // to that already uses them.
    ApplySourceControlSettings();
    fMessageQueue->BeginObserve(fOnAirSourceControl);
    if (fItem)
        fMessageQueue->BeginObserve(fItem);
    SetState(TState::psLoaded);
    fChanged |= cdPCSourceControls;
}

void TPlayerControl::ReleaseSourceControls() {
    if (fOnAirSourceControl)
        fMessageQueue->EndObserve(fOnAirSourceControl);
    if (fPFLSourceControl)
        fMessageQueue->EndObserve(fPFLSourceControl);
    fOnAirSourceControl.reset();
    fPFLSourceControl.reset();
}

void TPlayerControl::ReleaseItem() {
    TUpdateLocker lock(*this);
    if (!fItem)
        return;
    fMessageQueue->EndObserve(fItem);
    fItem.reset();
    fChanged |= cdPCState;
}

// Empties the player from nearly any state. It sends no stop message and gives the on-air control
// no stop command; a caller that wants either uses DoStop first.
void TPlayerControl::DoClose() {
    TUpdateLocker lock(*this);
    // Has to come first: switching PFL off needs the PFL control and is refused once the player is
    // empty.
    DoSetPFL(false);
    ReleaseSourceControls();
    ReleaseItem();
    // A build still running keeps its own inputs and result; its message is dropped.
    fBuild.reset();
    JoinBuildThreads(false);
    SetState(TState::psEmpty);
    // The reset options decide whether loop and hook mode last for one item or carry over to the
    // next. They stay set themselves, and thus apply at every close.
    if (fOptions.Contains(TOption::poResetLoop) && fOptions.Contains(TOption::poLoopAudio)) {
        fOptions.Exclude(TOption::poLoopAudio);
        fChanged |= cdPCSettings;
    }
    if (fOptions.Contains(TOption::poResetHook) && fOptions.Contains(TOption::poHookMode)) {
        fOptions.Exclude(TOption::poHookMode);
        fChanged |= cdPCSettings;
    }
    fChanged |= cdPCSourceControls;
}

bool TPlayerControl::DoStart() {
    TUpdateLocker lock(*this);
    // A player that is being listened to on PFL doesn't start, unless PFL is set to be independent
    // of the on-air side.
    if (fPFL && !fOptions.Contains(TOption::poIndependentPFL))
        return false;
    // After an end or a stop the player must go back to psLoaded through DoReset before it can
    // start.
    if ((fState != TState::psLoaded && fState != TState::psPaused) || !fOnAirSourceControl)
        return false;
    // Captured for the whole run: later changes of the option don't end the hook mode of the
    // running item.
    fHookMode = fOptions.Contains(TOption::poHookMode);
    fOnAirSourceControl->Play();
    SetState(TState::psPlaying);
    TVariantArray data = MessageHead();
    data.push_back(QVariant::fromValue(fItem));
    SendMessageWithData(cPlayerControlStart, data);
    return true;
}

void TPlayerControl::DoStop() {
    TUpdateLocker lock(*this);
    if (fState != TState::psPlaying && fState != TState::psFading && fState != TState::psEOF &&
        fState != TState::psPaused)
        return;
    // Noted before the state changes. A paused or ended player has already reported its stop, so
    // only a running one sends the message here, and one start never yields two stops.
    const bool running = fState == TState::psPlaying || fState == TState::psFading;
    TTimeValue duration = 0;
    if (fOnAirSourceControl) {
        duration = fOnAirSourceControl->GetPlaybackDuration();
        fOnAirSourceControl->Stop();
    }
    if (running) {
        TVariantArray data = MessageHead();
        data.push_back(duration);
        data.push_back(QVariant::fromValue(fItem));
        SendMessageWithData(cPlayerControlStop, data);
    }
    SetState(TState::psStopped);
}

// Reports a stop just as DoStop does, and the resume through DoStart reports a new start.
// Listeners thus see a paused item as two separate stretches, each with its duration.
bool TPlayerControl::DoPause() {
    TUpdateLocker lock(*this);
    if ((fState != TState::psPlaying && fState != TState::psFading) || !fOnAirSourceControl)
        return false;
    const TTimeValue duration = fOnAirSourceControl->GetPlaybackDuration();
    fOnAirSourceControl->Pause();
    TVariantArray data = MessageHead();
    data.push_back(duration);
    data.push_back(QVariant::fromValue(fItem));
    SendMessageWithData(cPlayerControlStop, data);
    SetState(TState::psPaused);
    return true;
}

void TPlayerControl::DoReset() {
    TUpdateLocker lock(*this);
    // Playing and fading are excluded, so a reset can't cut off what is on the air.
    if (fState != TState::psEOF && fState != TState::psPaused && fState != TState::psStopped)
        return;
    if (fOnAirSourceControl)
        fOnAirSourceControl->Stop();
    SetState(TState::psLoaded);
}

void TPlayerControl::DoFadeOut() {
    TUpdateLocker lock(*this);
    if (fState != TState::psPlaying || !fOnAirSourceControl)
        return;
    // Marked before the control fades: its fade message must find a manual fade.
    fWasManualFade = true;
    // The handler of the control's fade message acts only in psPlaying. Finding psFading, it
    // leaves the mark alone, and IsActive gives up the air immediately.
    SetState(TState::psFading);
    fOnAirSourceControl->FadeOut();
}

void TPlayerControl::DoSetPFL(bool iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fPFL || fState == TState::psEmpty || fState == TState::psError)
        return;
    if (iValue) {
        const bool independent = fOptions.Contains(TOption::poIndependentPFL);
        // Without independent PFL, listening is possible only while the player rests. psEOF
        // doesn't count as resting.
        const bool resting =
            fState == TState::psLoaded || fState == TState::psPaused || fState == TState::psStopped;
        if (!independent && !resting)
            return;
        // Raises if the control can't be built. Nothing has been switched by then, so fPFL remains
        // false.
        const ISourceControlPtr control = GetPFLSourceControl();
        ApplySourceControlSettings();
        // Goes through the owner's handler and may change fState, for instance from psPaused to
        // psLoaded. The condition below deliberately looks at the state after it.
        ExecutePlayerCommand(TCommand::pcReset);
        if (fOptions.Contains(TOption::poIndependentPFLEndMon) && fState != TState::psLoaded &&
            fState != TState::psPaused && fState != TState::psStopped) {
            control->EndMon(-1);
        } else {
            control->Play();
        }
        fPFL = true;
        // BeginPFL and EndPFL stay paired because a request for the value fPFL already has returns
        // at the top.
        fInstance->GetRemoteController()->BeginPFL();
        SendMessageWithData(cPlayerControlPFLOn, MessageHead());
    } else {
        if (!fPFLSourceControl)
            return;
        const ISourceControlPtr control = fPFLSourceControl;
        control->Stop();
        if (const IAudioSourcePtr source = control->GetSource();
            source && source->GetCapabilities().Contains(TAudioSourceCapability::ascCueMode))
            source->CueModeOff();
        // The choice of device depends on the player's state when the control is created. Dropping
        // the control makes the next PFL choose again; without this option it is kept for reuse.
        if (fOptions.Contains(TOption::poPFLOutputPlayback)) {
            fMessageQueue->EndObserve(fPFLSourceControl);
            fPFLSourceControl.reset();
        }
        fPFL = false;
        fInstance->GetRemoteController()->EndPFL();
        SendMessageWithData(cPlayerControlPFLOff, MessageHead());
    }
    fChanged |= cdPCState | cdPCSourceControls;
}

// ---- settings of the source controls ------------------------------------------------------

void TPlayerControl::ApplySourceControlSettings() {
    if (fOnAirSourceControl) {
        // The control's own update lock bundles all the settings into one update. It is taken
        // after the player's lock, and that order must be kept everywhere.
        TUpdateLocker lock(*fOnAirSourceControl);
        fOnAirSourceControl->SetVolume(fVolume);
        fOnAirSourceControl->SetEOFWarning(fEOFWarning);
        fOnAirSourceControl->SetFadeDuration(fFadeDuration);
        // Starts from the control's present options, so those not named below keep their values.
        TSourceControlOptions options = fOnAirSourceControl->GetOptions();
        // The captured fHookMode keeps a running item in hook mode even when the option has been
        // switched off since its start.
        SetOption(options, TSourceControlOption::scoHookMode,
                  fOptions.Contains(TOption::poHookMode) || fHookMode);
        SetOption(options, TSourceControlOption::scoLogging, fOptions.Contains(TOption::poLogging));
        SetOption(options, TSourceControlOption::scoAutoFadeOut,
                  fAutoFadeOut || fOptions.Contains(TOption::poAutoFadeOut));
        SetOption(options, TSourceControlOption::scoLoop, fOptions.Contains(TOption::poLoopAudio));
        fOnAirSourceControl->SetOptions(options);
    }
    // The PFL control gets no warning time, logging or automatic fade, and its hook mode follows
    // the option alone.
    if (fPFLSourceControl) {
        TUpdateLocker lock(*fPFLSourceControl);
        fPFLSourceControl->SetVolume(fVolume);
        fPFLSourceControl->SetFadeDuration(fFadeDuration);
        TSourceControlOptions options = fPFLSourceControl->GetOptions();
        SetOption(options, TSourceControlOption::scoHookMode, fOptions.Contains(TOption::poHookMode));
        SetOption(options, TSourceControlOption::scoLoop, fOptions.Contains(TOption::poLoopAudio));
        fPFLSourceControl->SetOptions(options);
    }
}

// ---- devices ------------------------------------------------------------------------------

void TPlayerControl::UpdateDevices() {
    const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
    const QString id = DoGetDeviceConfigID();
    const QString pflID = id + QStringLiteral("_PFL");
    const IPlaybackDevicePtr onAir = config->GetPlaybackDevice(id);
    const IPlaybackDeviceListPtr onAirRegions = config->GetRegionDevices(id);
    const IPlaybackDevicePtr pfl = config->GetPlaybackDevice(pflID);
    const IPlaybackDeviceListPtr pflRegions = config->GetRegionDevices(pflID);

    // Compared before the fields are overwritten, as the old devices are needed to see what
    // changed.
    const bool onAirChanged = !SameDevices(fOnAirDevice, fOnAirRegionDevices, onAir, onAirRegions);
    const bool pflChanged = !SameDevices(fPFLDevice, fPFLRegionDevices, pfl, pflRegions);
    fOnAirDevice = onAir;
    fOnAirRegionDevices = onAirRegions;
    fOnAirDeviceLocker = onAir ? onAir->GetLocker() : nullptr;
    fOnAirRegionDevicesLocker = LockersOf(onAirRegions);
    fPFLDevice = pfl;
    fPFLRegionDevices = pflRegions;
    fPFLDeviceLocker = pfl ? pfl->GetLocker() : nullptr;
    fPFLRegionDevicesLocker = LockersOf(pflRegions);
    // A source moves only if its own devices changed. The fields name the new devices even when a
    // source could not move, so the next item is opened on them.
    if (onAirChanged)
        MoveSourceControl(fOnAirSourceControl, fOnAirDevice, fOnAirRegionDevices);
    if (pflChanged)
        MoveSourceControl(fPFLSourceControl, fPFLDevice, fPFLRegionDevices);
}

// ---- messages -----------------------------------------------------------------------------

TVariantArray TPlayerControl::MessageHead() const {
    // Opens the data of the player's messages, so that a receiver can tell which player sent them:
    // type, parent index and player index, the latter two from 0 for a playlist's player.
    return {int(fPlayerType), fParentIndex, fIndex};
}

bool TPlayerControl::IsFromOnAirSourceControl(const IBaseMessagePtr& iMessage) {
    // Compares with the control held now. A late message from one already released finds no match
    // and is ignored.
    return fOnAirSourceControl && fOnAirSourceControl->GetObjectID() == iMessage->GetSender();
}

bool TPlayerControl::IsFromPFLSourceControl(const IBaseMessagePtr& iMessage) {
    return fPFLSourceControl && fPFLSourceControl->GetObjectID() == iMessage->GetSender();
}

void TPlayerControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    const bool running = fState == TState::psPlaying || fState == TState::psFading;
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            ExecuteTextCommand(iMessage->GetData(0).toString());
    } else if (type == cBuildReady) {
        HandleBuildReady(iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toULongLong() : 0);
    } else if (type == cSourceControlEOF) {
        // Only a running player ends this way; a report that arrives after a stop is dropped. The
        // duration comes from the control's message, or is 0 if it carries none.
        if (IsFromOnAirSourceControl(iMessage) && running) {
            TVariantArray data = MessageHead();
            data.push_back(iMessage->GetDataCount() > 0 ? iMessage->GetData(0) : QVariant(0.0));
            data.push_back(QVariant::fromValue(fItem));
            SendMessageWithData(cPlayerControlStop, data);
            SetState(TState::psEOF);
        } else if (IsFromPFLSourceControl(iMessage) && fOptions.Contains(TOption::poAutoStopPFL)) {
            DoSetPFL(false);
        }
    } else if (type == cSourceControlStartNext) {
        // No field changes at this point, yet IsActive and IsAfterStartNext do. Setting the change
        // bits makes the notification go out all the same.
        if (IsFromOnAirSourceControl(iMessage) && running)
            fChanged |= cdAll;
    } else if (type == cSourceControlFade) {
        // The report of a fade that a stop has already ended may arrive after the next start:
        // only a control that still fades makes the player fade.
        if (IsFromOnAirSourceControl(iMessage) && fState == TState::psPlaying &&
            fOnAirSourceControl->GetState() == TSourceControlState::scsFading) {
            // The item fades by itself here, so IsActive may let it hold the air until its
            // start-next point.
            fWasManualFade = false;
            SetState(TState::psFading);
        }
    } else if (type == cSourceControlEOFWarning) {
        if (IsFromOnAirSourceControl(iMessage))
            SendMessageWithData(cPlayerControlEOFWarning, MessageHead());
    } else if (type == QLatin1String("PLAYLISTITEM_CHANGE")) {
        SendMessage(cPlayerControlItemChange);
    } else if (type == QLatin1String("AUDIODEVICECONFIG_CHANGE")) {
        UpdateDevices();
    }
}

void TPlayerControl::SetState(TPlayerState iValue) {
    TUpdateLocker lock(*this);
    // Setting the current state again sends nothing, so each state message stands for a real
    // transition, with the old state ahead of the new one.
    if (fState == iValue)
        return;
    const TPlayerState old = fState;
    fState = iValue;
    fChanged |= cdPCState;
    TVariantArray data = MessageHead();
    data.push_back(int(old));
    data.push_back(int(iValue));
    SendMessageWithData(cPlayerControlStateChange, data);
}

void TPlayerControl::IncUpdateState() {
    TUpdateObject::IncUpdateState();
    // Methods such as SetOptions only mark the change. The settings reach the source controls
    // here, once for all the changes of an update.
    if (fChanged & (cdPCVolume | cdPCSettings))
        ApplySourceControlSettings();
}

void TPlayerControl::SendChangeNotification() {
    // Copied first, so that the bits reported don't depend on what the base call leaves in
    // fChanged.
    const std::uint32_t changed = fChanged;
    TUpdateObject::SendChangeNotification();
    if (changed == 0)
        return;
    TVariantArray data = MessageHead();
    data.push_back(QVariant::fromValue<quint32>(changed));
    SendMessageWithData(cPlayerControlChange, data);
    if (changed & cdPCSourceControls)
        SendMessage(cLevelInfoChange);
}

// ---- text commands ------------------------------------------------------------------------

void TPlayerControl::ExecuteTextCommand(const QString& iText) {
    TUpdateLocker lock(*this);
    // A quick test that also lets through "PLAYER 1-12 START" for player 1-1. The forms below each
    // demand a blank right after the ID, and so reject it.
    if (fCommandID.isEmpty() || !iText.startsWith(fCommandID))
        return;
    // The volume forms follow the ID after exactly one blank.
    if (const QString rest = iText.mid(fCommandID.size()); rest.startsWith(QLatin1String(" VOLUME"))) {
        if (const std::optional<float> volume = VolumeFromCommand(rest.mid(1), fVolume))
            SetVolume(*volume);
        // A volume command ends here even if no volume could be read from it; it is not tried as
        // another command.
        return;
    }
    if (ExecuteOptionCommand(iText))
        return;
    const QString head = QLatin1Char('^') + QRegularExpression::escape(fCommandID) + QLatin1Char(' ');
    // The range follows the order of the enumeration: a command placed outside pcStart to pcClose
    // can't be given as text. The pattern is anchored at both ends, so a command whose text begins
    // like another's isn't mistaken for it.
    for (int c = int(TCommand::pcStart); c <= int(TCommand::pcClose); ++c) {
        const auto command = TCommand(c);
        if (RegExTest(head + QRegularExpression::escape(PlayerCommandToText(command)) + QLatin1Char('$'),
                      iText)) {
            ExecutePlayerCommand(command);
            return;
        }
    }
}

// True means that the text had the form of an option command, not that an option changed. An
// unknown name also returns true, which keeps the caller from searching further.
bool TPlayerControl::ExecuteOptionCommand(const QString& iText) {
    TOndalisRegExpr match;
    match.SetInputString(iText);
    if (!match.Matches(QLatin1Char('^') + QRegularExpression::escape(fCommandID) +
                       QStringLiteral(" OPTION\\s+(.*)\\s+(ON|OFF|ON/OFF)$")))
        return false;
    const QString name = match.Match(1).trimmed().toUpper();
    const QString action = match.Match(2);
    TPlayerControlOptions options = fOptions;
    for (int o = 0; o < EnumCount<TPlayerControlOption>(); ++o) {
        const auto option = TOption(o);
        // Options outside fRuntimeOptions are treated like unknown names: the set then goes back
        // to SetOptions as it was.
        if (!fRuntimeOptions.Contains(option) || TEnum<TPlayerControlOption>::ToKey(option).toUpper() != name)
            continue;
        if (action == QLatin1String("ON") || (action == QLatin1String("ON/OFF") && !options.Contains(option)))
            options.Include(option);
        else
            options.Exclude(option);
    }
    SetOptions(options);
    return true;
}
