#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The logger's log interfaces. Edits on the page change the running interfaces at once;
// only SavePermanently writes them to the configuration.
class TLogInterfacesConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TLogInterfacesConfigPageForm, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TLogInterfacesConfigPageForm"))
public:
    TLogInterfacesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;
};
