#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

class TToolWindowList;

// The custom screen objects: the tool windows the main window makes from category
// "screenobjects" when it starts. The page edits a list of its own, read from there at
// creation and written back by SavePermanently.
class TScreenObjectsConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TScreenObjectsConfigPageForm, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TScreenObjectsConfigPageForm"))
public:
    TScreenObjectsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

private:
    std::shared_ptr<TToolWindowList> fToolWindows;
};
