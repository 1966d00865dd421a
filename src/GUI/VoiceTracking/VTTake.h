#pragma once

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

#include <memory>

class IEnvelope;
using IEnvelopePtr = std::shared_ptr<IEnvelope>;

// One attempt of the presenter: its own copies of the item that ends (A) and of the one
// that follows (B), with the mix points the attempt produced, and the recorded voice.
struct TVTTake {
    // Counting from 1 within one opening of the recorder.
    int TakeNo = 0;
    // None when the slot had no item.
    IPlaylistItemPtr ItemA;
    IPlaylistItemPtr ItemB;
    IFilePlaylistItemPtr ItemMic;
};
using TVTTakePtr = std::shared_ptr<TVTTake>;

// Tags of the envelope points the recorder adds to A and to B.
inline constexpr char cVTEndTag[] = "VT_END";
inline constexpr char cVTBeginTag[] = "VT_BEGIN";

// Drops the points that only repeat their level: a point (in the order added) whose value
// equals that of the point before and of the point after, counting 0 dB before the first and
// after the last point.
void PruneVTEnvelope(const IEnvelopePtr& iEnvelope);
