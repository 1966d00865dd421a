/*
 * Builds the settings dialog of a console remote and carries values between its widgets and the
 * remote. The constructor only creates the pages; DoLoad copies the remote's settings into them
 * and DoSave writes them back, so edits reach the remote only on a save. DoLoad also starts
 * observing the remote, and from then on DoProcessMessage writes received packets to the monitor
 * page until the destructor ends the observing. Channel fields and command rows follow the
 * remote's own numbering, with an empty channel field standing for 0.
 */
#include "modules/DHD/RM4200DRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/MonitorMemo.h"
#include "GUI/Settings/Remotes/SerialPortChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int cAddresses = MAX_RM4200D_ADDRESS + 1;

// The cast gives null for a null object as well as for one of another kind, and both raise here.
// The constructor calls this in its initialiser list, so a wrong object is refused before any
// widget is built.
IRM4200DRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<IRM4200DRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

// The parent owns the edit and deletes it, so callers keep a plain pointer.
QLineEdit* NamedEdit(const char* iName, QWidget* iParent) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromLatin1(iName));
    return edit;
}

// The counterpart of ChannelOf: 0, which means no channel, is shown as an empty field and 12 as
// "12".
QString ChannelText(qint32 iChannel) {
    return iChannel == 0 ? QString() : QString::number(iChannel);
}

// Text that is no number counts as no channel: " 12 " gives 12, while an empty field or "abc"
// gives 0.
qint32 ChannelOf(const QLineEdit* iEdit) {
    bool ok = false;
    const qint32 channel = iEdit->text().trimmed().toInt(&ok);
    return ok ? channel : 0;
}

// The packets of the logic addresses, as the console's two kinds send them.
bool IsLogicPacket(quint32 iID) {
    return iID == 0x110E0000 || iID == 0x0000010E || iID == 0x0000050E;
}

} // namespace

// iObject is moved into the base class, so the remote has to be taken from fObject, which the base
// has set by then; iObject itself is empty at that point.
TBaseRM4200DRemoteConfigForm::TBaseRM4200DRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)), fRemote(RemoteOf(fObject)),
      fCommandList(fInstance->GetCommandList()) {
    setWindowTitle(Translate("Configure DHD Remote Control"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsGeneral = new QWidget(pcMain);
    pcMain->addTab(tsGeneral, Translate("General"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* gbCommunication = new QGroupBox(Translate("Communication"), tsGeneral);
    auto* communication = new QGridLayout(gbCommunication);
    rbSerial = new QRadioButton(Translate("Serial Port:"), gbCommunication);
    rbSerial->setObjectName(QStringLiteral("rbSerial"));
    cbSerialPort = new QComboBox(gbCommunication);
    cbSerialPort->setObjectName(QStringLiteral("cbSerialPort"));
    rbTCP = new QRadioButton(Translate("TCP/IP"), gbCommunication);
    rbTCP->setObjectName(QStringLiteral("rbTCP"));
    edHostname = NamedEdit("edHostname", gbCommunication);
    edTCPPort = NamedEdit("edTCPPort", gbCommunication);
    communication->addWidget(rbSerial, 0, 0);
    communication->addWidget(cbSerialPort, 0, 1, 1, 3);
    communication->addWidget(rbTCP, 1, 0);
    communication->addWidget(new QLabel(Translate("Hostname or IP:"), gbCommunication), 2, 0);
    communication->addWidget(edHostname, 2, 1);
    communication->addWidget(new QLabel(Translate("Port:"), gbCommunication), 2, 2);
    communication->addWidget(edTCPPort, 2, 3);
    communication->setColumnStretch(1, 1);
    general->addWidget(gbCommunication);
    general->addStretch(1);
    // Radio buttons of one parent exclude each other, so a change of line toggles both and
    // UpdateEnabling runs for each. It only reads the state of rbTCP, so the repeated call does no
    // harm.
    connect(rbSerial, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(rbTCP, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });

    auto* tsLogic = new QWidget(pcMain);
    pcMain->addTab(tsLogic, Translate("Logic"));
    // Index i of the grid's model is logic address i; DoLoad and DoSave both rely on that.
    tvLogic =
        TCommandGridView::FillPage(tsLogic, Translate("Address"), cAddresses, 0, fCommandList, "tvLogic");

    auto* tsVT = new QWidget(pcMain);
    pcMain->addTab(tsVT, Translate("Voice Tracking"));
    auto* vt = new QVBoxLayout(tsVT);
    auto* gbChannels = new QGroupBox(Translate("Input Channel Numbers for Fader Movements"), tsVT);
    auto* channels = new QFormLayout(gbChannels);
    edVTPlayerAChannel = NamedEdit("edVTPlayerAChannel", gbChannels);
    edVTPlayerBChannel = NamedEdit("edVTPlayerBChannel", gbChannels);
    edVTMicChannel = NamedEdit("edVTMicChannel", gbChannels);
    channels->addRow(Translate("Player A:"), edVTPlayerAChannel);
    channels->addRow(Translate("Player B:"), edVTPlayerBChannel);
    channels->addRow(Translate("Microphone:"), edVTMicChannel);
    vt->addWidget(gbChannels);
    vt->addStretch(1);

    auto* tsMonitor = new QWidget(pcMain);
    pcMain->addTab(tsMonitor, Translate("Monitor"));
    auto* monitor = new QVBoxLayout(tsMonitor);
    memMonitor = new TMonitorMemo(tsMonitor);
    monitor->addWidget(memMonitor);
    resize(640, 480);
}

// Ends the observing that DoLoad began. fRemote is still held here, as members are released only
// after this body.
TBaseRM4200DRemoteConfigForm::~TBaseRM4200DRemoteConfigForm() {
    FormDestroy();
    if (fMessageQueue)
        fMessageQueue->EndObserve(fRemote);
}

// The port list is filled before the base class's part, so whatever runs from there on finds the
// box filled.
void TBaseRM4200DRemoteConfigForm::FormCreate() {
    FillSerialPorts(cbSerialPort, fInstance);
    TBaseConfigForm::FormCreate();
}

void TBaseRM4200DRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const bool tcp = fRemote->GetCommunicationMode() == TCommunicationMode::cmTCP;
    // Both buttons are set because the checked button of an exclusive pair ignores
    // setChecked(false). The call that passes true makes the switch, whichever of the two it is.
    rbTCP->setChecked(tcp);
    rbSerial->setChecked(!tcp);
    SelectSerialPort(cbSerialPort, fRemote->GetSerialPort());
    edHostname->setText(fRemote->GetHostname());
    edTCPPort->setText(QString::number(fRemote->GetTCPPort()));
    edVTPlayerAChannel->setText(ChannelText(fRemote->GetVTPlayerAChannel()));
    edVTPlayerBChannel->setText(ChannelText(fRemote->GetVTPlayerBChannel()));
    edVTMicChannel->setText(ChannelText(fRemote->GetVTMicChannel()));
    for (int i = 0; i < cAddresses; ++i)
        tvLogic->GetModel()->SetCommands(i, fRemote->GetLogicOnCommand(i), fRemote->GetLogicOffCommand(i));
    // The toggled signal comes only when a button changes, so the fields are also brought in line
    // here, for a load that leaves the buttons as they were.
    UpdateEnabling();
    fMessageQueue->BeginObserve(fRemote);
}

void TBaseRM4200DRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // Closes a cell still being edited, so that its text is in the model before the loop below
    // reads it.
    tvLogic->EndEdit();
    bool ok = false;
    const int port = edTCPPort->text().trimmed().toInt(&ok);
    // The check stands before the first setter, so a refused port leaves the line, channels and
    // commands of the remote untouched. "70000" raises; an empty field or a number too large for
    // an int leaves ok false and passes.
    if (ok && (port < 0 || port > 65535))
        throw ERangeError(Translate("Port %1 is outside 0 to 65535").arg(port));
    fRemote->SetCommunicationMode(rbTCP->isChecked() ? TCommunicationMode::cmTCP
                                                     : TCommunicationMode::cmSerial);
    // The settings of both lines are saved whichever is chosen, so the unused one is still there
    // after a switch back.
    fRemote->SetSerialPort(cbSerialPort->currentText());
    fRemote->SetHostname(edHostname->text());
    if (ok)
        fRemote->SetTCPPort(quint16(port));
    fRemote->SetVTPlayerAChannel(ChannelOf(edVTPlayerAChannel));
    fRemote->SetVTPlayerBChannel(ChannelOf(edVTPlayerBChannel));
    fRemote->SetVTMicChannel(ChannelOf(edVTMicChannel));
    // Empty rows are written too; that is how a command removed in the grid is removed from the
    // remote.
    for (int i = 0; i < cAddresses; ++i) {
        fRemote->SetLogicOnCommand(i, tvLogic->GetModel()->GetOn(i));
        fRemote->SetLogicOffCommand(i, tvLogic->GetModel()->GetOff(i));
    }
}

void TBaseRM4200DRemoteConfigForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    // The remote also announces the packets it sends; those end here, so the monitor shows
    // received ones only.
    if (iMessage->GetMessageType() != QStringLiteral("RM4200D_RECEIVE") || iMessage->GetDataCount() < 2)
        return;
    // Read as 64 bits first, so that an identifier above 0x7FFFFFFF is not lost in a signed int.
    const quint32 id = quint32(iMessage->GetData(0).toLongLong());
    const QByteArray data = iMessage->GetData(1).toByteArray();
    QString line = QStringLiteral("receive: %1 %2")
                       .arg(QStringLiteral("%1").arg(id, 8, 16, QLatin1Char(' ')).toUpper(), AnsiToHex(data));
    if (IsLogicPacket(id)) {
        // The first two bytes are the address, high byte first, and the third is the state: 01 2C
        // 01 becomes "SETLOGIC 300 1". With fewer than three bytes there is nothing to index, and
        // "?" is shown.
        const QString decoded = data.size() < 3 ? QStringLiteral("?")
                                                : QStringLiteral("SETLOGIC %1 %2")
                                                      .arg((quint8(data[0]) << 8) | quint8(data[1]))
                                                      .arg(quint8(data[2]));
        line += QStringLiteral(" (%1)").arg(decoded);
    }
    memMonitor->AddLine(line);
}

// Disabling leaves the text of a field alone, and DoSave reads it all the same.
void TBaseRM4200DRemoteConfigForm::UpdateEnabling() {
    const bool tcp = rbTCP->isChecked();
    cbSerialPort->setEnabled(!tcp);
    edHostname->setEnabled(tcp);
    edTCPPort->setEnabled(tcp);
}
