#pragma once

#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Object/UpdateObject.h"
#include "modules/BassAudio/Analysis/BassLevelMeter.h"

// A level meter on a channel: the meter effect runs on the channel for as long as this
// lives.
class TBassLevelInfo : public TUpdateObject, public virtual ILevelInfo {
    ONDALIS_OBJECT(TBassLevelInfo, TUpdateObject)
public:
    TBassLevelInfo(IInstanceDataPtr iInstance, TSoundChannelPtr iChannel, int iPriority);
    ~TBassLevelInfo() override;

    int GetLevelChannelCount() override;
    bool GetLevels(TLevelArray& oLevels) override;

private:
    const TSoundChannelPtr fChannel;
    const TBassLevelDataPtr fLevelData;
};
