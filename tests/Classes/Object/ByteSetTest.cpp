/*
 * Checks the conversion between byte sets and texts such as "1, 3-5", and the search for members.
 * Reading takes a mask that limits the result, and a malformed part is handled differently from a
 * number that is too large.
 */
#include "Classes/Object/ByteSet.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TByteSet Set(std::initializer_list<int> iMembers) {
    TByteSet result;
    for (int member : iMembers)
        result.set(member);
    return result;
}

const TByteSet cFull = ByteSetRange(0, 255);

} // namespace

TEST(ByteSet, Texts) {
    struct Case {
        TByteSet set;
        const char* text;
    };
    // Each case runs both ways. Two neighbours already form a range, so {0, 1} becomes "0-1".
    const Case cases[] = {
        {Set({1, 3, 4, 5}), "1, 3-5"},
        {Set({0, 1}), "0-1"},
        {Set({7}), "7"},
        {Set({}), ""},
        {Set({0, 1, 2, 255}), "0-2, 255"},
        {Set({254, 255}), "254-255"},
        {cFull, "0-255"},
        {Set({0, 15, 30, 31, 32, 45}), "0, 15, 30-32, 45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteSetToText(c.set), c.text);
        EXPECT_EQ(TextToByteSet(c.text, cFull), c.set) << c.text;
    }
}

TEST(ByteSet, ReadingDiscardsWhatCameBeforeABadPart) {
    struct Case {
        const char* text;
        TByteSet expected;
    };
    // A bad part empties what was collected so far and reading goes on: in "2,9-4,7" the backward
    // range drops the 2, then 7 is added. "5-5" is bad as well. An empty part in the middle drops
    // the 1 of "1,,3", but the trailing comma in "4," costs nothing.
    const Case cases[] = {
        {"1,3-5", Set({1, 3, 4, 5})},
        {" 1 , 3 - 5 ", Set({1, 3, 4, 5})},
        {"5-5", Set({})},
        {"1,x,3", Set({3})},
        {"0-300", Set({})},
        {"2,9-4,7", Set({7})},
        {"1,,3", Set({3})},
        {"4,", Set({4})},
        {"1-2-3", Set({})},
        {"-3", Set({})},
        {"1;2", Set({})},
        {"255,0", Set({0, 255})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToByteSet(c.text, cFull), c.expected) << c.text;
}

TEST(ByteSet, MaskAndRangeError) {
    // Members outside the mask are left out without an error.
    EXPECT_EQ(TextToByteSet("0-59", ByteSetRange(0, 23)), ByteSetRange(0, 23));
    EXPECT_EQ(TextToByteSet("0, 6, 12", ByteSetRange(1, 12)), Set({6, 12}));
    // A single number above 255 raises an error, whereas the range "0-300" above just yields an
    // empty set.
    EXPECT_EQ(ErrorOf([] { TextToByteSet("1,256", cFull); }), "Range check error");
    EXPECT_EQ(ErrorOf([] { TextToByteSet("99999999999999999999", cFull); }), "Range check error");
}

TEST(ByteSet, FirstLastNext) {
    const TByteSet set = Set({5, 10});
    EXPECT_EQ(ByteSetFirst(set), 5);
    EXPECT_EQ(ByteSetLast(set), 10);
    EXPECT_EQ(ByteSetNext(set, 0), 5);
    EXPECT_EQ(ByteSetNext(set, 5), 5);
    EXPECT_EQ(ByteSetNext(set, 6), 10);
    // The search includes the start value and wraps to 0 when nothing follows, even though 0 is no
    // member here.
    EXPECT_EQ(ByteSetNext(set, 11), 0);
    EXPECT_EQ(ByteSetNext(Set({5}), 6), 0);
    EXPECT_EQ(ByteSetLast(Set({0, 255})), 255);
    EXPECT_EQ(ByteSetFirst(Set({255})), 255);
    // The unary plus turns each lambda into a function pointer, which gives the list elements one
    // common type.
    for (auto call : {+[] { ByteSetFirst({}); }, +[] { ByteSetLast({}); }, +[] { ByteSetNext({}, 0); }})
        EXPECT_EQ(ErrorOf(call), "Set is empty");
}
