/*
 * Drives the graphical cue editor on a 60 second item, checking that its text commands and zoom
 * buttons change the waveform display. It also checks that the display's callbacks reach the
 * pre-listen position and the marker tree. The fixture builds item and editor anew for each test,
 * and the item is set only after the form is shown.
 */
#include "GUI/Editors/GraphicalCueEditorForm.h"

#include "Classes/TestInstance.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/CueMarkerTreeView.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/Waveform/WaveformDisplay.h"
#include "Playout/SourceControlFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class GraphicalCueEditorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        fItem = CreateObject<TSourceControlTestItem>(fInstance);
        fItem->SetDuration(60);
        fEditor.reset(CreateInstanceForm<TGraphicalCueEditorForm>(nullptr, fInstance));
        fEditor->show();
        fEditor->SetItem(fItem);
    }
    // Teardown runs from user to used: the editor first, then the item it displays, then the
    // instance both were created with.
    void TearDown() override {
        fEditor.reset();
        fItem.reset();
        fInstance->Finalize();
        ReleaseInstance(fInstance);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TSourceControlTestItem> fItem;
    std::unique_ptr<TGraphicalCueEditorForm> fEditor;
};

// Each step doubles or halves the level: three zooms in give 1, 2, 4, 8, and one zoom out gives 4.
// A longer command or a trailing space must be refused and leave the level at 4, so a match on the
// beginning alone would fail here.
TEST_F(GraphicalCueEditorFormTest, ZoomCommandsAreComparedWhole) {
    TWaveformDisplay* display = fEditor->GetWaveformDisplay();
    ASSERT_EQ(display->GetItem(), fItem);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fEditor->ExecuteCommand("CUEEDITOR ZOOM IN"));
    EXPECT_EQ(display->GetZoomLevel(), 8);
    EXPECT_TRUE(fEditor->ExecuteCommand("CUEEDITOR ZOOM OUT"));
    EXPECT_EQ(display->GetZoomLevel(), 4);
    EXPECT_FALSE(fEditor->ExecuteCommand("CUEEDITOR ZOOM OUT FULLY"));
    EXPECT_FALSE(fEditor->ExecuteCommand("CUEEDITOR ZOOM IN "));
    EXPECT_EQ(display->GetZoomLevel(), 4);
    EXPECT_TRUE(fEditor->ExecuteCommand("CUEEDITOR ZOOM OUT FULL"));
    EXPECT_EQ(display->GetZoomLevel(), 1);

    // The buttons act about the middle, as the commands do.
    QTest::mouseClick(fEditor->GetZoomInButton(), Qt::LeftButton);
    EXPECT_EQ(display->GetZoomLevel(), 2);
    QTest::mouseClick(fEditor->GetZoomOutFullButton(), Qt::LeftButton);
    EXPECT_EQ(display->GetZoomLevel(), 1);
}

// The callbacks are called directly, as the display would call them, so this covers the wiring and
// not the mouse handling.
TEST_F(GraphicalCueEditorFormTest, TheWaveformIsBoundToThePreListenPositionAndTheMarkerLists) {
    TWaveformDisplay* display = fEditor->GetWaveformDisplay();
    EXPECT_TRUE(fEditor->GetTopPanel()->isAncestorOf(display));
    ASSERT_TRUE(display->OnGetPosition && display->OnSetPosition && display->OnSelectCueMarker);
    // The position is written through the display and read back both from the editor and through
    // the display, so both directions must meet in one value.
    display->OnSetPosition(12.5);
    EXPECT_DOUBLE_EQ(fEditor->GetPlayPosition(), 12.5);
    EXPECT_DOUBLE_EQ(display->OnGetPosition(), 12.5);
    display->OnSelectCueMarker(TCuePositionType::ptHookIn);
    // Starts at a different marker type, so that the comparison below cannot pass on a value the
    // call left untouched.
    TCuePositionType selected = TCuePositionType::ptCueIn;
    ASSERT_TRUE(fEditor->GetAllCueMarkerTreeView()->GetSelectedPositionType(selected));
    EXPECT_EQ(selected, TCuePositionType::ptHookIn);
    // The base's five glyphs, then zoom in, zoom out, zoom to fit and reload.
    EXPECT_EQ(fEditor->GetImageList()->GetCount(), 9);
    // Indexes count from zero, so the last of the nine glyphs has index 8.
    EXPECT_EQ(fEditor->GetReloadButton()->GetGlyphIndex(), 8);
    EXPECT_EQ(fEditor->GetReloadButton()->toolTip(), "Reload waveform");
}

} // namespace
