/*
 * Splits a height into stacked slots with a running top, so that the remainder of the division
 * falls to the last slot.
 */
#include "GUI/MainWindow/PlaylistStacking.h"

#include <algorithm>

std::vector<TStackedPlaylist> StackPlaylists(int iAreaHeight, int iCount) {
    std::vector<TStackedPlaylist> stack;
    if (iCount <= 0)
        return stack;
    stack.reserve(std::size_t(iCount));
    // Height 100 and count 3 give 33 - 2 = 31; the tops are 0, 33 and 66, and the last height is
    // 34.
    const int share = iAreaHeight / iCount - cPlaylistSplitterHeight;
    int top = 0;
    for (int i = 0; i + 1 < iCount; ++i) {
        stack.push_back({top, share, top + share});
        top += share + cPlaylistSplitterHeight;
    }
    stack.push_back({top, std::max(0, iAreaHeight - top), -1});
    return stack;
}
