/*
 * Takes the voice-tracking settings page through one whole edit and checks the running module and
 * the stored configuration separately. The test changes the page's widgets directly, calls Save
 * and looks at the module, then calls SavePermanently and reads the configuration back. A second
 * page on the same instance closes the loop. The order matters, as each check reads the state left
 * by the step before it.
 */
#include "modules/VT/VTFixture.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "modules/VT/VTConfigPageForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

using VTConfigPageTest = VTFixture;

// The page applies to the running module in Save and writes category "VoiceTracking" in
// SavePermanently: a folder under the root folder as "$DATAFOLDER\", every option switch
// (also when all are off), the four progress-bar switches it shows, and AutoHide as it was.
TEST_F(VTConfigPageTest, ThePageAppliesAndStoresTheSettings) {
    IConfiguration& config = *fInstance->GetConfig();
    const QString category = "VoiceTracking";
    // AutoHide has no row on the page, so it is switched on beforehand in both places that are
    // checked later: the configuration and the running module.
    config.WriteOnOff(category, "ProgressBar", "AutoHide", true);
    fModule->SetProgressBarOptions(fModule->GetProgressBarOptions() |
                                   TProgressBarOptions{TProgressBarOption::pboAutoHide});
    std::unique_ptr<TVTConfigPageForm> page(CreateInstanceForm<TVTConfigPageForm>(nullptr, fInstance, true));
    page->resize(640, 420);
    page->show();
    EXPECT_EQ(page->GetPath(), "Voice Tracking");
    EXPECT_EQ(page->OutputFolderEdit()->text(), fRoot.filePath("VoiceTracks"));
    EXPECT_EQ(page->FileFormatLabel()->text(), fModule->GetFileEncoderSettings()->GetSummary());
    EXPECT_TRUE(page->FileFormatLabel()->text().contains("WAV"))
        << page->FileFormatLabel()->text().toStdString();
    QListWidget* options = page->OptionsList();
    // Fatal, because item(0) and item(2) below would be null on a shorter list.
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->item(0)->text(), "Show artist and title of item A and B");
    EXPECT_EQ(options->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(options->item(2)->checkState(), Qt::Unchecked);
    ASSERT_EQ(page->ProgressBarOptionsList()->count(), 4) << "AutoHide is not offered";
    StepShot(page.get(), "vt-settings-general");
    page->findChild<QTabWidget*>("pcMain")->setCurrentIndex(3);
    StepShot(page.get(), "vt-settings-effects");

    page->OutputFolderEdit()->setText(fRoot.filePath("Talk/Links"));
    for (int i = 0; i < options->count(); ++i)
        options->item(i)->setCheckState(Qt::Unchecked);
    // Row 3 is NearestRamp. The other three rows are left alone, so Enabled, Ramp and Split in the
    // set expected below must have been on already.
    page->ProgressBarOptionsList()->item(3)->setCheckState(Qt::Checked);
    page->Save();
    EXPECT_EQ(fModule->GetOutputFolder(), fRoot.filePath("Talk/Links"));
    EXPECT_TRUE(fModule->GetOptions().IsEmpty());
    EXPECT_EQ(fModule->GetProgressBarOptions(),
              (TProgressBarOptions{TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp,
                                   TProgressBarOption::pboSplit, TProgressBarOption::pboNearestRamp,
                                   TProgressBarOption::pboAutoHide}))
        << "the running AutoHide stays";
    page->SavePermanently();
    // The root folder and the slash after it become the placeholder with a backslash, while the
    // slash inside "Talk/Links" stays as typed.
    EXPECT_EQ(config.ReadString(category, "Output", "Folder", ""), "$DATAFOLDER\\Talk/Links");
    // The empty default tells a missing key from a stored "off".
    for (const char* key : {"ShowTitle", "AdjustPlayerVolume", "AutoFadeOutPlayerA"})
        EXPECT_EQ(config.ReadString(category, "Options", key, ""), "off") << key;
    EXPECT_EQ(config.ReadString(category, "ProgressBar", "NearestRamp", ""), "on");
    // The default is the opposite of the expected value, so a lost key fails as well.
    EXPECT_TRUE(config.ReadOnOff(category, "ProgressBar", "AutoHide", false));

    // Shown expanded again the next time.
    page.reset(CreateInstanceForm<TVTConfigPageForm>(nullptr, fInstance, true));
    EXPECT_EQ(page->OutputFolderEdit()->text(), fRoot.filePath("Talk/Links"));
}

} // namespace
