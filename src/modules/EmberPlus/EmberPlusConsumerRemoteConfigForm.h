#pragma once

#include "GUI/Settings/Remotes/BaseTCPRemoteConfigForm.h"
#include "modules/EmberPlus/EmberPlusConsumerRemote.h"

#include <memory>
#include <mutex>

class QCheckBox;
class QTimer;
class QTreeView;
class TEditEmberPlusCommandsForm;
class TEmberPlusConsumer;
class TEmberPlusMonitorModel;
class TGlowTreeGridModel;

// The Ember+ remote's dialog: the provider's address, the parameter commands on a page of
// their own (edited as a copy, written back only on saving), and two ways to find the
// parameters to command: the provider's tree, and a monitor of the parameters as they
// change. A double-click on a parameter in either starts a command for it.
//
// The tree and the monitor follow the running remote (live), or, while the remote is not
// running and "Enable Monitor" is ticked, a connection of the dialog's own.
class TEmberPlusConsumerRemoteConfigForm : public TBaseTCPRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TEmberPlusConsumerRemoteConfigForm, TBaseTCPRemoteConfigForm,
                        SupportsObjectAttribute::Of<IEmberPlusConsumerRemote>(),
                        PNGImageAttribute("other__empty"), PNGImageAttribute("nuvola__16x16__actions__ok"),
                        PNGImageAttribute("nuvola__16x16__filesystems__folder_yellow"),
                        PNGImageAttribute("nuvola__16x16__actions__misc"))
public:
    TEmberPlusConsumerRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                       IInterfacePtr iObject);
    ~TEmberPlusConsumerRemoteConfigForm() override;

    QCheckBox* GetEnableMonitorBox() const { return cbEnableMonitor; }
    QTreeView* GetMonitorView() const { return vstMonitor; }
    QTreeView* GetTreeView() const { return tvTree; }
    TGlowTreeGridModel* GetTreeModel() const { return fTreeModel; }
    TEmberPlusMonitorModel* GetMonitorModel() const { return fMonitorModel; }
    TEditEmberPlusCommandsForm* GetCommandsEditForm() const { return fCommandsEditForm; }
    const IEmberPlusCommandListPtr& GetClonedCommands() const { return fClonedCommands; }

    // A double-click on a row: a parameter's command dialog opens filled in, and the
    // confirmed command joins the copy.
    void TreeDoubleClicked(const QModelIndex& iIndex);
    void MonitorDoubleClicked(const QModelIndex& iIndex);

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // What the dialog's own consumer reported during one call, handled after it.
    struct TOwnOutcome {
        bool TreeChanged = false;
        QList<std::pair<QString, QString>> Changes;
    };

    void EnableMonitorClicked(bool iChecked);
    void StartOwnMonitor();
    void StopOwnMonitor();
    void OwnTimerTick();
    void FinishOwn();
    bool MakeCommand(const QString& iParameter, const QString& iValue);

    IEmberPlusConsumerRemotePtr fRemote;
    IEmberPlusCommandListPtr fClonedCommands;
    TEditEmberPlusCommandsForm* fCommandsEditForm = nullptr;
    bool fActiveAndEnabled = false;
    bool fObserving = false;
    // The dialog's own monitor: its consumer, guarded by its own lock (the tree model reads
    // under it as under the remote's), the connection and the poll of its input.
    std::mutex fOwnLock;
    std::unique_ptr<TEmberPlusConsumer> fConsumer;
    TOwnOutcome fOwnPending;
    struct TOwnConnection;
    std::unique_ptr<TOwnConnection> fClient;
    QTimer* fTimer;

    QWidget* tsCommands;
    QCheckBox* cbEnableMonitor;
    QTreeView* vstMonitor;
    QTreeView* tvTree;
    TGlowTreeGridModel* fTreeModel;
    TEmberPlusMonitorModel* fMonitorModel;
};
