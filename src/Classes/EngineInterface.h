#pragma once

#include "Classes/Interface.h"

class IPlaybackControl;
using IPlaybackControlPtr = std::shared_ptr<IPlaybackControl>;

// The playback engine as the model layer sees it: one playback control (the playlist in
// playback) per playlist of the playout.
class IEngine : public virtual IInterface {
public:
    virtual int GetPlaybackControlCount() = 0;
    // 0 is the first.
    virtual IPlaybackControlPtr GetPlaybackControl(int iIndex) = 0;
};
using IEnginePtr = std::shared_ptr<IEngine>;
