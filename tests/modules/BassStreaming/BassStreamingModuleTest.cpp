#include "modules/BassStreaming/BassStreamingModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "modules/ModuleTestSupport.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's instance with its real module list on a root folder whose configuration
// names iRegions regions besides the common one.
std::shared_ptr<TOndalisInstance> ProgramInstance(const QTemporaryDir& iRoot, const QStringList& iRegions) {
    QDir(iRoot.path()).mkpath("config");
    QFile ini(QDir(iRoot.path()).filePath("config/Ondalis.ini"));
    if (ini.open(QIODevice::WriteOnly)) {
        QByteArray text = "[Regions]\n";
        for (int i = 0; i < iRegions.size(); ++i)
            text += "Item" + QByteArray::number(i + 1) + "=" + iRegions[i].toUtf8() + "\n";
        ini.write(text);
    }
    ini.close();
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

std::map<QString, IPlaybackDevicePtr> EncoderPlaybackDevices(const IInstanceDataPtr& iInstance) {
    std::map<QString, IPlaybackDevicePtr> devices;
    const IPlaybackDeviceListPtr list = iInstance->GetPlaybackDevices();
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItem(i)->GetDeviceClass() == "Encoder")
            devices[list->GetItem(i)->GetID()] = list->GetItem(i);
    return devices;
}

QStringList EncoderRecordDevices(const IInstanceDataPtr& iInstance) {
    QStringList devices;
    const IRecordDeviceListPtr list = iInstance->GetRecordDevices();
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItem(i)->GetDeviceClass() == "Encoder")
            devices << list->GetItem(i)->GetID() + "=" + list->GetItem(i)->GetDisplayName();
    return devices;
}

void Finish(std::shared_ptr<TOndalisInstance>& ioInstance) {
    ioInstance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = ioInstance->GetEnd();
    ioInstance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace

// The program's module list brings the encoder: its connection classes, its device slots,
// its devices of one region without region devices or region suffixes, its commands, and
// after Finalize no device of the class "Encoder" is left.
TEST(BassStreamingModuleTest, TheProgramsModuleListOffersTheEncoderItsDevicesAndCommands) {
    QTemporaryDir root;
    auto instance = ProgramInstance(root, {});
    {
        const IInstanceDataPtr data = instance;
        const auto module = FindModule<IBassStreamingModule>(data);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetID(), "BassStreaming");
        EXPECT_EQ(module->GetDescription(), "Encoder");
        ASSERT_NE(module->GetEncoder(), nullptr);
        EXPECT_EQ(module->GetEncoder()->GetEffectiveRegionCount(), 1);
        EXPECT_EQ(ClassIDs(instance->GetFactory().GetClasses<IEncoderConnection>()),
                  QStringList({"Shoutcast", "Icecast", "Internal Server", "Aircheck", "LocalAudio"}));
        // A stored connection is made by its class ID.
        const IEncoderConnectionPtr made =
            instance->GetFactory().CreateObjectByClassID<IEncoderConnection>("Icecast");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCaption(), "Icecast - :8000/");

        const IStringsPtr commands = module->GetCommandList();
        ASSERT_EQ(commands->GetCount(), 24);
        EXPECT_EQ(commands->GetItem(0), "ENCODER LOCALOUTPUT ON");
        EXPECT_EQ(commands->GetItem(5), "ENCODER CONNECT/DISCONNECT");
        EXPECT_EQ(commands->GetItem(6), "ENCODER INPUT PLAYER ON");
        EXPECT_EQ(commands->GetItem(17), "ENCODER INPUT MIC ON/OFF");
        EXPECT_EQ(commands->GetItem(23), "ENCODER INPUT AUX ON/OFF");

        std::map<QString, QString> slots;
        const IAudioDeviceConfigPtr config = instance->GetDeviceConfig();
        for (int i = 0; i < config->GetNodeCount(); ++i) {
            const TDeviceConfigNode node = config->GetNode(i);
            if (node.ID.startsWith("Encoder"))
                slots[node.ID] = node.ReadablePath + "|" + node.DefaultID;
        }
        EXPECT_EQ(slots, (std::map<QString, QString>{{"Encoder", "Encoder\\Playback device|NOAUDIO"},
                                                     {"Encoder_Aux", "Encoder\\Aux Input|NOAUDIO"},
                                                     {"Encoder_Line", "Encoder\\Line Input|NOAUDIO"},
                                                     {"Encoder_Mic", "Encoder\\Mic Input|NOAUDIO"}}));

        const auto devices = EncoderPlaybackDevices(data);
        ASSERT_EQ(devices.size(), 3u);
        EXPECT_EQ(devices.at("Encoder")->GetDisplayName(), "Encoder");
        EXPECT_EQ(devices.at("Encoder_Secondary")->GetDisplayName(), "Encoder - Secondary Input");
        EXPECT_EQ(devices.at("Encoder_HighPriority")->GetDisplayName(), "Encoder - High Priority Input");
        EXPECT_EQ(EncoderRecordDevices(data), QStringList({"Encoder_MasterPreDSP=Encoder - Master (Pre-DSP)",
                                                           "Encoder_Master=Encoder - Master"}));
        // Without a card the default slots fall to the no-audio devices, not into the stream.
        EXPECT_EQ(config->GetPlaybackDevice("Default")->GetID(), "NOAUDIO");
        // A player routed into the stream takes its pre-listen there only when it is chosen.
        AddPlayerDeviceNodes(*config, 0, 0);
        config->SetSingleAssignment(TAudioDeviceType::adtPlayback, PlayerDeviceSlot(0, 0), "Encoder");
        EXPECT_EQ(config->GetPlaybackDevice(PlayerDeviceSlot(0, 0))->GetID(), "Encoder");
        EXPECT_EQ(config->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0))->GetID(), "NOAUDIO");
        config->SetSingleAssignment(TAudioDeviceType::adtPlayback, PlayerPFLDeviceSlot(0, 0),
                                    "Encoder_Secondary");
        EXPECT_EQ(config->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0))->GetID(), "Encoder_Secondary");
        EXPECT_EQ(config->GetDefaultDevice(TAudioDeviceType::adtRecording), nullptr);
    }
    instance->Finalize();
    EXPECT_TRUE(EncoderPlaybackDevices(instance).empty());
    EXPECT_TRUE(EncoderRecordDevices(instance).isEmpty());
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

// With three regions of two channels every input is published for all regions and for
// regions 1 and 2, the second on channels 4 and 5 of the input's mixer.
TEST(BassStreamingModuleTest, ThreeRegionsGiveRegionDevicesOnTheirChannels) {
    QTemporaryDir root;
    auto instance = ProgramInstance(root, {"North", "South"});
    {
        const IInstanceDataPtr data = instance;
        const auto module = FindModule<IBassStreamingModule>(data);
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(module->GetEncoder()->GetEffectiveRegionCount(), 3);
        const auto devices = EncoderPlaybackDevices(data);
        EXPECT_EQ(devices.size(), 9u);
        EXPECT_EQ(devices.at("Encoder")->GetDisplayName(), "Encoder - all regions");
        EXPECT_EQ(devices.at("Encoder_Secondary_Region1")->GetDisplayName(),
                  "Encoder - Secondary Input - North");
        const auto region2 =
            std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(devices.at("Encoder_Region2"));
        ASSERT_NE(region2, nullptr);
        EXPECT_EQ(region2->GetDisplayName(), "Encoder - South");
        const IBassMixerPtr view = region2->GetMixer(0);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetChannelCount(), 2);
        const auto provider = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(module->GetEncoder());
        ASSERT_NE(provider, nullptr);
        const TMixerStreamPtr input = provider->AcquirePlaybackDevice(0);
        ASSERT_EQ(input->Info().Channels, 6);
        // The view's two channels land on the input's channels 4 and 5.
        const std::vector<float> matrix = input->Matrix(view->GetChannel());
        ASSERT_EQ(matrix.size(), 12u);
        for (std::size_t row = 0; row < 6; ++row)
            for (std::size_t column = 0; column < 2; ++column)
                EXPECT_EQ(matrix[row * 2 + column], row == 4 + column ? 1.0f : 0.0f) << row << "," << column;
    }
    Finish(instance);
}
