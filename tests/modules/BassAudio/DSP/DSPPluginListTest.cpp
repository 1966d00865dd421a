/*
 * Checks the two kinds of plug-in chain by what they do to the sound. The stream chain is attached
 * to a channel with a constant level, and the tests follow each plug-in's effect and priority as
 * the list changes. The file chain renders a short tone held in memory, and its decoded result is
 * compared sample by sample with a reference worked out here from the same input. The last test
 * starts the program's instance to see which plug-ins each kind of chain is offered, and how a
 * stored chain is loaded and written back.
 */
#include "modules/BassAudio/DSP/BassDSPPluginList.h"

#include "app/ModuleOrder.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LogFixtures.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"
#include "modules/BassAudio/DSP/NormalizeDSPPlugin.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "Platform/Sound/CompressorModel.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns decibels into a linear factor: L(-6) is about 0.501 and L(6) about 1.995.
double L(double iDB) {
    return std::pow(10.0, iDB / 20.0);
}

// A stereo source that fills every request with 0.5. Samples are interleaved, so iFrames frames
// take 2 * iFrames floats. The constant level lets a gain be read from a single frame.
TProcStreamPtr Stream() {
    return TProcStream::Create(44100, 2, [](float* oBuffer, size_t iFrames, bool&) {
        std::fill(oBuffer, oBuffer + 2 * iFrames, 0.5f);
        return iFrames;
    });
}

// Pulling a frame runs the channel's effects on it. The left sample is enough, since the source is
// the same on both sides.
float ReadOne(const TSoundChannelPtr& iChannel) {
    float frame[2] = {};
    iChannel->GetData(frame, 1);
    return frame[0];
}

// Counts the progress runs: one per stage that reads, and one per scan.
class TCountingProgress : public TDummyProgressIndicator {
public:
    void StartProgress() override { ++fStarts; }
    // Keeps the latest text only, which is enough to see that a run ended at 100.0%.
    void SetCurrentItem(const QString& iValue) override { fLast = iValue; }
    int fStarts = 0;
    QString fLast;
};

class DSPPluginListTest : public ::testing::Test {
protected:
    template <class T>
    std::shared_ptr<T> Plugin() {
        return CreateObject<T>(fInstance);
    }
    // Gives access to effect, channel and priority, which the list's own item type does not offer
    // here; null if the item is of another class.
    std::shared_ptr<TBaseBassFXDSPPlugin> FX(const std::shared_ptr<TBassStreamDSPPluginList>& iChain,
                                             int iIndex) {
        return std::dynamic_pointer_cast<TBaseBassFXDSPPlugin>(iChain->GetItem(iIndex));
    }

    // gtest builds a new fixture object for each test, so effects put on one test's stream cannot
    // reach the next.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TProcStreamPtr fStream = Stream();
};

// Priorities step down by 3 from 0, so places 0, 1 and 2 have 0, -3 and -6. They belong to the
// place and not to the plug-in, which is why a move has to install the effects again.
TEST_F(DSPPluginListTest, PrioritiesFollowTheOrderAndAMoveReinstallsEveryPlugin) {
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    chain->Add(Plugin<TAmplificationDSPPlugin>());
    chain->Add(Plugin<TCompressorDSPPlugin>());
    chain->Add(Plugin<TEchoDelayDSPPlugin>());
    EXPECT_EQ(chain->GetLevelBefore(), nullptr);
    chain->Attach(fStream);
    std::vector<TSoundEffectPtr> effects;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FX(chain, i)->GetAttachedPriority(), -3 * i);
        effects.push_back(FX(chain, i)->GetEffect());
        ASSERT_NE(effects.back(), nullptr);
    }
    // Attaching to the channel it has changes nothing.
    chain->Attach(fStream);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FX(chain, i)->GetEffect(), effects[size_t(i)]);

    const auto echo = FX(chain, 2);
    // The order becomes echo, amplification, compressor, so each of the three has a new place and
    // needs a new effect.
    chain->Move(2, 0);
    EXPECT_EQ(FX(chain, 0), echo);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FX(chain, i)->GetAttachedPriority(), -3 * i);
        const TSoundEffectPtr now = FX(chain, i)->GetEffect();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(std::find(effects.begin(), effects.end(), now) == effects.end()) << i;
    }

    // A removed plug-in's processing is off the channel before it leaves the list.
    const auto removed = FX(chain, 1);
    // This takes out the amplification. The compressor moves up from place 2 to 1, and its
    // priority goes from -6 to -3.
    chain->Delete(1);
    EXPECT_EQ(removed->GetEffect(), nullptr);
    EXPECT_EQ(removed->GetAttachedChannel(), nullptr);
    EXPECT_EQ(FX(chain, 1)->GetAttachedPriority(), -3);

    EXPECT_NE(chain->GetLevelAfter(), nullptr);
    // Detaching removes the effects and the chain's level source, but a plug-in still reports the
    // priority it last had.
    chain->Detach();
    EXPECT_EQ(FX(chain, 0)->GetEffect(), nullptr);
    EXPECT_EQ(FX(chain, 1)->GetAttachedPriority(), -3);
    EXPECT_EQ(chain->GetLevelAfter(), nullptr);
}

TEST_F(DSPPluginListTest, APluginThatCannotBeInstalledIsLoggedAndTheRestWork) {
    // The channel takes 32 effects: room for one more.
    for (int i = 0; i < 31; ++i)
        fStream->SetDsp([](float*, size_t, int) {}, 100);
    // The 31 callbacks above do nothing to the sound and leave one place. The amplification stands
    // first and takes it; the compressor then finds none.
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    const auto amplification = Plugin<TAmplificationDSPPlugin>();
    amplification->SetParameter(0, -6);
    chain->Add(amplification);
    chain->Add(Plugin<TCompressorDSPPlugin>());
    chain->Attach(fStream);
    // 0.5 at -6 dB is about 0.251: the amplification works although the plug-in after it failed.
    EXPECT_NEAR(ReadOne(fStream), 0.5 * L(-6), 1e-6);
    ASSERT_TRUE(SyncLogger(fInstance->GetLogger()));
    const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
    QStringList errors;
    for (int i = 0; i < entries->GetCount(); ++i)
        if (entries->GetItem(i)->GetCategory() == TLogCategory::lcError)
            errors << entries->GetItem(i)->GetMessage();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].startsWith("Error initializing sound processing plugin Compressor: BASS_ChannelSetFX: "))
        << errors[0].toStdString();
}

TEST_F(DSPPluginListTest, APassiveCopyNeitherActivatesNorAttaches) {
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    // CreateEmpty returns a list of the same class that merely holds plug-ins: adding does not
    // activate them, and Attach installs nothing.
    const auto copy = std::dynamic_pointer_cast<TBassStreamDSPPluginList>(chain->CreateEmpty());
    ASSERT_NE(copy, nullptr);
    const auto plugin = Plugin<TAmplificationDSPPlugin>();
    copy->Add(plugin);
    copy->Attach(fStream);
    EXPECT_FALSE(plugin->GetActive());
    EXPECT_EQ(plugin->GetAttachedChannel(), nullptr);
}

class DSPFileChainTest : public DSPPluginListTest {
protected:
    static constexpr size_t cFrames = 22050;

    void SetUp() override {
        // Half a second of a 440 Hz tone at 0.3 of full scale, and 0.1 on the right.
        for (size_t f = 0; f < cFrames; ++f) {
            const double v = std::sin(2 * M_PI * 440 * double(f) / 44100);
            // The 16-bit samples are kept, rounding included, because the reference has to start
            // from exactly what the file holds. Unequal channels would reveal left and right being
            // swapped.
            fSamples.insert(fSamples.end(), {ToPcm16(float(0.3 * v)), ToPcm16(float(0.1 * v))});
        }
        const QByteArray bytes = WavBytes(fSamples, 2, 44100);
        auto data = std::make_shared<TMemoryFileData>();
        data->Append(bytes.constData(), int(bytes.size()));
        fFile = data;
        fChain = CreateObject<TBassFileDSPPluginList>(fInstance);
        const auto amplification = Plugin<TAmplificationDSPPlugin>();
        // +6 dB lifts the left peak from 0.3 to about 0.599, and the normalize plug-in then raises
        // it to -1 dB, about 0.891. Both are above the compressor's threshold of about 0.501, so
        // it has work to do with or without the normalize plug-in.
        amplification->SetParameter(0, 6);
        fChain->Add(amplification);
        const auto normalize = Plugin<TNormalizeDSPPlugin>();
        normalize->SetParameter(0, -1);
        fChain->Add(normalize);
        const auto compressor = Plugin<TCompressorDSPPlugin>();
        compressor->SetAllParameters({-6, 10, 50});
        fChain->Add(compressor);
    }

    // Reads a processed file back and checks its format on the way. The buffer has room for 100
    // frames more than the input, so surplus output shows up as a wrong size instead of being cut
    // off.
    std::vector<float> Decode(const IFileDataPtr& iFile) {
        const auto channel =
            TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFileDataStream>(iFile)));
        EXPECT_EQ(channel->Info().Channels, 2);
        EXPECT_EQ(channel->Info().SampleRate, 44100);
        EXPECT_TRUE(channel->Info().FloatSource);
        std::vector<float> out(2 * (cFrames + 100));
        // GetData counts frames and the vector counts samples, hence the factor of 2.
        out.resize(2 * channel->GetData(out.data(), cFrames + 100));
        return out;
    }

    // The input through the amplification (+6 dB), as 32-bit floats.
    std::vector<double> Amplified() const {
        std::vector<double> result;
        for (int16_t s : fSamples)
            result.push_back(double(FromPcm16(s) * float(L(6))));
        return result;
    }
    // Stereo frames through the compressor (threshold -6 dB, attack 10 ms, release 50 ms).
    static std::vector<double> Compressed(const std::vector<double>& iIn) {
        // The louder channel of a frame drives the envelope, and the one gain found for the frame
        // is applied to both channels, hence i / 2 below. Above the threshold the gain is
        // threshold / envelope: 0.891 gives about 0.562.
        const double threshold = L(-6);
        std::vector<double> peaks;
        for (size_t f = 0; 2 * f < iIn.size(); ++f)
            peaks.push_back(std::max(std::fabs(iIn[2 * f]), std::fabs(iIn[2 * f + 1])));
        const std::vector<double> gains = CompressorGains(peaks, 44100, 10, 50, [&](double iEnvelope) {
            return iEnvelope > threshold ? threshold / iEnvelope : 1.0;
        });
        std::vector<double> out(iIn.size());
        for (size_t i = 0; i < iIn.size(); ++i)
            out[i] = iIn[i] * gains[i / 2];
        return out;
    }
    // The sizes are compared first because the loop uses one index for both vectors.
    static void ExpectNear(const std::vector<float>& iOut, const std::vector<double>& iReference) {
        ASSERT_EQ(iOut.size(), iReference.size());
        for (size_t i = 0; i < iOut.size(); ++i)
            ASSERT_NEAR(iOut[i], iReference[i], 1e-5) << i;
    }

    std::vector<int16_t> fSamples;
    IFileDataPtr fFile;
    std::shared_ptr<TBassFileDSPPluginList> fChain;
};

TEST_F(DSPFileChainTest, ProcessFileRunsAStageForEachPluginThatScansTheFileFirst) {
    const auto progress = std::make_shared<TCountingProgress>();
    const IFileDataPtr result = fChain->ProcessFile(fFile, progress);
    ASSERT_NE(result, fFile);
    // Two stages: amplification alone, then the scan and normalize with the compressor.
    EXPECT_EQ(progress->fStarts, 3);
    EXPECT_EQ(progress->fLast, "100.0%");

    // The reference: the normalize plug-in scans the amplified audio.
    std::vector<double> normalized = Amplified();
    double peak = 0;
    for (double v : normalized)
        peak = std::max(peak, std::fabs(v));
    // The amplified peak of about 0.599 needs a gain of about 1.489 to reach -1 dB. The division
    // is done in float, so the reference carries single-precision rounding.
    const double gain = double(float(L(-1)) / float(peak));
    double loudest = 0;
    for (double& v : normalized) {
        v *= gain;
        loudest = std::max(loudest, std::fabs(v));
    }
    // Tests the reference itself before the chain's output is held against it.
    EXPECT_NEAR(loudest, L(-1), 1e-6);
    ExpectNear(Decode(result), Compressed(normalized));
    // The live chain's plug-ins were copied, not used.
    EXPECT_EQ(std::dynamic_pointer_cast<TNormalizeDSPPlugin>(fChain->GetItem(1))->GetPeakLevel(), 1.5f);
}

TEST_F(DSPFileChainTest, ADisabledNormalizeStillSplitsTheChainButScansNothing) {
    fChain->GetItem(1)->SetEnabled(false);
    const auto progress = std::make_shared<TCountingProgress>();
    const std::vector<float> out = Decode(fChain->ProcessFile(fFile, progress));
    // One start for each of the two stages; the third start of the enabled case was the scan,
    // which is left out here.
    EXPECT_EQ(progress->fStarts, 2);
    // The compressor took the amplified tone as it was.
    ExpectNear(out, Compressed(Amplified()));
}

TEST_F(DSPFileChainTest, AChainWithoutAnEnabledPluginReturnsTheInputItself) {
    const auto progress = std::make_shared<TCountingProgress>();
    for (int i = 0; i < fChain->GetCount(); ++i)
        fChain->GetItem(i)->SetEnabled(false);
    // The very same object must come back, not an equal copy. That holds for a chain with
    // everything disabled and for an empty one, and neither starts any progress.
    EXPECT_EQ(fChain->ProcessFile(fFile, progress), fFile);
    fChain->Clear();
    EXPECT_EQ(fChain->ProcessFile(fFile, progress), fFile);
    EXPECT_EQ(progress->fStarts, 0);
}

TEST_F(DSPFileChainTest, ACancelEndsTheReadingWithWhatWasRead) {
    const auto progress = std::make_shared<TCountingProgress>();
    // Cancelled before the run begins, so no audio is read. The result is still a new file that
    // opens: Decode checks its channels, rate and float format before it finds no frames.
    progress->Cancel();
    const IFileDataPtr result = fChain->ProcessFile(fFile, progress);
    ASSERT_NE(result, fFile);
    EXPECT_TRUE(Decode(result).empty());
}

// The program's audio module offers its plug-ins to each kind of chain, and a stored chain
// loads through them.
TEST(DSPPluginsInTheProgram, EachKindOfChainGetsItsPlugins) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // Lists the class IDs in the order the factory gives them, so the comparisons below fix
        // the order as well as the members. DynamicAmplification is offered to streams only and
        // Normalize to files only.
        const auto ids = [&](const TInterfaceID& iInterface) {
            QStringList result;
            for (const IFactoryClassPtr& c : instance->GetFactory().GetClasses(iInterface))
                result << c->GetClassID();
            return result;
        };
        EXPECT_EQ(ids(InterfaceID<IBassStreamDSPPlugin>()),
                  (QStringList{"Amplification", "DynamicAmplification", "Compressor", "AdvancedCompressor",
                               "EchoDelay", "LeftChannelOnly", "RightChannelOnly", "StereoToMono",
                               "CustomDownmix", "LV2"}));
        EXPECT_EQ(
            ids(InterfaceID<IBassFileDSPPlugin>()),
            (QStringList{"Amplification", "Compressor", "AdvancedCompressor", "EchoDelay", "LeftChannelOnly",
                         "RightChannelOnly", "StereoToMono", "CustomDownmix", "LV2", "Normalize"}));

        const auto stored = std::make_shared<TConfigStringListList>();
        // Plug-in libraries of another system are left out with a warning.
        for (const char* text :
             {"Type=Amplification\nEnabled=on\nVolume=-6\n",
              "Type=VST\nFilename=C:\\fx\\reverb.dll\nParam0=0,5\n", "Type=DynamicAmplification\n",
              "Type=WinampDSP\nFilename=C:\\fx\\dsp_stereo.dll\n",
              "Type=Normalize\nEnabled=off\nTargetLevel=-2\n"}) {
            auto values = std::make_shared<TConfigStringList>();
            values->SetText(QString::fromLatin1(text));
            stored->Add(values);
        }
        const auto chain = CreateObject<TBassFileDSPPluginList>(instance);
        // Two of the five stored entries remain: VST and WinampDSP are left out with a warning,
        // and DynamicAmplification is not offered to file chains.
        chain->SetConfig(stored);
        // The stream-only plug-in has no place in a file chain.
        ASSERT_EQ(chain->GetCount(), 2);
        EXPECT_EQ(chain->GetItem(1)->GetObjectClassID(), "Normalize");
        // Writing the chain back gives the same lines in the same order. A disabled plug-in is
        // still part of the chain and keeps its Enabled=off.
        const IConfigValuesListPtr again = chain->GetConfig();
        EXPECT_EQ(Lines(again->GetItem(0)), (QStringList{"Type=Amplification", "Enabled=on", "Volume=-6"}));
        EXPECT_EQ(Lines(again->GetItem(1)), (QStringList{"Type=Normalize", "Enabled=off", "TargetLevel=-2"}));
        // A chain made directly activates what it loads, unlike the passive copy from CreateEmpty.
        EXPECT_TRUE(chain->GetItem(0)->GetActive());
        ASSERT_TRUE(SyncLogger(instance->GetLogger()));
        const std::vector<QString> logged = LogMessages(instance->GetLogger());
        for (const char* line : {"The VST plugin C:\\fx\\reverb.dll is left out of the sound processing: it "
                                 "cannot run on this system",
                                 "The WinampDSP plugin C:\\fx\\dsp_stereo.dll is left out of the sound "
                                 "processing: it cannot run on "
                                 "this system"})
            EXPECT_NE(std::find(logged.begin(), logged.end(), QString::fromLatin1(line)), logged.end())
                << line;
    }
    instance->Finalize();
    // Taken before the reset, which leaves the instance pointer null; the wait then confirms that
    // the instance has ended.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
