/*
 * Checks the JACK settings page against a JACK server started for the test, from the text of a
 * channel group to the devices of the program's next start. The page edits a copy of the device's
 * settings: Save or a change of an option hands the copy to the device, and SavePermanently writes
 * what the device holds to the configuration. The environment must name the server before the
 * module is initialized, since the device is expected right after that. The fixture serves the
 * tests of the page on a running server; the last two tests build their own instances.
 */
#include "modules/BassASIO/BassASIOConfigPageForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassASIO/BassASIOModule.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "Platform/Sound/JackTestServer.h"
#include "RequiredOnCI.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TDirection = TBassASIOConfigPageForm::TDirection;
constexpr TDirection cOut = TDirection::dOutputs;
constexpr TDirection cIn = TDirection::dInputs;

// Rows count from 0 and channels from 1, so row k of a pair list is channels 2k + 1 and 2k + 2:
// row 2 is the pair 5,6.
QList<int> Ticked(QListWidget* iList) {
    QList<int> rows;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

// Edits the field the way a user does. Unlike setText, del and insert also send QLineEdit's
// textEdited signal. The field is empty for a moment in between, so the page may see an empty text
// before the new one.
void Type(QLineEdit* iEdit, const QString& iText) {
    iEdit->selectAll();
    iEdit->del();
    iEdit->insert(iText);
}

// The module on a JACK server of 8 playback and 4 capture ports, made the default one.
class BassASIOConfigPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This leaves SetUp early with no module made. TearDown still runs after that, which is
        // why it checks fModule.
        if (!fServer.Failure().isEmpty())
            SKIP_OR_FAIL_ON_CI(fServer.Failure().toStdString());
        fInstance = MakeTestInstance(fConfig);
        {
            // The inner block limits the lock to the change of the client list; it is released
            // before the modules are created.
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->AddStrong(std::make_shared<TFakeBassManager>());
        }
        // The device opens the default server whenever it asks it something.
        fEnv = std::make_unique<TScopedEnv>("JACK_DEFAULT_SERVER", fServer.Name());
        // The audio module is in the list before the JACK module is created. Only the latter is
        // initialized here, and TearDown finalizes it.
        fInstance->GetModules()->Add(CreateObject<TBassAudioModule>(fInstance, nullptr));
        fModule = CreateObject<TBassASIOModule>(fInstance);
        fInstance->GetModules()->Add(fModule);
        fModule->Initialize();
        // One default server means one device. Stopping here keeps fDevice from being taken from
        // an empty list.
        ASSERT_EQ(fModule->GetDeviceCount(), 1);
        fDevice = fModule->GetDevice(0);
    }
    void TearDown() override {
        // The page goes first, while the module it was opened on is still running.
        fPage.reset();
        if (fModule)
            fModule->Finalize();
    }
    TBassASIOConfigPageForm& Page() {
        // Each call replaces the page, so a reference from an earlier call is dead afterwards. The
        // new form is built before the old one is deleted, because reset gets it as its argument.
        fPage.reset(CreateInstanceForm<TBassASIOConfigPageForm>(nullptr, fInstance, true));
        return *fPage;
    }
    // Reads the section of the default device; "absent" tells a key that was never stored from one
    // stored empty.
    QString Stored(const QString& iKey) {
        return fConfig->ReadString("bass", "ASIO Device default", iKey, "absent");
    }

    // As the first member it is built before, and destroyed after, everything that talks to it.
    // Its 8 playback ports make four output pairs and its 4 capture ports two input pairs.
    TJackTestServer fServer{8, 4};
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassASIOModule> fModule;
    IBassASIOPhysicalDevicePtr fDevice;
    std::unique_ptr<TBassASIOConfigPageForm> fPage;
    std::unique_ptr<TScopedEnv> fEnv;
};

} // namespace

// A group text of stereo pairs shows as ticked pairs; anything else as the text to edit.
TEST_F(BassASIOConfigPageTest, GroupTextsShowAsTickedPairsOrAsManualGroups) {
    struct TCase {
        const char* Text;
        bool Stereo;
        QList<int> Pairs;
    };
    // A pair starts at an odd channel: "1,2;5,6" is rows 0 and 2, while "4,5" crosses two pairs
    // and "1,2,3,4" is one group of four, so both are manual. "-" means no pair and the empty text
    // every pair; both count as stereo. Blanks and the order of the groups do not matter.
    for (const TCase& c : {TCase{"1,2;5,6", true, {0, 2}}, TCase{"1,2;4,5", false, {}},
                           TCase{"1,2,3,4", false, {}}, TCase{"-", true, {}}, TCase{"", true, {0, 1, 2, 3}},
                           TCase{"7 , 8; 3,4", true, {1, 3}}, TCase{"1;x", false, {}},
                           // Past the last pair of the server.
                           TCase{"9,10", false, {}}}) {
        SCOPED_TRACE(c.Text);
        fDevice->SetOutputChannelGroups(QString::fromUtf8(c.Text));
        TBassASIOConfigPageForm& page = Page();
        QListWidget* pairs = page.GetPairList(cOut);
        ASSERT_EQ(pairs->count(), 4);
        EXPECT_EQ(pairs->item(2)->text(), "system:playback_5 + system:playback_6");
        EXPECT_EQ(page.GetStereoButton(cOut)->isChecked(), c.Stereo);
        EXPECT_EQ(page.GetManualButton(cOut)->isChecked(), !c.Stereo);
        EXPECT_EQ(Ticked(pairs), c.Pairs);
        // The edit shows the device's text in both modes, blanks included; only whether it can be
        // edited depends on the mode.
        EXPECT_EQ(page.GetGroupsEdit(cOut)->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(page.GetGroupsEdit(cOut)->isEnabled(), !c.Stereo);
        EXPECT_EQ(pairs->isEnabled(), c.Stereo);
        // The inputs have their own default.
        EXPECT_EQ(Ticked(page.GetPairList(cIn)), (QList<int>{0, 1}));
    }
}

// The pairs and the typed groups change the page's copy only; Save gives it to the device,
// SavePermanently stores what the device holds. An option applies the page at once.
TEST_F(BassASIOConfigPageTest, EditsReachTheDeviceOnSaveAndTheConfigurationOnStore) {
    TBassASIOConfigPageForm& page = Page();
    EXPECT_EQ(page.GetPath(), "Audio Settings\\JACK");
    EXPECT_TRUE(page.GetVersionLabel()->text().startsWith("JACK Version "))
        << page.GetVersionLabel()->text().toStdString();
    ASSERT_EQ(page.GetDeviceList()->count(), 1);
    EXPECT_EQ(page.GetDeviceList()->currentText(), "JACK default");
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "44100");
    EXPECT_EQ(page.GetBufferSizeEdit()->text(), "0");
    EXPECT_EQ(page.GetBufferSizeUpDown()->singleStep(), 32);
    EXPECT_EQ(Ticked(page.GetOptionList()), (QList<int>{1}));
    EXPECT_EQ(page.GetOptionList()->item(1)->text(), "Use floating point data (BASS_SAMPLE_FLOAT)");
    // These lines describe the running server, not the settings: it works at 48000 Hz while the
    // page's own rate is still 44100.
    EXPECT_EQ(page.DeviceInfoLines(), (QStringList{"Device name: JACK default", "Outputs: 8", "Inputs: 4",
                                                   "Sample rate: 48000 Hz", "Buffer length: 256 samples"}));

    QListWidget* pairs = page.GetPairList(cOut);
    // Reads the page's copy anew on each call, so it follows the edits without a Save.
    const auto outputText = [&] { return page.GetConfigs()[0].OutputChannelGroups; };
    pairs->item(1)->setCheckState(Qt::Unchecked);
    // The text was empty, meaning every pair. Taking one away forces the remaining three to be
    // written out.
    EXPECT_EQ(outputText(), "1,2;5,6;7,8");
    // Row 1 is already off, so this unticks the last pairs. The result has to be "-", as an empty
    // text would switch all of them on again.
    for (int k : {0, 2, 3})
        pairs->item(k)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(outputText(), "-");
    for (int k = 0; k < 4; ++k)
        pairs->item(k)->setCheckState(Qt::Checked);
    EXPECT_EQ(outputText(), "") << "every pair is the default";
    page.GetManualButton(cOut)->click();
    EXPECT_EQ(outputText(), "") << "choosing manual alone changes nothing";
    EXPECT_TRUE(page.GetGroupsEdit(cOut)->isEnabled());
    Type(page.GetGroupsEdit(cOut), "1,2,3;8");
    EXPECT_EQ(outputText(), "1,2,3;8");
    // Manual is chosen at this point, so a tick changed from code must not overwrite the typed
    // groups.
    pairs->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(outputText(), "1,2,3;8") << "the pairs count only while chosen";
    page.GetStereoButton(cIn)->click();
    page.GetPairList(cIn)->item(1)->setCheckState(Qt::Unchecked);

    Type(page.GetSampleRateEdit(), "48000");
    Type(page.GetSampleRateEdit(), "fast"); // not a number: the rate stays
    // 40000 is above the limit of the spin box and becomes 32767. The "x" typed next leaves that
    // value alone, so one step of 32 down gives 32735.
    Type(page.GetBufferSizeEdit(), "40000");
    EXPECT_EQ(page.GetBufferSizeUpDown()->value(), 32767);
    Type(page.GetBufferSizeEdit(), "x");
    page.GetBufferSizeUpDown()->stepDown();
    EXPECT_EQ(page.GetBufferSizeEdit()->text(), "32735");
    EXPECT_EQ(fDevice->GetSampleRate(), 44100) << "nothing reaches the device before Save";
    EXPECT_EQ(fDevice->GetOutputChannelGroups(), "");

    // Row 1, floating point, was ticked from the start, so the device ends up with both options.
    // This one tick also carries over the rate, the buffer size and the groups edited above, with
    // no call of Save.
    page.GetOptionList()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(fDevice->GetOptions(), (TBassASIODeviceOptions{TBassASIODeviceOption::badoSampleFloat,
                                                             TBassASIODeviceOption::badoSeparateThread}));
    EXPECT_EQ(fDevice->GetSampleRate(), 48000) << "the option applied the whole page";
    EXPECT_EQ(fDevice->GetBufferSize(), 32735);
    EXPECT_EQ(fDevice->GetOutputChannelGroups(), "1,2,3;8");
    EXPECT_EQ(fDevice->GetInputChannelGroups(), "1,2");
    // The device has the new rate by now, but the configuration must stay untouched until
    // SavePermanently.
    EXPECT_EQ(Stored("Samplerate"), "absent");

    page.SavePermanently();
    // The options are stored as one key each, with "on" or "off", including the one that was never
    // ticked.
    for (const auto& [key, value] :
         {std::pair{"Samplerate", "48000"}, std::pair{"BufferSize", "32735"},
          std::pair{"IgnoreDevice", "off"}, std::pair{"SampleFloat", "on"}, std::pair{"SeparateThread", "on"},
          std::pair{"OutputChannelGroups", "1,2,3;8"}, std::pair{"InputChannelGroups", "1,2"}})
        EXPECT_EQ(Stored(key), value) << key;
}

// Each meter shows while the server's client of its direction is open.
TEST_F(BassASIOConfigPageTest, TheMetersShowWhileTheServersClientsAreOpen) {
    TBassASIOConfigPageForm& page = Page();
    page.show();
    EXPECT_TRUE(page.GetPeakmeter(cOut)->isHidden());
    // The ID is made of the device class, the server and the channels; this is the second output
    // pair.
    const auto output = std::dynamic_pointer_cast<IPlaybackDevice>(
        fInstance->GetPlaybackDevices()->FindByID("ASIO:default:3/4"));
    ASSERT_NE(output, nullptr);
    {
        // Holding the locker keeps the output open. It is released at the end of the block, and
        // the next update has to hide the meter again.
        IInterfacePtr hold = output->GetLocker();
        // The test calls the update itself, so it does not depend on when the page would do so.
        page.UpdatePeakmeters();
        EXPECT_FALSE(page.GetPeakmeter(cOut)->isHidden());
        EXPECT_NE(page.GetPeakmeter(cOut)->GetLevelInfo(), nullptr);
        // Only the pair 3/4 was opened, yet the meter has all 8 channels.
        EXPECT_EQ(page.GetPeakmeter(cOut)->GetChannelCount(), 8) << "the mixer of every enabled output";
    }
    page.UpdatePeakmeters();
    EXPECT_TRUE(page.GetPeakmeter(cOut)->isHidden());
    // Hiding is not enough: the meter must also let go of the level source of a client that is
    // closed.
    EXPECT_EQ(page.GetPeakmeter(cOut)->GetLevelInfo(), nullptr);
}

// With no server the list is empty and every control is disabled.
TEST(BassASIOConfigPageWithoutServerTest, ThePageIsEmptyAndDisabled) {
    auto config = std::make_shared<TTestConfiguration>();
    auto instance = MakeTestInstance(config);
    // Names a server that does not run, and is set before the module looks for one.
    const TScopedEnv server("JACK_DEFAULT_SERVER", "ondalis_no_such_server");
    instance->GetModules()->Add(CreateObject<TBassAudioModule>(instance, nullptr));
    auto module = CreateObject<TBassASIOModule>(instance);
    instance->GetModules()->Add(module);
    module->Initialize();
    ASSERT_EQ(module->GetDeviceCount(), 0);
    std::unique_ptr<TBassASIOConfigPageForm> page(
        CreateInstanceForm<TBassASIOConfigPageForm>(nullptr, instance, true));
    EXPECT_EQ(page->GetDeviceList()->count(), 0);
    for (QWidget* control : std::initializer_list<QWidget*>{
             page->GetInfoButton(), page->GetSampleRateEdit(), page->GetBufferSizeEdit(),
             page->GetOptionList(), page->GetStereoButton(cOut), page->GetManualButton(cOut),
             page->GetPairList(cOut), page->GetGroupsEdit(cOut), page->GetStereoButton(cIn),
             page->GetGroupsEdit(cIn)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A disabled list still takes a tick from code, so the page's handling of an option runs here
    // with no device behind it. Neither that nor the two saves may create a section in the
    // configuration.
    page->GetOptionList()->item(0)->setCheckState(Qt::Checked);
    page->Save();
    page->SavePermanently();
    EXPECT_FALSE(config->SectionExists("bass", "ASIO Device default"));
}

// The program's module list offers the page to the configuration utility and the settings
// window; what it stores, the JACK device of the program's next start reads: the stereo
// pairs ticked become its outputs, the typed input group its input.
TEST(BassASIOConfigPageInTheProgramTest, WhatThePageStoresTheNextStartsJackDeviceReads) {
    TJackTestServer server(8, 4);
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    // Set before the first start and kept for both, so each of them finds the same server.
    const TScopedEnv jack("JACK_DEFAULT_SERVER", server.Name());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    // Both starts use the same root directory; that is how the second one gets to read what the
    // first one stored.
    const auto start = [&] {
        auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(),
                                                             ProgramModules());
        instance->Initialize();
        return instance;
    };
    // Takes the caller's pointer by reference, because the reset must drop the caller's own hold
    // on the instance. The end object has to be fetched before that.
    const auto end = [](std::shared_ptr<TOndalisInstance>& ioInstance) {
        ioInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> ended = ioInstance->GetEnd();
        ioInstance.reset();
        EXPECT_TRUE(ended->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    };
    // Generic, since the two keys give lists of different types. The result is null if no entry
    // has the path.
    const auto adapter = [](const auto& iEntries) {
        IConfigPageAdapterPtr found;
        for (const IFactoryClassPtr& entry : iEntries)
            if (const auto page = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
                page && page->GetPath() == "Audio Settings\\JACK")
                found = page;
        return found;
    };

    auto instance = start();
    ASSERT_NE(adapter(instance->GetFactory().GetClasses<IConfigPageAdapter>()), nullptr);
    const IConfigPageAdapterPtr runtime = adapter(instance->GetFactory().GetClasses<IRuntimeConfigPage>());
    ASSERT_NE(runtime, nullptr);
    {
        // The form lives in this block so that it is deleted before the instance is ended.
        std::unique_ptr<TBaseConfigPageForm> form(runtime->CreateForm(nullptr, instance, true));
        auto* page = dynamic_cast<TBassASIOConfigPageForm*>(form.get());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetDeviceList()->count(), 1);
        // All four pairs are ticked at first. Without rows 1 and 3, the channels 1,2 and 5,6 are
        // left.
        page->GetPairList(cOut)->item(1)->setCheckState(Qt::Unchecked);
        page->GetPairList(cOut)->item(3)->setCheckState(Qt::Unchecked);
        page->GetManualButton(cIn)->click();
        // A group may be a single channel, which no stereo pair can express.
        Type(page->GetGroupsEdit(cIn), "3");
        Type(page->GetSampleRateEdit(), "48000");
        Type(page->GetBufferSizeEdit(), "512");
        page->Save();
        page->SavePermanently();
    }
    end(instance);

    instance = start();
    {
        // The module and the device are held only inside this block; a reference kept longer could
        // make the wait for the instance's end fail.
        const auto module = FindModule<IBassASIOModule>(instance, true);
        ASSERT_EQ(module->GetDeviceCount(), 1);
        const IBassASIOPhysicalDevicePtr device = module->GetDevice(0);
        EXPECT_EQ(device->GetOutputChannelGroups(), "1,2;5,6");
        EXPECT_EQ(device->GetInputChannelGroups(), "3");
        EXPECT_EQ(device->GetSampleRate(), 48000);
        EXPECT_EQ(device->GetBufferSize(), 512);
        // The instance may list devices of other classes too, so only those of class "ASIO" are
        // collected.
        QStringList outputs;
        for (int i = 0; i < instance->GetPlaybackDevices()->GetCount(); ++i)
            if (instance->GetPlaybackDevices()->GetItem(i)->GetDeviceClass() == "ASIO")
                outputs << instance->GetPlaybackDevices()->GetItem(i)->GetID();
        // Each group became one device, with its channels joined by a slash in the ID. The group
        // of one channel gives an ID that ends in "3".
        EXPECT_EQ(outputs, (QStringList{"ASIO:default:1/2", "ASIO:default:5/6"}));
        QStringList inputs;
        for (int i = 0; i < instance->GetRecordDevices()->GetCount(); ++i)
            if (instance->GetRecordDevices()->GetItem(i)->GetDeviceClass() == "ASIO")
                inputs << instance->GetRecordDevices()->GetItem(i)->GetID();
        EXPECT_EQ(inputs, QStringList{"ASIO:default:3"});
        {
            // The next start's page shows them as they were left.
            std::unique_ptr<TBaseConfigPageForm> form(
                adapter(instance->GetFactory().GetClasses<IRuntimeConfigPage>())
                    ->CreateForm(nullptr, instance, true));
            auto* page = dynamic_cast<TBassASIOConfigPageForm*>(form.get());
            ASSERT_NE(page, nullptr);
            // "1,2;5,6" comes back as rows 0 and 2, and the lone input channel as manual text.
            EXPECT_EQ(Ticked(page->GetPairList(cOut)), (QList<int>{0, 2}));
            EXPECT_TRUE(page->GetManualButton(cIn)->isChecked());
            EXPECT_EQ(page->GetGroupsEdit(cIn)->text(), "3");
        }
    }
    end(instance);
}
