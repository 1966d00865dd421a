#include "Classes/Routines/NumberTexts.h"

#include "Classes/LocaleScope.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(NumberTexts, Switches) {
    EXPECT_EQ(BoolToOnOff(true), "on");
    EXPECT_EQ(BoolToOnOff(false), "off");
    EXPECT_EQ(BoolToTrueFalse(true), "true");
    EXPECT_EQ(BoolToTrueFalse(false), "false");
    struct Case {
        const char* text;
        bool withFalse;
        bool withTrue;
    };
    const Case cases[] = {
        {"on", true, true},   {"1", true, true},      {"true", true, true},  {"off", false, false},
        {"0", false, true},   {"false", false, true}, {"On", false, true},   {"TRUE", false, true},
        {"", false, true},    {" on", false, true},   {"yes", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnOffToBool(c.text, false), c.withFalse) << c.text;
        EXPECT_EQ(OnOffToBool(c.text, true), c.withTrue) << c.text;
    }
    EXPECT_FALSE(ByteToBool(0));
    EXPECT_TRUE(ByteToBool(1));
    EXPECT_TRUE(ByteToBool(0x80));
}

TEST(NumberTexts, Integers) {
    EXPECT_EQ(StrToIntDefault("42", 7), 42);
    EXPECT_EQ(StrToIntDefault("-42", 7), -42);
    EXPECT_EQ(StrToIntDefault("4x", 7), 7);
    EXPECT_EQ(StrToIntDefault("", 7), 7);
    EXPECT_EQ(StrToIntDefault("2147483648", 7), 7) << "out of the 32-bit range";
    EXPECT_EQ(StrToIntDefault("1.5", 7), 7);
    EXPECT_EQ(StrToInt64OrZero("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64OrZero("9223372036854775808"), 0);
    EXPECT_EQ(StrToInt64OrZero("abc"), 0);
    EXPECT_EQ(StrToInt64OrZero("-12"), -12);

    EXPECT_EQ(IntToStrZeroPad(4, 5), "0005");
    EXPECT_EQ(IntToStrZeroPad(4, -5), "00-5");
    EXPECT_EQ(IntToStrZeroPad(2, 12345), "12345");
    EXPECT_EQ(IntToStrZeroPad(0, 0), "0");
}

TEST(NumberTexts, FloatsReadEitherSeparatorInEveryLocale) {
    for (const char* locale : {"C", "en_US", "de_DE", "fr_CH", "ar_EG"}) {
        TLocaleScope scope(locale);
        SCOPED_TRACE(locale);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("12.5"), 12.5);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("12,5"), 12.5);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("-0.25"), -0.25);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("1e3", 0), 1000);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("x", 3), 3);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("1.234,5", 3), 3) << "no thousands separators";
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("", 3), 3);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("nan", 3), 3);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparatorDef("inf", 3), 3);
        EXPECT_THROW(StrToFloatAnySeparator("12 5"), EConvertError);
        EXPECT_EQ(FloatToStr3Dot(1234.5), "1234.500");
    }
}

TEST(NumberTexts, ThreeDecimalsWithDot) {
    TLocaleScope scope("de_DE");
    EXPECT_EQ(FloatToStr3Dot(1.5), "1.500");
    EXPECT_EQ(FloatToStr3Dot(-0.00001), "-0.000");
    EXPECT_EQ(FloatToStr3Dot(1e7), "10000000.000");
}
