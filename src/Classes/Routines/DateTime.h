#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// A date and time as days since 30 December 1899 00:00, the fraction being the time of
// day (0.5 = noon); 0 stands for no date. Before that day the whole days count
// negative and the fraction still counts forward from midnight (-1.25 is 29 December
// 1899, 06:00).
using TDateTime = double;

constexpr double SecondsToDays(double iSeconds) {
    return iSeconds / 86400.0;
}
constexpr double DaysToSeconds(double iDays) {
    return iDays * 86400.0;
}

// Date and time of day of a date-time, to the millisecond. Values outside the years 1
// to 9999 (and NaN) give the zero date-time.
void DecodeDateTime(TDateTime iDateTime, QDate& oDate, QTime& oTime);
// The date-time of a date (years 1 to 9999) and a time of day (an invalid time counts
// as midnight).
TDateTime EncodeDateTime(const QDate& iDate, const QTime& iTime = QTime(0, 0));
TDateTime QDateTimeToDateTime(const QDateTime& iValue);
QDateTime DateTimeToQDateTime(TDateTime iDateTime);

// The ISO 8601 week number (1..53) of the date.
int ISOWeek(TDateTime iDateTime);

// The locale's separators as its short formats show them.
QString DateSeparator();
QString TimeSeparator();

// Formats a date-time with the display pattern language: "u" and "v" are first
// replaced by the first one and two digits of the three-digit milliseconds (tenths and
// hundredths, also inside quotes); then, letters in any case,
//   d dd (day)  ddd dddd (day name)  ddddd (short date)  dddddd (long date)
//   m mm (month, or minutes right after an h)  mmm mmmm (month name)  yy yyyy (year)
//   h hh  n nn  s ss  z zzz  t (short time)  tt (long time)  c (short date, long time)
//   am/pm a/p ampm (12-hour clock with marker)  "/" and ":" (the locale's separators)
//   w ww (ISO week)  i ii iii iiii (ISO week-numbering year)  e (ISO day of week,
//   1 = Monday)  f ff fff (day of the year)
// and text in single or double quotes copied as it stands.
QString FormatDateTimeExt(const QString& iFormat, TDateTime iDateTime);
// The same pattern language without "u" and "v".
QString FormatDateTime(const QString& iFormat, TDateTime iDateTime);
