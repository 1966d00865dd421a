/*
 * Each test runs the WASAPI module's devices against a private PulseAudio server with a null sink.
 * The fixture starts from an instance with an in-memory configuration and a fake Bass manager, and
 * describes the sink as the server reports it. A test writes settings, creates a physical device,
 * and then looks for the logical devices this puts into the instance's playback or record list.
 * Asking for a mixer or a client stream opens the device, and a format mismatch shows up as a
 * logged warning at that point. Settings therefore come before creation, and log checks after
 * opening.
 */
#include "modules/BassWASAPI/BassWASAPIModule.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalPlaybackDevice.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalRecordDevice.h"
#include "Platform/Sound/Devices/PulseServer.h"
#include "Platform/Sound/PulseTestServer.h"
#include "Platform/Sound/SoundFixtures.h"
#include "RequiredOnCI.h"

#include <gtest/gtest.h>

namespace {

class BassWASAPIDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This check comes first because everything below relies on a running server, down to the
        // sink description that is queried from its address.
        if (!fServer.Failure().isEmpty())
            SKIP_OR_FAIL_ON_CI(fServer.Failure().toStdString());
        fInstance = MakeTestInstance(fConfig);
        fManager = std::make_shared<TFakeBassManager>();
        {
            // The client list is changed under its lock. The inner block ends the lock before the
            // log watcher and any device are created.
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->AddStrong(fManager);
        }
        fLog = std::make_unique<TLogWatcher>(fInstance);
        // The last argument chooses the kind of endpoint: false asks for a sink, true for a
        // source, as the monitor tests do.
        fSink = TPulseServer::Describe(fServer.Address(), TPulseTestServer::Sink(), false);
    }
    // Writes to the section of the test sink. Call it before NewSink, because the logical outputs
    // are already built from the settings when NewSink returns.
    void SetSetting(const QString& iKey, const QString& iValue) {
        fConfig->Set(QStringLiteral("bass"),
                     QStringLiteral("WASAPI Playback Device ") + TPulseTestServer::Sink(), iKey, iValue);
    }
    // Creates the physical device without a module. Its logical outputs can be found in the
    // instance's playback list right away, before a mixer has been requested.
    std::shared_ptr<TBassWASAPIPhysicalPlaybackDevice> NewSink() {
        return CreateObject<TBassWASAPIPhysicalPlaybackDevice>(fInstance, 0, fSink, fServer.Address(), true);
    }
    // Returns the IDs in list order, so a comparison checks the order of registration as well as
    // the set. With no outputs the result is empty.
    std::vector<QString> IDs() {
        std::vector<QString> ids;
        for (int i = 0; i < fInstance->GetPlaybackDevices()->GetCount(); ++i)
            ids.push_back(fInstance->GetPlaybackDevices()->GetItem(i)->GetID());
        return ids;
    }
    // Returns the message texts of one category. A call uses up the new lines of the other
    // categories too: after asking for warnings, an error logged earlier is no longer returned by
    // a second call.
    std::vector<QString> Lines(TLogCategory iCategory) {
        std::vector<QString> lines;
        // Only those logged since the last call.
        const std::vector<IBaseMessagePtr> all = fLog->SettledLines();
        // Item 0 of a message is its category as a number, item 1 its text.
        for (std::size_t i = fSeenLines; i < all.size(); ++i)
            if (all[i]->GetData(0).toInt() == int(iCategory))
                lines.push_back(all[i]->GetData(1).toString());
        fSeenLines = all.size();
        return lines;
    }

    // Members are destroyed in reverse order, so the log watcher goes before the instance it
    // watches, and the server goes last, after everything that may still be connected to it.
    TPulseTestServer fServer;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TFakeBassManager> fManager;
    std::unique_ptr<TLogWatcher> fLog;
    std::size_t fSeenLines = 0;
    TDeviceInfo fSink;
};

} // namespace

// In shared mode the sink offers its own format, under its name, and opens on it without a
// warning.
TEST_F(BassWASAPIDeviceTest, SharedModeTakesTheSinksFormat) {
    // A sink the server does not list would have 0 channels, and the comparisons with fSink below
    // would then prove nothing.
    ASSERT_GT(fSink.Channels, 0) << "the server lists the null sink";
    auto sink = NewSink();
    EXPECT_EQ(sink->GetDeviceID(), TPulseTestServer::Sink());
    EXPECT_EQ(sink->GetSharedSampleRate(), fSink.SampleRate);
    EXPECT_EQ(sink->GetSharedChannels(), fSink.Channels);
    EXPECT_EQ(sink->GetMode(), TWASAPIMode::wmShared);
    EXPECT_EQ(sink->GetBufferSize(), 50);
    // The summary shows the configured channel count, which is unset and so 0, while
    // GetSharedChannels above gives the sink's own. The buffer size of 50 is the value without a
    // setting.
    EXPECT_EQ(sink->GetSummary(),
              QStringLiteral("%1, Mode=Shared, SampleRate=%2, Channels=0, BufferSize=50, Options=-")
                  .arg(fSink.Name)
                  .arg(fSink.SampleRate));
    // Two channels make a single output, so neither the ID nor the display name carries a channel
    // suffix such as ":1/2".
    ASSERT_EQ(fSink.Channels, 2) << "a stereo null sink";
    EXPECT_EQ(IDs(), std::vector<QString>{QStringLiteral("WASAPI:") + TPulseTestServer::Sink()});
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetItem(0)->GetDisplayName(),
              QStringLiteral("WASAPI: ") + fSink.Name);

    const IBassMixerPtr mixer = sink->GetMixer(0);
    EXPECT_EQ(mixer->GetSamplerate(), fSink.SampleRate);
    EXPECT_EQ(mixer->GetChannelCount(), 2);
    EXPECT_NE(sink->GetPlaybackLevelInfo(0), nullptr);
    // Checked after GetMixer, since a format mismatch is only reported when the device opens.
    EXPECT_TRUE(Lines(TLogCategory::lcWarning).empty());
}

// An exclusive format other than the sink's is converted by the server: the devices follow
// the configured one, and opening warns with the sink's and the configured format.
TEST_F(BassWASAPIDeviceTest, ExclusiveFormatOtherThanTheSinksWarnsAndMakesItsDevices) {
    SetSetting(QStringLiteral("Mode"), QStringLiteral("Exclusive"));
    SetSetting(QStringLiteral("SampleRate"), QStringLiteral("22050"));
    SetSetting(QStringLiteral("Channels"), QStringLiteral("5"));
    auto sink = NewSink();
    const QString id = QStringLiteral("WASAPI:") + TPulseTestServer::Sink();
    // Five channels give one output for all of them and one for each full pair: 1/2 and 3/4. The
    // fifth channel has no partner and is reachable through the multichannel output only.
    EXPECT_EQ(IDs(), (std::vector<QString>{id, id + QStringLiteral(":1/2"), id + QStringLiteral(":3/4")}));
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetItem(0)->GetDisplayName(),
              QStringLiteral("WASAPI: %1 (multichannel)").arg(fSink.Name));
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetItem(2)->GetDisplayName(),
              QStringLiteral("WASAPI: %1 (3/4)").arg(fSink.Name));

    // The locker is kept in a variable so that the output stays in use during the mixer checks. It
    // is declared after the sink and is therefore released before it.
    IInterfacePtr hold =
        std::dynamic_pointer_cast<IPlaybackDevice>(fInstance->GetPlaybackDevices()->GetItem(2))->GetLocker();
    const IBassMixerPtr mixer = sink->GetMixer(0);
    EXPECT_EQ(mixer->GetSamplerate(), 22050);
    EXPECT_EQ(mixer->GetChannelCount(), 5);
    // Comparing the whole list also proves that the warning comes once for the physical device,
    // not once for each of its three outputs. The first pair in the text is the sink's format, the
    // second the configured one.
    EXPECT_EQ(
        Lines(TLogCategory::lcWarning),
        std::vector<QString>{
            QStringLiteral("WASAPI device %1 using different parameters (%2/%3) than expected (22050/5)")
                .arg(fSink.Name)
                .arg(fSink.SampleRate)
                .arg(fSink.Channels)});
}

// The sample rate falls back to the shared one, but the channel count does not: it stays 0, which
// leaves nothing to build an output from.
TEST_F(BassWASAPIDeviceTest, ExclusiveModeWithoutAChannelCountOffersNoOutput) {
    SetSetting(QStringLiteral("Mode"), QStringLiteral("Exclusive"));
    auto sink = NewSink();
    EXPECT_EQ(sink->GetSampleRate(), fSink.SampleRate) << "the rate defaults to the shared one";
    EXPECT_EQ(sink->GetChannels(), 0);
    EXPECT_TRUE(IDs().empty());
}

// The module lists the server's sinks and sources, the sink's monitor as a loopback input,
// and takes its outputs out of the list when it ends.
TEST_F(BassWASAPIDeviceTest, ModuleListsSinksAndMonitorSourcesAndRemovesItsDevices) {
    // A null value means the variable was not set, which differs from set but empty. The restore
    // below needs this to choose between unsetting and writing back.
    const QByteArray previous = qgetenv("PULSE_SERVER");
    // The module is given no address, so the variable leads it to the test server. It is restored
    // straight after Initialize, with no assertion in between that could leave the test early and
    // let the value reach later tests.
    qputenv("PULSE_SERVER", fServer.Address().toUtf8());
    auto module = CreateObject<TBassWASAPIModule>(fInstance);
    module->Initialize();
    if (previous.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
    EXPECT_EQ(module->GetID(), QStringLiteral("BassWASAPI"));
    // An assertion that ends the test, because index 0 is read next.
    ASSERT_GE(module->GetPhysicalPlaybackDeviceCount(), 1);
    EXPECT_EQ(module->GetPhysicalPlaybackDevice(0)->GetDeviceID(), TPulseTestServer::Sink());
    EXPECT_TRUE(module->GetPhysicalPlaybackDevice(0)->GetIsDefault());
    EXPECT_NE(fInstance->GetPlaybackDevices()->FindByID(QStringLiteral("WASAPI:") + TPulseTestServer::Sink()),
              nullptr);

    // Searched by ID, so the test does not depend on the order of the sources. The pointer stays
    // null if none matches.
    IBassWASAPIPhysicalRecordDevicePtr monitor;
    for (int i = 0; i < module->GetPhysicalRecordDeviceCount(); ++i)
        if (module->GetPhysicalRecordDevice(i)->GetDeviceID() ==
            TPulseTestServer::Sink() + QStringLiteral(".monitor"))
            monitor = module->GetPhysicalRecordDevice(i);
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->GetDeviceName().endsWith(QStringLiteral(" (loopback)")))
        << monitor->GetDeviceName().toStdString();
    // The monitor is not the default input, although its sink is the default output.
    EXPECT_FALSE(monitor->GetIsDefault());
    EXPECT_EQ(monitor->GetBufferSize(), 1000);
    EXPECT_EQ(monitor->GetConfigSectionName(),
              QStringLiteral("WASAPI Record Device %1.monitor").arg(TPulseTestServer::Sink()));
    // The count itself is the first index out of range: with one device, index 0 is valid and 1
    // throws.
    EXPECT_THROW(module->GetPhysicalRecordDevice(module->GetPhysicalRecordDeviceCount()), ERangeError);
    EXPECT_TRUE(Lines(TLogCategory::lcError).empty());

    // Ending the module has to clear both levels, the logical outputs in the instance and the
    // module's own physical devices.
    module->Finalize();
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetCount(), 0);
    EXPECT_EQ(module->GetPhysicalPlaybackDeviceCount(), 0);
}

// A sink's monitor is a logical input under the monitor's name: what the sink plays reaches its
// client streams and its meter, and the recording runs from the first user to the last.
TEST_F(BassWASAPIDeviceTest, AMonitorSourceRecordsWhatItsSinkPlays) {
    auto sink = NewSink();
    const QString monitorName = TPulseTestServer::Sink() + QStringLiteral(".monitor");
    const TDeviceInfo source = TPulseServer::Describe(fServer.Address(), monitorName, true);
    ASSERT_GT(source.Channels, 0) << "the server lists the sink's monitor";
    auto monitor =
        CreateObject<TBassWASAPIPhysicalRecordDevice>(fInstance, 1, source, fServer.Address(), false);
    const auto input = std::dynamic_pointer_cast<TBassRecordDevice>(
        fInstance->GetRecordDevices()->FindByID(QStringLiteral("WASAPI:") + monitorName));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetDisplayName(), QStringLiteral("WASAPI: ") + monitor->GetDeviceName());
    EXPECT_EQ(input->GetDeviceClass(), QStringLiteral("WASAPI"));
    EXPECT_EQ(input->GetSummary(), monitor->GetSummary());
    EXPECT_EQ(input->GetChannelCount(), source.Channels);
    EXPECT_EQ(monitor->GetRecordLevelInfo(0), nullptr) << "closed until a user comes";

    const auto output = std::dynamic_pointer_cast<IPlaybackDevice>(
        fInstance->GetPlaybackDevices()->FindByID(QStringLiteral("WASAPI:") + TPulseTestServer::Sink()));
    ASSERT_NE(output, nullptr);
    // Holds the logical output while the tone plays. AcquirePlaybackDevice below is a separate
    // claim on the physical device, given back at the end.
    IInterfacePtr hold = output->GetLocker();
    const TMixerStreamPtr mixer = sink->AcquirePlaybackDevice(0);
    // The tone is made at the sink's rate with amplitude 0.5, the level expected at the input
    // further down.
    mixer->AddSource(ToneStream(fSink.SampleRate, 2, 440.0, 0.5), 0);

    // The client stream is the first user and opens the recording, so the level info that was null
    // above now exists.
    const TSoundChannelPtr client = input->CreateClientStream(0);
    EXPECT_NE(monitor->GetRecordLevelInfo(0), nullptr);
    EXPECT_EQ(input->GetSamplerate(), source.SampleRate);
    float peaks[cMaxChannels] = {};
    // The tone needs time to pass through the server. Polling stops once the peak exceeds 0.45,
    // and a fresh reading is then held to the range 0.48 to 0.52.
    EXPECT_TRUE(WaitForState([&] { return client->ReadLevels(0.05, peaks) && peaks[0] > 0.45f; }));
    ASSERT_TRUE(client->ReadLevels(0.05, peaks));
    EXPECT_NEAR(peaks[0], 0.5f, 0.02f);
    TLevelArray levels;
    EXPECT_TRUE(input->GetLevels(levels));
    EXPECT_EQ(int(levels.size()), source.Channels);
    // Covers the opening of both the sink and its monitor.
    EXPECT_TRUE(Lines(TLogCategory::lcWarning).empty()) << "the source's own format";

    // This was the only user, so freeing it closes the recording, even though the sink is still
    // playing.
    input->FreeClientStream(client);
    EXPECT_EQ(monitor->GetRecordLevelInfo(0), nullptr) << "closed after the last user";
    EXPECT_EQ(input->GetUseCount(), 0);
    sink->ReleasePlaybackDevice(0);
}

// An exclusive format other than the source's is converted by the server, with a warning.
TEST_F(BassWASAPIDeviceTest, AnInputOfAnotherFormatThanItsSourceWarns) {
    const QString monitorName = TPulseTestServer::Sink() + QStringLiteral(".monitor");
    const QString section = QStringLiteral("WASAPI Record Device ") + monitorName;
    // Written directly, because SetSetting addresses the playback section, and record devices have
    // a section of their own.
    fConfig->Set(QStringLiteral("bass"), section, QStringLiteral("Mode"), QStringLiteral("Exclusive"));
    fConfig->Set(QStringLiteral("bass"), section, QStringLiteral("SampleRate"), QStringLiteral("22050"));
    fConfig->Set(QStringLiteral("bass"), section, QStringLiteral("Channels"), QStringLiteral("1"));
    const TDeviceInfo source = TPulseServer::Describe(fServer.Address(), monitorName, true);
    auto monitor =
        CreateObject<TBassWASAPIPhysicalRecordDevice>(fInstance, 1, source, fServer.Address(), false);
    const auto input = std::dynamic_pointer_cast<TBassRecordDevice>(
        fInstance->GetRecordDevices()->FindByID(QStringLiteral("WASAPI:") + monitorName));
    ASSERT_NE(input, nullptr);
    // The logical input already follows the configured count before anything is opened.
    EXPECT_EQ(input->GetChannelCount(), 1);
    // Acquire opens the recording without a client stream. It counts as a use and is paired with
    // the Release at the end.
    input->Acquire();
    EXPECT_EQ(input->GetSamplerate(), 22050);
    EXPECT_EQ(Lines(TLogCategory::lcWarning),
              std::vector<QString>{
                  QStringLiteral("WASAPI record device %1 using different parameters (%2/%3) than expected "
                                 "(22050/1)")
                      .arg(monitor->GetDeviceName())
                      .arg(source.SampleRate)
                      .arg(source.Channels)});
    input->Release();
}
