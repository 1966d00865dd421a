/*
 * Thins an envelope in a single forward pass, inside one update bracket.
 */
#include "GUI/VoiceTracking/VTTake.h"

#include "Playlist/Cues/Envelope.h"

void PruneVTEnvelope(const IEnvelopePtr& iEnvelope) {
    iEnvelope->BeginUpdate();
    int i = 0;
    while (i < iEnvelope->GetCount()) {
        const float value = iEnvelope->GetItem(i)->GetValue();
        const float previous = i > 0 ? iEnvelope->GetItem(i - 1)->GetValue() : 0.0f;
        const float next = i + 1 < iEnvelope->GetCount() ? iEnvelope->GetItem(i + 1)->GetValue() : 0.0f;
        // After a deletion i stays, as the next point has moved to it: 0, 0, -6 becomes 0, -6.
        if (value == previous && value == next)
            iEnvelope->Delete(i);
        else
            ++i;
    }
    iEnvelope->EndUpdate();
}
