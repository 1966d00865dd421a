#pragma once

#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

// The playable source of one item on a playback device, as the audio engine builds it
// (the item's BuildSource). What the layers below the engine ask of a source; the engine
// adds the rest. Observers hear of the source's own events ("AUDIOSOURCE_ENDOFFADE" ...).
class IAudioSource : public virtual IUpdateObject {
public:
    // The source has a time line that cue positions refer to.
    virtual bool IsCueable() = 0;
    // The length of the source's audio in seconds; raises "Source is not cueable" for a
    // source without a time line.
    virtual TTimeValue GetDuration() = 0;
    // Seconds from the start of the file; raises as GetDuration does.
    virtual TTimeValue GetPosition() = 0;
    virtual bool GetIsPlaying() = 0;
    virtual void Start() = 0;
    // Pause and Stop act only while the source plays.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Fades the source out over iDuration seconds, after which it ends; nothing while it
    // does not play.
    virtual void FadeOut(TTimeValue iDuration) = 0;
};
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
