#pragma once

#include "Classes/Remote/BaseTCPRemote.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <QLineEdit>

class QTabWidget;
class QVBoxLayout;

// The dialog base of the remotes that connect to a peer: its host and port on the page
// "Connection", to which the dialogs of the kinds add their own groups.
class TBaseTCPRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseTCPRemoteConfigForm, TBaseConfigForm, SupportsObjectAttribute::Of<ITCPRemote>())
    ONDALIS_FORM_LINKS(TBaseTCPRemoteConfigForm, LinkTo(&TBaseTCPRemoteConfigForm::edHost, "Host"))
public:
    TBaseTCPRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    // The page "Connection", whose layout the kinds' groups go into.
    QVBoxLayout* GetConnectionLayout() const { return fConnectionLayout; }
    QLineEdit* GetHostEdit() const { return edHost; }
    QLineEdit* GetPortEdit() const { return edPort; }

protected:
    void DoLoad() override;
    // A port that is no number keeps the remote's port.
    void DoSave() override;

private:
    QTabWidget* pcMain;
    QVBoxLayout* fConnectionLayout;
    QLineEdit* edHost;
    QLineEdit* edPort;
};
