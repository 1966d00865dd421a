#pragma once

#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterface.h"

class QCheckBox;
class QLabel;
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
    // Says that a query typed into the base URL of a GET log went into the parameters.
    QLabel* GetQueryMovedNote() const { return lblQueryMoved; }

protected:
    void DoLoad() override;
    void DoSave() override;
    // A GET log whose base URL still holds a query: the query is moved into the parameters
    // and the dialog stays open, so that the user sees what will be sent.
    void CanSave(bool& ioCanSave) override;

private:
    IBaseHTTPLogInterfacePtr HTTPLogInterface() const;
    // Keeps one empty row at the end for the next parameter.
    void KeepEmptyLastRow();
    // A GET request sends the parameters as its query and nothing of the base URL's own, so
    // a query written there becomes parameter rows (in front, as written: their values may
    // hold %-variables and are encoded when sent). True when there was one.
    bool MoveBaseQueryIntoParameters();

    QLineEdit* edBaseURL;
    QTableWidget* vleParameters;
    QCheckBox* cbUTF8Encoding;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QListWidget* clbScope;
    QLabel* lblQueryMoved;
};
