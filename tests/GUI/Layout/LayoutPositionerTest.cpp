/*
 * Positions single widgets through the positioner, without a real main form. Each call reads the
 * saved keys for a section, takes one step of the cascade and returns the widget that was placed,
 * which is a new container window when the part is detached. Stacking is a separate step after all
 * parts are positioned. When a designer is given, the parts laid out by the positioner are also
 * listed there.
 */
#include "GUI/Layout/LayoutPositioner.h"

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Layout/ControlPosition.h"
#include "GUI/Layout/LayoutDesignerForm.h"
#include "GUI/ToolWindows/Base/DetachedScreenObjectContainerForm.h"

#include <gtest/gtest.h>

namespace {

class LayoutPositionerTest : public testing::Test {
protected:
    void TearDown() override {
        // The window goes first and takes its child parts with it, while the instance they were
        // positioned with still exists.
        fMainWindow.reset();
        ReleaseInstance(fInstance);
    }
    // The main window owns the part; a test must not delete it.
    QWidget* NewPart() { return new QWidget(fMainWindow.get()); }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<QWidget> fMainWindow = std::make_unique<QWidget>();
};

TEST_F(LayoutPositionerTest, AnEmptyLayoutCascadesThePartsAndStacksThemInOrder) {
    TLayoutPositioner positioner(fMainWindow.get(), fInstance, nullptr);
    std::vector<QWidget*> parts;
    for (const QString& section : {QString("ProgressBar"), QString("Browser"), QString("Toolbar")})
        parts.push_back(positioner.PositionScreenObject(section, NewPart()));
    EXPECT_EQ(parts[0]->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(parts[1]->geometry(), QRect(20, 20, 200, 100));
    EXPECT_EQ(parts[2]->geometry(), QRect(40, 40, 200, 100));
    positioner.ApplyStacking();
    // Taken after ApplyStacking, since the order of the children is the result to check; a later
    // index lies higher.
    const QObjectList stack = fMainWindow->children();
    EXPECT_LT(stack.indexOf(parts[0]), stack.indexOf(parts[1]));
    EXPECT_LT(stack.indexOf(parts[1]), stack.indexOf(parts[2]));
}

TEST_F(LayoutPositionerTest, ADetachedPartMovesIntoAWindowOfItsOwn) {
    const IConfigurationPtr config = fInstance->GetConfig();
    // Both sections get the same keys, so the different outcomes below come from the false passed
    // for the cartwall.
    for (const char* section : {"Playlist0", "Cartwall"}) {
        config->WriteOnOff(cLayoutCategory, section, "Detached", true);
        config->WriteInteger(cLayoutCategory, section, "Left", 700);
        config->WriteInteger(cLayoutCategory, section, "Width", 480);
    }
    config->WriteInteger(cLayoutCategory, "Playlist0", "ZOrder", 5);
    config->WriteInteger(cLayoutCategory, "Player0_0", "ZOrder", 5);
    auto designer = new TLayoutDesignerForm(fMainWindow.get(), fInstance);
    TLayoutPositioner positioner(fMainWindow.get(), fInstance, designer);

    QWidget* playlist = NewPart();
    // The result is the container and no longer the part itself, so a caller has to go on with the
    // returned widget.
    QWidget* placed = positioner.PositionScreenObject("Playlist0", playlist);
    auto* container = dynamic_cast<TDetachedScreenObjectContainerForm*>(placed);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(playlist->parentWidget(), container);
    EXPECT_TRUE(container->isWindow());
    EXPECT_EQ(container->windowTitle(), "VELMAR CORAVEL");
    // Left and Width are saved; Top 0 and Height 100 come from step 0 of the cascade.
    EXPECT_EQ(container->geometry(), QRect(700, 0, 480, 100));

    // A cartwall in a window of its own is placed, but is not detached nor listed.
    QWidget cartwallWindow;
    EXPECT_EQ(positioner.PositionScreenObject("Cartwall", &cartwallWindow, false), &cartwallWindow);
    EXPECT_EQ(cartwallWindow.geometry(), QRect(700, 20, 480, 100));
    QWidget* player = positioner.PositionScreenObject("Player0_0", NewPart());
    // Its only key is ZOrder, so the bounds are those of step 2. The cartwall therefore used up
    // step 1.
    EXPECT_EQ(player->geometry(), QRect(40, 40, 200, 100));
    EXPECT_EQ(positioner.GetControlCount(), 3);

    // Sorted by section, which puts Playlist0 at index 1 for the checks that follow.
    EXPECT_EQ(designer->GetPositions().Sections(), (QStringList{"Player0_0", "Playlist0"}));
    EXPECT_TRUE(designer->GetPositions().GetItem(1).OriginalDetached);
    EXPECT_EQ(designer->GetControlPosition(1)->GetResizeNode(0), nullptr);

    // The operator cannot close the window; it goes with the main window.
    EXPECT_FALSE(container->close());
    EXPECT_TRUE(container->isVisible());
}

} // namespace
