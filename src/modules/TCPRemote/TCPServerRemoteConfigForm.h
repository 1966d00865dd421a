#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/TCPRemote/TCPServerRemote.h"

class QLineEdit;

// The TCP server remote's dialog: where it listens, the password connections must send and
// the prefix word. It tells the user that without a password and an address the server
// accepts connections from this computer only.
class TTCPServerRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TTCPServerRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<ITCPServerRemote>())
public:
    // The controls bound to the remote's fields (defined with the controls' types at hand).
    static const TLinkToList& DeclaredLinks();

    TTCPServerRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    QLineEdit* GetPortEdit() const { return edPort; }
    QLineEdit* GetBindIPEdit() const { return edBindIP; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetCommandPrefixEdit() const { return edCommandPrefix; }

private:
    QLineEdit* edPort;
    QLineEdit* edBindIP;
    QLineEdit* edPassword;
    QLineEdit* edCommandPrefix;
};
