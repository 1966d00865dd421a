#pragma once

#include <QString>

// Natural order of two texts (the published strnatcmp algorithm): runs of digits compare by
// their value (a run that starts with "0" compares digit by digit, as a fraction), blanks
// and control characters are skipped; without iCaseSensitive letters compare upper-cased.
// Negative, zero or positive as iA sorts before, with or after iB.
int NaturalCompareText(const QString& iA, const QString& iB, bool iCaseSensitive);
