/*
 * Tries the text against one pattern after another and lets the first that fits work out the new
 * decibel value. Percentages go through a linear factor and back, a bare fraction goes through
 * ScaleToDB, and a fraction with a unit is spread over a range. Text that fits no pattern returns
 * false and leaves ioVolume alone.
 */
#include "Playout/VolumeCommand.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Routines/OndalisRegExpr.h"

#include <algorithm>

namespace {

// The fraction n/d of the last match; false for a divisor of 0.
bool Fraction(const TOndalisRegExpr& iMatch, double& oValue) {
    const double divisor = iMatch.Match(2).toDouble();
    if (divisor == 0)
        return false;
    oValue = iMatch.Match(1).toDouble() / divisor;
    return true;
}

} // namespace

bool ExecuteVolumeCommand(const QString& iPrefix, const QString& iText, float& ioVolume) {
    // The prefix is escaped so that characters such as + or . in it match literally.
    const QString head =
        QLatin1Char('^') + QRegularExpression::escape(iPrefix) + QStringLiteral(" VOLUME\\s+");
    TOndalisRegExpr match;
    match.SetInputString(iText);
    if (match.Matches(head + QStringLiteral("(\\d+)%$"))) {
        ioVolume = LinearToDB(float(match.Match(1).toDouble() / 100));
    } else if (match.Matches(head + QStringLiteral("\\+(\\d+)%$"))) {
        ioVolume = LinearToDB(float(DBToLinear(ioVolume) + match.Match(1).toDouble() / 100));
    } else if (match.Matches(head + QStringLiteral("\\-(\\d+)%$"))) {
        // Clamped at zero before the conversion: 5% moved by -10% gives 0, not -0.05.
        ioVolume = LinearToDB(float(std::max(0.0, DBToLinear(ioVolume) - match.Match(1).toDouble() / 100)));
    } else if (match.Matches(head + QStringLiteral("((\\-)?\\d+([.,]\\d+)?)$"))) {
        ioVolume = float(match.Match(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    } else if (match.Matches(head + QStringLiteral("(\\d+)/(\\d+)$"))) {
        double fraction = 0;
        if (Fraction(match, fraction))
            ioVolume = ScaleToDB(float(fraction), 0);
    } else if (match.Matches(head + QStringLiteral("(\\d+)/(\\d+)(/(%|dB)(/(\\-?\\d+)/(\\-?\\d+))?)?"))) {
        // No end anchor: whatever follows a fraction is ignored.
        double fraction = 0;
        if (!Fraction(match, fraction))
            return true;
        const bool decibels = match.Match(4).toUpper() == QLatin1String("DB");
        const bool range = match.MatchPos(5) >= 0;
        const double low = range ? match.Match(6).toDouble() : (decibels ? -60 : 0);
        const double high = range ? match.Match(7).toDouble() : (decibels ? 0 : 100);
        // 64/127/dB/-60/0 gives 0.504 * 60 - 60, about -29.8 dB.
        const double value = fraction * (high - low) + low;
        ioVolume = decibels ? float(value) : LinearToDB(float(value / 100));
    } else {
        return false;
    }
    return true;
}
