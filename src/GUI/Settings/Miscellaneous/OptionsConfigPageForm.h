#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QListWidget;

// The instance's global options. Save hands them to the running instance, which acts on them
// at once; SavePermanently stores what the instance then holds.
class TOptionsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TOptionsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TOptionsConfigPageForm"))
public:
    TOptionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    QListWidget* GetOptionsList() const { return clbOptions; }

private:
    QListWidget* clbOptions;
};
