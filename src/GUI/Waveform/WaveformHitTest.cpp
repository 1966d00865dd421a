/*
 * Finds which mark of a waveform row lies under the pointer and picks the mouse cursor for it.
 * HitItemMarks tries the kinds of mark one after another and stops at the first within tolerance,
 * so its order decides between marks that overlap. What it writes to the hit info is what a drag
 * goes on with, and SetWaveformHitCursor turns the resulting type into a cursor.
 */
#include "GUI/Waveform/WaveformHitTest.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"

#include <QWidget>

#include <cstdlib>

bool HitItemMarks(IPlaylistItem& iItem, const IEnvelopePtr& iEnvelope, bool iCueData,
                  const std::function<int(TTimeValue)>& iColumnOf, int iX, int iY, TEnvelopeLane iLane,
                  int iTolerance, TWaveformHitInfo& ioHit) {
    // A pointer exactly on the middle line counts as the lower half.
    const TEnvelopeDirection direction =
        iY >= iLane.Centre ? TEnvelopeDirection::edBelow : TEnvelopeDirection::edAbove;
    if (iEnvelope) {
        TUpdateObject::TReadLocker lock(*iEnvelope);
        for (int i = 0; i < iEnvelope->GetCount(); ++i) {
            const IEnvelopePointPtr point = iEnvelope->GetItem(i);
            const int x = iColumnOf(point->GetPosition());
            if (std::abs(iX - x) <= iTolerance) {
                ioHit.HitType = TWaveformHitType::htEnvelopePoint;
                ioHit.EnvelopePoint = point;
                ioHit.EnvelopeDirection = direction;
                // The sign matters: added to the mouse column it gives the mark's column, so a
                // point at column 100 pressed at 97 stores 3.
                ioHit.Offset = x - iX;
                return true;
            }
        }
        // The line is mirrored: with a centre of 50 and an offset of 20, rows near 30 and near 70
        // both hit.
        if (std::abs(iY - (iLane.Centre - iLane.Offset)) <= iTolerance ||
            std::abs(iY - (iLane.Centre + iLane.Offset)) <= iTolerance) {
            ioHit.HitType = TWaveformHitType::htEnvelope;
            ioHit.EnvelopeDirection = direction;
            return true;
        }
    }
    for (int k = 0; k < cCuePositionTypeCount; ++k) {
        const TTimeValue position = iItem.GetCuePosition(TCuePositionType(k));
        // A position of zero or less is an unset cue, which has no line to grab.
        if (position <= 0)
            continue;
        const int x = iColumnOf(position);
        if (std::abs(iX - x) <= iTolerance) {
            ioHit.HitType = TWaveformHitType::htCuePosition;
            ioHit.CuePositionType = TCuePositionType(k);
            ioHit.Offset = x - iX;
            return true;
        }
    }
    if (iCueData)
        if (const ICueDataPtr cueData = iItem.GetCueData())
            for (int i = 0; i < cueData->GetCount(); ++i) {
                const ICueDataItemPtr marker = cueData->GetItem(i);
                const int x = iColumnOf(marker->GetPosition());
                if (std::abs(iX - x) <= iTolerance) {
                    ioHit.HitType = TWaveformHitType::htCueData;
                    ioHit.CueDataItem = marker;
                    ioHit.Offset = x - iX;
                    return true;
                }
            }
    return false;
}

void SetWaveformHitCursor(QWidget& iWidget, TWaveformHitType iHitType) {
    switch (iHitType) {
    case TWaveformHitType::htCuePosition:
    case TWaveformHitType::htCueData:
        iWidget.setCursor(Qt::SplitHCursor);
        break;
    case TWaveformHitType::htEnvelope:
        iWidget.setCursor(Qt::SizeVerCursor);
        break;
    case TWaveformHitType::htEnvelopePoint:
        iWidget.setCursor(Qt::SizeAllCursor);
        break;
    default:
        iWidget.unsetCursor();
    }
}
