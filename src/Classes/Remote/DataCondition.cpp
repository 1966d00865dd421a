#include "Classes/Remote/DataCondition.h"

#include <QLocale>

namespace {

float LocaleNumber(const QString& iText) {
    // "1,000" is no number where "," is not the decimal separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(iText, &ok);
    return ok ? float(value) : 0.0F;
}

} // namespace

bool DataConditionHolds(TDataCondition iCondition, const QString& iValue, const QString& iConfigured) {
    switch (iCondition) {
    case TDataCondition::dcEquals:
        return iValue == iConfigured;
    case TDataCondition::dcNotEquals:
        return iValue != iConfigured;
    case TDataCondition::dcLess:
        return LocaleNumber(iValue) < LocaleNumber(iConfigured);
    case TDataCondition::dcLessOrEqual:
        return LocaleNumber(iValue) <= LocaleNumber(iConfigured);
    case TDataCondition::dcGreaterOrEqual:
        return LocaleNumber(iValue) >= LocaleNumber(iConfigured);
    case TDataCondition::dcGreater:
        return LocaleNumber(iValue) > LocaleNumber(iConfigured);
    case TDataCondition::dcAny:
        return true;
    }
    return false;
}
