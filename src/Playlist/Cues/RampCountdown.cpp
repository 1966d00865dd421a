/*
 * Turns the distance from a playback position to an item's three ramp markers into text. TimesLeft
 * does the arithmetic for both formatters and returns one slot per entry of cRamps, empty for a
 * ramp that does not count; Nearest then picks a slot by that shared index. FormatRampTimes drops
 * empty slots and uses a date-time pattern, while FormatRampCountdown formats time values and can
 * show empty slots as zero.
 */
#include "Playlist/Cues/RampCountdown.h"

#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"

#include <algorithm>
#include <optional>

namespace {

// The order here is also the order of the joined texts.
constexpr TCuePositionType cRamps[] = {TCuePositionType::ptRamp1, TCuePositionType::ptRamp2,
                                       TCuePositionType::ptRamp3};

TTimeValue StartPosition(const IPlaylistItemPtr& iItem, const IAudioSourcePtr& iSource) {
    if (iSource && iSource->IsCueable())
        return iSource->GetPosition();
    return iItem->GetCuePosition(TCuePositionType::ptCueIn);
}

// The time left to each ramp in marker order; none for a ramp not set or not ahead.
std::vector<std::optional<TTimeValue>> TimesLeft(const IPlaylistItemPtr& iItem, TTimeValue iPosition) {
    const TTimeValue end = iItem->GetEffectiveDisplayEnd();
    const TTimeValue cueIn = iItem->GetCuePosition(TCuePositionType::ptCueIn);
    std::vector<std::optional<TTimeValue>> result;
    for (TCuePositionType ramp : cRamps) {
        const TTimeValue position = iItem->GetCuePosition(ramp);
        // A ramp beyond the display end counts to the end; once the position has passed
        // the end too, the ramp is passed (never a negative count read as time to go).
        const TTimeValue target = std::max(std::min(end, position), cueIn);
        // With the cue-in at 2, the display end at 20 and a ramp at 25, position 5 leaves 15. At
        // position 21 the ramp is still ahead but the target 20 is not, so the slot stays empty. A
        // ramp at 3 before a cue-in at 5 counts to 5. A marker at 0 or below is treated as not
        // set.
        if (position > 0 && position > iPosition && target > iPosition)
            result.emplace_back(target - iPosition);
        else
            result.emplace_back();
    }
    return result;
}

// The index of the nearest ramp ahead (the first of equal ones), or -1.
int Nearest(const IPlaylistItemPtr& iItem, const std::vector<std::optional<TTimeValue>>& iLeft) {
    int nearest = -1;
    // Compares the markers, not the times left: with the end at 20, ramps at 25 and 30 have equal
    // times left, and the one at 25 wins.
    for (int i = 0; i < int(iLeft.size()); ++i)
        if (iLeft[i] &&
            (nearest < 0 || iItem->GetCuePosition(cRamps[i]) < iItem->GetCuePosition(cRamps[nearest])))
            nearest = i;
    return nearest;
}

} // namespace

QString FormatRampTimes(const IPlaylistItemPtr& iItem, bool iNearestOnly, const QString& iFormat,
                        const QString& iSeparator, TTimeValue iPosition) {
    const auto format = [&](TTimeValue iSeconds) {
        // The pattern formatter works in days: 43200 s is passed on as 0.5.
        return FormatDateTimeExt(iFormat, SecondsToDays(iSeconds));
    };
    const auto left = TimesLeft(iItem, iPosition);
    if (iNearestOnly) {
        const int nearest = Nearest(iItem, left);
        return nearest < 0 ? QString() : format(*left[nearest]);
    }
    QStringList texts;
    // An empty slot leaves neither a gap nor a separator, so the text does not show which ramp a
    // time belongs to.
    for (const auto& time : left)
        if (time)
            texts.append(format(*time));
    return texts.join(iSeparator);
}

QString FormatRampTimesForSource(const IPlaylistItemPtr& iItem, const IAudioSourcePtr& iSource,
                                 bool iNearestOnly, const QString& iFormat, const QString& iSeparator) {
    return FormatRampTimes(iItem, iNearestOnly, iFormat, iSeparator, StartPosition(iItem, iSource));
}

QString FormatRampCountdown(const IPlaylistItemPtr& iItem, const IAudioSourcePtr& iSource,
                            const QString& iFormat, bool iNearestOnly, bool iTruncate, bool iShowPassed,
                            const QString& iSeparator) {
    if (!iItem->IsCueable())
        return QString();
    const auto format = [&](TTimeValue iSeconds) { return FormatTimeValue(iFormat, iTruncate, iSeconds); };
    const auto left = TimesLeft(iItem, StartPosition(iItem, iSource));
    if (iNearestOnly) {
        const int nearest = Nearest(iItem, left);
        if (nearest >= 0)
            return format(*left[nearest]);
        return iShowPassed ? format(0) : QString();
    }
    // With ramps at 10, unset and 20, the cue-in at 0, the end at 30 and position 12, iShowPassed
    // gives the texts for 0, 0 and 8; without it only the one for 8 remains.
    QStringList texts;
    for (const auto& time : left)
        if (time)
            texts.append(format(*time));
        else if (iShowPassed)
            texts.append(format(0));
    return texts.join(iSeparator);
}
