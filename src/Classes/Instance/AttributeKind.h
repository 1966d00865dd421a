#pragma once

#include "Classes/Object/EnumKeys.h"

// The kind of field in which a standard attribute of playlist items is edited; stored by
// its name without "ak".
ONDALIS_ENUM(TAttributeKind, "ak",
             (akSingleLine, akDropDown, akDropDownList, akMultiLine, akCheck, akDate, akTime, akDateTime),
             ("Single-line text field", "Text field with drop-down option list", "Option list",
              "Multi-line text field", "Checkbox", "Date", "Time", "Date and time"))
