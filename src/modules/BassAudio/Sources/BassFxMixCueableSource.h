#pragma once

#include "modules/BassAudio/Sources/BassMixCueableSource.h"

// The mix source with a tempo and pitch stage in front of the mixer, built in its place
// with the option boPitching. Files of more than two channels play without the stage, and
// tempo and pitch do nothing for them.
class TBassFxMixCueableSource : public TBassMixCueableSource {
    ONDALIS_OBJECT(TBassFxMixCueableSource, TBassMixCueableSource)
public:
    using TBassMixCueableSource::TBassMixCueableSource;

protected:
    void PrepareChannel() override;
    void DoSetTempo(float iValue) override;
    void DoSetPitch(float iValue) override;
};
