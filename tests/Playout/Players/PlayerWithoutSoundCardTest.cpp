/*
 * Starts an instance with an audio module whose backend offers no sound card, then checks that
 * playback still works on the no-audio output. The fixture prepares the factory, the log watcher
 * and the module before it initializes the instance, and takes them down again after the test. The
 * test resolves device slots, plays a short item to its end by rendering, and finally searches the
 * log gathered since start-up.
 */
#include "Playout/SourceControlFixtures.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "modules/BassAudio/NoCardBackend.h"
#include "Playout/Players/OrdinaryPlayerControl.h"

#include <gtest/gtest.h>

namespace {


// The instance's start-up with the audio module on that machine, its no-audio output on a
// clock that moves only when the test renders it.
class PlayerWithoutSoundCard : public testing::Test {
protected:
    // The order matters: the watcher exists before Initialize, so it hears what start-up logs, and
    // the module is added before Initialize, so it takes part in it.
    PlayerWithoutSoundCard() {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        fLog = std::make_unique<TLogWatcher>(fInstance);
        fModule = CreateObject<TBassAudioModule>(fInstance, std::make_shared<TNoCardBackend>(),
                                                 TNullClock::ncDriven);
        fInstance->AddModule(fModule);
        fInstance->Initialize();
    }
    // The player is closed and released while the instance is still running. The module and the
    // instance follow.
    void TearDown() override {
        fLog.reset();
        if (fPlayer)
            fPlayer->DoClose();
        ReleaseObject(fPlayer, fInstance);
        fModule.reset();
        fInstance->Finalize();
        ReleaseInstance(fInstance);
    }
    // Turns seconds into frames, with the fraction cut off. A failed ASSERT in here leaves this
    // helper but not the test that called it.
    void Render(double iSeconds) {
        fModule->GetNoAudioMixer()->Render(std::size_t(iSeconds * TBassNoAudioMixer::cSampleRate));
        ASSERT_TRUE(WaitForDelivery(fInstance));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TLogWatcher> fLog;
    std::shared_ptr<TBassAudioModule> fModule;
    std::shared_ptr<TOrdinaryPlayerControl> fPlayer;
};

// The item is one second long. After 0.5 seconds the player must be playing near that position,
// and after 1.2 in all it must reach EOF.
TEST_F(PlayerWithoutSoundCard, EverySlotEndsAtTheNoAudioOutputWhereAPlayerPlaysToItsEndAndTheLogSaysSoOnce) {
    fPlayer = CreateObject<TOrdinaryPlayerControl>(fInstance, 0, 0, nullptr);
    {
        const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
        // The last name belongs to no slot, and it must resolve to the same output as the known
        // ones.
        for (const char* slot : {"Default", "DefaultPFL", "Player0_0", "Player0_0_PFL", "NoSuchSlot"}) {
            const IPlaybackDevicePtr device = config->GetPlaybackDevice(slot);
            ASSERT_NE(device, nullptr) << slot;
            EXPECT_EQ(device->GetID(), cNoAudioDeviceID) << slot;
        }
        const IRecordDevicePtr input = config->GetRecordDevice("Default");
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->GetID(), cNoAudioDeviceID);
    }

    {
        auto item = CreateObject<TSourceControlTestItem>(fInstance);
        item->SetTitle("Song");
        item->SetSeconds(1);
        fPlayer->DoOpen(item, false, nullptr);
    }
    ASSERT_TRUE(fPlayer->GetOnAirSourceControl());
    ASSERT_TRUE(fPlayer->DoStart());
    Render(0.5);
    EXPECT_EQ(fPlayer->GetState(), TPlayerState::psPlaying);
    EXPECT_NEAR(fPlayer->GetOnAirSourceControl()->GetPosition(), 0.5, 0.11);
    Render(0.7);
    // The end travels from the render through the player's queue, which a busy machine may
    // deliver later than the render's own messages.
    EXPECT_TRUE(WaitUntil([&] {
        // Delivers pending messages on each try, so the wait itself helps the state forward.
        WaitForDelivery(fInstance);
        return fPlayer->GetState() == TPlayerState::psEOF;
    })) << int(fPlayer->GetState());

    // The slots resolve again whenever the command list is gathered: the line stays one.
    fInstance->GetCommandList();
    QStringList lines;
    for (const auto& line : fLog->SettledLines())
        lines << line->GetData(1).toString();
    // filter matches part of a line, so this counts each line with the phrase, whichever slot it
    // names. The contains check after it compares whole lines.
    EXPECT_EQ(lines.filter("No playback device is present").size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("No playback device is present; Default plays on No audio output"))
        << lines.join('\n').toStdString();
}

} // namespace
