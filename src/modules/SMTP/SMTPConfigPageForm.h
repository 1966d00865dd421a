#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QCheckBox;
class QLineEdit;
class ISMTPModule;

// The SMTP server that the e-mail action sends through: host, port, login and sender
// address. Save gives them to the module at once; a port that is no number from 1 to 65535
// leaves the module's port as it was. The password is shown masked and stored protected.
class TSMTPConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TSMTPConfigPageForm, TBaseConfigPageForm, ClassIDAttribute("TSMTPConfigPageForm"))
public:
    TSMTPConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    QLineEdit* GetHostEdit() const { return edHost; }
    QLineEdit* GetPortEdit() const { return edPort; }
    QLineEdit* GetUserEdit() const { return edUser; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetSenderAddressEdit() const { return edSenderAddress; }
    QCheckBox* GetAllowUnencryptedLoginBox() const { return cbAllowUnencryptedLogin; }

private:
    std::shared_ptr<ISMTPModule> fModule;
    QLineEdit* edHost;
    QLineEdit* edPort;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QLineEdit* edSenderAddress;
    QCheckBox* cbAllowUnencryptedLogin;
};
