#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

class TEditAttributesForm;

// The tab "Attributes": the attribute editor on the item's attribute list, with the
// standard attributes of the instance and of every database.
class TAttributesEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TAttributesEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("Attributes"), ClassDescriptionAttribute("Attributes"),
                 ClassPriorityAttribute(2))
public:
    TAttributesEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;
    TEditAttributesForm* GetEditAttributesForm() const { return fEditAttributesForm; }

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoSaveItem() override;

private:
    TEditAttributesForm* fEditAttributesForm = nullptr;
};
