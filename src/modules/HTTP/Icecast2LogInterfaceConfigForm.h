#pragma once

#include "modules/HTTP/BaseStreamingLogInterfaceConfigForm.h"

// The Icecast 2 dialog: the streaming dialog with the mount point and the user name.
class TIcecast2LogInterfaceConfigForm : public TBaseStreamingLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TIcecast2LogInterfaceConfigForm, TBaseStreamingLogInterfaceConfigForm)
public:
    TIcecast2LogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                    IInterfacePtr iObject);

    // Above the streaming dialog's score.
    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetMountEdit() const { return edMount; }
    QLineEdit* GetUserEdit() const { return edUser; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IIcecast2LogInterfacePtr Icecast2LogInterface() const;

    QLineEdit* edMount;
    QLineEdit* edUser;
};
