#pragma once

#include "Classes/Object/EnumKeys.h"

// Where carts play: on their on-air outputs, nowhere (a start is ignored), or on their
// pre-listen outputs.
ONDALIS_ENUM(TCartwallOnAirMode, "oam", (oamOnAir, oamOffAir, oamPFL), ("ON AIR", "OFF AIR", "PFL"))
