#pragma once

#include "Classes/Object/EnumKeys.h"

// The command buttons of a player panel; the key (the name without "btn") names the
// button's images ("button_" + lower-case key), skin prefix and configuration switch.
ONDALIS_ENUM(TPlayerButton, "btn",
             (btnStart, btnStop, btnPause, btnClose, btnPFL, btnLoop, btnHook, btnFadeOut, btnReset), ())
using TPlayerButtons = TEnumSet<TPlayerButton>;
