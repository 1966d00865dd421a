#pragma once

#include "GUI/Waveform/WaveformHitInfo.h"

#include <functional>

class IEnvelope;
class QWidget;
class IPlaylistItem;

// Where the envelope of a row is drawn, for a hit test: its middle line and the distance of
// the envelope line above and below it at the pointer.
struct TEnvelopeLane {
    int Centre = 0;
    int Offset = 0;
};

// One pass of a waveform hit test with iTolerance pixels: the envelope points, then the
// envelope line (without iEnvelope: neither), the set cue markers in type order and the cue
// data items (only with iCueData). iColumnOf gives the column of an item time. The first
// found fills ioHit, its Offset the distance from the pointer to its line, and gives true.
// The caller holds the item's lock.
bool HitItemMarks(IPlaylistItem& iItem, const std::shared_ptr<IEnvelope>& iEnvelope, bool iCueData,
                  const std::function<int(TTimeValue)>& iColumnOf, int iX, int iY, TEnvelopeLane iLane,
                  int iTolerance, TWaveformHitInfo& ioHit);

// The pointer over a waveform shows what a press would grab: a marker, the envelope line or
// an envelope point; the default pointer elsewhere.
void SetWaveformHitCursor(QWidget& iWidget, TWaveformHitType iHitType);
