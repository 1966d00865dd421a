#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Remote/BaseRemote.h"
#include "Classes/Remote/ConsoleRemoteSettings.h"

#include <array>
#include <memory>
#include <vector>

// What a library's callback needs to reach its remote's queue (it gets its address).
struct TConsoleCallbackInfo {
    std::weak_ptr<IInstanceData> Instance;
    TMessageHandle MessageHandle = 0;
};

// What the console remotes of the makers' libraries (types of TTraits) offer alike.
template <class TTraits>
class IConsoleLibraryRemote : public virtual IRemote {
public:
    using TOptions = decltype(TTraits::TPlayerConfig::Options);
    using TButtons = typename TTraits::TButtons;
    using TColor = typename TTraits::TColor;
    using TSpeed = typename TTraits::TSpeed;

    // Playlists and players from 0; outside the table: ERangeError.
    virtual qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) = 0;
    virtual TOptions GetPlayerOptions(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerOptions(int iPlaylist, int iPlayer, TOptions iValue) = 0;
    // Whether the switches click carts and show their states, and which of them do.
    virtual bool GetCartwallEnabled() = 0;
    virtual void SetCartwallEnabled(bool iValue) = 0;
    virtual TButtons GetCartwallButtons() = 0;
    virtual void SetCartwallButtons(TButtons iValue) = 0;
    // The LED of a cart player state. Every state is accepted; only the stored states
    // (TTraits::StoredStates) reach the configuration.
    virtual TColor GetCartwalLEDColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDColor(TPlayerState iState, TColor iValue) = 0;
    virtual bool GetCartwalLEDBlink(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlink(TPlayerState iState, bool iValue) = 0;
    virtual TSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkSpeed(TPlayerState iState, TSpeed iValue) = 0;
    virtual TColor GetCartwalLEDBlinkColor(TPlayerState iState) = 0;
    virtual void SetCartwallLEDBlinkColor(TPlayerState iState, TColor iValue) = 0;
};

// The base of the console remotes that work through a maker's library (interface TInterface,
// types of TTraits): the player entries of the faders' USB channels, the cartwall switches
// with their LED appearance per cart player state, the wait for the engine and the cartwall's
// state changes. Its messages run on a queue thread of its own, inside the remote's update;
// the library's threads only post to it.
//
// TTraits names TPlayerConfig, TLEDConfig, TButtons, TColor, TSpeed, the stored states
// (StoredStates) and TCartwallPtr, the playout's cartwall pointer: its calls are resolved
// where the modules, which may include the playout's headers, instantiate this.
template <class TInterface, class TTraits>
class TConsoleLibraryRemote : public TBaseRemote, public virtual TInterface {
public:
    using TPlayerConfig = typename TTraits::TPlayerConfig;
    using TOptions = decltype(TPlayerConfig::Options);
    using TLEDConfig = typename TTraits::TLEDConfig;
    using TButtons = typename TTraits::TButtons;
    using TColor = typename TTraits::TColor;
    using TSpeed = typename TTraits::TSpeed;

    explicit TConsoleLibraryRemote(const IInstanceDataPtr& iInstance) : TBaseRemote(iInstance) {
        UpdatePlayerConfig();
    }

    qint32 GetPlayerUSBChannel(int iPlaylist, int iPlayer) override {
        TReadLocker lock(*this);
        return Player(iPlaylist, iPlayer).USBChannel;
    }
    void SetPlayerUSBChannel(int iPlaylist, int iPlayer, qint32 iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(Player(iPlaylist, iPlayer).USBChannel, iValue);
    }
    TOptions GetPlayerOptions(int iPlaylist, int iPlayer) override {
        TReadLocker lock(*this);
        return Player(iPlaylist, iPlayer).Options;
    }
    void SetPlayerOptions(int iPlaylist, int iPlayer, TOptions iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(Player(iPlaylist, iPlayer).Options, iValue);
    }
    bool GetCartwallEnabled() override { return GetLocked(fCartwallEnabled); }
    void SetCartwallEnabled(bool iValue) override { SetLocked(fCartwallEnabled, iValue); }
    TButtons GetCartwallButtons() override { return GetLocked(fCartwallButtons); }
    void SetCartwallButtons(TButtons iValue) override { SetLocked(fCartwallButtons, iValue); }
    TColor GetCartwalLEDColor(TPlayerState iState) override {
        TReadLocker lock(*this);
        return LED(iState).Color;
    }
    void SetCartwallLEDColor(TPlayerState iState, TColor iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(LED(iState).Color, iValue);
    }
    bool GetCartwalLEDBlink(TPlayerState iState) override {
        TReadLocker lock(*this);
        return LED(iState).Blink;
    }
    void SetCartwallLEDBlink(TPlayerState iState, bool iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(LED(iState).Blink, iValue);
    }
    TSpeed GetCartwalLEDBlinkSpeed(TPlayerState iState) override {
        TReadLocker lock(*this);
        return LED(iState).BlinkSpeed;
    }
    void SetCartwallLEDBlinkSpeed(TPlayerState iState, TSpeed iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(LED(iState).BlinkSpeed, iValue);
    }
    TColor GetCartwalLEDBlinkColor(TPlayerState iState) override {
        TReadLocker lock(*this);
        return LED(iState).BlinkColor;
    }
    void SetCartwallLEDBlinkColor(TPlayerState iState, TColor iValue) override {
        TUpdateLocker lock(*this);
        SetLocked(LED(iState).BlinkColor, iValue);
    }

protected:
    // Shows cart iCart (from 1) in state iState on its switch, if it has one.
    virtual void UpdateCartLED(int iCart, TPlayerState iState) = 0;

    void CreateMessageQueue() override {
        fMessageQueue =
            std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
        fMessageQueue->BeginObserve(std::dynamic_pointer_cast<IObservable>(fInstance));
    }
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override {
        TBaseRemote::DoProcessMessage(iMessage);
        const QString& type = iMessage->GetMessageType();
        if (type == cWaitForEngine && iMessage->GetSender() == GetObjectID())
            EngineWait();
        else if (type == QStringLiteral("CARTWALL_PLAYERSTATECHANGE") && fCartwallEnabled &&
                 iMessage->GetDataCount() >= 3)
            UpdateCartLED(iMessage->GetData(0).toInt(), TPlayerState(iMessage->GetData(2).toInt()));
    }
    // The end of an activation: the engine is looked for every 100 ms until it exists.
    void WaitForEngine() {
        fInstance->GetMessageDispatcher().PostMessageDelayed(
            GetMessageHandle(), cEngineWait, TBaseMessage::Create(GetObjectID(), cWaitForEngine));
    }
    // The start of a deactivation.
    void EndObserveCartwall() {
        if (const IEnginePtr engine = fInstance->GetEngine())
            if (const typename TTraits::TCartwallPtr cartwall = engine->GetCartwallControl())
                fMessageQueue->EndObserve(cartwall);
    }
    void Execute(const QString& iCommand) {
        if (!iCommand.isEmpty())
            fInstance->GetRemoteController()->ExecuteCommand(iCommand);
    }
    // The player commands of USB channel iChannel (ConsoleFaderCommands).
    void ExecuteFaderCommands(int iChannel, int iFaderStart, int iCue) {
        ConsoleFaderCommands(fPlayerConfig, iChannel, iFaderStart, iCue,
                             [this](const QString& iCommand) { Execute(iCommand); });
    }
    // Before the switch keys, and after them.
    void WritePlayers(IConfigValues& iValues) {
        UpdatePlayerConfig();
        WriteConsolePlayers(fPlayerConfig, iValues);
    }
    void WriteCartwall(IConfigValues& iValues) {
        iValues.WriteOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
        iValues.WriteString(QStringLiteral("CartwallButtons"), TEnum<TButtons>::ToKey(fCartwallButtons));
        WriteConsoleLEDs(fCartwallLEDConfig, TTraits::StoredStates, iValues);
    }
    void ReadCartwall(IConfigValues& iValues) {
        fCartwallEnabled = iValues.ReadOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
        fCartwallButtons = ReadConsoleEnumKey(iValues, QStringLiteral("CartwallButtons"), TButtons{});
        ReadConsoleLEDs(fCartwallLEDConfig, TTraits::StoredStates, iValues);
    }
    // Outside the table: ERangeError.
    TLEDConfig& LED(TPlayerState iState) {
        if (int(iState) < 0 || std::size_t(iState) >= fCartwallLEDConfig.size())
            throw ERangeError();
        return fCartwallLEDConfig[std::size_t(iState)];
    }
    // The entry of a state that a message carries; none outside the table.
    const TLEDConfig* FindLED(TPlayerState iState) const {
        if (int(iState) < 0 || std::size_t(iState) >= fCartwallLEDConfig.size())
            return nullptr;
        return &fCartwallLEDConfig[std::size_t(iState)];
    }

    std::vector<std::vector<TPlayerConfig>> fPlayerConfig;
    // 0 until the engine was found.
    int fCartPlayerCount = 0;
    bool fCartwallEnabled = true;
    TButtons fCartwallButtons{};
    std::array<TLEDConfig, std::size_t(EnumCountOf(TPlayerState{}))> fCartwallLEDConfig{};

private:
    inline static const QString cWaitForEngine = QStringLiteral("WAIT_FOR_ENGINE");
    static constexpr int cEngineWait = 100;

    // One entry per playlist and player of the engine; existing entries keep their values.
    void UpdatePlayerConfig() { ResizeConsolePlayers(fPlayerConfig, *fInstance->GetEngineInfo()); }
    TPlayerConfig& Player(int iPlaylist, int iPlayer) {
        if (iPlaylist < 0 || std::size_t(iPlaylist) >= fPlayerConfig.size() || iPlayer < 0 ||
            std::size_t(iPlayer) >= fPlayerConfig[std::size_t(iPlaylist)].size())
            throw ERangeError();
        return fPlayerConfig[std::size_t(iPlaylist)][std::size_t(iPlayer)];
    }
    // The engine found, the cartwall is observed and its active page shown; no further wait.
    void EngineWait() {
        // A remote switched off while it waited waits no more.
        if (!fActive)
            return;
        const IEnginePtr engine = fInstance->GetEngine();
        if (!engine) {
            WaitForEngine();
            return;
        }
        const typename TTraits::TCartwallPtr cartwall = engine->GetCartwallControl();
        if (!cartwall) {
            fCartPlayerCount = 0;
            return;
        }
        fCartPlayerCount = cartwall->GetPlayerCount();
        fMessageQueue->BeginObserve(cartwall);
        std::vector<TPlayerState> states;
        cartwall->GetActivePagePlayerStates(states);
        for (int n = 1; n <= fCartPlayerCount; ++n)
            UpdateCartLED(n, std::size_t(n) < states.size() ? states[std::size_t(n)] : TPlayerState::psEmpty);
    }
};
