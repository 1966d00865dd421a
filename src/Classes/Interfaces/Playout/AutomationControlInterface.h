#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/BaseList.h"

// A playback control as the actions drive it: the playlist in playback (its entries and its
// update lock) with the automation's switch and steps.
class IAutomationControl : public virtual IPlaybackControl, public virtual IBaseList {
public:
    // Whether a player of the playlist is playing.
    virtual bool IsPlaying() = 0;
    // The index of the next item to play; negative when there is none.
    virtual int GetNextIndex() = 0;
    virtual void SetAutomation(bool iValue) = 0;
    virtual void AutomationPlay() = 0;
    // Fades to the next item.
    virtual void AutomationNext() = 0;
    virtual void AutomationStop() = 0;
};
using IAutomationControlPtr = std::shared_ptr<IAutomationControl>;
