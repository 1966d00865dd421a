#pragma once

#include "Classes/Object/EnumKeys.h"

// How the carts of a page are numbered: by the cell of their top-left corner, row by row or
// column by column, or by counting only the occupied places in that order.
ONDALIS_ENUM(TCartwallNumbering, "cn",
             (cnNone, cnLeftToRight, cnLeftToRightOccupied, cnTopToBottom, cnTopToBottomOccupied),
             ("None", "Left to right", "Left to right (occupied positions only)", "Top to bottom",
              "Top to bottom (occupied positions only)"))
