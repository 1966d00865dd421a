#pragma once

#include "Classes/Object/InterfaceID.h"
#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include <vector>

class QComboBox;

// The dialog base of the actions addressed to one remote: on the options page it lists the
// configured remotes of the family's kind as "Remote 1", "Remote 2", ... in the order of
// the remote list, so that an entry's index is the action's "RemoteID". Without a remote of
// the kind it offers "Default remote".
class TBaseRemoteActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseRemoteActionConfigForm, TBaseActionConfigForm)
public:
    TBaseRemoteActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    QComboBox* GetRemoteBox() const { return cbRemote; }
    // The remotes shown, parallel to the entries.
    const std::vector<IInterfacePtr>& GetRemotes() const { return fRemotes; }

protected:
    // Lists the remotes of fRemoteGUID, then loads the action.
    void FormCreate() override;
    // A negative "RemoteID" shows the first entry, one beyond the entries none.
    void DoLoad() override;
    // No selection stores -1, which addresses no remote.
    void DoSave() override;

    // The remote interface of the family, set by the concrete dialog's constructor.
    const TInterfaceID* fRemoteGUID = nullptr;

private:
    std::vector<IInterfacePtr> fRemotes;
    QComboBox* cbRemote;
};
