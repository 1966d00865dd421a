#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class QAction;

// The list page of standard attribute definitions: it edits the list given to it by
// SetList. New definitions are of the classes the factory holds for IStandardAttribute, and
// "Auto Setup..." adds a set of common music attributes after asking.
class TEditStandardAttributesForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditStandardAttributesForm, TBaseListConfigPageForm)
public:
    TEditStandardAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    IStandardAttributeListPtr GetStandardAttributeList() const;
    QAction* GetAutoSetupAction() const { return acAutoSetup; }

    // The attributes "Auto Setup..." offers, in their order.
    IStandardAttributeListPtr CreateAutoSetupList() const;
    void AutoSetupClicked();
    void UpdateActions() override;

protected:
    QAction* acAutoSetup;
};
