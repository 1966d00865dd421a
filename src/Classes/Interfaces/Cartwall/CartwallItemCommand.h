#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// The commands a cartwall item understands.
ONDALIS_ENUM(TCartwallItemCommand, "cic",
             (cicClick, cicStart, cicPause, cicStop, cicFadeOut, cicStartPause, cicPauseStop,
              cicStartPauseStop, cicStartStop, cicStartFadeOut, cicReset, cicClose),
             ())

// The word of the command in command texts ("START/FADEOUT").
QString CartwallItemCommandToText(TCartwallItemCommand iCommand);
