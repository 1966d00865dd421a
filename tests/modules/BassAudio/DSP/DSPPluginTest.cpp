/*
 * Runs the DSP plug-ins on generated tones and checks two things: the words each one hands to its
 * sound effect, and in several tests the samples that come out. A plug-in is created from a test
 * instance, attached to a channel and made active; from then on its effect can be asked for its
 * type, its parameter words and how often a block was set. Expected blocks are written as raw
 * 32-bit words, so floats are compared bit for bit. The tests share the stereo tone of the
 * fixture, whose constant level makes one frame enough to see what an effect does. Other tests
 * cover the stored configuration, the downmix masks and the peak scan of a file.
 */
#include "modules/BassAudio/DSP/AdvancedCompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPlugin.h"
#include "modules/BassAudio/DSP/DynamicAmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"
#include "modules/BassAudio/DSP/LeftChannelOnlyDSPPlugin.h"
#include "modules/BassAudio/DSP/NormalizeDSPPlugin.h"
#include "modules/BassAudio/DSP/RightChannelOnlyDSPPlugin.h"
#include "modules/BassAudio/DSP/StereoToMonoDSPPlugin.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LogFixtures.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

// The channel word of a parameter block with every bit set. Read as a signed integer it is -1,
// which is how it shows up in the logged error of the misfit plug-in.
constexpr uint32_t cAll = 0xFFFFFFFFu;

// Narrows to float before taking the bits, because the effect's words hold single floats: F(1) is
// 0x3F800000. Taking the bits of the double would give 64 bits and match nothing.
uint32_t F(double iValue) {
    return std::bit_cast<uint32_t>(float(iValue));
}

// Decibels to an amplitude factor, 20 dB for each power of ten: -20 gives 0.1 and -6 about 0.501.
float Linear(double iDB) {
    return float(std::pow(10.0, iDB / 20.0));
}

// A stereo stream (or one of iChannels) whose channel c carries c + 1 times iLevel.
TProcStreamPtr ToneSource(int iChannels = 2, float iLevel = 0.1f) {
    // The level and channel count are captured by value, since the callback runs long after this
    // function has returned. It leaves the end flag alone and fills all frames asked for, so the
    // tone does not run out between reads.
    return TProcStream::Create(44100, iChannels, [=](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f)
            for (int c = 0; c < iChannels; ++c)
                oBuffer[f * size_t(iChannels) + size_t(c)] = iLevel * float(c + 1);
        return iFrames;
    });
}

// Pulls frames through the channel with whatever effects are installed at that moment, so a test
// can read before and after a change and compare. The buffer starts at zero and the returned count
// is not looked at: a short read would show up as zeros.
std::vector<float> Read(const TSoundChannelPtr& iChannel, size_t iFrames = 1) {
    std::vector<float> out(iFrames * size_t(iChannel->Info().Channels));
    iChannel->GetData(out.data(), iFrames);
    return out;
}

// A stereo 44.1 kHz WAV file in memory.
IFileDataPtr WavData(const std::vector<int16_t>& iSamples) {
    // The samples are interleaved, left before right, so the list needs an even length.
    const QByteArray bytes = WavBytes(iSamples, 2, 44100);
    auto data = std::make_shared<TMemoryFileData>();
    data->Append(bytes.constData(), int(bytes.size()));
    return data;
}

// Attaches first and activates second, with the parameters at their defaults. Once it returns, the
// effect is installed and has had its block, which is why callers use GetEffect at once.
template <class T>
std::shared_ptr<T> Running(const IInstanceDataPtr& iInstance, const TSoundChannelPtr& iChannel,
                           int iPriority = 0) {
    auto plugin = CreateObject<T>(iInstance);
    plugin->Attach(iChannel, iPriority);
    plugin->SetActive(true);
    return plugin;
}

// Two parameters and the channel word behind them: a block that the volume effect it sits on
// refuses.
class TMisfitDSPPlugin : public TBaseBassFXDSPPlugin {
    ONDALIS_OBJECT(TMisfitDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("Misfit"),
                   ClassDescriptionAttribute("Misfit"))
public:
    explicit TMisfitDSPPlugin(IInstanceDataPtr iInstance) : TBaseBassFXDSPPlugin(std::move(iInstance)) {
        // Has to be called in this constructor: while the base class is being constructed, a
        // virtual call would not reach the CreateParameterList below.
        InitializeParameters();
    }

protected:
    void CreateParameterList() override {
        fFXType = TEffectType::etVolume;
        // With the channel word the block becomes 0.5, 0.5011872, -1. A goes out as it is; B is
        // turned from -6 dB into the factor 10^(-6/20).
        fParameterList = {{"A", "A", TDSPParameterType::ptLinear, 0, 1, 0.5},
                          {"B", "B", TDSPParameterType::ptDBAsLinear, -10, 0, -6}};
        // Index of the channel word, here behind both parameters. The amplification plug-in uses
        // the same effect type with that word first and a single value after it.
        fChannelParamPos = 2;
    }
};

class DSPPluginTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the instance with its log and the tone
    // start fresh and the tests do not depend on their order.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TProcStreamPtr fStream = ToneSource();
};

struct TBlockCase {
    std::function<std::shared_ptr<TBaseBassFXDSPPlugin>(const IInstanceDataPtr&)> Create;
    TEffectType Type;
    std::vector<uint32_t> Words;
    QStringList Names;
};

// Hides the concrete plug-in type behind one signature, so that different classes fit in one
// table.
template <class T>
std::function<std::shared_ptr<TBaseBassFXDSPPlugin>(const IInstanceDataPtr&)> Maker() {
    return [](const IInstanceDataPtr& iInstance) { return CreateObject<T>(iInstance); };
}

TEST_F(DSPPluginTest, EachEffectSendsTheBlockOfItsTableAtItsDefaults) {
    // The type of a parameter decides its word: the compressor's threshold of -15 dB is sent as
    // the factor 0.178, while the advanced compressor sends the same -15 as decibels.
    const std::vector<TBlockCase> cases = {
        {Maker<TAmplificationDSPPlugin>(), TEffectType::etVolume, {cAll, F(1)}, {"Volume"}},
        {Maker<TDynamicAmplificationDSPPlugin>(),
         TEffectType::etDynamicAmp,
         {F(Linear(-0.5)), F(Linear(-30)), F(0.01), F(1), F(0.35), cAll},
         {"Target", "Quiet", "Rate", "Gain", "Delay"}},
        {Maker<TCompressorDSPPlugin>(),
         TEffectType::etCompressor,
         {F(Linear(-15)), F(10), F(50), cAll},
         {"Threshold", "Attack", "Release"}},
        {Maker<TAdvancedCompressorDSPPlugin>(),
         TEffectType::etCompressor2,
         {F(0), F(-15), F(3), F(10), F(50), cAll},
         {"Gain", "Threshold", "Ratio", "Attack", "Release"}},
        {Maker<TEchoDelayDSPPlugin>(),
         TEffectType::etEcho,
         {F(0), F(1), F(2), cAll},
         {"DryMix", "WetMix", "Delay"}},
        // Never scanned: the peak 1.5.
        {Maker<TNormalizeDSPPlugin>(), TEffectType::etVolume, {cAll, F(1 / 1.5)}, {"TargetLevel"}},
    };
    for (const TBlockCase& c : cases) {
        const auto plugin = c.Create(fInstance);
        QStringList names;
        for (const TDSPParameter& p : plugin->GetParameterList())
            names << p.Name;
        EXPECT_EQ(names, c.Names) << plugin->GetObjectClassID().toStdString();
        plugin->Attach(fStream, 0);
        plugin->SetActive(true);
        const TSoundEffectPtr effect = plugin->GetEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Type(), c.Type);
        EXPECT_EQ(effect->Parameters(), c.Words) << plugin->GetObjectClassID().toStdString();
        // Attaching and activating together send a single block, not one for each parameter.
        EXPECT_EQ(effect->ParameterSets(), 1u);
        // The cases share one stream, so each effect is taken off before the next plug-in
        // attaches.
        plugin->Detach();
    }
}

TEST_F(DSPPluginTest, RangesDefaultsAndTypesFollowTheTables) {
    // The list is copied by auto, not bound by reference, because the plug-in is a temporary that
    // is gone after this statement.
    const auto advanced = CreateObject<TAdvancedCompressorDSPPlugin>(fInstance)->GetParameterList();
    EXPECT_EQ(advanced[0].ParamType, TDSPParameterType::ptDB);
    EXPECT_EQ(advanced[3].MinValue, 0.1);
    EXPECT_EQ(advanced[4].MaxValue, 5000);
    const auto basic = CreateObject<TCompressorDSPPlugin>(fInstance)->GetParameterList();
    EXPECT_EQ(basic[0].ParamType, TDSPParameterType::ptDBAsLinear);
    EXPECT_EQ(basic[1].MinValue, 0);
    const auto echo = CreateObject<TEchoDelayDSPPlugin>(fInstance)->GetParameterList();
    EXPECT_EQ(echo[0].Description, "Dry Mix");
    EXPECT_EQ(echo[2].MaxValue, 60);
    const auto agc = CreateObject<TDynamicAmplificationDSPPlugin>(fInstance);
    EXPECT_EQ(agc->GetCapabilities(), TBassDSPPluginCapabilities{TBassDSPPluginCapability::pcHandleStream});
    // What a plug-in can process shows in the interfaces it implements: this one has no file
    // interface, and the normalizer below, which needs a scan first, has no stream interface.
    EXPECT_EQ(std::dynamic_pointer_cast<IBassFileDSPPlugin>(agc), nullptr);
    const auto normalize = CreateObject<TNormalizeDSPPlugin>(fInstance);
    EXPECT_EQ(std::dynamic_pointer_cast<IBassStreamDSPPlugin>(normalize), nullptr);
    EXPECT_TRUE(normalize->GetCapabilities().Contains(TBassDSPPluginCapability::pcNeedsPreprocessing));
}

TEST_F(DSPPluginTest, ChangesInOneUpdateReachTheEffectInOneBlock) {
    const auto plugin = Running<TCompressorDSPPlugin>(fInstance, fStream);
    const TSoundEffectPtr effect = plugin->GetEffect();
    plugin->SetParameter(1, 10); // its current value: nothing is sent
    EXPECT_EQ(effect->ParameterSets(), 1u);
    plugin->BeginUpdate();
    plugin->SetParameter(0, -200);
    plugin->SetParameter(1, 0);
    plugin->SetParameter(2, 5000);
    // Between BeginUpdate and EndUpdate the new values are held back, so the count stays at 1;
    // EndUpdate then sends all three changes as one block.
    EXPECT_EQ(effect->ParameterSets(), 1u);
    plugin->EndUpdate();
    EXPECT_EQ(effect->ParameterSets(), 2u);
    // The minimum threshold is a factor of 10^-10, not 0.
    EXPECT_EQ(effect->Parameters(), (std::vector<uint32_t>{F(1e-10), F(0), F(5000), cAll}));
    // A surplus fourth value is ignored without an error, whereas an index past the last parameter
    // or a list that is too short throws.
    plugin->SetAllParameters({-15, 10, 50, 99});
    EXPECT_EQ(effect->ParameterSets(), 3u);
    EXPECT_THROW(plugin->SetParameter(3, 1), ERangeError);
    EXPECT_THROW(plugin->SetAllParameters({-10}), ERangeError);
    // The values before the missing one were taken, and sent.
    EXPECT_EQ(plugin->GetParameter(0), -10);
    EXPECT_EQ(effect->Parameters()[0], F(Linear(-10)));
}

TEST_F(DSPPluginTest, ARefusedBlockIsLoggedWithItsValuesAndTheEffectStays) {
    const auto plugin = Running<TMisfitDSPPlugin>(fInstance, fStream);
    // The effect is installed before its parameters are set, so a refused block leaves it in place
    // with no successful set counted.
    EXPECT_NE(plugin->GetEffect(), nullptr);
    EXPECT_EQ(plugin->GetEffect()->ParameterSets(), 0u);
    // The log has to be synchronised before its entries are read, or the error might not be in the
    // list yet.
    ASSERT_TRUE(SyncLogger(fInstance->GetLogger()));
    const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
    QStringList errors;
    for (int i = 0; i < entries->GetCount(); ++i)
        if (entries->GetItem(i)->GetCategory() == TLogCategory::lcError)
            errors << entries->GetItem(i)->GetMessage();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("BASS_FXSetParameters: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(" (Misfit). Parameters: 0.5 0.5011872 -1")) << errors[0].toStdString();
}

TEST_F(DSPPluginTest, TheProcessingIsInstalledWhileAttachedEnabledAndActive) {
    const auto plugin = CreateObject<TAmplificationDSPPlugin>(fInstance);
    // About -6.02 dB, which is a factor of 0.5: the right channel's 0.2 becomes 0.1 while the
    // effect is installed.
    plugin->SetParameter(0, 20 * std::log10(0.5));
    EXPECT_EQ(plugin->GetLevelBefore(), nullptr);
    plugin->SetEnabled(false);
    plugin->SetActive(true);
    plugin->Attach(fStream, -6);
    // Active and attached but disabled: one condition of the three is unmet, so there is no effect
    // and the tone passes at its own level.
    EXPECT_EQ(plugin->GetEffect(), nullptr);
    EXPECT_FLOAT_EQ(Read(fStream)[1], 0.2f);
    plugin->SetEnabled(true);
    ASSERT_NE(plugin->GetEffect(), nullptr);
    EXPECT_FLOAT_EQ(Read(fStream)[1], 0.1f);
    EXPECT_NE(plugin->GetLevelBefore(), nullptr);
    plugin->SetEnabled(false);
    EXPECT_EQ(plugin->GetEffect(), nullptr);
    // Disabling removes the effect but not the attachment, so enabling again needs no new Attach.
    EXPECT_EQ(plugin->GetAttachedChannel(), fStream);
    EXPECT_EQ(plugin->GetAttachedPriority(), -6);
    EXPECT_FLOAT_EQ(Read(fStream)[1], 0.2f);
    // A new priority on the same channel reinstalls the effect.
    plugin->SetEnabled(true);
    // Holding the old effect keeps it alive, so the new one cannot get the same address and its
    // parameters can still be compared.
    const TSoundEffectPtr first = plugin->GetEffect();
    plugin->Attach(fStream, 3);
    EXPECT_NE(plugin->GetEffect(), first);
    EXPECT_EQ(plugin->GetEffect()->Parameters(), first->Parameters());
    // Channel 0 detaches and keeps the priority.
    plugin->Attach(nullptr, 7);
    EXPECT_EQ(plugin->GetEffect(), nullptr);
    EXPECT_EQ(plugin->GetAttachedPriority(), 7);
    EXPECT_FLOAT_EQ(Read(fStream)[1], 0.2f);
}

TEST_F(DSPPluginTest, TheStoredFormHoldsEachParameterAsASingleFloatByName) {
    const auto compressor = CreateObject<TCompressorDSPPlugin>(fInstance);
    EXPECT_EQ(Lines(compressor->GetConfig()),
              (QStringList{"Enabled=on", "Threshold=-15", "Attack=10", "Release=50"}));
    const auto agc = CreateObject<TDynamicAmplificationDSPPlugin>(fInstance);
    // The value is written as the shortest text of a single float. Widened to a double it would
    // read 0.00999999977.
    EXPECT_EQ(agc->GetConfig()->ReadString("Rate", ""), "0.01");
    // A missing key keeps the default; a stored value beyond the range is kept and sent.
    const auto echo = CreateObject<TEchoDelayDSPPlugin>(fInstance);
    auto values = std::make_shared<TConfigStringList>();
    values->SetText("Enabled=off\nDelay=70\n");
    echo->SetConfig(values);
    EXPECT_FALSE(echo->GetEnabled());
    EXPECT_EQ(echo->GetAllParameters(), (TDSPParameterValues{0, 1, 70}));
    // The stored form switched the plug-in off; without this line no effect would be installed and
    // GetEffect would return null.
    echo->SetEnabled(true);
    echo->Attach(fStream, 0);
    echo->SetActive(true);
    EXPECT_EQ(echo->GetEffect()->Parameters()[2], F(70));
}

TEST_F(DSPPluginTest, DownmixMasksRoundTripAndRemapTheChannels) {
    // By default output n takes input n, stored as bit n - 1 of its mask: Channel1 is 1, Channel3
    // is 4 and Channel30 is 2^29 = 536870912.
    const auto custom = CreateObject<TCustomDownmixDSPPlugin>(fInstance);
    const IConfigValuesPtr stored = custom->GetConfig();
    EXPECT_EQ(stored->ReadString("Channel1", ""), "1");
    EXPECT_EQ(stored->ReadString("Channel3", ""), "4");
    EXPECT_EQ(stored->ReadString("Channel30", ""), "536870912");
    TDownmixMatrix matrix = custom->GetMatrix();
    EXPECT_TRUE(matrix[1][1]);
    EXPECT_FALSE(matrix[1][0]);
    matrix[0] = {};
    // The first index is the output, the second the input. Inputs 1 and 2, counted from 0, give
    // the mask 2 + 4 = 6.
    matrix[0][1] = matrix[0][2] = true;
    matrix[1] = {}; // no input: mask 0
    custom->SetMatrix(matrix);
    EXPECT_EQ(custom->GetMatrix(), matrix);
    const auto copy = CreateObject<TCustomDownmixDSPPlugin>(fInstance);
    copy->SetConfig(custom->GetConfig());
    EXPECT_EQ(copy->GetMasks()[0], 6u);
    EXPECT_EQ(copy->GetMasks()[1], 0u);
    EXPECT_EQ(copy->GetMatrix(), matrix);
    auto negative = std::make_shared<TConfigStringList>();
    negative->SetText("Channel2=-1\n");
    EXPECT_THROW(copy->SetConfig(negative), ERangeError);

    // A new one passes stereo unchanged; the changed one mixes at once.
    const auto identity = Running<TCustomDownmixDSPPlugin>(fInstance, fStream);
    EXPECT_EQ(Read(fStream), (std::vector<float>{0.1f, 0.2f}));
    identity->SetMatrix(matrix);
    // Output 0 asks for inputs 1 and 2, but the tone has two channels, so input 1 alone
    // contributes its 0.2. Output 1 has mask 0 and falls silent.
    EXPECT_EQ(Read(fStream), (std::vector<float>{0.2f, 0.0f}));
    // Unchanged, the matrix is still sent once.
    const uint64_t sets = identity->GetEffect()->ParameterSets();
    identity->SetMatrix(matrix);
    EXPECT_EQ(identity->GetEffect()->ParameterSets(), sets + 1);
    EXPECT_FALSE(identity->GetConfig()->ReadString("Channel1", "").isEmpty());
    // The fixed downmixes do not store their masks; the custom one does.
    EXPECT_TRUE(CreateObject<TLeftChannelOnlyDSPPlugin>(fInstance)
                    ->GetConfig()
                    ->ReadString("Channel1", "")
                    .isEmpty());
}

TEST_F(DSPPluginTest, TheFixedDownmixesMakeMonoOfEachPair) {
    struct TCase {
        std::function<std::shared_ptr<TBaseDownmixDSPPlugin>(const IInstanceDataPtr&,
                                                             const TSoundChannelPtr&)>
            Run;
        std::vector<float> Out;
    };
    // The four channels carry 0.1 to 0.4, and each pair is handled on its own. The mono mix is the
    // plain sum, not the average, and the expected values are added as floats so that they round
    // alike.
    const std::vector<TCase> cases = {
        {[](auto i, auto s) { return Running<TLeftChannelOnlyDSPPlugin>(i, s); }, {0.1f, 0.1f, 0.3f, 0.3f}},
        {[](auto i, auto s) { return Running<TRightChannelOnlyDSPPlugin>(i, s); }, {0.2f, 0.2f, 0.4f, 0.4f}},
        {[](auto i, auto s) { return Running<TStereoToMonoDSPPlugin>(i, s); },
         {0.1f + 0.2f, 0.1f + 0.2f, 0.3f + 0.4f, 0.3f + 0.4f}},
    };
    for (const TCase& c : cases) {
        // A new stream for each case, so no effect of an earlier case is on it.
        const auto stream = ToneSource(4);
        const auto plugin = c.Run(fInstance, stream);
        EXPECT_EQ(Read(stream), c.Out) << plugin->GetObjectClassID().toStdString();
    }
}

// Half of full scale with a target of -1 dB: 10^(-1/20) / 0.5; a silent file keeps its level.
TEST_F(DSPPluginTest, NormalizeScansThePeakAndSetsTheGainToTheTarget) {
    struct TCase {
        float Level;
        double Gain;
    };
    for (const TCase c : {TCase{0.25f, std::pow(10.0, -1.0 / 20) / 0.5}, TCase{0.0f, 1.0}}) {
        const auto stream = ToneSource(2, c.Level);
        // A second of a 16-bit file, its right channel twice as loud and inverted.
        std::vector<int16_t> samples;
        // The peak sits in the right channel and is negative: for 0.25 the samples are 0.25 and
        // -0.5. A scan of the left channel, or one that ignored the sign, would find 0.25 instead
        // of 0.5.
        for (int f = 0; f < 44100; ++f)
            samples.insert(samples.end(), {ToPcm16(c.Level), ToPcm16(-2 * c.Level)});
        const auto file =
            TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFileDataStream>(WavData(samples))));
        const auto normalize = CreateObject<TNormalizeDSPPlugin>(fInstance);
        normalize->SetParameter(0, -1);
        // The scan comes before the plug-in is attached, so the first block already carries the
        // gain from the measured peak: 0.891 / 0.5 = 1.78. For the silent file the gain is 1, as a
        // division by its peak would have no finite result.
        normalize->Preprocess(file, std::make_shared<TDummyProgressIndicator>());
        EXPECT_FLOAT_EQ(normalize->GetPeakLevel(), 2 * c.Level);
        normalize->Attach(stream, 0);
        normalize->SetActive(true);
        EXPECT_EQ(normalize->GetEffect()->Parameters(), (std::vector<uint32_t>{cAll, F(c.Gain)}));
    }
}

} // namespace
