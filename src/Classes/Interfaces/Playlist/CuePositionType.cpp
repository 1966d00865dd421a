/*
 * Groups the cue position types into numbered marker categories, looks up each category's colour
 * in one table, and forms the upper-case type keys.
 */
#include "Classes/Interfaces/Playlist/CuePositionType.h"

#include <iterator>

namespace {

// Red goes into the lowest byte: RGB(255, 165, 0) gives 0x00A5FF.
constexpr TColor RGB(unsigned iRed, unsigned iGreen, unsigned iBlue) {
    return TColor(iRed | (iGreen << 8) | (iBlue << 16));
}

// Indexed by the numbers CuePositionCategory returns: ptOutro gives 4 and so the fifth entry,
// RGB(128, 128, 0). Reordering either side alone miscolours the markers.
constexpr TColor cCategoryColors[] = {
    RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(255, 0, 255), RGB(255, 165, 0),  RGB(128, 128, 0),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 0, 0),   RGB(255, 128, 64),
};

} // namespace

int CuePositionCategory(TCuePositionType iType) {
    using enum TCuePositionType;
    switch (iType) {
    case ptRamp1:
    case ptRamp2:
    case ptRamp3:
        return 1;
    case ptHookIn:
    case ptHookFade:
    case ptHookOut:
        return 2;
    case ptLoopIn:
    case ptLoopOut:
        return 3;
    case ptOutro:
        return 4;
    case ptStartNext:
        return 5;
    case ptFadeIn:
    case ptFadeOut:
        return 6;
    case ptCueOut:
        return 7;
    case ptAnchor:
        return 8;
    case ptCueIn:
        break;
    }
    // Reached by ptCueIn, and by a value outside the enumeration.
    return 0;
}

TColor CuePositionCategoryColor(int iCategory) {
    // The bound follows the table's size, so an appended colour is accepted without a change here.
    if (iCategory < 0 || iCategory >= int(std::size(cCategoryColors)))
        return 0;
    return cCategoryColors[iCategory];
}

QString CuePositionTypeToUpperKey(TCuePositionType iType) {
    return TEnum<TCuePositionType>::ToKey(iType).toUpper();
}
