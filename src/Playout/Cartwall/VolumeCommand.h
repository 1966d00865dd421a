#pragma once

#include <QString>

#include <optional>

// The "VOLUME" text commands of players and carts: "VOLUME 50%", "VOLUME +10%", "VOLUME -10%",
// "VOLUME -6" (or "-6,5": a point or a comma before the decimals), "VOLUME 1/2" (a fader
// position) and "VOLUME 1/2/dB/-60/0" or "VOLUME 1/2/%/0/100" (a fraction of a range). Gives
// the volume in dB that the command sets, from iVolume, the current one; none when the text is
// no volume command or divides by zero.
std::optional<float> VolumeFromCommand(const QString& iCommand, float iVolume);
