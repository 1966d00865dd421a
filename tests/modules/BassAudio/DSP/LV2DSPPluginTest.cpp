#include "modules/BassAudio/DSP/LV2DSPPlugin.h"

#include "modules/BassAudio/AllocationCounter.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LogFixtures.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Plug-ins of Debian's mda-lv2.
const QString cOverdrive = QStringLiteral("http://drobilla.net/plugins/mda/Overdrive");
// Needs the host to map URIs, which this host does not offer.
const QString cDX10 = QStringLiteral("http://drobilla.net/plugins/mda/DX10");

constexpr int cPluginRate = 44100;
constexpr double cAmplitude = 0.5;

TProcStreamPtr Sine(int iChannels = 2) {
    auto phase = std::make_shared<double>(0);
    return TProcStream::Create(cPluginRate, iChannels,
                               [phase, iChannels](float* oBuffer, size_t iFrames, bool&) {
                                   for (size_t f = 0; f < iFrames; ++f) {
                                       const auto v = float(cAmplitude * std::sin(*phase));
                                       *phase += 2 * M_PI * 440 / cPluginRate;
                                       for (int c = 0; c < iChannels; ++c)
                                           oBuffer[f * size_t(iChannels) + size_t(c)] = v;
                                   }
                                   return iFrames;
                               });
}

// The RMS of each channel over a second, after a tenth of a second for the effects to settle,
// as a factor of the tone's own.
std::vector<double> Gains(const TSoundChannelPtr& iChannel) {
    const int channels = iChannel->Info().Channels;
    std::vector<float> buffer(size_t(cPluginRate * channels));
    iChannel->GetData(buffer.data(), cPluginRate / 10);
    EXPECT_EQ(iChannel->GetData(buffer.data(), cPluginRate), size_t(cPluginRate));
    std::vector<double> result;
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t f = 0; f < size_t(cPluginRate); ++f)
            sum +=
                double(buffer[f * size_t(channels) + size_t(c)]) * buffer[f * size_t(channels) + size_t(c)];
        result.push_back(std::sqrt(sum / cPluginRate) / (cAmplitude / std::sqrt(2.0)));
    }
    return result;
}

class LV2DSPPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const TInstanceObjectClass* type :
             {&TAmplificationDSPPlugin::ClassType(), &TLV2DSPPlugin::ClassType()})
            fInstance->GetFactory().RegisterClass<IBassStreamDSPPlugin>(type->CreateAdapter(), 0);
    }
    std::shared_ptr<TBassStreamDSPPluginList> Chain(std::initializer_list<const char*> iSections) {
        const auto stored = std::make_shared<TConfigStringListList>();
        for (const char* text : iSections) {
            auto values = std::make_shared<TConfigStringList>();
            values->SetText(QString::fromLatin1(text));
            stored->Add(values);
        }
        auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
        chain->SetConfig(stored);
        return chain;
    }
    std::vector<QString> Logged(TLogCategory iCategory) {
        EXPECT_TRUE(SyncLogger(fInstance->GetLogger()));
        std::vector<QString> result;
        const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
        for (int i = 0; i < entries->GetCount(); ++i)
            if (entries->GetItem(i)->GetCategory() == iCategory)
                result.push_back(entries->GetItem(i)->GetMessage());
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

// The chain as a live stream's encoder keeps it: the stored level trim (written by a system
// with a comma) reaches the effect, whose output is that trim of the tone, followed by the
// chain's next plug-in; the stored form comes back with points.
TEST_F(LV2DSPPluginTest, AStoredEffectJoinsTheChainAndChangesTheToneAsItsControlsSay) {
    const auto chain = Chain({"Type=LV2\nEnabled=on\nURI=http://drobilla.net/plugins/mda/Overdrive\n"
                              "Param0=0\nParam1=0\nParam2=0,25\n",
                              "Type=Amplification\nVolume=6\n"});
    ASSERT_EQ(chain->GetCount(), 2);
    const auto lv2 = std::dynamic_pointer_cast<TLV2DSPPlugin>(chain->GetItem(0));
    ASSERT_NE(lv2, nullptr);
    EXPECT_EQ(lv2->GetCaption(), "MDA Overdrive");
    ASSERT_EQ(lv2->GetParameterList().size(), 3u);
    EXPECT_EQ(lv2->GetParameterList()[2].Name, "output");

    const TProcStreamPtr tone = Sine();
    chain->Attach(tone);
    ASSERT_NE(lv2->GetEffect(), nullptr);
    // mda's level trim spans -20 to +20 dB over 0 to 1; without drive the effect is that gain.
    const double expected = std::pow(10.0, (40 * 0.25 - 20) / 20) * std::pow(10.0, 6.0 / 20);
    for (double gain : Gains(tone))
        EXPECT_NEAR(gain, expected, expected * 0.01);

    // A change of a running effect's control reaches the rendering.
    lv2->SetParameter(2, 0.5);
    for (double gain : Gains(tone))
        EXPECT_NEAR(gain, std::pow(10.0, 6.0 / 20), 0.02);
    lv2->SetParameter(2, 0.25);

    QLocale::setDefault(QLocale(QLocale::German));
    const QStringList stored = Lines(chain->GetConfig()->GetItem(0));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(stored, (QStringList{"Type=LV2", "Enabled=on", "URI=" + cOverdrive, "Param0=0", "Param1=0",
                                   "Param2=0.25"}));
    chain->Detach();
    EXPECT_EQ(lv2->GetEffect(), nullptr);
    EXPECT_TRUE(Logged(TLogCategory::lcError).empty());
}

// On an output's mixer the effect runs in the render passes, of any length (longer ones than
// its block too), without allocating; what the output plays is the trimmed tone.
TEST_F(LV2DSPPluginTest, TheEffectRunsInTheRenderPassWithoutAllocating) {
    const auto device = TNullDevice::Create(cPluginRate, 2, TNullClock::ncDriven);
    device->Play(Sine());
    const auto effect = CreateObject<TLV2DSPPlugin>(fInstance);
    effect->SetURI(cOverdrive);
    effect->SetAllParameters({0.0, 0.0, 0.25});
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    chain->Add(effect);
    chain->Attach(device->Mixer());
    const size_t passes[] = {256, 1, TLV2Effect::cBlockFrames * 3 + 7, 256};
    for (size_t frames : passes)
        device->Render(frames); // the passes' buffers reach their sizes
    {
        TAllocationCounter allocations;
        for (size_t frames : passes)
            device->Render(frames);
        EXPECT_EQ(allocations.Count(), 0u) << "rendering with the effect allocated";
    }
    std::vector<float> played;
    device->Render(size_t(cPluginRate), &played);
    ASSERT_EQ(played.size(), size_t(2 * cPluginRate));
    double sum = 0;
    for (float v : played)
        sum += double(v) * v;
    EXPECT_NEAR(std::sqrt(sum / double(played.size())) / (cAmplitude / std::sqrt(2.0)), std::pow(10.0, -0.5),
                0.005);
    chain->Detach();
}

// A chain of file effects runs on copies of its plug-ins: the copy of an LV2 effect is the
// same effect with the same controls.
TEST_F(LV2DSPPluginTest, AFileChainProcessesAFileThroughACopyOfTheEffect) {
    std::vector<int16_t> samples;
    // 1.2 s: the measure reads 1.1 s.
    for (size_t f = 0; f < size_t(cPluginRate) * 12 / 10; ++f) {
        const auto v = ToPcm16(float(cAmplitude * std::sin(2 * M_PI * 440 * double(f) / cPluginRate)));
        samples.insert(samples.end(), {v, v});
    }
    const QByteArray bytes = WavBytes(samples, 2, cPluginRate);
    const auto file = std::make_shared<TMemoryFileData>();
    file->Append(bytes.constData(), int(bytes.size()));
    const auto chain = CreateObject<TBassFileDSPPluginList>(fInstance);
    const auto effect = CreateObject<TLV2DSPPlugin>(fInstance);
    effect->SetURI(cOverdrive);
    effect->SetAllParameters({0.0, 0.0, 0.75});
    chain->Add(effect);
    const IFileDataPtr result = chain->ProcessFile(file, std::make_shared<TDummyProgressIndicator>());
    ASSERT_NE(result, file);
    const auto channel =
        TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFileDataStream>(result)));
    // +10 dB of the trim.
    for (double gain : Gains(channel))
        EXPECT_NEAR(gain, std::pow(10.0, 10.0 / 20), 0.03);
}

// A plug-in that is not installed, one this host cannot give what it needs and one whose
// channels do not fit are each logged and left out; the chain's other plug-ins play on, and
// the missing plug-in keeps its stored values.
TEST_F(LV2DSPPluginTest, APluginThatCannotRunIsLoggedAndTheChainPlaysOn) {
    const auto chain =
        Chain({"Type=LV2\nURI=urn:ondalis:no-such-plugin\nParam0=0.7\nParam1=3\n",
               "Type=LV2\nURI=http://drobilla.net/plugins/mda/DX10\n", "Type=Amplification\nVolume=-6\n"});
    ASSERT_EQ(chain->GetCount(), 3);
    const TProcStreamPtr tone = Sine();
    chain->Attach(tone);
    for (double gain : Gains(tone))
        EXPECT_NEAR(gain, std::pow(10.0, -6.0 / 20), 0.01);
    const std::vector<QString> errors = Logged(TLogCategory::lcError);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].contains("urn:ondalis:no-such-plugin")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("No LV2 plug-in")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("needs the host feature http://lv2plug.in/ns/ext/urid#map"))
        << errors[1].toStdString();
    EXPECT_EQ(
        Lines(chain->GetConfig()->GetItem(0)),
        (QStringList{"Type=LV2", "Enabled=on", "URI=urn:ondalis:no-such-plugin", "Param0=0.7", "Param1=3"}));

    // A stereo effect does not fit a three-channel stream.
    EXPECT_THROW(TLV2Effect::Create(TLV2World::Create(), cOverdrive, cPluginRate, 3), ESoundError);
    chain->Detach();
}

// The 16-bit samples of a WAV file's "data" chunk.
std::vector<int16_t> WavSamples(const QByteArray& iBytes) {
    std::vector<int16_t> result;
    for (qsizetype at = 12; at + 8 <= iBytes.size();) {
        quint32 size = 0;
        std::memcpy(&size, iBytes.constData() + at + 4, 4);
        if (iBytes.mid(at, 4) == "data") {
            result.resize(std::min<qsizetype>(size, iBytes.size() - at - 8) / 2);
            std::memcpy(result.data(), iBytes.constData() + at + 8, result.size() * 2);
            break;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    return result;
}

// The effect driven hard (drive, muffle and trim off their defaults) gives what lilv's own host
// tool makes of the same samples with the same controls, to the 16-bit file's last step.
TEST_F(LV2DSPPluginTest, TheEffectAgreesWithLilvsOwnHostOnTheSameSamples) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("lv2apply"));
    ASSERT_FALSE(tool.isEmpty()) << "lv2apply (Debian's lilv-utils) is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<int16_t> samples;
    for (size_t f = 0; f < size_t(cPluginRate) / 2; ++f)
        samples.insert(samples.end(),
                       {ToPcm16(float(0.6 * std::sin(2 * M_PI * 440 * double(f) / cPluginRate))),
                        ToPcm16(float(0.3 * std::sin(2 * M_PI * 660 * double(f) / cPluginRate)))});
    QFile input(folder.filePath("in.wav"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(WavBytes(samples, 2, cPluginRate));
    input.close();
    QProcess process;
    process.start(tool, {"-i", input.fileName(), "-o", folder.filePath("out.wav"), "-c", "drive", "0.6", "-c",
                         "muffle", "0.3", "-c", "output", "0.4", cOverdrive});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile output(folder.filePath("out.wav"));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    const std::vector<int16_t> expected = WavSamples(output.readAll());
    ASSERT_EQ(expected.size(), samples.size());

    auto at = std::make_shared<size_t>(0);
    const auto stream =
        TProcStream::Create(cPluginRate, 2, [&samples, at](float* oBuffer, size_t iFrames, bool& oEnded) {
            const size_t frames = std::min(iFrames, samples.size() / 2 - *at);
            for (size_t i = 0; i < 2 * frames; ++i)
                oBuffer[i] = FromPcm16(samples[2 * *at + i]);
            *at += frames;
            oEnded = frames < iFrames;
            return frames;
        });
    const auto chain = Chain({"Type=LV2\nURI=http://drobilla.net/plugins/mda/Overdrive\n"
                              "Param0=0.6\nParam1=0.3\nParam2=0.4\n"});
    chain->Attach(stream);
    std::vector<float> ours(samples.size());
    ASSERT_EQ(stream->GetData(ours.data(), samples.size() / 2), samples.size() / 2);
    double largest = 0, changed = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        largest = std::max(largest, std::fabs(double(ours[i]) - FromPcm16(expected[i])));
        changed = std::max(changed, std::fabs(double(ours[i]) - FromPcm16(samples[i])));
    }
    EXPECT_LE(largest, 1.5 / 32768) << "the effect differs from lilv's host";
    EXPECT_GT(changed, 0.05) << "the effect left the tone as it was";
    chain->Detach();
}

// A bundle of mda's Overdrive code under another URI, in a folder of the test's own: its
// description reads, but its code offers no plug-in of that URI.
bool WriteRenamedBundle(const QString& iFolder) {
    const QString bundle = iFolder + QStringLiteral("/renamed.lv2");
    QFile source(QStringLiteral("/usr/lib/lv2/mda.lv2/Overdrive.ttl"));
    if (!QDir().mkpath(bundle) || !source.open(QIODevice::ReadOnly) ||
        !QFile::copy(QStringLiteral("/usr/lib/lv2/mda.lv2/Overdrive.so"),
                     bundle + QStringLiteral("/Overdrive.so")))
        return false;
    QByteArray description = source.readAll();
    description.replace("mda:Overdrive\n", "<urn:ondalis:test:renamed>\n");
    QFile ttl(bundle + QStringLiteral("/Overdrive.ttl")), manifest(bundle + QStringLiteral("/manifest.ttl"));
    return ttl.open(QIODevice::WriteOnly) && ttl.write(description) > 0 &&
           manifest.open(QIODevice::WriteOnly) &&
           manifest.write("@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                          "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                          "<urn:ondalis:test:renamed> a lv2:Plugin ; lv2:binary <Overdrive.so> ; "
                          "rdfs:seeAlso <Overdrive.ttl> .\n") > 0;
}

// The user's LV2_PATH does not reach the program's plug-ins: a plug-in is looked for in the
// system's folders alone. One that a folder holds but that does not instantiate is refused.
TEST(LV2World, OnlyTheSystemFoldersAreSearchedAndAPluginThatDoesNotInstantiateIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(WriteRenamedBundle(folder.path()));
    const QByteArray saved = qgetenv("LV2_PATH");
    qputenv("LV2_PATH", folder.path().toUtf8());
    const TLV2WorldPtr system = TLV2World::Create();
    if (saved.isNull())
        qunsetenv("LV2_PATH");
    else
        qputenv("LV2_PATH", saved);
    EXPECT_THROW(system->Describe(QStringLiteral("urn:ondalis:test:renamed")), ESoundError);
    EXPECT_EQ(system->Describe(cOverdrive).Name, "MDA Overdrive");

    const TLV2WorldPtr own = TLV2World::Create({folder.path()});
    EXPECT_EQ(own->Describe(QStringLiteral("urn:ondalis:test:renamed")).Controls.size(), 3u);
    try {
        TLV2Effect::Create(own, QStringLiteral("urn:ondalis:test:renamed"), cPluginRate, 2);
        ADD_FAILURE() << "instantiated";
    } catch (const ESoundError& error) {
        EXPECT_TRUE(error.Message().contains("did not instantiate")) << error.Message().toStdString();
    }
}

TEST(LV2DSPPlugin, StoredValuesReadWithEitherSeparator) {
    const std::pair<const char*, double> cases[] = {
        {"0.25", 0.25}, {"0,25", 0.25}, {" -1.5e-3 ", -0.0015}, {"12", 12}, {"loud", 0}, {"1.2.3", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(TLV2DSPPlugin::ParseParameter(QString::fromLatin1(text)), value) << text;
}

} // namespace
