#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// The commands a player understands.
ONDALIS_ENUM(TPlayerCommand, "pc",
             (pcNone, pcStart, pcPause, pcStop, pcFadeOut, pcStartPause, pcPauseStop, pcStartPauseStop,
              pcStartStop, pcStartFadeOut, pcPFLOn, pcPFLOff, pcPFLOnOff, pcReset, pcClose),
             ())

// The word of the command in command texts ("START/PAUSE"); pcNone as the translated "(none)".
QString PlayerCommandToText(TPlayerCommand iCommand);
