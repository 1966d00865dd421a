#pragma once

#include "Playout/SourceControls/BaseSourceControl.h"

// On-air playback: each start and each stop goes to the system log, and an item that adjusts
// the time sets the station clock so that it reads the item's fixed time at its start.
class TOnAirSourceControl : public TBaseSourceControl {
    ONDALIS_OBJECT(TOnAirSourceControl, TBaseSourceControl)
public:
    using TBaseSourceControl::TBaseSourceControl;

protected:
    void AfterConstruction() override;
    void DoStarted() override;
    void DoStopped() override;
};
