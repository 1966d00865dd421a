#pragma once

#include "Classes/Object/Interface.h"

#include <vector>

// Linear peak levels, one per channel; 1.0 is full scale.
using TLevelArray = std::vector<float>;

// A source of levels for meters: sources, players, record devices and effect chains. One that
// can change its channels announces "LEVELINFO_CHANGE" to its observers.
class ILevelInfo : public virtual IInterface {
public:
    virtual int GetLevelChannelCount() = 0;
    // False when there are no levels now.
    virtual bool GetLevels(TLevelArray& oLevels) = 0;
};
using ILevelInfoPtr = std::shared_ptr<ILevelInfo>;
