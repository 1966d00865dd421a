#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// The commands of the browser, "BROWSER " followed by the command word and its arguments.
ONDALIS_ENUM(TBrowserCommand, "bc",
             (bcFocus, bcPrevious, bcNext, bcCursorUp, bcCursorDown, bcCursorLeft, bcCursorRight, bcSelect,
              bcDeselect, bcToggleSelect, bcShow, bcHide, bcShowHide, bcInsert, bcInsertCursor, bcInsertNext,
              bcInsertTop, bcInsertBottom),
             ())

// The command word ("FOCUS", "CURSOR UP", "SHOW/HIDE", ...).
QString ListControlCommandName(TBrowserCommand iCommand);
