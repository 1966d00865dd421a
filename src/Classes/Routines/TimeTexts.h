#pragma once

#include "Classes/Instance/AttributeKind.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <QString>

// The text forms of time values and date-times. The stored forms always use ":" between
// hours, minutes and seconds, "-" between year, month and day and "." before
// fractions, whatever the locale; the display forms follow the locale.
//
// iCompat3x is the instance's global option goCompat3x: time values are then written
// as 100-ns ticks.

// "%.3f" of the seconds, or with iCompat3x the whole number of 100-ns ticks.
QString TimeValueToStr(bool iCompat3x, TTimeValue iValue);
// Reads "[h:]m:ss[.zzz]", a count of seconds (up to 10000) or of 100-ns ticks (above
// 10000, or always with iCompat3x, where the count may be negative), or a decimal number
// of seconds with "." or ",".
// Any other text, and a value too large to hold, gives iDefault.
TTimeValue StrToTimeValue(bool iCompat3x, const QString& iText, TTimeValue iDefault);
// Reads the forms that operators type: "s[.f]", "m:s[.f]" and "h:m:s[.f]", the fraction
// to the millisecond; 0 for any other text.
TTimeValue StrToDuration(const QString& iText);
// The first three digits of a fraction, padded with "0", as seconds (".05" = 0.05).
double FractionDigitsToSeconds(const QString& iDigits);

// Formats a time value with a date-time pattern. With iTruncate, leading zeros (and
// separators) are dropped: down to the number of characters after a "!" in the
// pattern, or else one leading "0" before a digit at a time.
QString FormatTimeValue(const QString& iFormat, bool iTruncate, TTimeValue iValue);
// The same date and hour with minutes, seconds and milliseconds 0.
TDateTime TruncateToHour(TDateTime iDateTime);

// "yyyy-mm-ddThh:nn:ss"; empty for 0 when iEmptyForZero.
QString DateTimeToISO(bool iEmptyForZero, TDateTime iDateTime);
TDateTime ISOToDateTime(const QString& iText, TDateTime iDefault);
QString DateToISO(bool iEmptyForZero, TDateTime iDate);
TDateTime ISOToDate(const QString& iText, TDateTime iDefault);
QString TimeToISO(bool iEmptyForZero, TDateTime iTime);
TDateTime ISOToTime(const QString& iText, TDateTime iDefault);

// The absolute value as a time of day in the locale's long time format, with "-" in
// front of a negative value.
QString SignedTimeToStr(TDateTime iValue);
// A time of day ("h[:n[:s[.f]]]" with the locale's separator or ":", optionally with an
// am/pm marker), negated after a leading "-"; iDefault (negated after "-") otherwise.
TDateTime StrToSignedTime(const QString& iText, TDateTime iDefault);

// The display text of an attribute value: dates and date-times in the locale's short
// date (and long time) format; everything else unchanged.
QString FormatAttributeValue(TAttributeKind iKind, const QString& iValue);

// Where the fade at the end of an item ends. iFadeOutToCueOut is the instance's global
// option goFadeOutToCueOut; iDefaultFadeDuration its default fade duration, used when
// iFadeDuration is not above 0.
TTimeValue CalculateFadeEnd(const TCuePositions& iPositions, TTimeValue iDuration, TTimeValue iFadeDuration,
                            TTimeValue iDefaultFadeDuration, bool iFadeOutToCueOut);
