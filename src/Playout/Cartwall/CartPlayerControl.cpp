/*
 * Plays one cart through an on-air and a pre-listen source control, which a load thread builds
 * after construction. Until Load has stored them the player is in psLoading, and the play
 * operations find no control and do nothing. Each operation takes an update lock, tests the state,
 * acts on the source controls and records the result with SetState. Messages from the sources, the
 * cart, its item, the cartwall and the device configuration arrive in DoProcessMessage, which
 * stops the player, follows a fade or moves the sources to other devices.
 */
#include "Playout/Cartwall/CartPlayerControl.h"

#include "Playout/Cartwall/VolumeCommand.h"
#include "Playout/SourceControls/OnAirSourceControl.h"
#include "Playout/SourceControls/PFLSourceControl.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"

namespace {

using TState = TPlayerState;
using TSourceState = TSourceControlState;
using TSourceOption = TSourceControlOption;

// The player's change bits.
constexpr std::uint32_t cdCPCState = 0x1; // the state or the volume
constexpr std::uint32_t cdCPCItem = 0x2;  // the cart's playlist item

bool IsPlayingOrFading(TState iState) {
    return iState == TState::psPlaying || iState == TState::psFading;
}

// Two null lists count as equal, and one null list differs from any real one. Real lists are
// compared by content, so a new list object with equal devices is no change.
bool Differs(const IPlaybackDeviceListPtr& iLast, const IPlaybackDeviceListPtr& iNew) {
    if (!iLast || !iNew)
        return iLast != iNew;
    return !iLast->Equals(std::static_pointer_cast<IAudioDeviceList>(iNew));
}

// Reads the whole set, changes one member and writes it back, so the other options of the control
// stay as they were.
void SetSourceOption(const ISourceControlPtr& iControl, TSourceOption iOption, bool iOn) {
    TSourceControlOptions options = iControl->GetOptions();
    if (iOn)
        options.Include(iOption);
    else
        options.Exclude(iOption);
    iControl->SetOptions(options);
}

} // namespace

TCartPlayerFactory CartPlayerControls(const IInstanceDataPtr& iInstance) {
    // Weak: the players' maker must not keep the instance alive.
    return [weak = std::weak_ptr<IInstanceData>(iInstance)](
               const IAudioCartwallItemPtr& iItem, const IMutexPtr& iLock,
               const ICartwallPageControlPtr& iPage) -> ICartPlayerControlPtr {
        // Once the instance is gone the maker returns null, and the cart gets no player.
        const IInstanceDataPtr instance = weak.lock();
        if (!instance)
            return nullptr;
        return CreateObject<TCartPlayerControl>(instance, iItem, iLock, iPage);
    };
}

TCartPlayerControl::TCartPlayerControl(IInstanceDataPtr iInstance, IAudioCartwallItemPtr iItem,
                                       IMutexPtr iLock, const ICartwallPageControlPtr& iPage)
    : TUpdateObject(std::move(iInstance), std::move(iLock)), fItem(std::move(iItem)), fPageControl(iPage),
      fCartwallControl(iPage ? iPage->GetCartwallControl() : nullptr) {
    fChangeMessage = QStringLiteral("CARTPLAYERCONTROL_CHANGE");
    Check(fItem != nullptr, "Assertion failure");
}

void TCartPlayerControl::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    fLoadThread = std::make_unique<TSimpleThread>(
        true, [this] { Load(); },
        QStringLiteral("CartPlayerControl LoadThread ") + (item ? item->GetSummary() : QString()));
    // fLoadThread is assigned before the start because InLoadUpdate reads it from within the
    // thread.
    fLoadThread->Start();
}

void TCartPlayerControl::BeforeDestruction() {
    MarkDeleting();
    if (fLoadThread) {
        // Load uses the queue and stores the source controls, so the thread must have ended before
        // they are taken down. The wait can last as long as Load is building a source, since Load
        // looks at Terminated only in InLoadUpdate.
        fLoadThread->TerminateAndWait();
        fLoadThread.reset();
    }
    if (fMessageQueue) {
        fMessageQueue->EndObserve(fItem);
        if (const IPlaylistItemPtr item = fItem->GetPlaylistItem())
            fMessageQueue->EndObserve(item);
        if (const ICartwallControlPtr control = fCartwallControl.lock())
            fMessageQueue->EndObserve(control);
        if (const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig())
            fMessageQueue->EndObserve(config);
        for (const ISourceControlPtr& control : {fOnAirSourceControl, fPFLSourceControl})
            if (control)
                fMessageQueue->EndObserve(control);
    }
    TUpdateObject::BeforeDestruction();
}

void TCartPlayerControl::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    // The source controls do not exist yet at this point; Load adds them to the queue when it
    // stores them.
    fMessageQueue->BeginObserve(fItem);
    if (const IPlaylistItemPtr item = fItem->GetPlaylistItem())
        fMessageQueue->BeginObserve(item);
    if (const ICartwallControlPtr control = fCartwallControl.lock())
        fMessageQueue->BeginObserve(control);
    if (const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig())
        fMessageQueue->BeginObserve(config);
}

// ---- loading -----------------------------------------------------------------------------

bool TCartPlayerControl::InLoadUpdate(const std::function<void()>& iWork) {
    while (!fLoadThread->Terminated()) {
        // Tries for the lock with a timeout instead of blocking, so the loop sees Terminated
        // between two tries. A blocking wait could deadlock with a destroyer that holds the lock
        // and waits for this thread.
        if (!BeginUpdateWithTimeout(100))
            continue;
        try {
            iWork();
        } catch (...) {
            // The update is closed before the exception goes on, because the handler in Load opens
            // an update of its own.
            EndUpdate();
            throw;
        }
        EndUpdate();
        return true;
    }
    return false;
}

TCartPlayerControl::TSlotDevices TCartPlayerControl::SlotDevices() {
    TSlotDevices devices;
    const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
    // Without a device configuration all four pointers stay null.
    if (!config)
        return devices;
    const qint32 number = fItem->GetIndex();
    devices.OnAir = config->GetPlaybackDevice(CartwallOnAirDeviceSlot(number));
    devices.OnAirRegions = config->GetRegionDevices(CartwallOnAirDeviceSlot(number));
    devices.PFL = config->GetPlaybackDevice(CartwallPFLDeviceSlot(number));
    devices.PFLRegions = config->GetRegionDevices(CartwallPFLDeviceSlot(number));
    return devices;
}

void TCartPlayerControl::Load() {
    try {
        IPlaylistItemPtr item;
        TSlotDevices devices;
        // Takes a snapshot of item and devices under the lock, so the sources can be built below
        // without it. False means the player is being destroyed, so there is nobody to report to.
        if (!InLoadUpdate([&] {
                item = fItem->GetPlaylistItem();
                devices = SlotDevices();
            }))
            return;
        if (!item)
            throw EMessage(QStringLiteral("The cart holds no playlist item"));
        const ISourceControlPtr onAir =
            CreateObject<TOnAirSourceControl>(fInstance, item, devices.OnAir, devices.OnAirRegions);
        const ISourceControlPtr pfl =
            CreateObject<TPFLSourceControl>(fInstance, item, devices.PFL, devices.PFLRegions);
        // If the player is being destroyed by now, this work is skipped and both new controls go
        // away with the local pointers.
        InLoadUpdate([&] {
            fOnAirSourceControl = onAir;
            fPFLSourceControl = pfl;
            fMessageQueue->BeginObserve(onAir);
            fMessageQueue->BeginObserve(pfl);
            // A volume set while the cart was loading.
            if (fVolume != 0) {
                onAir->SetVolume(fVolume);
                pfl->SetVolume(fVolume);
            }
            // The state must be set before UpdateDevices is called, which returns at once while it
            // is psLoading.
            SetState(TState::psStopped);
            const ICartwallControlPtr control = fCartwallControl.lock();
            SetSourceOption(onAir, TSourceOption::scoLogging,
                            control && control->GetOptions().Contains(TCartwallOption::coLogging));
            // Records the devices the sources were built on, then compares them with the present
            // ones. A device or cart number change during the building was ignored by
            // UpdateDevices because of psLoading; this call catches up on it.
            fLast = devices;
            UpdateDevices();
        });
    } catch (const std::exception& e) {
        // The exception may come from the storing step, with controls already set and observed, so
        // that step is undone here. After an earlier failure both pointers are still null and the
        // loop does nothing.
        InLoadUpdate([&] {
            for (const ISourceControlPtr& control : {fOnAirSourceControl, fPFLSourceControl})
                if (control)
                    fMessageQueue->EndObserve(control);
            fOnAirSourceControl = nullptr;
            fPFLSourceControl = nullptr;
            fErrorMessage = ExceptionMessage(e);
            SetState(TState::psError);
        });
    }
}

// ---- devices -----------------------------------------------------------------------------

bool TCartPlayerControl::MoveSource(const ISourceControlPtr& iControl, const IPlaybackDevicePtr& iDevice,
                                    const IPlaybackDeviceListPtr& iRegionDevices) {
    const IAudioSourcePtr source = iControl ? iControl->GetSource() : nullptr;
    if (!source)
        return false;
    // Both a refusal and an exception end in a log entry and false, so the caller knows that the
    // source is still on its recorded devices.
    if (!source->CanChangeDevice(iDevice, iRegionDevices)) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Unable to change cart player device, devices are not compatible"));
        return false;
    }
    try {
        source->ChangeDevice(iDevice, iRegionDevices);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Unable to change cart player device: %1").arg(ExceptionMessage(e)));
        return false;
    }
    return true;
}

void TCartPlayerControl::UpdateDevices() {
    TUpdateLocker lock(*this);
    // Leaves out psLoading and psError, in which there are no usable controls to move.
    const bool loaded = fState == TState::psLoaded || IsPlayingOrFading(fState) ||
                        fState == TState::psPaused || fState == TState::psStopped;
    if (!loaded || !fOnAirSourceControl || !fPFLSourceControl)
        return;
    const TSlotDevices devices = SlotDevices();
    // fLast takes the new devices only when the move succeeds. After a failure the difference
    // remains, so the next cart or device message tries again. The two outputs are handled
    // separately, so a failed on-air move does not keep the pre-listen source from moving.
    if (devices.OnAir != fLast.OnAir || Differs(fLast.OnAirRegions, devices.OnAirRegions)) {
        if (MoveSource(fOnAirSourceControl, devices.OnAir, devices.OnAirRegions)) {
            fLast.OnAir = devices.OnAir;
            fLast.OnAirRegions = devices.OnAirRegions;
        }
    }
    if (devices.PFL != fLast.PFL || Differs(fLast.PFLRegions, devices.PFLRegions)) {
        if (MoveSource(fPFLSourceControl, devices.PFL, devices.PFLRegions)) {
            fLast.PFL = devices.PFL;
            fLast.PFLRegions = devices.PFLRegions;
        }
    }
}

// ---- operations --------------------------------------------------------------------------

TCartwallOnAirMode TCartPlayerControl::OnAirMode() {
    const ICartwallControlPtr control = fCartwallControl.lock();
    // A player whose cartwall is gone, or which was made without a page, behaves as on air.
    return control ? control->GetOnAirMode() : TCartwallOnAirMode::oamOnAir;
}

ISourceControlPtr TCartPlayerControl::CurrentSourceControl() {
    // Every mode but oamPFL gives the on-air control, oamOffAir included; Play itself refuses to
    // start in that mode. Takes no lock, unlike GetCurrentSourceControl.
    return OnAirMode() == TCartwallOnAirMode::oamPFL ? fPFLSourceControl : fOnAirSourceControl;
}

ISourceControlPtr TCartPlayerControl::GetCurrentSourceControl() {
    TReadLocker lock(*this);
    return CurrentSourceControl();
}

bool TCartPlayerControl::HasOption(TCartwallItemOption iOption) {
    return fItem->GetOptions().Contains(iOption);
}

// Setting the same state again marks no change. Takes no lock of its own.
void TCartPlayerControl::SetState(TPlayerState iState) {
    if (fState == iState)
        return;
    fState = iState;
    fChanged |= cdCPCState;
}

void TCartPlayerControl::SendTriggers(TCartwallTriggerCondition iCondition) {
    // Data 0 is the object ID of the cart, data 1 the condition as a number.
    SendMessageWithData(QStringLiteral("CARTPLAYERCONTROL_TRIGGERS"),
                        {QVariant::fromValue<qint64>(fItem->GetObjectID()), int(iCondition)});
}

void TCartPlayerControl::SetVolume(float iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fVolume)
        return;
    fVolume = iValue;
    // Both controls get the volume, so the level stays the same when the on-air mode selects the
    // other one. Before loading is done the value is only kept in fVolume, and Load applies it.
    for (const ISourceControlPtr& control : {fOnAirSourceControl, fPFLSourceControl})
        if (control)
            control->SetVolume(fVolume);
    fChanged |= cdCPCState;
}

void TCartPlayerControl::Play() {
    TUpdateLocker lock(*this);
    if (OnAirMode() == TCartwallOnAirMode::oamOffAir)
        return;
    const ISourceControlPtr control = CurrentSourceControl();
    if (!control)
        return;
    const TSourceState state = control->GetState();
    // The state of the source decides here, not fState. A source that is playing or fading is left
    // alone, and no start trigger is sent.
    if (state != TSourceState::scsStopped && state != TSourceState::scsPaused)
        return;
    // Set anew at each start from the cart's option, because Click may have taken the loop off
    // during the last run.
    SetSourceOption(control, TSourceOption::scoLoop, HasOption(TCartwallItemOption::cioLoop));
    control->Play();
    SetState(TState::psPlaying);
    SendTriggers(TCartwallTriggerCondition::tcOnStart);
}

void TCartPlayerControl::Pause() {
    TUpdateLocker lock(*this);
    const ISourceControlPtr control = CurrentSourceControl();
    if (!control)
        return;
    const TSourceState state = control->GetState();
    if (state != TSourceState::scsPlaying && state != TSourceState::scsFading)
        return;
    control->Pause();
    SetState(TState::psPaused);
    // For triggers a pause counts as a stop, and resuming through Play sends tcOnStart again.
    SendTriggers(TCartwallTriggerCondition::tcOnStop);
}

void TCartPlayerControl::Stop() {
    TUpdateLocker lock(*this);
    // A player that is already stopped returns here, so a repeated Stop sends no further trigger.
    if (!IsPlayingOrFading(fState) && fState != TState::psPaused)
        return;
    // Stops both controls, since the on-air mode may have changed after Play. CurrentSourceControl
    // would then name the newly selected control while the other one is still sounding.
    for (const ISourceControlPtr& control : {fOnAirSourceControl, fPFLSourceControl})
        if (control)
            control->Stop();
    SetState(TState::psStopped);
    SendTriggers(TCartwallTriggerCondition::tcOnStop);
}

void TCartPlayerControl::FadeOut() {
    TUpdateLocker lock(*this);
    const ISourceControlPtr control = CurrentSourceControl();
    if (!control || control->GetState() != TSourceState::scsPlaying)
        return;
    control->FadeOut();
    // No trigger yet: tcOnStop goes out when Stop takes the player out of psFading.
    SetState(TState::psFading);
}

void TCartPlayerControl::StopOrFadeOut() {
    TUpdateLocker lock(*this);
    if (HasOption(TCartwallItemOption::cioFadeOnStopCommand))
        FadeOut();
    else
        Stop();
}

void TCartPlayerControl::Click() {
    // The lock spans the test of fState and the action it selects, so the state cannot change in
    // between. The methods called take it again, so updates must nest.
    TUpdateLocker lock(*this);
    switch (fState) {
    case TState::psPlaying: {
        const ISourceControlPtr control = CurrentSourceControl();
        // With cioExitLoop the first click on a looping cart only removes the loop, and the cart
        // plays on to its end. A second click finds scoLoop gone and stops or fades it.
        if (HasOption(TCartwallItemOption::cioExitLoop) && control &&
            control->GetOptions().Contains(TSourceOption::scoLoop))
            SetSourceOption(control, TSourceOption::scoLoop, false);
        else
            StopOrFadeOut();
        break;
    }
    case TState::psFading:
        // A click during a fade cuts it short.
        Stop();
        break;
    case TState::psPaused:
    case TState::psStopped:
        Play();
        break;
    default:
        break;
    }
}

void TCartPlayerControl::ExecuteItemCommand(TCartwallItemCommand iCommand) {
    using C = TCartwallItemCommand;
    TUpdateLocker lock(*this);
    // Fading counts as playing here, so cicStartPause and cicStartPauseStop pause a cart that is
    // fading out.
    const bool playing = IsPlayingOrFading(fState);
    switch (iCommand) {
    case C::cicClick:
        Click();
        break;
    case C::cicStart:
        Play();
        break;
    case C::cicPause:
        Pause();
        break;
    case C::cicStop:
        StopOrFadeOut();
        break;
    case C::cicFadeOut:
        FadeOut();
        break;
    case C::cicStartPause:
        if (playing)
            Pause();
        else
            Play();
        break;
    case C::cicPauseStop:
        // In any state but psPaused this goes to Pause, which does nothing unless the source is
        // playing or fading.
        if (fState == TState::psPaused)
            Stop();
        else
            Pause();
        break;
    case C::cicStartPauseStop:
        // Runs in a cycle: a stopped cart starts, the next command pauses it, and the third stops
        // it.
        if (playing)
            Pause();
        else if (fState == TState::psPaused)
            Stop();
        else
            Play();
        break;
    case C::cicStartStop:
        // Playing and fading are told apart here: a playing cart may fade on a stop, while one
        // already fading is stopped at once.
        if (fState == TState::psPlaying)
            StopOrFadeOut();
        else if (fState == TState::psFading)
            Stop();
        else
            Play();
        break;
    case C::cicStartFadeOut:
        // A fading cart goes to Play, which ignores it because its source is neither stopped nor
        // paused.
        if (fState == TState::psPlaying)
            FadeOut();
        else
            Play();
        break;
    case C::cicReset:
        if (fState == TState::psPaused)
            Stop();
        break;
    case C::cicClose:
        break;
    }
}

void TCartPlayerControl::ExecuteCommand(const QString& iCommand) {
    // The text is first compared with the name of each item command; only a text that matches none
    // is tried as a volume command.
    for (int i = 0; i < EnumCount<TCartwallItemCommand>(); ++i) {
        const auto command = TCartwallItemCommand(i);
        if (iCommand == CartwallItemCommandToText(command)) {
            ExecuteItemCommand(command);
            return;
        }
    }
    // The new volume may depend on fVolume, so reading and setting it happen under one lock. A
    // text that gives no volume is ignored.
    TUpdateLocker lock(*this);
    if (const std::optional<float> volume = VolumeFromCommand(iCommand, fVolume))
        SetVolume(*volume);
}

// ---- messages ----------------------------------------------------------------------------

void TCartPlayerControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        // Data 0 holds the change bits of the cartwall. Only a change of the on-air mode stops the
        // cart; other changes let it play on.
        if (iMessage->GetDataCount() > 0 && (iMessage->GetData(0).toUInt() & cdCCOnAirMode))
            Stop();
    } else if (type == cSourceControlEOF) {
        // Stop would also accept psPaused, so this test keeps a paused cart paused when the
        // message arrives.
        if (IsPlayingOrFading(fState))
            Stop();
    } else if (type == QLatin1String("SOURCECONTROL_CHANGE")) {
        // Changes of a source are passed on only while the cart plays or fades.
        if (IsPlayingOrFading(fState))
            fChanged |= cdAll;
    } else if (type == cSourceControlStartNext) {
        if (IsPlayingOrFading(fState))
            SendTriggers(TCartwallTriggerCondition::tcOnStartNext);
    } else if (type == cSourceControlFade) {
        // Follows a fade that the source reports. After FadeOut the state is psFading already, and
        // nothing changes.
        if (fState == TState::psPlaying)
            SetState(TState::psFading);
    } else if (type == QLatin1String("PLAYLISTITEM_CHANGE")) {
        fChanged |= cdCPCItem;
    } else if (type == QLatin1String("CARTWALLITEM_CHANGE") ||
               type == QLatin1String("AUDIODEVICECONFIG_CHANGE")) {
        // These messages are not looked into: UpdateDevices compares the devices itself and moves
        // nothing when they are the same.
        UpdateDevices();
    }
}
