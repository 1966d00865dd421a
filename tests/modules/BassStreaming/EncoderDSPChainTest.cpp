/*
 * Feeds 441 Hz tones through the encoder's DSP chains and compares the level the driven output
 * renders with the product of the gains on the path. The signal passes an input's chain, then the
 * master's, and from there goes to the local output and to the connections, which have chains of
 * their own. A test makes the instance, writes the stored chains, starts the encoder that loads
 * them, adds tones and renders. Where levels cannot tell, the tests look at a plugin's attached
 * channel, its effect or its stored values. Teardown goes from the encoder back to the instance
 * and expects nothing to keep the instance alive.
 */
#include "modules/BassStreaming/BassStreamingEncoder.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/LV2DSPPlugin.h"
#include "modules/BassStreaming/BaseEncoderConnection.h"
#include "modules/BassStreaming/EncoderFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A connection whose signal is heard on the no-audio output, so that the test measures it.
class TDSPTestConnection : public TBaseEncoderConnection {
    // The class ID is what a stored connection carries as its Type, so the factory can make this
    // class from a "Connection0" section.
    ONDALIS_OBJECT(TDSPTestConnection, TBaseEncoderConnection, ClassIDAttribute("TestDSPConnection"))
public:
    explicit TDSPTestConnection(const IInstanceDataPtr& iInstance) : TBaseEncoderConnection(iInstance) {
        // Set in the constructor, so that a connection loaded from the settings is heard just like
        // one a test creates itself.
        fMuteChannel = false;
    }
};

// Amplitude ratio, hence the divisor 20: -6 dB gives about 0.501 and -12 dB about 0.251. Gains in
// series multiply, which is the same as adding their decibels.
double Gain(double iDB) {
    return std::pow(10.0, iDB / 20.0);
}

// Flattens a list of sections into comparable text, each line led by its section's index, as in
// "0:Type=LV2". The order of sections and of lines is kept, so a comparison also fails on a
// changed order; an empty list gives no lines.
QStringList Lines(const IConfigValuesListPtr& iValues) {
    QStringList result;
    for (int i = 0; i < iValues->GetCount(); ++i) {
        const IConfigValuesPtr values = iValues->GetItem(i);
        for (int line = 0; line < values->GetCount(); ++line)
            result << QString::number(i) + QLatin1Char(':') + values->GetItem(line);
    }
    return result;
}

// The program's instance in a run mode, whose encoder is made once the test has stored its
// chains.
class EncoderDSPChainTest : public testing::Test {
protected:
    // The RMS of a sine is its amplitude divided by the square root of 2, so a tone weighted 0.5
    // measures about 0.3536 when nothing processes it.
    static constexpr double cTone = 0.5 / M_SQRT2;

    void MakeInstance(const QString& iMode) {
        // A failed assertion leaves only this function, not the calling test; the instance is then
        // still null, which TearDown allows for.
        ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral("config")));
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), iMode, QString(), QString(),
                                                         TModuleConstructors{});
        // The instance gets an empty module list, so the plugin and connection classes the tests
        // store by type are registered here. This has to come before StartEncoder, whose encoder
        // creates its chains from the settings.
        fInstance->GetFactory().RegisterClass<IBassStreamDSPPlugin>(
            TAmplificationDSPPlugin::ClassType().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<IBassStreamDSPPlugin>(
            TLV2DSPPlugin::ClassType().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<IEncoderConnection>(
            TDSPTestConnection::ClassType().CreateAdapter(), 0);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
    }
    void StartEncoder() { fEncoder = CreateObject<TBassStreamingEncoder>(fInstance); }
    void TearDown() override {
        if (fEncoder)
            ReleaseObject(fEncoder, fInstance);
        fAudio.reset();
        if (!fInstance)
            return;
        fInstance->Finalize();
        // The end object is fetched while the instance can still be reached, and waited for only
        // after the fixture has dropped its own reference. A test's local plugins and chains are
        // gone by now, since the test body has returned.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }

    // An amplification stored as the section iSection of the encoder's settings, or with
    // iSection as the prefix of the keys inside iSection's section.
    void StoreAmplification(const QString& iSection, double iDB, const QString& iKeyPrefix = QString()) {
        const IConfigurationPtr config = fInstance->GetConfig();
        const QString category = QStringLiteral("encoder");
        // With the prefix "DSPPlugin0_" the keys become "DSPPlugin0_Type" and so on, which is how
        // a connection keeps its chain inside its own section.
        config->WriteString(category, iSection, iKeyPrefix + QStringLiteral("Type"),
                            QStringLiteral("Amplification"));
        config->WriteString(category, iSection, iKeyPrefix + QStringLiteral("Enabled"), QStringLiteral("on"));
        config->WriteString(category, iSection, iKeyPrefix + QStringLiteral("Volume"), QString::number(iDB));
    }
    std::shared_ptr<TAmplificationDSPPlugin> NewAmplification(double iDB) {
        const auto plugin = CreateObject<TAmplificationDSPPlugin>(fInstance);
        // Parameter 0 is the volume in dB, the same value that StoreAmplification writes as
        // "Volume".
        plugin->SetParameter(0, iDB);
        return plugin;
    }
    static std::shared_ptr<TAmplificationDSPPlugin> Item(const IBassDSPPluginListPtr& iChain, int iIndex) {
        // Gives null for a plugin of another class; the callers use the result unchecked, so they
        // ask only for amplifications.
        return std::dynamic_pointer_cast<TAmplificationDSPPlugin>(iChain->GetConfigObject(iIndex));
    }

    // A tone of amplitude 1 into a player-type input, weighted per channel.
    void AddTone(TEncoderInput iInput, const std::vector<float>& iGains) {
        const TMixerStreamPtr mixer = fEncoder->AcquirePlaybackDevice(int(iInput));
        const TSoundChannelPtr tone = ToneStream(44100, 2, 441, 1.0);
        mixer->AddSource(tone, msfMatrix);
        // The matrix is diagonal: left goes to left by the first gain, right to right by the
        // second, and nothing crosses over. Two gains are required.
        mixer->SetMatrix(tone, {iGains[0], 0.0f, 0.0f, iGains[1]});
    }
    // The level of one channel in the second of three passes of 100 ms.
    std::vector<double> Levels() {
        std::vector<float> out;
        fAudio->Render(3 * 4410, &out);
        // One period of 441 Hz at 44100 Hz is 100 frames, so 4400 frames hold 44 whole periods and
        // the RMS does not depend on the phase. A full pass of 4410 would end within a period.
        return {Rms(out, 4410, 4400, 0), Rms(out, 4410, 4400, 1)};
    }

    // Declared first and so destroyed last: the directory outlives the members that work in it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::shared_ptr<TBassStreamingEncoder> fEncoder;
};

} // namespace

// The master chain and an input's chain load from their numbered sections: the master's
// works on everything the master carries and only there (the local output before the
// processing does not hear it), the secondary input's on that input alone. Destroying the
// encoder takes every processing off its channel.
TEST_F(EncoderDSPChainTest, StoredChainsProcessTheMasterAndTheirInput) {
    MakeInstance(QString());
    StoreAmplification(QStringLiteral("MasterDSPPlugin0"), -6);
    StoreAmplification(QStringLiteral("SecondaryInputDSPPlugin0"), -12);
    StartEncoder();
    const IBassDSPPluginListPtr master = fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster);
    const IBassDSPPluginListPtr secondary = fEncoder->GetInputDSPPlugins(TEncoderInput::eiSecondary);
    ASSERT_EQ(master->GetCount(), 1);
    ASSERT_EQ(secondary->GetCount(), 1);
    // One input's section must not end up in another input's chain.
    for (const TEncoderInput input : {TEncoderInput::eiPlayer, TEncoderInput::eiHighPriority,
                                      TEncoderInput::eiMic, TEncoderInput::eiLine, TEncoderInput::eiAux})
        EXPECT_EQ(fEncoder->GetInputDSPPlugins(input)->GetCount(), 0);
    // These references keep the plugins alive beyond the encoder, so that their detached state can
    // be checked after its release.
    const auto masterPlugin = Item(master, 0);
    const auto secondaryPlugin = Item(secondary, 0);
    EXPECT_EQ(masterPlugin->GetAttachedChannel(),
              fEncoder->GetMixerInterface(TBassStreamingMixer::smMaster)->GetChannel());
    EXPECT_EQ(secondaryPlugin->GetAttachedChannel(),
              fEncoder->AcquirePlaybackDevice(int(TEncoderInput::eiSecondary)));

    // The player is heard on the left only and the secondary input on the right only, so each
    // channel measures one path. Expected are about 0.177 on the left (-6 dB) and 0.0445 on the
    // right (-18 dB).
    AddTone(TEncoderInput::eiPlayer, {0.5f, 0.0f});
    AddTone(TEncoderInput::eiSecondary, {0.0f, 0.5f});
    std::vector<double> levels = Levels();
    EXPECT_NEAR(levels[0], cTone * Gain(-6), 0.002);
    EXPECT_NEAR(levels[1], cTone * Gain(-6) * Gain(-12), 0.002);

    // The tones play on and only the tap of the local output moves ahead of the master chain. The
    // left returns to about 0.354, while the right keeps its input's -12 dB and reads about 0.089.
    fEncoder->SetOptions({TEncoderOption::eoPreDSPPlayback});
    levels = Levels();
    EXPECT_NEAR(levels[0], cTone, 0.002);
    EXPECT_NEAR(levels[1], cTone * Gain(-12), 0.002);

    ReleaseObject(fEncoder, fInstance);
    for (const auto& plugin : {masterPlugin, secondaryPlugin}) {
        EXPECT_EQ(plugin->GetAttachedChannel(), nullptr);
        EXPECT_EQ(plugin->GetEffect(), nullptr);
    }
}

// A connection's chain works on the connection's own signal, after the master's, and leaves
// it when the connection is detached.
TEST_F(EncoderDSPChainTest, ConnectionChainProcessesTheConnectionsSignal) {
    MakeInstance(QString());
    StoreAmplification(QStringLiteral("MasterDSPPlugin0"), -6);
    StartEncoder();
    // With the local output off, the level comes from the connection alone; otherwise both signals
    // would add up.
    fEncoder->SetLocalOutputEnabled(false);
    AddTone(TEncoderInput::eiPlayer, {0.5f, 0.5f});
    const auto connection = CreateObject<TDSPTestConnection>(fInstance);
    fEncoder->GetConnections()->Add(connection);
    const auto plugin = NewAmplification(-9);
    // The plugin joins a connection that is already attached, so it has to start on the running
    // signal. Together with the master's -6 dB this makes -15 dB, about 0.063.
    connection->GetDSPPlugins()->Add(plugin);
    const std::vector<double> levels = Levels();
    EXPECT_NEAR(levels[0], cTone * Gain(-6) * Gain(-9), 0.002);
    EXPECT_NEAR(levels[1], cTone * Gain(-6) * Gain(-9), 0.002);

    // Shows that an effect was there, so that its absence after the detachment means something.
    EXPECT_NE(plugin->GetEffect(), nullptr);
    connection->SetEncoderStream(nullptr);
    EXPECT_EQ(plugin->GetAttachedChannel(), nullptr);
    EXPECT_EQ(plugin->GetEffect(), nullptr);
}

// What the chains hold is stored in the encoder's sections and in the connection's
// sub-sections, and a new encoder on those settings has the same chains, running.
TEST_F(EncoderDSPChainTest, ChainsRoundTripThroughTheSettings) {
    MakeInstance(QString());
    StartEncoder();
    fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster)->Add(NewAmplification(-3));
    const IBassDSPPluginListPtr mic = fEncoder->GetInputDSPPlugins(TEncoderInput::eiMic);
    mic->Add(NewAmplification(-9));
    const auto bypassed = NewAmplification(4);
    // A disabled plugin has to keep its place and its volume through the settings, though it
    // processes nothing.
    bypassed->SetEnabled(false);
    mic->Add(bypassed);
    const auto connection = CreateObject<TDSPTestConnection>(fInstance);
    // Here the chain is filled before the connection joins the encoder, the reverse of the order
    // in the test above.
    connection->GetDSPPlugins()->Add(NewAmplification(-4));
    fEncoder->GetConnections()->Add(connection);

    const IConfigValuesPtr connectionValues = connection->GetConfig();
    EXPECT_EQ(connectionValues->ReadString(QStringLiteral("DSPPlugin0_Type"), QString()),
              QStringLiteral("Amplification"));
    // The prefixed keys of one plugin are read back as one sub-section.
    EXPECT_EQ(connectionValues->ReadSubSection(QStringLiteral("DSPPlugin"))->GetCount(), 1);

    const IConfigurationPtr config = fInstance->GetConfig();
    const QString category = QStringLiteral("encoder");
    std::vector<QStringList> saved;
    // Writes a list to the settings and keeps its lines for the comparison. Empty lists are
    // recorded too, so that positions in the saved and loaded vectors match.
    const auto save = [&](const QString& iPrefix, const IConfigObjectListPtr& iList) {
        config->WriteMultiSectionValues(category, iPrefix, iList->GetConfig());
        saved.push_back(Lines(iList->GetConfig()));
    };
    save(TBassStreamingEncoder::DSPSectionPrefix(TEncoderDSPHook::dspMaster),
         fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster));
    for (int input = 0; input < EnumCount<TEncoderInput>(); ++input)
        save(TBassStreamingEncoder::InputDSPSectionPrefix(TEncoderInput(input)),
             fEncoder->GetInputDSPPlugins(TEncoderInput(input)));
    save(fEncoder->GetConnections()->GetSectionPrefix(), fEncoder->GetConnections());
    EXPECT_TRUE(config->SectionExists(category, QStringLiteral("MasterDSPPlugin0")));
    EXPECT_TRUE(config->SectionExists(category, QStringLiteral("MicInputDSPPlugin1")));
    // The first encoder goes before the second is made, which then has only the settings to build
    // its chains from.
    ReleaseObject(fEncoder, fInstance);

    StartEncoder();
    std::vector<QStringList> loaded;
    // The same order as when saving: master, inputs by their enum value, connections. The vectors
    // are compared position by position.
    loaded.push_back(Lines(fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster)->GetConfig()));
    for (int input = 0; input < EnumCount<TEncoderInput>(); ++input)
        loaded.push_back(Lines(fEncoder->GetInputDSPPlugins(TEncoderInput(input))->GetConfig()));
    loaded.push_back(Lines(fEncoder->GetConnections()->GetConfig()));
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(Item(fEncoder->GetInputDSPPlugins(TEncoderInput::eiMic), 1)->GetParameter(0), 4.0);

    fEncoder->SetLocalOutputEnabled(false);
    AddTone(TEncoderInput::eiPlayer, {0.5f, 0.5f});
    ASSERT_EQ(fEncoder->GetConnections()->GetCount(), 1);
    // -3 dB from the master and -4 dB from the connection give about 0.158. The microphone's chain
    // has no part in it, as the tone enters at the player input.
    EXPECT_NEAR(Levels()[0], cTone * Gain(-3) * Gain(-4), 0.002);
}

// An LV2 effect of Debian's mda-lv2 stored in the master chain (its level trim written by a
// system with a comma) trims what the encoder sends by what its control says (-20 to +20 dB
// over 0 to 1), and is stored again with a point.
TEST_F(EncoderDSPChainTest, AStoredLV2EffectTrimsTheMaster) {
    MakeInstance(QString());
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString category = QStringLiteral("encoder"), section = QStringLiteral("MasterDSPPlugin0");
    // Only the first pair names its type; the braced ones after it take it over, as they could not
    // be deduced by themselves. "Enabled" is left out, and the stored result below shows that it
    // defaults to on.
    for (const auto& [key, value] : {std::pair{"Type", "LV2"},
                                     {"URI", "http://drobilla.net/plugins/mda/Overdrive"},
                                     {"Param0", "0"},
                                     {"Param1", "0"},
                                     {"Param2", "0,25"}})
        config->WriteString(category, section, QLatin1String(key), QLatin1String(value));
    StartEncoder();
    const IBassDSPPluginListPtr master = fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster);
    ASSERT_EQ(master->GetCount(), 1);
    const auto effect = std::dynamic_pointer_cast<TLV2DSPPlugin>(master->GetConfigObject(0));
    ASSERT_NE(effect, nullptr);
    // Without a running effect the level check below would say nothing about the control, so the
    // test stops here if the plugin could not be started.
    ASSERT_NE(effect->GetEffect(), nullptr);
    AddTone(TEncoderInput::eiPlayer, {0.5f, 0.5f});
    const std::vector<double> levels = Levels();
    // A control of 0.25 means 40 * 0.25 - 20 = -10 dB, so about 0.112 is expected.
    for (const double level : levels)
        EXPECT_NEAR(level, cTone * Gain(40 * 0.25 - 20), 0.002);
    EXPECT_EQ(Lines(master->GetConfig()),
              (QStringList{"0:Type=LV2", "0:Enabled=on", "0:URI=http://drobilla.net/plugins/mda/Overdrive",
                           "0:Param0=0", "0:Param1=0", "0:Param2=0.25"}));
}

// Outside the playout the chains load for their settings but process nothing.
TEST_F(EncoderDSPChainTest, OutsideThePlayoutNoChainProcesses) {
    MakeInstance(QStringLiteral("config"));
    StoreAmplification(QStringLiteral("MasterDSPPlugin0"), -6);
    StoreAmplification(QStringLiteral("PlayerInputDSPPlugin0"), -6);
    fInstance->GetConfig()->WriteString(QStringLiteral("encoder"), QStringLiteral("Connection0"),
                                        QStringLiteral("Type"), QStringLiteral("TestDSPConnection"));
    StoreAmplification(QStringLiteral("Connection0"), -6, QStringLiteral("DSPPlugin0_"));
    StartEncoder();
    ASSERT_EQ(fEncoder->GetConnections()->GetCount(), 1);
    std::vector<std::shared_ptr<TAmplificationDSPPlugin>> plugins;
    for (const IBassDSPPluginListPtr& chain : {fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster),
                                               fEncoder->GetInputDSPPlugins(TEncoderInput::eiPlayer),
                                               fEncoder->GetConnections()->GetItem(0)->GetDSPPlugins()}) {
        ASSERT_EQ(chain->GetCount(), 1);
        // The chain as a whole is inactive, although each plugin in it is stored as enabled.
        EXPECT_FALSE(chain->GetActive());
        plugins.push_back(Item(chain, 0));
    }
    // The stored volume is loaded all the same, so the settings can be shown and saved without an
    // effect being made.
    for (const auto& plugin : plugins) {
        EXPECT_EQ(plugin->GetParameter(0), -6.0);
        EXPECT_FALSE(plugin->IsTurnedOn());
        EXPECT_EQ(plugin->GetEffect(), nullptr);
    }
    // The connection alone, then the local output alone, each at the tone's level.
    AddTone(TEncoderInput::eiPlayer, {0.5f, 0.0f});
    // Working chains would show at once: three times -6 dB on the connection's path would give
    // about 0.045, and two on the local output's about 0.089, instead of 0.354.
    fEncoder->SetLocalOutputEnabled(false);
    EXPECT_NEAR(Levels()[0], cTone, 0.002);
    fEncoder->SetLocalOutputEnabled(true);
    // The connection is detached before the second measurement, since both outputs together would
    // add up to about twice the level.
    fEncoder->GetConnections()->GetItem(0)->SetEncoderStream(nullptr);
    EXPECT_NEAR(Levels()[0], cTone, 0.002);
}
