/*
 * Lets the user pick an attached controller and edit the commands of its buttons. Loading copies
 * the remote's commands and lists the controllers; the selection then decides, through
 * JoystickChanged, how many buttons the two editors show. Entries of cbJoystick and fJoysticks
 * share their index, so the two must be filled together. Saving writes back the controller and the
 * commands, provided one is selected.
 */
#include "modules/WindowsJoystick/JoystickRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TKeyedCommandEditor* ButtonEditor(const char* iName, const IStringsPtr& iCommands, QWidget* iPage) {
    auto* editor = new TKeyedCommandEditor(Translate("Button"), iCommands, iPage);
    editor->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(iPage))->addWidget(editor);
    return editor;
}

// Rows count from 0 and the shown buttons from 1, as in the stored keys: row 0 is button "1".
QString ButtonNumber(int iRow) {
    return QString::number(iRow + 1);
}

} // namespace

TJoystickRemoteConfigForm::TJoystickRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)), fSystem(JoystickSystem(iInstance)) {
    setWindowTitle(Translate("Joystick/Gamepad Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbJoystick = new QGroupBox(Translate("Device"), pnlMain);
    cbJoystick = new QComboBox(gbJoystick);
    cbJoystick->setObjectName(QStringLiteral("cbJoystick"));
    (new QVBoxLayout(gbJoystick))->addWidget(cbJoystick);
    layout->addWidget(gbJoystick);
    pcButtons = new QTabWidget(pnlMain);
    pcButtons->setObjectName(QStringLiteral("pcButtons"));
    auto* tsDown = new QWidget(pcButtons);
    tsDown->setObjectName(QStringLiteral("tsDown"));
    pcButtons->addTab(tsDown, Translate("Button Pressed"));
    auto* tsUp = new QWidget(pcButtons);
    tsUp->setObjectName(QStringLiteral("tsUp"));
    pcButtons->addTab(tsUp, Translate("Button Released"));
    layout->addWidget(pcButtons, 1);
    const IStringsPtr commands = iInstance->GetCommandList();
    vleDown = ButtonEditor("vleDown", commands, tsDown);
    vleUp = ButtonEditor("vleUp", commands, tsUp);
    // Opening the chosen controller can throw, and an exception must not pass through Qt's signal
    // delivery.
    connect(cbJoystick, &QComboBox::currentIndexChanged, this,
            [this] { ReportingErrors([this] { JoystickChanged(); }); });
}

int TJoystickRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IJoystickRemote>(iObject) ? 1 : 0;
}

// Casts to the class rather than to the interface that SupportsObject asks for, because
// SetButtonCommands exists only on the class. Another implementation of the interface ends in
// EIntfCastError.
TJoystickRemote& TJoystickRemoteConfigForm::Remote() const {
    auto* remote = dynamic_cast<TJoystickRemote*>(fObject.get());
    if (!remote)
        throw EIntfCastError();
    return *remote;
}

void TJoystickRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    TJoystickRemote& remote = Remote();
    fStoredDown.clear();
    fStoredUp.clear();
    // All 32 are kept, even for a controller with fewer buttons, so that choosing a larger one
    // later can still show the stored commands.
    for (int button = 0; button < TJoystickRemote::cButtons; ++button) {
        fStoredDown << remote.GetButtonDown(button);
        fStoredUp << remote.GetButtonUp(button);
    }
    fJoysticks = fSystem->Devices();
    // Clearing the box and adding the first item both change the current index. Unblocked, each
    // change would open a controller; instead JoystickChanged runs once, at the end.
    const QSignalBlocker blocker(cbJoystick);
    cbJoystick->clear();
    int selected = -1;
    for (std::size_t i = 0; i < fJoysticks.size(); ++i) {
        cbJoystick->addItem(fJoysticks[i].InstanceName);
        // The first match wins if two controllers have the same ID.
        if (fJoysticks[i].ID == remote.GetGUID() && selected < 0)
            selected = int(i);
    }
    // Qt selects the first item added to an empty box. Setting -1 undoes that when the remote's
    // controller is missing; otherwise OK would store a different controller.
    cbJoystick->setCurrentIndex(selected);
    // A controller that cannot be opened is told, and the dialog opens still.
    ReportingErrors([this] { JoystickChanged(); });
}

void TJoystickRemoteConfigForm::JoystickChanged() {
    const int index = cbJoystick->currentIndex();
    int buttons = 0;
    // The opened controller is a temporary and is closed again at the end of this statement. If
    // Open throws, neither editor is refitted. With no selection the count stays 0.
    if (index >= 0)
        buttons = std::min(fSystem->Open(fJoysticks[std::size_t(index)].ID)->ButtonCount(),
                           TJoystickRemote::cButtons);
    vleUp->Fit(buttons, ButtonNumber, fStoredUp);
    vleDown->Fit(buttons, ButtonNumber, fStoredDown);
}

void TJoystickRemoteConfigForm::DoSave() {
    // Runs before the check below, so the base form's part is saved even without a selected
    // controller.
    TBaseConfigForm::DoSave();
    const int index = cbJoystick->currentIndex();
    // No controller chosen, as when the remote's own is not attached: what the remote has stays.
    if (index < 0)
        return;
    TJoystickRemote& remote = Remote();
    remote.SetGUID(fJoysticks[std::size_t(index)].ID);
    remote.SetProductName(fJoysticks[std::size_t(index)].InstanceName);
    remote.SetButtonCommands(vleDown->Commands(), vleUp->Commands());
}
