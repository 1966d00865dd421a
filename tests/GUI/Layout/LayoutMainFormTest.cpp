/*
 * Builds a whole layout window on an engine double and checks where its parts land and how they
 * are stacked. The fixture's configuration stands in for the layout file: a test writes the saved
 * places first and then makes the window, which reads them while positioning its parts. Geometry
 * shows the bounds, and the order of the window's children shows the z-order.
 */
#include "GUI/Layout/LayoutMainForm.h"

#include "GUI/GUITestSupport.h"
#include "GUI/Layout/LayoutFile.h"
#include "GUI/Layout/LayoutPositioner.h"
#include "GUI/MainFormFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class LayoutMainFormTest : public MainWindowFixture<TLayoutMainForm> {
protected:
    void SetUp() override {
        // The base fixture comes first, as it makes the folder and the instance. The key is
        // written before a test calls Form, so the window is built with the progress panel
        // enabled.
        MainWindowFixture::SetUp();
        fConfig->WriteOnOff(QStringLiteral("gui"), TProgressPanel::cSection, QStringLiteral("Enabled"), true);
    }
    // The window belongs to fForm, so the reference holds until the next call or TearDown.
    TLayoutMainForm& Form(int iPlaylists, int iPlayers) {
        fForm.reset(CreateInstanceForm<TLayoutMainForm>(nullptr, fInstance, false,
                                                        EngineDouble(iPlaylists, iPlayers)));
        fForm->resize(1200, 900);
        fForm->show();
        return *fForm;
    }
    // Call it before Form. It leaves Detached unset, so the part stays in the main window.
    void Place(const QString& iSection, const QRect& iBounds, int iZOrder) {
        for (const auto& [key, value] : {std::pair{"Left", iBounds.left()}, std::pair{"Top", iBounds.top()},
                                         std::pair{"Width", iBounds.width()},
                                         std::pair{"Height", iBounds.height()}, std::pair{"ZOrder", iZOrder}})
            fConfig->WriteInteger(cLayoutCategory, iSection, QString::fromLatin1(key), value);
    }
    // The place of the part in the window's stack of children, the topmost highest.
    static int StackIndex(const QWidget& iWindow, const QWidget* iPart) {
        // Qt keeps sibling widgets in stacking order, and raising one moves it to the end of the
        // list. The list may also hold children that are not widgets, so compare two indexes
        // rather than expect exact ones. A part with another parent gives -1.
        return int(iWindow.children().indexOf(const_cast<QWidget*>(iPart)));
    }
};

TEST_F(LayoutMainFormTest, PartsWithoutSavedPlacesCascadeInTheOrderTheyArePositioned) {
    TLayoutMainForm& form = Form(2, 1);
    const std::vector<std::pair<QWidget*, QString>> parts{
        {form.GetProgressPanel(), "progress panel"}, {form.GetToolbar(), "toolbar"},
        {form.GetPlaybackForm(0), "playlist 0"},     {form.GetPlayerForm(0, 0), "player 0_0"},
        {form.GetPlaybackForm(1), "playlist 1"},     {form.GetPlayerForm(1, 0), "player 1_0"}};
    // Progress panel and toolbar, plus a window and one player for both playlists: 2 + 2 * 2 = 6.
    EXPECT_EQ(form.GetPositioner().GetControlCount(), int(parts.size()));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // A shared parent is what makes the geometries and stack indexes below comparable.
        EXPECT_EQ(parts[k].first->parentWidget(), &form) << parts[k].second.toStdString();
        // Step k lies 20 * k from the corner, so player 0_0 at k = 3 is at 60, 60.
        EXPECT_EQ(parts[k].first->geometry(), QRect(int(20 * k), int(20 * k), 200, 100))
            << parts[k].second.toStdString();
        if (k > 0) {
            EXPECT_GT(StackIndex(form, parts[k].first), StackIndex(form, parts[k - 1].first))
                << parts[k].second.toStdString() << " lies above the part positioned before it";
        }
    }
}

TEST_F(LayoutMainFormTest, SavedPlacesAndZOrdersComeFromTheLayoutFile) {
    Place(cLayoutToolbarSection, QRect(0, 0, 1200, 40), 9);
    Place(LayoutPlaylistSection(0), QRect(10, 20, 600, 500), 1);
    Place(LayoutPlayerSection(0, 0), QRect(10, 30, 300, 120), 1);
    TLayoutMainForm& form = Form(1, 1);
    EXPECT_EQ(form.GetToolbar()->geometry(), QRect(0, 0, 1200, 40));
    EXPECT_EQ(form.GetPlaybackForm(0)->geometry(), QRect(10, 20, 600, 500));
    EXPECT_EQ(form.GetPlayerForm(0, 0)->geometry(), QRect(10, 30, 300, 120));
    // The toolbar's higher z-order puts it above the rest although it came before them;
    // of the two equal ones the later lies above.
    EXPECT_GT(StackIndex(form, form.GetToolbar()), StackIndex(form, form.GetPlayerForm(0, 0)));
    EXPECT_GT(StackIndex(form, form.GetPlayerForm(0, 0)), StackIndex(form, form.GetPlaybackForm(0)));
    // The progress panel has no saved place: the first of the cascade.
    EXPECT_EQ(form.GetProgressPanel()->geometry(), QRect(0, 0, 200, 100));
}

} // namespace
