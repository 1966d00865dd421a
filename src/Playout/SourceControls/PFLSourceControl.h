#pragma once

#include "Playout/SourceControls/BaseSourceControl.h"

// Pre-listen of a player's item: it rewinds at its end and counts in the instance's
// pre-listen count while it sounds.
class TPFLSourceControl : public TBaseSourceControl {
    ONDALIS_OBJECT(TPFLSourceControl, TBaseSourceControl)
public:
    using TBaseSourceControl::TBaseSourceControl;

protected:
    void AfterConstruction() override;
    void DoStarted() override;
    void DoStopped() override;
};
