#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Controls/SkinnedButton.h"

// What a button of a cue marker row does to its marker.
ONDALIS_ENUM(TCueButtonType, "bt", (btMinus, btPlus, btAuto, btSet, btClear, btTest), ())

// One of the buttons of a cue marker row: it knows its row's position type and its own kind.
class TCueButton : public TSkinnedButton {
public:
    TCueButton(QWidget* iParent, TCuePositionType iPositionType, TCueButtonType iButtonType)
        : TSkinnedButton(iParent), fPositionType(iPositionType), fButtonType(iButtonType) {}

    TCuePositionType GetPositionType() const { return fPositionType; }
    TCueButtonType GetButtonType() const { return fButtonType; }

private:
    TCuePositionType fPositionType;
    TCueButtonType fButtonType;
};
