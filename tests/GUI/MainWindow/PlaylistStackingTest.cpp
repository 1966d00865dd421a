/*
 * Runs StackPlaylists over a table of area heights and counts, comparing the whole stack each
 * time.
 */
#include "GUI/MainWindow/PlaylistStacking.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaylistStackingTest, EachButTheLastGetsItsShareLessTheSplitter) {
    struct TCase {
        const char* Name;
        int AreaHeight;
        int Count;
        std::vector<TStackedPlaylist> Stack;
    };
    // 600 / 3 gives 200 each: the first two take 198, leaving 2 for the splitter, and the last has
    // -1 as third value.
    const TCase cases[] = {
        {"three in 600 pixels", 600, 3, {{0, 198, 198}, {200, 198, 398}, {400, 200, -1}}},
        {"a remainder goes to the last", 601, 2, {{0, 298, 298}, {300, 301, -1}}},
        {"one fills the area", 450, 1, {{0, 450, -1}}},
        {"none", 450, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StackPlaylists(c.AreaHeight, c.Count), c.Stack);
    }
}

} // namespace
