/*
 * Builds the two-page dialog for a window message client remote and moves its settings between the
 * widgets and the remote. The constructor creates the widgets and wires the signals; typing runs
 * UpdateAddButton, and the add button runs AddClicked, which touches only the grid. DoLoad fills
 * the widgets from the remote and DoSave writes them back, so nothing done in the dialog's own
 * handlers reaches the remote before DoSave. Both fetch the remote through RemoteOf from the
 * object the base form holds.
 */
#include "modules/WMClient/WMClientRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The cast gives null both for a null object and for one without the interface, so either ends in
// EIntfCastError and callers may use the result unchecked.
IWMClientRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<IWMClientRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

} // namespace

// Only builds and wires the widgets; their contents come later from DoLoad. Widgets are created
// with a Qt parent, which deletes them, so the members are plain pointers that need no cleanup
// here.
TWMClientRemoteConfigForm::TWMClientRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("WMClient Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsMessages = new QWidget(pcMain);
    auto* messagesPage = new QVBoxLayout(tsMessages);
    auto* gbMessages = new QGroupBox(Translate("Messages"), tsMessages);
    auto* messages = new QVBoxLayout(gbMessages);
    vleMessages = new TCommandBindingGrid(fInstance, Translate("Message"), gbMessages);
    vleMessages->setObjectName(QStringLiteral("vleMessages"));
    messages->addWidget(vleMessages);
    btnDelete = new QPushButton(Translate("Delete"), gbMessages);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    messages->addWidget(btnDelete, 0, Qt::AlignRight);
    messagesPage->addWidget(gbMessages, 1);

    auto* gbAdd = new QGroupBox(Translate("Add Message"), tsMessages);
    auto* add = new QHBoxLayout(gbAdd);
    add->addWidget(new QLabel(Translate("Input:"), gbAdd));
    edInput = new QLineEdit(gbAdd);
    edInput->setObjectName(QStringLiteral("edInput"));
    add->addWidget(edInput, 1);
    add->addWidget(new QLabel(Translate("Value:"), gbAdd));
    edValue = new QLineEdit(gbAdd);
    edValue->setObjectName(QStringLiteral("edValue"));
    add->addWidget(edValue, 1);
    btnAdd = new QPushButton(Translate("Add"), gbAdd);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    add->addWidget(btnAdd);
    messagesPage->addWidget(gbAdd);
    pcMain->addTab(tsMessages, Translate("Messages"));

    auto* tsSettings = new QWidget(pcMain);
    auto* settingsPage = new QVBoxLayout(tsSettings);
    auto* gbWindow = new QGroupBox(Translate("Server Window Name"), tsSettings);
    auto* window = new QFormLayout(gbWindow);
    edWindowName = new QLineEdit(gbWindow);
    edWindowName->setObjectName(QStringLiteral("edWindowName"));
    window->addRow(Translate("Window name:"), edWindowName);
    settingsPage->addWidget(gbWindow);
    auto* gbNames = new QGroupBox(Translate("Window Message Names"), tsSettings);
    auto* names = new QFormLayout(gbNames);
    edRegisterMessage = new QLineEdit(gbNames);
    edRegisterMessage->setObjectName(QStringLiteral("edRegisterMessage"));
    names->addRow(Translate("Register:"), edRegisterMessage);
    edUnregisterMessage = new QLineEdit(gbNames);
    edUnregisterMessage->setObjectName(QStringLiteral("edUnregisterMessage"));
    names->addRow(Translate("Unregister:"), edUnregisterMessage);
    edSetOutputMessage = new QLineEdit(gbNames);
    edSetOutputMessage->setObjectName(QStringLiteral("edSetOutputMessage"));
    names->addRow(Translate("Set output:"), edSetOutputMessage);
    settingsPage->addWidget(gbNames);
    settingsPage->addStretch();
    pcMain->addTab(tsSettings, Translate("Settings"));

    // Only numbers make a binding that the stored settings give back.
    auto* number = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), this);
    // One validator serves both fields. It is owned by the form, since setValidator takes no
    // ownership. Typing "12" is accepted while "-1" or "a" is refused; an empty field stays
    // possible as an unfinished entry, which is why UpdateAddButton checks for it.
    edInput->setValidator(number);
    edValue->setValidator(number);
    connect(edInput, &QLineEdit::textChanged, this, [this] { UpdateAddButton(); });
    connect(edValue, &QLineEdit::textChanged, this, [this] { UpdateAddButton(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClicked(); });
    connect(btnDelete, &QPushButton::clicked, vleMessages, &TCommandBindingGrid::DeleteSelected);
    // Both fields start empty without having emitted textChanged, so the button's initial disabled
    // state has to be set by hand.
    UpdateAddButton();
}

void TWMClientRemoteConfigForm::UpdateAddButton() {
    // Checking for empty text is enough, because the validator already keeps typed text to digits.
    btnAdd->setEnabled(!edInput->text().isEmpty() && !edValue->text().isEmpty());
}

// Adds a binding for the two numbers with an empty command, or finds the row that already has it,
// and selects that row either way.
void TWMClientRemoteConfigForm::AddClicked() {
    if (!btnAdd->isEnabled())
        return;
    // Input 3 with value 1 gives the name "3_1", the form in which DoLoad and DoSave exchange
    // names with the remote's list.
    const QString name = QStringLiteral("%1_%2").arg(edInput->text(), edValue->text());
    int row = 0;
    while (row < vleMessages->rowCount() && vleMessages->item(row, 0)->text() != name)
        ++row;
    // A search without a hit leaves row equal to the old row count, which is the index of the row
    // appended next. The selection below therefore relies on AddBinding putting the new row last.
    if (row == vleMessages->rowCount())
        vleMessages->AddBinding(new QTableWidgetItem(name), QString());
    vleMessages->SelectBinding(row);
}

void TWMClientRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IWMClientRemotePtr remote = RemoteOf(fObject);
    // Empties the grid first, so that loading a second time replaces the rows instead of doubling
    // them.
    vleMessages->setRowCount(0);
    // The loop walks a clone, so the count and the indices stay consistent even if the remote's
    // list changes meanwhile.
    const IStringsPtr messages = remote->GetMessages()->Clone();
    for (int i = 0; i < messages->GetCount(); ++i)
        vleMessages->AddBinding(new QTableWidgetItem(messages->GetName(i)), messages->GetValueFromIndex(i));
    edWindowName->setText(remote->GetWindowName());
    edRegisterMessage->setText(remote->GetRegisterMessage());
    edUnregisterMessage->setText(remote->GetUnregisterMessage());
    edSetOutputMessage->setText(remote->GetSetOutputMessage());
}

// Writes the widgets back after the base form has saved its part. The bindings are rebuilt from
// the grid rather than compared with the old ones.
void TWMClientRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IWMClientRemotePtr remote = RemoteOf(fObject);
    // Taken without a clone, unlike in DoLoad, because the changes are meant for the remote's own
    // list.
    const IStringsPtr messages = remote->GetMessages();
    // Without clearing, bindings whose rows were deleted in the grid would survive the save.
    messages->Clear();
    // Setting a value drops a row without a command.
    for (int row = 0; row < vleMessages->rowCount(); ++row)
        messages->SetValue(vleMessages->item(row, 0)->text(), vleMessages->Command(row));
    remote->SetWindowName(edWindowName->text());
    remote->SetRegisterMessage(edRegisterMessage->text());
    remote->SetUnregisterMessage(edUnregisterMessage->text());
    remote->SetSetOutputMessage(edSetOutputMessage->text());
}
