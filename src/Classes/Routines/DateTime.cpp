/*
 * Converts between Qt dates and date-times, which count days from 30 December 1899 with the time
 * of day as the fraction, and formats them by letter patterns. DecodeDateTime is the common way in
 * for the conversions to Qt, the week number and the formatting, so they share its range rule.
 * FormatDateTime fills a TFormatter, which walks the pattern once and appends to its output;
 * FormatDateTimeExt first puts digits in place of two extra letters. Names, separators and locale
 * formats follow the default QLocale.
 */
#include "Classes/Routines/DateTime.h"

#include <cmath>
#include <QDateTime>
#include <QLocale>

#if defined(__SANITIZE_THREAD__)
// The C library guards its time-zone state with a lock of its own that the thread checker
// cannot see: local times taken on two threads at once (the logger's and any other) are
// not a race. Defined with the date-times, which every program of the project links; weak,
// so that the test programs' fuller list (which names it too) takes its place.
extern "C" __attribute__((weak)) const char* __tsan_default_suppressions() {
    return "race:tzset_internal\n";
}
#endif

namespace {

constexpr qint64 cMSecsPerDay = 86400000;
// 1 January 0001 and 1 January 10000 as date-times.
constexpr double cMinDateTime = -693593.0;
constexpr double cMaxDateTime = 2958466.0;

// The Julian day of day 0; 1 January 1900 is therefore day 2.
qint64 BaseJulianDay() {
    return QDate(1899, 12, 30).toJulianDay();
}

// Pads with zeros but never cuts: 7 in two digits is "07", 123 stays "123". Callers that want
// fewer digits reduce the value first.
QString Number(int iValue, int iDigits) {
    return QStringLiteral("%1").arg(iValue, iDigits, 10, QLatin1Char('0'));
}

// The first separator of a Qt format, outside its letters and quotes.
QString FirstSeparator(const QString& iFormat, const QString& iFallback) {
    bool quoted = false;
    for (QChar c : iFormat) {
        // "dd.MM.yyyy" gives "."; a format with nothing but letters, spaces and quoted text gives
        // the fallback.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return iFallback;
}

// The locale's long time format without its time zone, which date-times do not carry.
QString LongTimeQtFormat(const QLocale& iLocale) {
    const QString format = iLocale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result.append(c);
    }
    // Removes the space that the dropped zone leaves behind: "HH:mm:ss t" ends as "HH:mm:ss".
    return result.simplified();
}

struct TFormatter {
    QDate date;
    QTime time;
    QLocale locale;
    QString out;

    QString LongTime() const { return locale.toString(time, LongTimeQtFormat(locale)); }
    QString ShortDate() const { return locale.toString(date, QLocale::ShortFormat); }

    static bool StartsWith(const QString& iText, qsizetype iPos, QStringView iWord) {
        return QStringView(iText).mid(iPos).startsWith(iWord, Qt::CaseInsensitive);
    }

    // Scans the whole pattern in advance, because the marker usually comes after the hour that it
    // changes, as in "hh:nn am/pm". Markers inside quotes do not count.
    static bool Uses12HourClock(const QString& iFormat) {
        QChar quote;
        for (qsizetype i = 0; i < iFormat.size(); ++i) {
            const QChar c = iFormat.at(i);
            // A null quote means outside quoted text. Only the mark that opened a quotation closes
            // it, so an apostrophe may stand within double quotes.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (StartsWith(iFormat, i, u"am/pm") || StartsWith(iFormat, i, u"a/p") ||
                       StartsWith(iFormat, i, u"ampm")) {
                return true;
            }
        }
        return false;
    }

    void Format(const QString& iFormat) {
        const bool twelveHours = Uses12HourClock(iFormat);
        QChar lastToken;
        const qsizetype n = iFormat.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = iFormat.at(i);
            QChar token = c.toUpper();
            if (token.isLetter() && token.unicode() < 128) {
                // An M whose last letter token was an H means minutes. In "hh:mm dd/mm" the first
                // "mm" is minutes and the second, after D, the month. Separators and quoted text
                // leave lastToken unchanged.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            // Measures the run of the current letter, ignoring case, and moves i past it. Every
            // branch below must advance i, through this or by itself, or the loop would not end.
            auto count = [&] {
                qsizetype j = i;
                while (j < n && iFormat.at(j).toUpper() == c.toUpper())
                    ++j;
                const int run = int(j - i);
                i = j;
                return run;
            };
            switch (token.unicode()) {
            case u'"':
            case u'\'': {
                const qsizetype end = iFormat.indexOf(c, i + 1);
                // A quotation without its closing mark runs to the end of the pattern.
                const qsizetype stop = end < 0 ? n : end;
                out.append(QStringView(iFormat).mid(i + 1, stop - i - 1));
                i = end < 0 ? n : end + 1;
                break;
            }
            case u'Y': {
                const int run = count();
                // For 2024, "y" and "yy" give "24", longer runs "2024".
                out.append(run <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4));
                break;
            }
            case u'M': {
                const int run = count();
                if (run <= 2)
                    out.append(Number(date.month(), run));
                else
                    out.append(locale.monthName(date.month(),
                                                run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
                break;
            }
            case u'N':
                out.append(Number(time.minute(), std::min(count(), 2)));
                break;
            case u'D': {
                const int run = count();
                // One or two letters give the number, three or four the day's name, five the short
                // date and more the long date.
                if (run <= 2)
                    out.append(Number(date.day(), run));
                else if (run <= 4)
                    out.append(locale.dayName(date.dayOfWeek(),
                                              run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
                else if (run == 5)
                    out.append(ShortDate());
                else
                    out.append(locale.toString(date, QLocale::LongFormat));
                break;
            }
            case u'H': {
                int hour = time.hour();
                if (twelveHours)
                    hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
                out.append(Number(hour, std::min(count(), 2)));
                break;
            }
            case u'S':
                out.append(Number(time.second(), std::min(count(), 2)));
                break;
            case u'Z':
                out.append(Number(time.msec(), std::min(count(), 3)));
                break;
            case u'T':
                out.append(count() == 1 ? locale.toString(time, QLocale::ShortFormat) : LongTime());
                break;
            case u'C':
                ++i;
                out.append(ShortDate());
                // Midnight counts as having no time, so only the date is written.
                if (time != QTime(0, 0))
                    out.append(u' ').append(LongTime());
                break;
            case u'A':
                if (StartsWith(iFormat, i, u"am/pm")) {
                    // Copies the half of the marker that applies, which keeps the pattern's own
                    // case: at 15:00 "AM/PM" gives "PM", from offset 3.
                    out.append(iFormat.mid(time.hour() >= 12 ? i + 3 : i, 2));
                    i += 5;
                } else if (StartsWith(iFormat, i, u"a/p")) {
                    out.append(iFormat.at(time.hour() >= 12 ? i + 2 : i));
                    i += 3;
                } else if (StartsWith(iFormat, i, u"ampm")) {
                    // Unlike the two markers above, this one takes its text from the locale.
                    out.append(time.hour() >= 12 ? locale.pmText() : locale.amText());
                    i += 4;
                } else {
                    // An A that starts no marker is plain text.
                    out.append(c);
                    ++i;
                }
                break;
            case u'W': {
                const int run = count();
                out.append(Number(date.weekNumber(), std::min(run, 2)));
                break;
            }
            case u'I': {
                const int run = count();
                int year = 0;
                // The year that the ISO week belongs to can differ from the calendar year: 30
                // December 2024 lies in week 1 of 2025, so "ii" gives "25".
                date.weekNumber(&year);
                out.append(run == 2 ? Number(year % 100, 2) : Number(year, run == 1 ? 1 : 4));
                break;
            }
            case u'E':
                // Called only to step over the run; its length does not change the output, which
                // is 1 for Monday to 7 for Sunday.
                count();
                out.append(QString::number(date.dayOfWeek()));
                break;
            case u'F':
                out.append(Number(date.dayOfYear(), std::min(count(), 3)));
                break;
            case u'/':
                out.append(DateSeparator());
                ++i;
                break;
            case u':':
                out.append(TimeSeparator());
                ++i;
                break;
            default:
                out.append(c);
                ++i;
                break;
            }
        }
    }
};

} // namespace

void DecodeDateTime(TDateTime iDateTime, QDate& oDate, QTime& oTime) {
    // Written as a negated test so that NaN fails it too; whatever fails becomes 0, midnight on 30
    // December 1899.
    if (!(iDateTime > cMinDateTime && iDateTime < cMaxDateTime))
        iDateTime = 0;
    // Rounding to milliseconds before the split lets a time just short of midnight carry into the
    // next day: 0.9999999999 becomes day 1 at 0:00, not an invalid time of 24 hours.
    const qint64 msecs = std::llround(iDateTime * double(cMSecsPerDay));
    // Whole days count toward zero; the time of day is the absolute remainder.
    const qint64 days = msecs / cMSecsPerDay;
    // -1.25 is day -1 with a quarter day, hence 29 December 1899 at 6:00.
    const qint64 timeOfDay = std::abs(msecs % cMSecsPerDay);
    oDate = QDate::fromJulianDay(BaseJulianDay() + days);
    oTime = QTime::fromMSecsSinceStartOfDay(int(timeOfDay));
}

TDateTime EncodeDateTime(const QDate& iDate, const QTime& iTime) {
    if (!iDate.isValid())
        return 0;
    const double days = double(iDate.toJulianDay() - BaseJulianDay());
    const double time = iTime.isValid() ? iTime.msecsSinceStartOfDay() / double(cMSecsPerDay) : 0.0;
    // The counterpart of the decoding: before day 0 the time is subtracted, so 29 December 1899 at
    // 6:00 gives -1.25.
    return days < 0 ? days - time : days + time;
}

// Takes the date and time as the value shows them; its time zone is not converted and is lost.
TDateTime QDateTimeToDateTime(const QDateTime& iValue) {
    return EncodeDateTime(iValue.date(), iValue.time());
}

QDateTime DateTimeToQDateTime(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    return QDateTime(date, time);
}

int ISOWeek(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    return date.weekNumber();
}

QString DateSeparator() {
    return FirstSeparator(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString TimeSeparator() {
    return FirstSeparator(QLocale().timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

QString FormatDateTimeExt(const QString& iFormat, TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    const QString msecs = Number(time.msec(), 3);
    QString format = iFormat;
    // At 456 ms "u" becomes "4" and "v" becomes "45". The digits then pass through FormatDateTime
    // unchanged, as no digit is a format letter.
    format.replace(u'u', msecs.at(0));
    format.replace(QChar(u'v'), msecs.left(2));
    return FormatDateTime(format, iDateTime);
}

QString FormatDateTime(const QString& iFormat, TDateTime iDateTime) {
    TFormatter formatter;
    DecodeDateTime(iDateTime, formatter.date, formatter.time);
    formatter.Format(iFormat);
    return formatter.out;
}
