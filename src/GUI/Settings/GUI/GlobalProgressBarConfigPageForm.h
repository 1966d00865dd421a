#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QListWidget;

// The options of the progress bar across the main window, read at its next start.
class TGlobalProgressBarConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TGlobalProgressBarConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TGlobalProgressBarConfigPageForm"))
public:
    TGlobalProgressBarConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QListWidget* GetOptionsList() const { return clbGlobalProgressBarOptions; }

private:
    QListWidget* clbGlobalProgressBarOptions;
};
