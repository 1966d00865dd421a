#pragma once

#include "Classes/Interfaces/Audio/AudioSourceInterface.h"

class IMultiPlaylist;
using IMultiPlaylistPtr = std::shared_ptr<IMultiPlaylist>;

// The source of an aggregated item (a container, a region container): the entries of a
// multi-playlist played as one stream on one time line, built by the playback devices.
class IMultiAudioSource : public virtual IAudioSource {
public:
    // Where the earliest entry's audio begins on the time line.
    virtual TTimeValue GetMinCueIn() = 0;
    // The latest entry start before the current position (the earliest cue-in when there is
    // none), less iBefore; never before the earliest cue-in.
    virtual TTimeValue FindPreviousOffset(TTimeValue iFrom, TTimeValue iBefore) = 0;
    // The earliest entry start after the current position (the end when there is none),
    // less iBefore; never before the earliest cue-in.
    virtual TTimeValue FindNextOffset(TTimeValue iFrom, TTimeValue iBefore) = 0;
    virtual TTimeValue GetItemOffset(int iIndex) = 0;
    // Takes over the changed offsets and cue positions of the same items while playing on.
    virtual void SyncPlaylist(const IMultiPlaylistPtr& iPlaylist) = 0;
};
using IMultiAudioSourcePtr = std::shared_ptr<IMultiAudioSource>;
