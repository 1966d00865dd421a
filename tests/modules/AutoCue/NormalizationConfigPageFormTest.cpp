/*
 * Opens the settings page on a configuration that the test also holds, so that it can look at both
 * sides. A stored level is shown first; then three typed texts go through Save and SavePermanently
 * and are compared with the stored text and with what a newly opened page shows.
 */
#include "modules/AutoCue/NormalizationConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/TestInstance.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Gives "absent" for a key that was never written, so a missing value cannot pass for a stored
// one.
QString Stored(TTestConfiguration& iConfig) {
    return iConfig.ReadString(cMainCategory, "Normalization", "PeakTargetLevel", "absent");
}

// The field shows the target with two decimals and writes back what is typed, read with
// either separator; text that is no number is the default level.
TEST(NormalizationConfigPageFormTest, ShowsTheTargetLevelAndWritesWhatWasTyped) {
    auto config = std::make_shared<TTestConfiguration>();
    auto instance = MakeTestInstance(config);
    config->Set(cMainCategory, "Normalization", "PeakTargetLevel", "-1.5");
    {
        std::unique_ptr<TNormalizationConfigPageForm> page(
            CreateInstanceForm<TNormalizationConfigPageForm>(nullptr, instance, true));
        EXPECT_EQ(page->GetPath(), "Miscellaneous\\Normalization");
        EXPECT_EQ(page->GetPeakTargetLevelEdit()->text(), "-1.50");
        QStringList labels;
        for (const QLabel* label : page->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("Normalization target level (dBFS):")) << labels.join('|').toStdString();
    }
    struct TCase {
        const char* Typed;
        const char* Written;
        const char* ShownAfter;
    };
    // What is stored and what is shown differ in form: " -0.5 " loses its blanks and is stored as
    // "-0.5", without padding, but comes back as "-0.50".
    for (const TCase& c :
         {TCase{"-3,25", "-3.25", "-3.25"}, TCase{" -0.5 ", "-0.5", "-0.50"}, TCase{"loud", "0", "0.00"}}) {
        SCOPED_TRACE(c.Typed);
        {
            std::unique_ptr<TNormalizationConfigPageForm> page(
                CreateInstanceForm<TNormalizationConfigPageForm>(nullptr, instance, true));
            page->GetPeakTargetLevelEdit()->setText(c.Typed);
            page->Save();
            page->SavePermanently();
        }
        EXPECT_EQ(Stored(*config), c.Written);
        // The page that was typed into is gone by now, so this text can only come from what was
        // stored.
        std::unique_ptr<TNormalizationConfigPageForm> reopened(
            CreateInstanceForm<TNormalizationConfigPageForm>(nullptr, instance, true));
        EXPECT_EQ(reopened->GetPeakTargetLevelEdit()->text(), c.ShownAfter);
    }
    instance->Finalize();
}

} // namespace
