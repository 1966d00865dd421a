#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/Types.h"
#include "GUI/Waveform/WaveformOption.h"
#include "GUI/Waveform/WaveformSkin.h"

#include <QRect>

#include <memory>
#include <vector>

class IInstanceData;
class IEnvelope;
class IPlaylistItem;
class QPainter;

// Whether a cue marker's label and time stand right of its line.
bool WaveformLabelRight(TCuePositionType iType);

// Draws one item's waveform, envelope, position line and markers into iRect (which starts
// at column 0) from one peak value per pixel column. iResolution is pixels per second,
// iOffset the item time at the left edge; iTempEnvelope (may be empty) is drawn instead of
// the item's envelope, iTempPosition of 0 or more replaces the cue position of
// iTempPositionType, iCurrentPosition is the playback position or -1. Raises "Data array
// length does not match drawing rect size" when iPeaks is not as wide as iRect.
void DrawWaveform(const std::shared_ptr<IInstanceData>& iInstance, QPainter& iPainter, const QRect& iRect,
                  const std::vector<float>& iPeaks, const std::shared_ptr<IEnvelope>& iTempEnvelope,
                  TCuePositionType iTempPositionType, TTimeValue iTempPosition, bool iFocused,
                  TTimeValue iCurrentPosition, double iResolution, TTimeValue iOffset,
                  const std::shared_ptr<IPlaylistItem>& iItem, const TWaveformSkin& iSkin,
                  TWaveformOptions iOptions);

// The distance in pixels from the middle line at which an envelope value in dB is drawn.
int EnvelopeValueToOffset(const QRect& iRect, float iValue);
// The envelope value in dB of a row: the rectangle's edge is 0 dB, the middle line -999 dB.
float OffsetToEnvelopeValue(const QRect& iRect, int iY, TEnvelopeDirection iDirection);
