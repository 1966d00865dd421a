#pragma once

#include "GUI/Settings/Remotes/BaseTCPRemoteConfigForm.h"
#include "modules/TCPRemote/TCPClientRemote.h"

// The TCP client remote's dialog: the peer, the password it sends and the prefix word.
class TTCPClientRemoteConfigForm : public TBaseTCPRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TTCPClientRemoteConfigForm, TBaseTCPRemoteConfigForm,
                        SupportsObjectAttribute::Of<ITCPClientRemote>())
    ONDALIS_FORM_LINKS(TTCPClientRemoteConfigForm,
                       LinkTo(&TTCPClientRemoteConfigForm::edPassword, "Password"),
                       LinkTo(&TTCPClientRemoteConfigForm::edCommandPrefix, "CommandPrefix"))
public:
    TTCPClientRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetCommandPrefixEdit() const { return edCommandPrefix; }

private:
    QLineEdit* edPassword;
    QLineEdit* edCommandPrefix;
};
