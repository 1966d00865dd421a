#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QTreeWidget;

// The modules that the instance loaded, by ID and description; nothing to edit.
class TModulesConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TModulesConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TModulesConfigPageForm"))
public:
    TModulesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    QTreeWidget* GetModulesList() const { return lvModules; }

private:
    QTreeWidget* lvModules;
};
