#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

// The playable source of one item on a playback device, as the audio engine builds it
// (the item's BuildSource). What the layers below the engine ask of a source; the engine
// adds the rest.
class IAudioSource : public virtual IInterface {
public:
    // The source has a time line that cue positions refer to.
    virtual bool IsCueable() = 0;
    // The length of the source's audio in seconds.
    virtual TTimeValue GetDuration() = 0;
    // The play position in seconds on the source's time line.
    virtual TTimeValue GetPosition() = 0;
};
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
