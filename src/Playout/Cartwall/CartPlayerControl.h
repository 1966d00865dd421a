#pragma once

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Playout/Cartwall/CartPlayerFactory.h"
#include "Playout/Cartwall/CartwallDeviceSlots.h"

#include <functional>
#include <memory>

// Plays the playlist item of one audio cart of a page. A load thread builds two source
// controls for the item once, one on the on-air slot of the cart's number and one on its
// pre-listen slot; the player plays through the one that the cartwall's on-air mode selects,
// and moves both when the cart's number or the device configuration changes. It runs on the
// cartwall's lock, which its page gives it: the load thread takes that lock only to read the
// item and the devices and to store what it built, so opening the audio holds up nobody.
class TCartPlayerControl : public TUpdateObject, public virtual ICartPlayerControl {
    ONDALIS_OBJECT(TCartPlayerControl, TUpdateObject)
public:
    TCartPlayerControl(IInstanceDataPtr iInstance, IAudioCartwallItemPtr iItem, IMutexPtr iLock,
                       const ICartwallPageControlPtr& iPage);

    IAudioCartwallItemPtr GetItem() override { return fItem; }
    TPlayerState GetState() override { return GetLocked(fState); }
    ISourceControlPtr GetCurrentSourceControl() override;
    QString GetErrorMessage() override { return GetLocked(fErrorMessage); }
    float GetVolume() override { return GetLocked(fVolume); }
    void SetVolume(float iValue) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void FadeOut() override;
    void StopOrFadeOut() override;
    void Click() override;
    void ExecuteCommand(const QString& iCommand) override;
    void ExecuteItemCommand(TCartwallItemCommand iCommand) override;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    struct TSlotDevices {
        IPlaybackDevicePtr OnAir;
        IPlaybackDeviceListPtr OnAirRegions;
        IPlaybackDevicePtr PFL;
        IPlaybackDeviceListPtr PFLRegions;
    };

    void Load();
    // Runs iWork inside an update of the player for the load thread, which gives up (false)
    // once the player is being destroyed: the one who destroys it may hold the cartwall's lock.
    bool InLoadUpdate(const std::function<void()>& iWork);
    TSlotDevices SlotDevices();
    void UpdateDevices();
    // Moves one source control's source to new devices; false when it stays where it is.
    bool MoveSource(const ISourceControlPtr& iControl, const IPlaybackDevicePtr& iDevice,
                    const IPlaybackDeviceListPtr& iRegionDevices);
    TCartwallOnAirMode OnAirMode();
    ISourceControlPtr CurrentSourceControl();
    bool HasOption(TCartwallItemOption iOption);
    void SetState(TPlayerState iState);
    void SendTriggers(TCartwallTriggerCondition iCondition);

    const IAudioCartwallItemPtr fItem;
    std::weak_ptr<ICartwallPageControl> fPageControl;
    std::weak_ptr<ICartwallControl> fCartwallControl;
    TPlayerState fState = TPlayerState::psLoading;
    float fVolume = 0;
    ISourceControlPtr fOnAirSourceControl;
    ISourceControlPtr fPFLSourceControl;
    QString fErrorMessage;
    std::unique_ptr<TSimpleThread> fLoadThread;
    TSlotDevices fLast;
};

// The maker of the real cart players, for the cartwall control of the program.
TCartPlayerFactory CartPlayerControls(const IInstanceDataPtr& iInstance);
