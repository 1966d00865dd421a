/*
 * Builds the dialog for a Durnok remote and moves its settings between the widgets and the remote.
 * The constructor makes one tab for the serial port and two command grids, DoLoad fills them from
 * fRemote, and DoSave writes them back. The remote numbers channels and on-air signals from 1
 * while the grid models count rows from 0, so the loops on both sides shift by one.
 */
#include "modules/Durnok/DurnokRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/SerialPortChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

TDurnokRemoteConfigForm::TDurnokRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(std::dynamic_pointer_cast<IDurnokRemote>(fObject)) {
    // The cast gives null for an object of another kind as well as for a null one. Throwing here,
    // before the widgets are built, lets DoLoad and DoSave use fRemote without testing it.
    if (!fRemote)
        throw EIntfCastError();
    setWindowTitle(Translate("VELMAR Durnok Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsCommunication = new QWidget(pcMain);
    pcMain->addTab(tsCommunication, Translate("Communication"));
    auto* communication = new QVBoxLayout(tsCommunication);
    auto* group = new QGroupBox(Translate("Serial Port Setup"), tsCommunication);
    auto* settings = new QFormLayout(group);
    cbPort = new QComboBox(group);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    settings->addRow(Translate("COM Port:"), cbPort);
    communication->addWidget(group);
    communication->addStretch(1);

    // One command list serves both grids.
    const IStringsPtr commands = fInstance->GetCommandList();
    auto* tsChannels = new QWidget(pcMain);
    pcMain->addTab(tsChannels, Translate("Channels"));
    vstChannelCommands = TCommandGridView::FillPage(tsChannels, Translate("Ch #"), cDurnokChannelCount, 1,
                                                    commands, "vstChannelCommands");
    auto* tsOnAir = new QWidget(pcMain);
    pcMain->addTab(tsOnAir, Translate("On Air"));
    // Rows are labelled from 1, so row 0 reads "ON AIR 1" and belongs to on-air signal 1 of the
    // remote.
    vstOnAirCommands = TCommandGridView::FillPage(
        tsOnAir, Translate("Signal"), cDurnokOnAirCount,
        [](int iRow) { return QStringLiteral("ON AIR %1").arg(iRow + 1); }, commands, "vstOnAirCommands");
    resize(560, 460);
}

// Gives 2 for an object that implements IDurnokRemote and 0 for anything else, null included. The
// test is the same cast the constructor relies on.
int TDurnokRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDurnokRemote>(iObject) ? 2 : 0;
}

void TDurnokRemoteConfigForm::FormCreate() {
    // The port box gets its entries before the base class's FormCreate runs, so whatever happens
    // there finds the list in place.
    FillSerialPorts(cbPort, fInstance);
    TBaseConfigForm::FormCreate();
}

void TDurnokRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    SelectSerialPort(cbPort, fRemote->GetPort());
    // Channel i goes to row i - 1, its on command first and its off command second.
    for (int i = 1; i <= cDurnokChannelCount; ++i)
        vstChannelCommands->GetModel()->SetCommands(i - 1, fRemote->GetChannelCommand(i, true),
                                                    fRemote->GetChannelCommand(i, false));
    for (int i = 1; i <= cDurnokOnAirCount; ++i)
        vstOnAirCommands->GetModel()->SetCommands(i - 1, fRemote->GetOnAirCommand(i, true),
                                                  fRemote->GetOnAirCommand(i, false));
}

void TDurnokRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // Both grids leave editing before the loops below, which take the commands from the models and
    // not from an open cell editor.
    vstChannelCommands->EndEdit();
    vstOnAirCommands->EndEdit();
    fRemote->SetPort(cbPort->currentText());
    for (int i = 1; i <= cDurnokChannelCount; ++i) {
        fRemote->SetChannelCommand(i, true, vstChannelCommands->GetModel()->GetOn(i - 1));
        fRemote->SetChannelCommand(i, false, vstChannelCommands->GetModel()->GetOff(i - 1));
    }
    for (int i = 1; i <= cDurnokOnAirCount; ++i) {
        fRemote->SetOnAirCommand(i, true, vstOnAirCommands->GetModel()->GetOn(i - 1));
        fRemote->SetOnAirCommand(i, false, vstOnAirCommands->GetModel()->GetOff(i - 1));
    }
}
