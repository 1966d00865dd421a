/*
 * Decides whether a received value meets a configured condition. Both overloads end in one
 * template, Holds; the text overload first chooses whether to compare the texts themselves or the
 * numbers read from them.
 */
#include "Classes/Remote/DataCondition.h"

#include <QLocale>

namespace {

float LocaleNumber(const QString& iText) {
    // "1,000" is no number where "," is not the decimal separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(iText, &ok);
    // Single precision makes close values equal: 16777217 becomes 16777216, so "greater" does not
    // hold between the two.
    return ok ? float(value) : 0.0F;
}

// The test itself, for any values that compare.
template <class T>
bool Holds(TDataCondition iCondition, const T& iValue, const T& iConfigured) {
    switch (iCondition) {
    case TDataCondition::dcEquals:
        return iValue == iConfigured;
    case TDataCondition::dcNotEquals:
        return iValue != iConfigured;
    case TDataCondition::dcLess:
        return iValue < iConfigured;
    case TDataCondition::dcLessOrEqual:
        return iValue <= iConfigured;
    case TDataCondition::dcGreaterOrEqual:
        return iValue >= iConfigured;
    case TDataCondition::dcGreater:
        return iValue > iConfigured;
    case TDataCondition::dcAny:
        return true;
    }
    // Reached only by a value that is none of the enumerators; such a condition does not hold.
    return false;
}

} // namespace

bool DataConditionHolds(TDataCondition iCondition, const QString& iValue, const QString& iConfigured) {
    // As texts, "1.0" and "1" differ, though "<=" and ">=" both hold for them as numbers.
    if (iCondition == TDataCondition::dcEquals || iCondition == TDataCondition::dcNotEquals)
        return Holds(iCondition, iValue, iConfigured);
    return Holds(iCondition, LocaleNumber(iValue), LocaleNumber(iConfigured));
}

bool DataConditionHolds(TDataCondition iCondition, int iValue, int iConfigured) {
    return Holds(iCondition, iValue, iConfigured);
}
