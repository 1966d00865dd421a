#include "modules/WindowsMidi/MidiRemoteConfigForm.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/WindowsMidi/EditMidiCommandsForm.h"
#include "modules/WindowsMidi/MidiCommand.h"
#include "modules/WindowsMidi/MidiHexText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TMidiRemoteConfigForm::TMidiRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fModule(FindModule<IMidiModule>(iInstance, true)),
      fClonedCommands(CreateObject<TMidiCommandList>(iInstance)) {
    setWindowTitle(Translate("MIDI Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->addTab(tsGeneral, Translate("General"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* gbDevice = new QGroupBox(Translate("Device"), tsGeneral);
    cbDevice = new QComboBox(gbDevice);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    (new QVBoxLayout(gbDevice))->addWidget(cbDevice);
    general->addWidget(gbDevice);
    auto* gbMonitor = new QGroupBox(Translate("Monitor"), tsGeneral);
    auto* monitor = new QVBoxLayout(gbMonitor);
    cbMonitorEnable = new QCheckBox(Translate("Enable Monitor"), gbMonitor);
    cbMonitorEnable->setObjectName(QStringLiteral("cbMonitorEnable"));
    monitor->addWidget(cbMonitorEnable);
    vstMonitor = new QTreeWidget(gbMonitor);
    vstMonitor->setObjectName(QStringLiteral("vstMonitor"));
    vstMonitor->setHeaderLabels({Translate("Status/Channel"), Translate("Data1"), Translate("Data2")});
    vstMonitor->setRootIsDecorated(false);
    vstMonitor->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstMonitor->setColumnWidth(0, 100);
    vstMonitor->setColumnWidth(1, 64);
    vstMonitor->header()->setStretchLastSection(true);
    monitor->addWidget(vstMonitor, 1);
    auto* lblMonitorInstructions =
        new QLabel(Translate("Double-click a message to add it to the command list."), gbMonitor);
    lblMonitorInstructions->setObjectName(QStringLiteral("lblMonitorInstructions"));
    monitor->addWidget(lblMonitorInstructions);
    general->addWidget(gbMonitor, 1);

    auto* tsCommands = new QWidget(pcMain);
    tsCommands->setObjectName(QStringLiteral("tsCommands"));
    pcMain->addTab(tsCommands, Translate("Commands"));
    fCommandsEditForm = CreateInstanceForm<TEditMidiCommandsForm>(tsCommands, iInstance, true);
    fCommandsEditForm->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(tsCommands))->addWidget(fCommandsEditForm);
    fCommandsEditForm->SetList(fClonedCommands);
    fCommandsEditForm->show();

    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
    connect(cbMonitorEnable, &QCheckBox::clicked, this,
            [this] { ReportingErrors([this] { MonitorClicked(); }); });
    connect(vstMonitor, &QTreeWidget::itemDoubleClicked, this,
            [this] { ReportingErrors([this] { MonitorDoubleClicked(); }); });
}

TMidiRemoteConfigForm::~TMidiRemoteConfigForm() {
    if (fMessageQueue)
        fMessageQueue->EndObserve(fModule);
    FormDestroy();
    // A device that the monitor holds goes back.
    if (fDeviceAcquired) {
        fDeviceAcquired = false;
        try {
            fModule->ReleaseInputDevice(fAcquiredDevice);
        } catch (const std::exception&) {
            // The module has let go of its devices already.
        }
    }
}

IMidiRemotePtr TMidiRemoteConfigForm::Remote() const {
    auto remote = std::dynamic_pointer_cast<IMidiRemote>(fObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

void TMidiRemoteConfigForm::FormCreate() {
    const IStringsPtr devices = fModule->GetInputDevices();
    for (int i = 0; i < devices->GetCount(); ++i)
        cbDevice->addItem(devices->GetItem(i));
    TBaseConfigForm::FormCreate();
    fMessageQueue->BeginObserve(fModule);
}

void TMidiRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IMidiRemotePtr remote = Remote();
    cbDevice->setCurrentIndex(cbDevice->count() == 0 ? -1
                                                     : std::min(remote->GetDevice(), cbDevice->count() - 1));
    fClonedCommands->AssignCopy(remote->GetCommands());
    fActiveAndEnabled = remote->GetActive() && remote->GetEnabled();
    if (fActiveAndEnabled) {
        // The working remote holds its device open already: its messages come without more.
        cbDevice->setEnabled(false);
        cbMonitorEnable->setEnabled(false);
        cbMonitorEnable->setChecked(true);
    } else {
        cbMonitorEnable->setEnabled(cbDevice->currentIndex() >= 0);
    }
}

void TMidiRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IMidiRemotePtr remote = Remote();
    remote->SetDevice(cbDevice->currentIndex());
    remote->GetCommands()->AssignCopy(fClonedCommands);
}

void TMidiRemoteConfigForm::DeviceChanged() {
    if (!fActiveAndEnabled)
        cbMonitorEnable->setEnabled(cbDevice->currentIndex() >= 0);
}

void TMidiRemoteConfigForm::MonitorClicked() {
    if (fActiveAndEnabled)
        return;
    if (cbMonitorEnable->isChecked()) {
        fMonitorMessages.clear();
        vstMonitor->clear();
        try {
            fModule->AcquireInputDevice(cbDevice->currentIndex());
        } catch (...) {
            cbMonitorEnable->setChecked(false);
            throw;
        }
        fDeviceAcquired = true;
        fAcquiredDevice = cbDevice->currentIndex();
        cbDevice->setEnabled(false);
    } else if (fDeviceAcquired) {
        fDeviceAcquired = false;
        fModule->ReleaseInputDevice(fAcquiredDevice);
        cbDevice->setEnabled(true);
    }
}

void TMidiRemoteConfigForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (!cbMonitorEnable->isChecked() || iMessage->GetDataCount() < 2 ||
        iMessage->GetData(0).toInt() != cbDevice->currentIndex())
        return;
    TMidiMessage message;
    if (iMessage->GetMessageType() == cMidiMessage && iMessage->GetDataCount() >= 4) {
        message.Status = iMessage->GetData(1).toInt();
        message.Data1 = iMessage->GetData(2).toInt();
        message.Data2 = iMessage->GetData(3).toInt();
    } else if (iMessage->GetMessageType() == cMidiSysex) {
        message.SysEx = true;
        message.SysExData = iMessage->GetData(1).toByteArray();
    } else {
        return;
    }
    Append(std::move(message));
}

void TMidiRemoteConfigForm::Append(TMidiMessage iMessage) {
    // A device that sends on and on would fill the memory: the oldest rows go first.
    while (int(fMonitorMessages.size()) >= cMaxMonitorMessages) {
        fMonitorMessages.pop_front();
        delete vstMonitor->takeTopLevelItem(0);
    }
    iMessage.Serial = ++fNextSerial;
    fMonitorMessages.push_back(std::move(iMessage));
    new QTreeWidgetItem(vstMonitor);
    ShowRow(int(fMonitorMessages.size()) - 1);
}

void TMidiRemoteConfigForm::ShowRow(int iRow) {
    const TMidiMessage& message = fMonitorMessages[std::size_t(iRow)];
    QTreeWidgetItem* item = vstMonitor->topLevelItem(iRow);
    if (message.SysEx) {
        item->setText(0, QStringLiteral("SYSEX"));
        item->setText(1, QString());
        item->setText(2, QString::fromLatin1(message.SysExData.toHex(' ')).toUpper());
    } else {
        item->setText(0, MidiHexText(message.Status));
        item->setText(1, MidiHexText(message.Data1));
        item->setText(2, MidiHexText(message.Data2));
    }
    item->setIcon(0, StoreIcon(message.WasAdded ? QStringLiteral("nuvola__16x16__actions__ok")
                                                : QStringLiteral("other__empty")));
}

void TMidiRemoteConfigForm::MonitorDoubleClicked() {
    QTreeWidgetItem* item = vstMonitor->currentItem();
    if (!item)
        return;
    const int row = vstMonitor->indexOfTopLevelItem(item);
    if (row < 0 || row >= int(fMonitorMessages.size()))
        return;
    if (fMonitorMessages[std::size_t(row)].SysEx) {
        MessageDlgEx(Translate("SYSEX messages cannot be used for commands."), TMsgDlgType::mtInformation,
                     Translate("Information"), 0, 0, {Translate("OK")});
        return;
    }
    const TMidiMessage message = fMonitorMessages[std::size_t(row)];
    const auto command = CreateObject<TMidiCommand>(fInstance);
    command->SetStatus(message.Status);
    command->SetData1(message.Data1);
    command->SetData2(message.Data2);
    if (!ShowObjectConfigForm(fInstance, command, nullptr))
        return;
    fClonedCommands->Add(command);
    // The dialog may have let messages in and pushed the row out.
    for (std::size_t i = 0; i < fMonitorMessages.size(); ++i)
        if (fMonitorMessages[i].Serial == message.Serial) {
            fMonitorMessages[i].WasAdded = 1;
            ShowRow(int(i));
        }
}
