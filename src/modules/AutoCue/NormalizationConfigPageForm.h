#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QLineEdit;

// The peak level that normalization raises items to. The engine reads it from the
// configuration each time, so the page only writes it there.
class TNormalizationConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TNormalizationConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TNormalizationConfigPageForm"))
public:
    TNormalizationConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QLineEdit* GetPeakTargetLevelEdit() const { return edPeakTargetLevel; }

private:
    QLineEdit* edPeakTargetLevel;
};
