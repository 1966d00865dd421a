/*
 * Turns switches and numbers into their stored text and back. Both float readers go through
 * ReadFloat and differ only in how they answer unreadable text: one throws, the other returns the
 * caller's default. The integer readers never throw; text that is unreadable or out of range
 * yields a default, zero or no value. FloatToStrDot produces the locale-free form, which
 * FloatToStr then adapts to the user's locale.
 */
#include "Classes/Routines/NumberTexts.h"

#include <cmath>
#include <optional>
#include <QLocale>

namespace {

// Both separators end up as one character, so "1.5" and "1,5" read alike in every locale. A text
// with both, such as "1.234,5", then holds two decimal separators and fails in both attempts
// instead of losing its thousands.
std::optional<double> ReadFloat(const QString& iText) {
    // The separator of the other kind becomes the locale's, as the operator typed it.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString point = locale.decimalPoint();
    QString text = iText;
    if (point == u".")
        text.replace(u',', u'.');
    else if (point == u",")
        text.replace(u'.', u',');
    else
        text.replace(u'.', point).replace(u',', point);
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    if (!ok) {
        // Locales whose digits or signs differ from ASCII still read the stored forms.
        QString plain = iText;
        plain.replace(u',', u'.');
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(plain, &ok);
    }
    // "inf" and "nan" parse successfully, so ok alone would let them through.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString BoolToOnOff(bool iValue) {
    return iValue ? QStringLiteral("on") : QStringLiteral("off");
}

QString BoolToTrueFalse(bool iValue) {
    return iValue ? QStringLiteral("true") : QStringLiteral("false");
}

bool OnOffToBool(const QString& iText, bool iDefault) {
    if (iText == u"on" || iText == u"1" || iText == u"true")
        return true;
    if (iText == u"off")
        return false;
    return iDefault;
}

bool ByteToBool(std::uint8_t iValue) {
    return iValue != 0;
}

std::int32_t StrToIntDefault(const QString& iText, std::int32_t iDefault) {
    bool ok = false;
    const int value = iText.toInt(&ok, 10);
    return ok ? value : iDefault;
}

std::optional<int> WholeNumber(const QString& iText) {
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::int64_t StrToInt64OrZero(const QString& iText) {
    bool ok = false;
    const qlonglong value = iText.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QString IntToStrZeroPad(int iWidth, std::int64_t iValue) {
    QString text = QString::number(iValue);
    // Pads only and never cuts: width 5 turns -42 into "00-42", while 123456 stays whole.
    if (text.size() < iWidth)
        text.prepend(QString(iWidth - text.size(), u'0'));
    return text;
}

double StrToFloatAnySeparator(const QString& iText) {
    if (std::optional<double> value = ReadFloat(iText))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(iText));
}

double StrToFloatAnySeparatorDef(const QString& iText, double iDefault) {
    return ReadFloat(iText).value_or(iDefault);
}

QString FloatToStr3Dot(double iValue) {
    return QString::asprintf("%.3f", iValue);
}

QString FloatToStrDot(double iValue) {
    QString text = QString::asprintf("%.15G", iValue);
    // "%G" writes a sign and at least two exponent digits: "1E+20" is shortened to "1E20" and
    // "1.5E-06" to "1.5E-6". Text without an "E" is already final.
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (negative || exponent.startsWith(QLatin1Char('+')))
        exponent.remove(0, 1);
    // Stops at one digit so that the exponent cannot become empty.
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString FloatToStr(double iValue) {
    QString text = FloatToStrDot(iValue);
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}
