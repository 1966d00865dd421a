#pragma once

#include "GUI/Editors/BaseCueEditorForm.h"

class QSlider;

// The cue editor without a waveform: a position bar above the transport buttons.
class TTextCueEditorForm : public TBaseCueEditorForm {
    ONDALIS_FORM(TTextCueEditorForm, TBaseCueEditorForm, ClassIDAttribute("TTextCueEditorForm"),
                 ClassPriorityAttribute(0))
public:
    TTextCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    void SetItem(const IPlaylistItemPtr& iItem) override;
    void timTimerTimer() override;
    QSlider* GetPlaybackPositionBar() const { return tbPlaybackPosition; }
    // What moving the bar to iValue does (not the timer's moves).
    void tbPlaybackPositionChange(int iValue);

private:
    QSlider* tbPlaybackPosition;
    // Set while the timer moves the bar, so that its move does not seek.
    bool fDontSeek = false;
};
