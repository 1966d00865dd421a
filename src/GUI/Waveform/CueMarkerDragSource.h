#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"

// A drag source that carries one cue position type; the waveform views take its drops and
// set that cue point where it is dropped.
class ICueMarkerDragSource {
public:
    virtual ~ICueMarkerDragSource() = default;
    // False when no type is selected.
    virtual bool GetSelectedPositionType(TCuePositionType& oType) = 0;
};
