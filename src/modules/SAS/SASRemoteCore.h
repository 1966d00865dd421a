#pragma once

#include "Classes/Messaging/BaseMessage.h"
#include "modules/SAS/SASFrame.h"
#include "modules/SAS/SASRemote.h"
#include "modules/SAS/SASSettings.h"

#include <QHash>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class IInstanceData;
class IPlayerControl;
class IObservable;
class IVTModule;

// What the system knows of one fader of the console.
struct TSASFaderInfo {
    // Empty while no source of the system is on the fader.
    QString SourceName;
    quint8 Status = 0;
    qint8 Level = 0;
    qint8 ManualLevel = 0;
    int LevelSum = 0;
    qint8 InputGain = 0;
};

// The half of a console remote that does not depend on its line: the fader table, the frame
// parser, what each frame of the console does, and what the playout tells the console.
// Transports hand it their bytes (from any one thread at a time) and the playout's messages
// (on the dispatch thread, inside the remote's update).
//
// Its state has a lock of its own, taken inside the remote's update where there is one and
// before the line's lock: the receive and connect threads of a TCP line may not wait for the
// remote's lock, which the remote shares with its list. What reaches further (commands for
// the controller, players, the remote's observers) runs after that lock is released.
class TSASRemoteCore : public virtual ISASRemote {
public:
    QString GetPlayerSourceName(int iPlaylist, int iPlayer) override;
    void SetPlayerSourceName(int iPlaylist, int iPlayer, const QString& iValue) override;
    TSASPlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) override;
    void SetPlayerOptions(int iPlaylist, int iPlayer, TSASPlayerOptions iValue) override;
    QString GetGPIOnCommand(int iIndex) override;
    void SetGPIOnCommand(int iIndex, const QString& iValue) override;
    QString GetGPIOffCommand(int iIndex) override;
    void SetGPIOffCommand(int iIndex, const QString& iValue) override;
    QStringList GetOtherSources() override;
    void SetOtherSources(const QStringList& iValue) override;
    QString GetVTPlayerASource() override;
    void SetVTPlayerASource(const QString& iValue) override;
    QString GetVTPlayerBSource() override;
    void SetVTPlayerBSource(const QString& iValue) override;
    QString GetVTMicSource() override;
    void SetVTMicSource(const QString& iValue) override;
    // The cartwall's source is the dialog's, not the scripts'.
    QString GetCartwallSource();
    void SetCartwallSource(const QString& iValue);

    void SendCommand(quint8 iCommand, const QByteArray& iData) override;
    quint8 GetFader(const QString& iSourceName) override;
    QStringList GetAllSources() override;
    void SetFaderInputGain(const QString& iSourceName, qint8 iLevel) override;
    void SetFaderLevel(const QString& iSourceName, qint8 iLevel, quint16 iFadeTime) override;
    void SetPrelisten1On(const QString& iSourceName) override;
    void SetPrelisten1Off(const QString& iSourceName) override;
    void SetGPI(int iNumber, quint8 iValue) override;
    void SetFaderStart(const QString& iSourceName, quint8 iStatus) override;
    void FetchFaderStatus(const QString& iSourceName) override;
    quint8 GetFaderStatus(const QString& iSourceName) override;
    void FetchFaderLevel(const QString& iSourceName) override;
    qint8 GetFaderLevel(const QString& iSourceName) override;

protected:
    // The line: writes the bytes in one piece, or raises.
    virtual void SendData(const QByteArray& iData) = 0;
    virtual std::shared_ptr<IInstanceData> SASInstance() = 0;
    // The remote's settings: a copy under its read lock, and a change inside its update.
    virtual TSASSettings ReadSASSettings() = 0;
    virtual void ChangeSASSettings(const std::function<void(TSASSettings&)>& iChange) = 0;
    // To the remote's observers, and to the remote controller as "REMOTE_COMMAND".
    virtual void Announce(const QString& iType, const TVariantArray& iData) = 0;
    virtual void PostCommand(const QString& iCommand) = 0;
    virtual void Observe(const std::shared_ptr<IObservable>& iObject, bool iObserve) = 0;
    virtual TMessageHandle SASMessageHandle() = 0;

    // Each frame sent is announced as "SAS_SEND" first.
    void SendFrame(quint8 iCommand, const QByteArray& iData = QByteArray());
    void SendReset() { SendFrame(SAS_RESET); }
    // A line has begun: reset the console, forget the faders and select every source.
    void SelectAllSources();
    void ResetFaders();
    // Received bytes, in the order they came.
    void ProcessReceivedData(const QByteArray& iData);
    // The next chunk starts a new line: the parser drops what it held (safe under any lock).
    void ClearInputLater() { fClearInput = true; }
    // The remote's settings as they stand at the end of an update.
    void PublishSASSettings(const TSASSettings& iSettings);
    // Inside the remote's update, on activation and deactivation.
    void SASActivate();
    void SASDeactivate();
    // The playout's messages, on the dispatch thread inside the update.
    void SASProcessMessage(const IBaseMessagePtr& iMessage);
    // Voice tracking, when its module is loaded: its faders give the recorder's commands while
    // it records, and their levels are polled while it runs.
    void SetVTModule(const std::shared_ptr<IVTModule>& iModule) { fVTModule = iModule; }

private:
    using TEffect = std::function<void()>;

    // Runs iWork under the state lock, then what it left to be done (after the lock is gone,
    // when this is the outermost call).
    void Locked(const std::function<void()>& iWork);
    void Later(TEffect iEffect) { fEffects.push_back(std::move(iEffect)); }
    void RunCommandLater(const QString& iCommand);
    quint8 RequireFader(const QString& iSourceName);
    void ResetFader(quint8 iFader);
    void HandleCommand(quint8 iCommand, const QByteArray& iData);
    void HandleFaderStatus(quint8 iFader, quint8 iStatus);
    void HandlePrelisten(quint8 iFader, bool iOn);
    void UpdateLevelSum(quint8 iFader);
    void SendPlayerPFL(const IBaseMessagePtr& iMessage, bool iOn);
    void CartwallModeChanged(int iOld, int iNew);
    void BindPlayers();
    bool VTStarted();
    void PollVTLevels();

    std::recursive_mutex fStateLock;
    // Under fStateLock.
    int fLockDepth = 0;
    std::vector<TEffect> fEffects;
    TSASSettings fLive;
    TSASFrameParser fParser;
    std::array<TSASFaderInfo, 256> fFaders;
    QHash<QString, quint8> fActiveSources;
    std::atomic<bool> fClearInput{false};
    std::weak_ptr<IVTModule> fVTModule;
    // On the dispatch thread inside the update.
    std::vector<std::shared_ptr<IPlayerControl>> fObservedPlayers;
    std::shared_ptr<IObservable> fObservedCartwall;
    bool fWaitingForEngine = false;
};
