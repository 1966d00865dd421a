/*
 * Checks the page that switches runtime features on and off, and how its ticks travel from the
 * store to an instance and back. One table holds the expected keys, captions and defaults. An
 * instance takes its features from the store when it starts, so a permanent save shows up only in
 * an instance made afterwards.
 */
#include "GUI/Settings/Miscellaneous/FeaturesConfigPageForm.h"

#include "Classes/Config/OndalisFeature.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QListWidget>

namespace {

using FeaturesConfigPageFormTest = ConfigPageFixture<TFeaturesConfigPageForm>;
using F = TOndalisFeature;

// The index into this table is also the list row and the enum value, so an entry has to stand at
// its enum position. Row 7, DirectoryContextMenu, is the one feature that is off by default.
const struct {
    const char* Key;
    const char* Caption;
    bool Default;
} cFeatures[] = {
    {"ExtraPFL", "Extra PFL Player", true},
    {"Properties", "Item Properties dialog", true},
    {"SaveToTag", "Save to Tag in Item Properties and PFL dialogs", true},
    {"SaveToKMD", "Save to KMD in Item Properties and PFL dialogs", true},
    {"SaveToDatabase", "Save to Database in Item Properties and PFL dialogs", true},
    {"Mixdown", "Mixdown", true},
    {"AttributeEditing", "Attributes tab in Item Properties dialog", true},
    {"DirectoryContextMenu", "Popup menus in folder browsers", false},
    {"RuntimePlaylistOptions", "Option menus in playlist context menu", true},
    {"RuntimePlayerOptions", "Option menus in player context menu", true},
    {"SaveDefaultDesktop", "Save default desktop in main toolbar", true},
};

TEST_F(FeaturesConfigPageFormTest, AFreshRootOffersEveryFeatureButTheFolderBrowsersMenus) {
    TFeaturesConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Runtime Features");
    const QListWidget* list = page.GetFeaturesList();
    ASSERT_EQ(list->count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(list->item(i)->text(), cFeatures[i].Caption);
        EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, cFeatures[i].Default) << cFeatures[i].Key;
        EXPECT_EQ(TEnum<F>::ToKey(F(i)), cFeatures[i].Key);
    }
    // A save without an edit still writes all 11 keys, so the defaults end up in the store as
    // explicit "on" and "off" values.
    page.SavePermanently();
    for (const auto& feature : cFeatures)
        EXPECT_EQ(Stored(cMainCategory, "EnabledFeatures", feature.Key), feature.Default ? "on" : "off")
            << feature.Key;
}

TEST_F(FeaturesConfigPageFormTest, WhatIsTickedIsWhatTheNextStartOffers) {
    fConfig->Set(cMainCategory, "EnabledFeatures", "Mixdown", "off");
    fConfig->Set(cMainCategory, "EnabledFeatures", "DirectoryContextMenu", "on");
    // An instance that starts with the store above.
    fInstance->Finalize();
    // The values above were set after the fixture's instance had read its features, so only a new
    // instance can pick them up.
    fInstance = MakeTestInstance(fConfig);
    const TOndalisFeatures started = fInstance->GetFeatures();
    TFeaturesConfigPageForm& page = OpenPage();
    QListWidget* list = page.GetFeaturesList();
    EXPECT_EQ(list->item(int(F::mfMixdown))->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(int(F::mfDirectoryContextMenu))->checkState(), Qt::Checked);

    list->item(int(F::mfProperties))->setCheckState(Qt::Unchecked);
    list->item(int(F::mfSaveDefaultDesktop))->setCheckState(Qt::Unchecked);
    page.Save();
    EXPECT_EQ(Stored(cMainCategory, "EnabledFeatures", "Properties"), "absent")
        << "only SavePermanently writes";
    page.SavePermanently();
    // The started set has 10 features: the 10 defaults without Mixdown but with
    // DirectoryContextMenu. Taking out the two unticked ones leaves the 8 that the next instance
    // must have.
    TOndalisFeatures expected = started;
    expected.Exclude(F::mfProperties);
    expected.Exclude(F::mfSaveDefaultDesktop);
    EXPECT_FALSE(started.Contains(F::mfMixdown));
    EXPECT_TRUE(started.Contains(F::mfDirectoryContextMenu));
    EXPECT_EQ(fInstance->GetFeatures(), started) << "the running instance keeps what it started with";
    auto next = MakeTestInstance(fConfig);
    EXPECT_EQ(next->GetFeatures(), expected);
    // The fixture holds no pointer to this second instance, so the test finalizes it itself.
    next->Finalize();
}

} // namespace
