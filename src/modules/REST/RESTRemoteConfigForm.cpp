/*
 * Fills a dialog from an IRESTRemote and writes it back when saved. FormCreate builds the plug-in
 * rows, DoLoad copies the remote's settings into the widgets and into fAccounts, CanSave checks
 * the port and DoSave hands everything over. Between loading and saving, the account buttons
 * change only fAccounts. Two index pairings hold it together: row i of the plug-in list stands for
 * fPlugins[i], and row i of the account list for line i of fAccounts, so neither view may be
 * sorted or filtered on its own.
 */
#include "modules/REST/RESTRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/REST/RESTEditUserAccountForm.h"
#include "modules/REST/RESTPasswordDigest.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The number typed, or -1 when the text is no number.
int TypedPort(const QLineEdit* iEdit) {
    // An empty field fails the conversion and gives -1, which cannot be typed because the
    // validator admits digits only. Six digits always fit an int, so "70000" comes back as 70000
    // and is left to the callers' range check.
    bool ok = false;
    const int port = iEdit->text().toInt(&ok);
    return ok ? port : -1;
}

} // namespace

TRESTRemoteConfigForm::TRESTRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fAccounts(iInstance->GetFactory().CreateStrings()) {
    setWindowTitle(Translate("Configure REST Remote"));
    auto* layout = new QVBoxLayout(pnlMain);

    auto* gbGeneral = new QGroupBox(Translate("General"), pnlMain);
    auto* general = new QFormLayout(gbGeneral);
    edPort = new QLineEdit(gbGeneral);
    edPort->setObjectName(QStringLiteral("edPort"));
    // The pattern limits the length, not the value: 65536 to 999999 can still be typed, which is
    // why CanSave and DoSave compare with 65535.
    edPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edPort));
    general->addRow(Translate("TCP Port:"), edPort);
    layout->addWidget(gbGeneral);

    auto* gbAccounts = new QGroupBox(Translate("User Accounts"), pnlMain);
    auto* accounts = new QVBoxLayout(gbAccounts);
    auto* row = new QHBoxLayout();
    lvAccounts = new QTreeWidget(gbAccounts);
    lvAccounts->setObjectName(QStringLiteral("lvAccounts"));
    lvAccounts->setHeaderLabels({Translate("Name")});
    lvAccounts->setRootIsDecorated(false);
    row->addWidget(lvAccounts, 1);
    auto* buttons = new QVBoxLayout();
    btnAddUser = new QPushButton(Translate("Add User..."), gbAccounts);
    btnAddUser->setObjectName(QStringLiteral("btnAddUser"));
    btnChangePassword = new QPushButton(Translate("Change Password..."), gbAccounts);
    btnChangePassword->setObjectName(QStringLiteral("btnChangePassword"));
    btnDeleteUser = new QPushButton(Translate("Delete User"), gbAccounts);
    btnDeleteUser->setObjectName(QStringLiteral("btnDeleteUser"));
    buttons->addWidget(btnAddUser);
    buttons->addWidget(btnChangePassword);
    buttons->addWidget(btnDeleteUser);
    buttons->addStretch(1);
    row->addLayout(buttons);
    accounts->addLayout(row);
    cbAnonymous = new QCheckBox(Translate("Allow anonymous access (not recommended)"), gbAccounts);
    cbAnonymous->setObjectName(QStringLiteral("cbAnonymous"));
    accounts->addWidget(cbAnonymous);
    layout->addWidget(gbAccounts, 1);

    auto* gbPlugins = new QGroupBox(Translate("Enabled Plugins"), pnlMain);
    clbPlugins = new QListWidget(gbPlugins);
    clbPlugins->setObjectName(QStringLiteral("clbPlugins"));
    (new QVBoxLayout(gbPlugins))->addWidget(clbPlugins);
    layout->addWidget(gbPlugins, 1);

    // The account actions run inside ReportingErrors because an exception must not leave a slot
    // and unwind through Qt's event loop.
    connect(btnAddUser, &QPushButton::clicked, this, [this] { ReportingErrors([this] { AddUser(); }); });
    connect(btnChangePassword, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { ChangePassword(); }); });
    connect(lvAccounts, &QTreeWidget::itemDoubleClicked, this,
            [this] { ReportingErrors([this] { ChangePassword(); }); });
    connect(btnDeleteUser, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { DeleteUser(); }); });
    // Keeps the two buttons that need an account in step with the current row.
    connect(lvAccounts, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
}

// Never returns null: an object that is not an IRESTRemote raises EIntfCastError, so callers use
// the result unchecked.
IRESTRemotePtr TRESTRemoteConfigForm::Remote() const {
    auto remote = std::dynamic_pointer_cast<IRESTRemote>(fObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

// Must run before DoLoad and DoSave, which reach the rows through the indexes of fPlugins.
void TRESTRemoteConfigForm::FormCreate() {
    for (const IFactoryClassPtr& plugin : fInstance->GetFactory().GetClasses<IRESTPlugin>())
        fPlugins.emplace_back(plugin->GetClassID(), plugin->GetClassDescription());
    for (const auto& [id, description] : fPlugins) {
        // Both texts go in with one arg call, so a "%2" inside an ID would not be taken for a
        // placeholder.
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 (%2)").arg(id, Translate(description)), clbPlugins);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws no check box for an item without a check state, so even an unchecked row needs
        // it set.
        item->setCheckState(Qt::Unchecked);
    }
    TBaseConfigForm::FormCreate();
}

void TRESTRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IRESTRemotePtr remote = Remote();
    edPort->setText(QString::number(remote->GetPort()));
    const IStringsPtr enabled = remote->GetEnabledPlugins();
    // Compares by class ID, not by the translated text shown. An enabled ID that has no row here
    // is passed over.
    for (int i = 0; i < int(fPlugins.size()); ++i)
        clbPlugins->item(i)->setCheckState(
            enabled->IndexOf(fPlugins[std::size_t(i)].first) >= 0 ? Qt::Checked : Qt::Unchecked);
    fAccounts->Assign(remote->GetUserAccounts());
    cbAnonymous->setChecked(remote->GetAnonymousAccess());
    ShowAccounts();
}

// Only ever turns ioCanSave to false, so a refusal made earlier stands. A field without a number
// gives -1 and passes.
void TRESTRemoteConfigForm::CanSave(bool& ioCanSave) {
    if (TypedPort(edPort) > 65535) {
        ShowErrorMessage(ERangeError());
        ioCanSave = false;
    }
}

void TRESTRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IRESTRemotePtr remote = Remote();
    const int port = TypedPort(edPort);
    // Checked again before the remote's first setter, so a bad port leaves its port, plug-ins and
    // accounts as they were. Without the check the cast below would wrap: 70000 would become 4464.
    if (port > 65535)
        throw ERangeError();
    // With no number in the field the remote keeps its present port.
    if (port >= 0)
        remote->SetPort(quint16(port));
    // Built anew from the checked rows, so the saved IDs follow the order of fPlugins.
    auto enabled = fInstance->GetFactory().CreateStrings();
    for (int i = 0; i < int(fPlugins.size()); ++i)
        if (clbPlugins->item(i)->checkState() == Qt::Checked)
            enabled->Add(fPlugins[std::size_t(i)].first);
    remote->GetEnabledPlugins()->Assign(enabled);
    remote->GetUserAccounts()->Assign(fAccounts);
    remote->SetAnonymousAccess(cbAnonymous->isChecked());
}

// Rebuilds the rows in the order of fAccounts, which FocusedAccount relies on. It must follow each
// change that adds, removes or moves a line.
void TRESTRemoteConfigForm::ShowAccounts() {
    lvAccounts->clear();
    for (int i = 0; i < fAccounts->GetCount(); ++i)
        new QTreeWidgetItem(lvAccounts, QStringList{fAccounts->GetName(i)});
    // Called outright, as the buttons must match the new rows even if no change of the current
    // item was signalled.
    UpdateButtons();
}

void TRESTRemoteConfigForm::UpdateButtons() {
    const bool focused = FocusedAccount() >= 0;
    btnChangePassword->setEnabled(focused);
    btnDeleteUser->setEnabled(focused);
}

int TRESTRemoteConfigForm::FocusedAccount() const {
    const QTreeWidgetItem* item = lvAccounts->currentItem();
    // The row number doubles as the index in fAccounts. The cast only satisfies Qt's non-const
    // parameter; the item is not changed.
    return item ? lvAccounts->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void TRESTRemoteConfigForm::AddUser() {
    TRESTEditUserAccountForm dialog(this, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetUserName();
    // The server looks names up without regard to case: two that differ only so would be one.
    for (int i = 0; i < fAccounts->GetCount(); ++i)
        if (fAccounts->GetName(i).compare(name, Qt::CaseInsensitive) == 0) {
            // The copy stays unchanged and the entry dialog is already closed, so adding has to be
            // started again.
            MessageDlgEx(Translate("The user %s already exists.").replace(QStringLiteral("%s"), name),
                         TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
            return;
        }
    // The text before "=" is what GetName gives back for the list and for the duplicate check
    // above.
    fAccounts->Add(name + QLatin1Char('=') + RESTPasswordDigest(name, dialog.GetPassword()));
    ShowAccounts();
}

void TRESTRemoteConfigForm::ChangePassword() {
    const int index = FocusedAccount();
    if (index < 0)
        return;
    const QString name = fAccounts->GetName(index);
    TRESTEditUserAccountForm dialog(this, false);
    dialog.SetUserName(name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replaces the line in place under the same name, so the indexes hold and the list needs no
    // rebuilding.
    fAccounts->SetItem(index, name + QLatin1Char('=') + RESTPasswordDigest(name, dialog.GetPassword()));
}

void TRESTRemoteConfigForm::DeleteUser() {
    const int index = FocusedAccount();
    if (index < 0)
        return;
    if (!ConfirmDlg(Translate("Delete user %s?").replace(QStringLiteral("%s"), fAccounts->GetName(index)),
                    false))
        return;
    // Later lines move up by one: with three accounts, deleting index 1 turns index 2 into 1. The
    // rows are therefore rebuilt at once.
    fAccounts->Delete(index);
    ShowAccounts();
}
