#pragma once

#include "modules/BassAudio/Mixing/BassMixer.h"
#include "Platform/Sound/Render/SplitStream.h"

// A stage of the encoder mix as its readers see it: the mixer, and the split through which
// the next stage pulls it. Whoever else reads the stage (a connection, the local output)
// reads a sibling of that split, so that the stage is rendered once and every reader gets
// the same frames.
class TEncoderSubmix : public TBassMixer {
    ONDALIS_OBJECT(TEncoderSubmix, TBassMixer)
public:
    TEncoderSubmix(IInstanceDataPtr iInstance, const TMixerStreamPtr& iChannel, int iRegionCount);

    const TSplitStreamPtr& GetPullChannel() const { return fPullChannel; }

private:
    const TSplitStreamPtr fPullChannel;
};

// A reader of iMixer's frames: a slave sibling of the stage's pull split (it reads only what
// the stage's own pull has produced), or, for a mixer that is no stage of the encoder mix,
// a split of its own that pulls the mixer.
TSplitStreamPtr SplitOfMixer(const IBassMixerPtr& iMixer, bool iSlave);
