#include "modules/IOWarrior/IOWarriorRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TKeyedCommandEditor* CommandEditor(const char* iName, const IStringsPtr& iCommands, QWidget* iPage) {
    auto* editor = new TKeyedCommandEditor(Translate("Port"), iCommands, iPage);
    editor->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(iPage))->addWidget(editor);
    return editor;
}

} // namespace

TIOWarriorRemoteConfigForm::TIOWarriorRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("IOWarrior Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbDevice = new QGroupBox(Translate("Device"), pnlMain);
    cbDevice = new QComboBox(gbDevice);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    (new QVBoxLayout(gbDevice))->addWidget(cbDevice);
    layout->addWidget(gbDevice);
    pcButtons = new QTabWidget(pnlMain);
    pcButtons->setObjectName(QStringLiteral("pcButtons"));
    auto* tsDown = new QWidget(pcButtons);
    tsDown->setObjectName(QStringLiteral("tsDown"));
    pcButtons->addTab(tsDown, Translate("Port On"));
    auto* tsUp = new QWidget(pcButtons);
    tsUp->setObjectName(QStringLiteral("tsUp"));
    pcButtons->addTab(tsUp, Translate("Port Off"));
    layout->addWidget(pcButtons, 1);
    const IStringsPtr commands = iInstance->GetCommandList();
    vleOn = CommandEditor("vleOn", commands, tsDown);
    vleOff = CommandEditor("vleOff", commands, tsUp);
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
}

TIOWarriorRemote& TIOWarriorRemoteConfigForm::Remote() const {
    auto* remote = dynamic_cast<TIOWarriorRemote*>(fObject.get());
    if (!remote)
        throw EIntfCastError();
    return *remote;
}

void TIOWarriorRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    TIOWarriorRemote& remote = Remote();
    fStoredOn.clear();
    fStoredOff.clear();
    for (int pin = 0; pin < TIOWarriorRemote::cPins; ++pin) {
        fStoredOn << remote.GetPortOn(pin);
        fStoredOff << remote.GetPortOff(pin);
    }
    fDevices.clear();
    for (const THIDDeviceInfo& board : HIDController(fInstance)->Enumerate())
        if (TIOWarriorRemote::IsSupportedBoard(board))
            // The report's first byte is its ID: each byte after it is a port of eight pins.
            fDevices.emplace_back(board.Serial, (board.InputReportLength - 1) * 8);
    const QSignalBlocker blocker(cbDevice);
    cbDevice->clear();
    int selected = -1;
    for (std::size_t i = 0; i < fDevices.size(); ++i) {
        cbDevice->addItem(QStringLiteral("IO-Warrior%1 (%2)").arg(fDevices[i].second).arg(fDevices[i].first));
        if (fDevices[i].first == remote.GetSerial() && selected < 0)
            selected = int(i);
    }
    cbDevice->setCurrentIndex(selected);
    DeviceChanged();
}

void TIOWarriorRemoteConfigForm::DeviceChanged() {
    const int index = cbDevice->currentIndex();
    const int pins = index < 0 ? 0 : fDevices[std::size_t(index)].second;
    const auto pin = [](int iRow) { return QString::number(iRow); };
    vleOff->Fit(pins, pin, fStoredOff);
    vleOn->Fit(pins, pin, fStoredOn);
}

void TIOWarriorRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const int index = cbDevice->currentIndex();
    // No board chosen, as when the remote's own is not plugged in: what the remote has stays.
    if (index < 0)
        return;
    TIOWarriorRemote& remote = Remote();
    remote.SetSerial(fDevices[std::size_t(index)].first);
    remote.SetPortCommands(vleOn->Commands(), vleOff->Commands());
}
