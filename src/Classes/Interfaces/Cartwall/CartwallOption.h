#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of the cartwall; the captions are the texts of the settings' option lists.
ONDALIS_ENUM(TCartwallOption, "co",
             (coSaveWithDesktop, coSaveWithTemplate, coLogging, coAlwaysShowGrid, coAlwaysShowGridNumbers,
              coOnAirButton, coPFLButton, coShowArtist, coShowIcons, coVolumeSlider, coPageCloseConfirmation,
              coLockOnAir, coLockPFL, coIgnoreMouseClicks, coDragItems),
             ("Save current page list in desktop files (.kxd)",
              "Save current page list in desktop templates (.kxt)", "Include in logging", "Always show grid",
              "Always show cart numbers in grid", "Show ON AIR button in toolbar",
              "Show PFL button in toolbar", "Show artist", "Show icon instead of title when available",
              "Show volume slider", "Ask for confirmation when closing pages",
              "Prevent leaving ON AIR mode when players are active",
              "Prevent leaving PFL mode when players are active", "Ignore mouse clicks",
              "Allow dragging of items to playlist"))

using TCartwallOptions = TEnumSet<TCartwallOption>;
