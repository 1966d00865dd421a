#pragma once

#include "Playout/SourceControls/PFLSourceControl.h"

// Pre-listen started outside the players (dialogs, editors, tool windows): a pre-listen that
// also counts in the instance's external pre-listen count.
class TExtPFLSourceControl : public TPFLSourceControl {
    ONDALIS_OBJECT(TExtPFLSourceControl, TPFLSourceControl)
public:
    using TPFLSourceControl::TPFLSourceControl;

protected:
    void DoStarted() override;
    void DoStopped() override;
};
