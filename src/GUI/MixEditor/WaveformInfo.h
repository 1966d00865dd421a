#pragma once

#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

class IEnvelope;
class IEnvelopePoint;
class IPlaylistItem;

// One row of the multi-waveform editor: an item of the edited playlist, where its file lies
// on the common time line, and the caches of its peaks and rendered image.
class TWaveformInfo {
public:
    std::shared_ptr<IPlaylistItem> Item;
    // The time line position of the item's file position 0.
    TTimeValue PlaybackOffset = 0;
    IPeakAnalyzerPtr PeakAnalyzer;
    // One peak per pixel column of the drawing width.
    std::vector<float> PeakData;
    bool DataValid = false;
    bool IncompleteData = true;
    QImage Image;
    bool ImageValid = false;
    // The file position of the row's first column.
    TTimeValue DrawOffset = 0;
    // (-1, -1, -1, -1) while the row is not shown.
    QRect DrawRect = NotShown();
    QRect WaveformRect;
    // A marker position being edited and not yet stored; -1 when there is none.
    TTimeValue TempPosition = -1;
    TCuePositionType TempPositionType = TCuePositionType::ptCueIn;
    // A copy of the item's envelope while it is edited, the point being dragged in it, and
    // the item's own point the drag started from.
    std::shared_ptr<IEnvelope> TempEnvelope;
    std::shared_ptr<IEnvelopePoint> TempEnvelopePoint;
    std::shared_ptr<IEnvelopePoint> OriginalTempEnvelopePoint;

    static QRect NotShown() { return QRect(QPoint(-1, -1), QPoint(-2, -2)); }
};
