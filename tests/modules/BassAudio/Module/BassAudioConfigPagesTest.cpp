/*
 * Drives the two settings pages of the audio module as a user would and follows each value through
 * its whole way: from the edit to the module, into the configuration, and back into a newly
 * started module. Save hands the values to the running module, SavePermanently writes them to the
 * configuration, and a restart reads them there. The fixture keeps the configuration while module
 * and instance are replaced, which makes the restart meaningful. A made-up backend supplies the
 * devices, so no hardware is needed. The last test repeats the round trip with the program's full
 * list of modules.
 */
#include "modules/BassAudio/Devices/BassNativeConfigPageForm.h"
#include "modules/BassAudio/Module/BassAudioConfigPageForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/NullInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using TRow = TBassAudioConfigPageForm::TRow;

// Cards "Card 1" ... of two channels each and inputs "Input 0" ..., which open on driven
// clocks: nothing plays or records unless a test renders it.
class TPageTestBackend final : public INativeAudioBackend {
public:
    // Outputs are numbered from 1 and inputs from 0, in line with the sections "Device 1" and
    // "Record Device 0" that the tests read.
    TPageTestBackend(int iOutputs, int iInputs) {
        for (int i = 1; i <= iOutputs; ++i)
            fOutputs.push_back(Info(QStringLiteral("Card %1").arg(i)));
        for (int i = 0; i < iInputs; ++i)
            fInputs.push_back(Info(QStringLiteral("Input %1").arg(i)));
    }
    std::vector<TDeviceInfo> Outputs() override { return fOutputs; }
    std::vector<TDeviceInfo> Inputs() override { return fInputs; }
    TOutputDevicePtr OpenOutput(const TDeviceInfo&, int iSampleRate, int iChannels,
                                const TDeviceBuffer& iBuffer) override {
        return TNullDevice::Create(iSampleRate, iChannels, TNullClock::ncDriven, iBuffer);
    }
    TInputDevicePtr OpenInput(const TDeviceInfo&, int iSampleRate, int iChannels,
                              TPcmFormat iFormat) override {
        return TNullInput::Create(
            iSampleRate, iChannels, TNullClock::ncDriven,
            [](float* oBuffer, size_t iFrames, bool&) {
                std::fill(oBuffer, oBuffer + 2 * iFrames, 0.0f);
                return iFrames;
            },
            {}, iFormat);
    }

private:
    static TDeviceInfo Info(const QString& iName) {
        TDeviceInfo info;
        info.Name = iName;
        info.Id = QStringLiteral("native:") + iName;
        info.Backend = QStringLiteral("native");
        info.Channels = 2;
        // The latency is in seconds; the page rounds it and shows 23 ms.
        info.Latency = 0.0232;
        return info;
    }
    std::vector<TDeviceInfo> fOutputs;
    std::vector<TDeviceInfo> fInputs;
};

class BassAudioConfigPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Widgets need a QApplication, and a process can have only one. If another suite has made
        // it already, the pointer here stays null and the teardown deletes nothing.
        if (!QCoreApplication::instance())
            sApplication = new QApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        delete sApplication;
        sApplication = nullptr;
    }
    void TearDown() override { StopModule(); }

    // The instance is built on the fixture's configuration, so settings a test puts there before
    // this call are what the module finds when it initializes.
    void StartModule(int iOutputs = 3, int iInputs = 1) {
        fInstance = MakeTestInstance(fConfig);
        // The module is added before Initialize, since that is the step that starts it. The driven
        // clock keeps its outputs from running by themselves.
        fModule = CreateObject<TBassAudioModule>(
            fInstance, std::make_shared<TPageTestBackend>(iOutputs, iInputs), TNullClock::ncDriven);
        fInstance->AddModule(fModule);
        fInstance->Initialize();
    }
    void StopModule() {
        // The forms go first, while the instance and the module they were created for still exist.
        fGeneral.reset();
        fNative.reset();
        // Stopping twice is allowed: a test may stop the module itself, and TearDown calls this
        // again.
        if (!fInstance)
            return;
        // The fixture's own reference is given up before the instance is finalized and released,
        // so that it does not keep the module alive beyond its instance.
        fModule.reset();
        fInstance->Finalize();
        ReleaseInstance(fInstance);
        fInstance.reset();
    }
    // What the module reads at its next start.
    void RestartModule(int iOutputs = 3, int iInputs = 1) {
        StopModule();
        StartModule(iOutputs, iInputs);
    }
    TBassAudioConfigPageForm& General() {
        // A new form replaces the one before, so a reference from an earlier call must not be used
        // after this one. The new page reads the settings as they are now.
        fGeneral.reset(CreateInstanceForm<TBassAudioConfigPageForm>(nullptr, fInstance, true));
        return *fGeneral;
    }
    TBassNativeConfigPageForm& Native() {
        fNative.reset(CreateInstanceForm<TBassNativeConfigPageForm>(nullptr, fInstance, true));
        return *fNative;
    }
    QString Stored(const QString& iSection, const QString& iKey) {
        // The default "absent" tells a key that was never written from one that was stored with
        // some value.
        return fConfig->ReadString("bass", iSection, iKey, "absent");
    }
    static QStringList Texts(QListWidget* iList) {
        QStringList result;
        for (int i = 0; i < iList->count(); ++i)
            result << iList->item(i)->text();
        return result;
    }
    static QStringList Ticked(QListWidget* iList) {
        QStringList result;
        for (int i = 0; i < iList->count(); ++i)
            if (iList->item(i)->checkState() == Qt::Checked)
                result << iList->item(i)->text();
        return result;
    }
    static void Tick(QListWidget* iList, int iRow, bool iOn) {
        iList->item(iRow)->setCheckState(iOn ? Qt::Checked : Qt::Unchecked);
    }
    static void Type(QLineEdit* iEdit, const QString& iText) {
        // The text goes in through insert, which respects the edit's validator, whereas setText
        // would put in text that a user could not type.
        iEdit->selectAll();
        iEdit->del();
        iEdit->insert(iText);
    }

    // QApplication keeps references to these arguments, so they have to live as long as it does
    // and cannot be locals of the setup.
    static inline int sArgc = 1;
    static inline char sName[] = "test";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QApplication* sApplication = nullptr;
    // The configuration belongs to the fixture and not to the instance, so it outlives StopModule
    // and carries the stored settings over to the next start.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassAudioModule> fModule;
    std::unique_ptr<TBassAudioConfigPageForm> fGeneral;
    std::unique_ptr<TBassNativeConfigPageForm> fNative;
};

TEST_F(BassAudioConfigPagesTest, OnAFreshRootThePagesShowTheModulesDefaultsAndStoreThem) {
    StartModule();
    TBassAudioConfigPageForm& general = General();
    EXPECT_EQ(general.GetPath(), "Audio Settings\\General");
    EXPECT_EQ(general.GetTabs()->tabText(0), "Settings");
    EXPECT_EQ(general.GetTabs()->tabText(1), "Info");
    struct TShown {
        TRow Row;
        const char* Text;
        int Min, Max, Step;
    };
    // The numbers are in the units of the page: the timeouts show 5 seconds where 5000 is stored,
    // and the file buffer shows 64 where bytes are stored.
    for (const TShown& c :
         {TShown{TRow::rUpdatePeriod, "10", 5, 100, 1}, TShown{TRow::rNetworkBuffer, "0", 0, 32767, 100},
          TShown{TRow::rNetworkPreBuffer, "0", 0, 32767, 1},
          TShown{TRow::rConnectionTimeout, "5", 0, 32767, 1}, TShown{TRow::rReadTimeout, "5", 0, 32767, 1},
          TShown{TRow::rAsyncFileBuffer, "64", 0, 16384, 4},
          TShown{TRow::rRecordingPrebuffer, "0", 0, 10000, 1}}) {
        SCOPED_TRACE(int(c.Row));
        EXPECT_EQ(general.GetEdit(c.Row)->text(), c.Text);
        EXPECT_EQ(general.GetUpDown(c.Row)->minimum(), c.Min);
        EXPECT_EQ(general.GetUpDown(c.Row)->maximum(), c.Max);
        EXPECT_EQ(general.GetUpDown(c.Row)->singleStep(), c.Step);
    }
    EXPECT_FALSE(general.GetEdit(TRow::rAsyncFileBuffer)->isEnabled());
    EXPECT_EQ(
        Texts(general.GetOptionList()),
        QStringList({"Pitch and tempo adjustment using BASS_FX.DLL",
                     "Force high precision cueing for VBR files (BASS_STREAM_PRESCAN)",
                     "Cache remote files (faster opening, needs RAM)", "Use asynchronous file reading"}));
    EXPECT_TRUE(Ticked(general.GetOptionList()).isEmpty());
    // Without add-ons the list ends after the sound libraries and one empty line.
    const QStringList info = Texts(general.GetInfoList());
    // Four lines for the sound libraries and the empty one make five. The count is asserted first,
    // because the checks that follow index into the list.
    ASSERT_EQ(info.size(), 5) << info.join('\n').toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(QRegularExpression(R"(^\S+ Version \d+\.\d+\.\d+\.\d+$)").match(info[i]).hasMatch())
            << info[i].toStdString();
    EXPECT_EQ(info[4], "");

    TBassNativeConfigPageForm& native = Native();
    EXPECT_EQ(native.GetPath(), "Audio Settings\\DirectSound");
    EXPECT_EQ(native.GetTabs()->tabText(0), "Playback Devices");
    EXPECT_EQ(native.GetTabs()->tabText(1), "Record Devices");
    ASSERT_EQ(native.GetPlaybackDeviceList()->count(), 3);
    EXPECT_EQ(native.GetPlaybackDeviceList()->currentText(), "Card 1");
    EXPECT_EQ(native.GetSampleRateEdit()->text(), "44100");
    EXPECT_EQ(native.GetBufferSizeUpDown()->value(), 500);
    EXPECT_EQ(native.GetBufferSizeUpDown()->singleStep(), 10);
    EXPECT_EQ(native.GetMixerBufferSizeUpDown()->value(), 100);
    EXPECT_EQ(native.GetModeList()->currentText(), "Direct access (hardware mixing)");
    EXPECT_EQ(native.GetModeList()->itemText(1), "Software mixing");
    // Floating point data is the one playback option ticked by default, out of five in the list.
    EXPECT_EQ(Ticked(native.GetPlaybackOptionList()),
              QStringList({"Use floating point data (BASS_SAMPLE_FLOAT)"}));
    EXPECT_EQ(native.GetPlaybackOptionList()->count(), 5);
    EXPECT_EQ(native.PlaybackInfoLines(), QStringList({"Speakers: 2", "Latency: 23 ms"}));
    EXPECT_EQ(native.GetRecordDeviceList()->currentText(), "Input 0");
    EXPECT_EQ(native.GetRecordSampleRateEdit()->text(), "44100");
    EXPECT_EQ(Ticked(native.GetRecordOptionList()),
              QStringList({"Use floating point data (BASS_SAMPLE_FLOAT)"}));

    // Nothing was changed on the pages, so what gets stored from here on are the defaults. The
    // order matters: Save passes the values on, and SavePermanently then writes them.
    general.Save();
    native.Save();
    general.SavePermanently();
    native.SavePermanently();
    for (const auto& [key, value] :
         {std::pair{"UpdatePeriod", "10"}, std::pair{"NetworkBuffer", "0"},
          std::pair{"NetworkPreBuffer", "0"}, std::pair{"NetworkConnectionTimeout", "5000"},
          std::pair{"NetworkReadTimeout", "5000"}, std::pair{"DefaultRecordingPrebufferLength", "0"},
          // The module warns of these at every start: only an operator's own are kept.
          std::pair{"AsyncFileBuffer", "absent"}, std::pair{"UpdateThreads", "absent"}})
        EXPECT_EQ(Stored("General", key), value) << key;
    for (const char* option : {"Pitching", "StreamPrescan", "CacheRemoteFiles", "AsyncFileReading"})
        EXPECT_EQ(Stored("Options", option), "off") << option;
    // Only the first card was shown on the page, yet each of the three gets a complete section of
    // its own.
    for (int n = 1; n <= 3; ++n) {
        const QString section = QStringLiteral("Device %1").arg(n);
        EXPECT_EQ(Stored(section, "Mode"), "HardwareMixing");
        EXPECT_EQ(Stored(section, "Samplerate"), "44100");
        EXPECT_EQ(Stored(section, "BufferSize"), "500");
        EXPECT_EQ(Stored(section, "MixerBufferSize"), "100");
        EXPECT_EQ(Stored(section, "SampleFloat"), "on");
        EXPECT_EQ(Stored(section, "KeepOpen"), "off");
    }
    EXPECT_EQ(Stored("Record Device 0", "Samplerate"), "44100");
    EXPECT_EQ(Stored("Record Device 0", "Channels"), "2");
    EXPECT_EQ(Stored("Record Device 0", "SampleFloat"), "on");
}

// What is typed on the general page, what the module has after its next start, and what is
// stored for it.
TEST_F(BassAudioConfigPagesTest, WhatTheGeneralPageStoresTheModuleReadsAtItsNextStart) {
    struct TCase {
        TRow Row;
        const char* Typed;
        const char* Key;
        const char* StoredValue;
        // A plain function pointer is enough here, as the lambdas that read the values capture
        // nothing.
        int (*Read)(TBassAudioModule&);
    };
    const auto updatePeriod = [](TBassAudioModule& m) { return m.GetUpdatePeriod(); };
    const auto buffer = [](TBassAudioModule& m) { return m.GetNetworkOptions().BufferMs; };
    const auto preBuffer = [](TBassAudioModule& m) { return m.GetNetworkOptions().PreBufferPercent; };
    const auto connect = [](TBassAudioModule& m) { return m.GetNetworkOptions().ConnectTimeoutMs; };
    const auto read = [](TBassAudioModule& m) { return m.GetNetworkOptions().ReadTimeoutMs; };
    const auto recording = [](TBassAudioModule& m) { return m.GetDefaultRecordingPrebufferLength(); };
    for (const TCase& c : {
             // Typed 3 is raised to the least value 5, and a word leaves the default 10. The
             // prebuffer is a percentage, so 200 is stored as 100 although the up-down goes much
             // higher. Timeouts are typed in seconds and stored in milliseconds: 7 becomes 7000.
             // The recording prebuffer ends at 10000.
             TCase{TRow::rUpdatePeriod, "20", "UpdatePeriod", "20", updatePeriod},
             TCase{TRow::rUpdatePeriod, "3", "UpdatePeriod", "5", updatePeriod}, // the up-down's least
             TCase{TRow::rUpdatePeriod, "fast", "UpdatePeriod", "10", updatePeriod},
             TCase{TRow::rNetworkBuffer, "5000", "NetworkBuffer", "5000", buffer},
             TCase{TRow::rNetworkPreBuffer, "75", "NetworkPreBuffer", "75", preBuffer},
             TCase{TRow::rNetworkPreBuffer, "200", "NetworkPreBuffer", "100", preBuffer}, // a share
             TCase{TRow::rConnectionTimeout, "7", "NetworkConnectionTimeout", "7000", connect},
             TCase{TRow::rReadTimeout, "45", "NetworkReadTimeout", "45000", read},
             TCase{TRow::rReadTimeout, "0", "NetworkReadTimeout", "0", read},
             TCase{TRow::rRecordingPrebuffer, "250", "DefaultRecordingPrebufferLength", "250", recording},
             TCase{TRow::rRecordingPrebuffer, "20000", "DefaultRecordingPrebufferLength", "10000", recording},
         }) {
        SCOPED_TRACE(std::string(c.Key) + " " + c.Typed);
        // Each case begins with an empty configuration, so a value stored by the case before
        // cannot pass for the result of this one.
        fConfig = std::make_shared<TTestConfiguration>();
        // No devices are needed, as only the general page is opened.
        StartModule(0, 0);
        TBassAudioConfigPageForm& page = General();
        Type(page.GetEdit(c.Row), c.Typed);
        page.Save();
        page.SavePermanently();
        EXPECT_EQ(Stored("General", c.Key), c.StoredValue);
        RestartModule(0, 0);
        EXPECT_EQ(c.Read(*fModule), QString(c.StoredValue).toInt());
        // The page of the restarted module shows it as it was typed, in its unit.
        const int shown = QString(c.StoredValue).toInt() /
                          (c.Row == TRow::rConnectionTimeout || c.Row == TRow::rReadTimeout ? 1000 : 1);
        // A stored 7000 has to show as 7 again. A value that was limited shows its limit, so 3
        // comes back as 5.
        EXPECT_EQ(General().GetEdit(c.Row)->text(), QString::number(shown));
        StopModule();
    }
}

TEST_F(BassAudioConfigPagesTest, TheOptionsAndAConfiguredFileBufferSurviveTheRoundTrip) {
    // The buffer is configured in bytes and shown in units of 1024: 131072 becomes 128 and must be
    // stored as 131072 again. As it was set beforehand the key is kept, while a default one is not
    // written.
    fConfig->Set("bass", "General", "AsyncFileBuffer", "131072");
    fConfig->Set("bass", "General", "NetworkReadTimeout", "45000");
    StartModule(0, 0);
    TBassAudioConfigPageForm& page = General();
    EXPECT_EQ(page.GetEdit(TRow::rAsyncFileBuffer)->text(), "128");
    EXPECT_EQ(page.GetEdit(TRow::rReadTimeout)->text(), "45");
    // Rows 1 and 3 are the prescan and the asynchronous reading, in the order of the option list.
    Tick(page.GetOptionList(), 1, true);
    Tick(page.GetOptionList(), 3, true);
    page.Save();
    // This is checked between the two saves: the running module has the options already, before
    // anything is written to the configuration.
    EXPECT_EQ(fModule->GetOptions(),
              TBassOptions({TBassOption::boStreamPrescan, TBassOption::boAsyncFileReading}));
    page.SavePermanently();
    EXPECT_EQ(Stored("General", "AsyncFileBuffer"), "131072");
    EXPECT_EQ(Stored("General", "NetworkReadTimeout"), "45000");
    EXPECT_EQ(Stored("Options", "StreamPrescan"), "on");
    EXPECT_EQ(Stored("Options", "Pitching"), "off");
    RestartModule(0, 0);
    EXPECT_EQ(fModule->GetOptions(),
              TBassOptions({TBassOption::boStreamPrescan, TBassOption::boAsyncFileReading}));
    EXPECT_EQ(fModule->GetAsyncFileBuffer(), 131072);
    EXPECT_EQ(Ticked(General().GetOptionList()),
              QStringList({"Force high precision cueing for VBR files (BASS_STREAM_PRESCAN)",
                           "Use asynchronous file reading"}));
}

// With output 2 of three ignored the list holds outputs 1 and 3; the second entry's settings
// are those of device 3, stored in its section and read back by it.
TEST_F(BassAudioConfigPagesTest, TheNativePageStoresEachDeviceInTheSectionOfItsOwnNumber) {
    // The device has to be ignored before the module starts, since the start is when the list of
    // devices is made.
    fConfig->Set("devices", "IgnoreDevice", "BASS:2", "on");
    StartModule();
    TBassNativeConfigPageForm& page = Native();
    ASSERT_EQ(page.GetPlaybackDeviceList()->count(), 2);
    EXPECT_EQ(page.GetPlaybackDeviceList()->itemText(1), "Card 3");
    // The second entry of the list is device 3, so the position in the list and the number of the
    // section differ from here on. Storing by position would put the values under "Device 2".
    page.GetPlaybackDeviceList()->setCurrentIndex(1);
    Type(page.GetSampleRateEdit(), "48000");
    Type(page.GetSampleRateEdit(), "fast"); // not a number: the rate stays
    page.GetBufferSizeUpDown()->setValue(300);
    page.GetMixerBufferSizeUpDown()->setValue(50);
    page.GetModeList()->setCurrentIndex(1);
    // Row 0 forces multichannel output and row 3 is the floating point data, which is on by
    // default. One is switched on and one off, so both directions are stored.
    Tick(page.GetPlaybackOptionList(), 0, true);
    Tick(page.GetPlaybackOptionList(), 3, false);
    // Going to another entry and back shows the kept values.
    page.GetPlaybackDeviceList()->setCurrentIndex(0);
    // The first entry still shows its own default, so the typed rate was kept for the second entry
    // alone.
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "44100");
    page.GetPlaybackDeviceList()->setCurrentIndex(1);
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "48000");
    EXPECT_EQ(page.GetModeList()->currentIndex(), 1);
    Type(page.GetRecordSampleRateEdit(), "96000");
    Tick(page.GetRecordOptionList(), 0, false);
    // Nothing reaches the devices before Save.
    EXPECT_EQ(fModule->GetPlaybackDevice(2)->GetSampleRate(), 44100);
    page.Save();
    page.SavePermanently();
    EXPECT_EQ(Stored("Device 3", "Samplerate"), "48000");
    EXPECT_EQ(Stored("Device 3", "Mode"), "SoftwareMixing");
    EXPECT_EQ(Stored("Device 3", "ForceMultichannel"), "on");
    // The ignored device gets no section at all, and device 1 below is stored with its unchanged
    // rate.
    EXPECT_EQ(Stored("Device 2", "Samplerate"), "absent");
    EXPECT_EQ(Stored("Device 1", "Samplerate"), "44100");
    EXPECT_EQ(Stored("Record Device 0", "Samplerate"), "96000");
    EXPECT_EQ(Stored("Record Device 0", "SampleFloat"), "off");

    RestartModule();
    const IBassNativePhysicalPlaybackDevicePtr third = fModule->GetPlaybackDevice(2);
    // The module counts the devices that are left, so position 2 is device 3 here. The stored
    // number and not the position decides which section it reads.
    EXPECT_EQ(third->GetDeviceIndex(), 3);
    EXPECT_EQ(third->GetSampleRate(), 48000);
    EXPECT_EQ(third->GetBufferSize(), 300);
    EXPECT_EQ(third->GetMixerBufferSize(), 50);
    EXPECT_EQ(third->GetMode(), TBassNativePlaybackDeviceMode::bndmSoftwareMixing);
    EXPECT_EQ(third->GetOptions(),
              TBassNativePlaybackDeviceOptions({TBassNativePlaybackDeviceOption::bnpdoForceMultichannel}));
    EXPECT_EQ(fModule->GetPlaybackDevice(1)->GetMode(), TBassNativePlaybackDeviceMode::bndmHardwareMixing);
    EXPECT_EQ(fModule->GetRecordDevice(0)->GetSampleRate(), 96000);
    // Floating point data was the only option ticked on the input, so nothing is left after it was
    // switched off.
    EXPECT_TRUE(fModule->GetRecordDevice(0)->GetOptions().IsEmpty());
}

// An output shows a meter only in software mixing and only while its mixer runs; an input
// only while it records.
TEST_F(BassAudioConfigPagesTest, AMeterShowsOnlyWhileTheSelectedDeviceHasOne) {
    // Card 2 is put into software mixing before the start, while card 1 stays at the default of
    // direct access. The test needs one of each.
    fConfig->Set("bass", "Device 2", "Mode", "SoftwareMixing");
    StartModule(2, 1);
    const auto software = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(fModule->GetPlaybackDevice(2));
    const auto input = std::dynamic_pointer_cast<IRecordDeviceAccess>(fModule->GetRecordDevice(0));
    TBassNativeConfigPageForm& page = Native();
    page.show();
    // isHidden asks for the state of the widget itself, not of its parents, so the answer does not
    // depend on which tab is in front.
    EXPECT_TRUE(page.GetPlaybackPeakmeter()->isHidden());
    {
        // Direct access plays on the open card without its mixer.
        const IDeviceLockerPtr open = fModule->GetPlaybackDevice(1)->CreateLocker(0);
        // The page is told to look again by hand after a device changes, so the test need not wait
        // for it to notice.
        page.UpdatePeakmeters();
        EXPECT_TRUE(page.GetPlaybackPeakmeter()->isHidden());
    }

    page.GetPlaybackDeviceList()->setCurrentIndex(1);
    EXPECT_TRUE(page.GetPlaybackPeakmeter()->isHidden());
    // Acquiring the device is what brings its mixer up. Selecting the card in the list alone left
    // the meter hidden.
    software->AcquirePlaybackDevice(0);
    page.UpdatePeakmeters();
    EXPECT_FALSE(page.GetPlaybackPeakmeter()->isHidden());
    EXPECT_EQ(page.GetPlaybackPeakmeter()->GetLevelInfo(), software->GetPlaybackLevelInfo(0));
    software->ReleasePlaybackDevice(0);
    page.UpdatePeakmeters();
    EXPECT_TRUE(page.GetPlaybackPeakmeter()->isHidden());
    // The meter must also let go of the level source, or it would keep that of a device that was
    // released.
    EXPECT_EQ(page.GetPlaybackPeakmeter()->GetLevelInfo(), nullptr);

    page.GetTabs()->setCurrentIndex(1);
    EXPECT_TRUE(page.GetRecordPeakmeter()->isHidden());
    input->AcquireRecordDevice(0);
    page.UpdatePeakmeters();
    EXPECT_FALSE(page.GetRecordPeakmeter()->isHidden());
    input->ReleaseRecordDevice(0);
    page.UpdatePeakmeters();
    EXPECT_TRUE(page.GetRecordPeakmeter()->isHidden());
}

// The program's module list offers both pages to the configuration utility and to the
// running program's settings window, General first; what the general page stores, the audio
// module of the next start of the program reads.
TEST_F(BassAudioConfigPagesTest, TheProgramsModulesOfferThePagesAndItsNextStartReadsWhatTheyStored) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    // Both starts use the same root folder, so the files in it are all that carries settings from
    // the first run to the second.
    const auto start = [&] {
        auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(),
                                                             ProgramModules());
        instance->Initialize();
        return instance;
    };
    auto instance = start();
    // The configuration utility and the running program look up different interfaces, so both
    // lists are checked for the same pages.
    for (const auto& entries : {instance->GetFactory().GetClasses<IConfigPageAdapter>(),
                                instance->GetFactory().GetClasses<IRuntimeConfigPage>()}) {
        QStringList paths;
        for (const IFactoryClassPtr& entry : entries)
            paths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
        const qsizetype general = paths.indexOf("Audio Settings\\General");
        // A missing page gives -1, and this stops the test before the position is used. The next
        // checks want the device page directly after it and no second general page.
        ASSERT_GE(general, 0) << paths.join(", ").toStdString();
        EXPECT_EQ(paths.value(general + 1), "Audio Settings\\DirectSound") << paths.join(", ").toStdString();
        EXPECT_EQ(paths.indexOf("Audio Settings\\General", general + 1), -1);
    }
    IConfigPageAdapterPtr adapter;
    for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
        if (std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath() == "Audio Settings\\General")
            adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
    ASSERT_NE(adapter, nullptr);
    {
        // The form is owned by this block and is gone before the instance is finalized. It is
        // created through the adapter, the way the program does it, and comes back as the base
        // type.
        std::unique_ptr<TBaseConfigPageForm> form(adapter->CreateForm(nullptr, instance, true));
        auto* page = dynamic_cast<TBassAudioConfigPageForm*>(form.get());
        ASSERT_NE(page, nullptr);
        Type(page->GetEdit(TRow::rReadTimeout), "45");
        Type(page->GetEdit(TRow::rRecordingPrebuffer), "300");
        // Row 2 is the caching of remote files, the only option expected after the restart.
        Tick(page->GetOptionList(), 2, true);
        page->Save();
        page->SavePermanently();
    }
    instance->Finalize();
    // The first instance is finalized and released before the second is made on the same folder.
    instance.reset();

    instance = start();
    const auto module = FindModule<IBassAudioModule>(instance, true);
    // The 45 seconds typed in the first run arrive as milliseconds, now read from the stored
    // configuration by a module that never saw the page.
    EXPECT_EQ(module->GetNetworkOptions().ReadTimeoutMs, 45000);
    EXPECT_EQ(module->GetDefaultRecordingPrebufferLength(), 300);
    EXPECT_EQ(module->GetOptions(), TBassOptions({TBassOption::boCacheRemoteFiles}));
    instance->Finalize();
}

} // namespace
