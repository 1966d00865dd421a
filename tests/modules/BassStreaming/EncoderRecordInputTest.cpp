#include "modules/BassStreaming/BassStreamingEncoder.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassStreaming/EncoderFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An input that records a tone.
class TToneInput final : public IRecordDeviceAccess {
public:
    TSoundChannelPtr AcquireRecordDevice(int) override { return fTone; }
    void ReleaseRecordDevice(int) override {}
    ILevelInfoPtr GetRecordLevelInfo(int) override { return nullptr; }

    const TSoundChannelPtr fTone = ToneStream(44100, 2, 441, 0.5);
};

// The program's instance in a run mode, with a tone input assigned to the line input's slot.
class EncoderRecordInputTest : public testing::Test {
protected:
    void Make(const QString& iMode, const QString& iLineDevice,
              const QString& iSlot = QStringLiteral("Encoder_Line"), bool iDucking = false) {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral("config")));
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), iMode, QString(), QString(),
                                                         TModuleConstructors{});
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fDevice = CreateObject<TBassRecordDevice>(fInstance, QStringLiteral("Tone"), QStringLiteral("Tone"),
                                                  QStringLiteral("TONE"), QStringLiteral("Test"), false, 1, 2,
                                                  0, 0, std::make_shared<TToneInput>());
        fInstance->GetRecordDevices()->Add(fDevice);
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        for (const char* slot : {"Encoder_Mic", "Encoder_Line", "Encoder_Aux"})
            devices->AddNode(TAudioDeviceType::adtRecording, QString::fromLatin1(slot), cNoAudioDeviceID,
                             QString::fromLatin1(slot), InterfaceID<IRecordDevice>(), false);
        devices->SetSingleAssignment(TAudioDeviceType::adtRecording, iSlot, iLineDevice);
        devices->UpdateDevices();
        if (iDucking)
            fInstance->GetConfig()->WriteString(QStringLiteral("encoder"), QStringLiteral("Options"),
                                                QStringLiteral("DuckPlayerVolumeMic"), QStringLiteral("on"));
        fEncoder = CreateObject<TBassStreamingEncoder>(fInstance);
    }
    void TearDown() override {
        if (fEncoder)
            ReleaseObject(fEncoder, fInstance);
        fDevice.reset();
        fAudio.reset();
        if (!fInstance)
            return;
        // As the module that made the slots takes them back: the slots' cache holds the device.
        fInstance->GetDeviceConfig()->DeleteNodesByPrefix(TAudioDeviceType::adtRecording,
                                                          QStringLiteral("Encoder_"));
        fInstance->GetRecordDevices()->Clear();
        fInstance->GetDeviceConfig()->UpdateDevices();
        // The instance ends as the program's does, on whichever thread lets go of it last.
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    // Of the second of two passes; iFrom later frames of the second (up to 4400).
    double LineLevel(std::size_t iFrom = 0) {
        std::vector<float> out;
        fAudio->Render(3 * 4410, &out);
        return Rms(out, 4410 + iFrom, 4400, 0);
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::shared_ptr<TBassRecordDevice> fDevice;
    std::shared_ptr<TBassStreamingEncoder> fEncoder;
};

} // namespace

// In the playout the line input plays its device while it is on; once its slot is assigned
// to no audio it has no source, and switching it on only sets the switch.
TEST_F(EncoderRecordInputTest, LineInputPlaysItsDeviceWhileOnAndLetsGoWhenReassigned) {
    Make(QString(), QStringLiteral("TONE"));
    EXPECT_LT(LineLevel(), 1e-6);
    fEncoder->SetInputEnabled(TEncoderInput::eiLine, true);
    EXPECT_NEAR(LineLevel(), 0.5 / std::sqrt(2.0), 0.005);
    EXPECT_EQ(fDevice->GetUseCount(), 1);

    fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtRecording,
                                                      QStringLiteral("Encoder_Line"), cNoAudioDeviceID);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(fDevice->GetUseCount(), 0);
    EXPECT_LT(LineLevel(), 1e-6);
    EXPECT_TRUE(fEncoder->GetInputEnabled(TEncoderInput::eiLine));
}

// Outside the playout (the configuration utility) no live input records.
TEST_F(EncoderRecordInputTest, NoLiveInputRecordsOutsideThePlayout) {
    Make(QStringLiteral("config"), QStringLiteral("TONE"));
    fEncoder->SetInputEnabled(TEncoderInput::eiLine, true);
    EXPECT_EQ(fDevice->GetUseCount(), 0);
    EXPECT_LT(LineLevel(), 1e-6);
}

// A ducking microphone leaves the line and aux inputs as they are: 200 ms after it went on
// they play at the level they had.
TEST_F(EncoderRecordInputTest, DuckingLeavesLineAndAuxAlone) {
    for (const TEncoderInput input : {TEncoderInput::eiLine, TEncoderInput::eiAux}) {
        const QString slot = QStringLiteral("Encoder_") + TEnum<TEncoderInput>::ToKey(input);
        SCOPED_TRACE(slot.toStdString());
        Make(QString(), QStringLiteral("TONE"), slot, true);
        fEncoder->SetInputEnabled(input, true);
        const double level = LineLevel();
        ASSERT_NEAR(level, 0.5 / std::sqrt(2.0), 0.005);
        fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
        // From 200 ms (8820 frames) after the switch.
        EXPECT_NEAR(LineLevel(4410) / level, 1.0, 0.01);
        TearDown();
    }
}

// The line input's chain works on its source, and leaves it when the slot lets the device go.
TEST_F(EncoderRecordInputTest, LineInputChainWorksOnItsSource) {
    Make(QString(), QStringLiteral("TONE"));
    const auto plugin = CreateObject<TAmplificationDSPPlugin>(fInstance);
    plugin->SetParameter(0, -6);
    fEncoder->GetInputDSPPlugins(TEncoderInput::eiLine)->Add(plugin);
    fEncoder->SetInputEnabled(TEncoderInput::eiLine, true);
    EXPECT_NEAR(LineLevel(), 0.5 / std::sqrt(2.0) * std::pow(10.0, -6.0 / 20.0), 0.002);
    EXPECT_NE(plugin->GetAttachedChannel(), nullptr);

    fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtRecording,
                                                      QStringLiteral("Encoder_Line"), cNoAudioDeviceID);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(plugin->GetAttachedChannel(), nullptr);
    EXPECT_EQ(plugin->GetEffect(), nullptr);
}
