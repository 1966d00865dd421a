/*
 * Checks the window that arranges its parts by itself: playlists stacked in one area, players in a
 * common row, the browser in a right panel and the cartwall below or in place of the playlists.
 * Each test builds a window on an engine double with the numbers of playlists and players it
 * needs, and measures the widgets once the window is shown. Positions of widgets with different
 * parents are first mapped into the window.
 */
#include "GUI/MainWindow/AutoMainForm.h"

#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainFormFixtures.h"
#include "GUI/MainWindow/PlaylistStacking.h"

#include <QDir>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AutoMainFormTest : public MainWindowFixture<TAutoMainForm> {
protected:
    // May be called repeatedly in one test. The new window is complete before reset deletes the
    // old one, so references into the earlier window end with the call.
    TAutoMainForm& Form(int iPlaylists, int iPlayers, bool iCartwall = false) {
        fForm.reset(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance,
                                                      EngineDouble(iPlaylists, iPlayers, iCartwall)));
        fForm->resize(1200, 900);
        fForm->show();
        return *fForm;
    }
};

TEST_F(AutoMainFormTest, PlaylistsShareTheirAreaAboveEachOtherOnEveryResize) {
    struct TCase {
        int Playlists;
        int AreaHeight;
    };
    // 501 pixels do not divide evenly between two playlists, and a single playlist has no
    // neighbour.
    for (const TCase& c : {TCase{3, 600}, TCase{2, 501}, TCase{1, 450}}) {
        TAutoMainForm& form = Form(c.Playlists, 1);
        QWidget* area = form.GetPlaylistArea();
        // The window is shown, so Qt delivers the resize event within this call and the new places
        // can be read without running an event loop.
        area->resize(area->width(), c.AreaHeight);
        const std::vector<TStackedPlaylist> expected = StackPlaylists(c.AreaHeight, c.Playlists);
        // Guards the indexes used in the loop below.
        ASSERT_EQ(form.PlaybackFormCount(), c.Playlists);
        for (int i = 0; i < c.Playlists; ++i) {
            const QRect place = form.GetPlaybackForm(i)->geometry();
            EXPECT_EQ(place.top(), expected[std::size_t(i)].Top) << c.Playlists << " playlists, window " << i;
            EXPECT_EQ(place.height(), expected[std::size_t(i)].Height)
                << c.Playlists << " playlists, window " << i;
            EXPECT_EQ(place.width(), area->width());
        }
    }
    // The case the operator sees most: three playlists in 600 pixels.
    TAutoMainForm& form = Form(3, 1);
    form.GetPlaylistArea()->resize(form.GetPlaylistArea()->width(), 600);
    // Fixed numbers here, as the loop above only compares with StackPlaylists. A third of 600 is
    // 200: the first window is 198 high, which leaves 2 pixels before the next at 200, and the
    // last keeps its full 200.
    EXPECT_EQ(form.GetPlaybackForm(0)->height(), 198);
    EXPECT_EQ(form.GetPlaybackForm(1)->geometry().top(), 200);
    EXPECT_EQ(form.GetPlaybackForm(2)->height(), 200);
}

TEST_F(AutoMainFormTest, PlayersShareOneRowAsTallAsTheTallestPanel) {
    TAutoMainForm& form = Form(2, 2);
    QWidget* row = form.GetPlayerRow();
    ASSERT_TRUE(row->isVisible());
    std::vector<int> widths;
    int tallest = 0;
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p) {
            TOrdinaryPlayerForm* player = form.GetPlayerForm(i, p);
            EXPECT_EQ(player->parentWidget(), row);
            widths.push_back(player->width());
            tallest = std::max(tallest, player->OptimalHeight());
        }
    // Whole pixels cannot always be shared evenly, so a difference of one is allowed: 923 pixels
    // for four panels would be three of 231 and one of 230.
    EXPECT_LE(
        *std::max_element(widths.begin(), widths.end()) - *std::min_element(widths.begin(), widths.end()), 1);
    // The row follows the largest OptimalHeight, not the height a panel happens to have.
    EXPECT_EQ(row->height(), tallest);
    // Left to right in the order of the playlists and their players.
    EXPECT_LT(form.GetPlayerForm(0, 1)->x(), form.GetPlayerForm(1, 0)->x());
}

TEST_F(AutoMainFormTest, TheToolbarSpansTheLeftAreaAndTheRightPanelHoldsTheBrowser) {
    TAutoMainForm& form = Form(1, 2);
    QToolBar* toolbar = form.GetToolbar();
    QWidget* right = form.GetRightPanel();
    EXPECT_EQ(form.GetBrowserShowHideControl(), right);
    ASSERT_TRUE(right->isVisible());
    const QRect toolbarPlace(toolbar->mapTo(&form, QPoint()), toolbar->size());
    const QPoint rightTop = right->mapTo(&form, QPoint());
    // QRect's right is the last pixel inside, left + width - 1, so a smaller value means the two
    // do not overlap.
    EXPECT_LT(toolbarPlace.right(), rightTop.x());
    EXPECT_EQ(rightTop.y(), toolbarPlace.top()) << "the right panel reaches up beside the toolbar";
    EXPECT_EQ(right->width(), 276);
}

TEST_F(AutoMainFormTest, WithoutPlaylistsTheEmbeddedCartwallIsTheLeftArea) {
    TAutoMainForm& form = Form(0, 0, true);
    EXPECT_FALSE(form.GetPlaylistArea()->isVisible());
    EXPECT_FALSE(form.GetPlayerRow()->isVisible());
    TCartwallForm* cartwall = form.GetCartwallForm();
    ASSERT_NE(cartwall, nullptr);
    // A cartwall in a window of its own would make the height below say nothing about the left
    // area.
    ASSERT_FALSE(form.GetCartwallOwnWindow());
    // Without playlists it grows past the 300 pixels that limit it beside them.
    EXPECT_GT(cartwall->height(), 300);
    // With playlists it sits below them at its fixed height.
    TAutoMainForm& withPlaylists = Form(1, 2, true);
    EXPECT_EQ(withPlaylists.GetCartwallForm()->maximumHeight(), 300);
    // The parent's origin mapped into the window plus the cartwall's own y is its top in window
    // coordinates, comparable with the top of the playlist area.
    EXPECT_GT(withPlaylists.GetCartwallForm()->parentWidget()->mapTo(&withPlaylists, QPoint()).y() +
                  withPlaylists.GetCartwallForm()->y(),
              withPlaylists.GetPlaylistArea()->mapTo(&withPlaylists, QPoint()).y());
}

} // namespace
