#include "modules/BassStreaming/BassStreamingEncoder.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Messaging/MessageQueue.h"
#include "modules/BassStreaming/BaseEncoderConnection.h"
#include "modules/BassStreaming/EncoderFixture.h"

#include <gtest/gtest.h>

namespace {

class BassStreamingEncoderTest : public EncoderFixture {
protected:
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
};

} // namespace

// The stages have the regions' channels side by side, and what plays into an input reaches
// the master and the local output, which takes the master unless it is told otherwise.
TEST_F(BassStreamingEncoderTest, EveryStageCarriesEachRegionsChannels) {
    Make(3, 2);
    EXPECT_EQ(fEncoder->GetEffectiveRegionCount(), 3);
    EXPECT_EQ(fEncoder->GetEffectiveChannelCount(), 2);
    for (const auto mixer : {TBassStreamingMixer::smPlayerLine, TBassStreamingMixer::smPlayerLineMic,
                             TBassStreamingMixer::smMasterPreDSP, TBassStreamingMixer::smMaster}) {
        EXPECT_EQ(fEncoder->GetMixerInterface(mixer)->GetChannelCount(), 6);
        EXPECT_EQ(fEncoder->GetMixerInterface(mixer)->GetRegionCount(), 3);
    }
    for (const int input : {0, 1, 2})
        EXPECT_EQ(fEncoder->GetMixer(input)->GetChannelCount(), 6);
}

// Ducking slides player and secondary: a tone on each in turn, measured before the
// microphone goes on and from 200 ms after, when the slide has reached its target.
TEST_F(BassStreamingEncoderTest, MicrophoneDucksPlayerAndSecondary) {
    const float duckGain = TBassStreamingEncoder::DuckGain(-12);
    EXPECT_NEAR(duckGain, 0.251, 0.001);
    for (const TEncoderInput input : {TEncoderInput::eiPlayer, TEncoderInput::eiSecondary}) {
        SCOPED_TRACE(TEnum<TEncoderInput>::ToKey(input).toStdString());
        Make(1, 2, {QStringLiteral("DuckPlayerVolumeMic")});
        AddTone(PlayerInput(input), {0.5f, 0.5f});
        const std::vector<float> before = Render(2 * cPass);
        const double level = Rms(before, cPass, 4400, 0);
        ASSERT_NEAR(level, 0.5 / std::sqrt(2.0), 0.005);

        fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
        const std::vector<float> after = Render(3 * cPass);
        // 200 ms = 8820 frames into the slide.
        EXPECT_NEAR(Rms(after, 8820, 2200, 0) / level, 0.251, 0.251 * 0.01);
        EXPECT_NEAR(Rms(after, 8820, 2200, 1) / level, 0.251, 0.251 * 0.01);
        // Half way the slide is half way.
        EXPECT_NEAR(Rms(after, 4400, 100, 0) / level, (1 + duckGain) / 2, 0.02);

        fEncoder->SetInputEnabled(TEncoderInput::eiMic, false);
        const std::vector<float> back = Render(3 * cPass);
        EXPECT_NEAR(Rms(back, 8820, 2200, 0) / level, 1.0, 0.01);
        TearDown();
        fConfig = std::make_shared<TTestConfiguration>();
    }
}

// Without the ducking option, and for a level change while ducked, the volumes follow at once.
TEST_F(BassStreamingEncoderTest, DuckLevelAndOptionChangesWhileTheMicIsOnApplyAtOnce) {
    Make(1, 2, {QStringLiteral("DuckPlayerVolumeMic")});
    AddTone(PlayerInput(TEncoderInput::eiPlayer), {0.5f, 0.5f});
    const double level = Rms(Render(2 * cPass), cPass, 4400, 0);
    fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
    Render(3 * cPass);

    fEncoder->SetDuckLevel(-6);
    EXPECT_NEAR(Rms(Render(cPass), 0, 4400, 0) / level, TBassStreamingEncoder::DuckGain(-6), 0.005);
    fEncoder->SetOptions({});
    EXPECT_NEAR(Rms(Render(cPass), 0, 4400, 0) / level, 1.0, 0.005);
    fEncoder->SetDuckLevel(-999);
    fEncoder->SetOptions({TEncoderOption::eoDuckPlayerVolumeMic});
    EXPECT_LT(Rms(Render(cPass), 0, 4400, 0), 1e-6);
}

// While a source plays on the high-priority input, the player, line and mic mix fades out
// and back in; the high-priority input itself is never faded.
TEST_F(BassStreamingEncoderTest, HighPrioritySourceFadesPlayerLineMicOutAndBackIn) {
    Make(1, 2);
    AddTone(PlayerInput(TEncoderInput::eiPlayer), {0.5f, 0.0f});
    const TSoundChannelPtr priority = AddTone(PlayerInput(TEncoderInput::eiHighPriority), {0.0f, 0.5f});
    const std::vector<float> before = Render(2 * cPass);
    const double level = Rms(before, cPass, 4400, 0);
    ASSERT_NEAR(level, 0.5 / std::sqrt(2.0), 0.005);
    ASSERT_NEAR(Rms(before, cPass, 4400, 1), level, 0.005);
    EXPECT_FALSE(fEncoder->IsMixerMuted(int(TEncoderInput::eiPlayer)));

    const IBassMixerPtr priorityMixer = fEncoder->GetMixer(int(TEncoderInput::eiHighPriority));
    priorityMixer->SourceAdded(priority->Handle());
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_TRUE(fEncoder->IsMixerMuted(int(TEncoderInput::eiPlayer)));
    EXPECT_TRUE(fEncoder->IsMixerMuted(int(TEncoderInput::eiSecondary)));
    EXPECT_FALSE(fEncoder->IsMixerMuted(int(TEncoderInput::eiHighPriority)));
    const std::vector<float> faded = Render(3 * cPass);
    EXPECT_GT(Rms(faded, 2000, 100, 0) / level, 0.3);
    EXPECT_LT(Rms(faded, 8820, 2200, 0), 1e-6);
    EXPECT_NEAR(Rms(faded, 8820, 2200, 1) / level, 1.0, 0.01);

    priorityMixer->SourceRemoved(priority->Handle());
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_FALSE(fEncoder->IsMixerMuted(int(TEncoderInput::eiPlayer)));
    const std::vector<float> back = Render(3 * cPass);
    EXPECT_NEAR(Rms(back, 8820, 2200, 0) / level, 1.0, 0.01);
    EXPECT_NEAR(Rms(back, 8820, 2200, 1) / level, 1.0, 0.01);
}

// The commands compare whole texts: an input is named by its key, and a longer name is no
// input at all.
TEST_F(BassStreamingEncoderTest, TextCommandsSwitchInputsLocalOutputAndConnection) {
    Make(1, 2);
    Execute(QStringLiteral("ENCODER INPUT MIC ON/OFF"));
    EXPECT_TRUE(fEncoder->GetInputEnabled(TEncoderInput::eiMic));
    Execute(QStringLiteral("ENCODER INPUT MIC ON/OFF"));
    EXPECT_FALSE(fEncoder->GetInputEnabled(TEncoderInput::eiMic));
    Execute(QStringLiteral("ENCODER INPUT MICROPHONE ON/OFF"));
    Execute(QStringLiteral("ENCODER INPUT MICROPHONE ON"));
    Execute(QStringLiteral("ENCODER INPUT mic ON"));
    for (int input = 0; input < EnumCount<TEncoderInput>(); ++input)
        EXPECT_FALSE(fEncoder->GetInputEnabled(TEncoderInput(input))) << input;
    Execute(QStringLiteral("ENCODER INPUT HIGHPRIORITY ON"));
    EXPECT_TRUE(fEncoder->GetInputEnabled(TEncoderInput::eiHighPriority));
    Execute(QStringLiteral("ENCODER INPUT HIGHPRIORITY OFF"));
    EXPECT_FALSE(fEncoder->GetInputEnabled(TEncoderInput::eiHighPriority));

    Execute(QStringLiteral("ENCODER LOCALOUTPUT ON/OFF"));
    EXPECT_FALSE(fEncoder->GetLocalOutputEnabled());
    Execute(QStringLiteral("ENCODER LOCALOUTPUT ON"));
    EXPECT_TRUE(fEncoder->GetLocalOutputEnabled());

    Execute(QStringLiteral("ENCODER CONNECT"));
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esConnected);
    Execute(QStringLiteral("ENCODER CONNECT"));
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esConnected);
    Execute(QStringLiteral("ENCODER CONNECT/DISCONNECT"));
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esDisconnected);
}

// The player-type switches change only the switch: audio assigned to the input keeps
// flowing. A local output that is off is silent, and the option that filters the
// microphone moves it to the player + line stage at the end of the update.
TEST_F(BassStreamingEncoderTest, LocalOutputFollowsItsSwitchAndTap) {
    Make(1, 2);
    AddTone(PlayerInput(TEncoderInput::eiPlayer), {0.5f, 0.5f});
    AddTone(fEncoder->GetMixerInterface(TBassStreamingMixer::smPlayerLineMic)->GetChannel(), {0.25f, 0.25f});
    const double both = Rms(Render(2 * cPass), cPass, 4400, 0);
    EXPECT_NEAR(both, 0.75 / std::sqrt(2.0), 0.005);

    fEncoder->SetInputEnabled(TEncoderInput::eiPlayer, false);
    EXPECT_NEAR(Rms(Render(2 * cPass), cPass, 4400, 0), both, 0.005);

    fEncoder->SetLocalOutputEnabled(false);
    EXPECT_LT(Rms(Render(2 * cPass), cPass, 4400, 0), 1e-6);
    fEncoder->SetLocalOutputEnabled(true);
    fEncoder->SetOptions({TEncoderOption::eoNoMicPlayback, TEncoderOption::eoPreDSPPlayback});
    EXPECT_NEAR(Rms(Render(2 * cPass), cPass, 4400, 0), 0.5 / std::sqrt(2.0), 0.005);
    fEncoder->SetLocalOutputEnabled(false);
    fEncoder->SetOptions({TEncoderOption::eoPreDSPPlayback});
    EXPECT_LT(Rms(Render(2 * cPass), cPass, 4400, 0), 1e-6);
    fEncoder->SetLocalOutputEnabled(true);
    EXPECT_NEAR(Rms(Render(2 * cPass), cPass, 4400, 0), both, 0.005);
}

// Observers hear of each kind of change by its bit: settings and switches, the connect
// state, and the connection list.
TEST_F(BassStreamingEncoderTest, ChangesAreAnnouncedWithTheirBits) {
    Make(1, 2);
    TMessageRecorder received;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& iMessage) {
        if (iMessage->GetMessageType() == QLatin1String("ENCODER_CHANGE"))
            received.Record(iMessage);
    });
    fEncoder->AddObserver(observer.GetHandle());
    const auto lastBits = [&](std::size_t iCount) {
        EXPECT_TRUE(received.WaitFor(iCount));
        const std::vector<IBaseMessagePtr> messages = received.Messages();
        return messages.empty() ? 0u : messages.back()->GetData(0).toUInt();
    };
    fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
    EXPECT_EQ(lastBits(1), cdEncoderSettings);
    fEncoder->Connect(false);
    EXPECT_EQ(lastBits(2), cdEncoderConnectState);
    fEncoder->GetConnections()->Clear();
    fEncoder->GetConnections()->Add(CreateObject<TBaseEncoderConnection>(fInstance));
    EXPECT_TRUE(received.WaitFor(3));
    EXPECT_NE(lastBits(3) & cdEncoderConnections, 0u);
    fEncoder->RemoveObserver(observer.GetHandle());
}
