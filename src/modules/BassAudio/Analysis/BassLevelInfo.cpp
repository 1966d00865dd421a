/*
 * Ties a level meter's life to an object: the constructor installs the meter on the channel, the
 * destructor takes it off.
 */
#include "modules/BassAudio/Analysis/BassLevelInfo.h"

TBassLevelInfo::TBassLevelInfo(IInstanceDataPtr iInstance, TSoundChannelPtr iChannel, int iPriority)
    : TUpdateObject(std::move(iInstance)), fChannel(std::move(iChannel)),
      fLevelData(std::make_shared<TBassLevelData>()) {
    SetupLevelMeter(fChannel, fLevelData, iPriority);
}

TBassLevelInfo::~TBassLevelInfo() {
    // The effect shares fLevelData, so the data outlives this object if needed.
    fChannel->RemoveDsp(fLevelData->DSP);
}

int TBassLevelInfo::GetLevelChannelCount() {
    return int(fLevelData->ChannelCount);
}

bool TBassLevelInfo::GetLevels(TLevelArray& oLevels) {
    oLevels = fLevelData->GetLevels();
    return true;
}
