#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The list of the encoder's connections inside the encoder page: the connection kinds to
// add, each configured in its own dialog.
class TEncoderConnectionsConfigPageForm final : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TEncoderConnectionsConfigPageForm, TConfigObjectListConfigPageForm)
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;

protected:
    void CreateTreeView() override;
};
