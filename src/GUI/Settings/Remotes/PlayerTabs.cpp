/*
 * Keeps two dependent tab rows in step. Fill caches the player count of each playlist and rebuilds
 * the first row; PlaylistChanged then rebuilds the second from that cache and runs the callback. A
 * callback set after Fill therefore misses the initial selection.
 */
#include "GUI/Settings/Remotes/PlayerTabs.h"

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Routines/Translation.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

TPlayerTabs::TPlayerTabs(QWidget* iParent) : QWidget(iParent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tcPlaylist = new QTabBar(this);
    tcPlaylist->setObjectName(QStringLiteral("tcPlaylist"));
    layout->addWidget(tcPlaylist);
    tcPlayer = new QTabBar(this);
    tcPlayer->setObjectName(QStringLiteral("tcPlayer"));
    layout->addWidget(tcPlayer);
    connect(tcPlaylist, &QTabBar::currentChanged, this, [this] { PlaylistChanged(); });
    connect(tcPlayer, &QTabBar::currentChanged, this, [this] {
        if (fOnSelect)
            fOnSelect();
    });
}

void TPlayerTabs::Fill(IEngineInfo& iEngine) {
    fPlayerCounts.clear();
    {
        // Adding and removing tabs moves the current index. Unblocked, that would run
        // PlaylistChanged while the counts are still being collected.
        const QSignalBlocker blocker(tcPlaylist);
        while (tcPlaylist->count() > 0)
            tcPlaylist->removeTab(0);
        for (int i = 0; i < iEngine.GetPlaybackControlCount(); ++i) {
            tcPlaylist->addTab(Translate("Playlist %1").arg(i + 1));
            fPlayerCounts.push_back(iEngine.GetPlayerCount(i));
        }
        tcPlaylist->setCurrentIndex(tcPlaylist->count() > 0 ? 0 : -1);
    }
    // The signals were blocked above, so the player row is refreshed by hand, also when there are
    // no playlists and it has to be emptied.
    PlaylistChanged();
}

int TPlayerTabs::Playlist() const {
    return tcPlaylist->currentIndex();
}

int TPlayerTabs::Player() const {
    return Playlist() < 0 ? -1 : tcPlayer->currentIndex();
}

void TPlayerTabs::PlaylistChanged() {
    const int playlist = tcPlaylist->currentIndex();
    {
        // Blocked so that a rebuild reports one selection at the end, not one for each step.
        const QSignalBlocker blocker(tcPlayer);
        while (tcPlayer->count() > 0)
            tcPlayer->removeTab(0);
        if (playlist >= 0 && std::size_t(playlist) < fPlayerCounts.size())
            for (int j = 0; j < fPlayerCounts[std::size_t(playlist)]; ++j)
                tcPlayer->addTab(Translate("Player %1").arg(j + 1));
        tcPlayer->setCurrentIndex(tcPlayer->count() > 0 ? 0 : -1);
    }
    // With counts 2 and 0, choosing the second playlist leaves the index at -1 and hides the row.
    tcPlayer->setVisible(tcPlayer->currentIndex() >= 0);
    if (fOnSelect)
        fOnSelect();
}
