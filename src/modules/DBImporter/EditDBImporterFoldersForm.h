#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The page of the monitored folders in the importer's window, listed by their paths.
class TEditDBImporterFoldersForm final : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TEditDBImporterFoldersForm, TConfigObjectListConfigPageForm)
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;

protected:
    void CreateTreeView() override;
};
