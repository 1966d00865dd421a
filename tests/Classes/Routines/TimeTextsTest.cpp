/*
 * Pins down how times, durations and dates are written to text and read back. Most readers take a
 * default and return it for a text they cannot read, while StrToDuration returns 0. Locale scopes
 * repeat the same cases under several locales, which separates the forms that follow the locale
 * from those that must look the same everywhere. Time values are seconds, whereas date-times and
 * signed times are counted in days.
 */
#include "Classes/Routines/TimeTexts.h"

#include "Classes/LocaleScope.h"
#include "Classes/Routines/NumberTexts.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Not the result of any readable text in the tables, so a fallback can be told from a real 0.
constexpr double cNoDefault = -77;

// Builds a date-time in days, with the time of day as the fraction; the time defaults to midnight.
TDateTime DT(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
    return EncodeDateTime(QDate(y, m, d), QTime(h, n, s, z));
}

} // namespace

TEST(TimeTexts, TimeValueToStr) {
    // German writes a decimal comma, so the points expected below show that this form ignores the
    // locale.
    TLocaleScope scope("de_DE");
    EXPECT_EQ(TimeValueToStr(false, 1.5), "1.500");
    // In compat form the value is a count of 100-ns ticks: 1.5 * 10000000 = 15000000.
    EXPECT_EQ(TimeValueToStr(true, 1.5), "15000000");
    EXPECT_EQ(TimeValueToStr(false, -0.00001), "-0.000");
    EXPECT_EQ(TimeValueToStr(true, -0.00000019), "-1") << "ticks truncate toward zero";
    // Values that are too large stop at 9.2e18, just below the largest signed 64-bit integer.
    EXPECT_EQ(TimeValueToStr(true, 1e300), "9200000000000000000") << "no overflow";
    EXPECT_EQ(TimeValueToStr(true, std::nan("")), "0");
}

TEST(TimeTexts, StrToTimeValueTable) {
    struct Case {
        const char* text;
        bool compat3x;
        double expected;
    };
    // With one colon the parts are minutes and seconds: 3:25 is 3 * 60 + 25 = 205. With two, hours
    // come first: 1:02:03.500 is 3600 + 120 + 3.5 = 3723.5. A plain number may have a point or a
    // comma.
    const Case cases[] = {
        {"0:05.250", false, 5.25},
        {"3:25", false, 205},
        {"1:02:03.500", false, 3723.5},
        {"125:00", false, 7500},             // minutes take any number of digits
        {"0:5", false, cNoDefault},          // one-digit seconds: neither form nor number
        {"1:02:03.5", false, cNoDefault},    // milliseconds need three digits
        {"10000", false, 10000},
        {"10001", false, 0.0010001},         // above 10000: 100-ns ticks
        {"15000000", true, 1.5},
        {"5", true, 0.0000005},              // compat: always ticks
        {"-34", true, -0.0000034},           // negative ticks, as compat writes them
        {"-34", false, -34},
        {"-20000", false, -20000},           // without compat a signed number is seconds
        {"5", false, 5},
        {"12.5", false, 12.5},
        {"12,5", false, 12.5},
        {"", false, cNoDefault},
        {"abc", false, cNoDefault},
        {"99999999999999999999", false, 0},  // out of the 64-bit range: 0 ticks
        // Far beyond the 32-bit range of hour and minute arithmetic: exact, no failure.
        {"3000000:00:00", false, 3000000.0 * 3600},
        {"0:99999999999:00", false, 99999999999.0 * 60},
        {"99999999999999999999:00:00", false, cNoDefault},
        {"0:99999999999999999999:00", false, cNoDefault},
    };
    // The results must be the same in both locales, although their decimal separators differ.
    for (const char* locale : {"C", "de_DE"}) {
        TLocaleScope scope(locale);
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(StrToTimeValue(c.compat3x, c.text, cNoDefault), c.expected)
                << c.text << " in " << locale;
    }
}

TEST(TimeTexts, TimeValuesRoundTrip) {
    // Three days are written as 259200.000 without compat. The decimals matter here, because a
    // whole number above 10000 would be read as ticks. Each value has at most three decimals, so
    // none is lost in writing.
    for (bool compat : {false, true})
        for (double value : {0.0, 0.001, 1.5, 205.25, 3723.5, 86400.0 * 3, -34.0, -0.5})
            EXPECT_NEAR(StrToTimeValue(compat, TimeValueToStr(compat, value), cNoDefault), value, 1e-9)
                << value << (compat ? " compat" : "");
}

TEST(TimeTexts, StrToDurationTable) {
    struct Case {
        // A std::string, because one row is put together at run time.
        std::string text;
        double expected;
    };
    // Unlike StrToTimeValue, this form takes one-digit parts and short fractions, so 1:2:3.4 is
    // 3723.4. A point needs digits on both sides, digits after the third decimal are cut, and a
    // comma, a sign or a fourth part gives 0. Hours may exceed 64 bits, but 400 digits of seconds
    // exceed a double and give 0.
    const Case cases[] = {
        {"90", 90},          {"1:30", 90},        {"1:2:3.4", 3723.4}, {"12.", 0},
        {".5", 0},           {"1.5", 1.5},        {"1.05", 1.05},      {"1.12345", 1.123},
        {"0:0:0.999", 0.999}, {"1:2:3:4", 0},     {"", 0},             {"-5", 0},
        {"1,5", 0},          {"99999999999999999999:00:00", 99999999999999999999.0 * 3600},
        {"1:00:" + std::string(400, '9'), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToDuration(QString::fromStdString(c.text)), c.expected) << c.text;
    EXPECT_DOUBLE_EQ(FractionDigitsToSeconds("5"), 0.5);
    // Digits count by their place after the point, so the leading zero matters: "05" is 0.05 and
    // not 0.5.
    EXPECT_DOUBLE_EQ(FractionDigitsToSeconds("05"), 0.05);
    EXPECT_DOUBLE_EQ(FractionDigitsToSeconds(""), 0);
}

TEST(TimeTexts, FormatTimeValueTruncation) {
    struct Case {
        const char* format;
        bool truncate;
        double seconds;
        const char* expected;
    };
    // With truncate, leading zeros and their separators are cut up to the exclamation mark, and
    // what follows it stays. For hh:n!n:ss, 205 seconds are 00:03:25 and become 3:25, while 5
    // seconds keep 0:05. Without a mark just the first zero of the hours goes. The letters u, v
    // and zzz write one, two and three decimals, cut and not rounded, so 61.239 ends in .23.
    const Case cases[] = {
        {"hh:nn:ss", false, 205, "00:03:25"},
        {"hh:nn:ss", true, 205, "0:03:25"},
        {"hh:n!n:ss", true, 205, "3:25"},
        {"hh:n!n:ss", true, 3723, "1:02:03"},
        {"hh:n!n:ss", true, 5, "0:05"},
        {"hh:nn:s!s.u", true, 5.3, "5.3"},
        {"hh:nn:s!s.u", true, 65.3, "1:05.3"},
        {"hh:nn:ss.zzz", false, 1.25, "00:00:01.250"},
        {"nn:ss.v", false, 61.239, "01:01.23"},
        {"hh:nn:ss", true, 0, "0:00:00"},
    };
    for (const char* locale : {"C", "fi_FI"}) {
        // Time-value patterns in this table use ":" of the C locale; under fi_FI the
        // separator follows the locale.
        TLocaleScope scope(locale);
        for (const Case& c : cases) {
            QString expected = QString::fromLatin1(c.expected);
            if (QString(locale) == "fi_FI")
                expected.replace(u':', u'.');
            EXPECT_EQ(FormatTimeValue(c.format, c.truncate, c.seconds), expected) << c.format << " " << locale;
        }
    }
}

TEST(TimeTexts, IsoFormsIgnoreTheLocale) {
    // These locales differ in separators and digits: Finnish writes times with points, and ar_EG
    // has digits of its own.
    for (const char* locale : {"C", "de_DE", "fi_FI", "ar_EG"}) {
        TLocaleScope scope(locale);
        SCOPED_TRACE(locale);
        const TDateTime value = DT(2016, 3, 21, 14, 5, 9, 400);
        EXPECT_EQ(DateTimeToISO(true, value), "2016-03-21T14:05:09");
        // The first flag turns the zero date-time into an empty text. Without it, zero is written
        // as the day it stands for, 30 December 1899.
        EXPECT_EQ(DateTimeToISO(true, 0), "");
        EXPECT_EQ(DateTimeToISO(false, 0), "1899-12-30T00:00:00");
        EXPECT_EQ(DateToISO(false, value), "2016-03-21");
        EXPECT_EQ(DateToISO(true, 0), "");
        EXPECT_EQ(TimeToISO(false, value), "14:05:09");
        // Milliseconds are dropped; rounding up would lead to 24:00:00.
        EXPECT_EQ(TimeToISO(false, DT(2016, 3, 21, 23, 59, 59, 999)), "23:59:59");
        EXPECT_DOUBLE_EQ(ISOToDateTime("2016-03-21T14:05:09", cNoDefault), DT(2016, 3, 21, 14, 5, 9));
        EXPECT_DOUBLE_EQ(ISOToDate("2016-03-21", cNoDefault), DT(2016, 3, 21));
        // A time alone is read as a time on day zero, which makes it a pure fraction of a day.
        EXPECT_DOUBLE_EQ(ISOToTime("14:05:09", cNoDefault), DT(1899, 12, 30, 14, 5, 9));
    }
}

TEST(TimeTexts, BadIsoTextsGiveTheDefault) {
    // Each text breaks the form in one place or names a date or time that does not exist. The one
    // with a newline at the end matters for patterns, since $ also matches in front of a final
    // newline.
    const char* dateTimes[] = {"2016-02-30T10:00:00", "2016-03-21 14:05:09", "2016-03-21T24:00:00",
                               "2016-03-21T14:60:00", "0000-01-01T00:00:00", "2016-03-21T14:05:09\n",
                               "2016-3-21T14:05:09",  "", "x2016-03-21T14:05:09"};
    for (const char* text : dateTimes)
        EXPECT_DOUBLE_EQ(ISOToDateTime(text, cNoDefault), cNoDefault) << text;
    for (const char* text : {"2016-02-30", "2016-13-01", "2016-03-21T", "16-03-21", ""})
        EXPECT_DOUBLE_EQ(ISOToDate(text, cNoDefault), cNoDefault) << text;
    for (const char* text : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", ""})
        EXPECT_DOUBLE_EQ(ISOToTime(text, cNoDefault), cNoDefault) << text;
}

TEST(TimeTexts, DatesBeforeTheEpochRoundTrip) {
    const TDateTime value = DT(1899, 12, 29, 6, 0, 0);
    // Before day zero the whole part is negative, but the fraction still counts forward from
    // midnight. Day -1 at 6:00 is therefore -1.25 and not -0.75, which stands for 18:00 on day
    // zero.
    EXPECT_DOUBLE_EQ(value, -1.25);
    EXPECT_EQ(DateTimeToISO(false, value), "1899-12-29T06:00:00");
    EXPECT_DOUBLE_EQ(ISOToDateTime("1850-07-01T18:30:00", 0), DT(1850, 7, 1, 18, 30));
    EXPECT_EQ(DateTimeToISO(false, ISOToDateTime("1850-07-01T18:30:00", 0)), "1850-07-01T18:30:00");
}

// The date-time form is written on its own; it must stay the date form and the time form
// joined, also where the time rounds into the next day and outside the dates that exist.
TEST(TimeTexts, TheIsoDateTimeIsTheDateAndTheTimeJoined) {
    // 0.9996 s after 23:59:59 is within half a millisecond of midnight, so the date has to move on
    // together with the time. -693594 is the day before year 1 begins, and 2958466 the day after
    // 31 December 9999.
    for (const TDateTime value :
         {DT(2016, 3, 21, 23, 59, 59, 999), DT(2016, 3, 21, 23, 59, 59) + 0.9996 / 86400,
          DT(1, 1, 1, 0, 0, 1), DT(9999, 12, 31, 23, 59, 59), -693594.0, 2958466.0, -0.75, 45000.123456789,
          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(DateTimeToISO(false, value), DateToISO(false, value) + "T" + TimeToISO(false, value))
            << value;
}

TEST(TimeTexts, TruncateToHour) {
    EXPECT_DOUBLE_EQ(TruncateToHour(DT(2016, 3, 21, 14, 5, 9, 400)), DT(2016, 3, 21, 14));
    // Minutes are cut and not rounded, so 0:59 goes back to midnight.
    EXPECT_DOUBLE_EQ(TruncateToHour(DT(2016, 3, 21, 0, 59)), DT(2016, 3, 21));
}

TEST(TimeTexts, SignedTimes) {
    TLocaleScope scope("de_DE");
    // Signed times are fractions of a day, and a day has 1440 minutes.
    const double halfHour = 30.0 / 1440;
    EXPECT_EQ(SignedTimeToStr(halfHour), "00:30:00");
    EXPECT_EQ(SignedTimeToStr(-halfHour), "-00:30:00");
    EXPECT_NEAR(StrToSignedTime("-00:30:00", cNoDefault), -halfHour, 1e-12);
    EXPECT_NEAR(StrToSignedTime("00:30:00", cNoDefault), halfHour, 1e-12);
    // Two parts are hours and minutes here, whereas StrToTimeValue reads them as minutes and
    // seconds.
    EXPECT_NEAR(StrToSignedTime("0:30", cNoDefault), halfHour, 1e-12);
    EXPECT_NEAR(StrToSignedTime("12:00:00,5", cNoDefault), 0.5 + 0.5 / 86400, 1e-12);
    // The sign is applied after the rest has been read, so it also turns the default round: 0.25
    // becomes -0.25.
    EXPECT_DOUBLE_EQ(StrToSignedTime("-nonsense", 0.25), -0.25);
    EXPECT_DOUBLE_EQ(StrToSignedTime("25:00:00", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(StrToSignedTime("", 0.25), 0.25);
    for (double value : {halfHour, -halfHour, 0.75, -(3723.0 / 86400)})
        EXPECT_NEAR(StrToSignedTime(SignedTimeToStr(value), cNoDefault), value, 1e-9);

    TLocaleScope finnish("fi_FI");
    EXPECT_EQ(SignedTimeToStr(-halfHour), "-0.30.00");
    EXPECT_NEAR(StrToSignedTime("-0.30.00", cNoDefault), -halfHour, 1e-12);
    // Colons are still accepted where the locale writes points.
    EXPECT_NEAR(StrToSignedTime("-0:30:00", cNoDefault), -halfHour, 1e-12);

    TLocaleScope american("en_US");
    // 2:30 PM is 14.5 hours, 12 AM is midnight, and an hour of 13 does not go with PM.
    EXPECT_NEAR(StrToSignedTime("2:30 PM", cNoDefault), 14.5 / 24, 1e-12);
    EXPECT_NEAR(StrToSignedTime("12:00:00 am", cNoDefault), 0, 1e-12);
    EXPECT_DOUBLE_EQ(StrToSignedTime("13:00 PM", 0.25), 0.25);
}

TEST(TimeTexts, FormatAttributeValue) {
    TLocaleScope scope("de_DE");
    // An ISO date is rewritten in the short form of the locale. A text that is not an ISO date
    // comes back as it is.
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDate, "2016-03-21"), "21.03.16");
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDate, "21.03.16"), "21.03.16");
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDate, "someday"), "someday");
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDateTime, "2016-03-21T14:05:09"), "21.03.16 14:05:09");
    // A date without a time is not an ISO date-time, so it stays unchanged.
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDateTime, "2016-03-21"), "2016-03-21");
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akDateTime, "1899-12-30T00:00:00"), "1899-12-30T00:00:00")
        << "the zero date-time stands for no value";
    // For other kinds the text is passed through, even if it looks like a date.
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akSingleLine, "2016-03-21"), "2016-03-21");
    EXPECT_EQ(FormatAttributeValue(TAttributeKind::akTime, "14:05:09"), "14:05:09");
}

TEST(TimeTexts, CalculateFadeEnd) {
    struct Case {
        double fadeOut, cueOut, fade, duration;
        bool toCueOut;
        double expected;
    };
    // The fade ends at its start plus its length, here 100 + 5 = 105, but no later than cue out or
    // the duration: 198 + 5 stops at 200. A cue out before the fade start is ignored, as 90 is
    // with a start of 100. Without a fade start the result is the cue out or the end. A length of
    // 0 or less is replaced by the default of 3, which gives 103. The last flag stretches the fade
    // to the cue out.
    const Case cases[] = {
        {100, 0, 5, 200, false, 105},  {100, 102, 5, 200, false, 102}, {100, 90, 5, 200, false, 100},
        {0, 0, 5, 200, false, 200},    {0, 150, 5, 200, false, 150},   {100, 150, 5, 200, true, 150},
        {100, 90, 5, 200, true, 100},  {198, 0, 5, 200, false, 200},   {100, 0, 0, 200, false, 103},
        {100, 0, -1, 200, false, 103}, {100, 150, 5, 200, false, 105},
    };
    for (const Case& c : cases) {
        // Zeroed first, since a position of 0 counts as not set.
        TCuePositions positions{};
        CuePosition(positions, TCuePositionType::ptFadeOut) = c.fadeOut;
        CuePosition(positions, TCuePositionType::ptCueOut) = c.cueOut;
        EXPECT_DOUBLE_EQ(CalculateFadeEnd(positions, c.duration, c.fade, 3, c.toCueOut), c.expected)
            << c.fadeOut << " " << c.cueOut << " " << c.fade << " " << c.toCueOut;
    }
}

TEST(TimeTexts, UnreadableTextsFallBackAndNeverRaise) {
    // Lone separators, characters with a meaning in patterns, exponents and digit runs too large
    // for a double, digits of another script, a zero character and a character outside the 16-bit
    // range.
    const QString texts[] = {
        "", " ", "\n", "-", ":", "::", "1:", ":1", "1::2", "1:2:", "..", ".", ",", "1.2.3", "1,2,3",
        "(", "[", "\\", "$", "^", "*", "+1", "1e", "1e999999", "-1e999999", "0x10", "١٢:٣٤",
        QString(400, u'9'), QString(400, u'9') + ":00", "0:" + QString(400, u'9') + ":00",
        QString(400, u'9') + ":00:00.000", "1:00:00" + QString(QChar(0)), QString::fromUtf8("\xF0\x9F\x98\x80"),
        "2016-03-21T14:05:09Z", "99999-01-01T00:00:00", "2016-00-10", "-" + QString(400, u'9'),
    };
    for (const char* locale : {"C", "de_DE"}) {
        TLocaleScope scope(locale);
        for (const QString& text : texts) {
            // Cut to 40 characters, so that the texts of 400 digits do not flood the output.
            SCOPED_TRACE(text.left(40).toStdString() + " in " + locale);
            // A text such as 1e999999 must not turn into infinity, hence the checks for finite
            // results. The other calls just have to return without raising, whatever their value.
            EXPECT_NO_THROW({
                const double value = StrToTimeValue(false, text, cNoDefault);
                EXPECT_TRUE(std::isfinite(value));
                StrToTimeValue(true, text, cNoDefault);
                EXPECT_TRUE(std::isfinite(StrToDuration(text)));
                StrToFloatAnySeparatorDef(text, cNoDefault);
                StrToSignedTime(text, cNoDefault);
                FormatAttributeValue(TAttributeKind::akDate, text);
                FormatAttributeValue(TAttributeKind::akDateTime, text);
            });
            // None of the texts is an exact ISO form, not even the one that ends in Z, so each
            // reader has to return the default.
            EXPECT_DOUBLE_EQ(ISOToDateTime(text, cNoDefault), cNoDefault);
            EXPECT_DOUBLE_EQ(ISOToDate(text, cNoDefault), cNoDefault);
            EXPECT_DOUBLE_EQ(ISOToTime(text, cNoDefault), cNoDefault);
        }
    }
}
