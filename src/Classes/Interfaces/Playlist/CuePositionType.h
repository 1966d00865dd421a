#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <array>

// The cue positions of a cueable item, in their stored order.
ONDALIS_ENUM(TCuePositionType, "pt",
             (ptCueIn, ptFadeIn, ptRamp1, ptRamp2, ptRamp3, ptHookIn, ptHookFade, ptHookOut, ptLoopIn,
              ptLoopOut, ptOutro, ptStartNext, ptFadeOut, ptCueOut, ptAnchor),
             ("Cue In", "Fade In", "Ramp 1", "Ramp 2", "Ramp 3", "Hook In", "Hook Fade", "Hook Out",
              "Loop In", "Loop Out", "Outro", "Start Next", "Fade Out", "Cue Out", "Anchor"))

using TCuePositionTypes = TEnumSet<TCuePositionType>;

inline constexpr int cCuePositionTypeCount = EnumCount<TCuePositionType>();

// Seconds from the start of the file, indexed by TCuePositionType; 0 means not set.
using TCuePositions = std::array<double, cCuePositionTypeCount>;

constexpr double& CuePosition(TCuePositions& iPositions, TCuePositionType iType) {
    return iPositions[static_cast<std::size_t>(iType)];
}
constexpr double CuePosition(const TCuePositions& iPositions, TCuePositionType iType) {
    return iPositions[static_cast<std::size_t>(iType)];
}

// The marker category of a cue position type, 0 to 8, each with its display colour.
int CuePositionCategory(TCuePositionType iType);
// Black for a category outside 0 to 8.
TColor CuePositionCategoryColor(int iCategory);
// The key in upper case: "CUEIN", "STARTNEXT".
QString CuePositionTypeToUpperKey(TCuePositionType iType);
