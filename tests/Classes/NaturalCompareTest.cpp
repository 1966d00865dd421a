/*
 * Checks the natural text order from a table, comparing each pair in both directions.
 */
#include "Classes/NaturalCompare.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(NaturalCompare, OrdersDigitRunsByValue) {
    // Digit runs count by value, so 1.5 comes before 1.10. With equal values the run with more
    // leading zeros comes first, as in 007 and 07. Blanks don't count: "a 1" equals "a1".
    const struct {
        const char* A;
        const char* B;
        bool CaseSensitive;
        int Sign;
    } cases[] = {
        {"x9", "x10", false, -1},
        {"X2", "x9", false, -1},
        {"x2", "X2", false, 0},
        {"x2", "X2", true, 1},
        {"PLAYLIST 2 NEXT", "PLAYLIST 10 NEXT", false, -1},
        {"1.05", "1.5", false, -1},
        {"1.5", "1.10", false, -1},
        {"007", "07", false, -1},
        {"a 1", "a1", false, 0},
        {"  b", "b", false, 0},
        {"item", "item2", false, -1},
        {"", "", false, 0},
        {"", "a", false, -1},
        {"123", "123", false, 0},
        {"122", "123", false, -1},
        {"abc", "abd", false, -1},
        {"a10b2", "a10b10", false, -1},
    };
    for (const auto& c : cases) {
        int forward = NaturalCompareText(c.A, c.B, c.CaseSensitive);
        int backward = NaturalCompareText(c.B, c.A, c.CaseSensitive);
        // Only the sign is compared, so the function may return any magnitude. Swapping the
        // arguments has to flip it.
        EXPECT_EQ((forward > 0) - (forward < 0), c.Sign) << c.A << " / " << c.B;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.Sign) << c.B << " / " << c.A;
    }
}
