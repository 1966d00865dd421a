/*
 * Checks how a part of the main window gets its place: from a default cascade, from saved keys
 * laid over it, or from an ini file. A cascade reads its store as it goes and counts the parts it
 * has placed, so the order of the calls decides the defaults. LayoutSectionOrder supplies that
 * order by section name. The last test sends one placement through a file store and reads it back
 * with a second one.
 */
#include "GUI/Layout/LayoutFile.h"

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LayoutFileTest, AnEmptyLayoutCascadesInStepsOfTwentyAndStacksInPositioningOrder) {
    const auto instance = MakeTestInstance();
    TConfigLayoutStore store(instance->GetConfig());
    TLayoutCascade cascade(store);
    const TLayoutPlacement expected[] = {
        {QRect(0, 0, 200, 100), 0, false},
        {QRect(20, 20, 200, 100), 1, false},
        {QRect(40, 40, 200, 100), 2, false},
        {QRect(60, 60, 200, 100), 3, false},
    };
    // GetCount is read before Next adds to it, so the names run from Part0 to Part3. None of them
    // has saved keys, which leaves the bare cascade.
    for (const TLayoutPlacement& placement : expected)
        EXPECT_EQ(cascade.Next(QStringLiteral("Part%1").arg(cascade.GetCount()), true), placement);
    EXPECT_EQ(cascade.GetCount(), 4);
}

TEST(LayoutFileTest, SavedKeysReplaceTheDefaultsKeyByKey) {
    const auto instance = MakeTestInstance();
    const IConfigurationPtr config = instance->GetConfig();
    config->WriteInteger(cLayoutCategory, "Browser", "Left", 300);
    config->WriteInteger(cLayoutCategory, "Browser", "Height", 700);
    config->WriteInteger(cLayoutCategory, "Toolbar", "ZOrder", 9);
    config->WriteOnOff(cLayoutCategory, "Toolbar", "Detached", true);
    // The key is on, yet the part comes out attached, because the false passed to Next for it
    // overrules the key.
    config->WriteOnOff(cLayoutCategory, "Cartwall", "Detached", true);
    TConfigLayoutStore store(config);
    TLayoutCascade cascade(store);
    EXPECT_EQ(cascade.Next("ProgressBar", true), (TLayoutPlacement{QRect(0, 0, 200, 100), 0, false}));
    // ProgressBar has used up step 0, so the defaults here are those of step 1: 20, 20, 200, 100
    // and z-order 1. The saved Left 300 and Height 700 replace two of them; Top and Width stay.
    EXPECT_EQ(cascade.Next("Browser", true), (TLayoutPlacement{QRect(300, 20, 200, 700), 1, false}));
    EXPECT_EQ(cascade.Next("Toolbar", true), (TLayoutPlacement{QRect(40, 40, 200, 100), 9, true}));
    // A part whose parent is not the main window (a cartwall with a window of its own).
    EXPECT_EQ(cascade.Next("Cartwall", false), (TLayoutPlacement{QRect(60, 60, 200, 100), 3, false}));
}

TEST(LayoutFileTest, SectionsFollowThePositioningOrder) {
    struct TCase {
        const char* Name;
        TLayoutParts Parts;
        QStringList Sections;
    };
    // The first flag of Parts adds the progress bar, the second drops the browser and the last
    // adds the cartwall. Between them stand one flag per screen object and the number of players
    // per playlist. Numbers are not closed up: with the middle of three screen objects off, 0 and
    // 2 remain.
    const TCase cases[] = {
        {"two playlists of two players",
         {true, false, {}, {2, 2}, false},
         {"ProgressBar", "Browser", "Toolbar", "Playlist0", "Player0_0", "Player0_1", "Playlist1",
          "Player1_0", "Player1_1"}},
        {"a disabled screen object has no section",
         {false, false, {true, false, true}, {1}, true},
         {"Browser", "Toolbar", "ScreenObject0", "ScreenObject2", "Playlist0", "Player0_0", "Cartwall"}},
        {"a browser in a window of its own has no section",
         {false, true, {}, {}, true},
         {"Toolbar", "Cartwall"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LayoutSectionOrder(c.Parts), c.Sections);
    }
}

TEST(LayoutFileTest, AnExportedFileReadsBackAsWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString filename = folder.filePath("exported.ini");
    // A negative Left and a set Detached differ from the empty defaults used for reading, so a
    // lost key would show.
    const TLayoutPlacement written{QRect(-15, 30, 640, 480), 7, true};
    {
        TFileLayoutStore store(filename);
        WriteLayoutPlacement(store, "Playlist0", written);
        store.Flush();
    }
    TFileLayoutStore store(filename);
    EXPECT_EQ(ReadLayoutPlacement(store, "Playlist0", {}, true), written);
    EXPECT_EQ(ReadLayoutPlacement(store, "playlist0", {}, true), written) << "sections are found in any case";
    // The file has no section of this name, so each default must come back untouched.
    const TLayoutPlacement defaults{QRect(1, 2, 3, 4), 5, false};
    EXPECT_EQ(ReadLayoutPlacement(store, "Player0_0", defaults, true), defaults);
}

} // namespace
