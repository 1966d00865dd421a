#pragma once

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TPlayerControl;

// The owner's handlers. The owner decides what an elementary command means for its playlist
// and answers by calling the player's Do... operations.
using TPlayerCommandEvent = std::function<void(TPlayerControl& iSender, TPlayerCommand iCommand)>;
using TPlayerCanOpenEvent =
    std::function<void(TPlayerControl& iSender, const IPlaylistItemPtr& iItem, bool& ioAccept)>;
using TPlayerOpenEvent = std::function<void(TPlayerControl& iSender, const IPlaylistItemPtr& iItem,
                                            const ISourceControlPtr& iSourceControl)>;

// One player: a slot that holds at most one item with the on-air source control that plays it
// and, while pre-listening, a PFL source control. It keeps the player's state, devices, options,
// volume, fade length and EOF warning, turns its source controls' messages into player
// messages, resolves composite commands by its state and executes the "EXECUTE" texts that
// start with its command ID.
//
// Its messages are handled on the dispatcher's thread under its lock, which it may share with
// its owner; the owner's lock comes before the player's, the player's before its source
// controls'. An asynchronous load builds the source on a thread of its own, which touches only
// the inputs and the result of its own build.
class TPlayerControl : public TUpdateObject, public virtual IPlayerControl, public virtual ILevelInfo {
    ONDALIS_OBJECT(TPlayerControl, TUpdateObject)
public:
    // iSharedLock: the owner's lock, when the player shares it.
    TPlayerControl(IInstanceDataPtr iInstance, int iIndex, IMutexPtr iSharedLock = nullptr);
    ~TPlayerControl() override;

    // IPlayerControl
    TPlayerState GetState() override { return GetLocked(fState); }
    IPlaylistItemPtr GetItem() override { return GetLocked(fItem); }
    QString GetCaption() override { return GetLocked(fCaption); }
    void SetCaption(const QString& iValue) override { SetLockedWithDetails(fCaption, iValue, cdPCState); }
    TColor GetColor() override { return GetLocked(fColor); }
    void SetColor(TColor iValue) override { SetLockedWithDetails(fColor, iValue, cdPCState); }
    bool GetPFL() override { return GetLocked(fPFL); }
    void SetPFL(bool iValue) override;
    TTimeValue GetPosition() override;
    bool GetIsNext() override { return GetLocked(fIsNext); }
    void SetIsNext(bool iValue) override { SetLockedWithDetails(fIsNext, iValue, cdPCState); }
    bool GetAutoFadeOut() override { return GetLocked(fAutoFadeOut); }
    void SetAutoFadeOut(bool iValue) override { SetLockedWithDetails(fAutoFadeOut, iValue, cdPCSettings); }
    bool GetHookMode() override;
    int GetIndex() override { return fIndex; }
    int GetPlaybackControlIndex() override = 0;
    QString GetCommandID() override { return GetLocked(fCommandID); }
    QString GetDeviceConfigID() override;
    IAudioSourcePtr GetSource() override;
    ISourceControlPtr GetOnAirSourceControl() override { return GetLocked(fOnAirSourceControl); }
    ISourceControlPtr GetPFLSourceControl() override;
    IAudioSourcePtr GetPFLSource() override;
    TTimeValue GetEOFWarning() override { return GetLocked(fEOFWarning); }
    void SetEOFWarning(TTimeValue iValue) override {
        SetLockedWithDetails(fEOFWarning, iValue, cdPCSettings);
    }
    TTimeValue GetFadeDuration() override { return GetLocked(fFadeDuration); }
    void SetFadeDuration(TTimeValue iValue) override {
        SetLockedWithDetails(fFadeDuration, iValue, cdPCSettings);
    }
    float GetVolume() override { return GetLocked(fVolume); }
    void SetVolume(float iValue) override { SetLockedWithDetails(fVolume, iValue, cdPCVolume); }
    TPlayerControlOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TPlayerControlOptions iValue) override;
    bool IsActive() override;
    bool IsAfterStartNext() override;
    bool IsAfterEOFWarning() override;
    void Open(const IPlaylistItemPtr& iItem, const ISourceControlPtr& iSourceControl) override;
    void Close() override { ExecutePlayerCommand(TPlayerCommand::pcClose); }
    void ReleaseItem() override;
    void Start() override { ExecutePlayerCommand(TPlayerCommand::pcStart); }
    void Stop() override { ExecutePlayerCommand(TPlayerCommand::pcStop); }
    void Pause() override { ExecutePlayerCommand(TPlayerCommand::pcPause); }
    void Reset() override { ExecutePlayerCommand(TPlayerCommand::pcReset); }
    void FadeOut() override { DoFadeOut(); }
    void CanOpen(const IPlaylistItemPtr& iItem, bool& ioAccept) override;
    QString GetErrorMessage() override { return GetLocked(fErrorMessage); }
    void ExecutePlayerCommand(TPlayerCommand iCommand) override;

    // ILevelInfo: the pre-listen's levels while pre-listen is on, else the on-air ones.
    int GetLevelChannelCount() override;
    bool GetLevels(TLevelArray& oLevels) override;

    TPlayerType GetPlayerType() const { return fPlayerType; }
    int GetParentIndex() const { return fParentIndex; }
    // The options that the OPTION text command may switch.
    TPlayerControlOptions GetRuntimeOptions() { return GetLocked(fRuntimeOptions); }

    // The elementary operations, called by the owner (each inside the player's update).
    // Loads iItem in psEmpty or psError while pre-listen is off: through a prebuffered source
    // control that can move to the player's devices, else on a build thread (iAsync) or at
    // once. A failure leaves psError with its text; nothing raises.
    void DoOpen(const IPlaylistItemPtr& iItem, bool iAsync, const ISourceControlPtr& iPrebufferSourceControl);
    // Takes iSourceControl (and its item) as the loaded one: psLoaded.
    void DoInheritSourceControl(const ISourceControlPtr& iSourceControl);
    // Releases the source controls and the item: psEmpty. The source is not stopped.
    void DoClose();
    // False when the state or pre-listen does not allow a start.
    bool DoStart();
    void DoStop();
    // False unless playing or fading.
    bool DoPause();
    void DoReset();
    void DoFadeOut();
    // Raises "Error opening PFL source: %s" when no pre-listen source can be made.
    void DoSetPFL(bool iValue);

    void SetOnPlayerCommand(TPlayerCommandEvent iValue);
    void SetOnCanOpen(TPlayerCanOpenEvent iValue);
    void SetOnOpen(TPlayerOpenEvent iValue);

    // Executes one command text; a text that does not start with the command ID, or that
    // matches no command, is ignored.
    virtual void ExecuteTextCommand(const QString& iText);

protected:
    // Registers the device slots, observes the remote controller and the device configuration
    // and looks the devices up.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void SendChangeNotification() override;
    void IncUpdateState() override;

    virtual void SetState(TPlayerState iValue);
    // The player's device slot; its pre-listen slot is this followed by "_PFL".
    virtual QString DoGetDeviceConfigID() = 0;
    // Adds the player's device slots to the instance's device configuration.
    virtual void RegisterDevices() = 0;

    TPlayerType fPlayerType = TPlayerType::ptOrdinaryPlayer;
    int fParentIndex = 0;
    const int fIndex;
    QString fCommandID;
    QString fCaption;
    TColor fColor = 0xFF;
    TPlayerState fState = TPlayerState::psEmpty;
    TTimeValue fFadeDuration = 0;
    TTimeValue fEOFWarning = 10;
    bool fIsNext = false;
    float fVolume = 0;
    bool fPFL = false;
    TPlayerControlOptions fOptions;
    TPlayerControlOptions fRuntimeOptions;
    QString fErrorMessage;
    bool fAutoFadeOut = false;
    bool fWasManualFade = false;
    bool fHookMode = false;

private:
    // The inputs and the result of one build; the build thread owns it until it has posted.
    struct TBuild {
        quint64 Serial = 0;
        IPlaylistItemPtr Item;
        IPlaybackDevicePtr Device;
        IPlaybackDeviceListPtr RegionDevices;
        ISourceControlPtr SourceControl;
        bool Success = false;
        QString Error;
        std::atomic<bool> Done = false;
    };
    struct TBuildThread {
        std::shared_ptr<TBuild> Build;
        std::thread Thread;
    };

    static void BuildThreadProc(IInstanceDataPtr iInstance, TMessageHandle iCallback,
                                const std::shared_ptr<TBuild>& iBuild);
    void HandleBuildReady(quint64 iSerial);
    // Joins the build threads that have finished; with iAll waits for every one.
    void JoinBuildThreads(bool iAll);
    void UpdateDevices();
    void ApplySourceControlSettings();
    void ReleaseSourceControls();
    bool IsFromOnAirSourceControl(const IBaseMessagePtr& iMessage);
    bool IsFromPFLSourceControl(const IBaseMessagePtr& iMessage);
    TVariantArray MessageHead() const;
    ILevelInfoPtr LevelSource();
    bool ExecuteOptionCommand(const QString& iText);

    IPlaybackDevicePtr fOnAirDevice;
    IPlaybackDeviceListPtr fOnAirRegionDevices;
    IInterfacePtr fOnAirDeviceLocker;
    std::vector<IInterfacePtr> fOnAirRegionDevicesLocker;
    IPlaybackDevicePtr fPFLDevice;
    IPlaybackDeviceListPtr fPFLRegionDevices;
    IInterfacePtr fPFLDeviceLocker;
    std::vector<IInterfacePtr> fPFLRegionDevicesLocker;
    ISourceControlPtr fOnAirSourceControl;
    ISourceControlPtr fPFLSourceControl;
    IPlaylistItemPtr fItem;

    TPlayerCommandEvent fOnPlayerCommand;
    TPlayerCanOpenEvent fOnCanOpen;
    TPlayerOpenEvent fOnOpen;

    // The build the player waits for (none outside psLoading), and every build thread not
    // yet joined, a build left behind by a close among them.
    std::shared_ptr<TBuild> fBuild;
    quint64 fBuildSerial = 0;
    std::vector<TBuildThread> fBuildThreads;
};
