#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The list of the monitored streams, shown with their priorities and states.
class TEditMonitoredStreamsForm final : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TEditMonitoredStreamsForm, TConfigObjectListConfigPageForm)
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;

protected:
    void CreateTreeView() override;
};
