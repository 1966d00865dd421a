#include "modules/IOWarrior/HIDController.h"

#include <gtest/gtest.h>

namespace {

// The report lengths that the kernel's descriptor of an interface gives, as the board
// selection compares them: with the report ID byte, for the longest report of each kind.
TEST(HIDReportLengths, TheInputAndOutputItemsOfTheLongestReportWithTheIDByte) {
    struct TCase {
        const char* fName;
        const char* fDescriptor;
        std::pair<int, int> fLengths;
    };
    const TCase cases[] = {
        {"two ports in and out",
         "06 00 ff 09 01 a1 01 15 00 26 ff 00 75 08 95 02 09 01 81 02 95 02 09 01 91 02 c0",
         {3, 3}},
        {"seven ports in, six out", "75 08 95 07 81 02 95 06 91 02", {8, 7}},
        {"five bits and their padding make one byte", "75 01 95 05 81 02 75 03 95 01 81 01", {2, 1}},
        {"the longest of two reports", "85 01 75 08 95 02 81 02 85 02 95 07 81 02", {8, 1}},
        {"a long item is skipped whole", "fe 02 10 81 02 75 08 95 01 81 02", {2, 1}},
        {"a descriptor that ends inside an item", "75 08 95", {1, 1}},
        // 255 bits times at most 1024 fields.
        {"an absurd count is bounded", "75 ff 97 ff ff ff 7f 81 02", {255 * 1024 / 8 + 1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        EXPECT_EQ(HIDReportLengths(QByteArray::fromHex(QByteArray(c.fDescriptor).replace(' ', ""))),
                  c.fLengths);
    }
}

} // namespace
