#pragma once

#include <vector>

// Where the automatic layout puts its playlist windows, one above the other in the playlist
// area: every window but the last gets the area's height divided by the number of
// playlists, less the 2 pixels of the splitter that follows it; the last fills the rest.
struct TStackedPlaylist {
    int Top = 0;
    int Height = 0;
    // The top of the splitter below the window; -1 for the last, which has none.
    int SplitterTop = -1;
    bool operator==(const TStackedPlaylist&) const = default;
};

inline constexpr int cPlaylistSplitterHeight = 2;

std::vector<TStackedPlaylist> StackPlaylists(int iAreaHeight, int iCount);
