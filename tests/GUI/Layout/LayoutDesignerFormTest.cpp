/*
 * Tests the layout designer on a small main window with six parts inside it and one detached part
 * in a window of its own. The tests change a part through the number fields, the check boxes or
 * mouse events sent to its handles, then check that the part, the fields, the handles and the
 * changed flag agree. Parts are addressed by their index in the designer's sorted list, which is
 * looked up by section name. The expected coordinates all derive from the staggered geometry given
 * in SetUp.
 */
#include "GUI/Layout/LayoutDesignerForm.h"

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Layout/ControlPosition.h"
#include "GUI/Layout/LayoutFile.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// A main window with parts positioned as the free layout does it, one detached.
class LayoutDesignerFormTest : public testing::Test {
protected:
    void SetUp() override {
        fMainWindow = std::make_unique<QWidget>();
        fMainWindow->resize(1000, 800);
        fDesigner = new TLayoutDesignerForm(fMainWindow.get(), fInstance);
        const char* sections[] = {"Toolbar",   "ScreenObject2", "ScreenObject10",
                                  "Playlist0", "Player0_0",     "Player0_1"};
        // Serves both as the offset and as the z-order: Toolbar lies at (100, 100) with z-order 0,
        // Playlist0 at (160, 160) with 3, and Player0_1 at (200, 200) with 5. The detached part
        // gets 6.
        int k = 0;
        for (const char* section : sections) {
            auto* part = new QWidget(fMainWindow.get());
            part->setGeometry(100 + 20 * k, 100 + 20 * k, 200, 100);
            fDesigner->AddControl(section, part, k, false);
            ++k;
        }
        fDetached = std::make_unique<QWidget>();
        fDetached->setGeometry(600, 500, 200, 100);
        fDesigner->AddControl("Cartwall", fDetached.get(), k, true);
        fMainWindow->show();
        fDesigner->show();
    }
    // The windows go before the instance that the designer was given. The inner parts are children
    // of the main window and are deleted with it, while the detached one has no parent and needs
    // its own reset.
    void TearDown() override {
        fDetached.reset();
        fMainWindow.reset();
        ReleaseInstance(fInstance);
    }
    // The index follows the sorted list, not the order of adding: Toolbar is added first but has
    // index 6. An unknown section gives -1.
    int IndexOf(const char* iSection) const {
        return int(fDesigner->GetPositions().Sections().indexOf(iSection));
    }
    QWidget* Part(const char* iSection) const {
        return fDesigner->GetPositions().GetItem(IndexOf(iSection)).Control;
    }
    // Presses iButton of the question that SaveConfirmation asks, and returns its answer.
    bool AnswerSaveConfirmation(const char* iButton, std::size_t& oQuestions) {
        TModalScript script(
            {[&](QWidget* iDialog) { FindChildWithText<QPushButton>(iDialog, iButton)->click(); }});
        const bool result = fDesigner->SaveConfirmation();
        // Stays 0 when SaveConfirmation returns without asking, since the script's step then never
        // runs.
        oQuestions = script.Done();
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<QWidget> fMainWindow;
    std::unique_ptr<QWidget> fDetached;
    TLayoutDesignerForm* fDesigner = nullptr;
};

// Takes a global point and works out the local one at each call, because a handle moves under the
// pointer during a drag. sendEvent returns after the event has been handled, so the event can live
// on the stack and the result can be checked at once.
void SendMouse(QWidget* iTarget, QEvent::Type iType, const QPoint& iGlobal) {
    const QPointF local = iTarget->mapFromGlobal(iGlobal);
    QMouseEvent event(iType, local, local, iGlobal, Qt::LeftButton,
                      iType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(iTarget, &event);
}

TEST_F(LayoutDesignerFormTest, ListsThePartsInNaturalOrder) {
    QStringList shown;
    for (int i = 0; i < fDesigner->ObjectList()->count(); ++i)
        shown << fDesigner->ObjectList()->item(i)->text();
    // Numbers inside the names compare by value, so ScreenObject2 comes before ScreenObject10; a
    // plain text comparison would reverse them.
    EXPECT_EQ(shown, (QStringList{"Cartwall", "Player0_0", "Player0_1", "Playlist0", "ScreenObject2",
                                  "ScreenObject10", "Toolbar"}));
    EXPECT_EQ(shown, fDesigner->GetPositions().Sections());
}

TEST_F(LayoutDesignerFormTest, TogglingOnlyTheDetachBoxAsksToSaveOnClose) {
    std::size_t questions = 0;
    // Returns true although the script would press Cancel, because no question appears.
    EXPECT_TRUE(AnswerSaveConfirmation("Cancel", questions));
    EXPECT_EQ(questions, 0u) << "nothing to save, nothing asked";

    fDesigner->Select(IndexOf("Playlist0"));
    fDesigner->DetachBox()->click();
    EXPECT_TRUE(fDesigner->GetChanged());
    // Cancel returns false and keeps the change pending, which is why the next call asks again.
    EXPECT_FALSE(AnswerSaveConfirmation("Cancel", questions));
    EXPECT_EQ(questions, 1u);
    EXPECT_TRUE(AnswerSaveConfirmation("Yes", questions));
    EXPECT_FALSE(fDesigner->GetChanged());
    // The default is false, so true can only come from the value that "Yes" has saved.
    EXPECT_TRUE(fInstance->GetConfig()->ReadOnOff(cLayoutCategory, "Playlist0", "Detached", false));
}

TEST_F(LayoutDesignerFormTest, TheNumbersEditTheSelectedPart) {
    fDesigner->Select(IndexOf("Toolbar"));
    EXPECT_EQ(fDesigner->LeftEdit()->value(), 100);
    EXPECT_EQ(fDesigner->ZOrderEdit()->value(), 0);
    EXPECT_FALSE(fDesigner->GetChanged()) << "showing a selection is no edit";
    fDesigner->WidthEdit()->setValue(321);
    EXPECT_EQ(Part("Toolbar")->width(), 321);
    EXPECT_TRUE(fDesigner->GetChanged());
    // The handles follow: the bottom-right one sits on the new corner.
    const TControlPosition* handles = fDesigner->GetControlPosition(IndexOf("Toolbar"));
    // The part's corner is at (100 + 321, 100 + 100) = (421, 200), and the handle starts 2 pixels
    // before it, at (419, 198).
    EXPECT_EQ(handles->GetResizeNode(4)->pos(), QPoint(100 + 321 - 2, 100 + 100 - 2));
    EXPECT_EQ(handles->GetResizeNode(8)->size(), QSize(8, 8));
}

TEST_F(LayoutDesignerFormTest, DraggingAHandleSizesOrMovesThePart) {
    const int playlist = IndexOf("Playlist0");
    QWidget* part = Part("Playlist0");
    const QRect before = part->geometry();
    TControlPosition* handles = fDesigner->GetControlPosition(playlist);

    QWidget* corner = handles->GetResizeNode(4);
    // Point (2, 2) of this handle is exactly the part's corner, so the drag has no offset, and the
    // pointer's distance from the part's top left becomes the new size, here 350 by 260.
    const QPoint start = corner->mapToGlobal(QPoint(2, 2));
    SendMouse(corner, QEvent::MouseButtonPress, start);
    EXPECT_EQ(fDesigner->GetSelected(), playlist) << "grabbing a handle selects its part";
    const QPoint to = fMainWindow->mapToGlobal(QPoint(before.left() + 350, before.top() + 260));
    SendMouse(corner, QEvent::MouseMove, to);
    SendMouse(corner, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(part->geometry(), QRect(before.topLeft(), QSize(350, 260)));
    EXPECT_EQ(fDesigner->WidthEdit()->value(), 350);
    EXPECT_TRUE(fDesigner->GetChanged());

    QWidget* centre = handles->GetResizeNode(8);
    // The centre handle moves the part without sizing it: by (-30, 45), from (160, 160) to (130,
    // 205). The handle then sits at (130 + 175 - 4, 205 + 130 - 4) = (301, 331).
    const QPoint grab = centre->mapToGlobal(QPoint(4, 4));
    SendMouse(centre, QEvent::MouseButtonPress, grab);
    SendMouse(centre, QEvent::MouseMove, grab + QPoint(-30, 45));
    SendMouse(centre, QEvent::MouseButtonRelease, grab + QPoint(-30, 45));
    EXPECT_EQ(part->geometry(), QRect(before.topLeft() + QPoint(-30, 45), QSize(350, 260)));
    EXPECT_EQ(centre->pos(), QPoint(part->x() + 350 / 2 - 4, part->y() + 260 / 2 - 4));
}

TEST_F(LayoutDesignerFormTest, ADetachedPartHasNoHandlesAndMouseResizingHidesTheOthers) {
    const TControlPosition* detached = fDesigner->GetControlPosition(IndexOf("Cartwall"));
    const TControlPosition* toolbar = fDesigner->GetControlPosition(IndexOf("Toolbar"));
    for (int n = 0; n < TControlPosition::cNodeCount; ++n) {
        EXPECT_EQ(detached->GetResizeNode(n), nullptr);
        // An ASSERT, since the visibility checks below dereference a node of the toolbar.
        ASSERT_NE(toolbar->GetResizeNode(n), nullptr);
    }
    EXPECT_TRUE(toolbar->GetResizeNode(0)->isVisible());
    fDesigner->MouseResizingBox()->click();
    EXPECT_FALSE(toolbar->GetResizeNode(0)->isVisible());
    // The detached part still moves by the numbers.
    fDesigner->Select(IndexOf("Cartwall"));
    fDesigner->LeftEdit()->setValue(640);
    EXPECT_EQ(fDetached->x(), 640);
}

TEST_F(LayoutDesignerFormTest, HigherZOrdersLieAboveAndHandlesAboveTheirPart) {
    fDesigner->Select(IndexOf("Toolbar"));
    fDesigner->ZOrderEdit()->setValue(50);
    // Qt keeps sibling widgets in children() from bottom to top, so a higher index lies above. The
    // list is a copy and must be taken after the z-order change.
    const QObjectList stack = fMainWindow->children();
    const auto at = [&](const QObject* iWidget) { return stack.indexOf(const_cast<QObject*>(iWidget)); };
    QWidget* toolbar = Part("Toolbar");
    // Toolbar started lowest with 0, and 50 now exceeds the 5 of Player0_1, the highest of the
    // other inner parts.
    EXPECT_GT(at(toolbar), at(Part("Player0_1"))) << "the toolbar's z-order is now the highest";
    const TControlPosition* handles = fDesigner->GetControlPosition(IndexOf("Toolbar"));
    for (int n = 0; n < TControlPosition::cNodeCount; ++n)
        EXPECT_GT(at(handles->GetResizeNode(n)), at(toolbar));
    EXPECT_TRUE(fDesigner->GetChanged());
}

} // namespace
