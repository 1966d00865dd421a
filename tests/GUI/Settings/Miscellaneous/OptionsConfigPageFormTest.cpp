/*
 * Covers the page of global options, which shows the options of the running instance and not those
 * in the store. Ticked turns the list back into an option set, so that page and instance can be
 * compared directly. Save applies the ticks to the instance at once. SavePermanently writes every
 * option to the store, where the next instance finds them.
 */
#include "GUI/Settings/Miscellaneous/OptionsConfigPageForm.h"

#include "Classes/Config/GlobalOptions.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QListWidget>

namespace {

using OptionsConfigPageFormTest = ConfigPageFixture<TOptionsConfigPageForm>;
using G = TGlobalOption;

// The index is also the list row and the value of the enum, so an option must stand here at its
// enum position: DebugMode is 8, Compat3x 9 and ReverseHookContainers 11.
const struct {
    const char* Key;
    const char* Caption;
} cOptions[] = {
    {"StartNextEffectiveEnd", "Regard Start Next marker as EOF"},
    {"FadeOutEffectiveEnd", "Regard Fade Out marker as EOF"},
    {"FadeOutToCueOut", "Use Cue Out marker for end of fade"},
    {"OutroEOFWarning", "Use Outro marker for EOF warning"},
    {"StartOnAir", "Start in ON AIR mode"},
    {"NoLoggingOffAir", "Disable logging when OFF AIR"},
    {"SplashScreen", "Show splash screen"},
    {"RemotesForTagging", "Enable remote controls in file tagger and database applications"},
    {"DebugMode", "Debug mode"},
    {"Compat3x", "Version 3.x compatibility mode"},
    {"FailsafeContainers", "Container playback ignores erroneous items"},
    {"ReverseHookContainers", "Use reverse order in Hook Containers"},
    {"ControlPanelAutoSave", "Auto-save changes made in Control Panel"},
    {"SinglePropertiesDialog", "Only a single Item Properties dialog may be open at a time"},
};

// Casts each ticked row number to the enum. Ticks in rows 11 and 13 give goReverseHookContainers
// and goSinglePropertiesDialog, and a list without ticks gives an empty set.
TGlobalOptions Ticked(const QListWidget* iList) {
    TGlobalOptions ticked;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            ticked.Include(G(i));
    return ticked;
}

TEST_F(OptionsConfigPageFormTest, AFreshRootShowsTheOptionsTheInstanceStartedWith) {
    TOptionsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Options");
    const QListWidget* list = page.GetOptionsList();
    ASSERT_EQ(list->count(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(list->item(i)->text(), cOptions[i].Caption);
    // With nothing stored, rows 1, 3, 4, 5, 6 and 12 are ticked. The literal set pins these
    // defaults, and the comparison after it ties the page to the instance.
    EXPECT_EQ(Ticked(list),
              (TGlobalOptions{G::goFadeOutEffectiveEnd, G::goOutroEOFWarning, G::goStartOnAir,
                              G::goNoLoggingOffAir, G::goSplashScreen, G::goControlPanelAutoSave}));
    EXPECT_EQ(Ticked(list), fInstance->GetOptions());
}

TEST_F(OptionsConfigPageFormTest,
       ShowsTheRunningOptionsAppliesThemAtOnceAndStoresThemOnlyWhenSavedPermanently) {
    fConfig->Set(cMainCategory, "Options", "DebugMode", "on");
    // An instance that starts with the store above.
    fInstance->Finalize();
    // The fixture's instance had started before DebugMode was set, so a new one is needed to read
    // it.
    fInstance = MakeTestInstance(fConfig);
    ASSERT_TRUE(fInstance->GetOptions().Contains(G::goDebugMode));
    // The running instance, not the store, is what the page shows.
    fInstance->SetOptions(TGlobalOptions{G::goCompat3x});
    // Store and instance now disagree on purpose: a page that read the store would tick row 8,
    // while the instance calls for row 9.
    TOptionsConfigPageForm& page = OpenPage();
    EXPECT_EQ(Ticked(page.GetOptionsList()), TGlobalOptions{G::goCompat3x});

    page.GetOptionsList()->item(int(G::goCompat3x))->setCheckState(Qt::Unchecked);
    page.GetOptionsList()->item(int(G::goReverseHookContainers))->setCheckState(Qt::Checked);
    page.GetOptionsList()->item(int(G::goSinglePropertiesDialog))->setCheckState(Qt::Checked);
    page.Save();
    const TGlobalOptions applied{G::goReverseHookContainers, G::goSinglePropertiesDialog};
    EXPECT_EQ(fInstance->GetOptions(), applied);
    EXPECT_EQ(Stored(cMainCategory, "Options", "DebugMode"), "on") << "Save leaves the store alone";
    EXPECT_EQ(Stored(cMainCategory, "Options", "Compat3x"), "absent");

    page.SavePermanently();
    // All 14 keys are written, not just the ticked ones, so the seeded DebugMode turns from "on"
    // to "off" and Compat3x from absent to "off".
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Stored(cMainCategory, "Options", cOptions[i].Key), applied.Contains(G(i)) ? "on" : "off")
            << cOptions[i].Key;
    // The next start runs with them.
    fPage.reset();
    // The page belongs to the old instance, so it has been released before that instance is
    // finalized and replaced.
    fInstance->Finalize();
    fInstance = MakeTestInstance(fConfig);
    EXPECT_EQ(fInstance->GetOptions(), applied);
}

} // namespace
