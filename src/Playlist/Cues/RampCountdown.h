#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// Texts that count down from a playback position to an item's ramp markers (ramp 1 to 3),
// for the announcer talking over an intro.

// The time left to each ramp ahead of iPosition (seconds from the start of the file),
// formatted with a date-time pattern; only the nearest one with iNearestOnly.
QString FormatRampTimes(const IPlaylistItemPtr& iItem, bool iNearestOnly, const QString& iFormat,
                        const QString& iSeparator, TTimeValue iPosition);
// FormatRampTimes from the position of iSource when it is given and cueable, else from the
// item's cue-in.
QString FormatRampTimesForSource(const IPlaylistItemPtr& iItem, const IAudioSourcePtr& iSource,
                                 bool iNearestOnly, const QString& iFormat, const QString& iSeparator);
// The countdowns formatted as time values; empty for an item that is not cueable. With
// iShowPassed a ramp that is not set or already passed shows 0 rather than nothing.
QString FormatRampCountdown(const IPlaylistItemPtr& iItem, const IAudioSourcePtr& iSource,
                            const QString& iFormat, bool iNearestOnly, bool iTruncate, bool iShowPassed,
                            const QString& iSeparator);
