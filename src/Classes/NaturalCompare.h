#pragma once

#include <QString>

// Natural order of two texts: runs of digits compare by their value (a run that starts
// with "0" compares as a fraction, digit by digit), characters 1 to 32 are skipped, and
// letters compare upper-cased unless iCaseSensitive. Negative, 0 or positive.
int NaturalCompareText(const QString& iA, const QString& iB, bool iCaseSensitive = false);
