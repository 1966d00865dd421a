#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QListWidget;

// The operator features that the playout offers; it reads them at its next start.
class TFeaturesConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TFeaturesConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TFeaturesConfigPageForm"))
public:
    TFeaturesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QListWidget* GetFeaturesList() const { return clbFeatures; }

private:
    QListWidget* clbFeatures;
};
