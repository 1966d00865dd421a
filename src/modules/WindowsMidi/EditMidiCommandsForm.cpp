#include "modules/WindowsMidi/EditMidiCommandsForm.h"

#include "modules/WindowsMidi/MidiCommandListTreeView.h"

void TEditMidiCommandsForm::CreateTreeView() {
    fTreeView = new TMidiCommandListTreeView(this, fRuntime, fInstance);
}
