#include "Classes/Routines/NaturalCompare.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(NaturalCompare, OrdersDigitRunsByValue) {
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
        EXPECT_EQ((forward > 0) - (forward < 0), c.Sign) << c.A << " / " << c.B;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.Sign) << c.B << " / " << c.A;
    }
}

TEST(NaturalCompare, MoreCases) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"x9", "x10", -1},        {"x10", "X2", 1},        {"X2", "x9", -1},
        {"1.05", "1.5", -1},      {"1.5", "1.50", -1},     {"1.010", "1.01", 1},
        {"a", "A", 0},            {"abc", "abd", -1},      {"abc", "ab", 1},
        {"", "", 0},              {"", "a", -1},           {"a 1", "a1", 0},
        {" \ta", "a", 0},         {"file007", "file7", -1}, {"file10b", "file10a", 1},
        {"100", "99", 1},         {"123", "124", -1},      {"track 2 of 10", "track 10 of 10", -1},
        {"img12.png", "img10.png", 1},
        {"a_", "aa", 1},          // upper-cased letters sort before "_" (0x5F)
    };
    for (const Case& c : cases) {
        const int forward = NaturalCompareText(c.a, c.b, false);
        const int backward = NaturalCompareText(c.b, c.a, false);
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(NaturalCompare, CaseSensitive) {
    EXPECT_LT(NaturalCompareText("B", "a", true), 0);
    EXPECT_GT(NaturalCompareText("B", "a", false), 0);
    EXPECT_EQ(NaturalCompareText("x10", "x10", true), 0);
    EXPECT_NE(NaturalCompareText("x10", "X10", true), 0);
}

TEST(NaturalCompare, SortsLists) {
    QStringList lines = {"x10", "x9", "X2", "track 1", "track 01", "Track 003", "a"};
    std::sort(lines.begin(), lines.end(),
              [](const QString& a, const QString& b) { return NaturalCompareText(a, b, false) < 0; });
    EXPECT_EQ(lines, (QStringList{"a", "Track 003", "track 01", "track 1", "X2", "x9", "x10"}));
}
