/*
 * Converts levels between dB, linear factors and fader positions. The two fader functions use the
 * same breakpoints in opposite directions, so a change to a segment in one needs the matching
 * change in the other. They calculate in long double and round to float only at the end.
 */
#include "Classes/Audio/FaderLaw.h"

#include <cmath>

namespace {

// The fader position of a level above -20 dB on the top segment of the law.
long double TopSegmentScale(long double iDB) {
    return (iDB + 20) * 0.5L / 20 + 0.5L;
}

} // namespace

float DBToLinear(float iDB) {
    // Pairs with LinearToDB, which gives -999 for 0: silence survives the way there and back.
    if (iDB <= -999)
        return 0;
    return float(std::pow(10.0L, (long double)iDB / 20));
}

float LinearToDB(float iFactor) {
    if (iFactor == 0)
        return -999;
    return float(20 * std::log10((long double)iFactor));
}

float DBToScale(float iDB, float iTopGain) {
    const long double db = iDB;
    long double scale;
    if (db <= -200)
        scale = 0;
    else if (db <= -60)
        scale = (db + 200) * 0.03L / 140;
    else if (db <= -40)
        scale = (db + 60) * 0.12L / 20 + 0.03L;
    else if (db <= -30)
        scale = (db + 40) * 0.15L / 10 + 0.15L;
    else if (db <= -20)
        scale = (db + 30) * 0.2L / 10 + 0.3L;
    else
        scale = TopSegmentScale(db);
    // Rescales so that iTopGain lands on 1. With 10 dB the divisor is 1.25, so 0 dB sits at 0.8;
    // ScaleToDB multiplies 0.8 by 1.25 and is back at 0 dB.
    if (iTopGain > 0)
        scale /= TopSegmentScale(iTopGain);
    return float(scale);
}

float ScaleToDB(float iScale, float iTopGain) {
    long double s = iScale;
    if (iTopGain > 0)
        s *= TopSegmentScale(iTopGain);
    long double db;
    if (s >= 0.5L)
        db = -(1 - (s - 0.5L) / 0.5L) * 20;
    else if (s >= 0.3L)
        db = -20 - (1 - (s - 0.3L) / 0.2L) * 10;
    else if (s >= 0.15L)
        db = -30 - (1 - (s - 0.15L) / 0.15L) * 10;
    else if (s >= 0.03L)
        db = -40 - (1 - (s - 0.03L) / 0.12L) * 20;
    else
        db = -60 - (1 - s / 0.03L) * 140;
    return float(db);
}
