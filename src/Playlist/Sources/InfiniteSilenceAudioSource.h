#pragma once

#include "Playlist/Sources/BaseAudioSource.h"

// The source of an infinite silence item: it plays nothing, has no time line and never
// ends by itself. A fade ends it after the fade's length, told by a delayed message to its
// own queue; only the message of the latest fade of the playback counts.
class TInfiniteSilenceAudioSource : public TBaseAudioSource {
    ONDALIS_OBJECT(TInfiniteSilenceAudioSource, TBaseAudioSource)
public:
    using TBaseAudioSource::TBaseAudioSource;

    const QString& GetPlaybackDeviceID() const { return fPlaybackDeviceID; }

protected:
    // ERangeError, and no fade, when the length in milliseconds does not fit 32 bits.
    void DoFadeOut(TTimeValue iDuration) override;
    // A pause or stop forgets the fade.
    void DoPause() override { fFadeID = 0; }
    void DoStop() override { fFadeID = 0; }
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // The latest fade's number; 0 when none runs.
    qint32 fFadeID = 0;
};
