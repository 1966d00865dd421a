#pragma once

#include "GUI/Settings/Miscellaneous/EditStandardAttributesForm.h"

class QLabel;

// The instance's standard attributes. The page edits a clone of the instance's list: Save
// gives the instance the clone's definitions, which act at once, and SavePermanently writes
// the instance's list to "StandardAttributes.xml" in the configuration folder. A file there
// that cannot be read is reported on the page and kept aside when the list is written.
class TStandardAttributesConfigPageForm : public TEditStandardAttributesForm {
    ONDALIS_CONFIG_PAGE(TStandardAttributesConfigPageForm, TEditStandardAttributesForm,
                        ClassIDAttribute("TStandardAttributesConfigPageForm"))
public:
    TStandardAttributesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    const IStandardAttributeListPtr& GetClonedList() const { return fClonedList; }
    // Shows why the stored file cannot be read; hidden while it can.
    QLabel* GetFileErrorLabel() const { return lblFileError; }
    QString GetConfigFolder() const;

protected:
    void FormCreate() override;

private:
    IStandardAttributeListPtr fClonedList;
    QLabel* lblFileError;
};
