#pragma once

#include "Classes/Interfaces/Modules/NotificationScriptInterface.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QFileDialog;
class QLineEdit;
class QPushButton;

// The dialog of one background script: its file. A script that is added asks for its file
// first; cancelling that adds nothing.
class TNotificationScriptConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TNotificationScriptConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<INotificationScript>())
public:
    TNotificationScriptConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                  IInterfacePtr iObject);

    static bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                   void* iData);

    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QPushButton* GetSelectFileButton() const { return btnSelectFile; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edFilename;
    QPushButton* btnSelectFile;
};
