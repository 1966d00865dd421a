#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of the playout main window, stored one on/off key per value (the name
// without "mfo") in the section "MainWindow" of the category "gui".
ONDALIS_ENUM(TMainFormOption, "mfo",
             (mfoRememberPosition, mfoStatusBar, mfoSaveConfirmation, mfoCloseConfirmation, mfoMinimizeToTray,
              mfoOpenSavePlaylist, mfoSmallIcons),
             ("Remember window size and position", "Show status bar", "Show save confirmation",
              "Show close confirmation if there are active players", "Minimize to tray",
              "Open and Save buttons apply to first playlist", "Use small icons"))
using TMainFormOptions = TEnumSet<TMainFormOption>;

inline constexpr TMainFormOptions cDefaultMainFormOptions{
    TMainFormOption::mfoRememberPosition, TMainFormOption::mfoStatusBar, TMainFormOption::mfoSaveConfirmation,
    TMainFormOption::mfoCloseConfirmation};
