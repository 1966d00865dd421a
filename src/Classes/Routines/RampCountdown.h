#pragma once

#include <QString>

#include <memory>

class IPlaylistItem;
class IAudioSource;

// The time from the current position (the source's when it is cueable, else the item's cue
// in) to each ramp marker ahead of it, each marker kept between cue in and the item's display
// end, formatted by FormatTimeValue and joined with iSeparator. Passed ramps count as zero
// with iShowPassed and are left out otherwise; with iNearestOnly only the nearest ramp ahead
// (zero with iShowPassed when none lies ahead). Empty for items that are not cueable.
QString FormatRampCountdown(const std::shared_ptr<IPlaylistItem>& iItem,
                            const std::shared_ptr<IAudioSource>& iSource, const QString& iFormat,
                            const QString& iSeparator, bool iShowPassed, bool iTruncate, bool iNearestOnly);
