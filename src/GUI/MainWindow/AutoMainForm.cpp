/*
 * Fills the base window's client area with a resizable layout and puts the forms made by TMainForm
 * into it. The constructor builds the empty panels first; TMainForm::FormCreate then creates the
 * forms and calls the Place methods here one by one, so these can rely on the panels and on the
 * forms placed before them. Afterwards resize events keep things in step: the playlist area
 * divides its height anew, and the player row takes the height of its tallest panel.
 */
#include "GUI/MainWindow/AutoMainForm.h"

#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/MainWindow/PlaylistStacking.h"
#include "GUI/Players/OrdinaryPlayerForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/Players/ProgressPanel.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Starting sizes in pixels. The player row's height holds until UpdatePlayerRowHeight measures
// real panels, while the cartwall's height stays fixed when there are playlists above it.
constexpr int cMargin = 3;
constexpr int cRightPanelWidth = 276;
constexpr int cPlayerRowHeight = 153;
constexpr int cCartwallHeight = 300;

// Runs a handler whenever the watched widget changes its size.
class TResizeWatcher final : public QObject {
public:
    // The watched widget becomes the parent, so Qt deletes the watcher together with it and the
    // caller keeps no pointer.
    TResizeWatcher(QWidget* iWatched, std::function<void()> iHandler)
        : QObject(iWatched), fHandler(std::move(iHandler)) {
        iWatched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override {
        // Qt sends the resize event after the geometry has changed, so the handler already reads
        // the new size. The event is passed on, not swallowed.
        if (iEvent->type() == QEvent::Resize)
            fHandler();
        return QObject::eventFilter(iObject, iEvent);
    }

private:
    std::function<void()> fHandler;
};

QVBoxLayout* ColumnLayout(QWidget* iPanel) {
    auto* layout = new QVBoxLayout(iPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// Builds the panels and nothing that needs the engine, which does not exist before FormCreate.
TAutoMainForm::TAutoMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TEngineMaker iEngineMaker)
    : TMainForm(iOwner, iInstance, std::move(iEngineMaker)) {
    auto* clientLayout = new QHBoxLayout(GetClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    spLeftRight = new QSplitter(Qt::Horizontal, GetClientArea());
    spLeftRight->setObjectName(QStringLiteral("spLeftRight"));
    spLeftRight->setHandleWidth(2);
    spLeftRight->setChildrenCollapsible(false);
    clientLayout->addWidget(spLeftRight);

    pnlMain = new QWidget(spLeftRight);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    fMainLayout = ColumnLayout(pnlMain);
    pnlLeft = new QWidget(pnlMain);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    fMainLayout->addWidget(pnlLeft, 1);
    fLeftLayout = ColumnLayout(pnlLeft);

    // The playlists are stacked by hand, not by a layout: their heights are divided anew on
    // every resize of the area.
    pnlPlaylists = new QWidget(pnlLeft);
    pnlPlaylists->setObjectName(QStringLiteral("pnlPlaylists"));
    fPlaylistSplitter = new QSplitter(Qt::Vertical, pnlPlaylists);
    fPlaylistSplitter->setHandleWidth(cPlaylistSplitterHeight);
    fPlaylistSplitter->setChildrenCollapsible(false);
    // Without opaque resizing the playlists are laid out once, when the handle is released, and
    // not during the drag.
    fPlaylistSplitter->setOpaqueResize(false);
    new TResizeWatcher(pnlPlaylists, [this] { StackPlaylistWindows(); });
    fLeftLayout->addWidget(pnlPlaylists, 1);

    gpPlayers = new QWidget(pnlLeft);
    gpPlayers->setObjectName(QStringLiteral("gpPlayers"));
    fPlayersLayout = new QGridLayout(gpPlayers);
    fPlayersLayout->setContentsMargins(2, 2, 2, 2);
    fPlayersLayout->setSpacing(0);
    gpPlayers->setFixedHeight(cPlayerRowHeight);
    fLeftLayout->addWidget(gpPlayers);

    pnlRight = new QWidget(spLeftRight);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    fRightLayout = ColumnLayout(pnlRight);
    fRightLayout->setContentsMargins(cMargin, cMargin, cMargin, cMargin);
    fRightLayout->setSpacing(cMargin);
    fRightLayout->addStretch(1);
    // Stretch 1 against 0: a window made wider gives the gain to the left side, and the right
    // panel keeps its width.
    spLeftRight->setStretchFactor(0, 1);
    spLeftRight->setStretchFactor(1, 0);
    spLeftRight->setSizes({1, cRightPanelWidth});

    // The toolbar spans the left area only.
    QToolBar* toolbar = GetToolbar();
    // The base constructor put the toolbar into its own layout. It has to leave that layout before
    // it joins the one of pnlMain, where index 0 puts it above pnlLeft.
    if (QLayout* layout = toolbar->parentWidget()->layout())
        layout->removeWidget(toolbar);
    toolbar->setParent(pnlMain);
    fMainLayout->insertWidget(0, toolbar);
}

TAutoMainForm::~TAutoMainForm() = default;

// The base call comes first because it creates the player and playlist forms that the rest loops
// over, measures and counts.
void TAutoMainForm::FormCreate() {
    TMainForm::FormCreate();
    for (const auto& players : fPlayer)
        for (TOrdinaryPlayerForm* player : players)
            player->SetOnAppearanceChanged([this] { UpdatePlayerRowHeight(); });
    // The panels share the row in equal widths.
    for (int c = 0; c < fPlayersLayout->count(); ++c)
        fPlayersLayout->setColumnStretch(c, 1);
    // A cartwall-only setup: with both areas hidden, the cartwall gets the whole left side.
    if (fPlaybackForm.empty()) {
        pnlPlaylists->hide();
        gpPlayers->hide();
    }
    UpdatePlayerRowHeight();
}

void TAutoMainForm::resizeEvent(QResizeEvent* iEvent) {
    TMainForm::resizeEvent(iEvent);
    UpdatePlayerRowHeight();
}

// Splits the area's height among the playlists. It also runs before any playlist exists, hence the
// early return at zero.
void TAutoMainForm::StackPlaylistWindows() {
    fPlaylistSplitter->setGeometry(pnlPlaylists->rect());
    const int count = int(fPlaybackForm.size());
    if (count == 0)
        return;
    QList<int> sizes;
    for (const TStackedPlaylist& place : StackPlaylists(pnlPlaylists->height(), count))
        sizes << place.Height;
    fPlaylistSplitter->setSizes(sizes);
}

// The last height starts at -1, so the first measurement counts as a change; later calls with the
// same maximum leave the layout alone. Panels of 120 and 140 give a row of 140. Without players
// the starting height stays.
void TAutoMainForm::UpdatePlayerRowHeight() {
    int height = 0;
    for (const auto& players : fPlayer)
        for (TOrdinaryPlayerForm* player : players)
            height = std::max(height, player->OptimalHeight());
    if (height == fLastMaxPlayerHeight || fPlayerCount == 0)
        return;
    fLastMaxPlayerHeight = height;
    gpPlayers->setFixedHeight(height);
}

void TAutoMainForm::PlacePlaybackForm(int iIndex) {
    TPlaybackForm* form = fPlaybackForm.at(std::size_t(iIndex));
    // Qt::Widget turns the form, created without an owner, into an embedded child. setParent hides
    // it, and the caller shows it again.
    form->setParent(fPlaylistSplitter, Qt::Widget);
    fPlaylistSplitter->insertWidget(iIndex, form);
    // The last playlist alone stretches: of three, indexes 0 and 1 get factor 0 and index 2 gets
    // 1.
    fPlaylistSplitter->setStretchFactor(iIndex, iIndex + 1 == fEngine->GetPlaybackControlCount() ? 1 : 0);
}

void TAutoMainForm::PlacePlayerForm(int iPlaylist, int iPlayer) {
    TOrdinaryPlayerForm* player = fPlayer.at(std::size_t(iPlaylist)).at(std::size_t(iPlayer));
    player->setParent(gpPlayers, Qt::Widget);
    // Columns run on across the playlists: if the first has two players in columns 0 and 1, the
    // second playlist's first player goes to column 2.
    const int column = fPlayersLayout->count();
    fPlayersLayout->addWidget(player, 0, column);
}

void TAutoMainForm::PlaceCartwallForm() {
    fCartWallForm->setParent(pnlLeft, Qt::Widget);
    // This test needs the playlist forms to exist already, so the base creates them before the
    // cartwall.
    if (fPlaybackForm.empty()) {
        // Without playlists the cartwall is the left area.
        fLeftLayout->addWidget(fCartWallForm, 1);
        return;
    }
    fCartWallForm->setFixedHeight(cCartwallHeight);
    fLeftLayout->addWidget(fCartWallForm);
    fLeftLayout->setAlignment(fCartWallForm, Qt::AlignBottom);
    fCartWallForm->setContentsMargins(cMargin, cMargin, cMargin, cMargin);
}

void TAutoMainForm::PlaceProgressPanel() {
    fProgressPanel->setParent(pnlLeft);
    fProgressPanel->setContentsMargins(cMargin, cMargin, cMargin, cMargin);
    // The cartwall may already be in the layout, so the panel is inserted right after the player
    // row instead of being appended below the cartwall.
    fLeftLayout->insertWidget(fLeftLayout->indexOf(gpPlayers) + 1, fProgressPanel);
}

// Chooses what the browser button shows and hides: the browser's own window, or the whole right
// panel with the screen objects in it. It must run before PlaceToolWindow, because it takes item 0
// of the right layout to be the stretch.
void TAutoMainForm::PlaceBrowserForm() {
    if (fBrowserForm && fBrowserOptions.Contains(TBrowserOption::boSeparateWindow)) {
        fBrowserShowHideControl = fBrowserForm;
        fBrowserForm->setVisible(fBrowserOptions.Contains(TBrowserOption::boVisibleAtStartup));
        return;
    }
    fBrowserShowHideControl = pnlRight;
    if (!fBrowserForm)
        return;
    // The browser takes the room between the screen objects of the top and of the bottom.
    if (QLayoutItem* stretch = fRightLayout->takeAt(0))
        delete stretch;
    fBrowserForm->setParent(pnlRight, Qt::Widget);
    fRightLayout->insertWidget(0, fBrowserForm, 1);
    fBrowserForm->show();
    pnlRight->setVisible(fBrowserOptions.Contains(TBrowserOption::boVisibleAtStartup));
}

// The stretch or the browser sits at index fTopToolWindows. For a list of A top, B bottom, C top,
// D bottom, the calls come as D, C, B, A and end as A, C, browser, B, D.
void TAutoMainForm::PlaceToolWindow(TBaseToolWindowForm* iForm) {
    iForm->setParent(pnlRight, Qt::Widget);
    iForm->setFixedHeight(iForm->GetPreferredHeight());
    // Placed from the last to the first: each goes above those of its edge placed before it.
    if (iForm->GetBottomAligned()) {
        fRightLayout->insertWidget(fTopToolWindows + 1, iForm);
    } else {
        fRightLayout->insertWidget(0, iForm);
        ++fTopToolWindows;
    }
}
