#pragma once

#include <QString>

// The VOLUME forms of a player's text commands, after the player's prefix:
//   "<prefix> VOLUME 50%"        the volume as a linear percentage
//   "<prefix> VOLUME +10%"       and "-10%": moved by a linear percentage (not below silence)
//   "<prefix> VOLUME -6.5"       decibels, with a point or a comma
//   "<prefix> VOLUME 64/127"     a fader position
//   "<prefix> VOLUME 64/127/dB/-60/0" or ".../%/0/100": a fraction of a range of decibels or
//                                of percent (the range is optional)
// True when iText is one of them; ioVolume (decibels) then holds the new volume, unchanged
// for a divisor of 0.
bool ExecuteVolumeCommand(const QString& iPrefix, const QString& iText, float& ioVolume);
