/*
 * Drives the PulseAudio settings page through its own widgets and checks the outcome at three
 * depths: the fields shown, the device records held by the module, and the stored configuration.
 * Edits travel from the widgets to the records with Save(), and from there to the "bass"
 * configuration with SavePermanently(), so the tests call the two in that order. The fixture tests
 * run one module against a private sound server, found through PULSE_SERVER, which has to be set
 * before the module is initialized. The last test starts the whole program three times on one
 * folder, so that what a page stored is judged by the devices the next start offers.
 */
#include "modules/BassWASAPI/BassWAPIConfigPageForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "modules/BassWASAPI/BassWASAPIModule.h"
#include "Platform/Sound/PulseTestServer.h"
#include "RequiredOnCI.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TCategory = TBassWAPIConfigPageForm::TDeviceCategory;
// Sections are named by the server's device name, not by a list index. The tests use the same
// names to put settings in before the module starts and to look up what the page stored.
const QString cSinkSection = QStringLiteral("WASAPI Playback Device ") + TPulseTestServer::Sink();
const QString cMonitorSection =
    QStringLiteral("WASAPI Record Device %1.monitor").arg(TPulseTestServer::Sink());

// Replaces the text the way a user does. insert() runs the result past the field's validator, if
// it has one, which setText() would not.
void Type(QLineEdit* iEdit, const QString& iText) {
    iEdit->selectAll();
    iEdit->del();
    iEdit->insert(iText);
}

// Selects the entry of the device of that server name on the shown tab.
void Select(TBassWAPIConfigPageForm& iPage, TCategory iCategory, const QString& iDeviceID) {
    // The settings of a category stand in the order of the device list, so an index found here is
    // also the row to select. That holds only while the tab of iCategory is the shown one.
    const auto& list = iPage.GetSettings(iCategory);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Device->GetDeviceID() == iDeviceID)
            iPage.GetDeviceList()->setCurrentIndex(int(i));
    // Without a match no row is selected and the earlier one stays, which this check turns into a
    // failure. A fatal assertion leaves this helper alone; the calling test goes on.
    ASSERT_EQ(
        iPage.GetSettings(iCategory)[size_t(iPage.GetDeviceList()->currentIndex())].Device->GetDeviceID(),
        iDeviceID);
}

// The module on a private server (a stereo null sink of 44100 Hz and its monitor), made the
// session's server.
class BassWAPIConfigPageTest : public ::testing::Test {
protected:
    // Called by the tests and not from SetUp(), so that a test can first skip when there is no
    // server, and can fill fConfig before the module reads it.
    void StartModule() {
        fInstance = MakeTestInstance(fConfig);
        {
            // The client list is changed under its lock, and the inner block releases it before
            // the module is made. Nothing here keeps the fake manager, so the list has to hold it
            // strongly.
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->AddStrong(std::make_shared<TFakeBassManager>());
        }
        fModule = CreateObject<TBassWASAPIModule>(fInstance);
        fInstance->GetModules()->Add(fModule);
        fModule->Initialize();
    }
    // The page goes first, while the module whose devices it shows is still initialized. fModule
    // is null when the test skipped before StartModule().
    void TearDown() override {
        fPage.reset();
        if (fModule)
            fModule->Finalize();
    }
    // The reference holds until the next call or TearDown(), as fPage owns the form.
    TBassWAPIConfigPageForm& Page() {
        fPage.reset(CreateInstanceForm<TBassWAPIConfigPageForm>(nullptr, fInstance, true));
        return *fPage;
    }
    // Asks the module and not the page, so a test sees what Save() has passed on to the device
    // record. Null when the sink is not listed.
    IBassWASAPIPhysicalDevicePtr Sink() {
        for (int i = 0; i < fModule->GetPhysicalPlaybackDeviceCount(); ++i)
            if (fModule->GetPhysicalPlaybackDevice(i)->GetDeviceID() == TPulseTestServer::Sink())
                return fModule->GetPhysicalPlaybackDevice(i);
        return nullptr;
    }
    // The default "absent" tells a deleted key from one stored with an empty value.
    QString Stored(const QString& iSection, const QString& iKey) {
        return fConfig->ReadString("bass", iSection, iKey, "absent");
    }

    // The order of the members matters: the server must run before its address goes into the
    // environment, and as destruction runs backwards, page, module and instance are gone before
    // the variable is restored and the server ends.
    TPulseTestServer fServer;
    TScopedEnv fEnv{"PULSE_SERVER", fServer.Address()};
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassWASAPIModule> fModule;
    std::unique_ptr<TBassWAPIConfigPageForm> fPage;
};

} // namespace

// A device switched to shared mode shows the server's format in the disabled fields and is
// stored without a sample rate and channel count; its record keeps the typed ones, which show
// again in exclusive mode.
TEST_F(BassWAPIConfigPageTest, SharedModeShowsTheServersFormatAndItsStoreDeletesSampleRateAndChannels) {
    if (!fServer.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(fServer.Failure().toStdString());
    // Both values differ from the server's own 44100 Hz and 2 channels, so the fields show plainly
    // which of the two formats they hold.
    fConfig->Set("bass", cSinkSection, "Mode", "Exclusive");
    fConfig->Set("bass", cSinkSection, "SampleRate", "22050");
    fConfig->Set("bass", cSinkSection, "Channels", "6");
    StartModule();
    TBassWAPIConfigPageForm& page = Page();
    EXPECT_EQ(page.GetPath(), "Audio Settings\\PulseAudio");
    EXPECT_EQ(page.GetTabs()->tabText(0), "Playback Devices");
    EXPECT_EQ(page.GetTabs()->tabText(1), "Record Devices");
    Select(page, TCategory::dcPlayback, TPulseTestServer::Sink());
    EXPECT_TRUE(page.GetExclusiveButton()->isChecked());
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "22050");
    EXPECT_EQ(page.GetChannelsEdit()->text(), "6");
    EXPECT_TRUE(page.GetSampleRateEdit()->isEnabled());
    EXPECT_TRUE(page.GetChannelsUpDown()->isEnabled());
    // The section has no buffer size or update period, so these are a playback device's defaults.
    // A record device's buffer size starts at 1000 instead.
    EXPECT_EQ(page.GetBufferSizeEdit()->text(), "50");
    EXPECT_EQ(page.GetUpdatePeriodEdit()->text(), "0");
    EXPECT_EQ(page.GetChannelsUpDown()->singleStep(), 2);
    EXPECT_EQ(page.GetChannelsUpDown()->maximum(), 64);
    EXPECT_EQ(page.GetUpdatePeriodUpDown()->singleStep(), 100);
    ASSERT_EQ(page.GetOptionList()->count(), 1);
    EXPECT_EQ(page.GetOptionList()->item(0)->text(), "Use event-driven buffering");

    page.GetSharedButton()->click();
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "44100");
    EXPECT_EQ(page.GetChannelsEdit()->text(), "2");
    EXPECT_FALSE(page.GetSampleRateEdit()->isEnabled());
    EXPECT_FALSE(page.GetChannelsEdit()->isEnabled());
    Type(page.GetBufferSizeEdit(), "120");
    // One step of 100 from the default 0 gives the 100 that is stored below.
    page.GetUpdatePeriodUpDown()->stepUp();
    page.GetOptionList()->item(0)->setCheckState(Qt::Checked);
    page.Save();
    // Looked at between Save() and SavePermanently(): the record is already shared but still has
    // its 22050, although the field showed 44100 when it was saved.
    const IBassWASAPIPhysicalDevicePtr sink = Sink();
    EXPECT_EQ(sink->GetMode(), TWASAPIMode::wmShared);
    EXPECT_EQ(sink->GetSampleRate(), 22050) << "kept for exclusive mode";
    page.SavePermanently();
    EXPECT_EQ(Stored(cSinkSection, "Mode"), "Shared");
    EXPECT_EQ(Stored(cSinkSection, "SampleRate"), "absent");
    EXPECT_EQ(Stored(cSinkSection, "Channels"), "absent");
    EXPECT_EQ(Stored(cSinkSection, "BufferSize"), "120");
    EXPECT_EQ(Stored(cSinkSection, "UpdatePeriod"), "100");
    EXPECT_EQ(Stored(cSinkSection, "EventDrivenBuffering"), "on");
    // The other tab's device is stored as it was.
    EXPECT_EQ(Stored(cMonitorSection, "Mode"), "Shared");
    EXPECT_EQ(Stored(cMonitorSection, "BufferSize"), "1000");

    // The keys are no longer stored at this point, so 22050 and 6 can only come from the record.
    page.GetExclusiveButton()->click();
    EXPECT_EQ(page.GetSampleRateEdit()->text(), "22050");
    EXPECT_EQ(page.GetChannelsEdit()->text(), "6");
    Type(page.GetChannelsEdit(), "4");
    // Text that is no number does not replace the rate: 22050 is stored again, while the 4
    // channels typed beside it are taken.
    Type(page.GetSampleRateEdit(), "fast");
    page.Save();
    page.SavePermanently();
    EXPECT_EQ(Stored(cSinkSection, "Mode"), "Exclusive");
    EXPECT_EQ(Stored(cSinkSection, "SampleRate"), "22050");
    EXPECT_EQ(Stored(cSinkSection, "Channels"), "4");
}

// The record tab lists the sources; the meter shows a device only while it is open.
TEST_F(BassWAPIConfigPageTest, TheRecordTabListsTheSourcesAndTheMeterShowsAnOpenDevice) {
    if (!fServer.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(fServer.Failure().toStdString());
    StartModule();
    TBassWAPIConfigPageForm& page = Page();
    page.show();
    Select(page, TCategory::dcPlayback, TPulseTestServer::Sink());
    EXPECT_TRUE(page.GetPeakmeter()->isHidden());
    const auto output = std::dynamic_pointer_cast<IPlaybackDevice>(
        fInstance->GetPlaybackDevices()->FindByID(QStringLiteral("WASAPI:") + TPulseTestServer::Sink()));
    ASSERT_NE(output, nullptr);
    {
        // The sink is open for as long as this object lives; the block closes it again before the
        // record device is examined.
        IInterfacePtr hold = output->GetLocker();
        page.UpdatePeakmeter();
        EXPECT_FALSE(page.GetPeakmeter()->isHidden());
        EXPECT_EQ(page.GetPeakmeter()->GetChannelCount(), 2);
        // The sink is still held open here, so the meter hides because of the device now selected,
        // not because the output closed. The tab stays on the record devices for the Select()
        // below.
        page.GetTabs()->setCurrentIndex(1);
        EXPECT_TRUE(page.GetPeakmeter()->isHidden()) << "the monitor is closed";
    }
    Select(page, TCategory::dcRecord, TPulseTestServer::Sink() + QStringLiteral(".monitor"));
    EXPECT_TRUE(page.GetDeviceList()->currentText().endsWith(" (loopback)"));
    EXPECT_EQ(page.GetBufferSizeEdit()->text(), "1000");
    EXPECT_EQ(page.DeviceInfoLines().value(1), "Server name: " + TPulseTestServer::Sink() + ".monitor");
    // No mode is stored for the monitor, so it is shared: its format is fixed by the server, but
    // its buffer size can still be edited.
    EXPECT_FALSE(page.GetSampleRateEdit()->isEnabled()) << "shared";
    EXPECT_TRUE(page.GetBufferSizeEdit()->isEnabled());
}

// Without a server the lists are empty and every control is disabled.
TEST(BassWAPIConfigPageWithoutServerTest, ThePageIsEmptyAndDisabled) {
    QTemporaryDir nowhere;
    ASSERT_TRUE(nowhere.isValid());
    // The folder is new and empty, so there is no socket at this path and connecting fails
    // whatever server the machine itself runs.
    const TScopedEnv server("PULSE_SERVER", "unix:" + nowhere.filePath("none"));
    auto instance = MakeTestInstance();
    auto module = CreateObject<TBassWASAPIModule>(instance);
    instance->GetModules()->Add(module);
    module->Initialize();
    ASSERT_EQ(module->GetPhysicalPlaybackDeviceCount(), 0);
    std::unique_ptr<TBassWAPIConfigPageForm> page(
        CreateInstanceForm<TBassWAPIConfigPageForm>(nullptr, instance, true));
    for (int tab : {0, 1}) {
        page->GetTabs()->setCurrentIndex(tab);
        EXPECT_EQ(page->GetDeviceList()->count(), 0);
        // The list's type is spelled out because pointers to different widget classes give no
        // common type to deduce.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 page->GetInfoButton(), page->GetSharedButton(), page->GetExclusiveButton(),
                 page->GetSampleRateEdit(), page->GetChannelsEdit(), page->GetBufferSizeEdit(),
                 page->GetUpdatePeriodUpDown(), page->GetOptionList()})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    module->Finalize();
}

// The program's module list offers the page to the configuration utility and the settings
// window; what it stores, the PulseAudio devices of the program's next start read: an
// exclusive sink of 6 channels offers its stereo pairs, and once stored shared again only
// the sink's own format.
TEST(BassWAPIConfigPageInTheProgramTest, WhatThePageStoresTheNextStartsDevicesRead) {
    TPulseTestServer pulse;
    if (!pulse.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(pulse.Failure().toStdString());
    const TScopedEnv server("PULSE_SERVER", pulse.Address());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    // Every start makes a new instance on the same folder, so settings pass from one run to the
    // next only through what was written there.
    const auto start = [&] {
        auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(),
                                                             ProgramModules());
        instance->Initialize();
        return instance;
    };
    // The end object is fetched before the reset, as it has to outlive the instance it reports on.
    // The wait succeeds only if nobody else still holds the instance, which is why the forms,
    // modules and devices below live in blocks that close before end() is called.
    const auto end = [](std::shared_ptr<TOndalisInstance>& ioInstance) {
        ioInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> ended = ioInstance->GetEnd();
        ioInstance.reset();
        EXPECT_TRUE(ended->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    };
    // Generic because it searches two lists of different entry types. Null when no entry has the
    // page's path.
    const auto adapter = [](const auto& iEntries) {
        IConfigPageAdapterPtr found;
        for (const IFactoryClassPtr& entry : iEntries)
            if (const auto page = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
                page && page->GetPath() == "Audio Settings\\PulseAudio")
                found = page;
        return found;
    };
    // The page of the running instance, as its settings window makes it.
    const auto open = [&](const std::shared_ptr<TOndalisInstance>& iInstance) {
        const IConfigPageAdapterPtr runtime =
            adapter(iInstance->GetFactory().GetClasses<IRuntimeConfigPage>());
        EXPECT_NE(runtime, nullptr);
        return std::unique_ptr<TBaseConfigPageForm>(runtime ? runtime->CreateForm(nullptr, iInstance, true)
                                                            : nullptr);
    };
    // Keeps the list's order, which the comparisons below rely on, and leaves out devices of other
    // classes.
    const auto outputs = [](TOndalisInstance& iInstance) {
        QStringList ids;
        for (int i = 0; i < iInstance.GetPlaybackDevices()->GetCount(); ++i)
            if (iInstance.GetPlaybackDevices()->GetItem(i)->GetDeviceClass() == "WASAPI")
                ids << iInstance.GetPlaybackDevices()->GetItem(i)->GetID();
        return ids;
    };
    const QString id = QStringLiteral("WASAPI:") + TPulseTestServer::Sink();

    auto instance = start();
    EXPECT_NE(adapter(instance->GetFactory().GetClasses<IConfigPageAdapter>()), nullptr);
    EXPECT_EQ(outputs(*instance), QStringList{id});
    {
        const std::unique_ptr<TBaseConfigPageForm> form = open(instance);
        auto* page = dynamic_cast<TBassWAPIConfigPageForm*>(form.get());
        ASSERT_NE(page, nullptr);
        Select(*page, TCategory::dcPlayback, TPulseTestServer::Sink());
        page->GetExclusiveButton()->click();
        Type(page->GetSampleRateEdit(), "48000");
        Type(page->GetChannelsEdit(), "6");
        Type(page->GetBufferSizeEdit(), "200");
        // The sink's edits are not saved yet; they have to survive the change of tab, since the
        // one Save() below covers both devices.
        page->GetTabs()->setCurrentIndex(1);
        Select(*page, TCategory::dcRecord, TPulseTestServer::Sink() + QStringLiteral(".monitor"));
        Type(page->GetUpdatePeriodEdit(), "300");
        page->Save();
        page->SavePermanently();
    }
    end(instance);

    instance = start();
    // Six channels make three pairs, 1/2, 3/4 and 5/6, listed after the whole device, whose ID has
    // no suffix.
    EXPECT_EQ(outputs(*instance), (QStringList{id, id + ":1/2", id + ":3/4", id + ":5/6"}));
    {
        const auto module = FindModule<IBassWASAPIModule>(instance, true);
        ASSERT_GE(module->GetPhysicalRecordDeviceCount(), 1);
        const IBassWASAPIPhysicalDevicePtr sink = module->GetPhysicalPlaybackDevice(0);
        EXPECT_EQ(sink->GetMode(), TWASAPIMode::wmExclusive);
        EXPECT_EQ(sink->GetSampleRate(), 48000);
        EXPECT_EQ(sink->GetChannels(), 6);
        EXPECT_EQ(sink->GetBufferSize(), 200);
        // Starts false, so a list without any monitor fails as well.
        bool monitorRead = false;
        for (int i = 0; i < module->GetPhysicalRecordDeviceCount(); ++i)
            if (module->GetPhysicalRecordDevice(i)->GetDeviceID().endsWith(".monitor"))
                monitorRead = module->GetPhysicalRecordDevice(i)->GetUpdatePeriod() == 300;
        EXPECT_TRUE(monitorRead);

        const std::unique_ptr<TBaseConfigPageForm> form = open(instance);
        auto* page = dynamic_cast<TBassWAPIConfigPageForm*>(form.get());
        ASSERT_NE(page, nullptr);
        Select(*page, TCategory::dcPlayback, TPulseTestServer::Sink());
        EXPECT_TRUE(page->GetExclusiveButton()->isChecked());
        EXPECT_EQ(page->GetChannelsEdit()->text(), "6");
        page->GetSharedButton()->click();
        page->Save();
        page->SavePermanently();
    }
    end(instance);

    instance = start();
    EXPECT_EQ(outputs(*instance), QStringList{id});
    {
        const IBassWASAPIPhysicalDevicePtr sink =
            FindModule<IBassWASAPIModule>(instance, true)->GetPhysicalPlaybackDevice(0);
        // The shared store deleted the 48000 and 6 of the run before, so the new record has the
        // sink's own rate and 0 for channels that are not stored. The buffer size of 200 is not
        // part of that deletion and is still read.
        EXPECT_EQ(sink->GetMode(), TWASAPIMode::wmShared);
        EXPECT_EQ(sink->GetSampleRate(), 44100) << "the rate of a sink without one stored is its own";
        EXPECT_EQ(sink->GetChannels(), 0);
        EXPECT_EQ(sink->GetBufferSize(), 200);
    }
    end(instance);
}
