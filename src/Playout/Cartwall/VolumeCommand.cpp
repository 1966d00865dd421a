/*
 * Turns a "VOLUME" text into a level in dB by trying one pattern after another; the first match
 * decides. Percentages are worked out as linear factors and converted at the end, while plain
 * numbers and dB ranges stay in dB.
 */
#include "Playout/Cartwall/VolumeCommand.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Routines/OndalisRegExpr.h"

#include <algorithm>

namespace {

// The digits of a group; whole numbers of any length would overflow an integer.
double Number(const QString& iDigits) {
    return iDigits.toDouble();
}

// A factor below 0 (a range whose bottom lies below silence) is silence, not a logarithm of a
// negative number.
float FactorToDB(double iFactor) {
    return LinearToDB(float(std::max(iFactor, 0.0)));
}

// A group that took no part in the match is empty text, so toInt fails and the default applies.
int IntegerOr(const QString& iText, int iDefault) {
    bool ok = false;
    const int value = iText.toInt(&ok);
    return ok ? value : iDefault;
}

} // namespace

std::optional<float> VolumeFromCommand(const QString& iCommand, float iVolume) {
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    if (expression.Matches(QStringLiteral("^VOLUME\\s+(\\d+)%$")))
        return FactorToDB(Number(expression.Match(1)) / 100);
    // The step is added to the factor, not multiplied: from a factor of 0.5, +10% gives 0.6.
    if (expression.Matches(QStringLiteral("^VOLUME\\s+\\+(\\d+)%$")))
        return FactorToDB(DBToLinear(iVolume) + Number(expression.Match(1)) / 100);
    if (expression.Matches(QStringLiteral("^VOLUME\\s+\\-(\\d+)%$")))
        return FactorToDB(DBToLinear(iVolume) - Number(expression.Match(1)) / 100);
    if (expression.Matches(QStringLiteral("^VOLUME\\s+((\\-)?\\d+([.,]\\d+)?)$")))
        return float(expression.Match(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    // Must come before the next pattern, whose range part is optional and would take "1/2" as 50%.
    if (expression.Matches(QStringLiteral("^VOLUME\\s+(\\d+)/(\\d+)$"))) {
        const double denominator = Number(expression.Match(2));
        if (denominator == 0)
            return std::nullopt;
        return ScaleToDB(float(Number(expression.Match(1)) / denominator), 0);
    }
    if (expression.Matches(QStringLiteral("^VOLUME\\s+(\\d+)/(\\d+)(/(%|dB)(/(\\-?\\d+)/(\\-?\\d+))?)?"))) {
        const double denominator = Number(expression.Match(2));
        if (denominator == 0)
            return std::nullopt;
        const double fraction = Number(expression.Match(1)) / denominator;
        if (expression.Match(4).toUpper() == QLatin1String("DB")) {
            const int low = IntegerOr(expression.Match(6), -60);
            const int high = IntegerOr(expression.Match(7), 0);
            // "1/2/dB/-60/0" gives 0.5 * 60 - 60 = -30 dB.
            return float(fraction * (high - low) + low);
        }
        // Without a unit, group 4 is empty and the range is in percent as well.
        const int low = IntegerOr(expression.Match(6), 0);
        const int high = IntegerOr(expression.Match(7), 100);
        return FactorToDB((fraction * (high - low) + low) / 100);
    }
    return std::nullopt;
}
