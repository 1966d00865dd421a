/*
 * Tests the settings dialog of the file encoder in both directions: fields of the settings object
 * appear in the controls, and Save writes the controls back. The fixture supplies one Qt
 * application for the suite, and a fresh instance and settings object for each test. Dialog()
 * opens a form on those shared settings, so a test fills them first, then opens the form, and
 * reads them again after Save. One test builds the program's own instance instead, to check that
 * its module list leads from the settings to this dialog.
 */
#include "modules/BassAudio/Encoding/BassFileEncoderSettingsConfigForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TFormat = TEncoderFileFormat;

// The audio module's other tests run without an application object; the dialog needs one of
// widgets, made for these tests only.
class BassFileEncoderSettingsConfigFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object at a time. If one already exists, sApplication stays
        // null and the teardown deletes nothing.
        if (!QCoreApplication::instance())
            sApplication = new QApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        delete sApplication;
        sApplication = nullptr;
    }
    void SetUp() override {
        fInstance = MakeTestInstance();
        fSettings = CreateObject<TBassFileEncoderSettings>(fInstance);
    }
    void TearDown() override {
        // The settings were created in the instance, so this reference goes before the instance is
        // released.
        fSettings.reset();
        ReleaseInstance(fInstance);
    }
    std::unique_ptr<TBassFileEncoderSettingsConfigForm> Dialog() {
        // The caller owns the form and must let it go before TearDown; a local in the test does
        // that.
        return std::unique_ptr<TBassFileEncoderSettingsConfigForm>(
            CreateInstanceForm<TBassFileEncoderSettingsConfigForm>(nullptr, fInstance, nullptr, fSettings));
    }

    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static rather than locals of SetUpTestSuite.
    static inline int sArgc = 1;
    static inline char sName[] = "test";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QApplication* sApplication = nullptr;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassFileEncoderSettings> fSettings;
};

// What the program's module list makes of the encoder settings finds this dialog.
TEST_F(BassFileEncoderSettingsConfigFormTest, TheProgramGivesTheSettingsTheirDialog) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The inner scope drops the settings and the adapter before the instance is finalized.
        const auto settings = instance->GetFactory().CreateObject<IFileEncoderSettings>(0);
        ASSERT_NE(settings, nullptr);
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(instance, settings));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetFormClass().ClassName(), "TBassFileEncoderSettingsConfigForm");
    }
    instance->Finalize();
    // Taken while the instance still exists, because it is needed after the last local reference
    // is gone: the wait then shows within 10 s whether the instance really ended.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

TEST_F(BassFileEncoderSettingsConfigFormTest, TheControlsShowAndStoreTheFields) {
    fSettings->SetAudioFormat(TFormat::effOpus);
    fSettings->SetBitrate(96);
    fSettings->SetMode(TEncoderStereoMode::esmMono);
    fSettings->SetEncoderOptions("--vbr");
    const auto form = Dialog();
    EXPECT_EQ(form->windowTitle(), "Configure Output File Format");
    EXPECT_EQ(form->GetAudioFormatBox()->currentText(), "Opus (requires opusenc)");
    EXPECT_EQ(form->GetAudioFormatBox()->count(), 7);
    EXPECT_EQ(form->GetBitrateBox()->currentText(), "96");
    EXPECT_EQ(form->GetBitrateBox()->count(), 14);
    EXPECT_EQ(form->GetModeBox()->currentText(), "mono");
    EXPECT_EQ(form->GetEncoderOptionsEdit()->text(), "--vbr");

    // The enum value serves as the row number, so the rows of the box must keep the order of
    // TEncoderFileFormat.
    form->GetAudioFormatBox()->setCurrentIndex(int(TFormat::effCustom));
    form->GetEncoderOptionsEdit()->setText("sox -t raw - \"$FILENAME\"");
    form->GetFileExtensionEdit()->setText("flac");
    form->GetBitrateBox()->setCurrentText("320");
    form->Save();
    EXPECT_EQ(fSettings->GetAudioFormat(), TFormat::effCustom);
    EXPECT_EQ(fSettings->GetBitrate(), 320);
    EXPECT_EQ(fSettings->GetEncoderOptions(), "sox -t raw - \"$FILENAME\"");
    EXPECT_EQ(fSettings->GetExtension(), "flac");
    // The mode box was not touched, so Save must leave the mono set at the start.
    EXPECT_EQ(fSettings->GetMode(), TEncoderStereoMode::esmMono);
}

// The bit rate only for the lossy formats; the options for those and the custom command line.
TEST_F(BassFileEncoderSettingsConfigFormTest, EachFormatEnablesWhatItsEncoderTakes) {
    struct TCase {
        TFormat fFormat;
        bool fBitrate;
        bool fOptions;
    };
    const TCase cases[] = {{TFormat::effMP3, true, true},     {TFormat::effMP2, true, true},
                           {TFormat::effOgg, true, true},     {TFormat::effOpus, true, true},
                           {TFormat::effWAV16, false, false}, {TFormat::effWAV32, false, false},
                           {TFormat::effCustom, false, true}};
    // On loading ...
    for (const TCase& c : cases) {
        fSettings->SetAudioFormat(c.fFormat);
        const auto form = Dialog();
        // Names the format in a failure message, since the checks below look the same for each
        // case.
        SCOPED_TRACE(form->GetAudioFormatBox()->currentText().toStdString());
        EXPECT_EQ(form->GetBitrateBox()->isEnabled(), c.fBitrate);
        EXPECT_EQ(form->GetEncoderOptionsEdit()->isEnabled(), c.fOptions);
    }
    // ... and on every change of the format.
    fSettings->SetAudioFormat(TFormat::effWAV16);
    // One form stays open for all cases. It starts with WAV16, where both controls are off, so the
    // first case, MP3, must switch both on; later WAV16 must switch them off again, and the custom
    // format only the options on.
    const auto form = Dialog();
    for (const TCase& c : cases) {
        form->GetAudioFormatBox()->setCurrentIndex(int(c.fFormat));
        SCOPED_TRACE(form->GetAudioFormatBox()->currentText().toStdString());
        EXPECT_EQ(form->GetBitrateBox()->isEnabled(), c.fBitrate);
        EXPECT_EQ(form->GetEncoderOptionsEdit()->isEnabled(), c.fOptions);
    }
}

} // namespace
