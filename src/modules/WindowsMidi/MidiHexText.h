#pragma once

#include <QString>

// A byte of a MIDI message as the dialogs show it: two upper-case hexadecimal digits.
inline QString MidiHexText(int iValue) {
    return QStringLiteral("%1").arg(iValue, 2, 16, QLatin1Char('0')).toUpper();
}
