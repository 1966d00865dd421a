/*
 * Runs the Auto Cue settings page inside the settings window, from stored configuration through
 * the page's fields to the OK button and back into module and configuration. Configuration values
 * must be in place before StartModule, and StartModule must run before OpenPage, since the module
 * registers the page. Rows 0, 1 and 2 of the page stand for Cue In, Fade Out and Cue Out. One test
 * follows values that are accepted, the other values that are refused.
 */
#include "modules/AutoCue/AutoCueConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/TestInstance.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/AutoCue/AutoCueModule.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;

// The module registers the page; the settings window of the running program shows it.
class AutoCueConfigPageFormTest : public ::testing::Test {
protected:
    // Adds one option to those the instance already has, so the others keep their values.
    void SetUp() override {
        TGlobalOptions options = fInstance->GetOptions();
        options.Include(TGlobalOption::goControlPanelAutoSave);
        fInstance->SetOptions(options);
    }
    // The window goes first, while the module and the instance it was opened on still exist, then
    // the module, then the instance. Without a call of StartModule, fModule is null.
    void TearDown() override {
        fForm.reset();
        if (fModule)
            fModule->Finalize();
        fModule.reset();
        fInstance->Finalize();
    }
    void StartModule() {
        fModule = CreateObject<TAutoCueModule>(fInstance);
        fInstance->GetModules()->Add(fModule);
        fModule->Initialize();
    }
    // Replaces the window on each call, which destroys the previous one and makes page references
    // from earlier calls invalid. The function returns a reference, so a missing page is reported
    // by an exception instead of ASSERT.
    TAutoCueConfigPageForm& OpenPage() {
        fForm.reset(
            CreateInstanceForm<TControlPanelForm>(nullptr, fInstance, InterfaceID<ILastActivePage>()));
        fForm->show();
        for (TBaseConfigPageForm* page : fForm->GetPages())
            if (auto* autoCue = dynamic_cast<TAutoCueConfigPageForm*>(page))
                return *autoCue;
        throw std::runtime_error("no Auto Cue page");
    }
    // The fallback "absent" tells a key that was never written from one with a value.
    QString Stored(const char* iSection, const char* iKey) {
        return fConfig->ReadString("autocue", iSection, iKey, "absent");
    }

    // Declared before fInstance, whose initialiser uses it; members are initialised in the order
    // of declaration.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::shared_ptr<TAutoCueModule> fModule;
    std::unique_ptr<TControlPanelForm> fForm;
};

TEST_F(AutoCueConfigPageFormTest, ShowsTheStoredSettingsAndWhatItSavesIsReadBackByTheModule) {
    fConfig->Set("autocue", "Enabled", "FadeOut", "off");
    // The decimals are dropped and not rounded: -40,7 appears in the field as -40.
    fConfig->Set("autocue", "Threshold", "CueIn", "-40,7");
    fConfig->Set("autocue", "Options", "MaxFadeLength", "5");
    StartModule();
    TAutoCueConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Auto Cue");
    EXPECT_EQ(page.GetEnabledBox(0)->text(), "Automatically determine Cue In for new items");
    EXPECT_EQ(page.GetEnabledBox(1)->text(), "Automatically determine Fade Out for new items");
    EXPECT_EQ(page.GetEnabledBox(2)->text(), "Automatically determine Cue Out for new items");
    EXPECT_EQ(page.GetLimitBox()->text(), "Limit time between Fade Out and Cue Out");
    EXPECT_TRUE(page.GetEnabledBox(0)->isChecked());
    EXPECT_FALSE(page.GetEnabledBox(1)->isChecked());
    EXPECT_EQ(page.GetThresholdEdit(0)->text(), "-40");
    // The Fade Out and Cue Out thresholds were not stored: -30 and -200 are the defaults.
    EXPECT_EQ(page.GetThresholdEdit(1)->text(), "-30");
    EXPECT_EQ(page.GetThresholdEdit(2)->text(), "-200");
    EXPECT_EQ(page.GetThresholdUpDown(2)->minimum(), -255);
    // A stored length above 0 ticks the box; 0 stands for no limit.
    EXPECT_TRUE(page.GetLimitBox()->isChecked());
    EXPECT_EQ(page.GetMaxFadeLengthEdit()->text(), "5");

    page.GetEnabledBox(1)->setChecked(true);
    page.GetEnabledBox(2)->setChecked(false);
    page.GetThresholdUpDown(2)->setValue(-60);
    EXPECT_EQ(page.GetThresholdEdit(2)->text(), "-60");
    page.GetMaxFadeLengthEdit()->setText("12");
    fForm->GetOkButton()->click();

    EXPECT_FALSE(fForm->isVisible());
    EXPECT_TRUE(fModule->GetEnabled(T::ptFadeOut));
    EXPECT_FALSE(fModule->GetEnabled(T::ptCueOut));
    EXPECT_EQ(fModule->GetThreshold(T::ptCueOut), -60);
    EXPECT_EQ(fModule->GetMaxFadeLength(), 12);
    EXPECT_EQ(Stored("Enabled", "CueIn"), "on");
    EXPECT_EQ(Stored("Enabled", "FadeOut"), "on");
    EXPECT_EQ(Stored("Enabled", "CueOut"), "off");
    EXPECT_EQ(Stored("Threshold", "CueIn"), "-40");
    EXPECT_EQ(Stored("Threshold", "FadeOut"), "-30");
    EXPECT_EQ(Stored("Threshold", "CueOut"), "-60");
    EXPECT_EQ(Stored("Options", "MaxFadeLength"), "12");

    // An unticked limit is stored as none, whatever its field holds.
    TAutoCueConfigPageForm& again = OpenPage();
    again.GetLimitBox()->setChecked(false);
    again.GetMaxFadeLengthEdit()->setText("not a number");
    fForm->GetOkButton()->click();
    EXPECT_FALSE(fForm->isVisible());
    EXPECT_EQ(fModule->GetMaxFadeLength(), 0);
    EXPECT_EQ(Stored("Options", "MaxFadeLength"), "0");

    // A module that starts on the written configuration has what the page showed.
    auto restarted = CreateObject<TAutoCueModule>(MakeTestInstance(fConfig));
    // This module runs on another instance and shares only fConfig with the first, so whatever
    // differs from the defaults comes from what was saved.
    restarted->Initialize();
    EXPECT_TRUE(restarted->GetEnabled(T::ptFadeOut));
    EXPECT_FALSE(restarted->GetEnabled(T::ptCueOut));
    EXPECT_EQ(restarted->GetThreshold(T::ptCueIn), -40);
    EXPECT_EQ(restarted->GetThreshold(T::ptCueOut), -60);
    EXPECT_EQ(restarted->GetMaxFadeLength(), 0);
    restarted->Finalize();
}

TEST_F(AutoCueConfigPageFormTest, AFieldOutsideItsUpDownsRangeIsRefusedAndNothingIsApplied) {
    StartModule();
    struct TCase {
        int Row; // 0 .. 2 a threshold, 3 the fade limit
        const char* Text;
        const char* Range;
    };
    // Covers one step outside each end, -256 and 1 for thresholds, 32768 and -1 for the limit, and
    // text that is no whole number. Here -3.5 is refused, although the stored -40,7 was accepted
    // as -40.
    for (const TCase& c : {TCase{0, "-256", "from -255 to 0"}, TCase{1, "1", "from -255 to 0"},
                           TCase{2, "-3.5", "from -255 to 0"}, TCase{0, "", "from -255 to 0"},
                           TCase{3, "32768", "from 0 to 32767"}, TCase{3, "-1", "from 0 to 32767"},
                           TCase{3, "ten", "from 0 to 32767"}}) {
        SCOPED_TRACE(c.Text);
        TAutoCueConfigPageForm& page = OpenPage();
        // A valid change beside the bad one; it must be dropped too, which the Cue In checks below
        // show.
        page.GetEnabledBox(0)->setChecked(false);
        page.GetLimitBox()->setChecked(true);
        QLineEdit* edit = c.Row < 3 ? page.GetThresholdEdit(c.Row) : page.GetMaxFadeLengthEdit();
        edit->setText(c.Text);
        fForm->GetOkButton()->click();

        EXPECT_TRUE(fForm->isVisible());
        EXPECT_EQ(fForm->GetActivePage(), &page);
        EXPECT_EQ(
            page.GetErrorText(),
            QString("\"%1\" is not a whole number %2: nothing on this page was saved.").arg(c.Text, c.Range));
        EXPECT_TRUE(fModule->GetEnabled(T::ptCueIn));
        EXPECT_EQ(fModule->GetThreshold(T::ptCueIn), -200);
        EXPECT_EQ(fModule->GetThreshold(T::ptFadeOut), -30);
        EXPECT_EQ(fModule->GetMaxFadeLength(), 0);
        // The key was never written, neither by the refused save nor when the module started.
        EXPECT_EQ(Stored("Enabled", "CueIn"), "absent");
    }
}

} // namespace
