#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The page of a remote's parameter commands, listed with their parameters, tests and
// commands; adding, configuring, removing and ordering are the list page's.
class TEditEmberPlusCommandsForm final : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TEditEmberPlusCommandsForm, TConfigObjectListConfigPageForm)
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;

protected:
    void CreateTreeView() override;
};
