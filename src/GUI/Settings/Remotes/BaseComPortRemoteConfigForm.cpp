/*
 * Builds the dialog page with the box of serial ports and carries the chosen port between that box
 * and the remote. The box is filled in FormCreate, DoLoad selects the remote's port in it, and
 * DoSave writes the selected entry's text back.
 */
#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/SerialPortChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the dialog's object as a serial port remote and never null: an object of another kind,
// or none, raises EIntfCastError, so callers use the result without a test.
IBaseComPortRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<IBaseComPortRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

} // namespace

TBaseComPortRemoteConfigForm::TBaseComPortRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Serial Port Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* tsSetup = new QWidget(pcMain);
    tsSetup->setObjectName(QStringLiteral("tsSetup"));
    pcMain->addTab(tsSetup, Translate("Serial Port Setup"));
    auto* setup = new QVBoxLayout(tsSetup);
    auto* gbSettings = new QGroupBox(Translate("Settings"), tsSetup);
    auto* settings = new QFormLayout(gbSettings);
    cbPort = new QComboBox(gbSettings);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    settings->addRow(Translate("COM Port:"), cbPort);
    setup->addWidget(gbSettings);
    setup->addStretch(1);
}

// The entries go in before the base class's part, because SelectSerialPort can choose only among
// ports that the box already holds.
void TBaseComPortRemoteConfigForm::FormCreate() {
    FillSerialPorts(cbPort, fInstance);
    TBaseConfigForm::FormCreate();
}

void TBaseComPortRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    SelectSerialPort(cbPort, RemoteOf(fObject)->GetPort());
}

void TBaseComPortRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // The index is -1 when nothing is selected, as in an empty box; the remote then keeps its
    // port.
    if (cbPort->currentIndex() >= 0)
        RemoteOf(fObject)->SetPort(cbPort->currentText());
}
