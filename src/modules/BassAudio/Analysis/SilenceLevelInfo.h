/*
 * Answers a request for levels with one zero for each channel, the number of channels being fixed
 * at construction.
 */
#pragma once

#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Object/UpdateObject.h"

// A level meter that always reads silence on its channels.
class TSilenceLevelInfo : public TUpdateObject, public virtual ILevelInfo {
    ONDALIS_OBJECT(TSilenceLevelInfo, TUpdateObject)
public:
    TSilenceLevelInfo(IInstanceDataPtr iInstance, int iChannels)
        : TUpdateObject(std::move(iInstance)), fChannels(iChannels) {}

    int GetLevelChannelCount() override { return fChannels; }
    bool GetLevels(TLevelArray& oLevels) override {
        // assign replaces size and contents, so nothing the caller's array held before is left
        // over.
        oLevels.assign(std::size_t(fChannels), 0.0f);
        return true;
    }

private:
    const int fChannels;
};
