/*
 * Formats the time left until an item's three ramp markers, either as a joined list or as the
 * nearest one alone. The position comes from the audio source when it is cueable, otherwise from
 * the cue-in point, which gives the full ramp lengths.
 */
#include "Classes/Routines/RampCountdown.h"

#include "Classes/Interfaces/AudioSourceInterface.h"
#include "Classes/Interfaces/PlaylistItemInterface.h"
#include "Classes/Routines/TimeTexts.h"

#include <QStringList>

#include <algorithm>
#include <optional>

QString FormatRampCountdown(const std::shared_ptr<IPlaylistItem>& iItem,
                            const std::shared_ptr<IAudioSource>& iSource, const QString& iFormat,
                            const QString& iSeparator, bool iShowPassed, bool iTruncate, bool iNearestOnly) {
    if (!iItem || !iItem->IsCueable())
        return {};
    const TTimeValue cueIn = std::max(0.0, iItem->GetCuePosition(TCuePositionType::ptCueIn));
    // Never below cueIn, as std::clamp requires ordered bounds.
    const TTimeValue end = std::max(cueIn, iItem->GetEffectiveDisplayEnd());
    const TTimeValue position = iSource && iSource->IsCueable() ? iSource->GetPosition() : cueIn;
    QStringList parts;
    std::optional<TTimeValue> nearest;
    bool passed = false;
    for (TCuePositionType type :
         {TCuePositionType::ptRamp1, TCuePositionType::ptRamp2, TCuePositionType::ptRamp3}) {
        const TTimeValue marker = iItem->GetCuePosition(type);
        // Zero or less counts as no marker and adds no part.
        if (marker <= 0)
            continue;
        const TTimeValue remaining = std::clamp(marker, cueIn, end) - position;
        if (remaining <= 0) {
            passed = true;
            if (iShowPassed && !iNearestOnly)
                parts.append(FormatTimeValue(iFormat, iTruncate, 0));
            continue;
        }
        // Takes the minimum, so the markers need not be in ascending order.
        if (!nearest || remaining < *nearest)
            nearest = remaining;
        if (!iNearestOnly)
            parts.append(FormatTimeValue(iFormat, iTruncate, remaining));
    }
    if (iNearestOnly) {
        // With markers at 5 and 12 and the position at 7, this gives 5; zero appears only when no
        // marker lies ahead.
        if (nearest)
            return FormatTimeValue(iFormat, iTruncate, *nearest);
        return passed && iShowPassed ? FormatTimeValue(iFormat, iTruncate, 0) : QString();
    }
    return parts.join(iSeparator);
}
