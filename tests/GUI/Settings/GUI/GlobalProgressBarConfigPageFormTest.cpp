/*
 * Checks the progress bar settings page in one round trip: two options are stored, the page shows
 * them together with the defaults of the other three, one more is ticked, and saving writes all
 * five keys.
 */
#include "GUI/Settings/GUI/GlobalProgressBarConfigPageForm.h"

#include "GUI/Settings/ConfigPageFixture.h"

#include <QListWidget>

namespace {

using GlobalProgressBarConfigPageFormTest = ConfigPageFixture<TGlobalProgressBarConfigPageForm>;

TEST_F(GlobalProgressBarConfigPageFormTest, ShowsTheStoredOptionsOverTheDefaultsAndWritesAllFive) {
    // Set before the page opens. Enabled, Split and NearestRamp stay unset, so their rows show the
    // defaults: off, on and off.
    fConfig->Set("gui", "ProgressBar", "Ramp", "off");
    fConfig->Set("gui", "ProgressBar", "AutoHide", "on");
    TGlobalProgressBarConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "GUI\\Progress Bar");
    const QListWidget* list = page.GetOptionsList();
    // The loop below dereferences item(i), so a shorter list has to end the test here.
    ASSERT_EQ(list->count(), 5);
    const struct {
        const char* Caption;
        Qt::CheckState State;
    } shown[] = {{"Enable progress bar", Qt::Unchecked},
                 {"Show ramp in progress bar", Qt::Unchecked},
                 {"Split progress bar during ramp", Qt::Checked},
                 {"Show only nearest ramp", Qt::Unchecked},
                 {"Auto-hide when inactive", Qt::Checked}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->item(i)->text(), shown[i].Caption);
        EXPECT_EQ(list->item(i)->checkState(), shown[i].State) << shown[i].Caption;
    }

    // Leaves an edit pending, so the "absent" below proves that Save kept it out of the
    // configuration.
    page.GetOptionsList()->item(0)->setCheckState(Qt::Checked);
    page.Save();
    EXPECT_EQ(Stored("gui", "ProgressBar", "Enabled"), "absent") << "only SavePermanently writes";
    page.SavePermanently();
    // Split and NearestRamp were neither stored nor edited, yet they are written with their
    // defaults.
    const std::pair<const char*, const char*> stored[] = {
        {"Enabled", "on"}, {"Ramp", "off"}, {"Split", "on"}, {"NearestRamp", "off"}, {"AutoHide", "on"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Stored("gui", "ProgressBar", key), value) << key;
}

} // namespace
