/*
 * Declares the form that edits the script file of an IScriptDatabase; the name typed or picked
 * stays in the edit until DoSave hands it to the database.
 */
#pragma once

#include "DB/GUI/BaseDatabaseConfigForm.h"
#include "modules/Scripting/ScriptDatabase.h"

class QPushButton;

// The dialog of a script database: its custom caption and its script file.
class TScriptDatabaseConfigForm : public TBaseDatabaseConfigForm {
    ONDALIS_CONFIG_FORM(TScriptDatabaseConfigForm, TBaseDatabaseConfigForm,
                        SupportsObjectAttribute::Of<IScriptDatabase>())
public:
    TScriptDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QPushButton* GetSelectButton() const { return btnSelectDir; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // Both widgets belong to their Qt parent, so the form does not delete them.
    QLineEdit* edFilename;
    QPushButton* btnSelectDir;
};
