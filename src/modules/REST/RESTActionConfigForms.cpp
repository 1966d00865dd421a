/*
 * Builds the settings dialogs of the REST actions and moves their values between the edit fields
 * and the action in fObject. The base form lays out the page "General" with host, port and login;
 * the command form adds its group to the same page. DoLoad and DoSave call the inherited method
 * first and then handle the fields of their own level, so a new field needs a line in both.
 */
#include "modules/REST/RESTActionConfigForms.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/REST/RESTActions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Throws EIntfCastError when the object lacks the interface, so that callers can use the result
// without a null check.
template <class I>
std::shared_ptr<I> ActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<I>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TBaseRESTActionConfigForm::TBaseRESTActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsGeneral = new QWidget(GetPages());
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    GetPages()->insertTab(0, tsGeneral, Translate("General"));
    // Inserting a tab before the current one keeps the old page current, so the new first page has
    // to be selected explicitly.
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(tsGeneral);
    auto* gbServer = new QGroupBox(Translate("REST Server"), tsGeneral);
    auto* server = new QFormLayout(gbServer);
    edHost = new QLineEdit(gbServer);
    edHost->setObjectName(QStringLiteral("edHost"));
    server->addRow(Translate("Host name or IP:"), edHost);
    edPort = new QLineEdit(gbServer);
    edPort->setObjectName(QStringLiteral("edPort"));
    // Allows up to five digits and also an empty field, which DoSave has to cope with.
    edPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edPort));
    server->addRow(Translate("Port:"), edPort);
    edUser = new QLineEdit(gbServer);
    edUser->setObjectName(QStringLiteral("edUser"));
    server->addRow(Translate("User:"), edUser);
    edPassword = new QLineEdit(gbServer);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    server->addRow(Translate("Password:"), edPassword);
    layout->addWidget(gbServer);
    // The stretch must stay the last item of this vertical layout: the command form casts the
    // layout to QVBoxLayout and inserts just before that item.
    layout->addStretch(1);
}

int TBaseRESTActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IRESTAction>(iObject) ? 2 : 0;
}

void TBaseRESTActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = ActionOf<IRESTAction>(fObject);
    edHost->setText(action->GetHostname());
    edPort->setText(QString::number(action->GetPort()));
    edUser->setText(action->GetUser());
    edPassword->setText(action->GetPassword());
}

void TBaseRESTActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = ActionOf<IRESTAction>(fObject);
    action->SetHostname(edHost->text());
    bool ok = false;
    // An empty field does not convert, and the action then keeps the port it had. The host goes in
    // as typed, since ServerURL trims it when the action runs.
    const int port = edPort->text().toInt(&ok);
    if (ok)
        action->SetPort(port);
    action->SetUser(edUser->text());
    action->SetPassword(edPassword->text());
}

TRESTExecuteCommandActionConfigForm::TRESTExecuteCommandActionConfigForm(QWidget* iOwner,
                                                                         const IInstanceDataPtr& iInstance,
                                                                         void* iData, IInterfacePtr iObject)
    : TBaseRESTActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* page = GetGeneralPage();
    auto* gbCommand = new QGroupBox(Translate("Command"), page);
    cbCommand = new QComboBox(gbCommand);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    // Text typed by the user stays in the edit line and is not added to the list of templates.
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    cbCommand->setMaxVisibleItems(20);
    (new QVBoxLayout(gbCommand))->addWidget(cbCommand);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // Above the stretch that closes the page.
    layout->insertWidget(layout->count() - 1, gbCommand);
}

// Answers 3 where the base form answers 2 for the same object, because IRESTExecuteCommandAction
// derives from IRESTAction. A REST action without a command gets 0 here.
int TRESTExecuteCommandActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IRESTExecuteCommandAction>(iObject) ? 3 : 0;
}

// Adding the first item to an empty combo box selects it and puts its text in the edit line; the
// loading afterwards replaces that with the action's own command. Without a command list the box
// stays empty but can still be typed in.
void TRESTExecuteCommandActionConfigForm::FormCreate() {
    // The templates go in before the loading, which sets the edit text.
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbCommand->addItem(commands->GetItem(i));
    TBaseRESTActionConfigForm::FormCreate();
}

void TRESTExecuteCommandActionConfigForm::DoLoad() {
    TBaseRESTActionConfigForm::DoLoad();
    cbCommand->setEditText(ActionOf<IRESTExecuteCommandAction>(fObject)->GetCommand());
}

void TRESTExecuteCommandActionConfigForm::DoSave() {
    TBaseRESTActionConfigForm::DoSave();
    ActionOf<IRESTExecuteCommandAction>(fObject)->SetCommand(cbCommand->currentText());
}
