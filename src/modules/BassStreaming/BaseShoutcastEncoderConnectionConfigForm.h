/*
 * Declares the dialog layer that ties a streaming server connection's settings to controls. Most
 * controls are bound by name in the link table, while the item type filter goes through the DoLoad
 * and DoSave overrides.
 */
#pragma once

#include "modules/BassStreaming/BaseBassEncEncoderConnectionConfigForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

// The dialog of the source connections to a streaming server: the login, the delays of
// connecting and reconnecting, listener counting without streaming, the directory listing,
// and which items' titles go to the server in which format.
class TBaseShoutcastEncoderConnectionConfigForm : public TBaseBassEncEncoderConnectionConfigForm {
    // The strings must match the names in the connection's persistent field list, such as
    // "ConnectDelay". A new setting with a simple control needs an entry here and one there. The
    // item type list is absent because it stands for a set, not a single value.
    ONDALIS_CONFIG_FORM(TBaseShoutcastEncoderConnectionConfigForm, TBaseBassEncEncoderConnectionConfigForm)
    ONDALIS_FORM_LINKS(TBaseShoutcastEncoderConnectionConfigForm,
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::edPassword, "Password"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::edUser, "User"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::udConnectDelay, "ConnectDelay"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::udReconnectDelay, "ReconnectDelay"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::cbNoStreaming, "NoStreaming"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::udFetchListenersInterval,
                              "FetchListenersInterval"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::cbIsPublic, "Public"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::edLogFormat, "LogFormat"),
                       LinkTo(&TBaseShoutcastEncoderConnectionConfigForm::udTitleUpdateDelay,
                              "TitleUpdateDelay"))
public:
    TBaseShoutcastEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                              IInterfacePtr iObject);

    // The getters hand out widgets that belong to the dialog: callers must not delete them or keep
    // them beyond its life.
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetUserEdit() const { return edUser; }
    QSpinBox* GetFetchListenersIntervalEdit() const { return udFetchListenersInterval; }
    QListWidget* GetIncludeItemTypesList() const { return clbIncludeItemTypes; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // These pointers have no initial value and are set in the constructor body, so base
    // constructors must not reach them. Qt's parent widgets own the controls.
    QLineEdit* edPassword;
    QLineEdit* edUser;
    QSpinBox* udConnectDelay;
    QSpinBox* udReconnectDelay;
    // When checked, the connect thread reports the connection as up without starting an encoder.
    QCheckBox* cbNoStreaming;
    QSpinBox* udFetchListenersInterval;
    QCheckBox* cbIsPublic;
    QLineEdit* edLogFormat;
    QSpinBox* udTitleUpdateDelay;
    QListWidget* clbIncludeItemTypes;
};
