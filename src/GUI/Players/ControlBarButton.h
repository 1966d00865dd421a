#pragma once

#include "Classes/Object/EnumKeys.h"

// The buttons of a playlist window's control bar and edit bar; the key (the name without
// "cbb") is the button's skin prefix (+ "Button").
ONDALIS_ENUM(TControlBarButton, "cbb",
             (cbbAssistAuto, cbbAssist, cbbAuto, cbbStop, cbbPlay, cbbNext, cbbEvent, cbbEndTime,
              cbbHidePlayedItems, cbbEditBar, cbbMoveUp, cbbMoveDown, cbbEditTiming, cbbEditHourlyFixTime,
              cbbEditMoveUp, cbbEditMoveDown),
             ())
