#pragma once

#include "Playlist/Cues/CueData.h"

// The registration key of the marker kinds that the user can add in the cue editors; the
// classes registered under it are also registered as cue data items.
class IAddableCueDataItem : public virtual ICueDataItem {};
