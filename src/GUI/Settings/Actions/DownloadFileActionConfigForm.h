#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class QFileDialog;
class QPushButton;

// The dialog of an action that downloads a file: the source URL, the login it may need and
// the local file it writes.
class TDownloadFileActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TDownloadFileActionConfigForm, TBaseActionConfigForm)
public:
    TDownloadFileActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                  IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetURLEdit() const { return edURL; }
    QLineEdit* GetUserEdit() const { return edUser; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetLocalFilenameEdit() const { return edLocalFilename; }
    QFileDialog* GetFilenameDialog() const { return sdFilename; }
    void SelectClicked();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edURL;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QLineEdit* edLocalFilename;
    QPushButton* btnSelect;
    QFileDialog* sdFilename;
};
