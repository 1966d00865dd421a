#pragma once

#include "SourceControlFixtures.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/RemoteController.h"
#include "Playout/Players/OrdinaryPlayerControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

// A test item whose source is built only once the test opens its gate, so that a build can
// be caught while it runs. The gate opens at the latest when the item goes.
class TGatedTestItem : public TSourceControlTestItem {
    ONDALIS_OBJECT(TGatedTestItem, TSourceControlTestItem, ClassIDAttribute("GatedTestItem"))
public:
    using TSourceControlTestItem::TSourceControlTestItem;
    ~TGatedTestItem() override { Open(); }

    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegions) override {
        {
            std::unique_lock lock(fLock);
            fEntered = true;
            fChanged.notify_all();
            fChanged.wait(lock, [&] { return fOpen; });
        }
        return TSourceControlTestItem::BuildSource(iDevice, iRegions);
    }
    bool WaitUntilEntered() {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(10), [&] { return fEntered; });
    }
    void Open() {
        std::lock_guard lock(fLock);
        fOpen = true;
        fChanged.notify_all();
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    bool fEntered = false;
    bool fOpen = false;
};

// Players on the driven "NOAUDIO" output (every player slot falls back to it), with an owner
// that records each command it is handed and answers with the elementary operation, as a
// playback control does at its simplest. One observer hears the players and the source
// controls.
class PlayerControlFixture : public testing::Test {
protected:
    using TLines = std::vector<QString>;
    using TState = TPlayerState;
    using TCommand = TPlayerCommand;
    using TOption = TPlayerControlOption;

    PlayerControlFixture() {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtPlayback,
                                                          QStringLiteral("Default"), cNoAudioDeviceID);
        fObserver = std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TPlayerObserver"));
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) {
            std::lock_guard lock(fLock);
            fMessages.push_back(m);
            fArrived.notify_all();
        });
    }
    void TearDown() override {
        for (const auto& item : fGatedItems)
            item->Open();
        fGatedItems.clear();
        fPlayer.reset();
        Settle();
        fObserver.reset();
        // Messages carry items, which hold the instance.
        fMessages.clear();
        fAudio.reset();
        // The configuration's slots still name the output that went: they let go of it here.
        fInstance->GetDeviceConfig()->UpdateDevices();
        ReleaseInstance(fInstance);
    }

    // A player of playlist iPlaylist, observed, with the recording owner.
    std::shared_ptr<TOrdinaryPlayerControl> NewPlayer(int iPlaylist = 0, int iIndex = 0,
                                                      IMutexPtr iMutex = nullptr) {
        auto player = CreateObject<TOrdinaryPlayerControl>(fInstance, iPlaylist, iIndex, std::move(iMutex));
        player->AddObserver(fObserver->GetHandle());
        player->SetOnPlayerCommand([this](TPlayerControl& iSender, TCommand iCommand) {
            {
                std::lock_guard lock(fLock);
                fCommands.push_back(iCommand);
            }
            if (fPerformCommands)
                Perform(iSender, iCommand);
        });
        return player;
    }
    // Lets the player go (its slots go with it, once a delivery that still holds it is over)
    // and makes a new one of the same identity.
    void ReplacePlayer(IMutexPtr iMutex = nullptr) {
        fPlayer.reset();
        Settle();
        fPlayer = NewPlayer(0, 0, std::move(iMutex));
    }
    static void Perform(TPlayerControl& iPlayer, TCommand iCommand) {
        switch (iCommand) {
        case TCommand::pcStart:
            iPlayer.DoStart();
            break;
        case TCommand::pcPause:
            iPlayer.DoPause();
            break;
        case TCommand::pcStop:
            iPlayer.DoStop();
            break;
        case TCommand::pcFadeOut:
            iPlayer.DoFadeOut();
            break;
        case TCommand::pcPFLOn:
            iPlayer.DoSetPFL(true);
            break;
        case TCommand::pcPFLOff:
            iPlayer.DoSetPFL(false);
            break;
        case TCommand::pcReset:
            iPlayer.DoReset();
            break;
        case TCommand::pcClose:
            iPlayer.DoClose();
            break;
        default:
            break;
        }
    }

    std::shared_ptr<TSourceControlTestItem> NewItem(double iSeconds,
                                                    const QString& iTitle = QStringLiteral("Song")) {
        auto item = CreateObject<TSourceControlTestItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetSeconds(iSeconds);
        return item;
    }
    std::shared_ptr<TGatedTestItem> NewGatedItem(double iSeconds, const QString& iTitle) {
        auto item = CreateObject<TGatedTestItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetSeconds(iSeconds);
        fGatedItems.push_back(item);
        return item;
    }

    void Render(double iSeconds) { fAudio->Render(static_cast<std::size_t>(iSeconds * 44100 + 0.5)); }
    void Settle() {
        ASSERT_TRUE(WaitForDelivery(fInstance));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    // Waits until the player announced that it entered iState.
    bool WaitForState(TState iState) {
        std::unique_lock lock(fLock);
        return fArrived.wait_for(lock, std::chrono::seconds(10), [&] {
            for (std::size_t i = fStatesSeen; i < fMessages.size(); ++i)
                if (fMessages[i]->GetMessageType() == cPlayerControlStateChange &&
                    TState(fMessages[i]->GetData(4).toInt()) == iState)
                    return true;
            return false;
        });
    }

    // The state changes announced since the last call, as "Old>New".
    TLines TakeStates() {
        TLines states;
        for (const auto& m : TakeMessages(fStatesSeen))
            if (m->GetMessageType() == cPlayerControlStateChange)
                states.push_back(TEnum<TState>::ToKey(TState(m->GetData(3).toInt())) + QLatin1Char('>') +
                                 TEnum<TState>::ToKey(TState(m->GetData(4).toInt())));
        return states;
    }
    // The player's other messages since the last call (without "PLAYERCONTROL_"), without
    // its change and state messages.
    TLines TakeEvents() {
        TLines events;
        for (const auto& m : TakeMessages(fEventsSeen)) {
            const QString type = m->GetMessageType();
            if (type.startsWith(QStringLiteral("PLAYERCONTROL_")) && type != cPlayerControlChange &&
                type != cPlayerControlStateChange)
                events.push_back(type.mid(14));
        }
        return events;
    }
    std::vector<IBaseMessagePtr> MessagesOfType(const QString& iType) {
        std::vector<IBaseMessagePtr> found;
        std::lock_guard lock(fLock);
        for (const auto& m : fMessages)
            if (m->GetMessageType() == iType)
                found.push_back(m);
        return found;
    }
    std::vector<TCommand> TakeCommands() {
        std::lock_guard lock(fLock);
        return std::exchange(fCommands, {});
    }
    void Execute(const QString& iText) {
        fInstance->GetRemoteController()->ExecuteCommand(iText);
        Settle();
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::unique_ptr<TDefaultMessageQueue> fObserver;
    std::shared_ptr<TOrdinaryPlayerControl> fPlayer;
    std::atomic<bool> fPerformCommands = true;

private:
    std::vector<IBaseMessagePtr> TakeMessages(std::size_t& ioSeen) {
        std::lock_guard lock(fLock);
        std::vector<IBaseMessagePtr> taken(fMessages.begin() + std::ptrdiff_t(ioSeen), fMessages.end());
        ioSeen = fMessages.size();
        return taken;
    }

    std::mutex fLock;
    std::condition_variable fArrived;
    std::vector<IBaseMessagePtr> fMessages;
    std::vector<TCommand> fCommands;
    std::size_t fStatesSeen = 0;
    std::size_t fEventsSeen = 0;
    std::vector<std::shared_ptr<TGatedTestItem>> fGatedItems;
};
