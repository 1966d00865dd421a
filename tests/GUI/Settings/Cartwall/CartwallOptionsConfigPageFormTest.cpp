/*
 * Checks the three check lists of the cartwall options page: which entries they offer, which are
 * ticked by default, and how ticks turn into on and off keys. Entries are looked up by caption, so
 * the tests do not depend on most row numbers. Option keys lie in the category "Ondalis" and those
 * for the progress bar and waveform in "gui", both in the section "Cartwall". A cartwall control
 * created after saving confirms that it understands the option keys.
 */
#include "GUI/Settings/Cartwall/CartwallOptionsConfigPageForm.h"

#include "GUI/Settings/ConfigPageFixture.h"
#include "Playout/Cartwall/CartwallControl.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

using CartwallOptionsConfigPageFormTest = ConfigPageFixture<TCartwallOptionsConfigPageForm>;

// Gives the captions in list order, so comparing the result also checks the order of the ticked
// entries.
QStringList Ticked(const QListWidget* iList) {
    QStringList result;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            result << iList->item(i)->text();
    return result;
}

// Looks for the exact caption and returns the first match. The list keeps ownership of the item,
// and ticking it through the pointer changes the page directly.
QListWidgetItem* Item(const QListWidget* iList, const QString& iCaption) {
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->text() == iCaption)
            return iList->item(i);
    ADD_FAILURE() << "no item " << iCaption.toStdString();
    return nullptr;
}

TEST_F(CartwallOptionsConfigPageFormTest, WithoutStoredKeysTheDefaultsAreTickedAmongTheOfferedMembers) {
    TCartwallOptionsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Cartwall\\Options");
    const QTabWidget* tabs = page.findChild<QTabWidget*>();
    // The pointer is used right below, so the test has to stop here if the page has no tab widget.
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "Options");
    EXPECT_EQ(tabs->tabText(1), "Progress Bar");
    EXPECT_EQ(tabs->tabText(2), "Waveform");
    EXPECT_EQ(page.GetOptionsList()->count(), 15);
    // Seven of the fifteen entries are on without any key, so a missing key cannot simply be read
    // as off.
    EXPECT_EQ(
        Ticked(page.GetOptionsList()),
        QStringList({"Save current page list in desktop templates (.kxt)", "Include in logging",
                     "Always show grid", "Always show cart numbers in grid", "Show ON AIR button in toolbar",
                     "Show PFL button in toolbar", "Show icon instead of title when available"}));
    EXPECT_EQ(page.GetProgressBarList()->count(), 4);
    // The fourth entry is the one missing from the ticked captions below: offered, but off by
    // default.
    EXPECT_EQ(page.GetProgressBarList()->item(3)->text(), "Show only nearest ramp");
    EXPECT_EQ(
        Ticked(page.GetProgressBarList()),
        QStringList({"Enable progress bar", "Show ramp in progress bar", "Split progress bar during ramp"}));
    QStringList waveform;
    for (int i = 0; i < page.GetWaveformList()->count(); ++i)
        waveform << page.GetWaveformList()->item(i)->text();
    // The whole list is compared, so an entry added, removed or moved in the waveform list has to
    // be changed here too.
    EXPECT_EQ(waveform,
              QStringList({"Enable waveform display", "Live update", "Show current position as line",
                           "Show segment before current position using a different color", "Show cue markers",
                           "Show cue marker labels", "Show cue marker position", "Show fade envelope",
                           "Show volume envelope", "Show timeline", "Show scrollbar", "Mouse navigation",
                           "Read only"}));
    EXPECT_EQ(Ticked(page.GetWaveformList()),
              QStringList({"Enable waveform display", "Show current position as line",
                           "Show segment before current position using a different color", "Show cue markers",
                           "Mouse navigation"}));
}

TEST_F(CartwallOptionsConfigPageFormTest, TheTickedMembersAreStoredAndTheCartwallReadsThem) {
    // The stored values of the three offered keys are the opposite of their defaults, so the ticks
    // checked below can come only from the configuration. ProgressBarAutoHide has no entry on the
    // page.
    fConfig->Set("Ondalis", "Cartwall", "ShowArtist", "on");
    fConfig->Set("gui", "Cartwall", "ProgressBarSplit", "off");
    fConfig->Set("gui", "Cartwall", "ProgressBarAutoHide", "on");
    fConfig->Set("gui", "Cartwall", "WaveformTimeline", "on");
    TCartwallOptionsConfigPageForm& page = OpenPage();
    EXPECT_EQ(Item(page.GetOptionsList(), "Show artist")->checkState(), Qt::Checked);
    EXPECT_EQ(Item(page.GetProgressBarList(), "Split progress bar during ramp")->checkState(), Qt::Unchecked);
    EXPECT_EQ(Item(page.GetWaveformList(), "Show timeline")->checkState(), Qt::Checked);

    // These edits go both ways, switching off entries that are on by default and switching on
    // others that are not.
    Item(page.GetOptionsList(), "Include in logging")->setCheckState(Qt::Unchecked);
    Item(page.GetOptionsList(), "Prevent leaving ON AIR mode when players are active")
        ->setCheckState(Qt::Checked);
    Item(page.GetProgressBarList(), "Show only nearest ramp")->setCheckState(Qt::Checked);
    Item(page.GetWaveformList(), "Enable waveform display")->setCheckState(Qt::Unchecked);
    Item(page.GetWaveformList(), "Read only")->setCheckState(Qt::Checked);
    page.SavePermanently();

    // Covers three kinds of keys: those edited above, those read and left alone such as
    // ShowArtist, and those never stored such as WaveformLiveUpdate, which is still written out as
    // off. Saving must therefore change single keys and not clear the section, or
    // ProgressBarAutoHide would be lost.
    const std::tuple<const char*, const char*, const char*> stored[] = {
        {"Ondalis", "ShowArtist", "on"},
        {"Ondalis", "Logging", "off"},
        {"Ondalis", "LockOnAir", "on"},
        {"Ondalis", "SaveWithDesktop", "off"},
        {"gui", "ProgressBarEnabled", "on"},
        {"gui", "ProgressBarSplit", "off"},
        {"gui", "ProgressBarNearestRamp", "on"},
        // Not offered: left as stored, or not written at all.
        {"gui", "ProgressBarAutoHide", "on"},
        {"gui", "WaveformCueDataTest", "absent"},
        {"gui", "WaveformTitles", "absent"},
        {"gui", "WaveformVisible", "off"},
        {"gui", "WaveformTimeline", "on"},
        {"gui", "WaveformReadOnly", "on"},
        {"gui", "WaveformLiveUpdate", "off"}};
    for (const auto& [category, key, value] : stored)
        EXPECT_EQ(Stored(category, "Cartwall", key), value) << key;

    // The control has to be created after SavePermanently() to see the new keys.
    auto control = CreateObject<TCartwallControl>(fInstance, TCartPlayerFactory());
    const TCartwallOptions options = control->GetOptions();
    // One option came from the stored keys, one was ticked on the page and one was unticked, so
    // the control is checked for each way a value can arise.
    EXPECT_TRUE(options.Contains(TCartwallOption::coShowArtist));
    EXPECT_TRUE(options.Contains(TCartwallOption::coLockOnAir));
    EXPECT_FALSE(options.Contains(TCartwallOption::coLogging));
    // Released before TearDown() finalizes the instance that the control was created on.
    ReleaseObject(control, fInstance);
}

} // namespace
