#include "modules/BassAudio/Devices/BassNativeDirectPlaybackDevice.h"
#include "modules/BassAudio/Module/BassAudioModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TestInstance.h"
#include "modules/BassAudio/SourceFixtures.h"
#include "Platform/Sound/AlsaTestCard.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// 1 s of a 441 Hz sine at half scale, stereo at 44100 Hz.
QByteArray ToneWav() {
    std::vector<int16_t> samples;
    for (int i = 0; i < 44100; ++i) {
        const auto value = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 441.0 * i / 44100.0)));
        samples.push_back(value);
        samples.push_back(value);
    }
    return WavBytes(samples, 2, 44100);
}

// The program's start-up, with its module list, on a root folder whose stored default output
// is on a card that is gone: the fallback is logged and a tone of 1 s plays on the default
// chain's output, the first native one, through PortAudio and ALSA.
TEST(BassAudioModuleOnAlsa, AStoredOutputOfAGoneCardFallsToTheDefaultChainWhichPlaysATone) {
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(false))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    WriteFile(root + "/config/devices.ini", "[Playback]\r\nDefault=BASS:9:0\r\n");
    WriteFile(root + "/tone.wav", ToneWav());

    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    TLogWatcher log(instance);
    instance->Initialize();

    QStringList warnings;
    for (const auto& line : log.SettledLines())
        warnings << line->GetData(1).toString();
    EXPECT_EQ(
        warnings.filter("Audio device BASS:9:0 of Default is not present; Default plays on ALSA: ").size(), 1)
        << warnings.join('\n').toStdString();

    const auto output = std::dynamic_pointer_cast<IBassNativeDirectPlaybackDevice>(
        instance->GetDeviceConfig()->GetPlaybackDevice("Default"));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetID(), "BASS:1:0");
    const int channels =
        std::dynamic_pointer_cast<TBassNativePhysicalPlaybackDevice>(output->GetPhysicalDevice())
            ->GetSpeakerCount();

    auto item = CreateObject<TSourceTestItem>(instance);
    IAudioSourcePtr source = output->BuildFileSource(item, root + "/tone.wav");
    // What the card took before the start is silence, of no interest.
    size_t read = card.PlayedSamples() / size_t(channels) * size_t(channels);
    source->Start();
    const size_t wanted = size_t(44100) * size_t(channels);
    // The card has no clock: it takes silence as fast as the output renders it until the tone
    // starts, seconds of it on a busy machine. The file is read on as it grows, and what
    // is kept starts where the tone does.
    std::vector<float> played;
    const std::function<bool()> tonePlayed = [&] {
        std::vector<float> more = card.Played(8 * wanted, read);
        more.resize(more.size() - more.size() % size_t(channels)); // whole frames only
        read += more.size();
        auto from = more.begin();
        if (played.empty())
            while (from != more.end() &&
                   std::all_of(from, from + channels, [](float v) { return v == 0.0f; }))
                from += channels;
        played.insert(played.end(), from, more.end());
        TToneMeasure tone = MeasureTone(played.data(), played.size() / size_t(channels), channels);
        return tone.Crossings >= 440;
    };
    ASSERT_TRUE(WaitUntil(tonePlayed, std::chrono::seconds(30)))
        << "played " << played.size() / size_t(channels) << " frames";
    const TToneMeasure tone = MeasureTone(played.data(), played.size() / size_t(channels), channels);
    EXPECT_NEAR(tone.Peak, 0.5f, 0.01f);
    EXPECT_LE(tone.Crossings, 442) << "one second of the tone, once";
    source.reset();
    instance->Finalize();
}

// A script reaches the audio module's native outputs through the module list: an output's
// mode is one of the devices' two, and the third that scripts may name mixes in software.
TEST(BassAudioModuleOnAlsa, AScriptReadsAndSetsTheModeOfANativeOutput) {
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(false))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    const IModuleListPtr modules = instance->GetModules();
    int index = 0;
    while (index < modules->GetCount() &&
           !std::dynamic_pointer_cast<IBassAudioModule>(modules->GetItem(index)))
        ++index;
    ASSERT_LT(index, modules->GetCount());
    const auto audio = std::dynamic_pointer_cast<IBassAudioModule>(modules->GetItem(index));
    ASSERT_GE(audio->GetPlaybackDeviceCount(), 1);
    const IBassNativePhysicalPlaybackDevicePtr device = audio->GetPlaybackDevice(1);
    const TBassNativePlaybackDeviceMode initial = device->GetMode();

    const auto script = TOndalisScript::Create(instance);
    script->Script() =
        QStringLiteral("var a: IBassAudioModule; d: IBassNativePhysicalPlaybackDevice; s: string;\n"
                       "begin\n"
                       "  a := Instance.GetModules.GetItem(%1) as IBassAudioModule;\n"
                       "  d := a.GetPlaybackDevice(1);\n"
                       "  s := IntToStr(d.GetMode);\n"
                       "  d.SetMode(bndmMultichannelSoftwareMixing);\n"
                       "  s := s + IntToStr(d.GetMode);\n"
                       "  d.SetMode(bndmHardwareMixing);\n"
                       "  SetRuntimeData('r', s + IntToStr(d.GetMode) + ',' + d.GetDeviceName);\n"
                       "end.")
            .arg(index)
            .split(u'\n');
    script->Compile();
    script->Execute();
    EXPECT_EQ(instance->GetRuntimeData("r"), QStringLiteral("%1%2%3,%4")
                                                 .arg(int(initial))
                                                 .arg(int(TBassNativePlaybackDeviceMode::bndmSoftwareMixing))
                                                 .arg(int(TBassNativePlaybackDeviceMode::bndmHardwareMixing))
                                                 .arg(device->GetDeviceName()));
    EXPECT_EQ(device->GetMode(), TBassNativePlaybackDeviceMode::bndmHardwareMixing);
    instance->Finalize();
}

} // namespace
