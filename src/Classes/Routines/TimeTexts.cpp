/*
 * Converts time values, dates and durations to text and back, in fixed stored forms and in forms
 * that follow the locale, and works out where a fade ends. A TTimeValue counts seconds, while a
 * TDateTime counts days from 1899-12-30, so a bare time of day is a fraction on that zero date.
 * The readers match the whole text against regular expressions kept per thread, and pass the
 * captured groups to small helpers that check ranges. Text that fits no form gives the caller's
 * default, or zero for a duration.
 */
#include "Classes/Routines/TimeTexts.h"

#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/OndalisRegExpr.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// A run of digits as a whole number; false when it does not fit 64 bits.
bool ReadDigits(const QString& iDigits, qint64& oValue) {
    // An optional group that took no part in the match arrives empty and counts as zero.
    if (iDigits.isEmpty()) {
        oValue = 0;
        return true;
    }
    bool ok = false;
    oValue = iDigits.toLongLong(&ok, 10);
    return ok;
}

// Date and time fields of an ISO text, when they form a valid date-time.
bool EncodeFields(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, TDateTime& oValue) {
    const QDate date(iYear, iMonth, iDay);
    const QTime time(iHour, iMinute, iSecond);
    // QDate also accepts years before the year 1, which the four-digit ISO forms cannot express,
    // so the year is checked separately.
    if (iYear < 1 || !date.isValid() || !time.isValid())
        return false;
    oValue = EncodeDateTime(date, time);
    return true;
}

// Reads an ISO form whose groups give the fields from iFirstField on (0 = year, 1 =
// month ... 5 = second); the fields before stand at the zero date-time.
TDateTime ReadISO(const QRegularExpression& iForm, const QString& iText, int iFirstField, TDateTime iDefault) {
    const QRegularExpressionMatch match = iForm.match(iText);
    if (!match.hasMatch())
        return iDefault;
    int fields[6] = {1899, 12, 30, 0, 0, 0};
    // With iFirstField 3, groups 1 to 3 fill hour, minute and second, and the date stays
    // 1899-12-30. The bound on the index keeps a form with more groups from writing past the
    // array.
    for (int group = 1; group <= match.lastCapturedIndex() && iFirstField + group - 1 < 6; ++group)
        fields[iFirstField + group - 1] = match.captured(group).toInt();
    TDateTime value = 0;
    if (!EncodeFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], value))
        return iDefault;
    return value;
}

// A time of day as the locale writes it, or with ":" between its parts.
bool ReadTime(const QString& iText, TDateTime& oValue) {
    const QLocale locale;
    // Escaped because the locale's texts go into a pattern, where a "." in a marker would
    // otherwise match any character.
    const QString separators = QRegularExpression::escape(TimeSeparator() + u':');
    const QString markers = QStringLiteral("am|pm|%1|%2")
                                .arg(QRegularExpression::escape(locale.amText()),
                                     QRegularExpression::escape(locale.pmText()));
    const QString sep = u'[' + separators + u']';
    // Groups: 1 and 6 are the marker before or after the time, 2 to 4 hour, minute and second, 5
    // the fraction. The hour alone is enough, and a fraction needs seconds before it.
    const QString pattern =
        QStringLiteral(R"(^\s*(?:(%1)\s*)?(\d+)(?:%2(\d+)(?:%2(\d+)(?:[.,](\d+))?)?)?\s*(%1)?\s*$)")
            .arg(markers, sep);
    // Compiled again only when the locale's texts changed: a playlist read holds a time per entry.
    thread_local QString compiledPattern;
    thread_local QRegularExpression expression;
    if (pattern != compiledPattern) {
        expression = CompileRegExpr(pattern, true, true);
        compiledPattern = pattern;
    }
    const QRegularExpressionMatch match = expression.match(iText);
    if (!match.hasMatch())
        return false;
    const QString marker = (match.captured(1) + match.captured(6)).toLower();
    // The marker may stand on either side, but not on both.
    if (!match.captured(1).isEmpty() && !match.captured(6).isEmpty())
        return false;
    qint64 hour = 0, minute = 0, second = 0;
    if (!ReadDigits(match.captured(2), hour) || !ReadDigits(match.captured(3), minute) ||
        !ReadDigits(match.captured(4), second))
        return false;
    if (!marker.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        const bool pm = marker == u"pm" || marker == locale.pmText().toLower();
        // The remainder turns 12 into 0 before the half day is added: 12 am is hour 0, 12 pm is 12
        // and 3 pm is 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    // Rounded because thousandths are not exact in a double and a plain cast could lose one. The
    // helper reads at most three digits, so the result stays within 0 to 999, as QTime requires.
    const int msecs = int(std::lround(FractionDigitsToSeconds(match.captured(5)) * 1000));
    oValue = EncodeDateTime(QDate(1899, 12, 30), QTime(int(hour), int(minute), int(second), msecs));
    return true;
}

} // namespace

QString TimeValueToStr(bool iCompat3x, TTimeValue iValue) {
    if (!iCompat3x)
        return FloatToStr3Dot(iValue);
    // The older form counts ticks of 100 nanoseconds, 10,000,000 to the second: 1.5 is written as
    // 15000000.
    const double ticks = std::trunc(iValue * 10000000.0);
    // Written values must read back; keep them inside the 64-bit range.
    constexpr double limit = 9.2e18;
    // Must come before the clamp, which lets NaN through; converting NaN to an integer is
    // undefined.
    if (std::isnan(ticks))
        return QStringLiteral("0");
    return QString::number(qint64(std::clamp(ticks, -limit, limit)));
}

TTimeValue StrToTimeValue(bool iCompat3x, const QString& iText, TTimeValue iDefault) {
    thread_local const QRegularExpression clock = CompileRegExpr(R"(^((\d+):)?(\d+):(\d\d)(\.(\d\d\d))?$)");
    // A whole number; signed in the older form, whose writer gives negative values as
    // negative tick counts.
    thread_local const QRegularExpression whole = CompileRegExpr(R"(^(-?)(\d+)$)");

    // Hours are optional, and minutes may exceed 59: "1:02:03.500" gives 3723.5 and "90:00" gives
    // 5400. Seconds need two digits and a fraction exactly three; other texts go on to the forms
    // below.
    const QRegularExpressionMatch clockMatch = clock.match(iText);
    if (clockMatch.hasMatch()) {
        qint64 hours = 0, minutes = 0, msecs = 0;
        if (!ReadDigits(clockMatch.captured(2), hours) || !ReadDigits(clockMatch.captured(3), minutes) ||
            !ReadDigits(clockMatch.captured(6), msecs))
            return iDefault;
        return double(hours) * 3600.0 + double(minutes) * 60.0 + clockMatch.captured(4).toInt() +
               double(msecs) / 1000.0;
    }
    const QRegularExpressionMatch wholeMatch = whole.match(iText);
    const bool negative = wholeMatch.hasMatch() && !wholeMatch.captured(1).isEmpty();
    // In the newer form a negative whole number is not taken as ticks but falls through to the
    // float reader.
    if (wholeMatch.hasMatch() && (iCompat3x || !negative)) {
        qint64 n = 0;
        // A whole number too long for 64 bits reads as 0, not as iDefault.
        if (!ReadDigits(wholeMatch.captured(2), n))
            n = 0;
        if (negative)
            n = -n;
        // In the newer form the size decides the unit: up to 10000 the number is seconds, above
        // that it is ticks. So "300" is 300 seconds and "3000000000" is 300 seconds too; with
        // iCompat3x every whole number is ticks.
        if (n > 10000 || iCompat3x)
            return double(n) / 10000000.0;
        return double(n);
    }
    return StrToFloatAnySeparatorDef(iText, iDefault);
}

double FractionDigitsToSeconds(const QString& iDigits) {
    // Digits after the third are cut, not rounded, and missing ones are filled with zeros: "5"
    // gives 0.5, "1239" gives 0.123 and an empty text 0.
    const QString digits = iDigits.left(3).leftJustified(3, u'0');
    return digits.toInt() / 1000.0;
}

namespace {

TTimeValue ReadDuration(const QString& iText) {
    thread_local const QRegularExpression seconds = CompileRegExpr(R"(^(\d+)(\.(\d+))?$)");
    thread_local const QRegularExpression minutes = CompileRegExpr(R"(^(\d+):(\d+)(\.(\d+))?$)");
    thread_local const QRegularExpression hours = CompileRegExpr(R"(^(\d+):(\d+):(\d+)(\.(\d+))?$)");

    auto value = [](const QRegularExpressionMatch& iMatch, int iGroup) {
        return iMatch.captured(iGroup).toDouble();
    };
    // The three forms exclude each other by their number of colons, so the order of the tests does
    // not matter. No part is limited to 59: "90" and "1:30" both give 90, and "0:75.5" gives 75.5.
    if (const auto match = seconds.match(iText); match.hasMatch())
        return value(match, 1) + FractionDigitsToSeconds(match.captured(3));
    if (const auto match = minutes.match(iText); match.hasMatch())
        return value(match, 1) * 60.0 + value(match, 2) + FractionDigitsToSeconds(match.captured(4));
    if (const auto match = hours.match(iText); match.hasMatch())
        return value(match, 1) * 3600.0 + value(match, 2) * 60.0 + value(match, 3) +
               FractionDigitsToSeconds(match.captured(5));
    return 0;
}

} // namespace

TTimeValue StrToDuration(const QString& iText) {
    // Digit runs of any length read as doubles; one too long for a double reads as
    // unreadable.
    const TTimeValue value = ReadDuration(iText);
    return std::isfinite(value) ? value : 0;
}

QString FormatTimeValue(const QString& iFormat, bool iTruncate, TTimeValue iValue) {
    QString format = iFormat;
    qsizetype keep = 0;
    // The mark itself is not shown; the number of format characters after it is the length that
    // truncation must leave. In "hh:n!n:ss" that is 4, so with ":" as separator 5 seconds go from
    // "00:00:05" to "0:05", and 65 seconds to "1:05".
    if (const qsizetype mark = format.indexOf(u'!'); mark >= 0) {
        keep = format.size() - mark - 1;
        format.remove(u'!');
    }
    QString text = FormatDateTimeExt(format, SecondsToDays(iValue));
    if (!iTruncate)
        return text;
    // Repeats until a pass changes nothing, because the branch without a mark removes one zero per
    // pass. It stops at the last digit before a separator: "00:05" becomes "0:05".
    for (QString before; before != text;) {
        before = text;
        if (keep > 0) {
            while (text.size() > keep &&
                   (text.startsWith(u'0') || text.startsWith(u':') || text.startsWith(u'.')))
                text.remove(0, 1);
        } else if (text.size() >= 2 && text.at(0) == u'0' && text.at(1).isDigit()) {
            text.remove(0, 1);
        }
    }
    return text;
}

TDateTime TruncateToHour(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    return EncodeDateTime(date, QTime(time.hour(), 0));
}

QString DateTimeToISO(bool iEmptyForZero, TDateTime iDateTime) {
    if (iEmptyForZero && iDateTime == 0)
        return QString();
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    // Only years 1 to 9999 fit the four places below; others take the general formatter. Both
    // calls pass false, so that a part that is zero is still written.
    if (date.year() < 1 || date.year() > 9999)
        return DateToISO(false, iDateTime) + u'T' + TimeToISO(false, iDateTime);
    // Written digit by digit: answers of the database carry one per row, and the general
    // formatter would cost more than the rest of the row.
    char16_t text[19] = {u'0', u'0', u'0', u'0', u'-', u'0', u'0', u'-', u'0', u'0',
                         u'T', u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    const auto put = [&](int iAt, int iDigits, int iValue) {
        // Fills the field from its last place backwards, so leading zeros come by themselves:
        // month 7 gives "07".
        for (int i = iAt + iDigits - 1; i >= iAt; --i, iValue /= 10)
            text[i] = char16_t(u'0' + iValue % 10);
    };
    put(0, 4, date.year());
    put(5, 2, date.month());
    put(8, 2, date.day());
    put(11, 2, time.hour());
    put(14, 2, time.minute());
    put(17, 2, time.second());
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

TDateTime ISOToDateTime(const QString& iText, TDateTime iDefault) {
    thread_local const QRegularExpression form = CompileRegExpr(R"(^(\d\d\d\d)-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)$)");
    return ReadISO(form, iText, 0, iDefault);
}

QString DateToISO(bool iEmptyForZero, TDateTime iDate) {
    if (iEmptyForZero && iDate == 0)
        return QString();
    return FormatDateTimeExt(QStringLiteral("yyyy-mm-dd"), iDate);
}

TDateTime ISOToDate(const QString& iText, TDateTime iDefault) {
    thread_local const QRegularExpression form = CompileRegExpr(R"(^(\d\d\d\d)-(\d\d)-(\d\d)$)");
    return ReadISO(form, iText, 0, iDefault);
}

QString TimeToISO(bool iEmptyForZero, TDateTime iTime) {
    if (iEmptyForZero && iTime == 0)
        return QString();
    // Quoted, so that the locale's time separator does not replace them.
    return FormatDateTimeExt(QStringLiteral("hh':'nn':'ss"), iTime);
}

TDateTime ISOToTime(const QString& iText, TDateTime iDefault) {
    thread_local const QRegularExpression form = CompileRegExpr(R"(^(\d\d):(\d\d):(\d\d)$)");
    return ReadISO(form, iText, 3, iDefault);
}

QString SignedTimeToStr(TDateTime iValue) {
    // The sign is taken off before formatting and put in front afterwards, so that -0.25 shows as
    // a minus and the time six hours.
    const QString text = FormatDateTimeExt(QStringLiteral("tt"), std::abs(iValue));
    return iValue < 0 ? u'-' + text : text;
}

TDateTime StrToSignedTime(const QString& iText, TDateTime iDefault) {
    TDateTime value = 0;
    // ReadTime knows no sign, so the minus is removed first and applied to the result.
    if (iText.startsWith(u'-'))
        return ReadTime(iText.mid(1), value) ? -value : -iDefault;
    return ReadTime(iText, value) ? value : iDefault;
}

QString FormatAttributeValue(TAttributeKind iKind, const QString& iValue) {
    if (iKind == TAttributeKind::akDate) {
        // Stored dates are ISO dates; a value typed in the locale's form reads too.
        TDateTime date = ISOToDate(iValue, 0);
        // Tried second, so that a stored ISO date is never read by the locale's rules.
        if (date == 0)
            date = EncodeDateTime(QLocale().toDate(iValue, QLocale::ShortFormat));
        if (date != 0)
            return FormatDateTimeExt(QStringLiteral("ddddd"), date);
    } else if (iKind == TAttributeKind::akDateTime) {
        if (const TDateTime value = ISOToDateTime(iValue, 0); value != 0)
            return FormatDateTimeExt(QStringLiteral("ddddd tt"), value);
    }
    // Other kinds, and values that cannot be read or that read as the zero date, are shown as they
    // are stored.
    return iValue;
}

TTimeValue CalculateFadeEnd(const TCuePositions& iPositions, TTimeValue iDuration, TTimeValue iFadeDuration,
                            TTimeValue iDefaultFadeDuration, bool iFadeOutToCueOut) {
    const double fadeOut = CuePosition(iPositions, TCuePositionType::ptFadeOut);
    const double cueOut = CuePosition(iPositions, TCuePositionType::ptCueOut);
    // A position of zero or less counts as not set. Without a fade-out the item ends at its cue
    // out, or else at its full duration.
    if (fadeOut <= 0)
        return cueOut > 0 ? cueOut : iDuration;
    // Here the fade is stretched to the cue out, and the fade durations are not used.
    if (iFadeOutToCueOut && cueOut > fadeOut)
        return cueOut;
    const double length = iFadeDuration > 0 ? iFadeDuration : iDefaultFadeDuration;
    // The fade cannot run past the end of the item: from 180 with a length of 10 and a duration of
    // 185 it ends at 185, and a cue out at 183 then brings it down to 183.
    const double end = fadeOut + length < iDuration ? fadeOut + length : iDuration;
    if (cueOut <= 0)
        return end;
    // A cue out at or before the start of the fade leaves it no length, so it ends where it
    // starts.
    if (cueOut <= fadeOut)
        return fadeOut;
    return std::min(end, cueOut);
}
