#pragma once

#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Waveform/CueMarkerDragSource.h"

#include <functional>

// A skinned button that stands for one cue position type (its tag): dragged onto a waveform
// it sets that marker there. While it offers the drag, pressing it starts the drag at once.
class TALGraphicCueButton : public TSkinnedButton, public ICueMarkerDragSource {
public:
    TALGraphicCueButton(QWidget* iParent, TCuePositionType iType);

    TCuePositionType GetTag() const { return fType; }
    bool GetDragOnPress() const { return fDragOnPress; }
    void SetDragOnPress(bool iValue) { fDragOnPress = iValue; }
    // Always the button's type.
    bool GetSelectedPositionType(TCuePositionType& oType) override;

protected:
    void mousePressEvent(QMouseEvent* iEvent) override;

private:
    const TCuePositionType fType;
    bool fDragOnPress = false;
};
