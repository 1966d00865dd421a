#pragma once

#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterface.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

// The dialog of both HTTP log interfaces: the base URL, the parameters sent with their
// %-variable values, the encoding, the credentials and whether starts and stops are sent.
class THTTPLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(THTTPLogInterfaceConfigForm, TBaseLogInterfaceConfigForm)
public:
    THTTPLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetBaseURLEdit() const { return edBaseURL; }
    // Parameter and value; the last row is empty and takes a new parameter.
    QTableWidget* GetParametersEditor() const { return vleParameters; }
    QCheckBox* GetUTF8EncodingCheckBox() const { return cbUTF8Encoding; }
    QLineEdit* GetUserEdit() const { return edUser; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    // "Execute when starting an item", "Execute when stopping an item".
    QListWidget* GetScopeList() const { return clbScope; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IBaseHTTPLogInterfacePtr HTTPLogInterface() const;
    // Keeps one empty row at the end for the next parameter.
    void KeepEmptyLastRow();

    QLineEdit* edBaseURL;
    QTableWidget* vleParameters;
    QCheckBox* cbUTF8Encoding;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QListWidget* clbScope;
};
