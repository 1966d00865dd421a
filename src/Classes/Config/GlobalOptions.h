#pragma once

#include "Classes/Object/EnumKeys.h"

// The instance's global switches.
ONDALIS_ENUM(TGlobalOption, "go",
             (goStartNextEffectiveEnd, goFadeOutEffectiveEnd, goFadeOutToCueOut, goOutroEOFWarning,
              goStartOnAir, goNoLoggingOffAir, goSplashScreen, goRemotesForTagging, goDebugMode, goCompat3x,
              goFailsafeContainers, goReverseHookContainers, goControlPanelAutoSave,
              goSinglePropertiesDialog),
             ())

using TGlobalOptions = TEnumSet<TGlobalOption>;
