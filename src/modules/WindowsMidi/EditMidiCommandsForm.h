#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The command list of a MIDI remote, embedded in the remote's dialog.
class TEditMidiCommandsForm final : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TEditMidiCommandsForm, TConfigObjectListConfigPageForm)
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;

protected:
    void CreateTreeView() override;
};
