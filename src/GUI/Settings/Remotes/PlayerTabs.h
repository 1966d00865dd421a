#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class IEngineInfo;
class QTabBar;

// The two tab rows of a console dialog's players page: one tab per playlist of the engine
// layout, and inside it one per player of the selected playlist. The player row hides while
// no player is selected (a playlist without players).
class TPlayerTabs : public QWidget {
public:
    explicit TPlayerTabs(QWidget* iParent);

    // Runs whenever another player (or none) comes to be selected.
    void SetOnSelect(std::function<void()> iOnSelect) { fOnSelect = std::move(iOnSelect); }
    // Player counts per playlist; selects the first player of the first playlist.
    void Fill(IEngineInfo& iEngine);
    // -1 while none.
    int Playlist() const;
    int Player() const;
    // The entry of the selected player in a table per playlist, per player; none while none.
    template <class T>
    T* Selected(std::vector<std::vector<T>>& ioTable) const {
        const int playlist = Playlist();
        const int player = Player();
        if (playlist < 0 || std::size_t(playlist) >= ioTable.size() || player < 0 ||
            std::size_t(player) >= ioTable[std::size_t(playlist)].size())
            return nullptr;
        return &ioTable[std::size_t(playlist)][std::size_t(player)];
    }

    QTabBar* GetPlaylistTabs() const { return tcPlaylist; }
    QTabBar* GetPlayerTabs() const { return tcPlayer; }

private:
    void PlaylistChanged();

    std::function<void()> fOnSelect;
    std::vector<int> fPlayerCounts;
    QTabBar* tcPlaylist;
    QTabBar* tcPlayer;
};
