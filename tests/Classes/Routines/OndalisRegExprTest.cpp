#include "Classes/Routines/OndalisRegExpr.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(OndalisRegExpr, MatchingRules) {
    struct Case {
        const char* pattern;
        QString text;
        bool matches;
        QString group0;
    };
    const Case cases[] = {
        {"^ab", "x\nab", false, ""},          // "^" only at the start of the input
        {"ab$", "ab\nx", false, ""},          // "$" only at its end
        {R"(^\d+$)", "12\n", false, ""},      // not before a final line break either
        {R"(^\d+$)", "12", true, "12"},
        {"a.c", "a\nc", true, "a\nc"},        // "." matches line breaks
        {"abc", "xABCx", false, ""},          // case-sensitive
        {"b+", "abbbc", true, "bbb"},         // greedy
        {"b+?", "abbbc", true, "b"},          // lazy when written lazy
        {R"([$]x|\$y)", "a$y", true, "$y"},   // a "$" that is not an anchor stays literal
        {R"([]$]+)", "a]$", true, "]$"},
        {R"(\Q$\E)", "a$b", true, "$"},
        {R"(\d)", "\u0663", false, ""},       // \d means 0-9
    };
    TOndalisRegExpr expr;
    for (const Case& c : cases) {
        EXPECT_EQ(expr.Matches(c.pattern, c.text), c.matches) << c.pattern;
        EXPECT_EQ(expr.Match(0), c.group0) << c.pattern;
    }
}

TEST(OndalisRegExpr, GroupsOfTheLastMatch) {
    TOndalisRegExpr expr;
    expr.SetInputString("text 10:20");
    EXPECT_FALSE(expr.Matches(R"(^(\d+):(\d+)$)"));
    EXPECT_EQ(expr.SubExprMatchCount(), -1);
    EXPECT_EQ(expr.Match(1), "");

    ASSERT_TRUE(expr.Matches(R"((?<min>\d+):(?<sec>\d+)(\.(\d+))?)"));
    EXPECT_EQ(expr.Match(0), "10:20");
    EXPECT_EQ(expr.Match(1), "10");
    EXPECT_EQ(expr.Match("sec"), "20");
    EXPECT_EQ(expr.Match(4), "") << "a group that took no part is empty";
    EXPECT_EQ(expr.Match(9), "");
    EXPECT_EQ(expr.Match("none"), "");
    EXPECT_EQ(expr.SubExprMatchCount(), 2) << "the highest group that took part";
    EXPECT_EQ(expr.MatchPos(2), 8);
    EXPECT_EQ(expr.MatchLen(2), 2);
    EXPECT_EQ(expr.MatchPos(3), -1);
    EXPECT_EQ(expr.GetInputString(), "text 10:20");
}

TEST(OndalisRegExpr, LazyAcrossLines) {
    TOndalisRegExpr expr;
    ASSERT_TRUE(expr.Matches(R"((.*?)(%(\S))(.*))", "first line\nsecond %a rest"));
    EXPECT_EQ(expr.Match(1), "first line\nsecond ");
    EXPECT_EQ(expr.Match(3), "a");
    EXPECT_EQ(expr.Match(4), " rest");
}

TEST(OndalisRegExpr, Modifiers) {
    TOndalisRegExpr expr;
    expr.SetInputString("<a><b>");
    ASSERT_TRUE(expr.Matches("<.+>"));
    EXPECT_EQ(expr.Match(0), "<a><b>");
    expr.SetModifierG(false);
    ASSERT_TRUE(expr.Matches("<.+>"));
    EXPECT_EQ(expr.Match(0), "<a>") << "the same pattern is compiled again with the new modifier";

    EXPECT_FALSE(expr.Matches("^RUNSCRIPT", "runscript x"));
    expr.SetModifierI(true);
    EXPECT_TRUE(expr.Matches("^RUNSCRIPT", "runscript x"));
}

TEST(OndalisRegExpr, BadPatternFailsWithTheEngineError) {
    TOndalisRegExpr expr;
    try {
        expr.Matches("(ab", "ab");
        FAIL() << "no error";
    } catch (const ERegExpr& error) {
        EXPECT_TRUE(error.Message().contains("(ab")) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("missing closing parenthesis")) << error.Message().toStdString();
    }
    EXPECT_THROW(CompileRegExpr("a{2,1}"), ERegExpr);
    EXPECT_TRUE(expr.Matches("b", "abc")) << "the instance stays usable";
}

TEST(OndalisRegExpr, MatchGroupsIntoAList) {
    IStringsPtr groups;
    ASSERT_TRUE(RegExMatchGroups(R"(^(\d+):(\d+)$)", "12:34", groups));
    EXPECT_EQ(Lines(groups), (QStringList{"12:34", "12", "34"}));

    IStringsPtr previous = groups;
    EXPECT_FALSE(RegExMatchGroups(R"(^(\d+):(\d+)$)", "1234", groups));
    ASSERT_TRUE(groups);
    EXPECT_NE(groups, previous) << "a new list every call";
    EXPECT_EQ(groups->GetCount(), 0);

    // Up to the highest group that took part; groups before it that did not are empty.
    ASSERT_TRUE(RegExMatchGroups(R"((a)?(b)(c)?(d)?)", "bc", groups));
    EXPECT_EQ(Lines(groups), (QStringList{"bc", "", "b", "c"}));

    ASSERT_TRUE(RegExMatchGroups("<(.+)>", "<a><b>", groups, false));
    EXPECT_EQ(Lines(groups), (QStringList{"<a>", "a"}));
    ASSERT_TRUE(RegExMatchGroups("<(.+)>", "<a><b>", groups, true));
    EXPECT_EQ(Lines(groups), (QStringList{"<a><b>", "a><b"}));
    EXPECT_THROW(RegExMatchGroups("(", "x", groups), ERegExpr);
}

TEST(OndalisRegExpr, TestAndSplit) {
    EXPECT_FALSE(RegExTest("^ab", "x\nab"));
    EXPECT_TRUE(RegExTest("ab", "x\nab"));
    EXPECT_FALSE(RegExTest("AB", "ab"));

    struct Case {
        const char* pattern;
        const char* text;
        QStringList pieces;
    };
    const Case cases[] = {
        {";", "a;b;;c", {"a", "b", "", "c"}},
        {";", "a;", {"a", ""}},
        {";", ";a", {"", "a"}},
        {";", "abc", {"abc"}},
        {";", "", {""}},
        {R"(\s*,\s*)", "a , b,c", {"a", "b", "c"}},
        {"x*", "ab", {"", "a", "b", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(RegExSplit(c.pattern, c.text)), c.pieces) << c.pattern << " on " << c.text;
}
