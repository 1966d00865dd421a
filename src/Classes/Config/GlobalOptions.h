#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// The instance's global switches.
ONDALIS_ENUM(TGlobalOption, "go",
             (goStartNextEffectiveEnd, goFadeOutEffectiveEnd, goFadeOutToCueOut, goOutroEOFWarning,
              goStartOnAir, goNoLoggingOffAir, goSplashScreen, goRemotesForTagging, goDebugMode, goCompat3x,
              goFailsafeContainers, goReverseHookContainers, goControlPanelAutoSave,
              goSinglePropertiesDialog),
             ("Regard Start Next marker as EOF", "Regard Fade Out marker as EOF",
              "Use Cue Out marker for end of fade", "Use Outro marker for EOF warning",
              "Start in ON AIR mode", "Disable logging when OFF AIR", "Show splash screen",
              "Enable remote controls in file tagger and database applications", "Debug mode",
              "Version 3.x compatibility mode", "Container playback ignores erroneous items",
              "Use reverse order in Hook Containers", "Auto-save changes made in Control Panel",
              "Only a single Item Properties dialog may be open at a time"))

using TGlobalOptions = TEnumSet<TGlobalOption>;

// The section of the main category that holds one on/off key per option, among other settings.
inline const QString cGlobalOptionsSection = QStringLiteral("Options");
