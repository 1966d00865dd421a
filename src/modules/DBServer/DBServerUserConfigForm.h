#pragma once

#include "modules/DBServer/DBServerUser.h"

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The dialog of one server user: login, a new password (the stored one is never shown:
// an empty field keeps it), a description and the user level.
class TDBServerUserConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TDBServerUserConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IDBServerUser>())
public:
    TDBServerUserConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                            IInterfacePtr iObject);

    QLineEdit* GetLoginEdit() const { return edLogin; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QPushButton* GetGenerateButton() const { return btnGenerate; }
    QLineEdit* GetDescriptionEdit() const { return edDescription; }
    QComboBox* GetLevelBox() const { return cbUserLevel; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IDBServerUserPtr User() const;

    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QPushButton* btnGenerate;
    QLineEdit* edDescription;
    QComboBox* cbUserLevel;
};
