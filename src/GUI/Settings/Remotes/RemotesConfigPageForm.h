#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The remotes of the instance's remote controller. Edits on the page change the running
// remotes at once; only SavePermanently writes them to the configuration.
class TRemotesConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TRemotesConfigPageForm, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TRemotesConfigPageForm"))
public:
    TRemotesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;
};
