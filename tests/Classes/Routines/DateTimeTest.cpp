#include "Classes/Routines/DateTime.h"

#include "Classes/LocaleScope.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TDateTime DT(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
    return EncodeDateTime(QDate(y, m, d), QTime(h, n, s, z));
}

} // namespace

TEST(DateTime, DaysSinceTheEpoch) {
    EXPECT_DOUBLE_EQ(DT(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(DT(1899, 12, 31, 12), 1.5);
    EXPECT_DOUBLE_EQ(DT(1899, 12, 29, 6), -1.25);
    EXPECT_DOUBLE_EQ(DT(2016, 3, 21), 42450);
    EXPECT_DOUBLE_EQ(SecondsToDays(43200), 0.5);
    EXPECT_DOUBLE_EQ(DaysToSeconds(0.25), 21600);

    QDate date;
    QTime time;
    DecodeDateTime(-1.25, date, time);
    EXPECT_EQ(date, QDate(1899, 12, 29));
    EXPECT_EQ(time, QTime(6, 0));
    DecodeDateTime(DT(2016, 3, 21, 23, 59, 59, 999), date, time);
    EXPECT_EQ(time, QTime(23, 59, 59, 999));
    for (double bad : {1e300, -1e300, std::nan("")}) {
        DecodeDateTime(bad, date, time);
        EXPECT_EQ(date, QDate(1899, 12, 30)) << bad;
    }
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(DateTimeToQDateTime(42450.75)), 42450.75);
}

TEST(DateTime, IsoWeek) {
    struct Case {
        QDate date;
        int week;
    };
    const Case cases[] = {{QDate(2016, 1, 1), 53}, {QDate(2016, 1, 4), 1},  {QDate(2015, 12, 31), 53},
                          {QDate(2019, 12, 30), 1}, {QDate(2016, 3, 21), 12}, {QDate(2021, 1, 3), 53}};
    for (const Case& c : cases)
        EXPECT_EQ(ISOWeek(EncodeDateTime(c.date)), c.week) << c.date.toString().toStdString();
}

TEST(DateTime, PatternLanguage) {
    TLocaleScope scope("en_US");
    // Friday, 1 January 2016 (ISO week 53 of 2015), 14:05:09.456.
    const TDateTime value = DT(2016, 1, 1, 14, 5, 9, 456);
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2016-01-01 14:05:09.456"},
        {"YYYY-MM-DD HH:NN:SS", "2016-01-01 14:05:09"},
        {"d.m.yy", "1.1.16"},
        {"hh:mm", "14:05"},                     // m after h means minutes
        {"h 'at' mm", "14 at 05"},              // also across literal text
        {"mm/dd", "01/01"},
        {"ddd dddd mmm mmmm", "Fri Friday Jan January"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn AM/PM", "2:05 PM"},
        {"h a/p", "2 p"},
        {"s.u", "9.4"},
        {"s.v", "9.45"},
        {"'u v' z", "4 45 456"},                // u and v are replaced inside quotes too
        {"\"yyyy\" yyyy", "yyyy 2016"},
        {"w ww iiii ii e", "53 53 2015 15 5"},
        {"f ff fff", "1 01 001"},
        {"hh:nn:ss", "14:05:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTimeExt(c.format, value), c.expected) << c.format;
    EXPECT_EQ(FormatDateTimeExt("h:nn am/pm", DT(2016, 1, 1, 0, 5)), "12:05 am");
    EXPECT_EQ(FormatDateTimeExt("fff", DT(2016, 12, 31)), "366");
}

TEST(DateTime, DisplayPatternsFollowTheLocale) {
    const TDateTime value = DT(2016, 3, 21, 14, 5, 9);
    {
        TLocaleScope scope("de_DE");
        EXPECT_EQ(DateSeparator(), ".");
        EXPECT_EQ(TimeSeparator(), ":");
        EXPECT_EQ(FormatDateTimeExt("dd/mm/yyyy", value), "21.03.2016");
        EXPECT_EQ(FormatDateTimeExt("ddddd", value), "21.03.16");
        EXPECT_EQ(FormatDateTimeExt("tt", value), "14:05:09");
        EXPECT_EQ(FormatDateTimeExt("t", value), "14:05");
        EXPECT_EQ(FormatDateTimeExt("dddd", value), "Montag");
        EXPECT_EQ(FormatDateTimeExt("c", value), "21.03.16 14:05:09");
        EXPECT_EQ(FormatDateTimeExt("c", DT(2016, 3, 21)), "21.03.16");
    }
    {
        TLocaleScope scope("fi_FI");
        EXPECT_EQ(TimeSeparator(), ".");
        EXPECT_EQ(FormatDateTimeExt("hh:nn:ss", value), "14.05.09");
    }
}
