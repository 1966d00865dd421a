#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Waveform/WaveformOption.h"

#include <memory>

class ICueDataItem;
class IEnvelopePoint;

ONDALIS_ENUM(TWaveformHitType, "ht",
             (htNone, htWaveform, htCuePosition, htCueData, htEnvelope, htEnvelopePoint, htTimeline), ())

// What lies under the mouse at a press, and how to follow it while dragging.
struct TWaveformHitInfo {
    int ItemIndex = 0;
    int HitX = 0;
    int HitY = 0;
    TWaveformHitType HitType = TWaveformHitType::htNone;
    // Added to the mouse column while dragging, so a marker grabbed beside its line keeps
    // its distance.
    int Offset = 0;
    TCuePositionType CuePositionType = TCuePositionType::ptCueIn;
    std::shared_ptr<ICueDataItem> CueDataItem;
    // The item time under the mouse at the press.
    double HitPosition = 0;
    double HitAbsolutePosition = 0;
    // The scroll offset at the press.
    int HitOffset = 0;
    std::shared_ptr<IEnvelopePoint> EnvelopePoint;
    TEnvelopeDirection EnvelopeDirection = TEnvelopeDirection::edAbove;
};
