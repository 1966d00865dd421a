#pragma once

#include "Classes/Object/Exceptions.h"

#include <cstdint>
#include <optional>
#include <QString>

// The stored text forms of switches and numbers. Stored numbers use "." whatever the
// locale; readers accept "." and "," alike.

QString BoolToOnOff(bool iValue);
QString BoolToTrueFalse(bool iValue);
// True for exactly "on", "1" or "true"; false for exactly "off"; iDefault otherwise.
bool OnOffToBool(const QString& iText, bool iDefault);
bool ByteToBool(std::uint8_t iValue);

std::int32_t StrToIntDefault(const QString& iText, std::int32_t iDefault);
// The whole number that a typed text holds, blanks around it allowed; none if it holds none.
std::optional<int> WholeNumber(const QString& iText);
std::int64_t StrToInt64OrZero(const QString& iText);
// "0" prepended until the text has iWidth characters; a minus sign stays behind them.
QString IntToStrZeroPad(int iWidth, std::int64_t iValue);

// A text that does not read as the value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Reads a decimal number with "." or "," as the decimal separator. Fails with
// EConvertError when the text is not a finite number.
double StrToFloatAnySeparator(const QString& iText);
double StrToFloatAnySeparatorDef(const QString& iText, double iDefault);
// Three decimals with ".", no thousands separators ("%.3f").
QString FloatToStr3Dot(double iValue);
// General notation with up to 15 significant digits and "." (1.5, 0.25, 1E20, 1.5E-6).
QString FloatToStrDot(double iValue);
// The same with the decimal separator of the user's locale, for texts people read.
QString FloatToStr(double iValue);
