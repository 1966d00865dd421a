#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of the cartwall window as the main window shows it, stored one on/off key per
// value (the name without "cwwo") in the section "Cartwall" of the category "gui".
ONDALIS_ENUM(TCartwallWindowOption, "cwwo",
             (cwwoOpenAtStartup, cwwoAlwaysOnTop, cwwoRememberPosition, cwwoAlwaysShowButton),
             ("Visible at startup", "Always on top", "Remember window position and size",
              "Show Cartwall button in toolbar"))
using TCartwallWindowOptions = TEnumSet<TCartwallWindowOption>;

inline constexpr TCartwallWindowOptions cDefaultCartwallWindowOptions{
    TCartwallWindowOption::cwwoOpenAtStartup, TCartwallWindowOption::cwwoRememberPosition,
    TCartwallWindowOption::cwwoAlwaysShowButton};
