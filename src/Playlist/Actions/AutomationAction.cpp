/*
 * Finds the control for the playlist, then makes the one call on it that the concrete class stands
 * for.
 */
#include "Playlist/Actions/AutomationAction.h"

#include "Playlist/Actions/AutomationTarget.h"

void TBaseAutomationAction::DoExecute(qint32 iDefaultPlaylist, qint32) {
    // AsAutomationControl throws instead of returning null, and the temporary pointer holds the
    // control until Apply returns. The time offset is not used.
    Apply(*AsAutomationControl(GetPlaybackControl(iDefaultPlaylist)));
}

void TAutomationOnAction::Apply(IAutomationControl& iTarget) {
    iTarget.SetAutomation(true);
}

void TAutomationOffAction::Apply(IAutomationControl& iTarget) {
    iTarget.SetAutomation(false);
}

void TAutomationPlayAction::Apply(IAutomationControl& iTarget) {
    iTarget.AutomationPlay();
}

void TAutomationNextAction::Apply(IAutomationControl& iTarget) {
    iTarget.AutomationNext();
}

void TAutomationStopAction::Apply(IAutomationControl& iTarget) {
    iTarget.AutomationStop();
}
