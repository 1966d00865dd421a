#include "Classes/NaturalCompare.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(NaturalCompare, Table) {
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
        const int forward = NaturalCompareText(c.a, c.b);
        const int backward = NaturalCompareText(c.b, c.a);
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
              [](const QString& a, const QString& b) { return NaturalCompareText(a, b) < 0; });
    EXPECT_EQ(lines, (QStringList{"a", "Track 003", "track 01", "track 1", "X2", "x9", "x10"}));
}
