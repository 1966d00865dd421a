/*
 * Exercises the list of positions that the layout is edited in: its sorting, its changed flag, and
 * saving, discarding, importing and exporting. The fixture fills the list with ten plain widgets
 * whose bounds and z-orders follow from the order they are added in. An index into the list
 * follows the sorted sections instead, so tests look it up by name or rely on that sorting. Stores
 * on the configuration and on ini files are used interchangeably.
 */
#include "GUI/Layout/LayoutPositionList.h"

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Layout/LayoutFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Parts on a main window, added in positioning order.
class LayoutPositionListTest : public testing::Test {
protected:
    // Part k starts at 20 * k, 20 * k with z-order k and not detached. ScreenObject10 is added
    // before ScreenObject1 so that the sorting has something to do.
    void SetUp() override {
        fMainWindow.resize(1024, 768);
        const char* sections[] = {"Browser",       "Toolbar",   "ScreenObject2", "ScreenObject10",
                                  "ScreenObject1", "Playlist0", "Player0_0",     "Player0_1",
                                  "Playlist1",     "Player1_0"};
        int k = 0;
        for (const char* section : sections) {
            auto* part = new QWidget(&fMainWindow);
            part->setGeometry(20 * k, 20 * k, 200, 100);
            fList.Add(section, part, k, false);
            ++k;
        }
    }
    void TearDown() override { ReleaseInstance(fInstance); }

    // Declared before the list, so it is destroyed after it: the parts are children of this window
    // and outlive the list that refers to them.
    QWidget fMainWindow;
    TLayoutPositionList fList;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(LayoutPositionListTest, ListsThePartsInNaturalOrderOfTheirSections) {
    // Numbers within names count as numbers: ScreenObject10 follows ScreenObject2, where a plain
    // text comparison would put it first.
    EXPECT_EQ(fList.Sections(),
              (QStringList{"Browser", "Player0_0", "Player0_1", "Player1_0", "Playlist0", "Playlist1",
                           "ScreenObject1", "ScreenObject2", "ScreenObject10", "Toolbar"}));
    // Filling the list is not an edit.
    EXPECT_FALSE(fList.GetChanged());
}

TEST_F(LayoutPositionListTest, EveryEditLeavesAChangeThatSavingClears) {
    // Playlist0 was added as number 5 but stands at index 4 after sorting.
    const int playlist = int(fList.Sections().indexOf("Playlist0"));
    struct TCase {
        const char* Name;
        std::function<void()> Edit;
    };
    const TCase cases[] = {
        {"bounds", [&] { fList.SetBounds(playlist, QRect(5, 6, 300, 400)); }},
        {"z-order", [&] { fList.SetZOrder(playlist, 12); }},
        {"only the detach box", [&] { fList.SetDetached(playlist, true); }},
        {"a drag of a handle", [&] { fList.MarkChanged(); }},
    };
    TConfigLayoutStore store(fInstance->GetConfig());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has to start from a cleared flag, or a change left by the one before would
        // hide an edit that sets nothing.
        ASSERT_FALSE(fList.GetChanged());
        c.Edit();
        EXPECT_TRUE(fList.GetChanged());
        fList.Save(store);
        EXPECT_FALSE(fList.GetChanged());
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    // The edits add up on the same list, so the last save still writes the bounds, z-order and
    // detach switch of the earlier cases.
    EXPECT_EQ(config->ReadInteger(cLayoutCategory, "Playlist0", "Width", 0), 300);
    EXPECT_EQ(config->ReadInteger(cLayoutCategory, "Playlist0", "ZOrder", 0), 12);
    EXPECT_TRUE(config->ReadOnOff(cLayoutCategory, "Playlist0", "Detached", false));
    // OriginalDetached keeps the value given to Add, even after a different Detached has been
    // saved.
    EXPECT_FALSE(fList.GetItem(playlist).OriginalDetached);
}

TEST_F(LayoutPositionListTest, DiscardReadsTheLayoutBackAndAMissingZOrderBecomesTheIndex) {
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteInteger(cLayoutCategory, "Toolbar", "Left", 500);
    config->WriteInteger(cLayoutCategory, "Toolbar", "ZOrder", 3);
    // Toolbar is last in the sorted list, at 9, though it was added second and so starts at 20,
    // 20; Browser is at 0.
    const int toolbar = int(fList.Sections().indexOf("Toolbar"));
    const int browser = int(fList.Sections().indexOf("Browser"));
    const QRect browserBounds = fList.Bounds(browser);
    fList.SetBounds(browser, QRect(1, 1, 10, 10));
    fList.SetZOrder(toolbar, 40);
    TConfigLayoutStore store(config);
    fList.Discard(store);
    EXPECT_FALSE(fList.GetChanged());
    // Only Left is saved, so 500 replaces it and the other three numbers stay as they were.
    EXPECT_EQ(fList.Bounds(toolbar), QRect(500, 20, 200, 100));
    EXPECT_EQ(fList.GetItem(toolbar).ZOrder, 3);
    // The browser has no keys in the file: its bounds stay, its z-order is its index.
    EXPECT_EQ(fList.Bounds(browser), QRect(1, 1, 10, 10));
    EXPECT_NE(fList.Bounds(browser), browserBounds);
    EXPECT_EQ(fList.GetItem(browser).ZOrder, browser);
}

TEST_F(LayoutPositionListTest, AnExportedLayoutReimportsIdentically) {
    // By the sorted order, index 3 is Player1_0 and index 5 is Playlist1.
    fList.SetBounds(3, QRect(-40, 700, 333, 222));
    fList.SetZOrder(3, 99);
    fList.SetDetached(5, true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString exported = folder.filePath("exported.ini");
    {
        TFileLayoutStore store(exported);
        fList.Save(store);
        store.Flush();
    }
    std::vector<TLayoutPlacement> before;
    for (int i = 0; i < fList.GetCount(); ++i)
        before.push_back({fList.Bounds(i), fList.GetItem(i).ZOrder, fList.GetItem(i).Detached});

    // Moves the list away from the snapshot, so that a match afterwards can only come from the
    // file. Index 5, for instance, gets 5, 5, 55, 65, z-order 1005, and loses its detach switch.
    for (int i = 0; i < fList.GetCount(); ++i) {
        fList.SetBounds(i, QRect(i, i, 50 + i, 60 + i));
        fList.SetZOrder(i, 1000 + i);
        fList.SetDetached(i, i % 2 == 0);
    }
    // With the flag cleared, the check after Import shows that importing itself counts as a
    // change, whereas Discard leaves none.
    fList.ClearChanged();
    TFileLayoutStore imported(exported);
    fList.Import(imported);
    EXPECT_TRUE(fList.GetChanged());
    for (int i = 0; i < fList.GetCount(); ++i) {
        SCOPED_TRACE(fList.GetItem(i).Section.toStdString());
        EXPECT_EQ((TLayoutPlacement{fList.Bounds(i), fList.GetItem(i).ZOrder, fList.GetItem(i).Detached}),
                  before[std::size_t(i)]);
    }

    // Exported once more, the file is the same byte for byte.
    const QString again = folder.filePath("again.ini");
    {
        TFileLayoutStore store(again);
        fList.Save(store);
        store.Flush();
    }
    QFile first(exported);
    QFile second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

} // namespace
